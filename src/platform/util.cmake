target_sources(drill_core PRIVATE)

/*
 * Empty bodies for input, audio and rumble: each call returns at once and ignores what it is
 * given.
 */
#include "platform/backends/headless/HeadlessBackend.h"

namespace drill {

void HeadlessBackend::PumpInput(BackendInput& input) { (void)input; }

void HeadlessBackend::OpenAudio() {}

void HeadlessBackend::RecordOnly::Vibrate(std::int64_t milliseconds) { (void)milliseconds; }

void HeadlessBackend::RecordOnly::Cancel() {}

}  // namespace drill

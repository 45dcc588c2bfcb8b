#include "platform/core/Time.h"

#include "platform/Engine.h"

namespace drill {

// The engine measures the frame time once per frame; these read it from the running engine.
float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
double Time::time() { return Engine::Current().time(); }
std::uint64_t Time::frameCount() { return Engine::Current().frameCount(); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }

}  // namespace drill

/*
 * Reads and sets the clock of the current engine, looked up anew on each call, so no time is
 * stored here and the answers follow whichever run is current.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace wb {

namespace {
Clock& C() {
    return Engine::Current().clock();
}
} // namespace

float Time::time() {
    return static_cast<float>(C().time);
}
float Time::deltaTime() {
    return static_cast<float>(C().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(C().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtimeSinceStartup);
}
float Time::timeSinceLevelLoad() {
    // Subtracts before the cast to float, since rounding two large times first could swallow a
    // small difference.
    return static_cast<float>(C().time - C().levelLoadTime);
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A negative scale becomes 0, so game time can stop but not be set to run backwards.
    C().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
    return C().frameCount;
}
int Time::targetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}

} // namespace wb

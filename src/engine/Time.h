#pragma once

namespace wb {

// The current run's clocks, in seconds.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    // Scaled game time since the scene in play finished loading.
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace wb

#pragma once

namespace Engine {

// The frame loop's clock. The loop advances it once per frame; tests and the headless backend
// set it directly, so everything that reads it is deterministic there.
struct Time {
    static inline float time = 0.0f;               // scaled game time since start, seconds
    static inline float deltaTime = 0.0f;          // scaled duration of the current frame
    static inline float unscaledTime = 0.0f;       // game time since start, ignoring timeScale
    static inline float unscaledDeltaTime = 0.0f;  // unscaled duration of the current frame
    static inline float timeScale = 1.0f;          // 0 freezes scaled time
    static inline long frameCount = 0;

    // Advances the clock by one frame of `unscaledSeconds`.
    static void Advance(float unscaledSeconds) {
        unscaledDeltaTime = unscaledSeconds;
        deltaTime = unscaledSeconds * timeScale;
        unscaledTime += unscaledSeconds;
        time += deltaTime;
        ++frameCount;
    }

    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        frameCount = 0;
    }
};

}  // namespace Engine

#pragma once

#include <gtest/gtest.h>

#include "engine/object/world.h"

namespace DravikTest {

// A fresh world per test, stepped in frames of 1/60 s.
class WorldTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(FRAME);
    }
    // Advances whole frames until at least `seconds` of game time passed.
    void Seconds(float seconds) {
        const float until = Engine::Time::time + seconds;
        while (Engine::Time::time < until)
            world.Frame(FRAME);
    }
    // Taps a canvas point (y up).
    void Tap(Engine::Vector2 p) {
        world.QueueInput(Engine::PointerDown{p});
        world.QueueInput(Engine::PointerUp{p});
        Frames(1);
    }

    Engine::World world;
};

}  // namespace DravikTest

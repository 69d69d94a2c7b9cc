#pragma once

#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"

#include <gtest/gtest.h>

namespace EngineTests {

// Pure tween tests: no scene, the tween clock driven by hand, nothing left over between tests.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::TweenManager::Instance().Clear(); }
    void TearDown() override {
        Engine::TweenManager::Instance().Clear();
        Engine::Tweens::SetLogBehaviour(Engine::TweenLogBehaviour::Default);
    }

    static void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            Engine::TweenManager::Instance().Update(seconds, seconds);
    }
    // A linear tween of `value` (a field of the fixture, so it outlives the tween).
    static Engine::Tween FloatTo(float& value, float end, float duration) {
        return Engine::Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Engine::Ease::Linear);
    }
};

} // namespace EngineTests

#pragma once

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

// A fresh engine per test: an empty scene, time at zero, no input, log lines captured. The new
// Runtime itself clears what a previous test's run left in the engine and in the game's statics.
class EngineFixture : public ::testing::Test {
public:
    void SetUp() override {
        Engine::Debug::SetStderrEnabled(false);
        _previousSink = Engine::Debug::SetSink(
            [this](Engine::LogLevel, const std::string& line) { Logs.push_back(line); });
        Rt = std::make_unique<Engine::Runtime>();
    }
    void TearDown() override {
        Rt.reset();
        Engine::Debug::SetSink(std::move(_previousSink));
        Engine::Debug::SetStderrEnabled(true);
    }

    // Public, so table cases written as lambdas can drive the fixture.
    void Frames(int n) { Rt->StepFrames(n); }
    bool Logged(const std::string& fragment) const {
        for (const auto& l : Logs)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<Engine::Runtime> Rt;
    std::vector<std::string> Logs;

private:
    Engine::Debug::Sink _previousSink;
};

} // namespace Testing

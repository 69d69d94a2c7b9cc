#pragma once

#include "platform/services/CurlHttpClient.h"
#include "platform/services/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Testing {

// An engine with our real libcurl client, for tests that talk to a LoopbackHttpServer. Answers
// reach the game at the start of a frame, so tests step frames until what they wait for happens.
class HttpFixture : public EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Http = std::make_shared<Engine::CurlHttpClient>();
        Engine::HttpClient::SetCurrent(Http);
    }
    void TearDown() override {
        Engine::HttpClient::SetCurrent(nullptr);
        Http.reset();
        EngineFixture::TearDown();
    }

    // Steps frames (and lets real time pass) until done() holds; false after `seconds`.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Rt->Step();
        }
        return true;
    }
    // Steps for this long of real time, whatever happens.
    void StepFor(double seconds) {
        StepUntil([] { return false; }, seconds);
    }

    std::shared_ptr<Engine::CurlHttpClient> Http;
};

} // namespace Testing

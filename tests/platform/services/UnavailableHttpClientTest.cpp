// The client of a build without web requests: every request fails as a connection error, on a
// later frame, exactly once, and a cancelled one not at all.

#include "platform/services/UnavailableHttpClient.h"
#include "platform/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UnavailableHttpClientTest, EveryRequestFailsOnceOnALaterFrameAndACancelledOneNever) {
    Engine::MainThreadQueue::Clear();
    Engine::UnavailableHttpClient client;
    std::vector<Engine::HttpResponse> answers;
    auto keep = [&](const Engine::HttpResponse& r) { answers.push_back(r); };
    Engine::HttpRequest request;
    request.Url = "https://config.example.com/prismory.json";
    client.Send(request, keep);
    const auto cancelled = client.Send(request, keep);
    client.Cancel(cancelled);
    EXPECT_TRUE(answers.empty()) << "never inside Send";

    Engine::MainThreadQueue::RunPending();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Result, Engine::HttpResult::ConnectionError);
    EXPECT_FALSE(answers[0].Error.empty());
    Engine::MainThreadQueue::RunPending();
    EXPECT_EQ(answers.size(), 1u);
}

} // namespace

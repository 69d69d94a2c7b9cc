/*
 * Runs the uploader against a loopback HTTP server and compares the lines it receives with those
 * enqueued. Lines wait in a queue that is also kept in a file, are posted in batches, and leave
 * the queue once the server accepts or refuses them. A failed connection or a server error keeps
 * them queued and starts a wait that grows with each failure. Launch stands for one start of the
 * game, so calling it again on a new runtime shows what survives a restart.
 */
#include "services/analytics/AnalyticsUploader.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Files.h"
#include "support/HttpFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using Testing::LoopbackHttpServer;
using Varnet::Services::AnalyticsUploader;

namespace {

// The number makes each line distinct, so a lost, repeated or reordered line shows up when the
// lists are compared.
std::string Line(int i) {
    return R"({"time":"2026-12-25T09:00:00","name":"Level_0001","parameter":")" + std::to_string(i) + "\"}";
}

// Every line that reached the collector, in order.
std::vector<std::string> Received(const LoopbackHttpServer& server) {
    std::vector<std::string> lines;
    for (const auto& r : server.Requests()) {
        std::size_t start = 0;
        while (start < r.Body.size()) {
            std::size_t end = r.Body.find('\n', start);
            // The last line of a body may lack its newline. For "a\nb" the second search finds
            // nothing, end becomes 3, "b" is taken, and start moves to 4, past the size, which
            // ends the loop. Repeated lines are kept, so a retry is visible as a duplicate.
            if (end == std::string::npos) end = r.Body.size();
            if (end > start) lines.push_back(r.Body.substr(start, end - start));
            start = end + 1;
        }
    }
    return lines;
}

class AnalyticsUploaderTest : public Testing::HttpFixture {
public:
    void TearDown() override {
        Rt.reset();
        // Static, so a value left here would carry over into the next test.
        AnalyticsUploader::DefaultUrl.clear();
        HttpFixture::TearDown();
    }

    // A launch of the game scene's uploader, posting to url.
    AnalyticsUploader* Launch(const std::string& url) {
        AnalyticsUploader* uploader = nullptr;
        Rt->LoadScene("uploads", [&] {
            auto* go = Engine::GameObject::Create("Uploader");
            // The object stays inactive until the fields are set, so the uploader first becomes
            // active with the test's address, waits and batch size.
            go->SetActive(false);
            uploader = go->AddComponent<AnalyticsUploader>();
            uploader->Url = url;
            // Short waits keep the tests quick: with doubling they run 0.1, 0.2, 0.4 and then stay
            // at 0.4.
            uploader->FirstRetrySeconds = 0.1f;
            uploader->MaxRetrySeconds = 0.4f;
            uploader->BatchSize = 3;
            go->SetActive(true);
        });
        Frames(1);
        return uploader;
    }
    static std::string QueueFile() {
        return Engine::Application::PersistentDataPath() + "/" + AnalyticsUploader::QueueFileName;
    }
};

TEST_F(AnalyticsUploaderTest, LinesGoInBatchesAndLeaveNothingBehind) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, "ok"};
    });
    AnalyticsUploader* uploader = Launch(server.Url("/collect"));
    for (int i = 0; i < 7; ++i)
        uploader->Enqueue(Line(i));
    ASSERT_TRUE(StepUntil([&] { return uploader->QueuedCount() == 0; }));
    std::vector<std::string> expected;
    for (int i = 0; i < 7; ++i)
        expected.push_back(Line(i));
    EXPECT_EQ(Received(server), expected);
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.Method, "POST");
        EXPECT_EQ(r.Target, "/collect");
        // The type for newline-delimited JSON, matching bodies that hold one object per line.
        EXPECT_EQ(r.Headers.at("content-type"), "application/x-ndjson");
    }
    // Seven lines need at least three posts (3 + 3 + 1). More are allowed, since a batch may leave
    // before it is full.
    EXPECT_GE(server.RequestCount(), 3u); // 7 lines, 3 a batch
    // An emptied queue removes its file instead of leaving an empty one.
    EXPECT_FALSE(Engine::Files::Exists(QueueFile()));
}

TEST_F(AnalyticsUploaderTest, RetriesWithAGrowingWaitUntilTheCollectorComesBack) {
    // Nothing listens on this port yet, so the first tries fail. The server below is opened on the
    // same port, which lets the uploader recover without a new address.
    const int port = LoopbackHttpServer::UnusedPort();
    AnalyticsUploader* uploader = Launch("http://127.0.0.1:" + std::to_string(port) + "/collect");
    for (int i = 0; i < 4; ++i)
        uploader->Enqueue(Line(i));
    // The first try fails at once; the waits double up to the cap.
    ASSERT_TRUE(StepUntil([&] { return uploader->CurrentRetryDelay() >= 0.4f; }));
    // Failed tries remove nothing from the queue.
    EXPECT_EQ(uploader->QueuedCount(), 4u);
    EXPECT_TRUE(Logged("upload failed"));

    LoopbackHttpServer server(
        [](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Response{200, ""};
        },
        port);
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(StepUntil([&] { return uploader->QueuedCount() == 0; }));
    EXPECT_EQ(Received(server), (std::vector<std::string>{Line(0), Line(1), Line(2), Line(3)}));
    // A success sets the wait back to zero, so a later failure starts again from the shortest one.
    EXPECT_EQ(uploader->CurrentRetryDelay(), 0.0f);
}

TEST_F(AnalyticsUploaderTest, AServerErrorIsRetriedARefusedBatchIsDropped) {
    int calls = 0;
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request& r) {
        ++calls;
        // Decided by the count before the body is looked at, so the first post fails whatever it
        // holds and its line must come again.
        if (calls == 1) return LoopbackHttpServer::Response{503, "busy"};
        if (r.Body.find("\"bad\"") != std::string::npos) return LoopbackHttpServer::Response{400, "no"};
        return LoopbackHttpServer::Response{200, ""};
    });
    AnalyticsUploader* uploader = Launch(server.Url("/"));
    // With one line per post, the refusal hits the bad line alone; in a larger batch its
    // neighbours would be dropped with it.
    uploader->BatchSize = 1;
    uploader->Enqueue(Line(1));
    uploader->Enqueue(R"({"name":"bad"})");
    uploader->Enqueue(Line(2));
    ASSERT_TRUE(StepUntil([&] { return uploader->QueuedCount() == 0; }));
    // 503, then the same line again, then the refused one once, then the last.
    EXPECT_EQ(Received(server), (std::vector<std::string>{Line(1), Line(1), R"({"name":"bad"})", Line(2)}));
    EXPECT_TRUE(Logged("refused"));
}

TEST_F(AnalyticsUploaderTest, UnsentLinesSurviveARestart) {
    const int port = LoopbackHttpServer::UnusedPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    AnalyticsUploader* uploader = Launch(url);
    uploader->Enqueue(Line(1));
    uploader->Enqueue(Line(2));
    // A wait above zero proves that a try has already failed, so both lines are known to be unsent
    // when the game quits.
    ASSERT_TRUE(StepUntil([&] { return uploader->CurrentRetryDelay() > 0.0f; }));
    Rt->Quit();
    Rt.reset();
    ASSERT_TRUE(Engine::Files::Exists(QueueFile()));

    // The next launch, with the collector up and a line half-written by a crash at the end.
    std::ofstream(QueueFile(), std::ios::app) << "{\"name\":\"Lev";
    Rt = std::make_unique<Engine::Runtime>();
    LoopbackHttpServer server(
        [](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Response{200, ""};
        },
        port);
    // The earlier pointer died with the old runtime and has to be replaced before it is used
    // again.
    uploader = Launch(url);
    // Both whole lines are loaded and the cut-off one is skipped with a log entry, so damage at
    // the end does not cost the lines before it.
    EXPECT_EQ(uploader->QueuedCount(), 2u);
    EXPECT_TRUE(Logged("damaged"));
    ASSERT_TRUE(StepUntil([&] { return uploader->QueuedCount() == 0; }));
    EXPECT_EQ(Received(server), (std::vector<std::string>{Line(1), Line(2)}));
}

TEST_F(AnalyticsUploaderTest, OnlyJsonObjectsAreQueuedAndNothingHappensWithoutAUrl) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, ""};
    });
    AnalyticsUploader* uploader = Launch(server.Url("/"));
    uploader->Enqueue("not json");
    uploader->Enqueue("[1,2]");
    // A newline separates records in the body, so one inside an object has to go: this arrives as
    // {"a":1}. The plain text and the array above are valid records for neither the queue nor the
    // collector.
    uploader->Enqueue("{\"a\":\n1}");
    ASSERT_TRUE(StepUntil([&] { return uploader->QueuedCount() == 0 && !uploader->Sending(); }));
    // Extra time for a wrongly accepted line to arrive before the list is compared.
    StepFor(0.1);
    EXPECT_EQ(Received(server), (std::vector<std::string>{"{\"a\":1}"}));

    uploader = Launch("");
    uploader->Enqueue(Line(1));
    EXPECT_EQ(uploader->QueuedCount(), 0u);
    EXPECT_FALSE(Engine::Files::Exists(QueueFile()));
}

TEST_F(AnalyticsUploaderTest, AnUnwritableDataFolderLosesNoLineOfThisRun) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, ""};
    });
    AnalyticsUploader* uploader = Launch(server.Url("/"));
    // Makes every write fail from here on, so the line can reach the server only from memory.
    Engine::Files::SetWriteFaultForTesting([](const std::string&, std::size_t) { return true; });
    uploader->Enqueue(Line(1));
    ASSERT_TRUE(StepUntil([&] { return uploader->QueuedCount() == 0; }));
    // The hook is global and would otherwise break file writes in later tests.
    Engine::Files::SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(Received(server), (std::vector<std::string>{Line(1)}));
}

} // namespace

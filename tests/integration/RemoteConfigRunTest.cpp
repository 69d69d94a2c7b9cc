/*
 * Runs the game binary with a remote configuration from a loopback server or a local file, and
 * judges each run by its exit code and stderr. A usable document is requested once, a truncated
 * one is reported while the run still exits with 0, and a plain http address outside loopback ends
 * the run with 2. Each test works in its own temporary folder.
 */
#include "platform/TempFolder.h"
#include "support/GameBinary.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using Testing::LoopbackHttpServer;

namespace {

// The game as a player starts it, with the remote configuration from a server on this machine.
TEST(RemoteConfigRun, TheGameFetchesTheDocumentOnceAndPlaysOn) {
    // The handler answers 200 whatever path is asked for, so the requested target has to be
    // checked separately below.
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, R"({"extra_time": 90, "percentage_3_star": 150})"};
    });
    EngineTests::TempFolder dir("remote-run");
    Testing::GameRun run = Testing::RunGame(dir, "--frames 30 --remote-config " + server.Url("/config.json"));
    EXPECT_EQ(run.exitCode, 0) << run.output();
    // An assertion, because the next line indexes the first request.
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].Target, "/config.json");
    // The silly value is named, the rest of the update went on.
    EXPECT_NE(run.stderrText.find("Percentage3Star: the remote value 150 is out of range"), std::string::npos)
        << run.stderrText;
}

TEST(RemoteConfigRun, ABrokenDocumentIsReportedAndTheGamePlaysOnTheDefaults) {
    EngineTests::TempFolder dir("remote-run");
    const std::string doc = dir / "config.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(doc) << "{\"extra_time\": 90,"; // cut short
    Testing::GameRun run = Testing::RunGame(dir, "--frames 30 --remote-config " + doc);
    EXPECT_EQ(run.exitCode, 0) << run.output();
    EXPECT_NE(run.stderrText.find("remote configuration not used: the document is not JSON"),
              std::string::npos)
        << run.stderrText;
}

TEST(RemoteConfigRun, AnAddressThatWouldGoOutInPlainTextStopsTheRunBeforeItStarts) {
    EngineTests::TempFolder dir("remote-run");
    for (const char* args : {"--remote-config http://config.example.com/x.json",
                             "--analytics-url http://collect.example.com/"}) {
        Testing::GameRun run = Testing::RunGame(dir, std::string("--frames 1 ") + args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.stderrText.find("plain http is only for the loopback address"), std::string::npos)
            << run.stderrText;
    }
}

} // namespace

/*
 * Runs the sheet downloader against a loopback HTTP server and checks three things: what its
 * callback receives, what it leaves in PlayerPrefs, and which request reaches the wire. SetUp
 * places a Downloader in a scene; a test then starts its own server, points the static BaseAddress
 * at it and calls Download, which steps the runtime until the callback has answered. BaseAddress
 * and PlayerPrefs are shared by the whole process, so the fixture saves or clears them around each
 * test. A successful body is kept under LastDataKey, and that copy is the answer when no
 * connection can be made.
 */
#include "services/sheets/Downloader.h"

#include "platform/core/GameObject.h"
#include "platform/resources/PlayerPrefs.h"
#include "support/HttpFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::PlayerPrefs;
using Testing::LoopbackHttpServer;
using Varnet::GoogleSheet::Downloader;

namespace {

class DownloaderTest : public Testing::HttpFixture {
public:
    void SetUp() override {
        HttpFixture::SetUp();
        PlayerPrefs::ResetForTesting();
        _Base = Downloader::BaseAddress;
        Rt->LoadScene("sheets",
                      [this] { Sheets = Engine::GameObject::Create("Sheets")->AddComponent<Downloader>(); });
    }
    void TearDown() override {
        // The runtime goes first, so the Downloader in its scene is gone before the address and
        // the preferences it works with are put back.
        Rt.reset();
        Downloader::BaseAddress = _Base;
        PlayerPrefs::ResetForTesting();
        HttpFixture::TearDown();
    }

    // Runs one download to its end; every answer the callback was given.
    std::vector<std::optional<std::string>> Download(const std::string& id,
                                                     const std::string& format = "csv") {
        // A vector rather than a single value, so that a second call of the callback shows up as a
        // size of 2.
        std::vector<std::optional<std::string>> answers;
        Sheets->Begin(id, format,
                      [&answers](const std::optional<std::string>& text) { answers.push_back(text); });
        EXPECT_TRUE(StepUntil([&] { return !answers.empty(); }));
        // Steps a little further after the first answer; without this a repeated callback would
        // arrive too late to be counted.
        StepFor(0.05);
        return answers;
    }

    Downloader* Sheets = nullptr;

private:
    std::string _Base;
};

LoopbackHttpServer::Response Sheet(const LoopbackHttpServer::Request& r) {
    // The id stands between two slashes in the target, as in /spreadsheets/d/missing/export, so
    // the id alone selects the kind of answer.
    if (r.Target.find("/missing/") != std::string::npos) return {404, "no such sheet"};
    // One byte over the limit is the smallest body that must be refused. It comes with status 200,
    // so the size alone decides.
    if (r.Target.find("/huge/") != std::string::npos)
        return {200, std::string(Downloader::MaxBodyBytes + 1, 'x')};
    return {200, "a,b\n1,2\n"};
}

TEST_F(DownloaderTest, ASuccessfulDownloadIsStoredAndHandedOver) {
    LoopbackHttpServer server(&Sheet);
    Downloader::BaseAddress = server.Url("");
    auto answers = Download("doc1");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "a,b\n1,2\n");
    EXPECT_EQ(PlayerPrefs::GetString(Downloader::LastDataKey), "a,b\n1,2\n");
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].Target, "/spreadsheets/d/doc1/export?format=csv");
}

TEST_F(DownloaderTest, AnErrorAnswerGivesNothingAndStoresNothing) {
    LoopbackHttpServer server(&Sheet);
    Downloader::BaseAddress = server.Url("");
    // An earlier value is planted so the test can tell "left alone" from "cleared" or
    // "overwritten". It also shows that an HTTP error or an oversized body does not fall back to
    // the stored text, unlike a failed connection.
    PlayerPrefs::SetString(Downloader::LastDataKey, "earlier");
    for (const char* id : {"missing", "huge"}) {
        auto answers = Download(id);
        ASSERT_EQ(answers.size(), 1u) << id;
        EXPECT_EQ(answers[0], std::nullopt) << id;
        EXPECT_EQ(PlayerPrefs::GetString(Downloader::LastDataKey), "earlier") << id;
    }
}

TEST_F(DownloaderTest, NoConnectionHandsBackTheLastDownload) {
    std::string base;
    {
        // The server lives for this block alone. The download inside it succeeds and fills
        // LastDataKey; after the closing brace nothing listens at the address, so the later
        // downloads fail to connect.
        LoopbackHttpServer server(&Sheet);
        base = server.Url("");
        Downloader::BaseAddress = base;
        // Nothing downloaded yet, and the server gone: nothing to hand back.
        ASSERT_EQ(Download("doc1").size(), 1u);
    }
    auto answers = Download("doc1");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "a,b\n1,2\n");

    // With the stored copy gone, the same failed connection has nothing to fall back on and must
    // answer with an empty optional.
    PlayerPrefs::DeleteKey(Downloader::LastDataKey);
    answers = Download("doc1");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
}

TEST_F(DownloaderTest, AHostileIdOrFormatStaysInsideItsPartOfTheAddress) {
    LoopbackHttpServer server(&Sheet);
    // The base ends in a slash while the expected targets have a single one after "base", so
    // joining must not double it.
    Downloader::BaseAddress = server.Url("/base/");
    struct Case {
        const char* id;
        const char* format;
        const char* target;
    };
    // Reserved characters in the id or the format must arrive percent-encoded: "csv&gid=7" becomes
    // csv%26gid%3D7 and stays one query value. The id ".." needs its dots encoded too, because a
    // plain dot segment may be resolved away and would then climb out of /spreadsheets/d/.
    const Case cases[] = {
        {"../../admin?x=1#", "csv", "/base/spreadsheets/d/..%2F..%2Fadmin%3Fx%3D1%23/export?format=csv"},
        {"..", "csv", "/base/spreadsheets/d/%2E%2E/export?format=csv"},
        {"doc", "csv&gid=7", "/base/spreadsheets/d/doc/export?format=csv%26gid%3D7"},
        {"a b\r\nHost: evil", "tsv", "/base/spreadsheets/d/a%20b%0D%0AHost%3A%20evil/export?format=tsv"},
        {"@evil.example", "csv", "/base/spreadsheets/d/%40evil.example/export?format=csv"},
    };
    std::size_t n = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(Download(c.id, c.format).size(), 1u) << c.id;
        ASSERT_EQ(server.RequestCount(), ++n) << c.id;
        EXPECT_EQ(server.Requests().back().Target, c.target) << c.id;
        // The line break and the "@" in the ids must change neither the headers nor the host, so
        // the Host header has to name the loopback server each time.
        EXPECT_EQ(server.Requests().back().Headers.at("host"), "127.0.0.1:" + std::to_string(server.Port()));
    }
}

TEST_F(DownloaderTest, OnlyTheConfiguredAddressIsContacted) {
    // A redirect would lead elsewhere: it is not followed.
    LoopbackHttpServer other([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, "other"};
    });
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response moved{302, ""};
        moved.Headers.emplace_back("Location", other.Url("/sheet"));
        return moved;
    });
    Downloader::BaseAddress = server.Url("");
    auto answers = Download("doc1");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(other.RequestCount(), 0u);

    // A base that is not https (away from this machine), or an empty id: nothing is sent at all.
    for (const char* base : {"http://sheets.example.com", "ftp://127.0.0.1", "https://x.example/?q=1"}) {
        // These bases are refused for their scheme or their query string, yet the callback still
        // has to come once, or Download would wait until its limit.
        Downloader::BaseAddress = base;
        answers = Download("doc1");
        ASSERT_EQ(answers.size(), 1u) << base;
        EXPECT_EQ(answers[0], std::nullopt) << base;
    }
    Downloader::BaseAddress = server.Url("");
    ASSERT_EQ(Download("").size(), 1u);
    // The one request is the redirected download from the start of the test; the refused bases and
    // the empty id added none.
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(DownloaderTest, StoppedBeforeTheAnswerItStillCallsBackOnceWithNothing) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response slow{200, "late"};
        slow.DelayMs = 300;
        return slow;
    });
    Downloader::BaseAddress = server.Url("");
    std::vector<std::optional<std::string>> answers;
    Sheets->Begin("doc1", "csv", [&](const std::optional<std::string>& t) { answers.push_back(t); });
    // Waits until the server has the request, so that the object is destroyed while the answer is
    // under way and not before anything was sent.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() == 1; }));
    Engine::Object::Destroy(Sheets->gameObject());
    // 0.6 s is twice the server's delay of 300 ms, so a late answer that still reached the
    // callback or the preferences would be seen by the checks below.
    StepFor(0.6);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_FALSE(PlayerPrefs::HasKey(Downloader::LastDataKey));
}

} // namespace

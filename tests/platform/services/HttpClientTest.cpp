/*
 * Drives the HTTP client against a small server on this machine and checks what reaches the
 * callback. A request is handed to Send, a worker carries it out, and the answer is delivered when
 * frames are stepped; Fetch wraps that cycle for tests that need one plain answer. Later tests
 * swap the functions that open libcurl and find its symbols, to play out a missing or incomplete
 * library; that replacement is global and has to be undone afterwards. The last two tables check
 * which addresses are allowed and how URL components are escaped.
 */
#include "platform/core/SharedLibrary.h"
#include "platform/services/CurlLibrary.h"
#include "platform/services/HttpUrlPolicy.h"
#include "platform/services/UrlEscape.h"
#include "support/HttpFixture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

using Engine::CurlLibrary;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Engine::HttpResult;
using Engine::SharedLibrary;
using Testing::LoopbackHttpServer;

namespace {

class HttpClientTest : public Testing::HttpFixture {
public:
    // Sends and waits for the answer.
    std::optional<HttpResponse> Fetch(HttpRequest request, double seconds = 10.0) {
        // Held by shared pointers copied into the callback: if the wait runs out and Fetch
        // returns, an answer that arrives later still writes to live memory.
        auto answer = std::make_shared<std::optional<HttpResponse>>();
        auto calls = std::make_shared<int>(0);
        Http->Send(std::move(request), [answer, calls](const HttpResponse& r) {
            *answer = r;
            ++*calls;
        });
        if (!StepUntil([&] { return answer->has_value(); }, seconds)) return std::nullopt;
        StepFor(0.05); // a second answer would come now
        EXPECT_EQ(*calls, 1);
        return *answer;
    }
};

TEST_F(HttpClientTest, GetBringsTheBodyOnAFrameNotInsideSend) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
        return LoopbackHttpServer::Response{200, "hello " + r.Target};
    });
    ASSERT_TRUE(server.Running());
    bool called = false;
    HttpResponse got;
    Http->Send(HttpRequest::Get(server.Url("/a?b=1")), [&](const HttpResponse& r) {
        called = true;
        got = r;
    });
    EXPECT_FALSE(called);
    // Without frames the answer waits, however long the worker has had it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(called);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(got.Result, HttpResult::Success);
    EXPECT_EQ(got.StatusCode, 200);
    EXPECT_EQ(got.Body, "hello /a?b=1");
}

TEST_F(HttpClientTest, PostCarriesItsBodyAndContentType) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{204, ""};
    });
    auto r = Fetch(HttpRequest::Post(server.Url("/collect"), "{\"a\":1}\n", "application/x-ndjson"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Result, HttpResult::Success);
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Body, "{\"a\":1}\n");
    EXPECT_EQ(request.Headers.at("content-type"), "application/x-ndjson");
}

struct OutcomeCase {
    const char* name;
    LoopbackHttpServer::Response response;
    std::size_t maxBody;
    double timeout;
    HttpResult expected;
};

class HttpOutcomeTest : public HttpClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HttpOutcomeTest, EndsAsExpected) {
    const OutcomeCase& c = GetParam();
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return c.response; });
    HttpRequest request = HttpRequest::Get(server.Url("/x"));
    request.MaxBodyBytes = c.maxBody;
    request.TimeoutSeconds = c.timeout;
    auto r = Fetch(request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Result, c.expected) << ToString(r->Result) << ": " << r->Error;
    if (c.expected != HttpResult::Success) {
        EXPECT_FALSE(r->Error.empty());
    }
}

// Builds a reply of size bytes. noLength lets a case exceed the cap without announcing it, and
// delayMs can make the server slower than the request's timeout.
LoopbackHttpServer::Response Body(int status, std::size_t size, bool noLength = false, int delayMs = 0) {
    LoopbackHttpServer::Response r{status, std::string(size, 'x')};
    r.NoLength = noLength;
    r.DelayMs = delayMs;
    return r;
}

// The cap is inclusive: 1000 bytes of 1000 pass. An oversized body fails with or without a
// declared length, a 3000 ms delay against a 0.3 s timeout is a connection error, and 404 and 500
// are protocol errors although an answer arrived.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HttpOutcomeTest,
    ::testing::Values(
        OutcomeCase{"ok", Body(200, 100), 1000, 10.0, HttpResult::Success},
        OutcomeCase{"exactlyTheCap", Body(200, 1000), 1000, 10.0, HttpResult::Success},
        OutcomeCase{"notFound", Body(404, 10), 1000, 10.0, HttpResult::ProtocolError},
        OutcomeCase{"serverError", Body(500, 10), 1000, 10.0, HttpResult::ProtocolError},
        OutcomeCase{"overCapDeclared", Body(200, 5000), 1000, 10.0, HttpResult::BodyTooLarge},
        OutcomeCase{"overCapUndeclared", Body(200, 200000, true), 1000, 10.0, HttpResult::BodyTooLarge},
        OutcomeCase{"tooSlow", Body(200, 10, false, 3000), 1000, 0.3, HttpResult::ConnectionError}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HttpClientTest, RefusedConnectionIsAConnectionError) {
    auto r =
        Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Result, HttpResult::ConnectionError);
    EXPECT_EQ(r->StatusCode, 0);
}

TEST_F(HttpClientTest, PlainHttpAwayFromThisMachineIsNeverSent) {
    bool called = false;
    HttpResponse got;
    // Names under .invalid are reserved and do not resolve, so an attempt to connect would end as
    // a connection error; NotAllowed shows that the address check stopped it first.
    Http->Send(HttpRequest::Get("http://example.invalid/"), [&](const HttpResponse& r) {
        called = true;
        got = r;
    });
    EXPECT_FALSE(called); // answered on a frame like any other request
    ASSERT_TRUE(StepUntil([&] { return called; }, 2.0));
    EXPECT_EQ(got.Result, HttpResult::NotAllowed);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnThisMachineUpToTheLimit) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
        // The path is a countdown: /2 redirects to /1, /1 to /0, and /0 answers. stoi throws on a
        // path without a number, so requests to this server must keep that form.
        const int step = std::stoi(r.Target.substr(1));
        if (step == 0) return LoopbackHttpServer::Response{200, "arrived"};
        LoopbackHttpServer::Response moved{302, ""};
        moved.Headers.emplace_back("Location", "/" + std::to_string(step - 1));
        return moved;
    });
    HttpRequest twoHops = HttpRequest::Get(server.Url("/2"));
    twoHops.MaxRedirects = 2;
    auto r = Fetch(twoHops);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Result, HttpResult::Success);
    EXPECT_EQ(r->Body, "arrived");

    // Asks for /3, /2 and /1, then meets a third redirect with the allowance of two used up. That
    // makes three requests, as many as the successful run.
    HttpRequest threeHops = HttpRequest::Get(server.Url("/3"));
    threeHops.MaxRedirects = 2;
    r = Fetch(threeHops);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Result, HttpResult::ProtocolError);
    EXPECT_EQ(server.RequestCount(), 3u + 3u); // the last hop is never asked for
}

TEST_F(HttpClientTest, ARedirectToPlainHttpElsewhereIsRefused) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response moved{301, ""};
        moved.Headers.emplace_back("Location", "http://example.invalid/steal");
        return moved;
    });
    // The first address passes because it is local; the Location target has to be checked on its
    // own, and the count of 1 shows that the server saw just the first request.
    auto r = Fetch(HttpRequest::Get(server.Url("/")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Result, HttpResult::NotAllowed);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return Body(200, 10, false, 200); });
    bool called = false;
    auto id = Http->Send(HttpRequest::Get(server.Url("/")), [&](const HttpResponse&) { called = true; });
    // The reply is held back for 200 ms, so the cancel comes before there is an answer; the 0.6 s
    // of frames afterwards leaves time for a stray callback to show.
    Http->Cancel(id);
    StepFor(0.6);
    EXPECT_FALSE(called);
    // The client still works for the next one.
    auto r = Fetch(HttpRequest::Get(server.Url("/")));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Ok());
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachAnswerOnce) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
        return LoopbackHttpServer::Response{200, r.Target};
    });
    std::vector<std::string> bodies(8);
    int answered = 0;
    // i is captured by value because the callbacks run after the loop has moved on. Echoing the
    // path shows that answers are not mixed up, whatever order they come in.
    for (int i = 0; i < 8; ++i)
        Http->Send(HttpRequest::Get(server.Url("/" + std::to_string(i))), [&, i](const HttpResponse& r) {
            bodies[static_cast<std::size_t>(i)] = r.Body;
            ++answered;
        });
    ASSERT_TRUE(StepUntil([&] { return answered == 8; }));
    StepFor(0.05);
    EXPECT_EQ(answered, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bodies[static_cast<std::size_t>(i)], "/" + std::to_string(i));
}

TEST_F(HttpClientTest, ClientGoneBeforeTheAnswerCallsNothing) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return Body(200, 10, false, 100); });
    bool called = false;
    Http->Send(HttpRequest::Get(server.Url("/")), [&](const HttpResponse&) { called = true; });
    Engine::HttpClient::SetCurrent(nullptr);
    Http.reset();
    StepFor(0.4);
    EXPECT_FALSE(called);
}

// libcurl is opened by the first request; a machine without it (or with one too old) gets
// requests that fail, on a later frame, with the reason, never a crash or a silent success.
struct MissingCurlCase {
    const char* name;
    SharedLibrary::Loader loader;
    // A fragment of the expected message, not the whole text.
    const char* says;
};

class MissingCurlTest : public HttpClientTest, public ::testing::WithParamInterface<MissingCurlCase> {
protected:
    // The reset follows the swap so that the next request loads through the replacement, not from
    // a library opened by an earlier test.
    void SetUp() override {
        HttpClientTest::SetUp();
        SharedLibrary::SetLoaderForTesting(GetParam().loader);
        CurlLibrary::ResetForTesting();
    }
    // An empty loader brings back the normal functions; the reset then drops the failed state, so
    // later tests can load the real library.
    void TearDown() override {
        SharedLibrary::SetLoaderForTesting({});
        CurlLibrary::ResetForTesting();
        HttpClientTest::TearDown();
    }
};

TEST_P(MissingCurlTest, RequestsFailWithTheReason) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, "never"};
    });
    auto r = Fetch(HttpRequest::Get(server.Url("/a")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Result, HttpResult::ConnectionError);
    EXPECT_NE(r->Error.find(GetParam().says), std::string::npos) << r->Error;
    EXPECT_EQ(server.RequestCount(), 0u);
    // The address check needs the library too: it refuses rather than waves an address through.
    EXPECT_FALSE(Engine::HttpUrlPolicy::Problem("https://example.org/").empty());
    // A second request meets the same answer without trying again.
    auto again = Fetch(HttpRequest::Get(server.Url("/b")));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Error, r->Error);
}

// Plays a machine without the library: the null handle reports failure, and the start of the text
// is what the expected message quotes after its bracket.
void* NoLibrary(const char*, std::string& error) {
    error = "cannot open shared object file";
    return nullptr;
}

// The real library, less one function.
void* RealLibrary(const char* name, std::string& error) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) error = dlerror();
    return handle;
}
void* AllButMultiPoll(void* handle, const char* symbol) {
    return std::string(symbol) == "curl_multi_poll" ? nullptr : dlsym(handle, symbol);
}

// The first case needs no symbol function because opening already fails. The second opens the real
// library, so libcurl must be installed; without it the message would be about loading, not about
// the lacking symbol.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingCurlTest,
    ::testing::Values(
        MissingCurlCase{"notInstalled", {NoLibrary, nullptr}, "libcurl could not be loaded (cannot open"},
        MissingCurlCase{"tooOld", {RealLibrary, AllButMultiPoll}, "lacks curl_multi_poll"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HttpClientTest, NoRequestNoLibrary) {
    // Made and dropped without a request, the client never opens libcurl.
    bool opened = false;
    SharedLibrary::SetLoaderForTesting({[&](const char*, std::string& error) {
                                            opened = true;
                                            error = "not in this test";
                                            return static_cast<void*>(nullptr);
                                        },
                                        nullptr});
    // Forgets a library opened by an earlier test; otherwise a client that loads it on creation
    // could find it ready, and opened would stay false for the wrong reason.
    CurlLibrary::ResetForTesting();
    { Engine::CurlHttpClient idle; }
    EXPECT_FALSE(opened);
    // The replacement holds a reference to the local opened, so it has to be removed before this
    // test returns.
    SharedLibrary::SetLoaderForTesting({});
    CurlLibrary::ResetForTesting();
}

TEST(HttpUrlPolicyTest, HttpsAnywherePlainHttpOnlyOnThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/x", true},
        {"HTTPS://example.com", true},
        {"http://127.0.0.1:8080/", true},
        {"http://127.3.4.5/", true},
        {"http://localhost/", true},
        {"http://[::1]:99/", true},
        {"http://example.com/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://10.0.0.1/", false},
        {"http://0x7f000001/", true}, // read, and contacted, as 127.0.0.1
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::HttpUrlPolicy::Problem(c.url).empty(), c.allowed) << c.url;
}

TEST(UrlEscapeTest, ComponentsCannotChangeTheAddress) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Unreserved characters pass through; the others here become % and two hex digits per byte, so
    // a two-byte UTF-8 letter gives %C3%A9. A component of just one or two dots is escaped too,
    // since a URL path would read it as a step in the hierarchy.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a/b?c#d&e=f", "a%2Fb%3Fc%23d%26e%3Df"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a b%", "a%20b%25"},
        {"\xC3\xA9", "%C3%A9"},
        {"x\r\ny", "x%0D%0Ay"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::UrlEscape::Component(c.in), c.out) << c.in;
}

} // namespace

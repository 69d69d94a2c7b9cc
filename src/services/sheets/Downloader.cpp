/*
 * Turns a document id and a format into an export address, requests it and passes the resulting
 * text to a callback. Begin runs DownloadData as a coroutine, which checks the address through
 * ExportUrl, sends the request, waits until the answer slot is filled and then picks the text. A
 * Pending object in the coroutine's frame owns the callback for the whole run, so an early return
 * or destruction during a wait also ends in an answer.
 */
#include "services/sheets/Downloader.h"

#include "platform/core/Debug.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/services/HttpClient.h"
#include "platform/services/HttpUrlPolicy.h"
#include "platform/services/UrlEscape.h"
#include "save/Persistent.h"

#include <memory>

namespace Varnet::GoogleSheet {

namespace {

// Prints in testing mode only; a refused address is logged as a warning directly, so it shows in
// normal play too.
void Log(const std::string& message) {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatQualified(Downloader::FullName, message));
}

// Calls back once, whichever way the routine ends: on its own, or destroyed with its owner (the
// request is then cancelled and the callback told there is nothing).
struct Pending {
    Downloader::Callback onCompleted;
    std::shared_ptr<Engine::HttpClient> client;
    Engine::HttpClient::RequestId id = 0;
    bool answered = false;

    void Answer(const std::optional<std::string>& text) {
        if (answered) return;
        // Set before the call, so the destructor cannot answer again whatever the callback does.
        answered = true;
        if (onCompleted) onCompleted(text);
    }
    ~Pending() {
        if (answered) return;
        // An id of 0 means no request was sent yet, so there is nothing to cancel.
        if (client && id != 0) client->Cancel(id);
        Answer(std::nullopt);
    }
};

} // namespace

void Downloader::Begin(std::string googleSheetDocID, std::string format, Callback onCompleted) {
    StartCoroutine(DownloadData(std::move(googleSheetDocID), std::move(format), std::move(onCompleted)));
}

std::optional<std::string> Downloader::ExportUrl(const std::string& docId, const std::string& format,
                                                 std::string& problem) {
    std::string base = BaseAddress;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (std::string why = Engine::HttpUrlPolicy::Problem(base); !why.empty()) {
        problem = "the base address '" + base + "' cannot be used: " + why;
        return std::nullopt;
    }
    // After a '?' or '#' the appended path would no longer be read as a path.
    if (base.find_first_of("?#") != std::string::npos) {
        problem = "the base address '" + base + "' carries a query or fragment";
        return std::nullopt;
    }
    if (docId.empty()) {
        problem = "no document id";
        return std::nullopt;
    }
    return base + "/spreadsheets/d/" + Engine::UrlEscape::Component(docId) +
           "/export?format=" + Engine::UrlEscape::Component(format);
}

Engine::Routine Downloader::DownloadData(std::string googleSheetDocID, std::string format,
                                         Callback onCompleted) {
    // Built before the first wait, so a routine destroyed during that wait still answers.
    Pending pending;
    pending.onCompleted = std::move(onCompleted);
    co_await Engine::WaitForEndOfFrame();

    std::string problem;
    std::optional<std::string> url = ExportUrl(googleSheetDocID, format, problem);
    if (!url) {
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(FullName, "no download: " + problem));
        pending.Answer(std::nullopt);
        co_return;
    }
    Log("Starting Download...");
    Engine::HttpRequest request = Engine::HttpRequest::Get(*url);
    request.MaxBodyBytes = MaxBodyBytes;
    request.MaxRedirects = 0;
    // Shared by the frame and the response handler, so the handler can still write to it if the
    // frame has gone.
    auto answer = std::make_shared<std::optional<Engine::HttpResponse>>();
    pending.client = Engine::HttpClient::Current();
    pending.id =
        pending.client->Send(std::move(request), [answer](const Engine::HttpResponse& r) { *answer = r; });
    // The frame holds `answer` and the wait only borrows it: GCC 12 destroys what a lambda in a
    // co_await operand captured once too often, so a shared_ptr captured there is freed early.
    const std::optional<Engine::HttpResponse>* slot = answer.get();
    co_await Engine::WaitUntil([slot] { return slot->has_value(); });

    const Engine::HttpResponse& r = **answer;
    std::optional<std::string> text;
    // Other failures leave the text empty even when an older download is stored.
    if (r.Result == Engine::HttpResult::ConnectionError) {
        Log("...Download Error: " + r.Error);
        if (Engine::PlayerPrefs::HasKey(LastDataKey)) text = Engine::PlayerPrefs::GetString(LastDataKey);
    } else if (r.Ok()) {
        text = r.Body;
        Engine::PlayerPrefs::SetString(LastDataKey, r.Body);
    } else {
        Log("...Download Error: " + std::string(Engine::ToString(r.Result)) + ": " + r.Error);
    }
    pending.Answer(text);
}

} // namespace Varnet::GoogleSheet

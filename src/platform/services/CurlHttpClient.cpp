/*
 * Runs web requests on one worker thread and hands their answers back on the main thread. Send
 * gives out an id, checks the address and puts a Transfer in _incoming; Run takes it from there,
 * drives it with curl's multi interface, follows redirects itself and calls the transfer's done,
 * which posts the answer to MainThreadQueue. _mutex guards _incoming and _stop, the two members
 * both threads change. The ids, the start state and the Delivery record have no lock, so Send and
 * Cancel belong on the main thread.
 */
#include "platform/services/CurlHttpClient.h"

#include "platform/core/MainThreadQueue.h"
#include "platform/services/CurlLibrary.h"
#include "platform/services/HttpUrlPolicy.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace Engine {

struct CurlHttpClient::Delivery {
    // Main thread only: ids cancelled before their answer was handed over.
    std::set<RequestId> cancelled;
    bool closed = false;
};

// One request on its way. Curl keeps raw pointers into it (the write target, the error buffer, the
// post body, the private pointer), so it must not move in memory; the vectors hold it by
// unique_ptr for that reason.
struct CurlHttpClient::Transfer {
    const CurlLibrary* curl = nullptr;
    RequestId id = 0;
    HttpRequest request;
    Callback done;
    std::string url;
    // Null until the worker first prepares the transfer; Run uses that to tell new transfers from
    // running ones.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    int redirects = 0;
    char error[CURL_ERROR_SIZE] = {};

    // The handle goes before the header list it points to, because curl does not copy that list.
    // The handle must already be out of the multi handle by then.
    ~Transfer() {
        if (easy != nullptr) curl->easy_cleanup(easy);
        if (headers != nullptr) curl->slist_free_all(headers);
    }
};

namespace {

constexpr long MaxConnectMs = 10000;

// Curl calls this for each piece of the body, on the worker thread. The limit is tested before
// appending, so body never grows past MaxBodyBytes: with a limit of 1000 and 900 bytes held, a
// piece of 200 is refused whole.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<CurlHttpClient::Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->request.MaxBodyBytes) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

// Curl reads a timeout of 0 as no limit, so zero, negative and non-finite values become 1 ms
// instead. 2.5 gives 2500, and anything above an hour is cut to 3600000.
long Milliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return 1;
    return static_cast<long>(std::min(seconds, 3600.0) * 1000.0);
}

// (Re)arms the easy handle for t->url. False when curl refuses an option (out of memory).
bool Prepare(CurlHttpClient::Transfer& t) {
    const CurlLibrary& c = *t.curl;
    if (t.easy == nullptr)
        t.easy = c.easy_init();
    else
        c.easy_reset(t.easy);
    if (t.easy == nullptr) return false;
    CURL* e = t.easy;
    // A redirect comes through here again with the same Transfer, so what the previous answer left
    // behind is cleared first.
    t.body.clear();
    t.tooLarge = false;
    t.error[0] = '\0';
    // Only the address and the scheme limit decide the result: a request does not go out if curl
    // cannot hold it to http and https.
    bool ok = c.easy_setopt(e, CURLOPT_URL, t.url.c_str()) == CURLE_OK;
    ok = ok && c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Without this curl may use signals for name lookup timeouts, which does not work reliably in
    // a program with several threads.
    c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(t.request.TimeoutSeconds));
    // Connecting gets at most ten seconds of the whole time: a timeout of 30 s allows 10000 ms,
    // one of 5 s allows 5000.
    c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                  std::min(MaxConnectMs, Milliseconds(t.request.TimeoutSeconds)));
    // This turns away an answer whose announced length is too big; WriteBody catches those that
    // announce none or grow when unpacked.
    c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.MaxBodyBytes));
    c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    c.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    c.easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    c.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    c.easy_setopt(e, CURLOPT_USERAGENT, "Prismory");
    // A proxy from the environment must never see requests meant for this machine.
    c.easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    c.easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (t.request.Verb == HttpRequest::Method::Post) {
        c.easy_setopt(e, CURLOPT_POST, 1L);
        // Curl keeps only the pointer, so Body must stay untouched while the transfer runs. The
        // explicit size lets it contain zero bytes.
        c.easy_setopt(e, CURLOPT_POSTFIELDS, t.request.Body.data());
        c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.Body.size()));
    }
    // Built once and kept over redirects: easy_reset makes the handle forget the list but does not
    // free it.
    if (t.headers == nullptr) {
        for (const auto& [name, value] : t.request.Headers) {
            // A header line is one line: a break inside would start a header of its own.
            if (name.find_first_of("\r\n:") != std::string::npos ||
                value.find_first_of("\r\n") != std::string::npos)
                continue;
            t.headers = c.slist_append(t.headers, (name + ": " + value).c_str());
        }
    }
    if (t.headers != nullptr) c.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    return ok;
}

// The size check comes first because a stop from WriteBody reaches us as a plain write error,
// which would otherwise count as a connection error.
HttpResult Classify(CURLcode code, bool tooLarge) {
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpResult::BodyTooLarge;
    if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) return HttpResult::NotAllowed;
    return HttpResult::ConnectionError;
}

} // namespace

CurlHttpClient::CurlHttpClient() : _delivery(std::make_shared<Delivery>()) {
    // Made now, so the queue outlives a client kept in a static until exit.
    (void)MainThreadQueue::PendingCount();
}

bool CurlHttpClient::Start() {
    // One attempt only: after a failure each later call returns false again and _startError keeps
    // the reason.
    if (_started) return _curl != nullptr && _multi != nullptr;
    _started = true;
    _curl = CurlLibrary::Get(_startError);
    if (_curl == nullptr) return false;
    _multi = _curl->multi_init();
    if (_multi == nullptr) {
        _startError = "the web request library could not start";
        return false;
    }
    _worker = std::thread([this] { Run(); });
    return true;
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // The order matters: set _stop, wake the worker from its poll, join it, and only then free the
    // multi handle it was using.
    if (_multi != nullptr) _curl->multi_wakeup(static_cast<CURLM*>(_multi));
    if (_worker.joinable()) _worker.join();
    if (_multi != nullptr) _curl->multi_cleanup(static_cast<CURLM*>(_multi));
    // Answers already queued for the main thread are dropped: nobody is waiting any more.
    _delivery->closed = true;
}

HttpClient::RequestId CurlHttpClient::Send(HttpRequest request, Callback onDone) {
    const RequestId id = _nextId++;
    // Early failures and finished transfers share this path. The posted call holds the Delivery
    // itself, not the client, so it can still look at closed after the client is gone.
    auto deliver = [delivery = _delivery, id, onDone](HttpResponse response) {
        MainThreadQueue::Post([delivery, id, onDone, response = std::move(response)] {
            if (delivery->closed) return;
            if (delivery->cancelled.erase(id) != 0) return;
            if (onDone) onDone(response);
        });
    };
    // The library is opened by the first request; without it every request fails as if offline.
    if (!Start()) {
        HttpResponse failed;
        failed.Result = HttpResult::ConnectionError;
        failed.Error = _startError;
        deliver(std::move(failed));
        return id;
    }
    if (std::string problem = HttpUrlPolicy::Problem(request.Url); !problem.empty()) {
        HttpResponse refused;
        refused.Result = HttpResult::NotAllowed;
        refused.Error = problem;
        deliver(std::move(refused));
        return id;
    }
    auto t = std::make_unique<Transfer>();
    t->curl = _curl;
    t->id = id;
    t->url = request.Url;
    t->request = std::move(request);
    t->done = [deliver](const HttpResponse& r) { deliver(r); };
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(t));
    }
    // The worker may be asleep in multi_poll for up to a second; this makes it pick up the request
    // now.
    _curl->multi_wakeup(static_cast<CURLM*>(_multi));
    return id;
}

void CurlHttpClient::Cancel(RequestId id) {
    // The transfer itself runs on to its end; its answer is dropped when the posted call finds the
    // id here and erases it. Zero and ids not yet given out are ignored.
    if (id != 0 && id < _nextId) _delivery->cancelled.insert(id);
}

void CurlHttpClient::Run() {
    const CurlLibrary& c = *_curl;
    auto* multi = static_cast<CURLM*>(_multi);
    if (multi == nullptr) return;
    std::vector<std::unique_ptr<Transfer>> running;
    // Erasing destroys the Transfer, so neither t nor its handle may be touched after finish
    // returns.
    auto finish = [&](Transfer& t, HttpResponse response) {
        c.multi_remove_handle(multi, t.easy);
        t.done(response);
        running.erase(
            std::find_if(running.begin(), running.end(), [&](const auto& p) { return p.get() == &t; }));
    };
    auto start = [&](Transfer& t) -> bool {
        if (!Prepare(t)) return false;
        return c.multi_add_handle(multi, t.easy) == CURLM_OK;
    };
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            if (_stop) break;
            for (auto& t : _incoming)
                running.push_back(std::move(t));
            _incoming.clear();
        }
        for (auto& t : running) {
            if (t->easy != nullptr) continue;
            if (!start(*t)) {
                HttpResponse failed;
                failed.Error = "the request could not be prepared";
                t->done(failed);
                // Only emptied here, since erasing would upset the loop over running; the line
                // after the loop removes the empty entries.
                t.reset();
            }
        }
        running.erase(std::remove(running.begin(), running.end(), nullptr), running.end());

        int active = 0;
        c.multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = c.multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            c.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t == nullptr) continue;
            // Copied out at once: curl's message is no longer valid after its handle leaves the
            // multi handle.
            const CURLcode code = msg->data.result;
            HttpResponse response;
            c.easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &response.StatusCode);
            if (code != CURLE_OK) {
                response.Result = Classify(code, t->tooLarge);
                // The error buffer names the actual trouble, but curl does not fill it for each
                // failure; the general text for the code stands in then.
                response.Error = t->error[0] != '\0' ? t->error : c.easy_strerror(code);
                if (response.Result == HttpResult::BodyTooLarge)
                    response.Error =
                        "the answer is longer than " + std::to_string(t->request.MaxBodyBytes) + " bytes";
                finish(*t, std::move(response));
                continue;
            }
            const long status = response.StatusCode;
            if (status >= 300 && status < 400) {
                char* location = nullptr;
                c.easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
                // A 3xx without a target address, such as 304, is not followed and ends below as a
                // protocol error.
                if (location != nullptr) {
                    // Curl owns the location text and frees it with the handle's state, so it is
                    // copied before Prepare resets the handle.
                    std::string target(location);
                    // With MaxRedirects at 5, five redirects are followed and the sixth fails; at
                    // 0 the first one fails.
                    if (t->redirects >= t->request.MaxRedirects) {
                        response.Result = HttpResult::ProtocolError;
                        response.Error =
                            "more than " + std::to_string(t->request.MaxRedirects) + " redirects";
                        finish(*t, std::move(response));
                        continue;
                    }
                    if (std::string problem = HttpUrlPolicy::Problem(target); !problem.empty()) {
                        response.Result = HttpResult::NotAllowed;
                        response.Error = "redirect refused: " + problem;
                        finish(*t, std::move(response));
                        continue;
                    }
                    // A handle has to leave the multi handle before it can be reset and added
                    // again for the new address.
                    c.multi_remove_handle(multi, t->easy);
                    ++t->redirects;
                    t->url = std::move(target);
                    // A 303 asks for the new address with GET, as browsers do for 301 and 302 after a POST.
                    if (status == 303 ||
                        ((status == 301 || status == 302) && t->request.Verb == HttpRequest::Method::Post)) {
                        t->request.Verb = HttpRequest::Method::Get;
                        t->request.Body.clear();
                    }
                    if (!start(*t)) {
                        response.Result = HttpResult::ConnectionError;
                        response.Error = "the redirect could not be followed";
                        // Not through finish, because the handle is already out of the multi
                        // handle here.
                        t->done(response);
                        running.erase(std::find_if(running.begin(), running.end(),
                                                   [&](const auto& p) { return p.get() == t; }));
                    }
                    continue;
                }
            }
            // Handed over for error statuses as well, so the caller can read what the server said.
            response.Body = std::move(t->body);
            if (status >= 200 && status < 300) {
                response.Result = HttpResult::Success;
            } else {
                response.Result = HttpResult::ProtocolError;
                response.Error = "HTTP " + std::to_string(status);
            }
            finish(*t, std::move(response));
        }
        // Sleeps until a socket is ready, a wakeup arrives or the time is up: 50 ms with transfers
        // running, a second when idle.
        c.multi_poll(multi, nullptr, 0, running.empty() ? 1000 : 50, nullptr);
    }
    // Unfinished transfers end without calling done. Their handles are taken out first, because
    // the Transfer destructor frees them and the multi handle is still alive.
    for (auto& t : running)
        if (t->easy != nullptr) c.multi_remove_handle(multi, t->easy);
    running.clear();
}

} // namespace Engine

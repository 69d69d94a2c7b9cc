/*
 * Fetches named configuration values and serves lookups from them, with defaults beneath. A fetch
 * first passes the in-flight, throttle and source checks, then reads over HTTP or from a file;
 * both routes end in Finish, which parses, swaps the active values and records the time. Answers
 * arrive through the main-thread queue or the HTTP client's callback, so none comes inside the
 * call. Each deferred answer tests a weak pointer to _Alive before it touches the service.
 */
#include "platform/services/JsonRemoteConfigService.h"

#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/resources/Files.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace Engine {

// An interval that is negative, infinite or not a number becomes 0, which switches throttling off.
// _StatePath must be set before LoadState reads it.
JsonRemoteConfigService::JsonRemoteConfigService(std::string source, double fetchIntervalSeconds,
                                                 std::string statePath, std::shared_ptr<HttpClient> http)
    : _Source(std::move(source)),
      _FetchInterval(std::isfinite(fetchIntervalSeconds) && fetchIntervalSeconds > 0.0 ? fetchIntervalSeconds
                                                                                       : 0.0),
      _StatePath(std::move(statePath)), _Http(std::move(http)) {
    LoadState();
}

void JsonRemoteConfigService::LoadState() {
    std::string text;
    if (_StatePath.empty() || !Files::ReadAll(_StatePath, text)) return;
    // With exceptions off, unparsable text yields a discarded value, which is not an object and so
    // fails the test below.
    nlohmann::json state = nlohmann::json::parse(text, nullptr, false);
    DateTime last;
    // A damaged state only costs the throttle: the next fetch goes out.
    if (state.is_object() && state.contains("LastFetch") && state["LastFetch"].is_string() &&
        DateTime::TryParse(state["LastFetch"].get<std::string>(), last))
        _LastSuccess = last;
}

void JsonRemoteConfigService::SaveState() const {
    if (_StatePath.empty() || !_LastSuccess) return;
    nlohmann::json state = {{"LastFetch", _LastSuccess->ToString()}};
    Files::WriteAtomic(_StatePath, state.dump());
}

bool JsonRemoteConfigService::IsUrl(const std::string& source) {
    return source.rfind("https://", 0) == 0 || source.rfind("http://", 0) == 0;
}

void JsonRemoteConfigService::SetDefaults(std::map<std::string, nlohmann::json> defaults) {
    _Defaults = std::move(defaults);
}

RemoteConfigValue JsonRemoteConfigService::GetValue(const std::string& key) const {
    // A key in the fetched document hides its default; one found in neither map gives a
    // default-constructed value.
    if (auto it = _Active.find(key); it != _Active.end())
        return RemoteConfigValue(RemoteConfigValue::Source::Remote, it->second);
    if (auto it = _Defaults.find(key); it != _Defaults.end())
        return RemoteConfigValue(RemoteConfigValue::Source::Default, it->second);
    return {};
}

void JsonRemoteConfigService::FetchAndActivate(FetchCallback onDone) {
    const DateTime now = Clock::Now();
    // _LastSuccess stays as it was, so a failed fetch does not start a new interval.
    auto fail = [&](RemoteConfigInfo::FailureReason reason, std::string error) {
        _Info.LastFetchStatus = RemoteConfigInfo::Status::Failure;
        _Info.LastFetchFailureReason = reason;
        _Info.LastError = std::move(error);
        // Answered on a later frame like a real fetch, so callers never see it inside their call.
        MainThreadQueue::Post([alive = std::weak_ptr<bool>(_Alive), onDone] {
            if (alive.lock() && onDone) onDone(TaskStatus::Faulted);
        });
    };
    // _Info is left alone here: going through fail would replace Pending, and the next call could
    // start a second request.
    if (_Info.LastFetchStatus == RemoteConfigInfo::Status::Pending) {
        // The one in flight answers for both; this one is refused like a too-early fetch.
        MainThreadQueue::Post([alive = std::weak_ptr<bool>(_Alive), onDone] {
            if (alive.lock() && onDone) onDone(TaskStatus::Faulted);
        });
        return;
    }
    if (_LastSuccess && _FetchInterval > 0.0 && !(now < *_LastSuccess)) {
        // AddSeconds takes whole seconds, so the interval is rounded up: 90.5 after 12:00:00 ends
        // at 12:01:31, and a fetch at exactly that time goes out.
        const DateTime end = _LastSuccess->AddSeconds(static_cast<std::int64_t>(std::ceil(_FetchInterval)));
        if (now < end) {
            _Info.ThrottledEndTime = end;
            fail(RemoteConfigInfo::FailureReason::Throttled, "fetched less than the fetch interval ago");
            return;
        }
    }
    if (_Source.empty()) {
        fail(RemoteConfigInfo::FailureReason::Error, "no remote configuration source is set");
        return;
    }
    _Info.LastFetchStatus = RemoteConfigInfo::Status::Pending;
    if (IsUrl(_Source)) {
        HttpRequest request = HttpRequest::Get(_Source);
        request.MaxBodyBytes = MaxDocumentBytes;
        request.Headers.emplace_back("Accept", "application/json");
        std::shared_ptr<HttpClient> http = _Http ? _Http : HttpClient::Current();
        http->Send(std::move(request),
                   [this, alive = std::weak_ptr<bool>(_Alive), onDone](const HttpResponse& r) {
                       // Checked first, since the captured this may dangle once the service is
                       // gone.
                       if (!alive.lock()) return;
                       // The result's name keeps the error non-empty even when r.Error is blank,
                       // and Finish tells failure by a non-empty error.
                       Finish(onDone, r.Ok() ? r.Body : std::string(),
                              r.Ok() ? std::string() : std::string(ToString(r.Result)) + ": " + r.Error);
                   });
        return;
    }
    // A file: its size is checked before anything is read, so a huge one costs nothing.
    std::error_code ec;
    const auto size = std::filesystem::file_size(_Source, ec);
    std::string text, error;
    if (ec) {
        error = "cannot read '" + _Source + "': " + ec.message();
    } else if (size > MaxDocumentBytes) {
        error = "'" + _Source + "' is longer than " + std::to_string(MaxDocumentBytes) + " bytes";
    } else if (std::string reason; !Files::ReadAll(_Source, text, &reason)) {
        error = "cannot read '" + _Source + "': " + reason;
        text.clear();
    }
    // The file has already been read; posting only delays the answer, and the status stays Pending
    // until then.
    MainThreadQueue::Post([this, alive = std::weak_ptr<bool>(_Alive), onDone, text, error] {
        if (alive.lock()) Finish(onDone, text, error);
    });
}

void JsonRemoteConfigService::Finish(const FetchCallback& onDone, const std::string& text,
                                     std::string const& error) {
    std::string problem = error;
    nlohmann::json document;
    if (problem.empty()) {
        document = nlohmann::json::parse(text, nullptr, false);
        if (document.is_discarded())
            problem = "the document is not JSON";
        else if (!document.is_object())
            problem = "the document is not a JSON object of key and value";
    }
    if (!problem.empty()) {
        _Info.LastFetchStatus = RemoteConfigInfo::Status::Failure;
        _Info.LastFetchFailureReason = RemoteConfigInfo::FailureReason::Error;
        _Info.LastError = problem;
        if (onDone) onDone(TaskStatus::Faulted);
        return;
    }
    // Reached only with a valid object, so a failed fetch leaves the earlier values active.
    // Clearing first drops keys that the new document no longer has.
    _Active.clear();
    for (auto& [key, value] : document.items())
        _Active[key] = value;
    // Set before SaveState, which writes this value and does nothing without it.
    _LastSuccess = Clock::Now();
    SaveState();
    _Info.LastFetchStatus = RemoteConfigInfo::Status::Success;
    _Info.LastFetchFailureReason = RemoteConfigInfo::FailureReason::None;
    _Info.FetchTime = *_LastSuccess;
    _Info.LastError.clear();
    // Called last, so a callback that reads Info or GetValue sees the new state, and one that
    // fetches again is not refused as pending.
    if (onDone) onDone(TaskStatus::Completed);
}

} // namespace Engine

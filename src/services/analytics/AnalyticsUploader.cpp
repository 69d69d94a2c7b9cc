#include "services/analytics/AnalyticsUploader.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/resources/Files.h"
#include "platform/services/LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Varnet::Services {

namespace {
void Warn(const std::string& message) {
    Engine::Debug::LogWarning(Engine::Debug::FormatQualified(AnalyticsUploader::FullName, message));
}

// A collector that says the batch itself is wrong will say so again: retrying would hold back
// every later line for ever.
bool Rejected(const Engine::HttpResponse& r) {
    return r.Result == Engine::HttpResult::ProtocolError && r.StatusCode >= 400 && r.StatusCode < 500 &&
           r.StatusCode != 408 && r.StatusCode != 429;
}
} // namespace

AnalyticsUploader* AnalyticsUploader::Instance() {
    return _Instance->Get();
}

std::string AnalyticsUploader::QueuePath() const {
    return Engine::Application::PersistentDataPath() + "/" + QueueFileName;
}

void AnalyticsUploader::Awake() {
    if (Url.empty()) Url = DefaultUrl;
    _Instance = Engine::Ref<AnalyticsUploader>(this);
    if (!Url.empty()) Load();
    // Every analytics line written on this machine also goes to the collector (with no Url,
    // Enqueue drops it).
    Engine::LocalAnalyticsService::LineWritten = [](const std::string& line) {
        if (AnalyticsUploader* uploader = Instance()) uploader->Enqueue(line);
    };
}

void AnalyticsUploader::Start() {
    _Started = true;
    SendNext();
}

void AnalyticsUploader::OnDestroy() {
    // The file already holds every unsent line; the answer to a request in flight is not waited for.
    if (_Request != 0) Engine::HttpClient::Current()->Cancel(_Request);
    _Request = 0;
    Engine::LocalAnalyticsService::LineWritten = nullptr;
}

void AnalyticsUploader::Enqueue(std::string jsonLine) {
    if (Url.empty()) return;
    // One line per object, or a batch would not read back; and a line that is not JSON would make
    // the collector refuse the whole batch around it.
    nlohmann::json parsed = nlohmann::json::parse(jsonLine, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Warn("not queued, not a JSON object: " + jsonLine.substr(0, 80));
        return;
    }
    if (jsonLine.find_first_of("\r\n") != std::string::npos) jsonLine = parsed.dump();
    _Queue.push_back(std::move(jsonLine));
    // Never drop what a request in flight carries: its answer removes exactly those lines.
    std::size_t dropped = 0;
    while (_Queue.size() > MaxQueuedLines && _Queue.size() > _InFlight + 1) {
        _Queue.erase(_Queue.begin() + static_cast<std::ptrdiff_t>(_InFlight));
        ++dropped;
    }
    if (dropped > 0) Warn("dropped the " + std::to_string(dropped) + " oldest unsent line(s)");
    Persist();
    SendNext();
}

void AnalyticsUploader::Load() {
    std::string text;
    if (!Engine::Files::ReadAll(QueuePath(), text)) return;
    std::size_t start = 0, skipped = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            ++skipped;
            continue;
        }
        _Queue.push_back(std::move(line));
    }
    if (skipped > 0) Warn("skipped " + std::to_string(skipped) + " damaged line(s) of " + QueuePath());
    while (_Queue.size() > MaxQueuedLines)
        _Queue.pop_front();
}

void AnalyticsUploader::Persist() {
    std::string text;
    for (const std::string& line : _Queue)
        text += line + "\n";
    if (_Queue.empty()) {
        Engine::Files::Remove(QueuePath());
        return;
    }
    // WriteAtomic logs its own error; the lines stay in memory and go with the next write.
    Engine::Files::WriteAtomic(QueuePath(), text);
}

void AnalyticsUploader::SendNext() {
    if (!_Started || _Blocked || Url.empty() || _InFlight != 0 || _Waiting || _Queue.empty()) return;
    const std::size_t count =
        std::min<std::size_t>(_Queue.size(), static_cast<std::size_t>(std::max(1, BatchSize)));
    std::string body;
    for (std::size_t i = 0; i < count; ++i)
        body += _Queue[i] + "\n";
    _InFlight = count;
    Engine::HttpRequest request = Engine::HttpRequest::Post(Url, std::move(body), "application/x-ndjson");
    request.MaxBodyBytes = 64 * 1024; // the collector's answer is not used
    _Request =
        Engine::HttpClient::Current()->Send(std::move(request), [self = Engine::Ref<AnalyticsUploader>(this),
                                                                 count](const Engine::HttpResponse& r) {
            if (self) self->OnAnswer(count, r);
        });
}

void AnalyticsUploader::OnAnswer(std::size_t count, const Engine::HttpResponse& r) {
    _Request = 0;
    _InFlight = 0;
    if (r.Ok() || r.Result == Engine::HttpResult::BodyTooLarge || Rejected(r)) {
        if (!r.Ok() && r.Result != Engine::HttpResult::BodyTooLarge)
            Engine::Debug::LogError(
                Engine::Debug::FormatQualified(FullName, "the collector refused " + std::to_string(count) +
                                                             " line(s) (" + r.Error + "); dropped"));
        count = std::min(count, _Queue.size());
        _Queue.erase(_Queue.begin(), _Queue.begin() + static_cast<std::ptrdiff_t>(count));
        _RetryDelay = 0.0f;
        Persist();
        SendNext();
        return;
    }
    if (r.Result == Engine::HttpResult::NotAllowed) {
        // The address itself is refused: no wait makes it better. The lines stay on disk.
        Engine::Debug::LogError(Engine::Debug::FormatQualified(FullName, "not uploading: " + r.Error));
        _Blocked = true;
        return;
    }
    _RetryDelay = _RetryDelay <= 0.0f ? FirstRetrySeconds : std::min(_RetryDelay * 2.0f, MaxRetrySeconds);
    Warn("upload failed (" + r.Error + "); next try in " +
         std::to_string(static_cast<int>(_RetryDelay + 0.5f)) + " s");
    _Waiting = true;
    StartCoroutine(RetryLater(_RetryDelay));
}

Engine::Routine AnalyticsUploader::RetryLater(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    _Waiting = false;
    SendNext();
}

} // namespace Varnet::Services

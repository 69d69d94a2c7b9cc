#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneStatic.h"
#include "platform/services/HttpClient.h"

#include <cstddef>
#include <deque>
#include <string>

namespace Varnet::Services {

// Posts analytics lines to a collector in batches. Every line handed to Enqueue is kept in a file
// in the data folder until the collector has accepted it, so lines survive a lost connection, a
// quit and a crash (a line sent just before a crash may arrive twice; none is lost). While the
// collector cannot be reached the batch is retried after a wait that doubles each time, up to
// MaxRetrySeconds. With no Url set it does nothing at all.
class AnalyticsUploader : public Engine::Component {
public:
    static constexpr const char* FullName = "Varnet.Services.AnalyticsUploader";
    static constexpr const char* QueueFileName = "analytics-unsent.jsonl";

    // Where batches go (--analytics-url); empty: no uploads. Read when the component wakes.
    static inline std::string DefaultUrl;

    std::string Url;
    // Lines per request.
    int BatchSize = 50;
    float FirstRetrySeconds = 5.0f;
    float MaxRetrySeconds = 600.0f;
    // Past this many waiting lines the oldest are dropped (a collector gone for weeks must not
    // fill the phone).
    std::size_t MaxQueuedLines = 20000;

    // The running uploader, or null.
    static AnalyticsUploader* Instance();

    // One JSON object, written on one line. Kept at once; sent with the next batch.
    void Enqueue(std::string jsonLine);

    std::size_t QueuedCount() const { return _Queue.size(); }
    bool Sending() const { return _InFlight != 0; }
    float CurrentRetryDelay() const { return _RetryDelay; }
    std::string QueuePath() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "AnalyticsUploader"; }

private:
    void Load();
    void Persist();
    void SendNext();
    void OnAnswer(std::size_t count, const Engine::HttpResponse& response);
    Engine::Routine RetryLater(float seconds);

    std::deque<std::string> _Queue;
    std::size_t _InFlight = 0; // lines at the front of the queue that the current request carries
    Engine::HttpClient::RequestId _Request = 0;
    bool _Waiting = false; // a retry is scheduled
    bool _Started = false;
    bool _Blocked = false; // the address was refused; lines are kept, nothing is sent
    float _RetryDelay = 0.0f;
    static inline Engine::SceneStatic<Engine::Ref<AnalyticsUploader>> _Instance;
};

} // namespace Varnet::Services

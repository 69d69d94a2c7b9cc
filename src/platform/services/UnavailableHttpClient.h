#pragma once

#include "platform/services/HttpClient.h"

#include <memory>
#include <set>

namespace Engine {

// The client of a build that has no web requests of its own yet (the browser build until it maps
// onto fetch): every request ends as a connection error, on a later frame like any answer, so
// each caller takes its offline path.
class UnavailableHttpClient final : public HttpClient {
public:
    RequestId Send(HttpRequest request, Callback onDone) override;
    void Cancel(RequestId id) override;

private:
    RequestId _Next = 0;
    // Ids cancelled before their answer ran; shared with the queued answers, which may outlive us.
    std::shared_ptr<std::set<RequestId>> _Cancelled = std::make_shared<std::set<RequestId>>();
};

} // namespace Engine

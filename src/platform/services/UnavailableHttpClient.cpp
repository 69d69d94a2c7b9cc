/*
 * Answers every request with a connection error through the main thread queue, unless it was
 * cancelled first.
 */
#include "platform/services/UnavailableHttpClient.h"

#include "platform/core/MainThreadQueue.h"

#include <utility>

namespace Engine {

HttpClient::RequestId UnavailableHttpClient::Send(HttpRequest request, Callback onDone) {
    (void)request;
    const RequestId id = ++_Next;
    MainThreadQueue::Post([id, cancelled = _Cancelled, onDone = std::move(onDone)] {
        // Erasing both tests for the cancel and forgets it, so the set does not keep the id.
        if (cancelled->erase(id) > 0 || !onDone) return;
        HttpResponse response;
        response.Result = HttpResult::ConnectionError;
        response.Error = "web requests are not available in this build";
        onDone(response);
    });
    return id;
}

void UnavailableHttpClient::Cancel(RequestId id) {
    // Ids start at 1; those not handed out yet are ignored, or they would silence a future
    // request.
    if (id > 0 && id <= _Next) _Cancelled->insert(id);
}

} // namespace Engine

#pragma once

#include "platform/services/HttpRequest.h"
#include "platform/services/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

// Web requests for the game. Nothing here blocks: Send returns at once and the callback runs
// later on the main thread, at the start of a frame, so the same interface maps onto a browser's
// fetch. Plain http is refused except to the loopback address.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = std::uint64_t;

    virtual ~HttpClient() = default;

    // The callback runs exactly once, never inside Send (a refused address too answers on a later
    // frame), unless the request is cancelled first.
    virtual RequestId Send(HttpRequest request, Callback onDone) = 0;
    // The callback of that request will not run. Unknown or finished ids are ignored.
    virtual void Cancel(RequestId id) = 0;

    // The client the game uses: the one set, else our libcurl client made on first use.
    static std::shared_ptr<HttpClient> Current();
    // Replaces it (tests, or a platform with its own); null goes back to the default.
    static void SetCurrent(std::shared_ptr<HttpClient> client);
    // Ends every request in flight without calling back and lets the worker go. The app loop
    // calls it before exit, while the main-thread queue still exists.
    static void Shutdown();
};

} // namespace Engine

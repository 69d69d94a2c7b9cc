#include "platform/services/HttpClient.h"

#if defined(__EMSCRIPTEN__)
#include "platform/services/UnavailableHttpClient.h"
#else
#include "platform/services/CurlHttpClient.h"
#endif

#include <mutex>

namespace Engine {

namespace {
#if defined(__EMSCRIPTEN__)
using DefaultClient = UnavailableHttpClient; // no libcurl in the browser; fetch is still to come
#else
using DefaultClient = CurlHttpClient;
#endif
std::mutex g_mutex;
std::shared_ptr<HttpClient> g_client;
} // namespace

std::shared_ptr<HttpClient> HttpClient::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_client) g_client = std::make_shared<DefaultClient>();
    return g_client;
}

void HttpClient::SetCurrent(std::shared_ptr<HttpClient> client) {
    std::shared_ptr<HttpClient> old;
    {
        std::lock_guard lock(g_mutex);
        old = std::exchange(g_client, std::move(client));
    }
    // The old one's worker is joined here, outside the lock.
}

void HttpClient::Shutdown() {
    SetCurrent(nullptr);
}

} // namespace Engine

#include "platform/services/HttpClient.h"

#include "platform/services/CurlHttpClient.h"

#include <mutex>

namespace Engine {

namespace {
std::mutex g_mutex;
std::shared_ptr<HttpClient> g_client;
} // namespace

std::shared_ptr<HttpClient> HttpClient::Current() {
    std::lock_guard lock(g_mutex);
    if (!g_client) g_client = std::make_shared<CurlHttpClient>();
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

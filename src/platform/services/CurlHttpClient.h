#pragma once

#include "platform/services/HttpClient.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

struct CurlLibrary;

// HttpClient on libcurl, opened with its worker by the first request (a run that sends none never
// loads the library); without the library each request fails as a connection error that says
// why. One worker thread runs every transfer at once (curl's multi interface);
// finished ones go back through MainThreadQueue. Redirects are followed here rather than by curl,
// so each target passes HttpUrlPolicy before it is contacted. Certificates are always checked.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Send(HttpRequest request, Callback onDone) override;
    void Cancel(RequestId id) override;

    struct Transfer;
    // Shared with the callbacks waiting in the main-thread queue, which may outlive the client.
    struct Delivery;

private:
    // Opens the library and starts the worker, once; false (the reason in _startError) without.
    bool Start();
    void Run();

    const CurlLibrary* _curl = nullptr;
    bool _started = false;
    std::string _startError;

    std::shared_ptr<Delivery> _delivery;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _incoming;
    bool _stop = false;
    void* _multi = nullptr;
    RequestId _nextId = 1;
    std::thread _worker;
};

} // namespace Engine

#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

// A small HTTP/1.1 server on 127.0.0.1 that a test starts itself: no outside network, nothing to
// install. Each connection is read whole, answered by the handler and closed. Requests are kept
// so a test can check what reached the server.
class LoopbackHttpServer {
public:
    struct Request {
        std::string Method;
        std::string Target;                         // path and query, as sent
        std::map<std::string, std::string> Headers; // names in lower case
        std::string Body;
    };
    struct Response {
        Response() = default;
        Response(int status, std::string body) : Status(status), Body(std::move(body)) {}

        int Status = 200;
        std::string Body;
        std::vector<std::pair<std::string, std::string>> Headers;
        // Leave out Content-Length: the body ends when the connection closes.
        bool NoLength = false;
        int DelayMs = 0;
    };
    using Handler = std::function<Response(const Request&)>;

    // port 0 takes a free one.
    explicit LoopbackHttpServer(Handler handler, int port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Running() const { return _Listen >= 0; }
    int Port() const { return _Port; }
    std::string Url(const std::string& path = "/") const;
    std::vector<Request> Requests() const;
    std::size_t RequestCount() const;
    void Stop();

    // A port on 127.0.0.1 that nothing listens on (bound, then closed).
    static int UnusedPort();

private:
    void Serve();
    void Handle(int fd);

    Handler _Handler;
    int _Listen = -1;
    int _Port = 0;
    std::atomic<bool> _Stopping{false};
    mutable std::mutex _Mutex;
    std::vector<Request> _Requests;
    std::thread _Thread;
};

} // namespace Testing

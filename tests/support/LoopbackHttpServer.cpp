#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace Testing {

namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
// connection into an error return; a SIGPIPE would end the whole test process.
void SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return; // the client gave up (a size cap, a time-out): fine
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

// On failure _Listen stays or becomes -1 and no thread exists, so Running() is false and Stop does
// nothing.
LoopbackHttpServer::LoopbackHttpServer(Handler handler, int port) : _Handler(std::move(handler)) {
    _Listen = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_Listen < 0) return;
    int yes = 1;
    ::setsockopt(_Listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr = Loopback(port);
    if (::bind(_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_Listen, 16) != 0) {
        ::close(_Listen);
        _Listen = -1;
        return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(_Listen, reinterpret_cast<sockaddr*>(&addr), &len);
    // With port 0 the kernel picks the number at bind, so it is read back from the socket. The
    // thread starts last because Serve uses _Listen.
    _Port = ntohs(addr.sin_port);
    _Thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
}

void LoopbackHttpServer::Stop() {
    if (_Listen < 0) return;
    _Stopping = true;
    // Join before closing, so that Serve never polls a descriptor that is closed or already
    // reused. A second call, such as the destructor's after an explicit Stop, returns at the first
    // check.
    if (_Thread.joinable()) _Thread.join();
    ::close(_Listen);
    _Listen = -1;
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_Port) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_Mutex);
    return _Requests;
}

std::size_t LoopbackHttpServer::RequestCount() const {
    std::lock_guard lock(_Mutex);
    return _Requests.size();
}

int LoopbackHttpServer::UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

void LoopbackHttpServer::Serve() {
    while (!_Stopping) {
        pollfd p{_Listen, POLLIN, 0};
        // The 20 ms limit lets the loop look at _Stopping regularly; a bare accept would block
        // Stop until a client came.
        if (::poll(&p, 1, 20) <= 0) continue;
        int fd = ::accept(_Listen, nullptr, nullptr);
        if (fd < 0) continue;
        Handle(fd);
        ::close(fd);
    }
}

void LoopbackHttpServer::Handle(int fd) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // True means "try again", not "data came": a quiet 50 ms wait also returns true until the
    // deadline passes or the server stops. False makes Handle return without an answer.
    auto readMore = [&]() -> bool {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) return std::chrono::steady_clock::now() < deadline && !_Stopping;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) return;
    Request request;
    std::string head = data.substr(0, headEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    // The target lies between the first and the last space: in "GET /a?b=1 HTTP/1.1" these are at
    // 3 and 10, which gives the 6 characters "/a?b=1".
    std::size_t s1 = first.find(' '), s2 = first.rfind(' ');
    request.Method = first.substr(0, s1);
    request.Target = first.substr(s1 + 1, s2 - s1 - 1);
    std::size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string::npos) end = head.size();
        std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // Lower case lets the content-length lookup below work however the client spells it. A
        // repeated header keeps its last value.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        request.Headers[name] = value;
    }
    std::size_t length = 0;
    if (auto it = request.Headers.find("content-length"); it != request.Headers.end())
        length = static_cast<std::size_t>(std::stoul(it->second));
    // Part of the body may have arrived with the head. The 4 skips the blank line: with headEnd
    // 50, 60 bytes read and a length of 10, 6 body bytes are here and 4 are awaited.
    while (data.size() - (headEnd + 4) < length)
        if (!readMore()) return;
    request.Body = data.substr(headEnd + 4, length);
    {
        // Recorded before the handler and the delay, so a test can see a request still being
        // answered. The lock ends first, so a handler may itself call Requests().
        std::lock_guard lock(_Mutex);
        _Requests.push_back(request);
    }
    Response response = _Handler(request);
    if (response.DelayMs > 0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(response.DelayMs);
        // Sleeps in short slices so that Stop need not wait out a long delay.
        while (std::chrono::steady_clock::now() < until && !_Stopping)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string out = "HTTP/1.1 " + std::to_string(response.Status) + " " + Reason(response.Status) + "\r\n";
    for (const auto& [name, value] : response.Headers)
        out += name + ": " + value + "\r\n";
    if (!response.NoLength) out += "Content-Length: " + std::to_string(response.Body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    SendAll(fd, out);
    SendAll(fd, response.Body);
}

} // namespace Testing

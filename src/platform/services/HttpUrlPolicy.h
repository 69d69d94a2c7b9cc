#pragma once

#include <string>

namespace Engine {

// Which addresses the game may contact: https anywhere, plain http only on this machine (the
// loopback address, for tests and local tools). Every redirect target is checked the same way.
class HttpUrlPolicy {
public:
    // Empty when the address may be used, else why not.
    static std::string Problem(const std::string& url);

    // "localhost", 127.0.0.0/8 or ::1, as a URL writes the host.
    static bool IsLoopbackHost(const std::string& host);
};

} // namespace Engine

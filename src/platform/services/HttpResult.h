#pragma once

namespace Engine {

// How a web request ended.
enum class HttpResult {
    Success,         // a 2xx answer, body read whole
    ConnectionError, // no answer: refused, unreachable, name unknown, TLS failure, timed out
    ProtocolError,   // an answer, but not a 2xx one (or too many redirects)
    BodyTooLarge,    // the answer was longer than the request allows
    NotAllowed,      // the address was refused before anything was sent
};

const char* ToString(HttpResult result);

} // namespace Engine

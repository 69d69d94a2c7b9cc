/*
 * Maps each request outcome to fixed wording that can prefix an error message.
 */
#include "platform/services/HttpResult.h"

namespace Engine {

const char* ToString(HttpResult result) {
    switch (result) {
    case HttpResult::Success:
        return "success";
    case HttpResult::ConnectionError:
        return "connection error";
    case HttpResult::ProtocolError:
        return "protocol error";
    case HttpResult::BodyTooLarge:
        return "body too large";
    case HttpResult::NotAllowed:
        return "address not allowed";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown";
}

} // namespace Engine

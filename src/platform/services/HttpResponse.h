#pragma once

#include "platform/services/HttpResult.h"

#include <string>

namespace Engine {

// What came back from one web request.
struct HttpResponse {
    HttpResult Result = HttpResult::ConnectionError;
    long StatusCode = 0; // 0 when no answer came
    std::string Body;    // whole on Success; whatever came with an error answer otherwise
    std::string Error;   // one line for the log; empty on Success

    bool Ok() const { return Result == HttpResult::Success; }
};

} // namespace Engine

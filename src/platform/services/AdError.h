#pragma once

#include <string>

namespace Engine {

// Why a load or a presentation failed, as the ad network reports it.
struct AdError {
    int Code = 0;
    std::string Message;

    std::string ToString() const { return Message + " (code " + std::to_string(Code) + ")"; }
};

} // namespace Engine

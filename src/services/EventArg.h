#pragma once

#include <string>

namespace Varnet::Services {

// One analytics event: a name and at most one text parameter (both parameter fields empty for a
// plain event).
struct EventArg {
    std::string Name;
    std::string ParameterName;
    std::string ParameterValue;

    EventArg(std::string name, std::string parameterName, std::string parameterValue)
        : Name(std::move(name)), ParameterName(std::move(parameterName)),
          ParameterValue(std::move(parameterValue)) {}

    friend bool operator==(const EventArg&, const EventArg&) = default;
};

} // namespace Varnet::Services

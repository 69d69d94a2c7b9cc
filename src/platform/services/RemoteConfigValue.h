#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// One remote configuration value with where it came from. A key with neither a fetched value nor
// a registered default reads false, 0 or the empty text, as the services we stand in for do.
// The typed reads give nothing when the value cannot be read as that type: the caller decides
// what to keep then.
class RemoteConfigValue {
public:
    enum class Source { Static, Default, Remote };

    RemoteConfigValue() = default;
    RemoteConfigValue(Source source, nlohmann::json value) : _Source(source), _Value(std::move(value)) {}

    Source GetSource() const { return _Source; }
    const nlohmann::json& Raw() const { return _Value; }

    // true/false, the texts "true"/"false" (any case), or the whole numbers 1 and 0.
    std::optional<bool> AsBool() const;
    // A whole number, as a JSON number or as text of decimal digits; fractions and numbers past
    // 64 bits give nothing.
    std::optional<std::int64_t> AsLong() const;
    // Text as it is; numbers and booleans as JSON writes them.
    std::optional<std::string> AsString() const;

    // Short, for log lines about a value that could not be used.
    std::string Describe() const;

private:
    Source _Source = Source::Static;
    nlohmann::json _Value;
};

} // namespace Engine

#pragma once

#include "platform/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Varnet::Colors {

// The four corner colours of a board's gradient: a data asset in "Scriptable Objects/Color
// Patterns/", shared read-only by every level that names it. On disk each corner is an object
// {"r": .., "g": .., "b": .., "a": ..} with channels in [0, 1]; "a" may be left out for 1.
class ColorPattern {
public:
    static constexpr const char* Folder = "Scriptable Objects/Color Patterns";

    // The asset's name (its file name without ".json"); levels refer to the pattern by it and the
    // saved-board key contains it.
    std::string Name;
    Engine::Color topLeftCorner;
    Engine::Color topRightCorner;
    Engine::Color bottomLeftCorner;
    Engine::Color bottomRightCorner;

    // The field name of the first corner that is transparent black, which the painters read as
    // "not painted yet"; nothing when every corner is a real colour. The parser lets such a
    // pattern through so that the level using it can say which corner is wrong.
    std::optional<std::string_view> TransparentBlackCorner() const;

    // "Scriptable Objects/Color Patterns/<name>".
    static std::string ResourcePathOf(std::string_view name);

    static std::optional<ColorPattern> FromJson(const nlohmann::json& document, std::string name,
                                                std::string& error);
    // One colour {"r", "g", "b"[, "a"]}; false with the reason (naming `field`) otherwise.
    static bool ReadColor(const nlohmann::json& value, std::string_view field, Engine::Color& out,
                          std::string& error);
    // Resources::Load<ColorPattern> reads the JSON files and names each pattern after its file.
    static void RegisterAsset();
};

} // namespace Varnet::Colors

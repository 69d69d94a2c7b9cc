#pragma once

#include "platform/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Varnet::Effects {

// The palette the backdrop behind the board is chosen from, authored in the data asset
// "Scriptable Objects/Background Data":
//   {"Colors": [{"r": 0.9, "g": 0.93, "b": 0.96, "a": 1.0}, ...]}
// Soft, light tints: the puzzle owns the strong colours, and the menus' ink must stay readable
// on every one of them.
class BackgroundData {
public:
    static constexpr const char* ResourcePath = "Scriptable Objects/Background Data";
    // What the backdrop shows when the palette gives nothing to choose from.
    static constexpr Engine::Color Fallback{0.925f, 0.933f, 0.953f, 1.0f};

    std::vector<Engine::Color> Colors;

    // An empty list is accepted here (the controller falls back and says so); a list with an
    // entry that is not a colour is refused.
    static std::optional<BackgroundData> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();
};

} // namespace Varnet::Effects

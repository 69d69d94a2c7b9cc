#pragma once

#include "platform/math/Color.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Varnet::UserInterface {

// The colours of completed level buttons, one per level index: the data asset
// "Scriptable Objects/Level Button Colors", {"LevelBtnCols": [{"r", "g", "b", "a"}, ...]}.
class LevelBtnCol {
public:
    static constexpr const char* Path = "Scriptable Objects/Level Button Colors";

    std::vector<Engine::Color> LevelBtnCols;

    static std::optional<LevelBtnCol> FromJson(const nlohmann::json& document, std::string& error);
    // Teaches Resources to read the asset; registering drops the resource cache, so it belongs
    // at start-up.
    static void RegisterAsset();
};

} // namespace Varnet::UserInterface

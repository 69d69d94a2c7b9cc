#pragma once

#include "save/BoardConfiguration.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Varnet::Save {

// The half-played board of one Relax level, stored under the level's key.
class LevelState {
public:
    std::string Key;
    int LastSortingOrder = 60; // the drag selector's draw order, restored with the board

    // One entry per board holder that holds a piece, in holder order. Reading gives the stored
    // list itself; assigning stores a copy, so the caller's list stays its own.
    std::vector<BoardConfiguration>& BoardConfigurations() { return _BoardConfigurations; }
    const std::vector<BoardConfiguration>& BoardConfigurations() const { return _BoardConfigurations; }
    void SetBoardConfigurations(const std::vector<BoardConfiguration>& value) {
        _BoardConfigurations = value;
    }

    bool operator==(const LevelState&) const = default;

    nlohmann::json ToJson() const;
    // Sets the keys present on a default state; on failure `out` is untouched and error names
    // the field (prefixed with `path`).
    static bool FromJson(const nlohmann::json& json, LevelState& out, std::string& error,
                         std::string_view path = "LevelState");

private:
    std::vector<BoardConfiguration> _BoardConfigurations;
};

} // namespace Varnet::Save

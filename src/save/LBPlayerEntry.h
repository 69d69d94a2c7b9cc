#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Varnet::Save {

// One row of the weekly leaderboard as the record stores it. The running game keeps its rows as
// data assets; the record only needs their four fields to rebuild them.
struct LBPlayerEntry {
    int ID = 0;
    std::string Name;
    std::string Country;
    int Stars = 0;

    bool operator==(const LBPlayerEntry&) const = default;

    nlohmann::json ToJson() const;
    // Sets the keys present on an empty entry; on failure `out` is untouched and error names the
    // field (prefixed with `path`).
    static bool FromJson(const nlohmann::json& json, LBPlayerEntry& out, std::string& error,
                         std::string_view path = "LBPlayers");
};

} // namespace Varnet::Save

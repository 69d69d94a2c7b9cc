#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Varnet::Save {

// The grouped neighbours of one saved piece: the piece index of the neighbour grouped on each
// side, or -1 for none.
struct GroupConfiguration {
    int UpNeighbourID = -1;
    int RightNeighbourID = -1;
    int DownNeighbourID = -1;
    int LeftNeighbourID = -1;

    GroupConfiguration() = default;
    GroupConfiguration(int up, int right, int down, int left)
        : UpNeighbourID(up), RightNeighbourID(right), DownNeighbourID(down), LeftNeighbourID(left) {}

    bool operator==(const GroupConfiguration&) const = default;

    nlohmann::json ToJson() const;
    // Starts from a record without neighbours and sets the keys present; on failure `out` is
    // untouched and error names the field (prefixed with `path`).
    static bool FromJson(const nlohmann::json& json, GroupConfiguration& out, std::string& error,
                         std::string_view path = "GroupConfiguration");
};

} // namespace Varnet::Save

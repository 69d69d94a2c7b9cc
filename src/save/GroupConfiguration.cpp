/*
 * Converts one piece's four neighbour links to and from a JSON object; reading fills a local
 * record that replaces the caller's only once every field has passed.
 */
#include "save/GroupConfiguration.h"

#include "save/RecordJson.h"

namespace Varnet::Save {

nlohmann::json GroupConfiguration::ToJson() const {
    return {{"UpNeighbourID", UpNeighbourID},
            {"RightNeighbourID", RightNeighbourID},
            {"DownNeighbourID", DownNeighbourID},
            {"LeftNeighbourID", LeftNeighbourID}};
}

bool GroupConfiguration::FromJson(const nlohmann::json& json, GroupConfiguration& out, std::string& error,
                                  std::string_view path) {
    if (!json.is_object()) {
        error = RecordJson::Mismatch(path, "an object", json);
        return false;
    }
    GroupConfiguration read;
    // The chain stops at the first bad field, so error describes that one. An object holding only
    // UpNeighbourID 7 reads as 7, -1, -1, -1.
    if (!RecordJson::Read(json, "UpNeighbourID", path, read.UpNeighbourID, error) ||
        !RecordJson::Read(json, "RightNeighbourID", path, read.RightNeighbourID, error) ||
        !RecordJson::Read(json, "DownNeighbourID", path, read.DownNeighbourID, error) ||
        !RecordJson::Read(json, "LeftNeighbourID", path, read.LeftNeighbourID, error))
        return false;
    out = read;
    return true;
}

} // namespace Varnet::Save

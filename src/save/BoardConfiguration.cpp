/*
 * Turns one stored board entry into a JSON object and back, leaving the nested group to its own
 * converter. Both directions spell out the same six key names, so a key renamed on one side must
 * be renamed on the other.
 */
#include "save/BoardConfiguration.h"

#include "save/RecordJson.h"

namespace Varnet::Save {

nlohmann::json BoardConfiguration::ToJson() const {
    return {
        {"HolderID", HolderID}, {"PieceID", PieceID}, {"PieceSpriteOrder", PieceSpriteOrder},
        {"Fixed", Fixed},       {"Placed", Placed},   {"GroupConfiguration", GroupConfiguration.ToJson()}};
}

bool BoardConfiguration::FromJson(const nlohmann::json& json, BoardConfiguration& out, std::string& error,
                                  std::string_view path) {
    if (!json.is_object()) {
        error = RecordJson::Mismatch(path, "an object", json);
        return false;
    }
    // Collects the fields here first, so a failure after some good reads, even one inside the
    // group, never reaches out.
    BoardConfiguration read;
    if (!RecordJson::Read(json, "HolderID", path, read.HolderID, error) ||
        !RecordJson::Read(json, "PieceID", path, read.PieceID, error) ||
        !RecordJson::Read(json, "PieceSpriteOrder", path, read.PieceSpriteOrder, error) ||
        !RecordJson::Read(json, "Fixed", path, read.Fixed, error) ||
        !RecordJson::Read(json, "Placed", path, read.Placed, error))
        return false;
    // A missing group keeps the default one, while a present but bad one fails the whole entry.
    if (const nlohmann::json* group = RecordJson::Find(json, "GroupConfiguration")) {
        if (!Save::GroupConfiguration::FromJson(*group, read.GroupConfiguration, error,
                                                RecordJson::FieldPath(path, "GroupConfiguration")))
            return false;
    }
    out = read;
    return true;
}

} // namespace Varnet::Save

/*
 * Turns one leaderboard row into a four-key JSON object and back, checking the whole object before
 * the caller's row changes.
 */
#include "save/LBPlayerEntry.h"

#include "save/RecordJson.h"

namespace Varnet::Save {

nlohmann::json LBPlayerEntry::ToJson() const {
    return {{"ID", ID}, {"Name", Name}, {"Country", Country}, {"Stars", Stars}};
}

bool LBPlayerEntry::FromJson(const nlohmann::json& json, LBPlayerEntry& out, std::string& error,
                             std::string_view path) {
    if (!json.is_object()) {
        error = RecordJson::Mismatch(path, "an object", json);
        return false;
    }
    LBPlayerEntry read;
    // Fields are read in this order and the first failure ends the chain; values already read are
    // lost with the local entry.
    if (!RecordJson::Read(json, "ID", path, read.ID, error) ||
        !RecordJson::Read(json, "Name", path, read.Name, error) ||
        !RecordJson::Read(json, "Country", path, read.Country, error) ||
        !RecordJson::Read(json, "Stars", path, read.Stars, error))
        return false;
    out = std::move(read);
    return true;
}

} // namespace Varnet::Save

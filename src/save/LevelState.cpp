#include "save/LevelState.h"

#include "save/RecordJson.h"

namespace Varnet::Save {

nlohmann::json LevelState::ToJson() const {
    nlohmann::json boards = nlohmann::json::array();
    for (const BoardConfiguration& board : _BoardConfigurations)
        boards.push_back(board.ToJson());
    return {
        {"Key", Key}, {"LastSortingOrder", LastSortingOrder}, {"_BoardConfigurations", std::move(boards)}};
}

bool LevelState::FromJson(const nlohmann::json& json, LevelState& out, std::string& error,
                          std::string_view path) {
    if (!json.is_object()) {
        error = RecordJson::Mismatch(path, "an object", json);
        return false;
    }
    LevelState read;
    if (!RecordJson::Read(json, "Key", path, read.Key, error) ||
        !RecordJson::Read(json, "LastSortingOrder", path, read.LastSortingOrder, error))
        return false;
    if (const nlohmann::json* boards = RecordJson::Find(json, "_BoardConfigurations")) {
        const std::string listPath = RecordJson::FieldPath(path, "_BoardConfigurations");
        if (!boards->is_array()) {
            error = RecordJson::Mismatch(listPath, "an array", *boards);
            return false;
        }
        read._BoardConfigurations.reserve(boards->size());
        for (std::size_t i = 0; i < boards->size(); ++i) {
            BoardConfiguration board;
            if (!BoardConfiguration::FromJson((*boards)[i], board, error, RecordJson::EntryPath(listPath, i)))
                return false;
            read._BoardConfigurations.push_back(board);
        }
    }
    out = std::move(read);
    return true;
}

} // namespace Varnet::Save

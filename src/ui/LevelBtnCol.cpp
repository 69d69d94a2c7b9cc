/*
 * Reads the level button colours from their JSON asset, all or nothing: the first entry that fails
 * to read abandons the whole list. RegisterAsset hands FromJson to Resources, which has to happen
 * before the asset is loaded.
 */
#include "ui/LevelBtnCol.h"

#include "colors/ColorPattern.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Varnet::UserInterface {

std::optional<LevelBtnCol> LevelBtnCol::FromJson(const nlohmann::json& document, std::string& error) {
    const auto it = document.is_object() ? document.find("LevelBtnCols") : document.end();
    if (!document.is_object() || it == document.end() || !it->is_array()) {
        error = "LevelBtnCols: missing or not a list of colours";
        return std::nullopt;
    }
    LevelBtnCol asset;
    asset.LevelBtnCols.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        Engine::Color color;
        // The index is part of the label, so the third entry is read under the name
        // LevelBtnCols[2].
        if (!Colors::ColorPattern::ReadColor((*it)[i], "LevelBtnCols[" + std::to_string(i) + "]", color,
                                             error))
            return std::nullopt;
        asset.LevelBtnCols.push_back(color);
    }
    return asset;
}

void LevelBtnCol::RegisterAsset() {
    Engine::Resources::RegisterJsonType<LevelBtnCol>(&LevelBtnCol::FromJson);
}

} // namespace Varnet::UserInterface

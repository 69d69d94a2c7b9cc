#pragma once

#include "gameplay/level/MetaData.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Varnet::Gameplay {

// The shapes boards are cut from: entry k of the three lists describes shape k. Templates are
// named by their resource path (Prefabs::Instantiate builds them). Generation takes the first
// shape in list order that fits a cell, so the order of the list is the key-and-hole pattern of
// every board. Loaded read-only through Resources and shared.
class BoardParameters {
public:
    static constexpr const char* ResourcePath = "Scriptable Objects/Board Parameters";

    std::vector<std::string> Pieces;
    std::vector<std::string> Holders;
    std::vector<::MetaData> MetaData;

    // Nothing (with the reason in error) unless the three lists are non-empty, equally long,
    // name their templates and give every shape four decided edges.
    static std::optional<BoardParameters> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();
};

} // namespace Varnet::Gameplay

#pragma once

#include "save/LBPlayerEntry.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Varnet::UserInterface {

// One simulated player of the weekly board, a data asset in "Scriptable Objects/LB Players/":
//   {"ID": 17, "Name": "Aiko T.", "Country": "JP", "Stars": 6}
// Stars are the player's stars on a Monday. An asset without a whole-number ID has no place in
// the roster and is left out; a missing name, country or star count, or negative stars, are
// repaired (with one log line for the asset) so the player still takes part.
class LBScriptableObjects {
public:
    static constexpr const char* Folder = "Scriptable Objects/LB Players";

    int ID = 0;
    std::string Name;
    std::string Country; // carried, not shown
    int Stars = 0;

    Save::LBPlayerEntry Entry() const { return {ID, Name, Country, Stars}; }

    static std::optional<LBScriptableObjects> FromJson(const nlohmann::json& document, std::string& error);
    static void RegisterAsset();
    // Every roster asset in the folder, ordered by ID; none (and one log line) when there are none.
    static std::vector<Save::LBPlayerEntry> LoadRoster();
};

} // namespace Varnet::UserInterface

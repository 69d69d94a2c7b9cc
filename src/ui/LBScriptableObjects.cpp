/*
 * Turns leaderboard player assets from JSON into a roster sorted by ID. RegisterAsset has to run
 * before LoadRoster: it gives the resource system FromJson as the parser, and without a loader the
 * roster comes back empty. Callers must therefore accept an empty result.
 */
#include "ui/LBScriptableObjects.h"

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace Varnet::UserInterface {

namespace {

// The range test comes before any get<int>, which would narrow silently. 3000000000 is an integer
// but exceeds int's 2147483647, so it is refused; 6.0 is stored as a floating-point number and is
// refused too.
bool IsInt(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

} // namespace

std::optional<LBScriptableObjects> LBScriptableObjects::FromJson(const nlohmann::json& document,
                                                                 std::string& error) {
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    const auto id = document.find("ID");
    if (id == document.end() || !IsInt(*id)) {
        error = "ID: missing or not a whole number";
        return std::nullopt;
    }
    LBScriptableObjects player;
    player.ID = id->get<int>();
    // Collects the repairs for a single log line. {"ID": 17, "Stars": -2} gives "no Name, no
    // Country, Stars -2 below 0", and the player becomes "Player 17" with 0 stars.
    std::string repairs;
    auto note = [&repairs](const std::string& what) { repairs += (repairs.empty() ? "" : ", ") + what; };

    const auto name = document.find("Name");
    if (name != document.end() && name->is_string() && !name->get<std::string>().empty())
        player.Name = name->get<std::string>();
    else {
        player.Name = "Player " + std::to_string(player.ID);
        note("no Name");
    }
    const auto country = document.find("Country");
    if (country != document.end() && country->is_string())
        player.Country = country->get<std::string>();
    else
        note("no Country");
    const auto stars = document.find("Stars");
    if (stars != document.end() && IsInt(*stars)) {
        player.Stars = stars->get<int>();
        if (player.Stars < 0) {
            note("Stars " + std::to_string(player.Stars) + " below 0");
            player.Stars = 0;
        }
    } else {
        // Stars keeps its default of 0 here.
        note("no whole-number Stars");
    }
    if (!repairs.empty())
        Engine::Debug::LogWarning("LB player " + std::to_string(player.ID) + ": " + repairs +
                                  "; repaired as \"" + player.Name + "\" with " +
                                  std::to_string(player.Stars) + " stars");
    return player;
}

void LBScriptableObjects::RegisterAsset() {
    Engine::Resources::RegisterJsonType<LBScriptableObjects>(&LBScriptableObjects::FromJson);
}

std::vector<Save::LBPlayerEntry> LBScriptableObjects::LoadRoster() {
    std::vector<Save::LBPlayerEntry> roster;
    if (!Engine::Resources::HasLoader<LBScriptableObjects>()) {
        Engine::Debug::LogWarning(
            "LeaderBoard: no loader for the roster assets; the board keeps its players");
        return roster;
    }
    for (const auto& asset : Engine::Resources::LoadAll<LBScriptableObjects>(Folder))
        roster.push_back(asset->Entry());
    // Sorting makes the roster independent of the order in which the assets load; assets that
    // share an ID stay in load order.
    std::stable_sort(roster.begin(), roster.end(), [](const auto& a, const auto& b) { return a.ID < b.ID; });
    if (roster.empty())
        Engine::Debug::LogWarning(std::string("LeaderBoard: no roster in \"") + Folder + "\"");
    return roster;
}

} // namespace Varnet::UserInterface

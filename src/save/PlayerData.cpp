#include "save/PlayerData.h"

#include "platform/Clock.h"
#include "save/RecordJson.h"

#include <algorithm>

namespace Varnet::Save {

namespace {

template <typename T> nlohmann::json WriteSlots(const std::array<T, PlayerData::LevelSlots>& slots) {
    nlohmann::json out = nlohmann::json::array();
    for (T value : slots)
        out.push_back(value);
    return out;
}

template <typename T>
bool ReadSlots(const nlohmann::json& object, std::string_view key,
               std::array<T, PlayerData::LevelSlots>& slots, std::string& error) {
    const nlohmann::json* it = RecordJson::Find(object, key);
    if (it == nullptr) return true;
    if (!it->is_array()) {
        error = RecordJson::Mismatch(key, "an array", *it);
        return false;
    }
    const std::size_t count = std::min(it->size(), slots.size());
    for (std::size_t i = 0; i < count; ++i) {
        T value{};
        if (!RecordJson::ReadValue((*it)[i], RecordJson::EntryPath(key, i), value, error)) return false;
        slots[i] = value;
    }
    return true;
}

} // namespace

PlayerData::PlayerData() {
    const Engine::DateTime now = Engine::Clock::Now();
    const int timeOfDay = now.Hour * 3600 + now.Minute * 60 + now.Second;
    MissionActivitationTime = timeOfDay;
    GameClosingDate = now.Day;
    GameClosingTime = timeOfDay;
}

nlohmann::json PlayerData::ToJson() const {
    nlohmann::json leaderboard = nullptr;
    if (LBPlayers) {
        leaderboard = nlohmann::json::array();
        for (const LBPlayerEntry& entry : *LBPlayers)
            leaderboard.push_back(entry.ToJson());
    }
    nlohmann::json states = nlohmann::json::array();
    for (const LevelState& state : _LevelStates)
        states.push_back(state.ToJson());

    return {{"LevelsPack", LevelsPack},
            {"CurrentTheme", CurrentTheme},
            {"LastPlayedMode", LastPlayedMode},
            {"LevelsUnlocked", LevelsUnlocked},
            {"LevelsUnlockedChallenge", LevelsUnlockedChallenge},
            {"LevelsUnlockedMoves", LevelsUnlockedMoves},
            {"ChallengeModeStars", WriteSlots(ChallengeModeStars)},
            {"MovesModeStars", WriteSlots(MovesModeStars)},
            {"RelaxLevelsHintUnlocked", WriteSlots(RelaxLevelsHintUnlocked)},
            {"TimeLevelsHintUnlocked", WriteSlots(TimeLevelsHintUnlocked)},
            {"MovesLevelsHintUnlocked", WriteSlots(MovesLevelsHintUnlocked)},
            {"LBPlayers", std::move(leaderboard)},
            {"GroupingEnabled", GroupingEnabled},
            {"TimeModeUnlocked", TimeModeUnlocked},
            {"MovesModeUnlocked", MovesModeUnlocked},
            {"PlayedTimeLevel", PlayedTimeLevel},
            {"PlayedMovesLevel", PlayedMovesLevel},
            {"GameSoundsEnabled", GameSoundsEnabled},
            {"StartTimer", StartTimer},
            {"LBSetupWeek", LBSetupWeek},
            {"LBSetupDay", LBSetupDay},
            {"LBPlayerStars", LBPlayerStars},
            {"LBPlayerRank", LBPlayerRank},
            {"LBWasPlayerInTop3", LBWasPlayerInTop3},
            {"PowerUpHint", PowerUpHint},
            {"PowerUpTime", PowerUpTime},
            {"PowerUpMoves", PowerUpMoves},
            {"ChestNumber", ChestNumber},
            {"CurrentStars", CurrentStars},
            {"MissionID", MissionID},
            {"MissionCompletedID", MissionCompletedID},
            {"MissionCompleted", RecordJson::Write(MissionCompleted)},
            {"MissionLevels", MissionLevels},
            {"MissionStars", MissionStars},
            {"MissionPowerups", MissionPowerups},
            {"MissionTime", MissionTime},
            {"MissionActivitationTime", MissionActivitationTime},
            {"GameClosingDate", GameClosingDate},
            {"GameClosingTime", GameClosingTime},
            {"_LevelStates", std::move(states)}};
}

std::string PlayerData::ToJsonText() const {
    // A name with broken UTF-8 must not stop a save; its bad bytes become U+FFFD instead.
    return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PlayerData::FromJson(const nlohmann::json& json, PlayerData& out, std::string& error) {
    if (!json.is_object()) {
        error = RecordJson::Mismatch("PlayerData", "an object", json);
        return false;
    }
    PlayerData read;
    using RecordJson::Read;
    const bool scalars = Read(json, "LevelsPack", "", read.LevelsPack, error) &&
                         Read(json, "CurrentTheme", "", read.CurrentTheme, error) &&
                         Read(json, "LastPlayedMode", "", read.LastPlayedMode, error) &&
                         Read(json, "LevelsUnlocked", "", read.LevelsUnlocked, error) &&
                         Read(json, "LevelsUnlockedChallenge", "", read.LevelsUnlockedChallenge, error) &&
                         Read(json, "LevelsUnlockedMoves", "", read.LevelsUnlockedMoves, error) &&
                         ReadSlots(json, "ChallengeModeStars", read.ChallengeModeStars, error) &&
                         ReadSlots(json, "MovesModeStars", read.MovesModeStars, error) &&
                         ReadSlots(json, "RelaxLevelsHintUnlocked", read.RelaxLevelsHintUnlocked, error) &&
                         ReadSlots(json, "TimeLevelsHintUnlocked", read.TimeLevelsHintUnlocked, error) &&
                         ReadSlots(json, "MovesLevelsHintUnlocked", read.MovesLevelsHintUnlocked, error) &&
                         Read(json, "GroupingEnabled", "", read.GroupingEnabled, error) &&
                         Read(json, "TimeModeUnlocked", "", read.TimeModeUnlocked, error) &&
                         Read(json, "MovesModeUnlocked", "", read.MovesModeUnlocked, error) &&
                         Read(json, "PlayedTimeLevel", "", read.PlayedTimeLevel, error) &&
                         Read(json, "PlayedMovesLevel", "", read.PlayedMovesLevel, error) &&
                         Read(json, "GameSoundsEnabled", "", read.GameSoundsEnabled, error) &&
                         Read(json, "StartTimer", "", read.StartTimer, error) &&
                         Read(json, "LBSetupWeek", "", read.LBSetupWeek, error) &&
                         Read(json, "LBSetupDay", "", read.LBSetupDay, error) &&
                         Read(json, "LBPlayerStars", "", read.LBPlayerStars, error) &&
                         Read(json, "LBPlayerRank", "", read.LBPlayerRank, error) &&
                         Read(json, "LBWasPlayerInTop3", "", read.LBWasPlayerInTop3, error) &&
                         Read(json, "PowerUpHint", "", read.PowerUpHint, error) &&
                         Read(json, "PowerUpTime", "", read.PowerUpTime, error) &&
                         Read(json, "PowerUpMoves", "", read.PowerUpMoves, error) &&
                         Read(json, "ChestNumber", "", read.ChestNumber, error) &&
                         Read(json, "CurrentStars", "", read.CurrentStars, error) &&
                         Read(json, "MissionID", "", read.MissionID, error) &&
                         Read(json, "MissionCompletedID", "", read.MissionCompletedID, error) &&
                         Read(json, "MissionCompleted", "", read.MissionCompleted, error) &&
                         Read(json, "MissionLevels", "", read.MissionLevels, error) &&
                         Read(json, "MissionStars", "", read.MissionStars, error) &&
                         Read(json, "MissionPowerups", "", read.MissionPowerups, error) &&
                         Read(json, "MissionTime", "", read.MissionTime, error) &&
                         Read(json, "MissionActivitationTime", "", read.MissionActivitationTime, error) &&
                         Read(json, "GameClosingDate", "", read.GameClosingDate, error) &&
                         Read(json, "GameClosingTime", "", read.GameClosingTime, error);
    if (!scalars) return false;

    if (const nlohmann::json* leaderboard = RecordJson::Find(json, "LBPlayers")) {
        if (leaderboard->is_null()) {
            read.LBPlayers.reset();
        } else if (!leaderboard->is_array()) {
            error = RecordJson::Mismatch("LBPlayers", "an array or null", *leaderboard);
            return false;
        } else {
            std::vector<LBPlayerEntry> entries;
            entries.reserve(leaderboard->size());
            for (std::size_t i = 0; i < leaderboard->size(); ++i) {
                LBPlayerEntry entry;
                if (!LBPlayerEntry::FromJson((*leaderboard)[i], entry, error,
                                             RecordJson::EntryPath("LBPlayers", i)))
                    return false;
                entries.push_back(std::move(entry));
            }
            read.LBPlayers = std::move(entries);
        }
    }

    if (const nlohmann::json* states = RecordJson::Find(json, "_LevelStates")) {
        if (!states->is_array()) {
            error = RecordJson::Mismatch("_LevelStates", "an array", *states);
            return false;
        }
        read._LevelStates.reserve(states->size());
        for (std::size_t i = 0; i < states->size(); ++i) {
            LevelState state;
            if (!LevelState::FromJson((*states)[i], state, error, RecordJson::EntryPath("_LevelStates", i)))
                return false;
            read._LevelStates.push_back(std::move(state));
        }
    }

    out = std::move(read);
    return true;
}

bool PlayerData::FromJsonText(std::string_view text, PlayerData& out, std::string& error) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "the save record is not valid JSON";
        return false;
    }
    return FromJson(json, out, error);
}

} // namespace Varnet::Save

#pragma once

#include "save/LBPlayerEntry.h"
#include "save/LevelState.h"
#include "save/RecordJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnet::Save {

// All progress of the player in one record. The save component owns the one live record; every
// part of the game changes its fields in place and then asks for a save. Field names are the
// keys of the save file, so renaming a field breaks every existing save.
class PlayerData {
public:
    // The star and hint arrays have one slot per level; a pack holds at most this many levels.
    static constexpr std::size_t LevelSlots = 400;
    // A full day on the daily-mission timer.
    static constexpr float DefaultMissionTime = 86400.0f;

    // A new record with every default; the three clock fields take the local clock now.
    PlayerData();

    std::string LevelsPack = "A";
    std::string CurrentTheme = "theme1";
    std::string LastPlayedMode; // "Relax", "Time" or "Moves"; empty reads as "Relax"
    int LevelsUnlocked = 1;
    int LevelsUnlockedChallenge = 1;
    int LevelsUnlockedMoves = 1;
    std::array<int, LevelSlots> ChallengeModeStars{}; // by level ID - 1
    std::array<int, LevelSlots> MovesModeStars{};
    std::array<bool, LevelSlots> RelaxLevelsHintUnlocked{}; // by 0-based level index
    std::array<bool, LevelSlots> TimeLevelsHintUnlocked{};
    std::array<bool, LevelSlots> MovesLevelsHintUnlocked{};
    std::optional<std::vector<LBPlayerEntry>> LBPlayers; // none until the leaderboard is first set up
    bool GroupingEnabled = false;
    bool TimeModeUnlocked = false;
    bool MovesModeUnlocked = false;
    bool PlayedTimeLevel = false;
    bool PlayedMovesLevel = false;
    bool GameSoundsEnabled = true;
    bool StartTimer = true;
    int LBSetupWeek = 0;
    int LBSetupDay = 0;
    int LBPlayerStars = 0;
    int LBPlayerRank = 0;
    bool LBWasPlayerInTop3 = false;
    int PowerUpHint = 1;
    int PowerUpTime = 1;
    int PowerUpMoves = 1;
    int ChestNumber = 1;
    int CurrentStars = 0;
    int MissionID = 1;
    int MissionCompletedID = 0;
    std::optional<std::string> MissionCompleted; // "yes" or "no"
    int MissionLevels = 0;
    int MissionStars = 0;
    int MissionPowerups = 0;
    float MissionTime = DefaultMissionTime;
    int MissionActivitationTime = 0; // seconds since local midnight
    int GameClosingDate = 0;         // local day of the month
    int GameClosingTime = 0;         // seconds since local midnight

    // The saved Relax boards, one per level key. Reading gives the stored list itself; assigning
    // stores a copy, so the caller's list stays its own.
    std::vector<LevelState>& LevelStates() { return _LevelStates; }
    const std::vector<LevelState>& LevelStates() const { return _LevelStates; }
    void SetLevelStates(const std::vector<LevelState>& value) { _LevelStates = value; }

    bool operator==(const PlayerData&) const = default;

    // One object keyed by the field names above, "_LevelStates" for the boards. JSON has no
    // infinity or NaN: a timer that has become one is written as its default instead.
    nlohmann::json ToJson() const;
    // The same as text without any whitespace outside strings.
    std::string ToJsonText() const;
    // Appends that text to `out`.
    void AppendJsonText(std::string& out) const;

    // Reads a record: a fresh default record takes every field whose key is present; missing
    // keys keep their defaults and unknown keys are ignored. A null string loads as the field's
    // default (or as none, for a field that may be none). A star or hint array shorter than the
    // slots fills the slots it covers; entries past the last slot have no level to belong to and
    // are dropped. A field that cannot be read (wrong kind, a number that does not fit) keeps its
    // default alone, and so does each slot of an array; a leaderboard row or stored board that
    // cannot be read is dropped alone. Each such repair adds a note to `repairs`. Only JSON that
    // is not an object fails the read, with `error` set and `out` untouched.
    static bool FromJson(const nlohmann::json& json, PlayerData& out, std::string& error,
                         RecordJson::Repairs* repairs = nullptr);
    static bool FromJsonText(std::string_view text, PlayerData& out, std::string& error,
                             RecordJson::Repairs* repairs = nullptr);

private:
    float StoredMissionTime() const;

    std::vector<LevelState> _LevelStates;
};

} // namespace Varnet::Save

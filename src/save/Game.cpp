/*
 * Holds the player record in memory, loads it from disk on Awake with unusable values repaired,
 * and writes it back whole through one Save method. Half-played boards sit in a list inside that
 * record, and storing, loading and removing them all start from the same search by key. A stored
 * board is checked against the level's size each time it is asked for, not when the file is read,
 * because the size is known only then.
 */
#include "save/Game.h"

#include "platform/core/Debug.h"
#include "save/ClassObject.h"
#include "save/Local.h"
#include "save/Persistent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace Varnet::Save {

namespace {

constexpr const char* FullName = "Varnet.Save.Game";
constexpr int MaxStars = 3;

void Warn(const std::string& message) {
    Engine::Debug::LogWarning(Engine::Debug::FormatQualified(FullName, message));
}

// Raises a value that is too low and logs the old one; there is no upper limit. A ChestNumber of 0
// with a minimum of 1 becomes 1, and a value of 7 is left alone.
void AtLeast(int& field, int minimum, const char* name) {
    if (field >= minimum) return;
    Warn(std::string(name) + " was " + std::to_string(field) + " in the save file; set to " +
         std::to_string(minimum));
    field = minimum;
}

template <std::size_t N> void ClampStars(std::array<int, N>& stars, const char* name) {
    // Counted so that the array gets one log line however many entries are wrong: 5, -1 and 2
    // become 3, 0 and 2, with a count of 2.
    int repaired = 0;
    for (int& value : stars) {
        const int clamped = std::clamp(value, 0, MaxStars);
        if (clamped != value) ++repaired;
        value = clamped;
    }
    if (repaired > 0)
        Warn(std::string(name) + ": " + std::to_string(repaired) + " entries outside 0.." +
             std::to_string(MaxStars) + " in the save file were brought into range");
}

// The star arrays have a fixed size once loaded, so a wrong length shows only in the raw JSON.
// This only reports; a key that is absent or not an array passes silently.
void CheckLength(const nlohmann::json& document, const char* name) {
    auto it = document.find(name);
    if (it == document.end() || !it->is_array() || it->size() == PlayerData::LevelSlots) return;
    Warn(std::string(name) + " held " + std::to_string(it->size()) + " entries in the save file; " +
         (it->size() < PlayerData::LevelSlots ? "the missing ones start empty"
                                              : "the extra ones were dropped"));
}

} // namespace

void Game::Awake() {
    PlayerData loaded;
    nlohmann::json document;
    switch (Local::LoadGame(loaded, &document)) {
    case Local::LoadResult::Loaded:
        // Repair works on the local record before it is moved, so Data never holds the unusable
        // values. The file keeps them until the next Save.
        RepairLoadedRecord(loaded, document);
        Data = std::move(loaded);
        break;
    case Local::LoadResult::NoFile:
        // A first launch always leaves a file behind.
        Data = PlayerData();
        Save();
        break;
    case Local::LoadResult::Damaged:
        // Data keeps the defaults made with the component; the next save replaces the file.
        break;
    }
}

void Game::OnApplicationQuit() {
    Save();
}

void Game::Save() {
    Local::SaveData(Data);
    // The count goes up without a look at the outcome of the write.
    ++_SaveCount;
}

void Game::Log(const std::string& message) const {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

// Gives the first match in list order, or -1. The index holds only until the list changes, since
// an erase moves later entries down by one.
int Game::GetLevelStateIndex(const std::string& key) const {
    const std::vector<LevelState>& states = Data.LevelStates();
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].Key == key) return static_cast<int>(i);
    return -1;
}

void Game::SaveLevelState(const LevelState& snapshot) {
    const int index = GetLevelStateIndex(snapshot.Key);
    std::vector<LevelState>& states = Data.LevelStates();
    // A copy, so later changes to the live board never reach the stored entry.
    if (index < 0)
        states.push_back(ClassObject::Clone(snapshot));
    else
        states[static_cast<std::size_t>(index)] = ClassObject::Clone(snapshot);
    Save();
}

// The pointer leads into the vector itself, so it stays good only until an entry is added or
// erased. Finish with it, or look the board up again, after any call that stores or removes a
// board.
LevelState* Game::LoadLevelState(const std::string& key, int levelID, int width, int height) {
    const int index = GetLevelStateIndex(key);
    if (index < 0) return nullptr;
    std::vector<LevelState>& states = Data.LevelStates();
    LevelState& state = states[static_cast<std::size_t>(index)];
    const std::string problem = BoardProblem(state, width, height);
    if (problem.empty()) return &state;
    Warn("the stored board " + key + " does not fit level " + std::to_string(levelID) + " (" + problem +
         "); it is dropped and the level is dealt afresh");
    // Changes only the record in memory; the entry leaves the file with the next Save.
    states.erase(states.begin() + index);
    return nullptr;
}

void Game::UnloadLevelState(const std::string& key) {
    const int index = GetLevelStateIndex(key);
    if (index < 0) return;
    std::vector<LevelState>& states = Data.LevelStates();
    states.erase(states.begin() + index);
    Save();
}

void Game::RepairLoadedRecord(PlayerData& data, const nlohmann::json& document) {
    for (const char* name : {"ChallengeModeStars", "MovesModeStars", "RelaxLevelsHintUnlocked",
                             "TimeLevelsHintUnlocked", "MovesLevelsHintUnlocked"})
        CheckLength(document, name);
    ClampStars(data.ChallengeModeStars, "ChallengeModeStars");
    ClampStars(data.MovesModeStars, "MovesModeStars");
    // Level 1 and the first chest always exist; everything else counts from zero.
    AtLeast(data.LevelsUnlocked, 1, "LevelsUnlocked");
    AtLeast(data.LevelsUnlockedChallenge, 1, "LevelsUnlockedChallenge");
    AtLeast(data.LevelsUnlockedMoves, 1, "LevelsUnlockedMoves");
    AtLeast(data.ChestNumber, 1, "ChestNumber");
    AtLeast(data.PowerUpHint, 0, "PowerUpHint");
    AtLeast(data.PowerUpTime, 0, "PowerUpTime");
    AtLeast(data.PowerUpMoves, 0, "PowerUpMoves");
    AtLeast(data.CurrentStars, 0, "CurrentStars");
    AtLeast(data.MissionLevels, 0, "MissionLevels");
    AtLeast(data.MissionStars, 0, "MissionStars");
    AtLeast(data.MissionPowerups, 0, "MissionPowerups");
    AtLeast(data.LBPlayerStars, 0, "LBPlayerStars");
}

// Reports the first problem met in list order. Cells, pieces and neighbours share one numbering,
// so on a 4 x 3 board each id must lie in 0..11, and a piece belongs in the cell with its own
// number.
std::string Game::BoardProblem(const LevelState& state, int width, int height) {
    // Widened before multiplying, so a large size cannot overflow int. A zero or negative product
    // gives empty vectors below, and then no id counts as on the board.
    const long long cells = static_cast<long long>(width) * height;
    auto onBoard = [cells](int id) { return id >= 0 && id < cells; };
    std::vector<bool> pieceSeen(static_cast<std::size_t>(std::max(0LL, cells)), false);
    std::vector<bool> holderSeen(pieceSeen.size(), false);
    for (const BoardConfiguration& entry : state.BoardConfigurations()) {
        // Both range checks must come before the lookups below, which use the ids as vector
        // indexes; a negative id cast to size_t would become a huge index.
        if (!onBoard(entry.HolderID)) return "cell " + std::to_string(entry.HolderID) + " is off the board";
        if (!onBoard(entry.PieceID)) return "piece " + std::to_string(entry.PieceID) + " is off the board";
        if (holderSeen[static_cast<std::size_t>(entry.HolderID)])
            return "cell " + std::to_string(entry.HolderID) + " holds two pieces";
        if (pieceSeen[static_cast<std::size_t>(entry.PieceID)])
            return "piece " + std::to_string(entry.PieceID) + " is in two cells";
        // A fixed piece never moves again, so one stored away from its own cell would leave the
        // level unfinishable.
        if (entry.Fixed && entry.PieceID != entry.HolderID)
            return "piece " + std::to_string(entry.PieceID) + " is stored as fixed in cell " +
                   std::to_string(entry.HolderID) + ", not its own";
        holderSeen[static_cast<std::size_t>(entry.HolderID)] = true;
        pieceSeen[static_cast<std::size_t>(entry.PieceID)] = true;
        const GroupConfiguration& g = entry.GroupConfiguration;
        // An id of -1 is accepted without a range check. Whether the neighbour names this piece in
        // return is not compared.
        for (int id : {g.UpNeighbourID, g.RightNeighbourID, g.DownNeighbourID, g.LeftNeighbourID})
            if (id != -1 && !onBoard(id))
                return "piece " + std::to_string(entry.PieceID) + " names neighbour " + std::to_string(id) +
                       ", off the board";
    }
    // Only the entries present are judged, so a board with no entries or with some cells unlisted
    // also ends here.
    return {};
}

} // namespace Varnet::Save

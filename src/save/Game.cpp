#include "save/Game.h"

#include "gameplay/board/Board.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "save/ClassObject.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "ui/UIManager.h"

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

bool Relax() {
    return Gameplay::LevelManager::Mode == Gameplay::Mode::Relax;
}

void AtLeast(int& field, int minimum, const char* name) {
    if (field >= minimum) return;
    Warn(std::string(name) + " was " + std::to_string(field) + " in the save file; set to " +
         std::to_string(minimum));
    field = minimum;
}

template <std::size_t N> void ClampStars(std::array<int, N>& stars, const char* name) {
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
    GetDependencies();
    Test();
}

void Game::OnEnable() {
    _LevelStart = Gameplay::LevelManager::LevelStart.Subscribe([this](int id) { LevelStart(id); });
    _LevelComplete = Gameplay::LevelManager::LevelComplete.Subscribe([this](int id) {
        SaveLevel(id);
        UnloadLevelState(id);
    });
    _LevelReset = Gameplay::LevelManager::LevelReset.Subscribe([this](int id) { UnloadLevelState(id); });
    _Dropped = Gameplay::Piece::Dropped.Subscribe([this] { SaveLevelState(); });
}

void Game::OnDisable() {
    _LevelStart.Reset();
    _LevelComplete.Reset();
    _LevelReset.Reset();
    _Dropped.Reset();
}

void Game::OnApplicationQuit() {
    Save();
}

void Game::Save() {
    Local::SaveData(Data);
    ++_SaveCount;
}

void Game::GetDependencies() {
    if (!_LevelManager) _LevelManager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    if (!_Board) _Board = Engine::FindObjectOfType<Gameplay::Board>();
    if (!_UIManager) _UIManager = Engine::FindObjectOfType<UserInterface::UIManager>();
}

void Game::Start() {
    if (_TestPending) Test();
}

void Game::Test() {
    _TestPending = false;
    if (!Utils::Persistent::GameData()->Testing) return;
    GetDependencies();
    const int count = LevelCount();
    // With no catalogue yet "all levels" would be none and would lock even level 1; the scene
    // creates this component before the level manager, so try again on the first frame.
    if (count <= 0) {
        if (!IsStarted()) {
            _TestPending = true;
            return;
        }
        Warn("Testing: there is no level catalogue; the unlock counters stay as they are");
        return;
    }
    Data.LevelsUnlocked = count;
    Data.LevelsUnlockedChallenge = count;
    Data.LevelsUnlockedMoves = count;
}

void Game::Log(const std::string& message) const {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

const Gameplay::Level* Game::FindLevel(int levelID) const {
    if (!_LevelManager) return nullptr;
    for (const std::shared_ptr<const Gameplay::Level>& level : _LevelManager->Levels())
        if (level && level->ID == levelID) return level.get();
    return nullptr;
}

int Game::LevelCount() const {
    return _LevelManager ? static_cast<int>(_LevelManager->Levels().size()) : 0;
}

std::string Game::GetLevelKey(int levelID) {
    GetDependencies();
    const Gameplay::Level* level = FindLevel(levelID);
    if (level == nullptr) {
        Warn("no level " + std::to_string(levelID) + " in the catalogue; it has no stored board");
        return {};
    }
    std::string fixed;
    for (std::size_t i = 0; i < level->FixedPiecePositions.size(); ++i) {
        if (i > 0) fixed += ',';
        fixed += std::to_string(level->FixedPiecePositions[i]);
    }
    const std::string& pattern = level->ColorPattern ? level->ColorPattern->Name : level->ColorPatternName;
    std::string key = std::to_string(level->BoardWidth) + "x" + std::to_string(level->BoardHeight) + "_" +
                      fixed + "_" + pattern;
    Log(key);
    return key;
}

int Game::GetLevelStateIndex(const std::string& key) const {
    const std::vector<LevelState>& states = Data.LevelStates();
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].Key == key) return static_cast<int>(i);
    return -1;
}

void Game::SaveLevelState() {
    if (!Relax()) {
        // Time and Moves boards are never stored; leaving one now asks first.
        UserInterface::UIManager::LevelNonDefaultState = true;
        return;
    }
    GetDependencies();
    if (!_LevelManager) return;
    StartCoroutine(SaveLevelState(_LevelManager->CurrentLevel + 1));
}

Engine::Routine Game::SaveLevelState(int levelID) {
    co_await Engine::WaitForEndOfFrame();
    GetDependencies();
    if (!_Board) co_return;
    const std::string key = GetLevelKey(levelID);
    if (key.empty()) co_return;
    LevelState snapshot = _Board->GetLevelState();
    snapshot.Key = key;
    const int index = GetLevelStateIndex(key);
    if (Relax()) {
        std::vector<LevelState>& states = Data.LevelStates();
        if (index < 0)
            states.push_back(ClassObject::Clone(snapshot));
        else
            states[static_cast<std::size_t>(index)] = ClassObject::Clone(snapshot);
    }
    Save();
}

LevelState* Game::LoadLevelState(int levelID) {
    if (!Relax()) return nullptr;
    const std::string key = GetLevelKey(levelID);
    if (key.empty()) return nullptr;
    const int index = GetLevelStateIndex(key);
    if (index < 0) return nullptr;
    std::vector<LevelState>& states = Data.LevelStates();
    LevelState& state = states[static_cast<std::size_t>(index)];
    const Gameplay::Level* level = FindLevel(levelID);
    const std::string problem = BoardProblem(state, level->BoardWidth, level->BoardHeight);
    if (problem.empty()) return &state;
    Warn("the stored board " + key + " does not fit level " + std::to_string(levelID) + " (" + problem +
         "); it is dropped and the level is dealt afresh");
    states.erase(states.begin() + index);
    return nullptr;
}

void Game::UnloadLevelState(int levelID) {
    if (!Relax()) return;
    const std::string key = GetLevelKey(levelID);
    if (key.empty()) return;
    const int index = GetLevelStateIndex(key);
    if (index < 0) return;
    std::vector<LevelState>& states = Data.LevelStates();
    states.erase(states.begin() + index);
    Save();
}

void Game::SaveLevel(int levelID) {
    GetDependencies();
    const int count = LevelCount();
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    if (mode == Gameplay::Mode::Relax && levelID >= Data.LevelsUnlocked && levelID <= count)
        Data.LevelsUnlocked += 1;
    else if (mode == Gameplay::Mode::Time && levelID >= Data.LevelsUnlockedChallenge && levelID <= count)
        Data.LevelsUnlockedChallenge += 1;
    else if (mode == Gameplay::Mode::Moves && levelID >= Data.LevelsUnlockedMoves && levelID <= count)
        Data.LevelsUnlockedMoves += 1;
    Save();
}

void Game::LevelStart(int levelID) {
    (void)levelID;
    // Every level builds a new board.
    _Board.Reset();
    GetDependencies();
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

std::string Game::BoardProblem(const LevelState& state, int width, int height) {
    const long long cells = static_cast<long long>(width) * height;
    auto onBoard = [cells](int id) { return id >= 0 && id < cells; };
    std::vector<bool> pieceSeen(static_cast<std::size_t>(std::max(0LL, cells)), false);
    std::vector<bool> holderSeen(pieceSeen.size(), false);
    for (const BoardConfiguration& entry : state.BoardConfigurations()) {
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
        for (int id : {g.UpNeighbourID, g.RightNeighbourID, g.DownNeighbourID, g.LeftNeighbourID})
            if (id != -1 && !onBoard(id))
                return "piece " + std::to_string(entry.PieceID) + " names neighbour " + std::to_string(id) +
                       ", off the board";
    }
    return {};
}

} // namespace Varnet::Save

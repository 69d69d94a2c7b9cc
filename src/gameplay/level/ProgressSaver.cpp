/*
 * Connects level and piece events to the saved record. A drop leads through a coroutine to a board
 * snapshot stored under a key built from the level's layout; a completion raises the unlock
 * counter of the current mode and then drops the stored board. Stored boards belong to Relax
 * alone, while the counters exist for all three modes. Most methods look up the board and the
 * level manager again through GetDependencies, and give up quietly when the save component is
 * absent.
 */
#include "gameplay/level/ProgressSaver.h"

#include "gameplay/board/Board.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "save/Game.h"
#include "save/Persistent.h"

#include <memory>

namespace Varnet::Gameplay {

namespace {

constexpr const char* FullName = "Varnet.Gameplay.ProgressSaver";

void Warn(const std::string& message) {
    Engine::Debug::LogWarning(Engine::Debug::FormatQualified(FullName, message));
}

bool Relax() {
    return LevelManager::Mode == Mode::Relax;
}

} // namespace

void ProgressSaver::Awake() {
    // Right after the save component has loaded the record, as the unlock-all of Testing expects.
    GetDependencies();
    Test();
}

void ProgressSaver::OnEnable() {
    _LevelStart = LevelManager::LevelStart.Subscribe([this](int id) { LevelStart(id); });
    // The unlock runs in every mode, while UnloadLevelState returns at once outside Relax.
    _LevelComplete = LevelManager::LevelComplete.Subscribe([this](int id) {
        SaveLevel(id);
        UnloadLevelState(id);
    });
    _LevelReset = LevelManager::LevelReset.Subscribe([this](int id) { UnloadLevelState(id); });
    _Dropped = Piece::Dropped.Subscribe([this] { SaveLevelState(); });
}

void ProgressSaver::OnDisable() {
    _LevelStart.Reset();
    _LevelComplete.Reset();
    _LevelReset.Reset();
    _Dropped.Reset();
}

void ProgressSaver::Start() {
    // Runs the unlock again only if the attempt in Awake found an empty catalogue.
    if (_TestPending) Test();
}

// Searches only for references that are empty, so repeated calls are cheap. A held board is
// therefore kept until LevelStart clears it.
void ProgressSaver::GetDependencies() {
    if (!_LevelManager) _LevelManager = Engine::FindObjectOfType<LevelManager>();
    if (!_Board) _Board = Engine::FindObjectOfType<Board>();
}

void ProgressSaver::Test() {
    _TestPending = false;
    if (!Utils::Persistent::GameData()->Testing) return;
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) return;
    GetDependencies();
    const int count = LevelCount();
    // With no catalogue yet "all levels" would be none and would lock even level 1; the scene
    // creates this component before the level manager, so try again on the first frame.
    if (count <= 0) {
        // Before the component has started, an empty catalogue only sets the flag that Start
        // reads; afterwards it is worth a warning.
        if (!IsStarted()) {
            _TestPending = true;
            return;
        }
        Warn("Testing: there is no level catalogue; the unlock counters stay as they are");
        return;
    }
    // Only the record in memory changes here; no save is requested.
    game->Data.LevelsUnlocked = count;
    game->Data.LevelsUnlockedChallenge = count;
    game->Data.LevelsUnlockedMoves = count;
}

// Matches by ID, not by position, and skips null entries. The catalogue owns the level, so the
// returned pointer is only borrowed.
const Level* ProgressSaver::FindLevel(int levelID) const {
    if (!_LevelManager) return nullptr;
    for (const std::shared_ptr<const Level>& level : _LevelManager->Levels())
        if (level && level->ID == levelID) return level.get();
    return nullptr;
}

// Zero without a level manager: Test then has nothing to unlock, and SaveLevel raises no counter.
int ProgressSaver::LevelCount() const {
    return _LevelManager ? static_cast<int>(_LevelManager->Levels().size()) : 0;
}

// A 4 by 5 level with fixed positions 0, 3 and 19 and a pattern named P gives "4x5_0,3,19_P"; with
// no fixed positions it gives "4x5__P". The ID is not part of the key, so levels with the same
// layout share one, and changing the layout changes the key.
std::string ProgressSaver::LevelKey(const Level& level) {
    std::string fixed;
    for (std::size_t i = 0; i < level.FixedPiecePositions.size(); ++i) {
        if (i > 0) fixed += ',';
        fixed += std::to_string(level.FixedPiecePositions[i]);
    }
    // The loaded pattern's own name wins; the name held by the level serves when no pattern is
    // attached.
    const std::string& pattern = level.ColorPattern ? level.ColorPattern->Name : level.ColorPatternName;
    return std::to_string(level.BoardWidth) + "x" + std::to_string(level.BoardHeight) + "_" + fixed + "_" +
           pattern;
}

std::string ProgressSaver::GetLevelKey(int levelID) {
    GetDependencies();
    const Level* level = FindLevel(levelID);
    if (level == nullptr) {
        Warn("no level " + std::to_string(levelID) + " in the catalogue; it has no stored board");
        return {};
    }
    std::string key = LevelKey(*level);
    if (const Save::Game* game = Utils::Persistent::Game()) game->Log(key);
    return key;
}

void ProgressSaver::SaveLevelState() {
    if (!Relax()) {
        // Time and Moves boards are never stored; leaving one now asks first.
        ScreenEvents::LevelNonDefaultState = true;
        return;
    }
    GetDependencies();
    if (!_LevelManager) return;
    // CurrentLevel is zero-based while the handlers take level IDs, so index 6 becomes level 7.
    StartCoroutine(SaveLevelState(_LevelManager->CurrentLevel + 1));
}

Engine::Routine ProgressSaver::SaveLevelState(int levelID) {
    co_await Engine::WaitForEndOfFrame();
    // Looked up after the wait, since the board or the save component may have changed during the
    // frame.
    GetDependencies();
    Save::Game* game = Utils::Persistent::Game();
    if (!_Board || game == nullptr) co_return;
    const std::string key = GetLevelKey(levelID);
    if (key.empty()) co_return;
    Save::LevelState snapshot = _Board->GetLevelState();
    snapshot.Key = key;
    // The mode may have changed during the frame: then nothing is stored, but the save still runs.
    if (Relax())
        game->SaveLevelState(snapshot);
    else
        game->Save();
}

Save::LevelState* ProgressSaver::LoadLevelState(int levelID) {
    if (!Relax()) return nullptr;
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) return nullptr;
    const std::string key = GetLevelKey(levelID);
    if (key.empty()) return nullptr;
    // A non-empty key means GetLevelKey has just found this level, so the pointer needs no null
    // check.
    const Level* level = FindLevel(levelID);
    return game->LoadLevelState(key, levelID, level->BoardWidth, level->BoardHeight);
}

void ProgressSaver::UnloadLevelState(int levelID) {
    // The key does not contain the mode, so without this check finishing a level in Time or Moves
    // would drop its Relax board.
    if (!Relax()) return;
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) return;
    const std::string key = GetLevelKey(levelID);
    if (key.empty()) return;
    game->UnloadLevelState(key);
}

void ProgressSaver::SaveLevel(int levelID) {
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) return;
    GetDependencies();
    const int count = LevelCount();
    Save::PlayerData& data = game->Data;
    // With 7 levels unlocked, completing level 7 opens level 8, while replaying level 3 changes
    // nothing. Completing the last of 50 levels moves the counter to 51, which lets TotalStars
    // count that level too.
    if (LevelManager::Mode == Mode::Relax && levelID >= data.LevelsUnlocked && levelID <= count)
        data.LevelsUnlocked += 1;
    else if (LevelManager::Mode == Mode::Time && levelID >= data.LevelsUnlockedChallenge && levelID <= count)
        data.LevelsUnlockedChallenge += 1;
    else if (LevelManager::Mode == Mode::Moves && levelID >= data.LevelsUnlockedMoves && levelID <= count)
        data.LevelsUnlockedMoves += 1;
    // Saves even when no counter has moved.
    game->Save();
}

void ProgressSaver::LevelStart(int levelID) {
    (void)levelID;
    // Every level builds a new board.
    _Board.Reset();
    GetDependencies();
}

} // namespace Varnet::Gameplay

/*
 * Runs the levels of the play scene: it loads a pack, builds one board at a time, relays the
 * outcome as events and records stars and missions. Awake fills _Levels, which ConstructLevel then
 * indexes from 0, while LevelStart and LevelReset count from 1. Between OnEnable and OnDisable the
 * manager listens to the game modes, dropped pieces, retries and pack changes. A finished level
 * comes in through Completed, which raises events around the save update. When a chosen pack
 * cannot be played, loading falls back to the default one.
 */
#include "gameplay/level/LevelManager.h"

#include "colors/BoardPainter.h"
#include "colors/ColorPattern.h"
#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/BoardParameters.h"
#include "gameplay/level/ColorVisionPatterns.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogText.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/math/Saturating.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/tweens/Tweens.h"
#include "save/ColorVisionPreference.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "utils/Debugger.h"

#include <algorithm>
#include <filesystem>

namespace Varnet::Gameplay {

namespace {
// The board slides out to the left and in from the right over this long.
constexpr float SlideTime = 0.25f;
const Engine::Vector3 BoardHome{0.0f, 0.5f, 0.0f};
const Engine::Vector3 BoardOffLeft{-10.0f, 0.5f, 0.0f};
const Engine::Vector3 BoardOffRight{10.0f, 0.5f, 0.0f};
} // namespace

void LevelManager::Awake() {
    Engine::Application::SetTargetFrameRate(60);
    GetLevelData();
}

// The returned handles keep the subscriptions; the pack and piece handlers capture this, so
// OnDisable must release them before the manager goes away.
void LevelManager::OnEnable() {
    _LevelsPackUpdate = Save::Game::OnLevelsPackUpdate.Subscribe(
        [this](const std::string& variant) { LevelsPackUpdated(variant); });
    _PieceDropped = Piece::Dropped.Subscribe([this] { PieceDropped(); });
    _TimeGameOver = ChallengeModeTimerBar::GameOver.Subscribe([] { Failed(); });
    _MovesGameOver = MovesMode::GameOver.Subscribe([](int levelID) { Failed(levelID); });
    _LevelRetry = ScreenEvents::LevelRetry.Subscribe([] { LevelRetry(); });
}

void LevelManager::OnDisable() {
    _LevelsPackUpdate.Reset();
    _PieceDropped.Reset();
    _TimeGameOver.Reset();
    _MovesGameOver.Reset();
    _LevelRetry.Reset();
}

LevelManager* LevelManager::Current() {
    return Engine::FindObjectOfType<LevelManager>(true);
}

// levelID is a position in _Levels, not Level::ID: 0 is the first level of the sorted pack and
// raises LevelStart with 1. An index outside the list ends the routine with the old board
// untouched and no event raised.
Engine::Routine LevelManager::ConstructLevel(int levelID) {
    if (levelID < 0 || levelID >= static_cast<int>(_Levels.size())) co_return;

    // The sequence may run on another component (the screen manager); after the wait this
    // manager is looked at again rather than trusted.
    Engine::Ref<LevelManager> self(this);
    if (Board* old = Engine::FindObjectOfType<Board>()) {
        // A Ref is held across the wait because the old board may be destroyed elsewhere in the
        // meantime; the raw pointer old is not used after it.
        Engine::Ref<Engine::GameObject> oldObject(old->gameObject());
        Engine::Tweens::Move(old->transform(), BoardOffLeft, SlideTime);
        co_await Engine::WaitForSeconds(SlideTime);
        if (oldObject) Engine::Object::DestroyImmediate(oldObject.Get());
        if (!self) co_return;
    }

    Deck* deck = GetTray();
    // Runs before CurrentLevel changes, so the event carries the number of the level being left.
    // An absent, inactive or empty tray raises nothing.
    if (deck != nullptr && !deck->Holders.empty()) LevelReset.Raise(CurrentLevel + 1);

    CurrentLevel = levelID;
    // Held for the whole construction: a pack reload in between must not pull it away.
    std::shared_ptr<const Level> level = _Levels[static_cast<std::size_t>(levelID)];

    // Height comes first here, whereas BoardPainter::Paint takes width first; swapped arguments
    // would still compile.
    Engine::GameObject* boardObject = BoardGenerator::Construct(level->BoardHeight, level->BoardWidth);
    Board* board = boardObject != nullptr ? boardObject->GetComponent<Board>() : nullptr;
    if (board == nullptr) {
        Engine::Debug::LogError("LevelManager: level " + std::to_string(level->ID) + " could not be built");
        co_return;
    }
    boardObject->transform()->SetPosition(BoardOffRight);
    if (GameplayElements) boardObject->transform()->SetParent(GameplayElements.Get(), true);
    Engine::Tweens::Move(boardObject->transform(), BoardHome, SlideTime);

    // Colours and IsFixed are set before the holders, the pieces and the board are initialized, so
    // those steps see the final values. The slide started above is not awaited, so the setup does
    // not hold back until the board has arrived.
    PaintPuzzlePieces(*board, *level);
    FixPieces(*board, *level);
    for (auto& holder : board->Holders)
        if (holder) holder->Initialize();
    for (auto& piece : board->Pieces)
        if (piece) piece->Initialize();
    StartBoard(*board, *level);

    if (Utils::Persistent::GameData()->Testing) {
        Engine::Debug::Log(Engine::Debug::FormatTyped(
            TypeName(), "Level " + std::to_string(CurrentLevel + 1) + " " + level->ColorPatternName));
        Utils::Debugger::Show(CurrentLevel + 1, level->ColorPatternName);
    }
    MovesPlayed = 0;
    LevelStart.Raise(levelID + 1);

    if (Save::Game* game = Utils::Persistent::Game()) {
        if (Mode == Gameplay::Mode::Time && !game->Data.PlayedTimeLevel) {
            game->Data.PlayedTimeLevel = true;
            game->Save();
        } else if (Mode == Gameplay::Mode::Moves && !game->Data.PlayedMovesLevel) {
            game->Data.PlayedMovesLevel = true;
            game->Save();
        }
    }
}

namespace {
// What a search of the scene would find: only a component on an active object.
template <typename T> T* Active(const Engine::Ref<T>& ref) {
    T* component = ref.Get();
    return component != nullptr && component->gameObject()->activeInHierarchy() ? component : nullptr;
}
} // namespace

void LevelManager::StartBoard(Board& board, const Level& level) {
    // The board plays with this scene's tray and selector, so it need not search the scene.
    board.Decks.clear();
    if (Deck* tray = GetTray()) board.Decks.emplace_back(tray);
    board.Selector = GetSelector();
    board.Initialize(level);
}

// The scene is searched only when the cached Ref is empty. A tray that is merely inactive stays
// cached and comes back as null until it is active again.
Deck* LevelManager::GetTray() {
    if (!Tray) Tray = Engine::FindObjectOfType<Deck>();
    return Active(Tray);
}

Gameplay::Selector* LevelManager::GetSelector() {
    if (!Selector) Selector = Engine::FindObjectOfType<Gameplay::Selector>();
    return Active(Selector);
}

void LevelManager::PaintPuzzlePieces(Board& board, const Level& level) {
    if (!level.ColorPattern) return;
    const int w = level.BoardWidth, h = level.BoardHeight;
    std::vector<Engine::Color> cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Paint receives the colours the sprites have now, in the same array it paints; a cell without
    // a piece or sprite starts from a default Color. Both bounds are tested so that a Pieces list
    // shorter than the board is not overrun.
    for (std::size_t k = 0; k < cells.size() && k < board.Pieces.size(); ++k)
        if (board.Pieces[k] && board.Pieces[k]->MainSprite) cells[k] = board.Pieces[k]->MainSprite->color();
    // A player who sees colours differently gets corners chosen so that no two cells look alike.
    const Colors::ColorVision vision = Save::ColorVisionPreference::Read();
    const Colors::CvdRemapper::CornerColors corners =
        vision == Colors::ColorVision::Normal
            ? ColorVisionPatterns::Authored(level)
            : ColorVisionPatterns::For(level, vision, InterpolationMode).Corners;
    Colors::BoardPainter::Paint(w, h, corners[0], corners[1], corners[2], corners[3], InterpolationMode,
                                cells);
    Colors = cells;
    for (std::size_t k = 0; k < cells.size() && k < board.Pieces.size(); ++k)
        if (board.Pieces[k] && board.Pieces[k]->MainSprite) board.Pieces[k]->MainSprite->SetColor(cells[k]);
}

void LevelManager::FixPieces(Board& board, const Level& level) {
    const int cells = static_cast<int>(board.Pieces.size());
    // An index off the board or an empty slot is ignored, so a position list that skipped
    // validation cannot write outside Pieces.
    auto fix = [&](int index) {
        if (index >= 0 && index < cells && board.Pieces[static_cast<std::size_t>(index)])
            board.Pieces[static_cast<std::size_t>(index)]->IsFixed = true;
    };
    switch (level.FixedPieceAlgo) {
    case FixedPiece::Random: {
        // The catalogue refuses counts above the cell count; capping here too means a bad level
        // built some other way can never spin forever looking for a free cell.
        int count = std::clamp(level.NoOfFixedPieces, 0, cells);
        std::vector<int> chosen;
        // Draws until count distinct cells are found. With a count of 3, draws of 7, 7, 12 and 0
        // fix 7, 12 and 0, and the repeat costs one more round. On an empty board count is 0 and
        // nothing is drawn.
        while (static_cast<int>(chosen.size()) < count) {
            int index = Engine::Random::Range(0, cells);
            if (std::find(chosen.begin(), chosen.end(), index) != chosen.end()) continue;
            chosen.push_back(index);
            fix(index);
        }
        break;
    }
    case FixedPiece::Deterministic:
        for (int index : level.FixedPiecePositions)
            fix(index);
        break;
    default:
        break;
    }
}

void LevelManager::Failed() {
    LevelFail.Raise();
}
void LevelManager::Failed(int) {
    LevelFail.Raise();
}

void LevelManager::LevelRetry() {
    LevelRetried.Raise(1);
    if (Mode == Gameplay::Mode::Moves)
        LevelRetryMoves.Raise();
    else if (Mode == Gameplay::Mode::Time)
        LevelRetryTime.Raise();
}
void LevelManager::LevelRetry(int) {
    LevelRetry();
}

// LevelComplete is raised before OnLevelComplete records the result, and LevelCompleted after it.
// The text sent is not the mode just played: Relax sends "time", Time sends "moves", and Moves
// sends nothing.
void LevelManager::Completed(int levelID) {
    LevelComplete.Raise(levelID);
    OnLevelComplete(levelID);
    if (Mode == Gameplay::Mode::Relax)
        LevelCompleted.Raise("time");
    else if (Mode == Gameplay::Mode::Time)
        LevelCompleted.Raise("moves");
}

void LevelManager::OnLevelComplete(int levelID) {
    Save::Game* game = Utils::Persistent::Game();
    if (game == nullptr) return;
    Save::PlayerData& data = game->Data;
    // levelID counts from 1, so level 12 uses slot 11. An ID outside the slots still counts for
    // missions but writes no stars. The check uses ChallengeModeStars alone, so MovesModeStars has
    // to be at least as long.
    const bool validSlot = levelID >= 1 && levelID <= static_cast<int>(data.ChallengeModeStars.size());
    const auto slot = static_cast<std::size_t>(validSlot ? levelID - 1 : 0);
    // Mission 1 counts a win in any mode, 5 in Relax, 3 in Time and 4 in Moves, while 2 collects
    // stars in Time and Moves. The sums stop at the limit instead of overflowing.
    if (data.MissionID == 1) data.MissionLevels = Engine::Saturating::Add(data.MissionLevels, 1);
    switch (Mode) {
    case Gameplay::Mode::Relax:
        if (data.MissionID == 5) data.MissionLevels = Engine::Saturating::Add(data.MissionLevels, 1);
        break;
    case Gameplay::Mode::Time: {
        int s = ChallengeModeTimerBar::StarsGained;
        // Keeps the best result: a 1-star replay leaves a stored 3 alone, yet still adds 1 to the
        // star mission.
        if (validSlot) data.ChallengeModeStars[slot] = std::max(data.ChallengeModeStars[slot], s);
        if (data.MissionID == 2) data.MissionStars = Engine::Saturating::Add(data.MissionStars, s);
        if (data.MissionID == 3) data.MissionLevels = Engine::Saturating::Add(data.MissionLevels, 1);
        break;
    }
    case Gameplay::Mode::Moves: {
        int s = MovesMode::StarsGained;
        if (validSlot) data.MovesModeStars[slot] = std::max(data.MovesModeStars[slot], s);
        if (data.MissionID == 2) data.MissionStars = Engine::Saturating::Add(data.MissionStars, s);
        if (data.MissionID == 4) data.MissionLevels = Engine::Saturating::Add(data.MissionLevels, 1);
        break;
    }
    }
    game->Save();
}

void LevelManager::GetLevelData() {
    Save::Game* game = Utils::Persistent::Game();
    std::string pack = CurrentPack();
    // pack is passed by reference and comes back as the default name if the wanted pack was not
    // played, and that is the name the next step puts in the record.
    _Levels = LoadPlayableLevels(pack);
    // The record names only a pack that is played, so a bad name is reported once, not at every
    // launch.
    if (game != nullptr && game->Data.LevelsPack != pack) game->Data.LevelsPack = pack;
    DifficultySegments = LoadDifficultySegments();
}

void LevelManager::LevelsPackUpdated(const std::string& levelPackVariant) {
    (void)levelPackVariant;
    // The name that came with the event is unused: the pack is read from the save record, so the
    // record must be updated before the event is raised.
    GetLevelData();
}

std::string LevelManager::CurrentPack() {
    Save::Game* game = Utils::Persistent::Game();
    return game != nullptr ? game->Data.LevelsPack : std::string(DefaultPack);
}

// On failure error holds a phrase without a subject, such as "does not exist", because callers put
// it after "it" or the name of the pack.
std::optional<std::string> LevelManager::PackFolder(const std::string& pack, std::string& error) {
    std::optional<std::string> folder = Engine::ResourcePath::Join(Level::Folder, pack, error);
    if (!folder) return std::nullopt;
    if (!std::filesystem::is_directory(Engine::Resources::FullPath(*folder, ""))) {
        error = "does not exist";
        return std::nullopt;
    }
    return folder;
}

std::vector<std::shared_ptr<const Level>> LevelManager::LoadLevels(const std::string& pack) {
    std::string error;
    const std::optional<std::string> folder = PackFolder(pack, error);
    if (!folder) {
        Engine::Debug::LogError("LevelManager: cannot load the level pack '" +
                                Engine::LogText::Excerpt(pack) + "': it " + error);
        return {};
    }
    std::vector<std::shared_ptr<const Level>> levels = Engine::Resources::LoadAll<Level>(*folder);
    // IDs 7, 1 and 3 end up as 1, 3 and 7 at positions 0, 1 and 2. Equal IDs keep their load
    // order.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    // Each level has its own star slot; a level past the last slot could never keep its stars.
    if (levels.size() > Save::PlayerData::LevelSlots) {
        // Level refuses IDs outside 1 to LevelSlots, so more levels than slots means that some IDs
        // repeat. The end of the sorted list is cut, and it is logged before resize removes it.
        for (std::size_t k = Save::PlayerData::LevelSlots; k < levels.size(); ++k)
            Engine::Debug::LogError("LevelManager: level " + std::to_string(levels[k]->ID) + " of pack '" +
                                    pack + "' is left out: a pack holds at most " +
                                    std::to_string(Save::PlayerData::LevelSlots) + " levels");
        levels.resize(Save::PlayerData::LevelSlots);
    }
    return levels;
}

std::vector<std::shared_ptr<const Level>> LevelManager::LoadPlayableLevels(std::string& pack) {
    if (pack != DefaultPack) {
        std::string error;
        std::string why;
        // The folder is tested here first because LoadLevels logs an error of its own for a
        // missing one; this way such a pack gives just the warning below.
        if (!PackFolder(pack, error)) {
            why = "it " + error;
        } else if (std::vector<std::shared_ptr<const Level>> levels = LoadLevels(pack); !levels.empty()) {
            return levels;
        } else {
            why = "it has no level that can be played";
        }
        Engine::Debug::LogWarning("LevelManager: the level pack '" + Engine::LogText::Excerpt(pack) + "' " +
                                  "is not played, " + why + "; playing the default pack '" + DefaultPack +
                                  "' instead");
        pack = DefaultPack;
    }
    std::string error;
    std::vector<std::shared_ptr<const Level>> levels;
    if (PackFolder(pack, error)) levels = LoadLevels(pack);
    if (levels.empty())
        Engine::Debug::LogError("LevelManager: no level can be played: the default pack '" + pack + "' " +
                                (error.empty() ? "has no level that can be played" : error) + " (under '" +
                                Engine::Resources::FullPath(Level::Folder, "") + "')");
    return levels;
}

std::vector<std::shared_ptr<const DifficultySegmentation>> LevelManager::LoadDifficultySegments() {
    std::vector<std::shared_ptr<const DifficultySegmentation>> segments =
        Engine::Resources::LoadAll<DifficultySegmentation>(DifficultySegmentation::Folder);
    // Segments take consecutive levels, so this order decides which levels each one covers: 20
    // levels in ID 1 and 30 in ID 2 give levels 1 to 20 and 21 to 50.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    return segments;
}

void LevelManager::RegisterAssetTypes() {
    Colors::ColorPattern::RegisterAsset();
    Level::RegisterAsset();
    DifficultySegmentation::RegisterAsset();
    BoardParameters::RegisterAsset();
}

} // namespace Varnet::Gameplay

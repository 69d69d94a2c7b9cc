#pragma once

#include "colors/InterpolationMode.h"
#include "gameplay/level/DifficultySegmentation.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Mode.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneStatic.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnet::Gameplay {

class Board;
class Deck;
class Selector;

// The scene's level manager: the hub of a level's life. It holds the level catalogue (the levels
// of the active pack and the difficulty segments, loaded when the manager is created and again
// whenever the save component announces a new level pack), turns a request to play a level into a
// playable board (built, painted, fixed, initialised), owns the mode being played, counts drops,
// turns game-over and retry signals into level events and records stars and mission progress at
// completion.
//
// The catalogue replaces its arrays as a whole; levels already built keep the Level objects they
// were built from (they are shared, read-only assets). Levels that break the loading rule of
// Level are logged and left out; the rest of the pack still loads.
class LevelManager : public Engine::Component {
public:
    // --- level events (level numbers are 1-based) ---
    static inline Engine::Event<int> LevelStart;             // end of ConstructLevel: index + 1
    static inline Engine::Event<int> LevelComplete;          // every piece home: level ID
    static inline Engine::Event<std::string> LevelCompleted; // "time" after Relax, "moves" after Time
    static inline Engine::Event<> LevelFail;
    static inline Engine::Event<int> LevelRetried; // always 1
    static inline Engine::Event<> LevelRetryTime;
    static inline Engine::Event<> LevelRetryMoves;
    static inline Engine::Event<int> LevelReset; // number of the level being left

    // The mode of the levels being played; set by the menus before a level is built.
    static inline Engine::SceneStatic<Gameplay::Mode> Mode = Gameplay::Mode::Relax;

    int CurrentLevel = 0; // zero-based index into Levels()
    int MovesPlayed = 0;  // drops accepted since the level was built
    Engine::Ref<Engine::Transform> GameplayElements;
    // The tray and the selector every board of this scene plays with; the scene hands them over
    // when it builds them, otherwise each is looked up once on first need.
    Engine::Ref<Gameplay::Deck> Tray;
    Engine::Ref<Gameplay::Selector> Selector;
    // OKLab keeps every step of a gradient the same apparent size; the pack is validated in it.
    Gameplay::InterpolationMode InterpolationMode = Gameplay::InterpolationMode::OKLab;
    std::vector<Engine::Color> Colors; // the painter's working line

    // Builds Levels()[levelID] (zero-based) as a timed sequence: slides the old board out, builds,
    // paints, fixes and initialises the new one and raises LevelStart, all in one frame after the
    // slide. An index past the catalogue does nothing at all.
    Engine::Routine ConstructLevel(int levelID);
    void PaintPuzzlePieces(Board& board, const Level& level);
    void FixPieces(Board& board, const Level& level);
    void PieceDropped() { ++MovesPlayed; }
    // Initialises a built board with this scene's tray and selector: the last step of a build.
    void StartBoard(Board& board, const Level& level);
    // The tray and the selector, or none while their objects are inactive.
    Gameplay::Deck* GetTray();
    Gameplay::Selector* GetSelector();

    static void Failed();
    static void Failed(int levelID);
    static void LevelRetry();
    static void LevelRetry(int levelID);
    // Called by the board when every piece is home.
    static void Completed(int levelID);
    static void OnLevelComplete(int levelID);
    // The scene's manager, or null.
    static LevelManager* Current();

    // The levels of the active pack, ascending by ID; a level's position here is its zero-based
    // index (the level number minus one when the pack has no gaps).
    const std::vector<std::shared_ptr<const Level>>& Levels() const { return _Levels; }
    // Every segment, ascending by ID.
    std::vector<std::shared_ptr<const DifficultySegmentation>> DifficultySegments;

    // The pack played when the record names none that can be played.
    static constexpr const char* DefaultPack = "A";

    // (Re)loads both arrays from "Scriptable Objects/Levels/<PlayerData.LevelsPack>" ("A" while
    // the scene has no save component) and "Scriptable Objects/Difficulty Segments". A pack
    // name that is unsafe, names no pack or gives no playable level is logged and the default
    // pack is played instead; the record is then set to name the default pack.
    void GetLevelData();
    // Handler of Save::Game::OnLevelsPackUpdate: the argument is ignored, the pack is the one the
    // player record names when it is raised.
    void LevelsPackUpdated(const std::string& levelPackVariant);

    // The loading steps of GetLevelData as plain functions: every asset of the folder in file-name
    // order, then a stable sort by ID (equal IDs keep their load order). A pack name that is not
    // a folder inside the resource tree gives none (one log line); levels past the 400 star slots
    // are left out, each with one line.
    static std::vector<std::shared_ptr<const Level>> LoadLevels(const std::string& pack);
    // LoadLevels of `pack`, falling back to the default pack as GetLevelData does; `pack` becomes
    // the pack loaded. With nothing playable in either: one error line and no levels.
    static std::vector<std::shared_ptr<const Level>> LoadPlayableLevels(std::string& pack);
    static std::vector<std::shared_ptr<const DifficultySegmentation>> LoadDifficultySegments();
    // The pack the player record names, or "A" without a save component.
    static std::string CurrentPack();
    // The resource folder of `pack` when it is a safe name of an existing folder inside the
    // resource tree; otherwise nothing, with the reason ("does not exist", ...) in `error`.
    static std::optional<std::string> PackFolder(const std::string& pack, std::string& error);

    // One registration per data asset type of the levels and boards: Level, ColorPattern,
    // DifficultySegmentation, BoardParameters. Registering drops the resource cache, so it
    // belongs at start-up.
    static void RegisterAssetTypes();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "LevelManager"; }

private:
    std::vector<std::shared_ptr<const Level>> _Levels;
    Engine::Subscription _LevelsPackUpdate;
    Engine::Subscription _PieceDropped;
    Engine::Subscription _TimeGameOver;
    Engine::Subscription _MovesGameOver;
    Engine::Subscription _LevelRetry;
};

} // namespace Varnet::Gameplay

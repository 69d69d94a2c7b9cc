#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "save/LevelState.h"
#include "save/PlayerData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Varnet::Gameplay {
class Board;
class Level;
class LevelManager;
} // namespace Varnet::Gameplay
namespace Varnet::UserInterface {
class UIManager;
}

namespace Varnet::Save {

// The scene's save component: owns the one live player record for the whole run, loads it when
// created and writes it whole on every Save(). It also keeps the half-played board of every
// Relax level, under a key made from the level's shape, anchors and colours. Other parts reach it
// through Persistent::Game(), change Data in place and call Save().
class Game : public Engine::Component {
public:
    // Defaults until the save file is loaded in Awake; the defaults stay when it is damaged.
    PlayerData Data;

    // A new level-pack variant; the level catalogue listens. This component never raises it.
    static inline Engine::Event<std::string> OnLevelsPackUpdate;

    // Writes the whole record. A failed write is logged; the record in memory stays as it is and
    // the next save writes it all again.
    void Save();
    // How many times Save has written the record since this component was made.
    int SaveCount() const { return _SaveCount; }

    // The stored board of a Relax level (the stored entry itself), or null: in Time and Moves
    // mode, when none is stored, or when the stored one does not fit the level's board (it is
    // then dropped, since it could never be resumed).
    LevelState* LoadLevelState(int levelID);
    // Handler of Piece::Dropped: a Relax board is stored at the end of the frame; in Time and
    // Moves nothing is stored, the level is only marked as touched.
    void SaveLevelState();
    // Waits for the end of the frame (the drop and its snapping applied), then stores a copy of
    // the board under the level's key and saves.
    Engine::Routine SaveLevelState(int levelID);
    void UnloadLevelState(int levelID);
    // Opens the next level of the mode after a completion: the counter grows by one at most.
    void SaveLevel(int levelID);

    // "<width>x<height>_<fixed positions joined by ','>_<colour pattern>"; empty when the
    // catalogue has no level with that ID.
    std::string GetLevelKey(int levelID);
    int GetLevelStateIndex(const std::string& key) const;

    void LevelStart(int levelID);
    void GetDependencies();
    // With the settings' Testing flag, every level of every mode is open.
    void Test();
    // Only while the settings' Testing flag is set.
    void Log(const std::string& message) const;

    // Values a hand-edited or older file can hold but the game cannot use (negative counters,
    // stars outside 0..3, arrays of the wrong length) are brought into range, each with a log
    // line. `document` is the JSON the record was read from.
    static void RepairLoadedRecord(PlayerData& data, const nlohmann::json& document);
    // Empty when the board fits a width x height level; otherwise why it does not.
    static std::string BoardProblem(const LevelState& state, int width, int height);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    std::string TypeName() const override { return "Game"; }

private:
    int _SaveCount = 0;
    const Gameplay::Level* FindLevel(int levelID) const;
    int LevelCount() const;

    Engine::Ref<UserInterface::UIManager> _UIManager;
    Engine::Ref<Gameplay::LevelManager> _LevelManager;
    Engine::Ref<Gameplay::Board> _Board;
    Engine::Subscription _LevelStart;
    Engine::Subscription _LevelComplete;
    Engine::Subscription _LevelReset;
    Engine::Subscription _Dropped;
    bool _TestPending = false;
};

} // namespace Varnet::Save

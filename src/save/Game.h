#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "save/LevelState.h"
#include "save/PlayerData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Varnet::Save {

// The scene's save component: owns the one live player record for the whole run, loads it when
// created and writes it whole on every Save(). It also keeps the half-played board of every
// Relax level under the key it is handed. Other parts reach it through Persistent::Game(), change
// Data in place and call Save(). It knows nothing of levels or boards: the puzzle's side of saving
// (Gameplay::ProgressSaver, on the same object) makes the keys and snapshots and hands them in.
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

    // The board stored under `key` (the stored entry itself), or null when none is, or when the
    // stored one does not fit a width x height board: it is then dropped, since it could never
    // be resumed. `levelID` only names the level in the log.
    LevelState* LoadLevelState(const std::string& key, int levelID, int width, int height);
    // Stores a copy of the snapshot under its Key (replacing the entry of that key, if any), then
    // saves.
    void SaveLevelState(const LevelState& snapshot);
    // Removes the entry of `key` and saves; when there is none, nothing is saved.
    void UnloadLevelState(const std::string& key);
    int GetLevelStateIndex(const std::string& key) const;

    // Only while the settings' Testing flag is set.
    void Log(const std::string& message) const;

    // Values a hand-edited or older file can hold but the game cannot use (negative counters,
    // stars outside 0..3, arrays of the wrong length) are brought into range, each with a log
    // line. `document` is the JSON the record was read from.
    static void RepairLoadedRecord(PlayerData& data, const nlohmann::json& document);
    // Empty when the board fits a width x height level; otherwise why it does not.
    static std::string BoardProblem(const LevelState& state, int width, int height);

    void Awake() override;
    void OnApplicationQuit() override;
    std::string TypeName() const override { return "Game"; }

private:
    int _SaveCount = 0;
};

} // namespace Varnet::Save

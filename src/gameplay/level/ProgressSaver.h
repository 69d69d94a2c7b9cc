#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "save/LevelState.h"

#include <string>

namespace Varnet::Gameplay {

class Board;
class Level;
class LevelManager;

// The puzzle's side of saving. It sits on the save component's object, created right after it, so
// it hears the level and piece events exactly where the save component used to: a Relax board is
// snapshotted at the end of a drop's frame and handed to Save::Game under the level's key; a
// completion opens the next level and then drops the stored board (two saves, in that order); a
// reset drops it too. Save::Game itself knows nothing of levels, modes or boards.
class ProgressSaver : public Engine::Component {
public:
    // The stored board of a Relax level (the stored entry itself), or null: in Time and Moves
    // mode, when none is stored, or when the stored one does not fit the level's board (it is
    // then dropped, since it could never be resumed).
    Save::LevelState* LoadLevelState(int levelID);
    // Handler of Piece::Dropped: a Relax board is stored at the end of the frame; in Time and
    // Moves nothing is stored, the level is only marked as touched.
    void SaveLevelState();
    // Waits for the end of the frame (the drop and its snapping applied), then hands a snapshot
    // of the board to the save component, which stores a copy under the level's key and saves.
    Engine::Routine SaveLevelState(int levelID);
    void UnloadLevelState(int levelID);
    // Opens the next level of the mode after a completion: the counter grows by one at most.
    void SaveLevel(int levelID);

    // "<width>x<height>_<fixed positions joined by ','>_<colour pattern>"; empty when the
    // catalogue has no level with that ID. Logged through the save component while Testing.
    std::string GetLevelKey(int levelID);
    // The same key for a level in hand; pure.
    static std::string LevelKey(const Level& level);

    void LevelStart(int levelID);
    void GetDependencies();
    // With the settings' Testing flag, every level of every mode is open.
    void Test();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ProgressSaver"; }

private:
    const Level* FindLevel(int levelID) const;
    int LevelCount() const;

    Engine::Ref<LevelManager> _LevelManager;
    Engine::Ref<Board> _Board;
    Engine::Subscription _LevelStart;
    Engine::Subscription _LevelComplete;
    Engine::Subscription _LevelReset;
    Engine::Subscription _Dropped;
    bool _TestPending = false;
};

} // namespace Varnet::Gameplay

#pragma once

#include "gameplay/level/Mode.h"
#include "save/PlayerData.h"

#include <string>

namespace Varnet::Gameplay {

// How far the player is in each mode, read from the player record: the screens, the missions,
// the chest and the leaderboard all ask the same questions.
class ModeProgress {
public:
    // The unlocked-level count of the mode (1 for a new player: level 1 is open).
    static int UnlockedLevels(const Save::PlayerData& data, Mode mode);
    // The stored best stars of a level (zero-based index) in Time or Moves; 0 in Relax and for an
    // index outside the record.
    static int StoredStars(const Save::PlayerData& data, Mode mode, int levelIndex);
    // Every star of the completed Time and Moves levels: the total the menus show and the
    // leaderboard's gains are bounded by.
    static int TotalStars(const Save::PlayerData& data);
    // "Relax", "Time" or "Moves": the words stored as the last played mode.
    static std::string StoredName(Mode mode);
    // The stored word back; anything else is Relax (and false).
    static bool FromStoredName(const std::string& name, Mode& mode);
};

} // namespace Varnet::Gameplay

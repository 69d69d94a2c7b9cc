/*
 * Answers questions about progress straight from the player record and keeps no state of its own.
 * An unlock counter includes the newest open level, which is not completed yet, and TotalStars
 * depends on that.
 */
#include "gameplay/level/ModeProgress.h"

#include "platform/math/Saturating.h"

namespace Varnet::Gameplay {

int ModeProgress::UnlockedLevels(const Save::PlayerData& data, Mode mode) {
    switch (mode) {
    case Mode::Time:
        return data.LevelsUnlockedChallenge;
    case Mode::Moves:
        return data.LevelsUnlockedMoves;
    case Mode::Relax:
        break;
    }
    return data.LevelsUnlocked;
}

int ModeProgress::StoredStars(const Save::PlayerData& data, Mode mode, int levelIndex) {
    // Relax has no star array, and the range check must come before the index is cast to an
    // unsigned type.
    if (mode == Mode::Relax || levelIndex < 0 || levelIndex >= static_cast<int>(Save::PlayerData::LevelSlots))
        return 0;
    const auto i = static_cast<std::size_t>(levelIndex);
    return mode == Mode::Time ? data.ChallengeModeStars[i] : data.MovesModeStars[i];
}

int ModeProgress::TotalStars(const Save::PlayerData& data) {
    int total = 0;
    // One less than the counter, as the newest level is still unfinished: with 4 unlocked, indices
    // 0, 1 and 2 count. The slot bound stops a larger counter from reading past the array.
    for (int i = 0;
         i < data.LevelsUnlockedChallenge - 1 && i < static_cast<int>(Save::PlayerData::LevelSlots); ++i)
        total = Engine::Saturating::Add(total, data.ChallengeModeStars[static_cast<std::size_t>(i)]);
    for (int i = 0; i < data.LevelsUnlockedMoves - 1 && i < static_cast<int>(Save::PlayerData::LevelSlots);
         ++i)
        total = Engine::Saturating::Add(total, data.MovesModeStars[static_cast<std::size_t>(i)]);
    return total;
}

std::string ModeProgress::StoredName(Mode mode) {
    switch (mode) {
    case Mode::Time:
        return "Time";
    case Mode::Moves:
        return "Moves";
    case Mode::Relax:
        break;
    }
    return "Relax";
}

bool ModeProgress::FromStoredName(const std::string& name, Mode& mode) {
    if (name == "Time") {
        mode = Mode::Time;
    } else if (name == "Moves") {
        mode = Mode::Moves;
    } else {
        // Mode is written even when the word is unknown, so a caller that ignores the result still
        // gets Relax.
        mode = Mode::Relax;
        return name == "Relax";
    }
    return true;
}

} // namespace Varnet::Gameplay

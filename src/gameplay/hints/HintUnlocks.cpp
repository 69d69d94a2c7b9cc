/*
 * Reads and sets the hint flags in the player record. Both methods check the index first and then
 * pick the mode's array through one shared helper.
 */
#include "gameplay/hints/HintUnlocks.h"

#include "save/PlayerData.h"

namespace Varnet::Gameplay {

namespace {

// A template, so a const record gives read-only flags and a mutable one gives flags Unlock can
// write.
template <typename Data> auto& Flags(Data& data, Mode mode) {
    switch (mode) {
    case Mode::Time:
        return data.TimeLevelsHintUnlocked;
    case Mode::Moves:
        return data.MovesLevelsHintUnlocked;
    case Mode::Relax:
        break;
    }
    return data.RelaxLevelsHintUnlocked;
}

// The negative test comes first because the cast would turn -1 into a huge unsigned number.
bool InRange(int levelIndex) {
    return levelIndex >= 0 && static_cast<std::size_t>(levelIndex) < Save::PlayerData::LevelSlots;
}

} // namespace

bool HintUnlocks::IsUnlocked(const Save::PlayerData& data, Mode mode, int levelIndex) {
    return InRange(levelIndex) && Flags(data, mode)[static_cast<std::size_t>(levelIndex)];
}

bool HintUnlocks::Unlock(Save::PlayerData& data, Mode mode, int levelIndex) {
    if (!InRange(levelIndex)) return false;
    Flags(data, mode)[static_cast<std::size_t>(levelIndex)] = true;
    return true;
}

} // namespace Varnet::Gameplay

#include "ui/LevelSelection.h"

#include "gameplay/level/LevelManager.h"

namespace Varnet::UserInterface {

void LevelSelection::ModeChange(Gameplay::Mode mode) {
    Gameplay::LevelManager::Mode = mode;
}

void LevelSelection::UpdateButtons() {}

void LevelSelection::SetTimeModeLockText() {}

void LevelSelection::SetMovesModeLockText() {}

void LevelSelection::CalculateTotalStars() {}

} // namespace Varnet::UserInterface

/*
 * Picks the newest unlocked level and starts building it in Relax mode, doing nothing without a
 * level manager or levels.
 */
#include "scenes/FirstLevelStarter.h"

#include "gameplay/LevelManager.h"
#include "platform/Scene.h"
#include "save/Game.h"
#include "utils/Persistent.h"

#include <algorithm>

namespace Varnet::Scenes {

void FirstLevelStarter::Start() {
    auto* manager = Engine::FindObjectOfType<Gameplay::LevelManager>();
    if (manager == nullptr || manager->Levels().empty()) return;
    int newest = 1;
    if (Save::Game* game = Utils::Persistent::Game()) newest = game->Data.LevelsUnlocked;
    // LevelsUnlocked counts from 1, indexes from 0: 12 unlocked with 10 levels gives index 9.
    int index = std::clamp(newest - 1, 0, static_cast<int>(manager->Levels().size()) - 1);
    Gameplay::LevelManager::Mode = Gameplay::Mode::Relax;
    manager->StartCoroutine(manager->ConstructLevel(index));
}

} // namespace Varnet::Scenes

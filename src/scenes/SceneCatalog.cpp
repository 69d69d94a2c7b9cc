/*
 * Collects the registrations the game makes at start-up behind two calls, one for scenes and
 * object templates and one for loadable asset types. Both functions only forward to a static
 * function of each class concerned, so adding a scene or an asset type here takes one more line.
 */
#include "scenes/SceneCatalog.h"

#include "effects/BackgroundData.h"
#include "effects/BackgroundEffectsData.h"
#include "effects/RewardData.h"
#include "gameplay/level/LevelManager.h"
#include "platform/render/Sprite.h"
#include "save/GameData.h"
#include "scenes/BackgroundLayer.h"
#include "scenes/GameScene.h"
#include "scenes/LevelEndPopups.h"
#include "scenes/PieceTemplates.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/StartupScene.h"
#include "scenes/TutorialLayer.h"
#include "tutorial/TutorialMessages.h"
#include "ui/LBScriptableObjects.h"
#include "ui/LevelBtnCol.h"

namespace Varnet::Scenes {

// ShowcaseScene, for one, passes the runtime just its name and the address of its build function.
void RegisterAll() {
    PieceTemplates::Register();
    GameScene::Register();
    ShowcaseScene::Register();
    StartupScene::Register();
    TutorialLayer::RegisterTemplates();
    BackgroundLayer::RegisterTemplates();
    LevelEndPopups::RegisterTemplates();
}

void RegisterAssetTypes() {
    Engine::Sprite::RegisterLoader();
    Gameplay::GameData::RegisterAssetType();
    Gameplay::LevelManager::RegisterAssetTypes();
    UserInterface::LevelBtnCol::RegisterAsset();
    UserInterface::LBScriptableObjects::RegisterAsset();
    Tutorial::TutorialMessages::RegisterAsset();
    Effects::BackgroundData::RegisterAsset();
    Effects::BackgroundEffectsData::RegisterAsset();
    Effects::RewardData::RegisterAsset();
}

} // namespace Varnet::Scenes

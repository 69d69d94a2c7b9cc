#include "scenes/SceneCatalog.h"

#include "gameplay/level/LevelManager.h"
#include "platform/render/Sprite.h"
#include "save/GameData.h"
#include "scenes/GameScene.h"
#include "scenes/PieceTemplates.h"
#include "scenes/ShowcaseScene.h"
#include "scenes/StartupScene.h"
#include "ui/LevelBtnCol.h"
#include "ui/LBScriptableObjects.h"

namespace Varnet::Scenes {

void RegisterAll() {
    PieceTemplates::Register();
    GameScene::Register();
    ShowcaseScene::Register();
    StartupScene::Register();
}

void RegisterAssetTypes() {
    Engine::Sprite::RegisterLoader();
    Gameplay::GameData::RegisterAssetType();
    Gameplay::LevelManager::RegisterAssetTypes();
    UserInterface::LevelBtnCol::RegisterAsset();
    UserInterface::LBScriptableObjects::RegisterAsset();
}

} // namespace Varnet::Scenes

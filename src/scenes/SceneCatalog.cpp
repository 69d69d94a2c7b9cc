#include "scenes/SceneCatalog.h"

#include "scenes/GameScene.h"
#include "scenes/PieceTemplates.h"
#include "scenes/ShowcaseScene.h"

namespace Varnet::Scenes {

void RegisterAll() {
    PieceTemplates::Register();
    GameScene::Register();
    ShowcaseScene::Register();
}

} // namespace Varnet::Scenes

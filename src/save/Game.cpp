#include "save/Game.h"

#include "platform/Debug.h"

namespace Varnet::Save {

void Game::Save() {
    Engine::Debug::Log(Engine::Debug::FormatQualified(
        "Varnet.Save.Game", "Save: the save file is not wired yet; the record stays in memory"));
}

} // namespace Varnet::Save

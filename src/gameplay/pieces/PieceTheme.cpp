#include "gameplay/pieces/PieceTheme.h"

#include "platform/core/SceneStatic.h"

#include <utility>

namespace Varnet::Gameplay {

void PieceTheme::SetFolder(std::string folder) {
    Held() = std::move(folder);
}

const std::string& PieceTheme::Folder() {
    return Held();
}

std::string& PieceTheme::Held() {
    // A function-local static: the templates may be built before anything sets it. It goes
    // back to the first theme when the scene is unloaded, like the run's other statics.
    static Engine::SceneStatic<std::string> folder{"Theme 1"};
    return folder;
}

} // namespace Varnet::Gameplay

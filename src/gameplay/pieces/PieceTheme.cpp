#include "gameplay/pieces/PieceTheme.h"

#include <utility>

namespace Varnet::Gameplay {

void PieceTheme::SetFolder(std::string folder) {
    Held() = std::move(folder);
}

const std::string& PieceTheme::Folder() {
    return Held();
}

std::string& PieceTheme::Held() {
    // A function-local static: the templates may be built before anything sets it.
    static std::string folder = "Theme 1";
    return folder;
}

} // namespace Varnet::Gameplay

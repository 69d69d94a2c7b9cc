#pragma once

#include <string>

namespace Varnet::Gameplay {

// The theme folder ("Theme 1" .. "Theme 4") under "Sprites/Pieces/" that pieces built from now on
// take their images from; pieces already built keep theirs. The theme buttons choose it and the
// piece templates read it, so it lives here, below both.
class PieceTheme {
public:
    static void SetFolder(std::string folder);
    static const std::string& Folder();

private:
    static std::string& Held();
};

} // namespace Varnet::Gameplay

#pragma once

#include "platform/core/Component.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace Varnet::Gameplay {

// Scales a new board once so that it fits a portrait screen above the tray: its width takes 90 %
// of the visible width, and a board taller than wide is held to 19/30 of the visible height.
// Boards under 5 cells a side are sized as if they had 5, so small boards do not balloon. The
// scale does not follow later changes of screen size or orientation.
class BoardScreenSize : public Engine::Component {
public:
    // The board's scale for a piece `pieceWidth` world units wide at scale 1 (single precision,
    // in the written order of the fitting rule).
    static float FitScale(float pieceWidth, int boardWidth, int boardHeight, float orthographicSize,
                          int pixelWidth, int pixelHeight);

    // Sets this object's local scale for a board of boardWidth x boardHeight cells whose first
    // piece draws its main body with pieceMainSprite, seen through the main camera. The piece
    // is measured at scale 1, so a board can be fitted again. Without a camera or a measurable
    // piece the scale stays 1, with one log line.
    void Resize(const Engine::SpriteRenderer& pieceMainSprite, int boardWidth, int boardHeight);

    std::string TypeName() const override { return "BoardScreenSize"; }
};

} // namespace Varnet::Gameplay

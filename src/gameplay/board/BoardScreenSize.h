#pragma once

#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace Varnet::Gameplay {

// Scales a new board once so that it fits a portrait screen above the tray: its width takes 90 %
// of the visible width, and a board taller than wide is held to 19/30 of the visible height.
// Boards under 5 cells a side are sized as if they had 5, so small boards do not balloon. While
// something covers the top of the screen (ScreenEvents::TopInset, the advert banner) the board
// shrinks about its centre until its top edge has moved down as far, so what sits above it keeps
// its room; it is fitted again whenever that changes, and whenever the screen changes size or turns.
class BoardScreenSize : public Engine::Component {
public:
    // The board's scale for a piece `pieceWidth` world units wide at scale 1 (single precision,
    // in the written order of the fitting rule).
    static float FitScale(float pieceWidth, int boardWidth, int boardHeight, float orthographicSize,
                          int pixelWidth, int pixelHeight, float topInsetPixels = 0.0f);

    // Sets this object's local scale for a board of boardWidth x boardHeight cells whose first
    // piece draws its main body with pieceMainSprite, seen through the main camera. The piece
    // is measured at scale 1, so a board can be fitted again. Without a camera or a measurable
    // piece the scale stays 1, with one log line.
    void Resize(const Engine::SpriteRenderer& pieceMainSprite, int boardWidth, int boardHeight);

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "BoardScreenSize"; }

private:
    void Refit();

    float _PieceWidth = 0.0f; // the first piece's body at scale 1, once measured
    int _BoardWidth = 0, _BoardHeight = 0;
    Engine::Subscription _TopInsetChanged, _ScreenResized;
};

} // namespace Varnet::Gameplay

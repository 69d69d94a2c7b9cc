#include "gameplay/board/BoardScreenSize.h"

#include "gameplay/level/ScreenEvents.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Varnet::Gameplay {

float BoardScreenSize::FitScale(float pieceWidth, int boardWidth, int boardHeight, float orthographicSize,
                                int pixelWidth, int pixelHeight, float topInsetPixels) {
    const float viewHeight = 2.0f * orthographicSize;
    const float viewWidth = viewHeight / static_cast<float>(pixelHeight) * static_cast<float>(pixelWidth);
    const int w = std::max(boardWidth, 5);
    const int h = std::max(boardHeight, 5);
    float scale = viewWidth / (pieceWidth * static_cast<float>(w)) / 3.0f * 2.7f;
    // The height rule also holds for boards as wide as tall: on a portrait phone it never bites
    // then, but on a tablet or a landscape window the width rule alone would push the board over
    // the tray and off the screen.
    const float tall = viewHeight / (pieceWidth * static_cast<float>(h)) / 3.0f * 1.9f;
    const float fitted = std::min(scale, tall);
    if (!(topInsetPixels > 0.0f) || boardHeight <= 0) return fitted;
    // Shrunk about its centre, the top edge comes down half of what the height loses; never
    // below half size, however tall the cover.
    const float boardPixels =
        fitted * pieceWidth * static_cast<float>(boardHeight) * static_cast<float>(pixelHeight) / viewHeight;
    if (!(boardPixels > 0.0f)) return fitted;
    return fitted * std::max(0.5f, 1.0f - 2.0f * topInsetPixels / boardPixels);
}

void BoardScreenSize::OnEnable() {
    _TopInsetChanged = ScreenEvents::TopInsetChanged.Subscribe([this] { Refit(); });
    _ScreenResized = ScreenEvents::ScreenResized.Subscribe([this] { Refit(); });
}

void BoardScreenSize::OnDisable() {
    _TopInsetChanged.Reset();
    _ScreenResized.Reset();
}

void BoardScreenSize::Refit() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr || !(_PieceWidth > 0.0f)) return;
    const float scale = FitScale(_PieceWidth, _BoardWidth, _BoardHeight, camera->orthographicSize(),
                                 camera->pixelWidth(), camera->pixelHeight(), ScreenEvents::TopInset);
    transform()->SetLocalScale({scale, scale, 1.0f});
}

void BoardScreenSize::Resize(const Engine::SpriteRenderer& pieceMainSprite, int boardWidth, int boardHeight) {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    const float pieceWidth = pieceMainSprite.bounds().width;
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr || !(pieceWidth > 0.0f)) {
        Engine::Debug::LogWarning(
            Engine::Debug::FormatTyped(TypeName(), camera == nullptr ? "no camera to fit the board to"
                                                                     : "the first piece has no width"));
        return;
    }
    _PieceWidth = pieceWidth;
    _BoardWidth = boardWidth;
    _BoardHeight = boardHeight;
    Refit();
}

} // namespace Varnet::Gameplay

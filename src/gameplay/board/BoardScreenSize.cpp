#include "gameplay/board/BoardScreenSize.h"

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace Varnet::Gameplay {

float BoardScreenSize::FitScale(float pieceWidth, int boardWidth, int boardHeight, float orthographicSize,
                                int pixelWidth, int pixelHeight) {
    const float viewHeight = 2.0f * orthographicSize;
    const float viewWidth = viewHeight / static_cast<float>(pixelHeight) * static_cast<float>(pixelWidth);
    const int w = std::max(boardWidth, 5);
    const int h = std::max(boardHeight, 5);
    float scale = viewWidth / (pieceWidth * static_cast<float>(w)) / 3.0f * 2.7f;
    // The height rule also holds for boards as wide as tall: on a portrait phone it never bites
    // then, but on a tablet or a landscape window the width rule alone would push the board over
    // the tray and off the screen.
    const float tall = viewHeight / (pieceWidth * static_cast<float>(h)) / 3.0f * 1.9f;
    return std::min(scale, tall);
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
    const float scale = FitScale(pieceWidth, boardWidth, boardHeight, camera->orthographicSize(),
                                 camera->pixelWidth(), camera->pixelHeight());
    transform()->SetLocalScale({scale, scale, 1.0f});
}

} // namespace Varnet::Gameplay

// A painted 6 x 8 board in each piece theme, built, fitted and drawn headless in a bare scene.
// The screenshots land in the build tree (board-6x8-theme<N>.png) for a look; the test checks
// that every cell shows its own gradient colour where the camera puts it.

#include "colors/BoardPainter.h"
#include "colors/ColorPattern.h"
#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ModeController.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/PieceTheme.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "save/Persistent.h"
#include "scenes/PieceTemplates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Varnet::Gameplay::Board;

// Checks a theme from painted colours to finished pixels. SetUp resets the resource and save state
// and registers the loaders, and the test then builds a board in a scene of its own, colours the
// pieces and puts them in their holders. The scene is recorded as a draw list, rasterised off
// screen and read back. The cells array ties it together: index i is the colour given to piece i,
// the holder that piece goes to and the colour expected at that holder's screen position. The test
// parameter is the theme number.
class BoardThemeScreenshotTest : public Testing::EngineFixture, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        // The resets come before the root and the registrations, so they cannot undo what the
        // lines below set up.
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Resources::SetRoot(std::string(PRISMORY_BINARY_DIR) + "/assets");
        Varnet::Gameplay::LevelManager::RegisterAssetTypes();
        Engine::Sprite::RegisterLoader();
        Varnet::Scenes::PieceTemplates::Register();
    }
    void TearDown() override {
        // The runtime goes first, so the scene's objects are gone before the resources and the
        // save they may use are reset.
        Rt.reset();
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_P(BoardThemeScreenshotTest, APainted6x8BoardShowsEveryCellInItsOwnColour) {
    const int theme = GetParam();
    constexpr int W = 6, H = 8;
    Board* board = nullptr;
    Rt->LoadScene("bare board", [&] {
        // The style and the theme belong to the scene's run, so they are chosen inside it.
        Varnet::Gameplay::ModeController::MultiColorPiece = true;
        Varnet::Gameplay::PieceTheme::SetFolder("Theme " + std::to_string(theme));
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>()->SetBackgroundColor({0.925f, 0.933f, 0.953f, 1});
        Engine::GameObject::Create("Gameplay");
    });
    // Construct takes the height first, while Paint below takes the width first; swapping them
    // would give an 8 x 6 board.
    Engine::GameObject* go = Varnet::Gameplay::BoardGenerator::Construct(H, W);
    ASSERT_NE(go, nullptr);
    board = go->GetComponent<Board>();
    auto pattern =
        Engine::Resources::Load<Varnet::Colors::ColorPattern>("Scriptable Objects/Color Patterns/Blue Hour");
    ASSERT_NE(pattern, nullptr);
    std::vector<Engine::Color> cells(W * H);
    Varnet::Colors::BoardPainter::Paint(W, H, pattern->topLeftCorner, pattern->topRightCorner,
                                        pattern->bottomLeftCorner, pattern->bottomRightCorner,
                                        Varnet::Gameplay::InterpolationMode::OKLab, cells);
    for (int i = 0; i < W * H; ++i)
        board->Pieces[static_cast<std::size_t>(i)]->MainSprite->SetColor(cells[static_cast<std::size_t>(i)]);
    // All holders are initialised, then all pieces, and only then is anything held, so Hold never
    // meets a half-prepared pair.
    for (auto& holder : board->Holders)
        holder->Initialize();
    for (auto& piece : board->Pieces)
        piece->Initialize();
    // Piece i goes to holder i, which lets the pixel check look up the position by holder and the
    // colour by piece with one index.
    for (int i = 0; i < W * H; ++i)
        board->Holders[static_cast<std::size_t>(i)]->Hold(board->Pieces[static_cast<std::size_t>(i)].Get());
    Frames(30); // placement tweens settle

    Engine::NullBackend recorder(*Rt);
    // The frame is held by reference, so the recorder has to stay in scope until the screenshot is
    // taken.
    const Engine::DrawList& frame = recorder.BuildNow();
    std::string error;
    auto surface = Engine::Sdl::SdlOffscreen::Create(1080, 1920, error);
    ASSERT_NE(surface, nullptr) << error;
    const std::string path =
        std::string(PRISMORY_BINARY_DIR) + "/board-6x8-theme" + std::to_string(theme) + ".png";
    ASSERT_TRUE(surface->Screenshot(frame, path));
    auto pixels = surface->ReadBack();
    ASSERT_NE(pixels, nullptr);

    Engine::Camera* camera = Engine::Camera::main();
    for (int i = 0; i < W * H; ++i) {
        Engine::Vector3 screen =
            camera->WorldToScreenPoint(board->Holders[static_cast<std::size_t>(i)]->transform()->position());
        int x = static_cast<int>(std::lround(screen.x)), y = static_cast<int>(std::lround(screen.y));
        // Besides catching a badly fitted board, this keeps the byte offset below inside the 1080
        // x 1920 x 4 buffer.
        ASSERT_TRUE(x >= 0 && x < 1080 && y >= 0 && y < 1920)
            << "cell " << i << " is off screen: the board is not fitted";
        // Screen y counts up from the bottom but pixel rows run down from the top, so the row is
        // flipped. For x 540, y 960 the row is 959 and the offset (959 * 1080 + 540) * 4 =
        // 4145040.
        std::size_t at = (static_cast<std::size_t>(1920 - 1 - y) * 1080 + static_cast<std::size_t>(x)) * 4;
        const Engine::Color& want = cells[static_cast<std::size_t>(i)];
        // Only red, green and blue are compared; the fourth byte of the pixel is skipped.
        for (int c = 0; c < 3; ++c) {
            float got = pixels->pixels()[at + static_cast<std::size_t>(c)] / 255.0f;
            float expected = c == 0 ? want.r : (c == 1 ? want.g : want.b);
            // Six steps of an 8-bit channel are allowed: an expected 0.5 is 127.5 in bytes, so 122
            // to 133 pass.
            EXPECT_NEAR(got, expected, 6.0f / 255.0f) << "cell " << i << " channel " << c << " in " << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, BoardThemeScreenshotTest, ::testing::Values(1, 2, 3, 4));

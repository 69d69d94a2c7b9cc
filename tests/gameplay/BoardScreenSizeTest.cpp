#include "gameplay/board/BoardScreenSize.h"
#include "gameplay/level/ScreenEvents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using Varnet::Gameplay::BoardScreenSize;

namespace {

struct FitCase {
    int Width, Height;
    float Scale;
};

// Orthographic size 5 on a 1080 x 1920 screen with pieces one unit wide: 5.625 x 10 world units.
// Exact values; rounded to four places they read 1.0125, 0.5278, 1.0125, 0.8438, 0.5063.
const FitCase ReferenceCases[] = {
    {4, 6, 1.0125f},      // W = 5, H = 6: the width rule wins over 1.0556
    {8, 12, 0.52777778f}, // the height rule wins over 0.6328
    {3, 3, 1.0125f},      // sized as 5 x 5; no height rule since W = H
    {6, 6, 0.84375f},     // square: the width rule alone
    {10, 5, 0.50625f},    // wide: the width rule alone
};
constexpr float Tolerance = 1e-5f;

class BoardScreenSizeTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Rt->LoadScene("s", [] {});
    }
    void TearDown() override {
        Engine::Screen::SetSize(1080, 1920);
        EngineFixture::TearDown();
    }

    static void MakeCamera() {
        Engine::GameObject* go = Engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        go->AddComponent<Engine::Camera>()->SetOrthographicSize(5.0f);
    }

    // A board object with one piece under it whose main sprite is `pixels` / 100 units wide.
    struct Board {
        Engine::GameObject* Object;
        Engine::SpriteRenderer* PieceMain;
        BoardScreenSize* Fit;
    };
    static Board MakeBoard(float pixels) {
        Engine::GameObject* board = Engine::GameObject::Create("Board");
        Engine::GameObject* piece = Engine::GameObject::Create("Main");
        piece->transform()->SetParent(board->transform(), false);
        auto* main = piece->AddComponent<Engine::SpriteRenderer>();
        main->SetSprite(Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, pixels, pixels)));
        return {board, main, board->AddComponent<BoardScreenSize>()};
    }
};

} // namespace

TEST_F(BoardScreenSizeTest, FitScaleMatchesTheReferenceTable) {
    for (const FitCase& c : ReferenceCases)
        EXPECT_NEAR(BoardScreenSize::FitScale(1.0f, c.Width, c.Height, 5.0f, 1080, 1920), c.Scale, Tolerance)
            << c.Width << "x" << c.Height;
}

TEST_F(BoardScreenSizeTest, FitScaleScalesInverselyWithThePieceAndKeepsTheShareOfTheScreen) {
    // Pieces twice as wide halve the scale; a screen of the same shape with other pixels changes nothing.
    EXPECT_NEAR(BoardScreenSize::FitScale(2.0f, 8, 12, 5.0f, 1080, 1920), 0.52777778f / 2.0f, Tolerance);
    EXPECT_NEAR(BoardScreenSize::FitScale(1.0f, 8, 12, 5.0f, 540, 960), 0.52777778f, Tolerance);
    // A wider screen lets the height rule take over sooner.
    EXPECT_NEAR(BoardScreenSize::FitScale(1.0f, 6, 7, 5.0f, 1536, 2048), 10.0f / 7.0f / 3.0f * 1.9f,
                Tolerance);
}

TEST_F(BoardScreenSizeTest, OnWideScreensEvenASquareOrWideBoardKeepsToItsShareOfTheHeight) {
    struct Wide {
        int Width, Height, PixelWidth, PixelHeight;
    };
    for (const Wide c : {Wide{6, 6, 1536, 2048}, Wide{5, 4, 1280, 720}, Wide{10, 5, 1920, 1080}}) {
        const float scale =
            BoardScreenSize::FitScale(1.0f, c.Width, c.Height, 5.0f, c.PixelWidth, c.PixelHeight);
        const float viewWidth = 10.0f * static_cast<float>(c.PixelWidth) / static_cast<float>(c.PixelHeight);
        EXPECT_LE(scale * static_cast<float>(std::max(c.Height, 5)), 10.0f * 1.9f / 3.0f + Tolerance)
            << c.Width << "x" << c.Height << " on " << c.PixelWidth << "x" << c.PixelHeight;
        EXPECT_LE(scale * static_cast<float>(std::max(c.Width, 5)), viewWidth * 0.9f + Tolerance);
    }
}

TEST_F(BoardScreenSizeTest, ResizeMeasuresThePieceAtScaleOneAndSetsTheBoardScale) {
    MakeCamera();
    for (const FitCase& c : ReferenceCases) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        Board board = MakeBoard(100.0f);
        board.Object->transform()->SetLocalScale(
            {0.3f, 0.3f, 1.0f}); // an earlier fit must not skew the measure
        board.Fit->Resize(*board.PieceMain, c.Width, c.Height);
        const Engine::Vector3 scale = board.Object->transform()->localScale();
        EXPECT_NEAR(scale.x, c.Scale, Tolerance);
        EXPECT_NEAR(scale.y, c.Scale, Tolerance);
        EXPECT_EQ(scale.z, 1.0f);
        Engine::Object::DestroyImmediate(board.Object);
    }
}

// A banner over the top of the screen: the board shrinks about its centre so its top edge comes
// down by the banner's height, and grows back when the banner goes.
TEST_F(BoardScreenSizeTest, ACoverAtTheTopBringsTheBoardsTopEdgeDownByItsHeight) {
    MakeCamera();
    Board board = MakeBoard(100.0f);
    board.Fit->Resize(*board.PieceMain, 5, 6);
    const float before = board.Object->transform()->localScale().y;
    // World units of a piece at scale 1 and screen pixels per world unit (orthographic size 5).
    const float piece = 1.0f;
    const float pixelsPerUnit = 1920.0f / 10.0f;
    auto topEdge = [&](float scale) { return scale * piece * 6.0f * pixelsPerUnit / 2.0f; };

    Varnet::Gameplay::ScreenEvents::TopInset = 140.0f;
    Varnet::Gameplay::ScreenEvents::TopInsetChanged.Raise();
    const float covered = board.Object->transform()->localScale().y;
    EXPECT_NEAR(topEdge(before) - topEdge(covered), 140.0f, 0.5f);

    Varnet::Gameplay::ScreenEvents::TopInset = 0.0f;
    Varnet::Gameplay::ScreenEvents::TopInsetChanged.Raise();
    EXPECT_NEAR(board.Object->transform()->localScale().y, before, Tolerance);
    Engine::Object::DestroyImmediate(board.Object);
}

TEST_F(BoardScreenSizeTest, WithoutACameraTheBoardStaysAtScaleOne) {
    Board board = MakeBoard(100.0f);
    board.Object->transform()->SetLocalScale({0.3f, 0.3f, 1.0f});
    board.Fit->Resize(*board.PieceMain, 6, 6);
    EXPECT_EQ(board.Object->transform()->localScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(Logged("no camera"));
}

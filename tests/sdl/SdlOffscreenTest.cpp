#include "platform/backends/offscreen/SdlOffscreen.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

using namespace Engine;

namespace {

using Rgba = std::array<int, 4>;

// Pixel (x, y) of a read-back frame, y counted up from the bottom like the draw list.
Rgba At(const Texture& t, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(t.height() - 1 - y) * static_cast<std::size_t>(t.width()) +
                     static_cast<std::size_t>(x)) *
                    4;
    const auto& p = t.pixels();
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 2) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(actual[static_cast<std::size_t>(i)] - expected[static_cast<std::size_t>(i)]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << "," << actual[1] << "," << actual[2] << "," << actual[3]
                   << "), want (" << expected[0] << "," << expected[1] << "," << expected[2] << ","
                   << expected[3] << ")";
    return ::testing::AssertionSuccess();
}

DrawQuad Quad(Rect r, Color c, std::shared_ptr<const Texture> texture = nullptr) {
    DrawQuad q;
    q.texture = std::move(texture);
    q.corners[0] = {r.xMin(), r.yMin()};
    q.corners[1] = {r.xMax(), r.yMin()};
    q.corners[2] = {r.xMax(), r.yMax()};
    q.corners[3] = {r.xMin(), r.yMax()};
    q.color = c;
    return q;
}

std::shared_ptr<Texture> Solid(int w, int h, std::initializer_list<Rgba> pixels) {
    auto t = std::make_shared<Texture>(w, h, "solid");
    std::size_t i = 0;
    for (const Rgba& p : pixels)
        for (int c : p)
            t->pixels()[i++] = static_cast<std::uint8_t>(c);
    return t;
}

class SdlOffscreenTest : public ::testing::Test {
public:
    void SetUp() override {
        std::string error;
        Surface = Sdl::SdlOffscreen::Create(400, 300, error);
        ASSERT_NE(Surface, nullptr) << error;
    }
    std::shared_ptr<Texture> Draw(const DrawList& list) {
        Surface->Rasterise(list);
        auto pixels = Surface->ReadBack();
        EXPECT_NE(pixels, nullptr);
        return pixels;
    }
    std::unique_ptr<Sdl::SdlOffscreen> Surface;
};

const Color Blue{0, 0, 1, 1};
const Color Red{1, 0, 0, 1};

} // namespace

TEST_F(SdlOffscreenTest, ARedQuadOverABlueClearColour) {
    DrawList list;
    list.clearColor = Blue;
    list.Add(Quad({100, 50, 200, 100}, Red)); // x 100..300, y 50..150 from the bottom
    auto frame = Draw(list);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width(), 400);
    ASSERT_EQ(frame->height(), 300);
    struct Point {
        int x, y;
        Rgba expected;
    } points[] = {
        {200, 100, {255, 0, 0, 255}}, {101, 51, {255, 0, 0, 255}},  {298, 148, {255, 0, 0, 255}},
        {5, 5, {0, 0, 255, 255}},     {200, 160, {0, 0, 255, 255}}, // above the quad: y really is up
        {200, 40, {0, 0, 255, 255}},  {310, 100, {0, 0, 255, 255}}, {395, 295, {0, 0, 255, 255}},
    };
    for (const Point& p : points)
        EXPECT_TRUE(Near(At(*frame, p.x, p.y), p.expected)) << p.x << "," << p.y;
}

// The slices of a nine-sliced panel at a phone size other than the reference meet at fractional
// pixels; no line of what is behind may show between them, across or down.
TEST_F(SdlOffscreenTest, TexturedQuadsThatMeetAtAFractionalEdgeLeaveNoGap) {
    DrawList list;
    list.clearColor = Blue;
    auto red = Solid(1, 1, {{255, 0, 0, 255}});
    const float xs[] = {100.6f, 150.3f, 200.9f, 250.4f};
    const float ys[] = {50.5f, 100.7f, 150.2f};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            list.Add(Quad(Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]), Color(1, 1, 1, 1), red));
    auto frame = Draw(list);
    ASSERT_NE(frame, nullptr);
    for (int x = 102; x < 249; ++x)
        for (int y : {75, 125})
            ASSERT_TRUE(Near(At(*frame, x, y), {255, 0, 0, 255})) << x << "," << y;
    for (int y = 52; y < 149; ++y)
        for (int x : {125, 175, 225})
            ASSERT_TRUE(Near(At(*frame, x, y), {255, 0, 0, 255})) << x << "," << y;
}

TEST_F(SdlOffscreenTest, TintAndAlphaBlendOverWhatIsBelow) {
    DrawList list;
    list.clearColor = Blue;
    auto white = Solid(1, 1, {{255, 255, 255, 255}});
    list.Add(Quad({0, 0, 100, 300}, Color(1, 1, 1, 0.5f)));       // flat, half transparent
    list.Add(Quad({100, 0, 100, 300}, Color(0, 1, 0, 1), white)); // texture tinted green
    list.Add(Quad({200, 0, 100, 300}, Color(1, 1, 1, 1), Solid(1, 1, {{255, 0, 0, 64}}))); // texel alpha
    auto frame = Draw(list);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Near(At(*frame, 50, 150), {128, 128, 255, 255}, 3));
    EXPECT_TRUE(Near(At(*frame, 150, 150), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(*frame, 250, 150), {64, 0, 191, 255}, 3));
}

TEST_F(SdlOffscreenTest, TextureRowZeroIsTheTopAndUvsPickTheTexels) {
    // 2×2: top row red, green; bottom row blue, white. The default uvs show it upright.
    auto texture = Solid(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    DrawList list;
    list.Add(Quad({0, 0, 400, 300}, Color::White(), texture));
    auto frame = Draw(list);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Near(At(*frame, 20, 280), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(Near(At(*frame, 380, 280), {0, 255, 0, 255}, 8));
    EXPECT_TRUE(Near(At(*frame, 20, 20), {0, 0, 255, 255}, 8));
    EXPECT_TRUE(Near(At(*frame, 380, 20), {255, 255, 255, 255}, 8));
}

TEST_F(SdlOffscreenTest, AMirroredQuarterTurnedQuadShowsItsTextureTransposed) {
    // A piece mirrored and turned a quarter: the sprite's x axis runs up the screen and its y axis
    // to the right. Texture quadrants: top red, green; bottom blue, white (64 px, as real sprites
    // are far larger than a texel or two).
    constexpr int N = 64;
    auto texture = std::make_shared<Texture>(N, N, "quadrants");
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            Rgba c = y < N / 2 ? (x < N / 2 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255})
                               : (x < N / 2 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255});
            for (int k = 0; k < 4; ++k)
                texture->pixels()[static_cast<std::size_t>((y * N + x) * 4 + k)] =
                    static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
        }
    DrawList list;
    DrawQuad& q = list.Add();
    q.texture = texture;
    q.corners[0] = {0, 0};     // sprite bottom-left
    q.corners[1] = {0, 300};   // sprite bottom-right
    q.corners[2] = {300, 300}; // sprite top-right
    q.corners[3] = {300, 0};   // sprite top-left
    auto frame = Draw(list);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Near(At(*frame, 240, 60), {255, 0, 0, 255}, 8));     // top-left quadrant
    EXPECT_TRUE(Near(At(*frame, 240, 240), {0, 255, 0, 255}, 8));    // top-right quadrant
    EXPECT_TRUE(Near(At(*frame, 60, 60), {0, 0, 255, 255}, 8));      // bottom-left quadrant
    EXPECT_TRUE(Near(At(*frame, 60, 240), {255, 255, 255, 255}, 8)); // bottom-right quadrant
}

TEST_F(SdlOffscreenTest, AClipRectangleKeepsTheQuadInsideIt) {
    DrawList list;
    list.clearColor = Blue;
    DrawQuad q = Quad({0, 0, 400, 300}, Red);
    q.clipped = true;
    q.clip = Rect(50, 200, 100, 50); // x 50..150, y 200..250 from the bottom
    list.Add(q);
    DrawQuad empty = Quad({0, 0, 400, 300}, Red);
    empty.clipped = true;
    empty.clip = Rect(300, 10, 0, 50); // nothing passes a zero-width clip
    list.Add(empty);
    auto frame = Draw(list);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Near(At(*frame, 100, 225), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(*frame, 100, 190), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(*frame, 100, 260), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(*frame, 40, 225), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(*frame, 300, 30), {0, 0, 255, 255}));
}

TEST_F(SdlOffscreenTest, AQuadThatCannotShowIsNotDrawnAndItsSpriteIsNotDecoded) {
    // A sprite whose file is gone once its header is read: decoding it logs a line, so the log
    // tells whether the renderer asked for its pixels.
    EngineTests::TempFolder folder("offscreen-lazy");
    const std::string file = folder / "lazy.png";
    ASSERT_TRUE(Solid(2, 2, {{9, 9, 9, 255}, {9, 9, 9, 255}, {9, 9, 9, 255}, {9, 9, 9, 255}})->SavePng(file));
    std::string error;
    struct Case {
        const char* name;
        Rect rect;
        float alpha;
        bool clipped;
        Rect clip;
        bool decoded;
    } cases[] = {
        {"right of the target", {400, 0, 50, 50}, 1, false, {}, false},
        {"left of the target", {-60, 100, 60, 50}, 1, false, {}, false},
        {"above the target", {100, 300, 50, 50}, 1, false, {}, false},
        {"below the target", {100, -50, 50, 50}, 1, false, {}, false},
        {"of no width", {100, 100, 0, 50}, 1, false, {}, false},
        {"fully transparent", {100, 100, 50, 50}, 0.001f, false, {}, false},
        {"outside its clip", {100, 100, 50, 50}, 1, true, {200, 100, 50, 50}, false},
        {"one pixel on the target", {-49, 0, 50, 50}, 1, false, {}, true},
        {"faint but visible", {100, 100, 50, 50}, 0.01f, false, {}, true},
        {"inside its clip", {100, 100, 50, 50}, 1, true, {120, 100, 50, 50}, true},
    };
    for (const Case& c : cases) {
        auto lazy = Texture::LoadPngOnFirstUse(file, error);
        ASSERT_NE(lazy, nullptr) << error;
        std::filesystem::remove(file);
        DrawList list;
        list.clearColor = Blue;
        DrawQuad q = Quad(c.rect, Color(1, 1, 1, c.alpha), lazy);
        q.clipped = c.clipped;
        q.clip = c.clip;
        list.Add(q);
        EngineTests::LogCapture log;
        auto frame = Draw(list);
        EXPECT_EQ(log.All().find("lazy.png") != std::string::npos, c.decoded) << c.name;
        if (!c.decoded) {
            EXPECT_TRUE(Near(At(*frame, 125, 125), {0, 0, 255, 255})) << c.name;
        }
        ASSERT_TRUE(
            Solid(2, 2, {{9, 9, 9, 255}, {9, 9, 9, 255}, {9, 9, 9, 255}, {9, 9, 9, 255}})->SavePng(file));
    }
}

TEST_F(SdlOffscreenTest, AChangedTextureVersionIsUploadedAgain) {
    auto texture = Solid(1, 1, {{255, 0, 0, 255}});
    DrawList list;
    list.Add(Quad({0, 0, 400, 300}, Color::White(), texture));
    EXPECT_TRUE(Near(At(*Draw(list), 200, 150), {255, 0, 0, 255}));
    texture->pixels() = {0, 255, 0, 255};
    EXPECT_TRUE(Near(At(*Draw(list), 200, 150), {255, 0, 0, 255})); // unchanged version: the cached upload
    texture->MarkChanged();
    EXPECT_TRUE(Near(At(*Draw(list), 200, 150), {0, 255, 0, 255}));
}

TEST_F(SdlOffscreenTest, AScreenshotIsThePngOfTheRasterisedFrame) {
    EngineTests::TempFolder dir("shot");
    DrawList list;
    list.clearColor = Blue;
    list.Add(Quad({0, 0, 200, 150}, Red));
    ASSERT_TRUE(Surface->Screenshot(list, dir / "frame.png"));
    auto back = Texture::LoadPng(dir / "frame.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 400);
    EXPECT_EQ(back->height(), 300);
    EXPECT_TRUE(Near(At(*back, 100, 75), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(*back, 300, 225), {0, 0, 255, 255}));
}

namespace {

// A small scene on the real pipeline: a camera, a sliced panel, a rotated tinted piece, and a
// tray mask clipping a piece that sticks out of it.
class OffscreenSceneTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        std::string error;
        Surface = Sdl::SdlOffscreen::Create(540, 960, error);
        ASSERT_NE(Surface, nullptr) << error;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::SetSize(1080, 1920);
    }
    std::unique_ptr<Sdl::SdlOffscreen> Surface;
};

std::shared_ptr<const Sprite> RoundedSquare() {
    // 32×32 white with a 4 px darker frame, 32 px per unit, 6 px slice borders.
    auto t = std::make_shared<Texture>(32, 32, "Rounded");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool frame = x < 4 || y < 4 || x >= 28 || y >= 28;
            std::uint8_t* p = &t->pixels()[static_cast<std::size_t>((y * 32 + x) * 4)];
            p[0] = p[1] = p[2] = frame ? 200 : 255;
            p[3] = 255;
        }
    return Sprite::Create(t, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32.0f, SpriteBorder{6, 6, 6, 6}, "Rounded");
}

} // namespace

TEST_F(OffscreenSceneTest, ATinySceneDrawsWhereTheCameraSaysAndWritesAScreenshot) {
    NullBackend backend(*Rt);
    Rt->LoadScene("tiny", [] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.93f, 0.91f, 0.87f, 1));

        auto sprite = RoundedSquare();
        GameObject* panel = GameObject::Create("Panel");
        auto* pr = panel->AddComponent<SpriteRenderer>();
        pr->SetSprite(sprite);
        pr->SetDrawMode(SpriteDrawMode::Sliced);
        pr->SetSize({4, 3});
        pr->SetColor(Color(0.55f, 0.75f, 0.95f, 1));

        GameObject* piece = GameObject::Create("Piece");
        piece->transform()->SetPosition({0, 0.5f, 0});
        piece->transform()->SetLocalEulerZ(45);
        auto* r = piece->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetColor(Color(0.95f, 0.45f, 0.45f, 1));
        r->SetSortingOrder(5);

        GameObject* tray = GameObject::Create("Tray");
        tray->transform()->SetPosition({0, -3.5f, 0});
        tray->transform()->SetLocalScale({5, 1.5f, 1});
        tray->AddComponent<SpriteMask>()->SetSprite(sprite);
        GameObject* trayPiece = GameObject::Create("Tray Piece");
        trayPiece->transform()->SetPosition({2.5f, -3.5f, 0}); // half outside the tray's right edge
        auto* tr = trayPiece->AddComponent<SpriteRenderer>();
        tr->SetSprite(sprite);
        tr->SetColor(Color(0.45f, 0.8f, 0.5f, 1));
        tr->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    });
    Rt->Step();
    ASSERT_EQ(backend.LastFrame().Size(), 9u + 1u + 1u);

    EngineTests::TempFolder dir("scene");
    ASSERT_TRUE(Surface->Screenshot(backend.LastFrame(), dir / "tiny.png"));
    if (const char* keep = std::getenv("PRISMORY_KEEP_SCREENSHOT"))
        Surface->Screenshot(backend.LastFrame(), keep);
    auto shot = Texture::LoadPng(dir / "tiny.png");
    ASSERT_NE(shot, nullptr);

    // 96 px per unit, the world origin at (270, 480).
    EXPECT_TRUE(Near(At(*shot, 10, 900), {237, 232, 222, 255}));           // background
    EXPECT_TRUE(Near(At(*shot, 270 - 170, 480), {140, 191, 242, 255}));    // panel middle, tinted
    EXPECT_TRUE(Near(At(*shot, 270 - 190, 480), {110, 150, 190, 255}, 3)); // panel frame, darker
    EXPECT_TRUE(Near(At(*shot, 270, 528), {242, 115, 115, 255}));          // the piece on top
    // Turned 45°, the piece reaches straight up to its corner (0.707 units) and no longer covers
    // the corner of its unturned square.
    EXPECT_TRUE(Near(At(*shot, 270, 528 + 60), {190, 90, 90, 255}, 3)); // its frame, near the top corner
    EXPECT_TRUE(Near(At(*shot, 270 + 40, 528 + 40), {140, 191, 242, 255}, 3)); // the panel beside it
    // The tray piece shows inside the tray (x < 510) and is cut at its edge.
    EXPECT_TRUE(Near(At(*shot, 270 + 220, 144), {115, 204, 128, 255}));
    EXPECT_TRUE(Near(At(*shot, 270 + 260, 144), {237, 232, 222, 255}));
}

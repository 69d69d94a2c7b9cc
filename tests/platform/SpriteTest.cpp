/*
 * Exercises sprites from their geometry down to their pixels, on image files the tests write
 * themselves. WritePng and WriteText put a PNG and its JSON sidecar under Root, Resources::Load
 * turns the pair into a sprite by a path without extension, and the texture behind it decodes on
 * the first pixels() call. Resources remembers what it has loaded, failures included, so the order
 * in which a test writes, loads and damages a file decides what it sees.
 */
#include "platform/render/Sprite.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/render/Texture.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Engine;
using EngineTests::LogCapture;
using EngineTests::TempFolder;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    // Resources is shared by the whole process, so it is reset first, then pointed at this test's
    // own folder before anything is loaded by path.
    void SetUp() override {
        Resources::ResetForTesting();
        Resources::SetRoot(Root.Path());
        Sprite::RegisterLoader();
        std::filesystem::create_directories(Root / "Sprites");
    }
    // Runs before Root is destroyed, so Resources is reset while the folder it points at still
    // exists.
    void TearDown() override { Resources::ResetForTesting(); }

    // A w×h PNG whose pixel (x, y) (row 0 at the top) is (x, y, 7, 255).
    void WritePng(const std::string& relative, int w, int h) {
        Texture t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes per pixel with no padding between rows. The casts keep the low eight
                // bits, so the coordinates stored in red and green repeat from 256 on.
                std::uint8_t* p = &t.pixels()[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = 7;
                p[3] = 255;
            }
        // A failed ASSERT returns from this helper only: the test is marked as failed, but its
        // body carries on.
        ASSERT_TRUE(t.SavePng(Root / relative));
    }
    void WriteText(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(Files::WriteAtomic(Root / relative, text));
    }

    TempFolder Root{"sprite"};
};

} // namespace

TEST_F(SpriteTest, WorldSizeAndBoundsComeFromRectPixelsPerUnitAndPivot) {
    auto texture = std::make_shared<Texture>(256, 128, "atlas");
    // Size is the rect divided by pixels per unit, and the bounds start at minus pivot times size.
    // In the third case 128 / 32 = 4 and 32 / 32 = 1, so pivot (1, 0.25) puts the corner at (-4,
    // -0.25). The rect's offset of 64 in the texture plays no part.
    struct Case {
        Rect rect;
        Vector2 pivot;
        float ppu;
        Vector2 size;
        Rect bounds;
    } cases[] = {
        {{0, 0, 256, 128}, {0.5f, 0.5f}, 100, {2.56f, 1.28f}, {-1.28f, -0.64f, 2.56f, 1.28f}},
        {{0, 0, 64, 64}, {0, 0}, 64, {1, 1}, {0, 0, 1, 1}},
        {{64, 0, 128, 32}, {1, 0.25f}, 32, {4, 1}, {-4, -0.25f, 4, 1}},
        {{0, 0, 100, 50}, {0.5f, 0.5f}, 0, {1, 0.5f}, {-0.5f, -0.25f, 1, 0.5f}}, // bad ppu: the default
    };
    for (const Case& c : cases) {
        auto s = Sprite::Create(texture, c.rect, c.pivot, c.ppu);
        EXPECT_FLOAT_EQ(s->size().x, c.size.x);
        EXPECT_FLOAT_EQ(s->size().y, c.size.y);
        EXPECT_EQ(s->bounds(), c.bounds);
        EXPECT_EQ(s->name(), "atlas");
    }
}

TEST_F(SpriteTest, BordersWiderThanTheRectAreScaledDownTogether) {
    // The border's order is left, bottom, right, top. Left and right add up to 120 on a width of
    // 100, so both shrink by 100 / 120, to 25 and 75. The negative top counts as 0, which leaves
    // bottom at 30 within the height of 40, so that axis is not scaled. A null texture is accepted
    // here.
    auto s = Sprite::Create(nullptr, Rect(0, 0, 100, 40), {0.5f, 0.5f}, 100, SpriteBorder{30, 30, 90, -5});
    EXPECT_FLOAT_EQ(s->border().left, 25);
    EXPECT_FLOAT_EQ(s->border().right, 75);
    EXPECT_FLOAT_EQ(s->border().bottom, 30);
    EXPECT_FLOAT_EQ(s->border().top, 0);
}

TEST_F(SpriteTest, LoadsAPngByResourcePathWithItsSidecarAndCachesIt) {
    WritePng("Sprites/Square Piece.png", 40, 20);
    WriteText("Sprites/Square Piece.sprite.json",
              R"({"pivot": [0, 1], "pixelsPerUnit": 20, "border": [4, 3, 2, 1]})");
    auto s = Resources::Load<Sprite>("Sprites/Square Piece");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Square Piece");
    EXPECT_EQ(s->rect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(s->pivot(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 20);
    EXPECT_EQ(s->border(), (SpriteBorder{4, 3, 2, 1}));
    // 40 x 20 pixels at the sidecar's 20 pixels per unit.
    EXPECT_EQ(s->size(), Vector2(2, 1));
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->texture()->width(), 40);
    // Pixels arrive as written: row 0 at the top, RGBA.
    const auto& px = s->texture()->pixels();
    // Byte offset of pixel (9, 5): (5 * 40 + 9) * 4 = 836. Column and row differ, so swapped axes
    // or a flipped image would show.
    std::size_t at = (5 * 40 + 9) * 4;
    EXPECT_EQ(px[at], 9);
    EXPECT_EQ(px[at + 1], 5);
    EXPECT_EQ(px[at + 2], 7);
    EXPECT_EQ(px[at + 3], 255);
    // Compares the handles, not the contents: the second load must give back the same sprite.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Square Piece"), s);
}

TEST_F(SpriteTest, WithoutASidecarTheDefaultsApply) {
    WritePng("Sprites/Plain.png", 50, 100);
    auto s = Resources::Load<Sprite>("Sprites/Plain");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
    EXPECT_TRUE(s->border().IsZero());
}

TEST_F(SpriteTest, ABadSidecarIsReportedOnceAndIgnored) {
    // The cases go from text that does not parse, through a wrong top-level type, to single fields
    // that are too short, out of range or of the wrong type.
    const char* sidecars[] = {
        "not json",
        R"([1, 2])",
        R"({"pivot": [0.5]})",
        R"({"pixelsPerUnit": -3})",
        R"({"border": [1, 2, 3, -4]})",
        R"({"border": "wide"})",
    };
    for (const char* text : sidecars) {
        SCOPED_TRACE(text);
        // Every round reuses one path, so the sprite cached by the round before has to go or the
        // new sidecar would not be read.
        Resources::Unload();
        WritePng("Sprites/Odd.png", 10, 10);
        WriteText("Sprites/Odd.sprite.json", text);
        LogCapture log;
        auto s = Resources::Load<Sprite>("Sprites/Odd");
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
        EXPECT_TRUE(s->border().IsZero());
        EXPECT_EQ(log.Errors(), 1u);
        // The report must name the sidecar, since the PNG beside it is good and still loads.
        EXPECT_NE(log.All().find("Odd.sprite.json"), std::string::npos);
    }
}

TEST_F(SpriteTest, AMissingOrBrokenPngGivesNullAndOneLineNamingTheFile) {
    WriteText("Sprites/Broken.png", "this is not a png");
    // One path has no file at all, the other a file that is not a PNG. Each gets its own
    // LogCapture, so the count is per path.
    for (const char* path : {"Sprites/Missing", "Sprites/Broken"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::Load<Sprite>(path), nullptr);
        EXPECT_EQ(Resources::Load<Sprite>(path), nullptr); // remembered: no second line
        EXPECT_EQ(log.Errors(), 1u);
        EXPECT_NE(log.All().find(std::string(path) + ".png"), std::string::npos);
    }
}

// A loaded sprite has its size from the header at once, and its pixels only when first asked
// for: a run that never draws never decodes.
TEST_F(SpriteTest, ALoadedSpriteDecodesItsPixelsOnlyWhenFirstAskedFor) {
    WritePng("Sprites/Lazy.png", 30, 12);
    auto s = Resources::Load<Sprite>("Sprites/Lazy");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_EQ(s->texture()->width(), 30);
    EXPECT_EQ(s->texture()->height(), 12);
    EXPECT_EQ(s->rect(), Rect(0, 0, 30, 12));
    // Checked after width, height and rect were read, which shows that none of them triggers the
    // decode.
    EXPECT_FALSE(s->texture()->decoded());

    // A separate texture decoded at once, as the reference; loading it leaves the sprite's own
    // texture undecoded.
    auto eager = Texture::LoadPng(Root / "Sprites/Lazy.png");
    ASSERT_NE(eager, nullptr);
    EXPECT_EQ(s->texture()->pixels(), eager->pixels());
    EXPECT_TRUE(s->texture()->decoded());
}

// A backend lets a sprite's pixels go once it has its own copy; the file gives them back. Pixels
// someone may have written to, and pixels no file holds, are never let go.
TEST_F(SpriteTest, OnlyPixelsTheFileCanGiveBackAreLetGoAfterAnUpload) {
    WritePng("Sprites/Kept.png", 8, 6);
    auto eager = Texture::LoadPng(Root / "Sprites/Kept.png");
    ASSERT_NE(eager, nullptr);

    auto read = Resources::Load<Sprite>("Sprites/Kept")->texture();
    ASSERT_EQ(read->pixels(), eager->pixels());
    // These pixels were only compared, so they can go, and the next pixels() call decodes the file
    // again.
    read->ReleaseUploadedPixels();
    EXPECT_FALSE(read->decoded());
    EXPECT_EQ(read->pixels(), eager->pixels());
    EXPECT_TRUE(read->decoded());

    std::string error;
    auto written = Texture::LoadPngOnFirstUse(Root / "Sprites/Kept.png", error);
    ASSERT_NE(written, nullptr) << error;
    // The file holds 0 here, the x of pixel (0, 0). If the release dropped the edited pixels, a
    // new decode would bring that 0 back in place of 99.
    written->pixels()[0] = 99;
    written->MarkChanged();
    written->ReleaseUploadedPixels();
    EXPECT_TRUE(written->decoded());
    EXPECT_EQ(written->pixels()[0], 99);

    // Made in memory with no file behind it, so its 2 * 2 * 4 = 16 bytes must survive the release.
    Texture made(2, 2);
    made.pixels()[1] = 5;
    made.ReleaseUploadedPixels();
    EXPECT_EQ(made.pixels().size(), 16u);
    EXPECT_EQ(made.pixels()[1], 5);
}

// A file whose header reads but whose image data is cut short (or that has gone since the
// load) is reported once on first use and draws as nothing.
TEST_F(SpriteTest, AnImageThatCannotBeDecodedOnFirstUseIsReportedOnceAndTransparent) {
    struct Case {
        const char* name;
        bool removeFile;
    } cases[] = {{"Cut", false}, {"Gone", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("Sprites/") + c.name + ".png";
        WritePng(file, 64, 64);
        std::string bytes;
        ASSERT_TRUE(Files::ReadAll(Root / file, bytes));
        // Loaded while the file is still whole, so the header gives 64 x 64. The damage comes
        // afterwards and can only show at the first decode.
        auto s = Resources::Load<Sprite>(std::string("Sprites/") + c.name);
        ASSERT_NE(s, nullptr);
        if (c.removeFile)
            ASSERT_TRUE(Files::Remove(Root / file));
        else
            WriteText(file, bytes.substr(0, bytes.size() / 2));

        LogCapture log;
        const auto& px = s->texture()->pixels();
        EXPECT_EQ(px.size(), 64u * 64u * 4u);
        // The buffer keeps its full size, so callers can index it as usual; zero in every channel
        // means zero alpha as well.
        EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](std::uint8_t b) { return b == 0; }));
        // Let go after an upload, it stays transparent rather than failing again.
        s->texture()->ReleaseUploadedPixels();
        EXPECT_EQ(s->texture()->pixels().size(), px.size());
        ASSERT_EQ(log.Errors(), 1u) << log.All();
        EXPECT_NE(log.All().find(c.name + std::string(".png")), std::string::npos) << log.All();
    }
}

TEST_F(SpriteTest, LoadAllFindsThePngsOfAFolderAndNotTheirSidecars) {
    // Written B first, so the expected order A, B comes from the names and not from the order of
    // creation.
    WritePng("Sprites/B.png", 4, 4);
    WritePng("Sprites/A.png", 4, 4);
    WriteText("Sprites/A.sprite.json", R"({"pixelsPerUnit": 4})");
    auto all = Resources::LoadAll<Sprite>("Sprites");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "A");
    EXPECT_FLOAT_EQ(all[0]->pixelsPerUnit(), 4);
    EXPECT_EQ(all[1]->name(), "B");
}

TEST_F(SpriteTest, PngRoundTripKeepsEveryChannelIncludingAlpha) {
    Texture t(3, 2, "t");
    for (std::size_t i = 0; i < t.pixels().size(); ++i)
        t.pixels()[i] = static_cast<std::uint8_t>(i * 11);
    ASSERT_TRUE(t.SavePng(Root / "t.png"));
    auto back = Texture::LoadPng(Root / "t.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), t.pixels());
    // Equal pixels do not make equal textures: each object has an id of its own.
    EXPECT_NE(back->id(), t.id());
}

TEST_F(SpriteTest, SavingWhereNoFileCanBeWrittenFailsWithALogLine) {
    LogCapture log;
    Texture t(2, 2);
    EXPECT_FALSE(t.SavePng(Root / "no such folder/x.png"));
    // At least one line, not exactly one, as long as the file is named.
    EXPECT_GE(log.Errors(), 1u);
    EXPECT_NE(log.All().find("x.png"), std::string::npos);
}

/*
 * Checks that images and fonts named by path are present in the generated asset tree and carry the
 * settings expected of them. Most tests load a sprite through the fixture's Sprite helper and then
 * look at its scale, bounds, border or pixels; the font test goes straight to the file system. The
 * two tables hold the expectations, so a new or renamed asset is covered by editing a table row. A
 * sprite is asserted to exist before it is dereferenced, so a missing one ends its test with a
 * failure.
 */
#include "art/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Testing::GeneratedAssets;

// The images of the theme table, as suffixes of "Sprites/Pieces/<theme folder>".
const char* const ThemeImages[] = {
    "/Pieces/1",   "/Pieces/2",   "/Pieces/3",    "/Pieces/4",   "/Outlines/1", "/Outlines/2", "/Outlines/3",
    "/Outlines/4", "/Shadows/A2", "/Shadows/A3",  "/Shadows/B1", "/Shadows/B2", "/Shadows/B3", "/Shadows/B4",
    "/Shadows/C1", "/Shadows/C2", "/Shadows/C3",  "/Shadows/C4", "/Shadows/D1", "/Shadows/D2", "/Shadows/D3",
    "/Shadows/D4", "/Keys/top",   "/Keys/bottom", "/Keys/left",  "/Keys/right",
};

class SpriteAssetTest : public GeneratedAssets {};

// Crosses 26 suffixes with 4 themes, 104 sprites in all. The themes must therefore share one
// folder layout; an image present in just some of them fails here.
TEST_F(SpriteAssetTest, EveryThemeImageResolvesInEveryTheme) {
    for (int theme = 1; theme <= 4; ++theme)
        for (const char* suffix : ThemeImages) {
            // Gives paths such as "Sprites/Pieces/Theme 2/Shadows/A2", with no file extension.
            const std::string path = "Sprites/Pieces/Theme " + std::to_string(theme) + suffix;
            auto sprite = Sprite(path);
            ASSERT_TRUE(sprite && sprite->texture()) << path;
            // One board cell is one world unit and at least 192 texture pixels.
            EXPECT_EQ(sprite->pixelsPerUnit(), 256.0f) << path;
        }
}

TEST_F(SpriteAssetTest, BodiesAreOneCellWideWhereTheyHaveNoSideTabs) {
    // The board fitting measures template 0's body; it must read as exactly one unit wide.
    for (int theme = 1; theme <= 4; ++theme) {
        auto body = Sprite("Sprites/Pieces/Theme " + std::to_string(theme) + "/Pieces/1");
        ASSERT_TRUE(body);
        // The width and the left edge together fix the horizontal placement: from -0.5 to 0.5,
        // centred on the sprite's origin. A body of the right width but with a shifted pivot would
        // pass the first check and fail the second.
        EXPECT_FLOAT_EQ(body->bounds().width, 1.0f);
        EXPECT_FLOAT_EQ(body->bounds().xMin(), -0.5f);
        EXPECT_FLOAT_EQ(body->bounds().yMax(), 0.5f); // the tab room is below the cell only
    }
}

// One expected sprite: its load path, its exact pixels per unit, and whether it must have a border
// for nine-slicing.
struct SpriteCase {
    const char* Path;
    float PixelsPerUnit;
    bool NineSlice;
};

// Loaded by path by the board, tray, screens and effects.
const SpriteCase Sprites[] = {
    {"Square Piece", 256, false},
    {"Sprites/Square Piece", 256, false},
    {"Sprites/Board Background", 400, true},
    {"Sprites/Deck Slot", 160, true},
    {"Sprites/Tray Mask", 64, false},
    {"Sprites/Tray Background", 256, true},
    {"Sprites/Cell", 256, false},
    {"Sprites/Pieces/Dot", 256, false},
    {"Sprites/UI/Button Primary", 100, true},
    {"Sprites/UI/Button Secondary", 100, true},
    {"Sprites/UI/Button Round", 100, false},
    {"Sprites/UI/Panel", 100, true},
    {"Sprites/UI/Panel Header", 100, true},
    {"Sprites/UI/Tab Active", 100, true},
    {"Sprites/UI/Tab Inactive", 100, true},
    {"Sprites/UI/Toggle On", 100, true},
    {"Sprites/UI/Toggle Off", 100, true},
    {"Sprites/UI/Toggle Handle", 100, false},
    {"Sprites/UI/Slider Track", 100, true},
    {"Sprites/UI/Slider Fill", 100, true},
    {"Sprites/UI/Slider Handle", 100, false},
    {"Sprites/UI/Star Filled", 100, false},
    {"Sprites/UI/Star Empty", 100, false},
    {"Sprites/UI/Star Marker", 100, false},
    {"Sprites/UI/Star Row", 100, true},
    {"Sprites/UI/Chest Closed", 100, false},
    {"Sprites/UI/Chest Open", 100, false},
    {"Sprites/UI/Chest Glow", 100, false},
    {"Sprites/UI/PowerUp Hint", 100, false},
    {"Sprites/UI/PowerUp Time", 100, false},
    {"Sprites/UI/PowerUp Moves", 100, false},
    {"Sprites/UI/Video Badge", 100, false},
    {"Sprites/UI/Count Bubble", 100, true},
    {"Sprites/UI/Pill", 100, true},
    {"Sprites/UI/Pill Gold", 100, true},
    {"Sprites/UI/Button Locked", 100, true},
    {"Sprites/UI/Badge Count", 100, false},
    {"Sprites/UI/Badge Advert", 100, false},
    {"Sprites/UI/Padlock", 100, false},
    {"Sprites/UI/Level Button", 100, false},
    {"Sprites/UI/Banner", 100, true},
    {"Sprites/UI/Banner Tint", 100, true},
    {"Sprites/UI/Podium", 100, false},
    {"Sprites/UI/Leaderboard Row", 100, true},
    {"Sprites/Tutorial/Hand", 100, false},
    {"Sprites/Tutorial/Tap Mark", 100, false},
    {"Sprites/Tutorial/Hand Trail", 100, false},
    {"Sprites/Particles/Confetti 1", 100, false},
    {"Sprites/Particles/Bokeh", 100, false},
    {"SharedImage", 100, false},
    {"Icon", 100, false},
};

// Walks the table and compares each sprite with its row. A failed setting is reported with its
// path and the loop goes on, while a sprite that does not load ends the test.
TEST_F(SpriteAssetTest, EverySpriteLoadedByPathResolvesWithItsSettings) {
    for (const SpriteCase& c : Sprites) {
        auto sprite = Sprite(c.Path);
        ASSERT_TRUE(sprite && sprite->texture()) << c.Path;
        EXPECT_EQ(sprite->pixelsPerUnit(), c.PixelsPerUnit) << c.Path;
        // Works in both directions: a sliced sprite without a border fails, and so does a plain
        // sprite that has gained one.
        EXPECT_EQ(!sprite->border().IsZero(), c.NineSlice) << c.Path;
        // Both axes need the check, as a border can fit the width and still use up the height.
        // With left and right borders of 40 in a rectangle 80 wide, nothing is left to stretch, so
        // equality fails too.
        if (c.NineSlice) {
            // The stretchable middle must remain: borders that met would tear the slice.
            EXPECT_LT(sprite->border().left + sprite->border().right, sprite->rect().width) << c.Path;
            EXPECT_LT(sprite->border().bottom + sprite->border().top, sprite->rect().height) << c.Path;
        }
    }
    // Logged failures would mean a sidecar the loader ignored.
    EXPECT_TRUE(Logs.empty()) << Logs.front();
}

TEST_F(SpriteAssetTest, SquarePieceIsOpaqueToTheEdge) {
    // It doubles as the board's particle mask and the finished picture's tile.
    for (const char* path : {"Square Piece", "Sprites/Square Piece"}) {
        auto sprite = Sprite(path);
        ASSERT_TRUE(sprite && sprite->texture());
        // Pixels are four bytes each with alpha last, so the loop below visits bytes 3, 7, 11 and
        // so on.
        const auto& pixels = sprite->texture()->pixels();
        // A fatal check stops at the first bad pixel; otherwise a wrong image could print one
        // failure for each of its pixels.
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            ASSERT_EQ(pixels[i], 255) << path;
    }
}

TEST_F(SpriteAssetTest, FontsAreInTheAssetTree) {
    for (const char* weight : {"Regular", "Bold", "Light"}) {
        const std::filesystem::path font = Root() + "/Fonts/Comfortaa-" + weight + ".ttf";
        // Must be fatal and come first, because file_size throws for a file that does not exist.
        ASSERT_TRUE(std::filesystem::exists(font)) << font;
        // The size is a cheap guard against an empty or placeholder file; the font itself is not
        // parsed.
        EXPECT_GT(std::filesystem::file_size(font), 10000u) << font;
    }
}

} // namespace

/*
 * Checks font lookup, measuring and glyph drawing in the SDL rasterizer, first by calling it
 * directly and then through a Text on a canvas. The direct tests capture the log to count errors.
 * The canvas test installs the rasterizer globally, so its fixture has to remove it again
 * afterwards. Cases that need real glyphs skip themselves when the font file is not installed.
 */
#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/LogCapture.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/UiFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Engine;

namespace {

bool SystemFontsInstalled() {
    return std::filesystem::exists(std::string(Sdl::SdlTextRasterizer::SystemFontFolder) +
                                   "/Comfortaa-Regular.ttf");
}

TEST(SdlTextRasterizerTest, FontsResolveFromTheResourceTreeThenTheSystemFolder) {
    if (!SystemFontsInstalled()) GTEST_SKIP() << "fonts-comfortaa is not installed";
    EngineTests::LogCapture log;
    // The root points nowhere, so the resource tree cannot supply the font and the lookup has to
    // fall through to the system folder.
    Resources::SetRoot("/nonexistent-assets");
    Sdl::SdlTextRasterizer raster;
    ASSERT_TRUE(raster.ok());
    EXPECT_EQ(raster.ResolveFile("Fonts/Comfortaa-Bold"),
              std::string(Sdl::SdlTextRasterizer::SystemFontFolder) + "/Comfortaa-Bold.ttf");
    EXPECT_EQ(raster.ResolveFile("Fonts/NoSuchFont"), "");
    float regular = raster.Measure("Fonts/Comfortaa-Regular", 40, false, "Prismory");
    float bold = raster.Measure("Fonts/Comfortaa-Regular", 40, true, "Prismory");
    EXPECT_GT(regular, 100.0f);
    EXPECT_GT(bold, regular) << "bold uses the Bold face";
    TextRasterizer::Metrics m = raster.FontMetrics("Fonts/Comfortaa-Regular", 40, false);
    EXPECT_GT(m.ascent, 20.0f);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1);
    EXPECT_EQ(log.Errors(), 0u) << log.All();
    Resources::ResetForTesting();
}

TEST(SdlTextRasterizerTest, AMissingFontFallsBackToFixedMetricsWithOneLine) {
    EngineTests::LogCapture log;
    Sdl::SdlTextRasterizer raster;
    // Three characters at half the font size each: 3 × 20 = 60.
    EXPECT_FLOAT_EQ(raster.Measure("Fonts/NoSuchFont", 40, false, "abc"), 60.0f);
    // Measuring the same missing font again must not add a second error line.
    raster.Measure("Fonts/NoSuchFont", 40, false, "abc");
    EXPECT_EQ(log.Errors(), 1u) << log.All();
}

class SdlTextOnCanvas : public UiTests::UiFixture {
protected:
    void TearDown() override {
        // The rasterizer is global, so it is removed before the base fixture tears down.
        TextRasterizer::Set(nullptr);
        UiFixture::TearDown();
    }
};

TEST_F(SdlTextOnCanvas, ATextRasterisesGlyphsIntoItsTexture) {
    if (!SystemFontsInstalled()) GTEST_SKIP() << "fonts-comfortaa is not installed";
    TextRasterizer::Set(std::make_shared<Sdl::SdlTextRasterizer>());
    RectTransform* rt = MakeRect("Title", nullptr, {0.5f, 0.5f}, {800, 200});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Well <b>done</b>!");
    text->SetColor(Color(0.1f, 0.5f, 0.9f, 1));
    DrawList list;
    UiSystem::DrawAll(list);
    ASSERT_NE(text->texture(), nullptr);
    int inked = 0;
    const auto& px = text->texture()->pixels();
    // Every fourth byte from index 3 is a pixel's alpha; above 128 counts as inked.
    for (std::size_t i = 3; i < px.size(); i += 4)
        inked += px[i] > 128 ? 1 : 0;
    EXPECT_GT(inked, 200);
    EXPECT_NEAR(text->preferredWidth(), static_cast<float>(text->texture()->width()), 1.0f);
}

} // namespace

// The showcase as the headless game draws it (offscreen SDL renderer, SDL_ttf glyphs, virtual
// clock), compared with a stored reference picture.
//
// The reference, tests/data/showcase-1080x1920.png, is the 1080×1920 frame reduced to 270×480
// (each pixel the mean of a 4×4 block): small enough to commit, and the reduction evens out the
// sub-pixel wobble of glyph and sprite edges. The pictures match when
//   - the mean absolute difference over the red, green and blue of every pixel is below 1/255
//     (a tint or a backdrop gone wrong),
//   - and no more than 25 of the 129,600 pixels (0.02%) differ by more than 24/255 in any of
//     them (anything placed, drawn or written differently).
// The headless frame is exact (virtual clock, software rasteriser), so a rerun differs by
// nothing at all; the limits are there for another machine's build of the same packages. They
// are set to catch small faults: one letter changed on the button's label makes 93 such
// pixels, one star missing from a row 43. On a mismatch the test writes
// <build>/showcase-actual.png (at the reference's size) and <build>/showcase-diff.png (the
// reference faded, differences in orange, those over 24/255 in red).
//
// After a deliberate change of the look, look at the new picture and write it as the reference:
//   PRISMORY_UPDATE_REFERENCE=1 build/prismory_tests --gtest_filter='ShowcaseScreenshot*'

#include "platform/LogCapture.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/TextRasterizer.h"
#include "scenes/ShowcaseScene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Engine;

namespace {

constexpr int Width = 1080, Height = 1920, Reduction = 4;
constexpr int FramesBeforeShot = 45; // the masked strip part-way through its glide
constexpr double MaxMeanDifference = 1.0 / 255.0;
constexpr int LoudDifference = 24;
constexpr int MaxLoudPixels = 25;

const std::string ReferencePath = std::string(PRISMORY_SOURCE_DIR) + "/tests/data/showcase-1080x1920.png";
const std::string ActualPath = std::string(PRISMORY_BINARY_DIR) + "/showcase-actual.png";
const std::string DiffPath = std::string(PRISMORY_BINARY_DIR) + "/showcase-diff.png";

// Each pixel the mean of a factor×factor block; alpha is the screen's and always opaque.
std::shared_ptr<Texture> Reduce(const Texture& full, int factor) {
    int w = full.width() / factor, h = full.height() / factor;
    auto out = std::make_shared<Texture>(w, h, "reduced");
    const auto& src = full.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += src[(static_cast<std::size_t>(y * factor + dy) *
                                        static_cast<std::size_t>(full.width()) +
                                    static_cast<std::size_t>(x * factor + dx)) *
                                       4 +
                                   static_cast<std::size_t>(c)];
                std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(x)) *
                                4;
                out->pixels()[i + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>((sum + factor * factor / 2) / (factor * factor));
                out->pixels()[i + 3] = 255;
            }
    return out;
}

struct Comparison {
    double meanDifference = 0; // over every channel of every pixel, 0..1
    int loudPixels = 0;        // pixels with a channel off by more than LoudDifference
    std::shared_ptr<Texture> diff;
};

Comparison Compare(const Texture& actual, const Texture& reference) {
    Comparison result;
    result.diff = std::make_shared<Texture>(actual.width(), actual.height(), "diff");
    const auto& a = actual.pixels();
    const auto& r = reference.pixels();
    auto& d = result.diff->pixels();
    long long total = 0;
    int loud = 0;
    std::size_t pixels = static_cast<std::size_t>(actual.width()) * static_cast<std::size_t>(actual.height());
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            int delta = std::abs(int(a[p * 4 + c]) - int(r[p * 4 + c]));
            total += delta;
            worst = std::max(worst, delta);
        }
        if (worst > LoudDifference) ++loud;
        int grey = (int(r[p * 4]) + int(r[p * 4 + 1]) + int(r[p * 4 + 2])) / 3;
        int faded = 191 + grey / 4;
        if (worst > LoudDifference) {
            d[p * 4] = 230, d[p * 4 + 1] = 30, d[p * 4 + 2] = 30;
        } else {
            int heat = std::min(255, worst * 10);
            d[p * 4] = static_cast<std::uint8_t>(faded + (255 - faded) * heat / 255);
            d[p * 4 + 1] = static_cast<std::uint8_t>(faded - (faded - 140) * heat / 255);
            d[p * 4 + 2] = static_cast<std::uint8_t>(faded - faded * heat / 255);
        }
        d[p * 4 + 3] = 255;
    }
    result.meanDifference = static_cast<double>(total) / (static_cast<double>(pixels) * 3.0 * 255.0);
    result.loudPixels = loud;
    return result;
}

// The headless game's setup: the built asset tree, SDL_ttf text, a fixed clock and seed.
class ShowcaseScreenshot : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(Width, Height);
        Resources::SetRoot(std::string(PRISMORY_BINARY_DIR) + "/assets");
        Sprite::RegisterLoader();
        _raster = std::make_shared<Sdl::SdlTextRasterizer>();
        TextRasterizer::Set(_raster);
        Random::InitState(20261222);
        DateTime start;
        ASSERT_TRUE(DateTime::TryParse("2026-12-22T09:30:00", start));
        Clock::SetFixed(start);
        Varnet::Scenes::ShowcaseScene::Register();
    }
    void TearDown() override {
        TextRasterizer::Set(nullptr);
        _raster.reset();
        Clock::Reset();
        Resources::ResetForTesting();
        EngineFixture::TearDown();
        Screen::SetSize(1080, 1920);
    }

protected:
    std::shared_ptr<Sdl::SdlTextRasterizer> _raster;
};

TEST_F(ShowcaseScreenshot, MatchesTheReferenceAt1080x1920) {
    // The picture must be the game's: its own font through SDL_ttf, never the fixed metrics.
    ASSERT_TRUE(_raster->ok());
    ASSERT_FALSE(_raster->ResolveFile("Fonts/Comfortaa-Regular").empty())
        << "Comfortaa is missing: install fonts-comfortaa (scripts/deps)";
    ASSERT_FALSE(_raster->ResolveFile("Fonts/Comfortaa-Bold").empty());

    EngineTests::LogCapture log;
    NullBackend backend(*Rt);
    ASSERT_TRUE(Rt->LoadScene(Varnet::Scenes::ShowcaseScene::Name));
    Frames(FramesBeforeShot);
    std::string problems;
    for (const auto& line : log.Lines())
        if (line.Level != LogLevel::Info) problems += line.Text + "\n";
    EXPECT_EQ(problems, "") << "every sprite and font the showcase names must load";

    std::string error;
    auto surface = Sdl::SdlOffscreen::Create(Width, Height, error);
    ASSERT_NE(surface, nullptr) << error;
    surface->Rasterise(backend.LastFrame());
    auto frame = surface->ReadBack();
    ASSERT_NE(frame, nullptr);
    auto actual = Reduce(*frame, Reduction);

    if (const char* update = std::getenv("PRISMORY_UPDATE_REFERENCE");
        update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(actual->SavePng(ReferencePath));
        GTEST_SKIP() << "wrote the reference " << ReferencePath << "; nothing was compared";
    }

    auto reference = Texture::LoadPng(ReferencePath);
    if (reference == nullptr || reference->width() != actual->width() ||
        reference->height() != actual->height()) {
        actual->SavePng(ActualPath);
        FAIL() << "no usable reference at " << ReferencePath << " (wrote " << ActualPath
               << "); make one with PRISMORY_UPDATE_REFERENCE=1";
    }
    Comparison c = Compare(*actual, *reference);
    bool matches = c.meanDifference < MaxMeanDifference && c.loudPixels <= MaxLoudPixels;
    if (!matches) {
        actual->SavePng(ActualPath);
        c.diff->SavePng(DiffPath);
    }
    EXPECT_TRUE(matches) << "the showcase no longer looks like " << ReferencePath << ": mean difference "
                         << c.meanDifference * 255.0 << "/255 (limit 1), " << c.loudPixels
                         << " pixels off by more than " << LoudDifference << "/255 (limit " << MaxLoudPixels
                         << "). See " << ActualPath << " and " << DiffPath;
}

} // namespace

#pragma once

#include "platform/math/Color.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Texture;

// Measures and draws runs of text in pixels for the Text widget, which does the line breaking
// and the alignment itself. Fonts are named by resource path ("Fonts/Comfortaa-Bold"). The SDL
// backend supplies one over SDL_ttf; the core's default is FixedMetricTextRasterizer, whose
// made-up metrics are the same on every machine (null-backend tests).
class TextRasterizer {
public:
    struct Metrics {
        float ascent = 0;     // baseline down from the line's top
        float descent = 0;    // below the baseline
        float lineHeight = 0; // distance between baselines
    };

    virtual ~TextRasterizer() = default;

    virtual Metrics FontMetrics(const std::string& font, int pixelSize, bool bold) = 0;
    // Width of a run in pixels.
    virtual float Measure(const std::string& font, int pixelSize, bool bold, std::string_view utf8) = 0;
    // Blends the run into target (RGBA, row 0 at the top) with its left end at x and its
    // baseline at y.
    virtual void Draw(Texture& target, float x, float baseline, const std::string& font, int pixelSize,
                      bool bold, Color color, std::string_view utf8) = 0;

    // The rasterizer texts use; never null (the fixed-metric one unless a backend set another).
    static TextRasterizer& Current();
    // Null goes back to the fixed-metric default.
    static void Set(std::shared_ptr<TextRasterizer> rasterizer);
    // Bumped on every Set, so texts re-measure and redraw with the new one.
    static unsigned Generation();
};

} // namespace Engine

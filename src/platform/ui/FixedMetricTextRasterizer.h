#pragma once

#include "platform/ui/TextRasterizer.h"

namespace Engine {

// Text without a font: every character is `advance` × size wide (a bold one 10 % wider), lines
// are 1.2 × size apart, and each visible character is drawn as a solid box. Layout, wrapping and
// texture sizes come out the same on every machine, which is what the null-backend tests need.
class FixedMetricTextRasterizer : public TextRasterizer {
public:
    static constexpr float Advance = 0.5f;
    static constexpr float BoldFactor = 1.1f;
    static constexpr float LineFactor = 1.2f;
    static constexpr float AscentFactor = 0.9f;

    Metrics FontMetrics(const std::string& font, int pixelSize, bool bold) override;
    float Measure(const std::string& font, int pixelSize, bool bold, std::string_view utf8) override;
    void Draw(Texture& target, float x, float baseline, const std::string& font, int pixelSize, bool bold,
              Color color, std::string_view utf8) override;
};

} // namespace Engine

#pragma once

#include "platform/ui/FixedMetricTextRasterizer.h"
#include "platform/ui/TextRasterizer.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine::Sdl {

// Text through SDL_ttf. A font path "Fonts/Comfortaa-Bold" is read from
// "<resources root>/Fonts/Comfortaa-Bold.ttf", else from the same file name in a fallback folder
// (the system's Comfortaa folder by default), so a build without copied fonts still draws.
// Bold runs use the "-Bold" sibling of the font when there is one ("Comfortaa-Regular" →
// "Comfortaa-Bold"), else SDL_ttf's synthetic bold. A font that cannot be found is reported once
// and its text is measured and drawn with the fixed metrics instead. Fonts stay open per size
// until the rasterizer goes.
class SdlTextRasterizer : public TextRasterizer {
public:
    static constexpr const char* SystemFontFolder = "/usr/share/fonts/truetype/comfortaa";

    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // False when SDL_ttf could not start (then everything uses the fixed metrics).
    bool ok() const { return _ok; }
    void AddFallbackFolder(std::string folder) { _fallbacks.push_back(std::move(folder)); }
    // The file a font path resolves to; empty when there is none.
    std::string ResolveFile(const std::string& font) const;

    Metrics FontMetrics(const std::string& font, int pixelSize, bool bold) override;
    float Measure(const std::string& font, int pixelSize, bool bold, std::string_view utf8) override;
    void Draw(Texture& target, float x, float baseline, const std::string& font, int pixelSize, bool bold,
              Color color, std::string_view utf8) override;

private:
    TTF_Font* Open(const std::string& font, int pixelSize, bool bold);

    bool _ok = false;
    std::vector<std::string> _fallbacks;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> _fonts;
    std::set<std::string> _reported;
    FixedMetricTextRasterizer _fixed;
};

} // namespace Engine::Sdl

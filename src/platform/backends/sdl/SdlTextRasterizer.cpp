#include "platform/backends/sdl/SdlTextRasterizer.h"

#include "platform/core/Debug.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine::Sdl {

namespace {
// With an error_code a failed lookup does not throw; it counts as no such file.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// "Sans-Light" gives "Sans-Bold", and a name without a listed suffix, such as "Title", gives
// "Title-Bold". The size test also keeps the subtraction from wrapping on names shorter than the
// suffix.
std::string BoldSibling(const std::string& font) {
    for (const char* suffix : {"-Regular", "-Light", "-Medium"}) {
        std::string s(suffix);
        if (font.size() > s.size() && font.compare(font.size() - s.size(), s.size(), s) == 0)
            return font.substr(0, font.size() - s.size()) + "-Bold";
    }
    return font + "-Bold";
}
} // namespace

SdlTextRasterizer::SdlTextRasterizer() {
    _ok = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!_ok) Debug::LogError(std::string("SdlTextRasterizer: SDL_ttf could not start: ") + TTF_GetError());
    _fallbacks.emplace_back(SystemFontFolder);
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed before TTF_Quit. Null entries are failed opens that Open remembered.
    for (auto& [key, font] : _fonts)
        if (font != nullptr) TTF_CloseFont(font);
    if (_ok) TTF_Quit();
}

std::string SdlTextRasterizer::ResolveFile(const std::string& font) const {
    std::string own = Resources::FullPath(font, "ttf");
    if (Exists(own)) return own;
    // The fallback folders are searched by the last path part alone: "fonts/Sans-Bold" is looked
    // for as "Sans-Bold.ttf" in each folder in turn, and the first hit wins.
    std::string file = std::filesystem::path(font).filename().string() + ".ttf";
    for (const std::string& folder : _fallbacks) {
        std::string candidate = folder + "/" + file;
        if (Exists(candidate)) return candidate;
    }
    return {};
}

TTF_Font* SdlTextRasterizer::Open(const std::string& font, int pixelSize, bool bold) {
    if (!_ok) return nullptr;
    auto key = std::make_tuple(font, pixelSize, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    bool synthetic = false;
    std::string file;
    // A real bold file is preferred; the regular file with SDL_ttf's bold style serves only when
    // no sibling is found.
    if (bold) file = ResolveFile(BoldSibling(font));
    if (file.empty()) {
        file = ResolveFile(font);
        synthetic = bold;
    }
    TTF_Font* opened = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (opened == nullptr) {
        // Logged once per font name, however many sizes and weights of it fail.
        if (_reported.insert(font).second)
            Debug::LogError(
                "SdlTextRasterizer: font '" + font + "' could not be opened" +
                (file.empty() ? std::string(" (no such file)") : ": " + std::string(TTF_GetError())) +
                "; using fixed metrics");
    } else if (synthetic) {
        TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    }
    // A null is cached too, so a font that failed is not searched for again on every call.
    _fonts[key] = opened;
    return opened;
}

TextRasterizer::Metrics SdlTextRasterizer::FontMetrics(const std::string& font, int pixelSize, bool bold) {
    TTF_Font* f = Open(font, pixelSize, bold);
    if (f == nullptr) return _fixed.FontMetrics(font, pixelSize, bold);
    // SDL_ttf gives the descent as a negative offset from the baseline; it is negated here, so -5
    // becomes 5.
    return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
            static_cast<float>(TTF_FontLineSkip(f))};
}

float SdlTextRasterizer::Measure(const std::string& font, int pixelSize, bool bold, std::string_view utf8) {
    TTF_Font* f = Open(font, pixelSize, bold);
    if (f == nullptr) return _fixed.Measure(font, pixelSize, bold, utf8);
    int w = 0, h = 0;
    // A string_view need not end in a null character, which SDL_ttf's C strings require.
    std::string text(utf8);
    if (text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

void SdlTextRasterizer::Draw(Texture& target, float x, float baseline, const std::string& font, int pixelSize,
                             bool bold, Color color, std::string_view utf8) {
    TTF_Font* f = Open(font, pixelSize, bold);
    if (f == nullptr) {
        _fixed.Draw(target, x, baseline, font, pixelSize, bold, color, utf8);
        return;
    }
    std::string text(utf8);
    if (text.empty()) return;
    // Rendered in white because only the alpha, the glyph's coverage, is read below; the colour is
    // applied while blending.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr) return;
    // RGBA32 lays the bytes out as R, G, B, A on any byte order, so alpha is at offset 3, as the
    // loop expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr) return;
    SDL_LockSurface(rgba);
    int ox = static_cast<int>(std::lround(x));
    // The top row of the rendered text lies one ascent above the baseline: baseline 40 with ascent
    // 30 starts at row 10.
    int oy = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(f);
    auto& px = target.pixels();
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        int ty = oy + y;
        // Text may hang over any edge of the target; rows here and columns below that fall outside
        // are skipped.
        if (ty < 0 || ty >= target.height()) continue;
        for (int xx = 0; xx < rgba->w; ++xx) {
            int tx = ox + xx;
            if (tx < 0 || tx >= target.width()) continue;
            // Rows may be padded, so they are stepped by pitch, not by the width times 4.
            float a = static_cast<float>(src[y * rgba->pitch + xx * 4 + 3]) / 255.0f * color.a;
            if (a <= 0) continue;
            std::size_t o = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(target.width()) +
                             static_cast<std::size_t>(tx)) *
                            4;
            // Glyphs of neighbouring runs may overlap a little: blend "over" what is there.
            float da = static_cast<float>(px[o + 3]) / 255.0f;
            // The target holds straight alpha, so colours are weighted by their alpha and divided
            // by the result. White at 0.5 over black at 0.5 gives alpha 0.5 + 0.5 * 0.5 = 0.75 and
            // colour 0.5 / 0.75 = 0.667, stored as 170.
            float outA = a + da * (1 - a);
            const float rgb[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                float dst = static_cast<float>(px[o + static_cast<std::size_t>(c)]) / 255.0f;
                float v = outA > 0 ? (rgb[c] * a + dst * da * (1 - a)) / outA : 0;
                px[o + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            }
            px[o + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(outA, 0.0f, 1.0f) * 255));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    target.MarkChanged();
}

} // namespace Engine::Sdl

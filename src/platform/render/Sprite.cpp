/*
 * Builds immutable sprites from a texture, a rect and optional settings. Loading goes from the PNG
 * path to a texture handle, then to the JSON sidecar beside it, and ends in the same Create call
 * that code-made sprites use. The constructor is the last stop for both routes, so it clamps
 * sizes, scale and borders itself and does not rely on the parser's checks.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Debug.h"
#include "platform/render/Texture.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine {

namespace {

// Accepts only an array of exactly `count` finite numbers. On failure `out` may already be partly
// written, so callers must drop it.
bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
        // A JSON number can be valid yet too large for a float, such as 1e39, so finiteness is
        // tested after the conversion.
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

struct SpriteSettings {
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = Sprite::DefaultPixelsPerUnit;
    SpriteBorder border;
};

// Empty on success; otherwise why the sidecar was ignored.
std::string ParseSidecar(const std::string& text, SpriteSettings& out) {
    // The `false` turns exceptions off: malformed text comes back as a discarded value, which the
    // next line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "not a JSON object";
    // Values gather in a local copy and reach `out` only once every key has passed. A good pivot
    // followed by a bad border therefore leaves the caller's defaults whole, not half replaced.
    SpriteSettings s;
    if (auto it = doc.find("pivot"); it != doc.end()) {
        float p[2];
        if (!ReadNumbers(*it, p, 2)) return "\"pivot\" must be [x, y]";
        s.pivot = {p[0], p[1]};
    }
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        if (!it->is_number() || !(it->get<float>() > 0.0f))
            return "\"pixelsPerUnit\" must be a positive number";
        s.pixelsPerUnit = it->get<float>();
    }
    if (auto it = doc.find("border"); it != doc.end()) {
        float b[4];
        if (!ReadNumbers(*it, b, 4) || *std::min_element(b, b + 4) < 0.0f)
            return "\"border\" must be [left, bottom, right, top], none negative";
        s.border = {b[0], b[1], b[2], b[3]};
    }
    out = s;
    return {};
}

} // namespace

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border, std::string name)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit
                                                                          : DefaultPixelsPerUnit),
      _name(std::move(name)) {
    // A negative width or height becomes zero, which gives an empty sprite. This must come before
    // the borders are fitted, since they are measured against these sizes.
    _rect.width = std::max(0.0f, _rect.width);
    _rect.height = std::max(0.0f, _rect.height);
    // Opposite borders together never exceed the rect, so the middle never turns inside out.
    auto fit = [](float& a, float& b, float span) {
        a = std::max(0.0f, a);
        b = std::max(0.0f, b);
        // Both borders shrink by the same factor, keeping their ratio: 8 and 12 in a span of 10
        // give k = 0.5, so 4 and 6. The second test avoids dividing by zero.
        if (a + b > span && a + b > 0.0f) {
            float k = span / (a + b);
            a *= k;
            b *= k;
        }
    };
    fit(border.left, border.right, _rect.width);
    fit(border.bottom, border.top, _rect.height);
    _border = border;
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect rect, Vector2 pivot,
                                             float pixelsPerUnit, SpriteBorder border, std::string name) {
    // The name has to be read here, before the texture is moved away below.
    if (name.empty() && texture) name = texture->name();
    return std::make_shared<const Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border,
                                          std::move(name));
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Vector2 pivot,
                                             float pixelsPerUnit) {
    // Measured before the move below empties `texture`; without a texture the rect is empty.
    Rect rect = texture ? Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                               static_cast<float>(texture->height()))
                        : Rect();
    return Create(std::move(texture), rect, pivot, pixelsPerUnit);
}

Rect Sprite::bounds() const {
    Vector2 s = size();
    // A 200 by 100 rect at 100 pixels per unit with a centred pivot gives x -1, y -0.5, width 2,
    // height 1.
    return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

std::shared_ptr<const Sprite> Sprite::LoadFile(const std::string& pngPath, std::string& error) {
    // Decoded when first drawn: most runs without a window never need the pixels.
    std::shared_ptr<Texture> texture = Texture::LoadPngOnFirstUse(pngPath, error);
    if (!texture) return nullptr;

    SpriteSettings settings;
    std::filesystem::path sidecar(pngPath);
    // Only the last extension is swapped: "Square Piece.png" becomes "Square Piece.sprite.json".
    sidecar.replace_extension(".sprite.json");
    std::string text;
    // A sidecar that can't be read is no error: the defaults stand and nothing is logged.
    if (Files::ReadAll(sidecar.string(), text)) {
        if (std::string why = ParseSidecar(text, settings); !why.empty())
            Debug::LogError("Sprite: ignoring '" + sidecar.string() + "': " + why);
    }
    Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    std::string name = texture->name();
    return Create(std::move(texture), rect, settings.pivot, settings.pixelsPerUnit, settings.border,
                  std::move(name));
}

void Sprite::RegisterLoader() {
    Resources::RegisterLoader<Sprite>(
        "png", [](const std::string& fullPath, std::string& error) { return LoadFile(fullPath, error); });
}

} // namespace Engine

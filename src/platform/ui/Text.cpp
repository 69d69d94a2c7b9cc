#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {

Text::Text() {
    // Dark grey reads softer than black on the game's pale panels.
    SetColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
    // Labels on buttons must not swallow the button's taps.
    SetRaycastTarget(false);
}

// A list of level buttons shows the same few labels ("4x5") many times over: the first text to
// draw one hands its texture to the rest. Kept weakly, so a texture goes with its last text.
std::unordered_map<Text::Key, std::weak_ptr<Texture>, Text::KeyHash>& Text::SharedTextures() {
    static std::unordered_map<Key, std::weak_ptr<Texture>, KeyHash> textures;
    return textures;
}

std::size_t Text::KeyHash::operator()(const Key& k) const {
    // Every field laid end to end and hashed once by the standard hash.
    std::string bytes = k.text;
    bytes += '\0';
    bytes += k.font;
    for (float f : {k.size, k.scale, k.wrap, k.spacing, k.alignX, k.r, k.g, k.b}) {
        if (f == 0.0f) f = 0.0f; // -0 equals 0, so it must hash alike
        bytes.append(reinterpret_cast<const char*>(&f), sizeof f);
    }
    bytes += k.rich ? 'r' : '-';
    bytes += k.bold ? 'b' : '-';
    bytes.append(reinterpret_cast<const char*>(&k.rasterizer), sizeof k.rasterizer);
    return std::hash<std::string>{}(bytes);
}

std::shared_ptr<Texture> Text::SharedTexture(const Key& key) {
    auto& textures = SharedTextures();
    auto it = textures.find(key);
    return it != textures.end() ? it->second.lock() : nullptr;
}

void Text::ShareTexture(const Key& key, const std::shared_ptr<Texture>& texture) {
    auto& textures = SharedTextures();
    // Forget the textures no text holds any more once they are as many as the live ones.
    static std::size_t sweepAt = 256;
    if (textures.size() >= sweepAt) {
        std::erase_if(textures, [](const auto& entry) { return entry.second.expired(); });
        sweepAt = std::max<std::size_t>(256, textures.size() * 2);
    }
    textures[key] = texture;
}

float Text::CanvasScale() const {
    RectTransform* rt = rectTransform();
    Canvas* c = rt != nullptr ? rt->canvas() : nullptr;
    return c != nullptr ? c->scaleFactor() : 1.0f;
}

Text::Key Text::MakeKey(float scale, float wrapPixels) const {
    Key k;
    k.text = _text;
    k.font = _font;
    k.size = _fontSize;
    k.scale = scale;
    k.wrap = wrapPixels;
    k.spacing = _lineSpacing;
    k.alignX = AnchorFractions(_alignment).x;
    k.rich = _richText;
    k.bold = _bold;
    k.rasterizer = TextRasterizer::Generation();
    Color c = color();
    k.r = c.r;
    k.g = c.g;
    k.b = c.b;
    return k;
}

const TextLayout& Text::LayoutFor(const Key& key) const {
    if (_hasLayout && key == _layoutKey) return _layout;
    // Runs without a colour tag take the text's colour, fully opaque; alpha is applied on draw.
    Color base(key.r, key.g, key.b, 1.0f);
    std::vector<TextRun> runs;
    if (key.rich)
        runs = RichText::Parse(key.text, base, key.size, key.bold);
    else
        runs.push_back({key.text, base, key.size, key.bold});
    TextLayout::Settings s;
    s.font = key.font;
    s.scale = key.scale;
    s.wrapWidth = key.wrap;
    s.lineSpacing = key.spacing;
    s.alignX = key.alignX;
    s.baseSize = key.size;
    _layout = TextLayout::Build(runs, TextRasterizer::Current(), s);
    _layoutKey = key;
    _hasLayout = true;
    return _layout;
}

float Text::preferredWidth() const {
    float scale = CanvasScale();
    return LayoutFor(MakeKey(scale, 0)).width / scale;
}

float Text::preferredHeight() const {
    float scale = CanvasScale();
    RectTransform* rt = rectTransform();
    float wrap = _wrapping && rt != nullptr ? rt->rect().width * scale : 0.0f;
    return LayoutFor(MakeKey(scale, wrap)).height / scale;
}

void Text::Populate(DrawList& list, const DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || _text.empty()) return;
    Rect r = rt->rect();
    float scale = context.scale;
    Key key = MakeKey(scale, _wrapping ? r.width * scale : 0.0f);
    Color c = color();
    if (!_texture || !(key == _textureKey)) {
        // A text's first texture may be one another text already drew; a text whose string keeps
        // changing (a countdown) then draws its own and redraws that in place.
        const bool first = !_texture;
        std::shared_ptr<Texture> shared = first ? SharedTexture(key) : nullptr;
        if (shared) {
            _texture = std::move(shared);
            _textureShared = true;
        } else {
            const TextLayout& layout = LayoutFor(key);
            int w = std::max(1, static_cast<int>(std::ceil(layout.width)));
            int h = std::max(1, static_cast<int>(std::ceil(layout.height)));
            // Same size: redraw in place, so the backend updates one upload instead of gaining one.
            if (_texture && !_textureShared && _texture->width() == w && _texture->height() == h) {
                std::fill(_texture->pixels().begin(), _texture->pixels().end(), std::uint8_t{0});
            } else {
                _texture = std::make_shared<Texture>(w, h, "Text " + gameObject()->name());
                _textureShared = false;
            }
            TextRasterizer& raster = TextRasterizer::Current();
            for (const TextLayout::Piece& p : layout.pieces) {
                const TextLayout::Line& line = layout.lines[static_cast<std::size_t>(p.line)];
                raster.Draw(*_texture, p.x, line.baseline, key.font, p.pixelSize, p.bold, p.color, p.text);
            }
            _texture->MarkChanged();
            if (first) {
                ShareTexture(key, _texture);
                _textureShared = true;
            }
        }
        _textureKey = key;
        ++_rasterCount;
    }
    float tw = static_cast<float>(_texture->width()) / scale;
    float th = static_cast<float>(_texture->height()) / scale;
    Vector2 align = AnchorFractions(_alignment);
    float x = r.xMin() + (r.width - tw) * align.x;
    float top = r.yMax() - (r.height - th) * align.y;
    Color draw = tint();
    draw.a *= c.a * context.alpha;
    EmitRect(list, context, rt->CanvasMatrix(), {x, top - th, tw, th}, {0, 0, 1, 1}, _texture, draw);
}

} // namespace Engine

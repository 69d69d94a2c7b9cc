#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

class Texture;

// A string drawn in its rect: font (resource path), size (canvas units), colour, one of nine
// alignments, wrapping at the rect's width, line spacing and rich-text tags (see RichText).
//
// The text is laid out and rasterised through TextRasterizer::Current() into one texture, at the
// canvas's pixel scale so it stays crisp. The texture is redrawn only when what it shows changes
// (string, font, size, colour, wrapping width, scale); alpha — a fade, a canvas group — is
// applied when drawing and never redraws it. preferredWidth / preferredHeight are the unwrapped
// width and the height at the rect's width, for layout groups and size fitters.
class Text : public Graphic {
public:
    static constexpr const char* DefaultFont = "Fonts/Comfortaa-Regular";

    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0 ? size : _fontSize; }
    bool bold() const { return _bold; }
    void SetBold(bool on) { _bold = on; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool wrapping() const { return _wrapping; }
    void SetWrapping(bool on) { _wrapping = on; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    bool richText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }

    // Canvas units.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(DrawList& list, const DrawContext& context) override;

    // The texture of the last draw (null before the first or for an empty string), and how many
    // times it has been rasterised.
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    int rasterCount() const { return _rasterCount; }

    std::string TypeName() const override { return "Text"; }

private:
    struct Key {
        std::string text, font;
        float size = 0, scale = 0, wrap = 0, spacing = 0, alignX = 0;
        bool rich = false, bold = false;
        float r = 0, g = 0, b = 0; // colours are baked into the texture; alpha is not
        unsigned rasterizer = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    // The texture another text drew for this key, if one is still alive.
    static std::shared_ptr<Texture> SharedTexture(const Key& key);
    static void ShareTexture(const Key& key, const std::shared_ptr<Texture>& texture);
    static std::unordered_map<Key, std::weak_ptr<Texture>, KeyHash>& SharedTextures();
    Key MakeKey(float scale, float wrapPixels) const;
    const TextLayout& LayoutFor(const Key& key) const;
    float CanvasScale() const;

    std::string _text;
    std::string _font = DefaultFont;
    float _fontSize = 40.0f;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrapping = true;
    float _lineSpacing = 1.0f;
    bool _richText = true;

    mutable Key _layoutKey;
    mutable TextLayout _layout;
    mutable bool _hasLayout = false;
    Key _textureKey;
    std::shared_ptr<Texture> _texture;
    // Handed to other texts that show the same: then it is never redrawn in place.
    bool _textureShared = false;
    int _rasterCount = 0;
};

} // namespace Engine

/*
 * Turns marked-up text into styled runs, plain text, a character count or a typed-out prefix. All
 * of these pull tokens from one Scanner, so they agree on what is a tag and what is drawn. The
 * scanner keeps a stack of open tags; Parse reads it after a tag to work out the current style,
 * and VisiblePrefix reads it at the end to close what is still open. Malformed markup is no error:
 * it comes out as characters.
 */
#include "platform/ui/RichText.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Engine {

namespace {

enum class TagKind { Bold, Color, Size };

// Only the field that belongs to kind carries a value: color for Color, size for Size, neither for
// Bold.
struct OpenTag {
    TagKind kind;
    Color color;
    float size = 0;
};

// raw is a view into the scanned text, so that text must outlive the token. Tags fill in tag as
// well, a closing one with the entry it closed.
struct Token {
    enum Type { Char, Open, Close } type = Char;
    std::string_view raw;
    OpenTag tag{TagKind::Bold, {}, 0};
};

// Reads the length of a UTF-8 sequence from the high bits of its first byte: 0xE2 shifted right by
// 4 is 0xE, so three bytes.
std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1; // a stray continuation byte counts as one character rather than swallowing others
}

// Strips one pair of matching quotes. A lone or mismatched quote stays in the value, which the
// colour and size parsers then reject.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseColorValue(std::string_view v, Color& out) {
    v = Unquote(v);
    if (v.empty()) return false;
    if (v.front() == '#') {
        // Seven characters are # with RRGGBB, nine add AA; shorter forms such as #FFF are refused,
        // so their tag is drawn as text.
        if (v.size() != 7 && v.size() != 9) return false;
        std::string s(v);
        return Color::TryParseHtml(s.c_str(), out);
    }
    return RichText::TryParseColorName(v, out);
}

// Accepts digits with at most one dot, so signs, exponents and units fail: "12.5" passes, "-3" and
// "1e3" do not. A lone "." gets through the loop but converts to 0 and is refused by the last
// check.
bool ParseSizeValue(std::string_view v, float& out) {
    v = Unquote(v);
    if (v.empty() || v.size() > 8) return false;
    bool dot = false;
    for (char c : v) {
        if (c == '.' && !dot) {
            dot = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // strtof needs a terminated string, which a string_view does not promise.
    std::string s(v);
    out = std::strtof(s.c_str(), nullptr);
    return out > 0;
}

// These spellings serve both to match closing tags in the scanner and to write them in
// VisiblePrefix, so they must agree with the opening forms TryTag accepts.
const char* TagName(TagKind k) {
    switch (k) {
    case TagKind::Bold:
        return "b";
    case TagKind::Color:
        return "color";
    case TagKind::Size:
        return "size";
    }
    return "";
}

// Walks the text as the drawer reads it: each valid tag one token, everything else one character.
class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}

    bool Next(Token& token) {
        if (_pos >= _text.size()) return false;
        // A failed TryTag leaves the position and the stack alone, so the '<' is then taken as an
        // ordinary character.
        if (_text[_pos] == '<' && TryTag(token)) return true;
        // Capped at what is left, so a sequence cut off at the end of the text is not read past
        // it.
        std::size_t n =
            std::min(CodePointLength(static_cast<unsigned char>(_text[_pos])), _text.size() - _pos);
        token = {};
        token.type = Token::Char;
        token.raw = _text.substr(_pos, n);
        _pos += n;
        return true;
    }
    const std::vector<OpenTag>& open() const { return _open; }

private:
    // Takes the text up to the next '>' as a candidate. In "<<b>" the first candidate is "<b",
    // which fails, so one '<' is drawn and the scan then finds the real tag.
    bool TryTag(Token& token) {
        std::size_t end = _text.find('>', _pos);
        if (end == std::string_view::npos) return false;
        std::string_view inner = _text.substr(_pos + 1, end - _pos - 1);
        std::string_view raw = _text.substr(_pos, end - _pos + 1);
        if (!inner.empty() && inner.front() == '/') {
            std::string_view name = inner.substr(1);
            // Crossed tags do not close: in "<b><size=20>x</b>" the innermost tag is size, so
            // "</b>" is drawn and both tags stay open.
            if (_open.empty() || name != TagName(_open.back().kind)) return false;
            token = {};
            token.type = Token::Close;
            token.raw = raw;
            token.tag = _open.back();
            _open.pop_back();
            _pos = end + 1;
            return true;
        }
        OpenTag tag{TagKind::Bold, {}, 0};
        if (inner == "b") {
            tag.kind = TagKind::Bold;
        } else if (inner.substr(0, 6) == "color=") {
            tag.kind = TagKind::Color;
            if (!ParseColorValue(inner.substr(6), tag.color)) return false;
        } else if (inner.substr(0, 5) == "size=") {
            tag.kind = TagKind::Size;
            if (!ParseSizeValue(inner.substr(5), tag.size)) return false;
        } else {
            return false;
        }
        token = {};
        token.type = Token::Open;
        token.raw = raw;
        token.tag = tag;
        _open.push_back(tag);
        _pos = end + 1;
        return true;
    }

    std::string_view _text;
    std::size_t _pos = 0;
    std::vector<OpenTag> _open;
};

struct NamedColor {
    const char* name;
    const char* hex;
};
// Names must be lower case here, because the lookup lowers its input before comparing.
constexpr NamedColor Named[] = {
    {"aqua", "#00FFFF"},    {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},    {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"green", "#008000"},
    {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
    {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#FFA500"},  {"purple", "#800080"},   {"red", "#FF0000"},       {"silver", "#C0C0C0"},
    {"teal", "#008080"},    {"white", "#FFFFFF"},    {"yellow", "#FFFF00"},
};

} // namespace

bool RichText::TryParseColorName(std::string_view name, Color& out) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& n : Named)
        if (lower == n.name) return Color::TryParseHtml(n.hex, out);
    return false;
}

// Collects characters into the current run and cuts it at each tag. The scanner has already
// updated its stack when a tag token is returned, so the next run gets the style that holds after
// that tag.
std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, float baseSize, bool baseBold) {
    std::vector<TextRun> runs;
    Scanner scan(text);
    Token t;
    auto style = [&](TextRun& run) {
        run.color = baseColor;
        run.size = baseSize;
        run.bold = baseBold;
        // Goes from outermost to innermost, so a nested colour or size overrides the one around
        // it; when the inner tag closes, the outer value applies again.
        for (const OpenTag& o : scan.open()) {
            if (o.kind == TagKind::Bold) run.bold = true;
            if (o.kind == TagKind::Color) run.color = o.color;
            if (o.kind == TagKind::Size) run.size = o.size;
        }
    };
    TextRun current;
    style(current);
    while (scan.Next(t)) {
        if (t.type == Token::Char) {
            current.text.append(t.raw);
            continue;
        }
        // Tags that follow one another directly leave an empty run between them, which is dropped.
        if (!current.text.empty()) runs.push_back(current);
        current = {};
        style(current);
    }
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    Scanner scan(text);
    Token t;
    while (scan.Next(t))
        if (t.type == Token::Char) out.append(t.raw);
    return out;
}

int RichText::VisibleLength(std::string_view text) {
    int n = 0;
    Scanner scan(text);
    Token t;
    while (scan.Next(t))
        if (t.type == Token::Char) ++n;
    return n;
}

// For "<b>abc</b>" and 2 the loop copies "<b>ab" and stops before the closing tag, which is then
// added from the stack, giving "<b>ab</b>".
std::string RichText::VisiblePrefix(std::string_view text, int visibleCharacters) {
    if (visibleCharacters >= VisibleLength(text)) return std::string(text);
    std::string out;
    if (visibleCharacters <= 0) return out;
    Scanner scan(text);
    Token t;
    int shown = 0;
    // The count is tested before the next token is read, so tags after the last shown character
    // are not taken in.
    while (shown < visibleCharacters && scan.Next(t)) {
        out.append(t.raw);
        if (t.type == Token::Char) ++shown;
    }
    const std::vector<OpenTag>& open = scan.open();
    // Innermost first, since a closing tag counts only for the innermost open one.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        out += std::string("</") + TagName(it->kind) + ">";
    return out;
}

// With 10 characters, a progress of 1.1 rounds to 11 and is held at 10.
int RichText::VisibleCountAt(int visibleLength, float easedProgress) {
    // Eases that overshoot (OutBack) must not show more than there is, nor less than nothing.
    return Mathf::Clamp(Mathf::RoundToInt(static_cast<float>(visibleLength) * easedProgress), 0,
                        visibleLength);
}

} // namespace Engine

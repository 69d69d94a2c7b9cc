#pragma once

#include "platform/math/Color.h"
#include "platform/ui/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The rich-text markup of texts: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> (also
// quoted) … </color>, <b> … </b> and <size=N> … </size>, nested. A closing tag counts only when
// it closes the innermost open tag; tags left open run to the end. Anything else in angle
// brackets (an unknown tag, a bad value, a stray closing tag) is ordinary text and drawn as such.
// Characters are counted in code points of the text without its tags.
class RichText {
public:
    // The text split into runs of one style, starting from the base style.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize,
                                      bool baseBold = false);
    // The text as drawn, without its tags.
    static std::string StripTags(std::string_view text);
    static int VisibleLength(std::string_view text);
    // The first `visibleCharacters` characters with every tag met on the way copied whole and
    // the tags still open closed at the end; the whole text when the count reaches its length.
    static std::string VisiblePrefix(std::string_view text, int visibleCharacters);
    // Letter-by-letter typing: round-half-to-even(tag-free length × eased progress) characters.
    static int VisibleCountAt(int visibleLength, float easedProgress);
    // Named colours for <color=name>.
    static bool TryParseColorName(std::string_view name, Color& out);
};

} // namespace Engine

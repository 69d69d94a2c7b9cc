#pragma once

#include "platform/math/Color.h"
#include "platform/ui/TextRun.h"

#include <string>
#include <vector>

namespace Engine {

class TextRasterizer;

// Line breaking and alignment of styled runs, in pixels, through a rasterizer's metrics. Words
// break at spaces and '\n'; the spaces at a break are dropped; a word wider than the line stays
// whole on a line of its own. Lines are lineHeight × lineSpacing apart and each is shifted by
// alignX (0 left, 0.5 centre, 1 right) within the widest line.
class TextLayout {
public:
    struct Settings {
        std::string font;
        float scale = 1.0f;     // pixels per canvas unit (run sizes are in canvas units)
        float wrapWidth = 0.0f; // pixels; 0 or less: no wrapping
        float lineSpacing = 1.0f;
        float alignX = 0.0f;
        float baseSize = 40.0f; // canvas units; the height of an empty line
    };
    struct Piece {
        std::string text;
        Color color;
        int pixelSize = 0;
        bool bold = false;
        float x = 0;
        float width = 0;
        int line = 0;
    };
    struct Line {
        float top = 0;
        float baseline = 0;
        float width = 0;
        float height = 0;
    };

    static TextLayout Build(const std::vector<TextRun>& runs, TextRasterizer& rasterizer,
                            const Settings& settings);

    float width = 0;
    float height = 0;
    std::vector<Piece> pieces;
    std::vector<Line> lines;
};

} // namespace Engine

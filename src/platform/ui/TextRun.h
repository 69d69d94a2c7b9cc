#pragma once

#include "platform/math/Color.h"

#include <string>

namespace Engine {

// A stretch of text in one style: what the rich-text parser gives the layout.
struct TextRun {
    std::string text; // UTF-8
    Color color;
    float size = 0; // canvas units
    bool bold = false;
};

} // namespace Engine

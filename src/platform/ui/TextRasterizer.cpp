/*
 * Keeps the one rasterizer shared by all texts, with a counter raised at each replacement; Text
 * stores that counter in its keys, so layouts and textures from an earlier rasterizer no longer
 * match.
 */
#include "platform/ui/TextRasterizer.h"

#include "platform/ui/FixedMetricTextRasterizer.h"

namespace Engine {

namespace {
struct RasterizerState {
    std::shared_ptr<TextRasterizer> current = std::make_shared<FixedMetricTextRasterizer>();
    unsigned generation = 1;
};
// Created on first use, with the default already in place.
RasterizerState& State() {
    static RasterizerState state;
    return state;
}
} // namespace

TextRasterizer& TextRasterizer::Current() {
    return *State().current;
}

void TextRasterizer::Set(std::shared_ptr<TextRasterizer> rasterizer) {
    State().current = rasterizer ? std::move(rasterizer) : std::make_shared<FixedMetricTextRasterizer>();
    ++State().generation;
}

unsigned TextRasterizer::Generation() {
    return State().generation;
}

} // namespace Engine

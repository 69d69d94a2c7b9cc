/*
 * Builds the layout in three passes: runs are cut into measured atoms, atoms are placed greedily
 * on lines, then font metrics give each line its top and baseline and the pieces are shifted for
 * alignment. Measuring, placing and metrics all turn canvas sizes into pixels through PixelSize,
 * so the widths match the sizes stored in the pieces.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/TextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Points into the caller's runs, so it is usable only while Build runs; the pieces copy what they
// need.
struct Part {
    const TextRun* run;
    std::string text;
    float width;
};

enum class AtomType { Word, Space, Newline };

struct Atom {
    AtomType type;
    std::vector<Part> parts; // a word may span runs ("he<b>llo</b>")
    float width = 0;
};

// Rounds to the nearest pixel but never below 1: size 40 at scale 1.5 gives 60, size 0.3 at scale
// 1 gives 1.
int PixelSize(float size, float scale) {
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

} // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, TextRasterizer& rasterizer,
                             const Settings& s) {
    auto measure = [&](const TextRun& run, const std::string& text) {
        return rasterizer.Measure(s.font, PixelSize(run.size, s.scale), run.bold, text);
    };

    // Split into words, spaces and line breaks.
    std::vector<Atom> atoms;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                atoms.push_back({AtomType::Newline, {}, 0});
                ++i;
            } else if (c == ' ') {
                Part p{&run, " ", measure(run, " ")};
                atoms.push_back({AtomType::Space, {p}, p.width});
                ++i;
            } else {
                std::size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\n')
                    ++j;
                Part p{&run, t.substr(i, j - i), 0};
                p.width = measure(run, p.text);
                // At i == 0 nothing in this run has separated the text from the last word, so both
                // must wrap as one.
                if (!atoms.empty() && atoms.back().type == AtomType::Word && i == 0) {
                    atoms.back().parts.push_back(p); // continues the word of the previous run
                    atoms.back().width += p.width;
                } else {
                    atoms.push_back({AtomType::Word, {p}, p.width});
                }
                i = j;
            }
        }
    }

    TextLayout out;
    int line = 0;
    float x = 0;
    bool lineHasWord = false;
    // Spaces wait here until the next word shows whether the line goes on or wraps. The pointers
    // stay valid because atoms no longer grows.
    std::vector<const Atom*> pendingSpaces;
    auto place = [&](const Part& p) {
        out.pieces.push_back(
            {p.text, p.run->color, PixelSize(p.run->size, s.scale), p.run->bold, x, p.width, line});
        x += p.width;
    };
    auto breakLine = [&] {
        ++line;
        x = 0;
        lineHasWord = false;
        pendingSpaces.clear();
    };
    for (const Atom& a : atoms) {
        if (a.type == AtomType::Newline) {
            for (const Atom* sp : pendingSpaces)
                place(sp->parts[0]);
            breakLine();
            continue;
        }
        if (a.type == AtomType::Space) {
            pendingSpaces.push_back(&a);
            continue;
        }
        float spaces = 0;
        for (const Atom* sp : pendingSpaces)
            spaces += sp->width;
        // With wrapWidth 100, x 60, a space of 10 and a word of 35, 105 exceeds the limit: the
        // space is dropped and the word starts the next line at 0. lineHasWord stops an overlong
        // word from leaving an empty line before it, and 0.01 absorbs float rounding when text
        // fits exactly.
        if (s.wrapWidth > 0 && lineHasWord && x + spaces + a.width > s.wrapWidth + 0.01f) {
            breakLine();
        } else {
            for (const Atom* sp : pendingSpaces)
                place(sp->parts[0]);
            pendingSpaces.clear();
        }
        for (const Part& p : a.parts)
            place(p);
        lineHasWord = true;
    }
    // Trailing spaces take no room: they would only push centred text off centre.

    out.lines.resize(static_cast<std::size_t>(line) + 1);
    TextRasterizer::Metrics base = rasterizer.FontMetrics(s.font, PixelSize(s.baseSize, s.scale), false);
    // Each line takes the largest metrics among its pieces, so mixed sizes share one baseline.
    std::vector<TextRasterizer::Metrics> metrics(out.lines.size(), TextRasterizer::Metrics{0, 0, 0});
    std::vector<bool> seen(out.lines.size(), false);
    for (const Piece& p : out.pieces) {
        auto li = static_cast<std::size_t>(p.line);
        TextRasterizer::Metrics m = rasterizer.FontMetrics(s.font, p.pixelSize, p.bold);
        metrics[li].ascent = std::max(metrics[li].ascent, m.ascent);
        metrics[li].descent = std::max(metrics[li].descent, m.descent);
        metrics[li].lineHeight = std::max(metrics[li].lineHeight, m.lineHeight);
        seen[li] = true;
        out.lines[li].width = std::max(out.lines[li].width, p.x + p.width);
    }
    float top = 0;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        // A line without pieces, such as one between two newlines, takes the base size's metrics
        // and keeps its height.
        TextRasterizer::Metrics m = seen[i] ? metrics[i] : base;
        Line& l = out.lines[i];
        l.top = top;
        l.baseline = top + m.ascent;
        l.height = m.lineHeight;
        // Spacing stretches the step between lines, not the last line's height: two lines of 20 at
        // spacing 1.5 have tops 0 and 30 and a total height of 50.
        top += m.lineHeight * s.lineSpacing;
        out.width = std::max(out.width, l.width);
    }
    out.height = out.lines.empty() ? 0 : out.lines.back().top + out.lines.back().height;
    // Needs the final widest width, hence a separate pass: a line of 60 within 100 moves by 20
    // when centred.
    for (Piece& p : out.pieces) {
        const Line& l = out.lines[static_cast<std::size_t>(p.line)];
        p.x += (out.width - l.width) * s.alignX;
    }
    return out;
}

} // namespace Engine

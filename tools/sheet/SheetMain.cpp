// Puts screenshots side by side on one labelled sheet, for review: the screens sheet that
// scripts/screens writes. Usage: prismory_screensheet OUT.png TITLE LABEL=FILE.png ...
// Every picture is scaled to the same height; a picture that cannot be read gets an empty,
// labelled frame, so a missing screen shows as missing rather than vanishing.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Upper limit only: a sheet with fewer entries gets one column per entry.
constexpr int Columns = 8;
constexpr int ThumbHeight = 640;
constexpr int Margin = 48;
constexpr int Gap = 32;
// Strip under each picture; its label's baseline sits 40 below the picture, so text shrunk to the
// cell width stays clear of the next row.
constexpr int LabelHeight = 56;
constexpr int TitleHeight = 96;

// The palette's paper shade behind the pictures and its ink for the labels.
constexpr double Backdrop[3] = {0.918, 0.902, 0.878};
constexpr double Ink[3] = {0.27, 0.31, 0.38};

// Entry has no destructor and its copies share the Picture pointer, so main alone releases each
// surface, once, after the sheet is written.
struct Entry {
    std::string Label;
    cairo_surface_t* Picture = nullptr; // null: could not be read
    int Width = 0;                      // once scaled to ThumbHeight
};

// Draws one line of text centred in the span from x to x + maxWidth, with y as the baseline, not
// the top. Text wider than the span is set smaller in proportion: an advance of 600 in a span of
// 300 turns size 28 into 14.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, double maxWidth,
           bool bold) {
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (e.x_advance > maxWidth) {
        cairo_set_font_size(cr, size * maxWidth / e.x_advance);
        // Measured again because the centring below needs the advance at the reduced size.
        cairo_text_extents(cr, text.c_str(), &e);
    }
    cairo_set_source_rgb(cr, Ink[0], Ink[1], Ink[2]);
    cairo_move_to(cr, x + (maxWidth - e.x_advance) / 2, y);
    cairo_show_text(cr, text.c_str());
}

} // namespace

int main(int argc, char** argv) {
    // At least one LABEL=FILE is required, which also keeps the column count used as a divisor
    // below above zero.
    if (argc < 4) {
        std::fprintf(stderr, "usage: prismory_screensheet OUT.png TITLE LABEL=FILE.png ...\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string title = argv[2];
    std::vector<Entry> entries;
    int missing = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Splits at the first '=', so a path may contain one but a label cannot.
        const std::size_t eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "prismory_screensheet: '%s' is not LABEL=FILE\n", arg.c_str());
            return 2;
        }
        Entry entry{arg.substr(0, eq)};
        // On failure cairo hands back an error surface rather than null, hence the status check
        // and the destroy in the failing branch.
        cairo_surface_t* picture = cairo_image_surface_create_from_png(arg.substr(eq + 1).c_str());
        if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS &&
            cairo_image_surface_get_height(picture) > 0) {
            entry.Picture = picture;
            // Integer arithmetic that keeps the aspect ratio: 1080x1920 gives 1080 * 640 / 1920 =
            // 360.
            entry.Width = cairo_image_surface_get_width(picture) * ThumbHeight /
                          cairo_image_surface_get_height(picture);
        } else {
            cairo_surface_destroy(picture);
            std::fprintf(stderr, "prismory_screensheet: cannot read '%s'\n", arg.substr(eq + 1).c_str());
            // A missing picture is given a 9:16 portrait frame, 360 wide.
            entry.Width = ThumbHeight * 9 / 16;
            ++missing;
        }
        entries.push_back(entry);
    }

    int cell = 0;
    for (const Entry& e : entries)
        cell = std::max(cell, e.Width);
    const int columns = std::min<int>(Columns, static_cast<int>(entries.size()));
    // Rounds up so a part-filled last row counts: 10 entries in 8 columns give (10 + 7) / 8 = 2.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int width = 2 * Margin + columns * cell + (columns - 1) * Gap;
    const int height = Margin + TitleHeight + rows * (ThumbHeight + LabelHeight + Gap) + Margin;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, Backdrop[0], Backdrop[1], Backdrop[2]);
    cairo_paint(cr);
    Label(cr, title, Margin, Margin + 56, 56, width - 2 * Margin, true);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        // Every cell is as wide as the widest picture; narrower ones are centred, so 300 in a cell
        // of 360 moves right by 30.
        const double x = Margin + col * (cell + Gap) + (cell - e.Width) / 2.0;
        const double y = Margin + TitleHeight + row * (ThumbHeight + LabelHeight + Gap);
        if (e.Picture != nullptr) {
            // The save and restore pair confines the shift and scale to this picture; the label
            // below is placed in sheet coordinates.
            cairo_save(cr);
            const double scale = static_cast<double>(ThumbHeight) / cairo_image_surface_get_height(e.Picture);
            cairo_translate(cr, x, y);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, e.Picture, 0, 0);
            // The filter belongs to the current source pattern, which the call above has just
            // replaced, so it has to be set afterwards for each picture.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            cairo_set_source_rgb(cr, Ink[0], Ink[1], Ink[2]);
            cairo_set_line_width(cr, 4);
            // Inset by half the line width of 4, so the stroke stays inside the frame's bounds.
            cairo_rectangle(cr, x + 2, y + 2, e.Width - 4, ThumbHeight - 4);
            cairo_stroke(cr);
            Label(cr, "missing", x, y + ThumbHeight / 2.0, 32, e.Width, false);
        }
        Label(cr, e.Label, Margin + col * (cell + Gap), y + ThumbHeight + 40, 28, cell, false);
    }
    cairo_destroy(cr);
    const cairo_status_t written = cairo_surface_write_to_png(sheet, out.c_str());
    cairo_surface_destroy(sheet);
    for (Entry& e : entries)
        if (e.Picture != nullptr) cairo_surface_destroy(e.Picture);
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "prismory_screensheet: cannot write '%s'\n", out.c_str());
        return 1;
    }
    // The sheet is written even with pictures missing; the exit code 1 still tells the calling
    // script.
    return missing > 0 ? 1 : 0;
}

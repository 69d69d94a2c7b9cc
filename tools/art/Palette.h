#pragma once

#include <cairo.h>

namespace Varnet::Art {

// The restrained colours of the interface: warm paper, slate ink, one muted teal accent and a
// soft gold for rewards. The puzzle supplies the strong colours; nothing here competes.
struct Rgb {
    double R;
    double G;
    double B;

    void Use(cairo_t* cr, double alpha = 1.0) const { cairo_set_source_rgba(cr, R, G, B, alpha); }
    Rgb Mix(const Rgb& other, double t) const {
        return {R + (other.R - R) * t, G + (other.G - G) * t, B + (other.B - B) * t};
    }
};

struct Palette {
    static constexpr Rgb White{1.0, 1.0, 1.0};
    static constexpr Rgb Paper{0.988, 0.979, 0.963};
    static constexpr Rgb PaperShade{0.918, 0.902, 0.878};
    static constexpr Rgb Line{0.85, 0.83, 0.8};
    static constexpr Rgb Ink{0.27, 0.31, 0.38};
    static constexpr Rgb InkSoft{0.57, 0.6, 0.66};
    static constexpr Rgb Accent{0.36, 0.66, 0.64};
    static constexpr Rgb AccentLight{0.5, 0.76, 0.73};
    static constexpr Rgb AccentDark{0.27, 0.54, 0.53};
    static constexpr Rgb Gold{0.97, 0.78, 0.36};
    static constexpr Rgb GoldLight{1.0, 0.9, 0.58};
    static constexpr Rgb GoldDark{0.85, 0.6, 0.24};
    static constexpr Rgb Coral{0.93, 0.55, 0.49};
    static constexpr Rgb CoralDark{0.82, 0.43, 0.38};
    static constexpr Rgb Lavender{0.68, 0.65, 0.88};
    static constexpr Rgb Sky{0.55, 0.73, 0.92};
    static constexpr Rgb Mint{0.58, 0.83, 0.73};
    static constexpr Rgb Peach{0.98, 0.75, 0.62};
    static constexpr Rgb Wood{0.8, 0.58, 0.4};
    static constexpr Rgb WoodDark{0.62, 0.42, 0.29};
    static constexpr Rgb Silver{0.78, 0.8, 0.86};
    static constexpr Rgb Bronze{0.86, 0.62, 0.47};
    static constexpr Rgb Shadow{0.13, 0.15, 0.22};
};

} // namespace Varnet::Art

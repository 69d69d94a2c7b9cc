/*
 * Maps each colour vision mode to its stored word and its settings label, and a stored word back
 * to its mode.
 */
#include "colors/ColorVision.h"

namespace Varnet::Colors {

// Normal leaves the switch for the final return, so a value outside the enumerators reads as
// "normal" too.
std::string_view ColorVisionName(ColorVision vision) {
    switch (vision) {
    case ColorVision::Normal:
        break;
    case ColorVision::Protan:
        return "protan";
    case ColorVision::Deutan:
        return "deutan";
    case ColorVision::Tritan:
        return "tritan";
    }
    return "normal";
}

std::optional<ColorVision> ParseColorVision(std::string_view name) {
    // Compares against ColorVisionName itself, so the words are spelled in one place; a new mode
    // must join this list to be parsed.
    for (ColorVision vision :
         {ColorVision::Normal, ColorVision::Protan, ColorVision::Deutan, ColorVision::Tritan})
        if (name == ColorVisionName(vision)) return vision;
    return std::nullopt;
}

std::string_view ColorVisionLabel(ColorVision vision) {
    switch (vision) {
    case ColorVision::Normal:
        break;
    case ColorVision::Protan:
        return "Red-weak (protan)";
    case ColorVision::Deutan:
        return "Green-weak (deutan)";
    case ColorVision::Tritan:
        return "Blue-weak (tritan)";
    }
    return "Normal";
}

} // namespace Varnet::Colors

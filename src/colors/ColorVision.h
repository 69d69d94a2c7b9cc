#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Varnet::Colors {

// How the player sees colour. Normal paints the authored gradients; the other three are the
// common dichromacies, for which the game remaps each board so that no two cells look alike.
enum class ColorVision { Normal = 0, Protan = 1, Deutan = 2, Tritan = 3 };

// The three modes that change what is painted, in the order every table lists them.
inline constexpr std::array<ColorVision, 3> Deficiencies = {ColorVision::Protan, ColorVision::Deutan,
                                                            ColorVision::Tritan};

// "normal", "protan", "deutan", "tritan": the stored preference value and the command-line word.
std::string_view ColorVisionName(ColorVision vision);
// The words above, exactly (lower case); anything else gives nothing.
std::optional<ColorVision> ParseColorVision(std::string_view name);
// The settings row's words: "Normal", "Red-weak (protan)", "Green-weak (deutan)", "Blue-weak (tritan)".
std::string_view ColorVisionLabel(ColorVision vision);

} // namespace Varnet::Colors

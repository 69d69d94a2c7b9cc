#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// How the local ad network answers, as chosen on the command line: Normal is what a player
// gets; Instant shows every advert for one frame and pays at once; NoFill and Error make every
// load fail that way; Off means no advertising layer at all.
enum class AdsMode { Off, Instant, Normal, NoFill, Error };

inline std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "off") return AdsMode::Off;
    if (text == "instant") return AdsMode::Instant;
    if (text == "normal") return AdsMode::Normal;
    if (text == "nofill") return AdsMode::NoFill;
    if (text == "error") return AdsMode::Error;
    return std::nullopt;
}

} // namespace Engine

/*
 * Keeps the colour-vision mode in the preference store as its name, and falls back to normal
 * colours when the stored text names no mode.
 */
#include "save/ColorVisionPreference.h"

#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

namespace Varnet::Save {

Colors::ColorVision ColorVisionPreference::Read() {
    if (!Engine::PlayerPrefs::HasKey(PrefConsts::COLOUR_VISION)) return Colors::ColorVision::Normal;
    // A key that holds a number or a float reads as the empty default, which names no mode either.
    const std::string value = Engine::PlayerPrefs::GetString(PrefConsts::COLOUR_VISION, "");
    if (const auto vision = Colors::ParseColorVision(value)) return *vision;
    // Only the latest bad value is remembered, so reading the same one at every level logs once,
    // while a different one logs again and takes its place.
    if (_Reported.Get() != value) {
        _Reported = value;
        Engine::Debug::LogWarning(std::string("ColorVisionPreference: '") + PrefConsts::COLOUR_VISION +
                                  "' holds '" + Engine::LogText::Excerpt(value) +
                                  "', which is no colour-vision mode; playing with normal colours");
    }
    return Colors::ColorVision::Normal;
}

void ColorVisionPreference::Write(Colors::ColorVision vision) {
    // Stored by name because Read parses text and treats a number as unknown.
    Engine::PlayerPrefs::SetString(PrefConsts::COLOUR_VISION, std::string(Colors::ColorVisionName(vision)));
}

void ColorVisionPreference::ResetWarningForTesting() {
    _Reported = std::nullopt;
}

} // namespace Varnet::Save

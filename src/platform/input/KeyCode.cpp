/*
 * Translates between keys and their script names by searching one table in either direction; a new
 * key needs a row here and a larger array size.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

namespace Engine {

namespace {
constexpr std::array<std::pair<std::string_view, KeyCode>, 8> Names{{{"back", KeyCode::Back},
                                                                     {"left", KeyCode::Left},
                                                                     {"right", KeyCode::Right},
                                                                     {"up", KeyCode::Up},
                                                                     {"down", KeyCode::Down},
                                                                     {"enter", KeyCode::Enter},
                                                                     {"space", KeyCode::Space},
                                                                     {"tab", KeyCode::Tab}}};
} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Kept out of the table so that Back has one name there and KeyCodeName gives "back" for it.
    // Names match exactly, so "Escape" is unknown.
    if (name == "escape") return KeyCode::Back;
    for (const auto& [text, key] : Names)
        if (text == name) return key;
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [text, code] : Names)
        if (code == key) return text;
    // Reached only by a value without a row in the table.
    return "back";
}

} // namespace Engine

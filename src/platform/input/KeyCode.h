#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// The keys the game plays with on a desktop or in a browser. Back is the phone's back button and
// Escape (the window reports both as one); the rest move and press the keyboard focus.
enum class KeyCode { Back, Left, Right, Up, Down, Enter, Space, Tab };

// The key's name as scripts write it ("back", "left", …, "tab"; "escape" is another name of back).
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

} // namespace Engine

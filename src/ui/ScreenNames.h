#pragma once

#include "ui/UIPopupScreen.h"
#include "ui/UIScreen.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnet::UserInterface {

// A screen or a popup named as on the command line: "screen:MainMenu", "popup:LevelEnd".
struct ScreenName {
    bool Popup = false;
    int Index = 0; // into UIManager::Screens or UIManager::PopupScreens

    bool operator==(const ScreenName&) const = default;
};

// The enums' names, both ways; the free popup slot has none.
class ScreenNames {
public:
    static std::optional<ScreenName> Parse(std::string_view text);
    static std::string Format(ScreenName name);
    // Every screen, then every popup, in index order: what the screens sheet photographs.
    static std::vector<ScreenName> All();
};

} // namespace Varnet::UserInterface

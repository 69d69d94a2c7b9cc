/*
 * Two constant tables pair each named enum value with its text, and all three functions walk them,
 * so parsing, formatting and listing agree. A prefix tells screens from popups, which matters
 * because both kinds number their entries separately and an index alone would be ambiguous.
 */
#include "ui/ScreenNames.h"

#include <array>
#include <utility>

namespace Varnet::UserInterface {

namespace {

constexpr std::array<std::pair<UIScreen, std::string_view>, UIScreenCount> Screens{{
    {UIScreen::Gameplay, "Gameplay"},
    {UIScreen::LevelSelection, "LevelSelection"},
    {UIScreen::MainMenu, "MainMenu"},
}};

// One entry less than the enum, for the slot without a name. A missing row would still compile and
// leave a last entry with an empty name, so a new popup needs its row here.
constexpr std::array<std::pair<UIPopupScreen, std::string_view>, UIPopupScreenCount - 1> Popups{{
    {UIPopupScreen::AdBreak, "AdBreak"},
    {UIPopupScreen::LevelEnd, "LevelEnd"},
    {UIPopupScreen::RateUs, "RateUs"},
    {UIPopupScreen::Exit, "Exit"},
    {UIPopupScreen::LevelFail, "LevelFail"},
    {UIPopupScreen::Setting, "Setting"},
    {UIPopupScreen::ModeLockScreen, "ModeLockScreen"},
    {UIPopupScreen::ModeUnlockedScreen, "ModeUnlockedScreen"},
    {UIPopupScreen::LevelQuitConfirmation, "LevelQuitConfirmation"},
    {UIPopupScreen::ChestReveal, "ChestReveal"},
    {UIPopupScreen::LeaderBoard, "LeaderBoard"},
    {UIPopupScreen::DMChestReveal, "DMChestReveal"},
    {UIPopupScreen::LBChestReveal, "LBChestReveal"},
}};

constexpr std::string_view ScreenPrefix = "screen:";
constexpr std::string_view PopupPrefix = "popup:";

} // namespace

std::optional<ScreenName> ScreenNames::Parse(std::string_view text) {
    if (text.starts_with(ScreenPrefix)) {
        // What remains must match a name exactly, case included: "popup:Exit" leaves "Exit" and is
        // found, while "popup:exit" or a bare "Exit" gives nullopt.
        text.remove_prefix(ScreenPrefix.size());
        for (const auto& [screen, name] : Screens)
            if (name == text) return ScreenName{false, static_cast<int>(screen)};
    } else if (text.starts_with(PopupPrefix)) {
        text.remove_prefix(PopupPrefix.size());
        for (const auto& [popup, name] : Popups)
            if (name == text) return ScreenName{true, static_cast<int>(popup)};
    }
    return std::nullopt;
}

std::string ScreenNames::Format(ScreenName name) {
    if (!name.Popup) {
        for (const auto& [screen, text] : Screens)
            if (static_cast<int>(screen) == name.Index) return std::string(ScreenPrefix) + std::string(text);
    } else {
        for (const auto& [popup, text] : Popups)
            if (static_cast<int>(popup) == name.Index) return std::string(PopupPrefix) + std::string(text);
    }
    // Reached when no row has the index, as for the unnamed popup slot; the result is then empty,
    // without a prefix.
    return {};
}

// The order is that of the table rows, so they must stay in index order.
std::vector<ScreenName> ScreenNames::All() {
    std::vector<ScreenName> all;
    for (const auto& entry : Screens)
        all.push_back({false, static_cast<int>(entry.first)});
    for (const auto& entry : Popups)
        all.push_back({true, static_cast<int>(entry.first)});
    return all;
}

} // namespace Varnet::UserInterface

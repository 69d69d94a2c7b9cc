// The names --show and the screens sheet use for the screens and popups, and how the game answers
// a name it does not know.

#include "ui/ScreenNames.h"
#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Varnet::UserInterface::ScreenName;
using Varnet::UserInterface::ScreenNames;
using Varnet::UserInterface::UIPopupScreen;
using Varnet::UserInterface::UIScreen;

// A name is accepted only as a "screen:" or "popup:" prefix followed by the exact name from that
// group. The flag in the expected value is true for popups, and an empty optional means the text
// is rejected; the enum's number is no substitute for a name.
TEST(ScreenNames, ReadsTheNamesOfScreensAndPopupsAndNothingElse) {
    const struct {
        const char* Text;
        std::optional<ScreenName> Expected;
    } cases[] = {
        {"screen:Gameplay", ScreenName{false, static_cast<int>(UIScreen::Gameplay)}},
        {"screen:MainMenu", ScreenName{false, static_cast<int>(UIScreen::MainMenu)}},
        {"popup:AdBreak", ScreenName{true, static_cast<int>(UIPopupScreen::AdBreak)}},
        {"popup:LevelQuitConfirmation",
         ScreenName{true, static_cast<int>(UIPopupScreen::LevelQuitConfirmation)}},
        {"popup:LBChestReveal", ScreenName{true, static_cast<int>(UIPopupScreen::LBChestReveal)}},
        {"popup:MainMenu", std::nullopt}, // a screen is not a popup
        {"screen:Exit", std::nullopt},
        {"popup:exit", std::nullopt}, // names are exact
        {"Exit", std::nullopt},
        {"popup:", std::nullopt},
        {"popup:8", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ScreenNames::Parse(c.Text), c.Expected);
    }
}

TEST(ScreenNames, ListsEveryScreenAndPopupOnceUnderANameThatReadsBack) {
    const auto all = ScreenNames::All();
    // Fails when a screen or popup is added or removed, so the count has to be updated along with
    // the list.
    EXPECT_EQ(all.size(), 3u + 13u) << "three screens and thirteen popups";
    std::set<std::string> seen;
    for (const ScreenName& name : all) {
        const std::string text = ScreenNames::Format(name);
        // The insertion reports false for a text already seen, which catches two entries sharing a
        // name.
        EXPECT_TRUE(seen.insert(text).second) << text;
        EXPECT_EQ(ScreenNames::Parse(text), name) << text;
    }
    // Value 8 is a gap in the popup numbers, so formatting it gives an empty string instead of a
    // made-up name.
    EXPECT_EQ(ScreenNames::Format({true, 8}), "") << "the free popup slot has no name";
}

TEST(ScreenNamesRun, AnUnknownShowNameStopsTheRunAndListsTheNames) {
    EngineTests::TempFolder dir("show-name");
    // Starts the game binary itself, since the exit code and the error output can only be seen
    // from outside the process.
    const Testing::GameRun run = Testing::RunGame(dir, "--frames 5 --show popup:Nope");
    EXPECT_EQ(run.exitCode, 2);
    // This name is not on the command line, so it can only come from the list of valid names; the
    // quoted one below is the rejected input.
    EXPECT_NE(run.stderrText.find("popup:LevelEnd"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("'popup:Nope'"), std::string::npos) << run.stderrText;
}

} // namespace

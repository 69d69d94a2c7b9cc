#pragma once

#include "platform/input/InputMode.h"
#include "platform/services/AdsMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The options every run understands (see README). Parsing never exits: errors come back as
// text so main can print them with the usage.
struct CommandLine {
    std::string dataDir;
    std::string assetsDir;
    std::string scriptFile;
    std::string screenshotFile;
    std::string now;
    std::string scene; // empty: the game's start scene
    std::optional<std::uint32_t> seed;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<int> autoplay;
    // Widens the moment a kill can land inside a write, for the tests that kill the game.
    std::optional<int> slowWritesMs;
    int width = 0; // 0: the backend's default
    int height = 0;
    bool headless = false;
    bool validateLevels = false;
    bool traceSaves = false;
    bool help = false;
    // Outside services: the remote configuration document (an https URL or a file; empty: none,
    // so the fetch fails and the defaults apply) and the analytics collector (empty: no uploads).
    std::string remoteConfig;
    std::string analyticsUrl;
    // The device scripted and autoplayed gestures use.
    InputMode input = InputMode::Both;
    // QA entry: the mode ("relax", "time" or "moves"; empty: none asked for) and the level number
    // (1-based) played at launch, past the menus; the scene written as JSON on quit.
    std::string mode;
    std::optional<int> level;
    std::string dumpFile;
    // A screen or popup opened once the launch has chosen its first screen ("screen:NAME" or
    // "popup:NAME"; main checks the name): how the screens sheet photographs each one.
    std::string show;
    bool listScreens = false; // print the names --show takes, one a line, and exit
    // Colour vision: the mode word stored as the player's preference before the game starts
    // (main checks the word), and the validator's extra columns seen through each deficiency.
    std::string colourVision;
    bool cvd = false;
    // Outside services on this machine: the reminder the app is opened from (its id, e.g.
    // "24_Hour"; empty: none), and whether the consent service asks for consent (QA).
    std::string openedFrom;
    bool consentRequired = false;
    // How the local ad network answers; Off leaves the advertising layer out. Unset: Normal, or
    // Instant under --autoplay, which never taps a close control.
    std::optional<AdsMode> ads;

    // Empty on success, else one line naming the bad option.
    static std::string Parse(const std::vector<std::string>& args, CommandLine& out);
    static std::string Usage();
};

} // namespace Engine

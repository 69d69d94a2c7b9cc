/*
 * Checks the two halves of the --ads option: reading the mode from the arguments, and turning a
 * mode into the behaviour of the local ad network. Parse fills the CommandLine it is given and
 * returns an error text, which is empty on success. LocalAdBehaviour::For then maps a mode to load
 * results and timings.
 */
#include "platform/core/CommandLine.h"
#include "platform/services/LocalAdBehaviour.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Engine::AdsMode;
using Engine::CommandLine;
using Engine::LocalAdBehaviour;

namespace {

TEST(CommandLineAdsTest, EachAdsModeIsReadAndAnythingElseIsRefusedByName) {
    struct Case {
        std::vector<std::string> Args;
        bool Accepted;
        std::optional<AdsMode> Mode;
    };
    // Values match exactly, case included, so "Instant" is refused. Without the option the mode
    // stays unset, which keeps "not given" apart from an explicit "normal".
    const Case cases[] = {
        {{}, true, std::nullopt}, // the run picks: normal for a player, instant under --autoplay
        {{"--ads", "off"}, true, AdsMode::Off},
        {{"--ads", "instant"}, true, AdsMode::Instant},
        {{"--ads", "normal"}, true, AdsMode::Normal},
        {{"--ads", "nofill"}, true, AdsMode::NoFill},
        {{"--ads", "error"}, true, AdsMode::Error},
        {{"--ads", "Instant"}, false, std::nullopt},
        {{"--ads", ""}, false, std::nullopt},
        {{"--ads"}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        CommandLine parsed;
        const std::string error = CommandLine::Parse(c.Args, parsed);
        // Cases with fewer than two arguments have no value to show in a failure message.
        const std::string what = c.Args.size() > 1 ? c.Args[1] : "(none)";
        EXPECT_EQ(error.empty(), c.Accepted) << what << ": " << error;
        if (c.Accepted)
            EXPECT_EQ(parsed.ads, c.Mode) << what;
        else
            EXPECT_NE(error.find("--ads"), std::string::npos) << error;
    }
}

TEST(CommandLineAdsTest, EachModeMakesTheNetworkAnswerItsWay) {
    using Load = LocalAdBehaviour::Load;
    const LocalAdBehaviour instant = LocalAdBehaviour::For(AdsMode::Instant);
    EXPECT_TRUE(instant.Instant);
    EXPECT_EQ(instant.Interstitial, Load::Fill);
    const LocalAdBehaviour normal = LocalAdBehaviour::For(AdsMode::Normal);
    EXPECT_FALSE(normal.Instant);
    // Checked only for being positive, so the exact timings can change without breaking this test.
    EXPECT_GT(normal.CloseControlDelay, 0.0f);
    EXPECT_GT(normal.RewardedSeconds, 0.0f);
    // Both failing modes apply to all three ad kinds and differ only in the answer: no ad to show,
    // or an error.
    for (AdsMode mode : {AdsMode::NoFill, AdsMode::Error}) {
        const LocalAdBehaviour b = LocalAdBehaviour::For(mode);
        const Load expected = mode == AdsMode::NoFill ? Load::NoFill : Load::Error;
        EXPECT_EQ(b.Banner, expected);
        EXPECT_EQ(b.Interstitial, expected);
        EXPECT_EQ(b.Rewarded, expected);
    }
}

} // namespace

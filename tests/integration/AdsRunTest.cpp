// The --ads option on the real binary: each mode runs to a clean exit, the failing ones say why
// in the log, off loads nothing, and an unknown mode is refused before anything runs.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AdsRunCase {
    const char* Mode;
    const char* Logged;    // a line the run must write
    const char* NotLogged; // and one it must not
};

class AdsRunTest : public ::testing::TestWithParam<AdsRunCase> {};

TEST_P(AdsRunTest, EachModeRunsToACleanExitAndSaysWhatItServed) {
    EngineTests::TempFolder dir("ads");
    // The second launch, so the banner is asked for too.
    ASSERT_EQ(Testing::RunGame(dir, "--frames 5").exitCode, 0);
    const Testing::GameRun run = Testing::RunGame(dir, std::string("--frames 120 --ads ") + GetParam().Mode);
    EXPECT_EQ(run.exitCode, 0) << run.output();
    EXPECT_NE(run.output().find(GetParam().Logged), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find(GetParam().NotLogged), std::string::npos) << run.output();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AdsRunTest,
    ::testing::Values(AdsRunCase{"normal", "Interstitial ad loaded with response : ", "failed to load"},
                      AdsRunCase{"instant", "Rewarded ad loaded with response : ", "failed to load"},
                      AdsRunCase{"nofill", "interstitial ad failed to load an ad with error : No fill",
                                 "ad loaded with response"},
                      AdsRunCase{"error", "Banner ad failed to load an ad with error : Internal error",
                                 "ad loaded with response"},
                      AdsRunCase{"off", "Quit after 120 frames", "AdMobController"}),
    [](const ::testing::TestParamInfo<AdsRunCase>& c) { return std::string(c.param.Mode); });

TEST(AdsRunRefusalTest, AnUnknownModeIsRefusedWithTheOptionNamed) {
    EngineTests::TempFolder dir("ads-bad");
    const Testing::GameRun run = Testing::RunGame(dir, "--frames 5 --ads sometimes");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output().find("--ads needs off, instant, normal, nofill or error"), std::string::npos)
        << run.output();
}

} // namespace

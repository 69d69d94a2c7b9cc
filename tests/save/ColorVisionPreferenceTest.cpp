/*
 * Tests how the colour vision mode is kept in PlayerPrefs as a word under one key, and how a bad
 * stored value is handled. The prefs, the data path and the reader's memory of what it has warned
 * about outlive a single test, so the fixture resets them around each one. The tests store a
 * value, read it back through ColorVisionPreference and count the log lines that the read leaves.
 */
#include "save/ColorVisionPreference.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/resources/PlayerPrefs.h"
#include "save/PrefConsts.h"

#include <gtest/gtest.h>

#include <string>

using Engine::PlayerPrefs;
using Varnet::Colors::ColorVision;
using Varnet::Save::ColorVisionPreference;
using Varnet::Save::PrefConsts;

namespace {

class ColorVisionPreferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::Application::SetPersistentDataPath(_Folder.Path());
        PlayerPrefs::ResetForTesting();
        // The reader remembers a value it has already reported, so a test storing the same bad
        // word as an earlier one would otherwise see no warning.
        ColorVisionPreference::ResetWarningForTesting();
    }
    void TearDown() override {
        PlayerPrefs::ResetForTesting();
        Engine::Application::ResetForTesting();
    }

    // Counts lines, not occurrences: a line naming the class twice still adds 1, and lines from
    // other parts of the program add nothing.
    std::size_t Warnings(const EngineTests::LogCapture& log) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines())
            n += line.Text.find("ColorVisionPreference") != std::string::npos ? 1 : 0;
        return n;
    }

    EngineTests::TempFolder _Folder{"colour-vision-pref"};
};

TEST_F(ColorVisionPreferenceTest, NothingStoredPlaysNormallyWithoutAWord) {
    EngineTests::LogCapture log;
    EXPECT_EQ(ColorVisionPreference::Read(), ColorVision::Normal);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ColorVisionPreferenceTest, AStoredModeLastsIntoTheNextRun) {
    // Normal comes last so that the check after the loop can see which word is stored for it.
    for (ColorVision vision :
         {ColorVision::Protan, ColorVision::Deutan, ColorVision::Tritan, ColorVision::Normal}) {
        ColorVisionPreference::Write(vision);
        PlayerPrefs::Reload();
        EXPECT_EQ(ColorVisionPreference::Read(), vision);
    }
    EXPECT_EQ(PlayerPrefs::GetString(PrefConsts::COLOUR_VISION), "normal");
}

TEST_F(ColorVisionPreferenceTest, AnUnknownValueFallsBackToNormalWithOneLine) {
    struct Case {
        const char* Name;
        void (*Store)();
    };
    const Case cases[] = {
        {"a word of no mode", [] { PlayerPrefs::SetString(PrefConsts::COLOUR_VISION, "sepia"); }},
        {"the right word in capitals", [] { PlayerPrefs::SetString(PrefConsts::COLOUR_VISION, "Protan"); }},
        {"an empty string", [] { PlayerPrefs::SetString(PrefConsts::COLOUR_VISION, ""); }},
        {"a number", [] { PlayerPrefs::SetInt(PrefConsts::COLOUR_VISION, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case must start with no warning remembered, or its count would depend on the case
        // before.
        ColorVisionPreference::ResetWarningForTesting();
        c.Store();
        // Capture starts after the store, so only lines logged by the three reads are counted.
        EngineTests::LogCapture log;
        EXPECT_EQ(ColorVisionPreference::Read(), ColorVision::Normal);
        EXPECT_EQ(ColorVisionPreference::Read(), ColorVision::Normal);
        EXPECT_EQ(ColorVisionPreference::Read(), ColorVision::Normal);
        EXPECT_EQ(Warnings(log), 1u) << log.All();
        // The player's store is not rewritten behind their back.
        EXPECT_TRUE(PlayerPrefs::HasKey(PrefConsts::COLOUR_VISION));
    }
}

TEST_F(ColorVisionPreferenceTest, ANewBadValueIsReportedAgain) {
    EngineTests::LogCapture log;
    PlayerPrefs::SetString(PrefConsts::COLOUR_VISION, "sepia");
    ColorVisionPreference::Read();
    PlayerPrefs::SetString(PrefConsts::COLOUR_VISION, "infrared");
    ColorVisionPreference::Read();
    ColorVisionPreference::Read();
    // There is no reset between the two values: "sepia" gives one line, "infrared" one more, and
    // the repeated read of "infrared" none, which makes 2.
    EXPECT_EQ(Warnings(log), 2u) << log.All();
    EXPECT_NE(log.All().find("infrared"), std::string::npos);
}

} // namespace

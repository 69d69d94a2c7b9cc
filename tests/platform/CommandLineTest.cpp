/*
 * Checks how CommandLine::Parse reads the folder, save, launch, dump and colour options, and that
 * Usage mentions the ones testers need. Parse returns an empty string on success and otherwise an
 * error naming the option. Options that may be absent are optionals or empty strings, so the tests
 * check both the value when given and the empty state when not.
 */
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::CommandLine;

namespace {

TEST(CommandLineTest, AFolderOptionNeedsANonEmptyFolder) {
    struct Case {
        std::vector<std::string> Args;
        bool Accepted;
    };
    const Case cases[] = {
        {{"--data-dir", "/tmp/somewhere"}, true},
        // Empty would mean "not given" and quietly use the real profile folder.
        {{"--data-dir", ""}, false},
        {{"--data-dir"}, false},
    };
    for (const Case& c : cases) {
        CommandLine parsed;
        const std::string error = CommandLine::Parse(c.Args, parsed);
        EXPECT_EQ(error.empty(), c.Accepted) << (c.Args.size() > 1 ? c.Args[1] : "(none)") << ": " << error;
        if (!c.Accepted) {
            EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
        }
    }
}

TEST(CommandLineTest, TheSaveTestOptionsAreRead) {
    CommandLine parsed;
    // --trace-saves takes no value: the word after it must be read as the next option.
    ASSERT_EQ(CommandLine::Parse({"--trace-saves", "--slow-writes", "15"}, parsed), "");
    EXPECT_TRUE(parsed.traceSaves);
    ASSERT_TRUE(parsed.slowWritesMs.has_value());
    EXPECT_EQ(*parsed.slowWritesMs, 15);
    // The same object is used again, so only the returned error is checked here and not the
    // fields.
    EXPECT_NE(CommandLine::Parse({"--slow-writes", "-1"}, parsed), "");
}

TEST(CommandLineTest, TheLaunchLevelAndDumpOptionsAreReadOrRefusedNamingTheOption) {
    struct Case {
        std::vector<std::string> Args;
        const char* Refused; // the option the error names; null when accepted
    };
    // Modes are matched with their case, so "Time" is refused although "time" passes. Levels are
    // whole numbers from 1 to 400, both ends included.
    const Case cases[] = {
        {{"--mode", "relax"}, nullptr},
        {{"--mode", "time"}, nullptr},
        {{"--mode", "moves", "--level", "3"}, nullptr},
        {{"--level", "1"}, nullptr},
        {{"--level", "400"}, nullptr},
        {{"--dump", "/tmp/x.json"}, nullptr},
        {{"--mode", "Time"}, "--mode"},
        {{"--mode", "zen"}, "--mode"},
        {{"--mode", ""}, "--mode"},
        {{"--mode"}, "--mode"},
        {{"--level", "0"}, "--level"},
        {{"--level", "-2"}, "--level"},
        {{"--level", "401"}, "--level"},
        {{"--level", "2.5"}, "--level"},
        {{"--level", "three"}, "--level"},
        {{"--level", ""}, "--level"},
        {{"--level"}, "--level"},
        {{"--dump", ""}, "--dump"},
        {{"--dump"}, "--dump"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The quotes make an empty argument visible in a failure: '--mode' '' differs from
        // '--mode' alone.
        for (const std::string& a : c.Args)
            shown += "'" + a + "' ";
        SCOPED_TRACE(shown);
        CommandLine parsed;
        const std::string error = CommandLine::Parse(c.Args, parsed);
        if (c.Refused == nullptr) {
            EXPECT_EQ(error, "");
            continue;
        }
        // rfind with position 0 can match only at the start, so the error must begin with the
        // option's name. A message that mentions it later gives npos and fails.
        EXPECT_EQ(error.rfind(c.Refused, 0), 0u) << error;
    }

    CommandLine parsed;
    ASSERT_EQ(CommandLine::Parse({"--mode", "moves", "--level", "12", "--dump", "end.json"}, parsed), "");
    EXPECT_EQ(parsed.mode, "moves");
    ASSERT_TRUE(parsed.level.has_value());
    EXPECT_EQ(*parsed.level, 12);
    EXPECT_EQ(parsed.dumpFile, "end.json");
    // A fresh object is needed to see the defaults, since parsed already holds a mode and a level.
    CommandLine none;
    ASSERT_EQ(CommandLine::Parse({"--headless"}, none), "");
    EXPECT_EQ(none.mode, "");
    EXPECT_FALSE(none.level.has_value());
}

TEST(CommandLineTest, TheUsageListsTheQaOptionsAndScriptCommands) {
    const std::string usage = CommandLine::Usage();
    for (const char* word : {"--mode relax|time|moves", "--level N", "--dump FILE", "--autoplay N",
                             "autoplay N", "tapon TEXT", "expect TEXT"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

TEST(CommandLineTest, TheColourVisionOptionsAreRead) {
    CommandLine parsed;
    ASSERT_EQ(CommandLine::Parse({"--colour-vision", "tritan", "--validate-levels", "--cvd"}, parsed), "");
    EXPECT_EQ(parsed.colourVision, "tritan");
    EXPECT_TRUE(parsed.cvd);
    // With no argument after it, the option has nothing to take as its value and must be named in
    // the error.
    EXPECT_NE(CommandLine::Parse({"--colour-vision"}, parsed).find("--colour-vision"), std::string::npos);
    EXPECT_NE(CommandLine::Parse({"--colour-vision", ""}, parsed), "");
}

} // namespace

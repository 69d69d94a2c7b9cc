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
    ASSERT_EQ(CommandLine::Parse({"--trace-saves", "--slow-writes", "15"}, parsed), "");
    EXPECT_TRUE(parsed.traceSaves);
    ASSERT_TRUE(parsed.slowWritesMs.has_value());
    EXPECT_EQ(*parsed.slowWritesMs, 15);
    EXPECT_NE(CommandLine::Parse({"--slow-writes", "-1"}, parsed), "");
}

TEST(CommandLineTest, TheColourVisionOptionsAreRead) {
    CommandLine parsed;
    ASSERT_EQ(CommandLine::Parse({"--colour-vision", "tritan", "--validate-levels", "--cvd"}, parsed), "");
    EXPECT_EQ(parsed.colourVision, "tritan");
    EXPECT_TRUE(parsed.cvd);
    EXPECT_NE(CommandLine::Parse({"--colour-vision"}, parsed).find("--colour-vision"), std::string::npos);
    EXPECT_NE(CommandLine::Parse({"--colour-vision", ""}, parsed), "");
}

} // namespace

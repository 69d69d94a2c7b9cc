/*
 * Passes each text to CommandLine::Parse as the value of --seconds: an accepted one must leave an
 * empty error and the number std::stod reads, a refused one the fixed message and no value at all.
 */
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::CommandLine;

namespace {

TEST(CommandLineDurationTest, SecondsMustBeAFiniteSensibleNumber) {
    struct Case {
        const char* Text;
        bool Accepted;
    };
    // The upper limit is inclusive: 1000000 passes and 1000000.5 does not. 1e300 is finite but far
    // too big, and 1e400 does not even fit a double.
    const Case cases[] = {
        {"0", true},     {"2.5", true},    {"1000000", true}, {"1e6", true},
        {"nan", false},  {"NaN", false},   {"-nan", false},   {"inf", false},
        {"-inf", false}, {"1e300", false}, {"1e400", false},  {"1000000.5", false},
        {"-1", false},   {"", false},      {"3s", false},     {"2147483648", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        CommandLine cl;
        const std::string error = CommandLine::Parse({"--seconds", c.Text}, cl);
        if (c.Accepted) {
            EXPECT_EQ(error, "");
            ASSERT_TRUE(cl.seconds.has_value());
            EXPECT_EQ(*cl.seconds, std::stod(c.Text));
        } else {
            EXPECT_EQ(error, "--seconds needs a number of seconds, 0 to 1000000");
            EXPECT_FALSE(cl.seconds.has_value());
        }
    }
}

} // namespace

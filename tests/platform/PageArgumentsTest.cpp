/*
 * Runs a token filter over argument lists and compares both halves of its result, the tokens kept
 * and the tokens dropped. A table drives one parameterised test per row, and a separate test
 * builds a list longer than the token limit. Whole vectors are compared, so the order within each
 * half counts as well as its content.
 */
#include "platform/core/PageArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::PageArguments;
using Tokens = std::vector<std::string>;

namespace {

// The name also becomes part of the test's name through the lambda below, so it must be unique and
// made of letters, digits or underscores.
struct Case {
    const char* name;
    Tokens given;
    Tokens kept;
    Tokens dropped;
};

class PageArgumentsTest : public ::testing::TestWithParam<Case> {};

TEST_P(PageArgumentsTest, KeepsOnlyTheSeedTheClockAndTheLengthWithTheirValues) {
    const Case& c = GetParam();
    const PageArguments::Result r = PageArguments::Filter(c.given);
    EXPECT_EQ(r.kept, c.kept);
    EXPECT_EQ(r.dropped, c.dropped);
}

// One character over the limit, so the dropped copy comes back cut to MaxTokenLength characters.
const std::string Long(PageArguments::MaxTokenLength + 1, '7');

INSTANTIATE_TEST_SUITE_P(
    Links, PageArgumentsTest,
    ::testing::Values(
        Case{"Nothing", {}, {}, {}},
        Case{"SeedAndClock",
             {"--seed", "3", "--now", "2026-12-22T09:00:00"},
             {"--seed", "3", "--now", "2026-12-22T09:00:00"},
             {}},
        // Folders, scripts and fault injection would reach outside the page's own run.
        Case{"FoldersScriptsAndFaultsAreDropped",
             {"--data-dir", "/etc", "--script", "/x", "--slow-writes", "999", "--seed", "4"},
             {"--seed", "4"},
             {"--data-dir", "/etc", "--script", "/x", "--slow-writes", "999"}},
        Case{
            "LengthOfTheRun", {"--frames", "30", "--seconds", "2"}, {"--frames", "30", "--seconds", "2"}, {}},
        Case{"OptionWithoutValue", {"--seed"}, {}, {"--seed"}},
        Case{"OptionFollowedByOption", {"--seed", "--now", "x"}, {"--now", "x"}, {"--seed"}},
        Case{
            "OverlongValue", {"--seed", Long}, {}, {"--seed", Long.substr(0, PageArguments::MaxTokenLength)}},
        Case{"ControlCharactersAreShownSafely", {"\x1b[31m", "--seed", "1"}, {"--seed", "1"}, {"?[31m"}},
        Case{"HelpWouldStopTheGame",
             {"--help", "--headless", "--validate-levels"},
             {},
             {"--help", "--headless", "--validate-levels"}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(PageArgumentsLimits, TokensPastTheLimitAreDroppedEvenWhenAllowed) {
    Tokens given;
    // Junk fills the limit exactly, so "--seed" sits at index MaxTokens and its value one further
    // on.
    for (std::size_t i = 0; i < PageArguments::MaxTokens; ++i)
        given.push_back("junk");
    given.insert(given.end(), {"--seed", "5"});
    const PageArguments::Result r = PageArguments::Filter(given);
    EXPECT_TRUE(r.kept.empty());
    // Tokens past the limit are still reported: two more than MaxTokens are expected here.
    EXPECT_EQ(r.dropped.size(), given.size());
}

} // namespace

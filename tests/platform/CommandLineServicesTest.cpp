#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::CommandLine;

TEST(CommandLineServicesTest, TheReminderAndConsentOptionsAreReadOrRefusedByName) {
    struct Case {
        std::vector<std::string> Args;
        const char* Error; // empty: accepted
        std::string OpenedFrom;
        bool ConsentRequired;
    };
    const Case cases[] = {
        {{"--opened-from", "24_Hour"}, "", "24_Hour", false},
        {{"--opened-from", ""}, "--opened-from", "", false},
        {{"--opened-from"}, "--opened-from", "", false},
        {{"--consent", "required"}, "", "", true},
        {{"--consent", "not-required"}, "", "", false},
        {{"--consent", "yes"}, "--consent", "", false},
        {{"--consent"}, "--consent", "", false},
    };
    for (const Case& c : cases) {
        CommandLine parsed;
        const std::string error = CommandLine::Parse(c.Args, parsed);
        const std::string what = c.Args[0] + (c.Args.size() > 1 ? " " + c.Args[1] : "");
        if (*c.Error == '\0') {
            EXPECT_EQ(error, "") << what;
            EXPECT_EQ(parsed.openedFrom, c.OpenedFrom) << what;
            EXPECT_EQ(parsed.consentRequired, c.ConsentRequired) << what;
        } else {
            EXPECT_NE(error.find(c.Error), std::string::npos) << what << ": " << error;
        }
    }
}

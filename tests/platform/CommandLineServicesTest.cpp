/*
 * Runs small argument lists through CommandLine::Parse and checks what it stores or refuses. Each
 * row starts from a fresh CommandLine, so no value can carry over from the row before. Accepted
 * rows compare the parsed fields, while refused rows only look for the option's name inside the
 * error, which leaves the rest of the wording free to change.
 */
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::CommandLine;

TEST(CommandLineServicesTest, TheReminderAndConsentOptionsAreReadOrRefusedByName) {
    struct Case {
        std::vector<std::string> Args;
        const char* Error; // empty: accepted
        // This and the consent flag are compared for accepted rows only; in a refused row they
        // play no part.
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
        // A row may hold the option alone, so its value is added only when there is one.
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

TEST(CommandLineServicesTest, RemoteConfigAndAnalyticsAddressesAreCheckedBeforeTheRun) {
    struct Case {
        std::vector<std::string> Args;
        bool Accepted;
    };
    const Case cases[] = {
        {{"--remote-config", "https://config.example.com/prismory.json"}, true},
        {{"--remote-config", "http://127.0.0.1:8000/config.json"}, true},
        {{"--remote-config", "/tmp/config.json"}, true},
        {{"--remote-config", "http://config.example.com/x.json"}, false},
        {{"--remote-config", "ftp://127.0.0.1/x.json"}, false},
        {{"--remote-config", ""}, false},
        {{"--remote-config"}, false},
        {{"--analytics-url", "https://collect.example.com/batch"}, true},
        {{"--analytics-url", "http://localhost:9000/"}, true},
        {{"--analytics-url", "http://collect.example.com/"}, false},
        {{"--analytics-url", "collect.example.com"}, false},
        {{"--analytics-url"}, false},
    };
    for (const Case& c : cases) {
        CommandLine parsed;
        const std::string error = CommandLine::Parse(c.Args, parsed);
        const std::string shown = c.Args.size() > 1 ? c.Args[1] : "(none)";
        EXPECT_EQ(error.empty(), c.Accepted) << shown << ": " << error;
        if (c.Accepted) {
            // Reading Args[1] needs a row with a value, so an accepted row must always have two
            // arguments.
            EXPECT_EQ(c.Args[0] == "--remote-config" ? parsed.remoteConfig : parsed.analyticsUrl, c.Args[1]);
        } else {
            EXPECT_NE(error.find(c.Args[0]), std::string::npos) << error;
        }
    }
}

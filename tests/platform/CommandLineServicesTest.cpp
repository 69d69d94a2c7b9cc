#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::CommandLine;

namespace {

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
            EXPECT_EQ(c.Args[0] == "--remote-config" ? parsed.remoteConfig : parsed.analyticsUrl, c.Args[1]);
        } else {
            EXPECT_NE(error.find(c.Args[0]), std::string::npos) << error;
        }
    }
}

} // namespace

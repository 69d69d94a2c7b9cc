// The authored instruction texts: read from their data asset, and never fewer than the three the
// scripts show, whatever the asset holds.

#include "tutorial/TutorialMessages.h"
#include "platform/TempFolder.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Varnet::Tutorial::TutorialMessages;

// Points the resources at a temporary folder holding at most one asset, which Author replaces or
// removes. Tests can thus go through the real Load with whatever content they need.
class TutorialMessagesTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetRoot(Root.Path());
        TutorialMessages::RegisterAsset();
        // An ofstream does not create missing folders; without this Author would write nothing and
        // every case would look like a missing asset.
        std::filesystem::create_directories(Root / "Scriptable Objects");
    }
    void TearDown() override {
        Engine::Resources::ResetForTesting();
        EngineFixture::TearDown();
    }
    // nullopt: no asset at all.
    void Author(const std::optional<std::string>& json) {
        const std::string path = Root / "Scriptable Objects/Tutorial Messages.json";
        std::filesystem::remove(path);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it. The Unload after it keeps an earlier case's asset from being served
        // again.
        if (json) std::ofstream(path) << *json;
        Engine::Resources::Unload();
    }

    EngineTests::TempFolder Root{"tutorial-texts"};
};

// A short list is filled by position, so one text keeps its place and is followed by shipped[1]
// and shipped[2], while a longer list stays whole. One entry of the wrong type discards the full
// list: "a", 7, "c" gives the three shipped texts. Every fallback must also be logged.
TEST_F(TutorialMessagesTest, ShortMissingOrBrokenTextsAreFilledFromTheShippedOnes) {
    const std::vector<std::string>& shipped = TutorialMessages::Defaults();
    struct Case {
        std::optional<std::string> Json;
        std::vector<std::string> Expected;
        bool Logs;
    };
    for (const Case& c : std::vector<Case>{
             {R"({"Messages": ["a", "b", "c"]})", {"a", "b", "c"}, false},
             {R"({"Messages": ["a", "b", "c", "d"]})", {"a", "b", "c", "d"}, false},
             {R"({"Messages": ["only one"]})", {"only one", shipped[1], shipped[2]}, true},
             {R"({"Messages": []})", shipped, true},
             {R"({"Messages": ["a", 7, "c"]})", shipped, true},
             {R"({"Texts": ["a", "b", "c"]})", shipped, true},
             {"not json", shipped, true},
             {std::nullopt, shipped, true},
         }) {
        // Cleared for each case, or one case's message would count for the next.
        Logs.clear();
        Author(c.Json);
        EXPECT_EQ(TutorialMessages::Load(), c.Expected) << c.Json.value_or("(no asset)");
        EXPECT_EQ(!Logs.empty(), c.Logs) << c.Json.value_or("(no asset)");
    }
}

// Reads the source tree's file directly, because Load would cover a missing or short asset with
// the shipped texts and the test would still pass.
TEST(TutorialMessagesShippedTest, TheAuthoredAssetHoldsAllThreeTexts) {
    std::string error;
    nlohmann::json document;
    ASSERT_TRUE(Engine::Resources::ReadJsonFile(std::string(PRISMORY_SOURCE_DIR) +
                                                    "/assets/Scriptable Objects/Tutorial Messages.json",
                                                document, error))
        << error;
    const std::optional<TutorialMessages> texts = TutorialMessages::FromJson(document, error);
    ASSERT_TRUE(texts) << error;
    ASSERT_EQ(texts->Messages.size(), TutorialMessages::Count);
    for (const std::string& text : texts->Messages)
        EXPECT_FALSE(text.empty());
}

} // namespace

// The praise asset: what it accepts, and which text a completion draws for its mode and stars.

#include "effects/RewardData.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Varnet::Effects::RewardData;
using Varnet::Gameplay::Mode;

// The distinct texts name their own list, so a wrong draw shows which list it came from. Two
// entries in the outer lists and one in the middle let a pick both wrap and stay put.
RewardData Lists() {
    RewardData data;
    data.OneStarTexts = {"one a", "one b"};
    data.TwoStarTexts = {"two a"};
    data.ThreeStarTexts = {"three a", "three b"};
    return data;
}

TEST(RewardDataTest, ReadsTheListsTheTemplateAndThePoolCount) {
    std::string error;
    const auto data =
        RewardData::FromJson(nlohmann::json::parse(R"({"OneStarTexts": ["a"], "TwoStarTexts": [],
        "ThreeStarTexts": ["<b>c</b>", ""], "ConfettiPrefab": "P", "ConfettiPoolCount": 4})"),
                             error);
    // The lines below dereference the result, so a refusal has to end the test here, with the
    // reader's own error text.
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->OneStarTexts, std::vector<std::string>{"a"});
    EXPECT_TRUE(data->TwoStarTexts.empty());
    EXPECT_EQ(data->ThreeStarTexts, std::vector<std::string>{"<b>c</b>"}) << "an empty entry is dropped";
    EXPECT_EQ(data->ConfettiPrefab, "P");
    EXPECT_EQ(data->ConfettiPoolCount, 4);
}

TEST(RewardDataTest, RefusesADocumentThatCannotBeRead) {
    // In order: an array instead of an object, no template, no pool count, a count below zero, a
    // count too large, a list that is a bare string, and a list holding a number. All are valid
    // JSON, so it is FromJson that has to refuse them, with a reason.
    const char* cases[] = {
        R"([])",
        R"({"ConfettiPoolCount": 4})",
        R"({"ConfettiPrefab": "P"})",
        R"({"ConfettiPrefab": "P", "ConfettiPoolCount": -1})",
        R"({"ConfettiPrefab": "P", "ConfettiPoolCount": 1000})",
        R"({"ConfettiPrefab": "P", "ConfettiPoolCount": 4, "OneStarTexts": "well done"})",
        R"({"ConfettiPrefab": "P", "ConfettiPoolCount": 4, "TwoStarTexts": [3]})",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(RewardData::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(RewardDataTest, TimeAndMovesDrawFromTheListOfTheStarsEarned) {
    const RewardData data = Lists();
    // Zero and minus one stand for a level won without a star: both fall to the one-star list
    // instead of giving no text.
    const struct {
        Mode PlayMode;
        int Stars;
        std::vector<std::string> Expected;
    } cases[] = {
        {Mode::Time, 3, {"three a", "three b"}}, {Mode::Moves, 2, {"two a"}},
        {Mode::Time, 1, {"one a", "one b"}},     {Mode::Moves, 0, {"one a", "one b"}},
        {Mode::Time, -1, {"one a", "one b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data.Candidates(c.PlayMode, c.Stars), c.Expected) << c.Stars;
        // The pick wraps by the list's length: for two texts, picks 0 to 3 give a, b, a, b, and
        // for a single text the same one each time.
        for (unsigned pick = 0; pick < 4; ++pick)
            EXPECT_EQ(data.ChooseText(c.PlayMode, c.Stars, pick), c.Expected[pick % c.Expected.size()]);
    }
}

TEST(RewardDataTest, RelaxDrawsFromEveryListJoinedWhateverTheStars) {
    const RewardData data = Lists();
    const std::vector<std::string> all{"one a", "one b", "two a", "three a", "three b"};
    EXPECT_EQ(data.Candidates(Mode::Relax, 0), all);
    // The lists are joined in star order, so pick 2 lands just after the two one-star texts, and
    // pick 4 on the last of the five.
    EXPECT_EQ(data.ChooseText(Mode::Relax, 3, 2), "two a");
    EXPECT_EQ(data.ChooseText(Mode::Relax, 0, 4), "three b");
}

class RewardDataLogTest : public Testing::EngineFixture {};

TEST_F(RewardDataLogTest, AnEmptyBandFallsBackOnTheDefaultWithALogLine) {
    RewardData data = Lists();
    data.ThreeStarTexts.clear();
    EXPECT_EQ(data.ChooseText(Mode::Time, 3, 7), RewardData::DefaultText);
    EXPECT_TRUE(Logged("no praise text for 3 stars"));
    // The fallback belongs to the empty list alone. Here 7 % 1 = 0 draws the only two-star text.
    EXPECT_EQ(data.ChooseText(Mode::Moves, 2, 7), "two a");
}

TEST_F(RewardDataLogTest, RelaxWithNothingAuthoredSaysCongratulationsQuietly) {
    const RewardData empty;
    EXPECT_EQ(empty.ChooseText(Mode::Relax, 0, 5), "Congratulations!");
    // An empty Relax pool gives a greeting without a log line, unlike the empty star list above.
    EXPECT_TRUE(Logs.empty());
}

} // namespace

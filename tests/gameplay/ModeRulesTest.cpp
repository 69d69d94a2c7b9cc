// The star and budget arithmetic of Time and Moves mode, without a scene.

#include "gameplay/modes/ModeBudget.h"
#include "gameplay/modes/StarCriteria.h"
#include "save/GameData.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

using Varnet::Gameplay::GameData;
using Varnet::Gameplay::ModeBudget;
using Varnet::Gameplay::StarCriteria;

namespace {

// Ordering comparisons with NaN are all false, so a check such as value < 0 lets it through. The
// cases using it make sure it is caught.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Adds nothing of its own. Tests that count logged lines use it for the captured Logs; the purely
// arithmetic ones are plain tests.
class ModeRulesTest : public Testing::EngineFixture {};

struct StarCase {
    float PercentLeft;
    int Stars;
};

} // namespace

TEST(StarCriteriaTest, TheDefaultBandsMeetAsTheRulesSay) {
    const StarCriteria c; // 0, 20, 40
    // The bounds at 40 and 20 belong to the higher band, so exactly 20 gives two stars. The bound
    // at 0 does not: one star needs something left, and a negative share also gives none.
    const StarCase cases[] = {
        {100.0f, 3}, {40.0f, 3}, {39.99f, 2}, {20.0f, 2}, {19.99f, 1}, {0.01f, 1}, {0.0f, 0}, {-5.0f, 0},
    };
    for (const StarCase& s : cases)
        EXPECT_EQ(c.Stars(s.PercentLeft), s.Stars) << s.PercentLeft << " % left";
}

TEST(StarCriteriaTest, TwentyMovesWithEightLeftIsFortyPercentAndThreeStars) {
    // 8 / 20 x 100 lands right on the three-star bound. A result even slightly below 40 would give
    // two stars, so rounding matters here.
    const float a = StarCriteria::PercentLeft(8.0f, 20.0f);
    EXPECT_FLOAT_EQ(a, 40.0f);
    EXPECT_EQ(StarCriteria{}.Stars(a), 3);
}

TEST(StarCriteriaTest, NothingBudgetedIsNothingLeft) {
    // A plain division would give infinity here, which would pass as three stars, and 0 / 0 would
    // give NaN. Both must come out as 0.
    EXPECT_EQ(StarCriteria::PercentLeft(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(StarCriteria::PercentLeft(0.0f, 0.0f), 0.0f);
}

TEST(StarCriteriaTest, AMarkerMovesRightByItsShareOfTheBar) {
    // 432 x 40 / 100 = 172.8, in the same unit as the bar's width.
    EXPECT_FLOAT_EQ(StarCriteria::Offset(432.0f, 40.0f), 172.8f);
    EXPECT_FLOAT_EQ(StarCriteria::Offset(432.0f, 0.0f), 0.0f);
}

// Value goes into the setting, Expected is the threshold that results, and Logged tells whether
// exactly one line or none is written.
struct SettingCase {
    const char* Name;
    float Value;
    float Expected;
    bool Logged;
};

void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.Name;
}

TEST_F(ModeRulesTest, MovesThresholdsFallBackWhenUnsetOrMeaningless) {
    // For Moves, anything below 1 counts as unset and becomes the default of 20. Plain zero does
    // so silently, while fractions, negatives and non-finite values are logged.
    const SettingCase cases[] = {
        {"authored", 30.0f, 30.0f, false},
        {"one is set", 1.0f, 1.0f, false},
        {"zero is unset, silently", 0.0f, 20.0f, false},
        {"a fraction counts as unset", 0.5f, 20.0f, true},
        {"a negative fraction too", -0.5f, 20.0f, true},
        {"negative", -5.0f, 20.0f, true},
        {"not a number", NaN, 20.0f, true},
        {"infinite", Inf, 20.0f, true},
    };
    for (const SettingCase& c : cases) {
        // Emptied for each case so that the size check counts only the lines this case caused.
        Logs.clear();
        GameData settings;
        settings.Percentage2Star_Moves = c.Value;
        const StarCriteria got = StarCriteria::ForMoves(settings);
        EXPECT_EQ(got.Second, c.Expected) << c.Name;
        // The other two thresholds are untouched and keep their defaults without logging, so any
        // line counted below comes from the second one.
        EXPECT_EQ(got.First, 0.0f) << c.Name;
        EXPECT_EQ(got.Third, 40.0f) << c.Name;
        EXPECT_EQ(Logs.size(), c.Logged ? 1u : 0u) << c.Name;
        if (c.Logged && !Logs.empty()) {
            EXPECT_NE(Logs[0].find("MovesMode"), std::string::npos) << Logs[0];
            EXPECT_NE(Logs[0].find("Percentage2Star_Moves"), std::string::npos) << Logs[0];
        }
    }
}

TEST_F(ModeRulesTest, TimeThresholdsAreTakenAsTheyAreUnlessMeaningless) {
    // Time is more lenient than Moves: zero and 0.5 are real thresholds here and are kept. Only
    // negative and non-finite values fall back to 20.
    const SettingCase cases[] = {
        {"authored", 30.0f, 30.0f, false},  {"half a percent is a threshold", 0.5f, 0.5f, false},
        {"zero", 0.0f, 0.0f, false},        {"negative", -5.0f, 20.0f, true},
        {"not a number", NaN, 20.0f, true}, {"minus infinity", -Inf, 20.0f, true},
    };
    for (const SettingCase& c : cases) {
        Logs.clear();
        GameData settings;
        settings.Percentage2Star = c.Value;
        EXPECT_EQ(StarCriteria::ForTime(settings).Second, c.Expected) << c.Name;
        EXPECT_EQ(Logs.size(), c.Logged ? 1u : 0u) << c.Name;
        if (c.Logged && !Logs.empty()) {
            EXPECT_NE(Logs[0].find("Percentage2Star"), std::string::npos) << Logs[0];
        }
    }
}

TEST(ModeBudgetTest, TheMoveBudgetRoundsHalvesToEven) {
    struct Case {
        float Multiplier;
        int Pieces;
        int Moves;
    };
    // 2.5 x 5 = 12.5 goes down to 12 and 2.5 x 7 = 17.5 goes up to 18, where rounding halves
    // upwards would give 13 for the first. A product too large for an int stops at INT_MAX, and
    // NaN gives no moves.
    const Case cases[] = {
        {2.5f, 5, 12}, {2.5f, 7, 18},    {2.5f, 8, 20},          {2.5f, 0, 0},
        {1.3f, 3, 4},  {3.0f, 140, 420}, {1e30f, 1000, INT_MAX}, {NaN, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModeBudget::Moves(c.Multiplier, c.Pieces), c.Moves) << c.Multiplier << " x " << c.Pieces;
}

TEST(ModeBudgetTest, AContinueGivesAtLeastTheExtraMoves) {
    // 20 moves on the level: 5 extra leave the budget as it was, 30 extra make the budget 30.
    EXPECT_EQ(ModeBudget::MovesAfterRetry(20, 5, 2.5f, 8), 20);
    EXPECT_EQ(ModeBudget::MovesAfterRetry(20, 30, 2.5f, 8), 30);
}

TEST(ModeBudgetTest, TwelvePiecesAtFiveSecondsMakeAMinute) {
    EXPECT_FLOAT_EQ(ModeBudget::Time(5.0f, 12), 60.0f);
}

TEST_F(ModeRulesTest, UnusableBudgetSettingsTakeTheShippedValues) {
    // Set changes one field of otherwise default settings, and Read fetches the value the game
    // would use. Read returns float for all of them, so the whole-number getters are wrapped in a
    // cast.
    struct Case {
        const char* Name;
        std::function<void(GameData&)> Set;
        std::function<float(const GameData&)> Read;
        float Expected;
        bool Logged;
    };
    // The limits differ by setting: a multiplier below 1 is refused, but half a second per piece
    // and zero extra moves are accepted. The fallbacks are 2.5, 4, 20 and 60.
    const Case cases[] = {
        {"multiplier authored", [](GameData& d) { d.MovesMultiplier = 3.0f; }, ModeBudget::MovesMultiplier,
         3.0f, false},
        {"multiplier 0.5 is unset", [](GameData& d) { d.MovesMultiplier = 0.5f; },
         ModeBudget::MovesMultiplier, 2.5f, true},
        {"multiplier not a number", [](GameData& d) { d.MovesMultiplier = NaN; }, ModeBudget::MovesMultiplier,
         2.5f, true},
        {"multiplier negative", [](GameData& d) { d.MovesMultiplier = -2.0f; }, ModeBudget::MovesMultiplier,
         2.5f, true},
        {"seconds per piece not a number", [](GameData& d) { d.ChallengeTimerValue = NaN; },
         ModeBudget::ChallengeTimerValue, 4.0f, true},
        {"seconds per piece negative", [](GameData& d) { d.ChallengeTimerValue = -1.0f; },
         ModeBudget::ChallengeTimerValue, 4.0f, true},
        {"seconds per piece a half", [](GameData& d) { d.ChallengeTimerValue = 0.5f; },
         ModeBudget::ChallengeTimerValue, 0.5f, false},
        {"extra moves zero", [](GameData& d) { d.ExtraMoves = 0; },
         [](const GameData& d) { return static_cast<float>(ModeBudget::ExtraMoves(d)); }, 0.0f, false},
        {"extra moves negative", [](GameData& d) { d.ExtraMoves = -3; },
         [](const GameData& d) { return static_cast<float>(ModeBudget::ExtraMoves(d)); }, 20.0f, true},
        {"extra time negative", [](GameData& d) { d.ExtraTime = -15; },
         [](const GameData& d) { return static_cast<float>(ModeBudget::ExtraTime(d)); }, 60.0f, true},
    };
    for (const Case& c : cases) {
        Logs.clear();
        GameData settings;
        c.Set(settings);
        // Reading the value is what logs a refused setting, so the log is checked after this line.
        EXPECT_EQ(c.Read(settings), c.Expected) << c.Name;
        EXPECT_EQ(Logs.size(), c.Logged ? 1u : 0u) << c.Name;
    }
}

/*
 * Checks how the game's settings reach their readers: from a JSON asset, through a cache, out as
 * one shared object, with built-in defaults standing in when the asset cannot be used.
 * Persistent::GameData() is the way in for nearly every test, and the first call loads whatever
 * tree Resources points at. Both classes keep state between calls, so the fixture resets them
 * around each test, and a test that wants its own asset has to switch the root before its first
 * read. The remaining tests compare the shipped text, the defaults and a table of expected values
 * with each other.
 */
#include "save/GameData.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"
#include "save/Persistent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

using Engine::Resources;
using EngineTests::LogCapture;
using EngineTests::TempFolder;
using Varnet::Gameplay::GameData;
using Varnet::Utils::Persistent;

namespace {

const std::string ShippedAssets = std::string(PRISMORY_SOURCE_DIR) + "/assets";

// Each test starts with nothing loaded and Resources looking at the shipped asset tree.
class GameDataTest : public ::testing::Test {
protected:
    // The root is set last, so nothing the two resets do can undo it.
    void SetUp() override {
        Resources::ResetForTesting();
        Persistent::ResetForTesting();
        Resources::SetRoot(ShippedAssets);
    }
    // Runs before the fixture's members are destroyed, so both classes are reset while the
    // temporary folder still exists.
    void TearDown() override {
        Persistent::ResetForTesting();
        Resources::ResetForTesting();
    }

    // Points Resources at a tree holding only this Game Data text.
    void UseAsset(const std::string& text) {
        const std::string file = _Root / "Scriptable Objects/Game Data.json";
        // A failing ASSERT leaves only this helper, not the calling test, which would then go on
        // with the shipped assets as its root.
        ASSERT_TRUE(Engine::Files::CreateDirectories(std::filesystem::path(file).parent_path().string()));
        ASSERT_TRUE(Engine::Files::WriteAtomic(file, text));
        // Has to happen before the test's first Persistent::GameData(), because an asset already
        // loaded would be handed out again.
        Resources::SetRoot(_Root.Path());
    }

    // Reads the file directly, past Resources and GameData, so the tests can compare the parsed
    // settings with the raw text. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value; parse throws on text that is not JSON.
    static nlohmann::json ShippedJson() {
        std::string text;
        EXPECT_TRUE(Engine::Files::ReadAll(ShippedAssets + "/Scriptable Objects/Game Data.json", text));
        return nlohmann::json::parse(text);
    }

    TempFolder _Root{"gamedata"};
};

} // namespace

TEST_F(GameDataTest, TheShippedAssetLoadsCleanlyThroughTheResourceCache) {
    // Has to exist before the first read, since loading is what would write to the log.
    LogCapture logs;
    std::shared_ptr<GameData> data = Persistent::GameData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(logs.Errors(), 0u);
    // Comparing values would not tell the two apart, because the asset and the fallback are equal,
    // so the addresses are compared.
    EXPECT_EQ(data.get(), Resources::Load<GameData>(GameData::ResourcePath).get())
        << "the accessor hands out the loaded asset, not a stand-in";
}

TEST_F(GameDataTest, TheShippedAssetSetsEveryFieldAndEqualsTheBuiltInFallback) {
    const nlohmann::json shipped = ShippedJson();
    std::set<std::string> shippedKeys, fieldKeys;
    for (const auto& item : shipped.items())
        shippedKeys.insert(item.key());
    // Held in a variable because items() only refers to the json object, and a temporary would be
    // gone before the loop body ran.
    const nlohmann::json fields = GameData{}.ToJson();
    for (const auto& item : fields.items())
        fieldKeys.insert(item.key());
    // A key missing from the asset silently keeps its default, so the value comparison below could
    // not reveal it. Equal sets rule out a difference in either direction.
    EXPECT_EQ(shippedKeys, fieldKeys) << "a field the asset leaves out, or a key naming no field";

    std::string error;
    std::optional<GameData> parsed = GameData::FromJson(shipped, error);
    // Must stop the test on failure, as the next line dereferences the optional.
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(*parsed == GameData{}) << "the built-in defaults must stay the shipped values";
}

TEST_F(GameDataTest, AuthoredValuesAgreeWithTheRemoteDefaults) {
    struct Case {
        const char* Field;
        // Wraps the field in json, so that bools, numbers and strings fit in one table and share
        // one comparison.
        std::function<nlohmann::json(const GameData&)> Read;
        nlohmann::json Remote;
    };
    const Case cases[] = {
        {"IABackButtonPlacement", [](const GameData& d) { return nlohmann::json(d.IABackButtonPlacement); },
         false},
        {"IAResetButtonPlacement", [](const GameData& d) { return nlohmann::json(d.IAResetButtonPlacement); },
         true},
        {"IALevelSelectionPlacement",
         [](const GameData& d) { return nlohmann::json(d.IALevelSelectionPlacement); }, false},
        {"TimeModeLevelLockCriteria",
         [](const GameData& d) { return nlohmann::json(d.TimeModeLevelLockCriteria); }, 4.0},
        {"MovesModeLevelLockCriteria",
         [](const GameData& d) { return nlohmann::json(d.MovesModeLevelLockCriteria); }, 10.0},
        {"ChallengeTimerValue", [](const GameData& d) { return nlohmann::json(d.ChallengeTimerValue); }, 4.0},
        {"ExtraTime", [](const GameData& d) { return nlohmann::json(d.ExtraTime); }, 60},
        {"ExtraMoves", [](const GameData& d) { return nlohmann::json(d.ExtraMoves); }, 20},
        {"Percentage3Star", [](const GameData& d) { return nlohmann::json(d.Percentage3Star); }, 40.0},
        {"Percentage2Star", [](const GameData& d) { return nlohmann::json(d.Percentage2Star); }, 20.0},
        {"Percentage1Star", [](const GameData& d) { return nlohmann::json(d.Percentage1Star); }, 0.0},
        {"MovesMultiplier", [](const GameData& d) { return nlohmann::json(d.MovesMultiplier); }, 2.5},
        {"Percentage3Star_Moves", [](const GameData& d) { return nlohmann::json(d.Percentage3Star_Moves); },
         40.0},
        {"Percentage2Star_Moves", [](const GameData& d) { return nlohmann::json(d.Percentage2Star_Moves); },
         20.0},
        {"Percentage1Star_Moves", [](const GameData& d) { return nlohmann::json(d.Percentage1Star_Moves); },
         0.0},
        {"FirstIACD", [](const GameData& d) { return nlohmann::json(d.FirstIACD); }, 9999.0},
        {"ConfettiEnable", [](const GameData& d) { return nlohmann::json(d.ConfettiEnable); }, true},
        {"RewardTextEnable", [](const GameData& d) { return nlohmann::json(d.RewardTextEnable); }, true},
        {"BackgroundEffectEnable", [](const GameData& d) { return nlohmann::json(d.BackgroundEffectEnable); },
         true},
        {"LevelFailIAd", [](const GameData& d) { return nlohmann::json(d.LevelFailIAd); }, true},
        {"PackVariant", [](const GameData& d) { return nlohmann::json(d.PackVariant); }, "A"},
    };
    std::shared_ptr<GameData> data = Persistent::GameData();
    // json compares an integer with a floating-point number by value, so 4 equals 4.0. The
    // fractions here are exact in binary; a float field holding 0.1 would not equal the double 0.1
    // in the table.
    for (const Case& c : cases)
        EXPECT_EQ(c.Read(*data), c.Remote) << c.Field;
}

TEST_F(GameDataTest, EveryReaderSharesOneAssetAndSeesChangesMadeInMemory) {
    std::shared_ptr<GameData> first = Persistent::GameData();
    first->TimeModeLevelLockCriteria = 4.0f; // as the main menu replaces a criterion of 0
    first->ExtraTime = 75;                   // as the remote update does

    std::shared_ptr<GameData> later = Persistent::GameData();
    // One address means one object; a copy per call would still read 60 below.
    EXPECT_EQ(later.get(), first.get());
    EXPECT_EQ(later->ExtraTime, 75);
}

TEST_F(GameDataTest, AFreshLoadStartsFromTheAuthoredValues) {
    // The returned pointer is a temporary that dies with this statement, so the test keeps no hold
    // on the asset.
    Persistent::GameData()->ExtraTime = 75;
    Resources::Unload(); // the cache was the only holder: the asset is gone

    // Reading 60 rather than 75 shows that the values came from the file again.
    EXPECT_EQ(Persistent::GameData()->ExtraTime, 60);
}

TEST_F(GameDataTest, AnAssetStillHeldIsNotReloaded) {
    std::shared_ptr<GameData> held = Persistent::GameData();
    held->ExtraTime = 75;
    // Drops only what nobody else holds. A reload here would split the readers: 75 through the
    // held pointer, 60 through a new one.
    Resources::Unload();

    EXPECT_EQ(Persistent::GameData().get(), held.get()) << "not gone while someone still holds it";
}

TEST_F(GameDataTest, KeysLeftOutOfTheAssetKeepTheirDefaults) {
    // The channels are exact in binary, so the colour can be compared without a tolerance.
    UseAsset(R"({"ExtraTime": 45, "CorrectOutLineColor": {"r": 0.5, "g": 0.25, "b": 0.0, "a": 1.0}})");
    std::shared_ptr<GameData> data = Persistent::GameData();
    EXPECT_EQ(data->ExtraTime, 45);
    EXPECT_EQ(data->CorrectOutLineColor, Engine::Color(0.5f, 0.25f, 0.0f, 1.0f));
    // Neither of the next two fields is in the text above, so both must come from the defaults.
    EXPECT_EQ(data->ExtraMoves, 20);
    EXPECT_EQ(data->BoardBackgroundSprite, "Sprites/Board Background");
}

TEST_F(GameDataTest, AMissingOrBrokenAssetIsReportedOnceAndPlaysWithTheDefaults) {
    struct Case {
        const char* Label;
        const char* Text; // nullptr: no file
        // A fragment that some log line must contain: the reason, or the field at fault, with its
        // channel for a colour.
        const char* Named;
    };
    // The last two numbers are valid JSON and fit a double, but float ends near 3.4e38, so 1e39
    // and -1e300 have to be caught when they are narrowed.
    const Case cases[] = {
        {"missing", nullptr, "no such file"},
        {"not JSON", "{\"ExtraTime\": ", "not valid JSON"},
        {"wrong kind", R"({"ExtraTime": "sixty"})", "ExtraTime"},
        {"colour channel of the wrong kind", R"({"BoardBackgroundColor": {"r": "grey"}})",
         "BoardBackgroundColor.r"},
        {"a number past float's range", R"({"IACD": 1e39})", "IACD"},
        {"a colour channel past float's range",
         R"({"BoardBackgroundColor": {"r": 0, "g": 0, "b": -1e300, "a": 1}})", "BoardBackgroundColor.b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        // SetUp ran once for the whole loop, so without this the object from the previous case
        // would be handed out again, with its ExtraMoves of 33.
        Persistent::ResetForTesting();
        // A new folder for each case, so that the case without a file finds none left by another.
        TempFolder root("gamedata-bad");
        if (c.Text != nullptr) {
            const std::string file = root / "Scriptable Objects/Game Data.json";
            ASSERT_TRUE(Engine::Files::CreateDirectories(std::filesystem::path(file).parent_path().string()));
            ASSERT_TRUE(Engine::Files::WriteAtomic(file, c.Text));
        }
        Resources::SetRoot(root.Path());

        LogCapture logs;
        std::shared_ptr<GameData> data = Persistent::GameData();
        ASSERT_NE(data, nullptr);
        // A rejected asset contributes nothing, not even the channels that were readable. This has
        // to be checked before the next line changes the shared object.
        EXPECT_TRUE(*data == GameData{});
        data->ExtraMoves = 33;
        EXPECT_EQ(Persistent::GameData()->ExtraMoves, 33) << "the stand-in is shared like the asset";

        bool named = false;
        for (const auto& line : logs.Lines())
            named = named || line.Text.find(c.Named) != std::string::npos;
        EXPECT_TRUE(named) << "the log says why";
        // Counted after two reads, so a third must add no line.
        const std::size_t lines = logs.Lines().size();
        Persistent::GameData();
        EXPECT_EQ(logs.Lines().size(), lines) << "reported once, not on every read";
    }
}

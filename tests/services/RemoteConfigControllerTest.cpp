/*
 * Follows remote settings from a file or server through JsonRemoteConfigService and
 * RemoteConfigController into the GameData asset that Persistent hands out. UseSource installs the
 * service; Launch then creates the controller and raises ServicesDependenciesFixed, which starts
 * the fetch, and the values travel on to GameData through OnFetch. The service has to be current
 * before that signal, and the settings have to be loaded afresh for each launch, because they take
 * one update and ignore later ones. The last two tests leave the fetch out and hand RemoteValues
 * straight to GameData::HandleRemoteUpdate.
 */
#include "services/RemoteConfigController.h"

#include "platform/LogCapture.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/services/JsonRemoteConfigService.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "support/HttpFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>

using Engine::JsonRemoteConfigService;
using Engine::RemoteConfigInfo;
using Testing::LoopbackHttpServer;
using Varnet::Gameplay::GameData;
using Varnet::Services::RemoteConfigController;
using Varnet::Utils::Persistent;

namespace {

// What every field holds after a fetch that brought nothing: the registered defaults, and false,
// 0, 0 for the three keys without one.
void ExpectOfflineTable(const GameData& d) {
    EXPECT_FLOAT_EQ(d.FirstIACD, 9999.0f);
    // A key that is neither fetched nor given a default still reaches the settings as 0 and
    // replaces the authored number. That differs from a value of the wrong type, which leaves the
    // field as it was.
    EXPECT_FLOAT_EQ(d.IACD, 0.0f);
    EXPECT_EQ(d.RateUsFrequency, 0);
    EXPECT_EQ(d.ExtraTime, 60);
    EXPECT_EQ(d.ExtraMoves, 20);
    EXPECT_FLOAT_EQ(d.MovesMultiplier, 2.5f);
    EXPECT_FLOAT_EQ(d.Percentage3Star, 40.0f);
    EXPECT_FLOAT_EQ(d.Percentage2Star, 20.0f);
    EXPECT_FLOAT_EQ(d.Percentage1Star, 0.0f);
    EXPECT_FLOAT_EQ(d.Percentage3Star_Moves, 40.0f);
    EXPECT_FLOAT_EQ(d.Percentage2Star_Moves, 20.0f);
    EXPECT_FLOAT_EQ(d.Percentage1Star_Moves, 0.0f);
    EXPECT_FLOAT_EQ(d.ChallengeTimerValue, 4.0f);
    EXPECT_FLOAT_EQ(d.TimeModeLevelLockCriteria, 4.0f);
    EXPECT_FLOAT_EQ(d.MovesModeLevelLockCriteria, 10.0f);
    EXPECT_TRUE(d.ConfettiEnable);
    EXPECT_TRUE(d.RewardTextEnable);
    EXPECT_TRUE(d.BackgroundEffectEnable);
    EXPECT_TRUE(d.LevelFailIAd);
    EXPECT_FALSE(d.IABackButtonPlacement);
    EXPECT_TRUE(d.IAResetButtonPlacement);
    EXPECT_FALSE(d.IALevelSelectionPlacement);
    EXPECT_EQ(d.PackVariant, "A");
}

class RemoteConfigControllerTest : public Testing::HttpFixture {
public:
    void SetUp() override {
        HttpFixture::SetUp();
        // The shipped settings asset, loaded as the game loads it (its IACD is 120, its
        // RateUsFrequency 10: a fetch that applies the defaults is seen in those two).
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetRoot(std::string(PRISMORY_BINARY_DIR) + "/assets");
        GameData::RegisterAssetType();
        // Forgets the settings held from the test before, so the next GameData() call loads from
        // the root chosen above. The order matters: the root and the asset type have to be in
        // place by then.
        Persistent::ResetForTesting();
        // Later tests read a change from 120 as proof that a fetch was applied, so the starting
        // value is made certain here.
        ASSERT_FLOAT_EQ(Persistent::GameData()->IACD, 120.0f);
    }
    void TearDown() override {
        // Ends the scene and its controller while the service and the settings they use still
        // exist.
        Rt.reset();
        Engine::RemoteConfigService::SetCurrent(nullptr);
        Persistent::ResetForTesting();
        Engine::Resources::ResetForTesting();
        Engine::Clock::Reset();
        HttpFixture::TearDown();
    }

    void UseSource(const std::string& source, double interval = 0.0, const std::string& state = "") {
        // The service is kept under its concrete type, so tests can read Info and change the
        // defaults. With the default arguments no interval holds a fetch back and no state file is
        // named; the throttling tests pass 3600 s and a file.
        Service = std::make_shared<JsonRemoteConfigService>(source, interval, state);
        Engine::RemoteConfigService::SetCurrent(Service);
    }

    // A scene with the controller; the dependency check reports ready and the fetch runs.
    RemoteConfigController* Launch() {
        RemoteConfigController* controller = nullptr;
        Rt->LoadScene("remote", [&] {
            controller = Engine::GameObject::Create("Remote")->AddComponent<RemoteConfigController>();
        });
        // Raised once the scene has been loaded, because the controller must already exist to hear
        // it.
        RemoteConfigController::ServicesDependenciesFixed.Raise();
        // Initialized also becomes true after a failed fetch, so this wait serves the failure
        // tests as well. What the fetch brought has to be read from the service's Info.
        EXPECT_TRUE(StepUntil([&] { return controller->Initialized(); }));
        return controller;
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = Engine::Application::PersistentDataPath() + "/" + name;
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the path is returned. Writing to the same name again replaces the old content,
        // which one test uses to change the source after a fetch.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::shared_ptr<JsonRemoteConfigService> Service;
};

TEST_F(RemoteConfigControllerTest, ADocumentFromTheServerChangesEveryRemoteField) {
    // The values differ from both the authored ones and the offline table, so a key that failed to
    // reach its field would show. For example, extra_time is 90 against 60, and
    // interstitial_ad_cooldown is 90 against 120 in the asset and 0 offline. The multiplier is
    // sent as text, and enable_bokeh_effect is the key behind BackgroundEffectEnable.
    const nlohmann::json doc = {{"interstitial_back_button_placement", true},
                                {"interstitial_reset_button_placement", false},
                                {"interstitial_level_selection_placement", true},
                                {"time_mode_level_lock_criteria", 6},
                                {"moves_mode_level_lock_criteria", 12},
                                {"challenge_timer_value", 5},
                                {"extra_time", 90},
                                {"extra_moves", 25},
                                {"percentage_3_star", 70},
                                {"percentage_2_star", 45},
                                {"percentage_1_star", 10},
                                {"moves_multiplier", "3"},
                                {"percentage_3_star_moves", 65},
                                {"percentage_2_star_moves", 35},
                                {"percentage_1_star_moves", 5},
                                {"first_session_interstitial_ad_cooldown", 300},
                                {"interstitial_ad_cooldown", 90},
                                {"rate_us_frequency", 7},
                                {"enable_confetti", false},
                                {"enable_reward_text", false},
                                {"enable_bokeh_effect", false},
                                {"enable_level_fail_interstitial", false},
                                {"levels_pack", "B"}};
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, doc.dump()};
    });
    UseSource(server.Url("/config.json"));
    RemoteConfigController* controller = Launch();
    EXPECT_EQ(Service->Info().LastFetchStatus, RemoteConfigInfo::Status::Success);
    EXPECT_EQ(RemoteConfigController::Instance(), controller);

    const GameData& d = *Persistent::GameData();
    EXPECT_TRUE(d.IABackButtonPlacement);
    EXPECT_FALSE(d.IAResetButtonPlacement);
    EXPECT_TRUE(d.IALevelSelectionPlacement);
    EXPECT_FLOAT_EQ(d.TimeModeLevelLockCriteria, 6.0f);
    EXPECT_FLOAT_EQ(d.MovesModeLevelLockCriteria, 12.0f);
    EXPECT_FLOAT_EQ(d.ChallengeTimerValue, 5.0f);
    EXPECT_EQ(d.ExtraTime, 90);
    EXPECT_EQ(d.ExtraMoves, 25);
    EXPECT_FLOAT_EQ(d.Percentage3Star, 70.0f);
    EXPECT_FLOAT_EQ(d.Percentage2Star, 45.0f);
    EXPECT_FLOAT_EQ(d.Percentage1Star, 10.0f);
    EXPECT_FLOAT_EQ(d.MovesMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(d.Percentage3Star_Moves, 65.0f);
    EXPECT_FLOAT_EQ(d.Percentage2Star_Moves, 35.0f);
    EXPECT_FLOAT_EQ(d.Percentage1Star_Moves, 5.0f);
    EXPECT_FLOAT_EQ(d.FirstIACD, 300.0f);
    EXPECT_FLOAT_EQ(d.IACD, 90.0f);
    EXPECT_EQ(d.RateUsFrequency, 7);
    EXPECT_FALSE(d.ConfettiEnable);
    EXPECT_FALSE(d.RewardTextEnable);
    EXPECT_FALSE(d.BackgroundEffectEnable);
    EXPECT_FALSE(d.LevelFailIAd);
    EXPECT_EQ(d.PackVariant, "B");
}

TEST_F(RemoteConfigControllerTest, NothingChangesBeforeTheFetchHasFinished) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response r{200, R"({"extra_time": 90})"};
        // Holds the answer back long enough for the three frames below to run while the fetch is
        // still open.
        r.DelayMs = 300;
        return r;
    });
    UseSource(server.Url("/"));
    RemoteConfigController* controller = nullptr;
    Rt->LoadScene("remote", [&] {
        controller = Engine::GameObject::Create("Remote")->AddComponent<RemoteConfigController>();
    });
    RemoteConfigController::ServicesDependenciesFixed.Raise();
    Frames(3);
    EXPECT_FALSE(controller->Initialized());
    EXPECT_EQ(Persistent::GameData()->ExtraTime, 60);
    // This is the telling check. ExtraTime is 60 in the asset and in the defaults alike, but IACD
    // would already be 0 if the defaults had been applied early.
    EXPECT_FLOAT_EQ(Persistent::GameData()->IACD, 120.0f);
    ASSERT_TRUE(StepUntil([&] { return controller->Initialized(); }));
    EXPECT_EQ(Persistent::GameData()->ExtraTime, 90);
}

// Every way a fetch can bring nothing ends on the same table of defaults.
TEST_F(RemoteConfigControllerTest, AFailedFetchAppliesTheOfflineTable) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
        // The body is a valid empty object, so the status 500 alone has to make the fetch fail.
        if (r.Target == "/broken") return LoopbackHttpServer::Response{500, "{}"};
        if (r.Target == "/notjson") return LoopbackHttpServer::Response{200, "<html>hello</html>"};
        // Well-formed JSON, but not an object, so there are no keys to read.
        if (r.Target == "/array") return LoopbackHttpServer::Response{200, "[1, 2, 3]"};
        if (r.Target == "/huge")
            return LoopbackHttpServer::Response{200, std::string(50u * 1024 * 1024, ' ')};
        return LoopbackHttpServer::Response{404, ""};
    });
    const std::string hugeFile = Engine::Application::PersistentDataPath() + "/huge.json";
    {
        // 50 MB on disk without writing them: the size alone must turn it away.
        std::ofstream out(hugeFile, std::ios::binary);
        // Moving the write position past the end and writing one character gives a file of 50 *
        // 1024 * 1024 + 1 bytes.
        out.seekp(50l * 1024 * 1024);
        out << '}';
    }
    // Between them the sources cover an empty source, a bad status, bodies that cannot be used, a
    // port where nothing listens, a file that is not JSON, a missing file and the two oversized
    // ones.
    const std::string sources[] = {
        "",
        server.Url("/broken"),
        server.Url("/notjson"),
        server.Url("/array"),
        server.Url("/huge"),
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/",
        WriteFile("text.json", "extra_time = 90"),
        Engine::Application::PersistentDataPath() + "/missing.json",
        hugeFile,
    };
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        // Each source has to start from the authored IACD of 120. Without the reload, the 0 left
        // by the source before would satisfy the table even if this fetch had applied nothing.
        Persistent::ResetForTesting();
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetRoot(std::string(PRISMORY_BINARY_DIR) + "/assets");
        GameData::RegisterAssetType();
        UseSource(source);
        Launch();
        EXPECT_EQ(Service->Info().LastFetchStatus, RemoteConfigInfo::Status::Failure);
        EXPECT_EQ(Service->Info().LastFetchFailureReason, RemoteConfigInfo::FailureReason::Error);
        ExpectOfflineTable(*Persistent::GameData());
        // The empty source also counts as a failure in Info, but no message is demanded for it.
        if (!source.empty()) {
            EXPECT_TRUE(Logged("remote configuration not used")) << source;
        }
        // Otherwise the message from one source would satisfy the check for the next.
        Logs.clear();
    }
}

TEST_F(RemoteConfigControllerTest, AThrottledFetchAsksNobodyAndAppliesTheOfflineTable) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, R"({"extra_time": 90, "interstitial_ad_cooldown": 30})"};
    });
    Engine::Clock::SetFixed({2026, 12, 25, 9, 0, 0});
    // The last fetch was one minute before the fixed time. With an interval of 3600 s the next is
    // due at 08:59 plus one hour, which is the 09:59 expected below.
    const std::string state = WriteFile("remote-state.json", R"({"LastFetch": "2026-12-25T08:59:00"})");
    UseSource(server.Url("/"), 3600.0, state);
    Launch();
    // The server would have answered with 90 and 30, so both this count and the table show that
    // the interval was checked before anything was sent.
    EXPECT_EQ(server.RequestCount(), 0u);
    const RemoteConfigInfo info = Service->Info();
    EXPECT_EQ(info.LastFetchStatus, RemoteConfigInfo::Status::Failure);
    EXPECT_EQ(info.LastFetchFailureReason, RemoteConfigInfo::FailureReason::Throttled);
    EXPECT_EQ(info.ThrottledEndTime.ToString(), "2026-12-25T09:59:00");
    ExpectOfflineTable(*Persistent::GameData());
}

TEST_F(RemoteConfigControllerTest, TheFetchIntervalSpansLaunchesAndASetBackClockDoesNotThrottle) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Response{200, R"({"extra_time": 90})"};
    });
    const std::string state = Engine::Application::PersistentDataPath() + "/remote-state.json";
    struct Step {
        Engine::DateTime now;
        bool fetched;
    };
    // The refused attempt at 9:30 must not move the stored time, or 10:00 would be refused too. At
    // 10:00 exactly 3600 s have passed since 9:00, and that already counts as over. In the last
    // row the stored time lies in the future; waiting for it would block fetching for more than a
    // day, so the fetch is made.
    const Step steps[] = {
        {{2026, 12, 25, 9, 0, 0}, true},   // first launch
        {{2026, 12, 25, 9, 30, 0}, false}, // inside the hour
        {{2026, 12, 25, 10, 0, 0}, true},  // the hour is over
        {{2026, 12, 24, 10, 0, 0}, true},  // the clock was set back a day
    };
    std::size_t asked = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now.ToString());
        Engine::Clock::SetFixed(step.now);
        Persistent::ResetForTesting();
        // The new service knows nothing of the one before except through the state file, so the
        // interval can hold across launches only if the time was written there.
        UseSource(server.Url("/"), 3600.0, state); // a new process reads the state again
        Launch();
        // The expected total runs 1, 1, 2, 3 over the four steps.
        asked += step.fetched ? 1 : 0;
        EXPECT_EQ(server.RequestCount(), asked);
        EXPECT_EQ(Service->Info().LastFetchStatus == RemoteConfigInfo::Status::Success, step.fetched);
    }
}

TEST_F(RemoteConfigControllerTest, WrongTypesAndSillyValuesKeepTheirFieldAndTheRestStillApplies) {
    // Mixes values of the wrong kind with numbers outside their range. The frequency 4294967301 is
    // 2^32 + 5: cut down to 32 bits it would become a believable 5, so it has to be checked at
    // full width. A number or a flag written as text is accepted when it reads cleanly, as "45"
    // and "false" do.
    const std::string doc = R"({
        "extra_time": "ninety",
        "extra_moves": 25,
        "percentage_3_star": 150,
        "percentage_2_star": -1,
        "enable_confetti": "maybe",
        "first_session_interstitial_ad_cooldown": -5,
        "challenge_timer_value": 2.5,
        "time_mode_level_lock_criteria": [1],
        "moves_mode_level_lock_criteria": null,
        "moves_multiplier": {"x": 1},
        "rate_us_frequency": 4294967301,
        "interstitial_ad_cooldown": "45",
        "levels_pack": ["B"],
        "enable_bokeh_effect": "false"
    })";
    UseSource(WriteFile("config.json", doc));
    Launch();
    const GameData& d = *Persistent::GameData();
    // Kept: the authored values the asset had.
    EXPECT_EQ(d.ExtraTime, 60);
    EXPECT_FLOAT_EQ(d.Percentage3Star, 40.0f);
    EXPECT_FLOAT_EQ(d.Percentage2Star, 20.0f);
    EXPECT_TRUE(d.ConfettiEnable);
    EXPECT_FLOAT_EQ(d.FirstIACD, 9999.0f);
    EXPECT_FLOAT_EQ(d.ChallengeTimerValue, 4.0f);
    EXPECT_FLOAT_EQ(d.TimeModeLevelLockCriteria, 4.0f);
    EXPECT_FLOAT_EQ(d.MovesModeLevelLockCriteria, 10.0f);
    EXPECT_FLOAT_EQ(d.MovesMultiplier, 2.5f);
    // 10 is the authored number, while a missing key would have given 0. A refused value is
    // therefore not treated like an absent one.
    EXPECT_EQ(d.RateUsFrequency, 10);
    EXPECT_EQ(d.PackVariant, "A");
    // Applied: the good values around them.
    EXPECT_EQ(d.ExtraMoves, 25);
    EXPECT_FLOAT_EQ(d.IACD, 45.0f);
    EXPECT_FALSE(d.BackgroundEffectEnable);
    // The messages name the problem in two ways. A value of the wrong type is reported by its
    // quoted JSON key, a number out of range by the name of the settings field. The null value is
    // not in this list, so no message is demanded for it.
    for (const char* named : {"\"extra_time\"", "Percentage3Star", "Percentage2Star", "\"enable_confetti\"",
                              "FirstIACD", "\"challenge_timer_value\"", "\"time_mode_level_lock_criteria\"",
                              "\"moves_multiplier\"", "RateUsFrequency", "\"levels_pack\""})
        EXPECT_TRUE(Logged(named)) << named;
}

TEST_F(RemoteConfigControllerTest, ASecondFetchInTheSameLaunchChangesNothing) {
    UseSource(WriteFile("config.json", R"({"extra_time": 90})"));
    RemoteConfigController* controller = Launch();
    ASSERT_EQ(Persistent::GameData()->ExtraTime, 90);

    // Another announcement of fetched values, and another dependency signal.
    Varnet::Gameplay::RemoteValues other = controller->ReadAll();
    other.ExtraTime = 5;
    other.IACD = 1;
    RemoteConfigController::OnFetch.Raise(other);
    // If the second signal led to another fetch whose values were applied, ExtraTime would become
    // 15; if the raised values were taken, it would become 5.
    WriteFile("config.json", R"({"extra_time": 15})");
    RemoteConfigController::ServicesDependenciesFixed.Raise();
    StepFor(0.1);
    EXPECT_EQ(Persistent::GameData()->ExtraTime, 90);
    // The 0 comes from the first fetch, whose document has no such key. It would be 1 had the
    // second announcement been applied.
    EXPECT_FLOAT_EQ(Persistent::GameData()->IACD, 0.0f);
}

TEST_F(RemoteConfigControllerTest, NewValuesAssignedToTheAssetKeepItListeningAndACopyDoesNotListen) {
    UseSource(WriteFile("config.json", R"({"extra_time": 90})"));
    RemoteConfigController* controller = nullptr;
    // Launch is not used here, because the asset has to be changed between the loading of the
    // scene and the signal that starts the fetch.
    Rt->LoadScene("remote", [&] {
        controller = Engine::GameObject::Create("Remote")->AddComponent<RemoteConfigController>();
    });
    // The asset this scene reads, given other values in place before the fetch ends.
    std::shared_ptr<GameData> asset = Persistent::GameData();
    // A changed copy is assigned back over the asset below. That assignment must bring the values
    // across and leave the asset's own subscription to OnFetch in place.
    GameData changed = *asset;
    changed.ExtraMoves = 21;
    *asset = changed;
    // Copied while the asset is listening. Had the copy taken over the subscription, its ExtraTime
    // would turn to 90 along with the asset's; it must stay at 60.
    GameData copy = *asset;
    RemoteConfigController::ServicesDependenciesFixed.Raise();
    ASSERT_TRUE(StepUntil([&] { return controller->Initialized(); }));
    EXPECT_EQ(asset->ExtraTime, 90);
    EXPECT_EQ(asset->ExtraMoves, 20); // the defaults table reaches it too
    EXPECT_EQ(copy.ExtraTime, 60);
}

TEST_F(RemoteConfigControllerTest, WithIsRemoteOffTheControllerStillFetchesButNothingReachesTheSettings) {
    const std::string root = Engine::Application::PersistentDataPath() + "/assets";
    std::filesystem::create_directories(root + "/Scriptable Objects");
    // Writing out a default GameData gives a complete asset, of which a single flag is then
    // changed.
    nlohmann::json authored = GameData{}.ToJson();
    authored["IsRemote"] = false;
    std::ofstream(root + "/Scriptable Objects/Game Data.json") << authored.dump();
    // SetUp has already loaded the shipped asset, so it must be forgotten and the root replaced
    // before GameData() is called again.
    Persistent::ResetForTesting();
    Engine::Resources::ResetForTesting();
    Engine::Resources::SetRoot(root);
    GameData::RegisterAssetType();
    ASSERT_FALSE(Persistent::GameData()->IsRemote);

    UseSource(WriteFile("config.json", R"({"extra_time": 90, "interstitial_ad_cooldown": 30})"));
    RemoteConfigController* controller = Launch();
    EXPECT_TRUE(controller->Initialized());
    // The controller reads the service directly and sees 90, while the settings keep 60 and 120.
    // The flag therefore cuts the way into GameData and not the fetch itself.
    EXPECT_EQ(controller->ExtraTime(), 90);
    EXPECT_EQ(Persistent::GameData()->ExtraTime, 60);
    EXPECT_FLOAT_EQ(Persistent::GameData()->IACD, 120.0f);
}

TEST_F(RemoteConfigControllerTest, PropertiesReadTheServiceWhenAsked) {
    UseSource(WriteFile("config.json", R"({"extra_moves": 33})"));
    RemoteConfigController* controller = Launch();
    EXPECT_EQ(controller->ExtraMoves(), 33);
    EXPECT_EQ(controller->ExtraTime(), 60);      // a default
    EXPECT_EQ(controller->RateUsFrequency(), 0); // no default: the service's 0
    EXPECT_EQ(controller->LevelSelectionPlacement(), false);
    // The document has no extra_time, so the property falls back to the default. It follows the
    // new default without another fetch, which shows that the controller keeps no copy of its own.
    Service->SetDefaults({{"extra_time", 61}});
    EXPECT_EQ(controller->ExtraTime(), 61);
}

// The moves multiplier is text; it must read the same on a phone that writes 2,75.
class CommaLocale {
public:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The string holds one character with the value 3, not the digit: digits are grouped in
        // threes.
        std::string do_grouping() const override { return "\3"; }
    };
    // Makes the comma locale global for as long as the object lives and keeps the old one for the
    // destructor. The locale takes ownership of the facet made with new, so it is not deleted
    // here. A locale built from a facet has no name, and setting it as global leaves the C
    // library's locale alone, which is why that one is set separately. If none of the names is
    // installed, the C++ part still applies.
    CommaLocale() : _Previous(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
        // The C library's own locale too, where this machine has one that writes a comma.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
    }
    ~CommaLocale() {
        std::locale::global(_Previous);
        // The numeric part of the C locale is put back as well, so later tests do not read or
        // write numbers with a comma.
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    std::locale _Previous;
};

TEST(GameDataRemoteUpdateTest, TheMovesMultiplierReadsTheSameInEveryLocale) {
    struct Case {
        const char* text;
        float expected; // 2.5 (the value before) when the text is refused
    };
    // A lone comma counts as a decimal point, so "2,75" reads as 2.75, and blanks around the
    // number are ignored. "1,234.5" has both signs and is refused, as are exponents, "nan", zero,
    // negative numbers and a value as large as 100000.
    const Case cases[] = {{"2.75", 2.75f}, {"2,75", 2.75f},   {"3", 3.0f},     {" 1.5 ", 1.5f}, {"abc", 2.5f},
                          {"", 2.5f},      {"1,234.5", 2.5f}, {"0", 2.5f},     {"-1", 2.5f},    {"nan", 2.5f},
                          {"1e3", 2.5f},   {"2..5", 2.5f},    {"100000", 2.5f}};
    CommaLocale comma;
    EngineTests::LogCapture logs;
    for (const Case& c : cases) {
        // A new object for each text, so the value before is 2.5 again and no earlier update gets
        // in the way.
        GameData d;
        Varnet::Gameplay::RemoteValues v;
        v.MovesMultiplier = c.text;
        d.HandleRemoteUpdate(v);
        EXPECT_FLOAT_EQ(d.MovesMultiplier, c.expected) << "'" << c.text << "'";
    }
}

TEST(GameDataRemoteUpdateTest, SaneRangesPerField) {
    using V = Varnet::Gameplay::RemoteValues;
    struct Case {
        // A pointer to member picks the remote value to fill, and the function beside it reads the
        // matching settings field, so one loop can serve fields of different types.
        std::optional<std::int64_t> V::*value;
        std::function<double(const GameData&)> field;
        std::int64_t given;
        bool applied;
    };
    // The two helpers widen float and int fields to double, which gives the rows a common type to
    // compare.
    auto f = [](float GameData::*m) { return [m](const GameData& d) { return static_cast<double>(d.*m); }; };
    auto i = [](int GameData::*m) { return [m](const GameData& d) { return static_cast<double>(d.*m); }; };
    // Rows sit on both sides of the limits: a percentage of 100 is taken and 101 is not, the
    // challenge timer needs at least 1, and extra time may be 0 but not negative. 1LL << 40 has 32
    // zero bits at its low end, so narrowing it to an int before the check would turn it into an
    // acceptable 0.
    const Case cases[] = {
        {&V::Percentage3Star, f(&GameData::Percentage3Star), 100, true},
        {&V::Percentage3Star, f(&GameData::Percentage3Star), 101, false},
        {&V::Percentage1Star_Moves, f(&GameData::Percentage1Star_Moves), 0, true},
        {&V::Percentage2Star_Moves, f(&GameData::Percentage2Star_Moves), -1, false},
        {&V::ExtraTime, i(&GameData::ExtraTime), 0, true},
        {&V::ExtraTime, i(&GameData::ExtraTime), -30, false},
        {&V::ExtraMoves, i(&GameData::ExtraMoves), 1LL << 40, false},
        {&V::ChallengeTimerValue, f(&GameData::ChallengeTimerValue), 0, false},
        {&V::ChallengeTimerValue, f(&GameData::ChallengeTimerValue), 1, true},
        {&V::IACD, f(&GameData::IACD), -1, false},
        {&V::FirstIACD, f(&GameData::FirstIACD), 0, true},
        {&V::RateUsFrequency, i(&GameData::RateUsFrequency), 0, true},
        {&V::TimeModeLevelLockCriteria, f(&GameData::TimeModeLevelLockCriteria), -4, false},
    };
    EngineTests::LogCapture logs;
    for (const Case& c : cases) {
        GameData d;
        // Read before the update, so a refused value is compared with what this object really held
        // and the table need not repeat the defaults.
        const double before = c.field(d);
        V v;
        // The other values stay unset, so the field under test is the one that is given a number.
        v.*(c.value) = c.given;
        d.HandleRemoteUpdate(v);
        EXPECT_EQ(c.field(d), c.applied ? static_cast<double>(c.given) : before) << c.given;
    }
}

} // namespace

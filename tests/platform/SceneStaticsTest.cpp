// The registry of a run's statics, in a small scene of its own: when a scene is replaced, the old
// scene's last calls still see the run's values and the new scene wakes to the initial ones; a
// launch's statics outlive scene loads and end with the run.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneStatic.h"
#include "platform/input/Input.h"
#include "platform/tweens/TweenManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A little game's statics: a count, a name and a list, each with its initial value, and a count
// kept for the whole launch.
Engine::SceneStatic<int> g_moves = 5;
Engine::SceneStatic<std::string> g_theme{"Theme 1"};
Engine::SceneStatic<std::vector<int>> g_visited;
Engine::LaunchStatic<int> g_launches = 0;

std::vector<std::string> g_seen;

// Writes down what the statics read in each hook, as "<object>.<hook> <moves> <theme> <visited>".
class StaticsProbe : public Engine::Component {
public:
    std::string TypeName() const override { return "StaticsProbe"; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Update() override {
        if (OnUpdate) std::exchange(OnUpdate, nullptr)();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> OnUpdate;

private:
    void Note(const char* hook) {
        g_seen.push_back(name() + "." + hook + " " + std::to_string(g_moves) + " " + g_theme.Get() + " " +
                         std::to_string(g_visited->size()));
    }
};

void BuildNext() {
    Engine::GameObject::Create("next")->AddComponent<StaticsProbe>();
}

class SceneStaticsTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        g_seen.clear();
        Engine::Runtime::RegisterScene("statics next", BuildNext);
    }

    // A scene with one probe, whose run then changes every static.
    StaticsProbe* LoadPlayedScene() {
        Rt->LoadScene("statics played",
                      [] { Engine::GameObject::Create("old")->AddComponent<StaticsProbe>(); });
        g_moves = 42;
        g_theme = "Theme 3";
        g_visited->assign({1, 2});
        g_seen.clear();
        return Engine::FindObjectOfType<StaticsProbe>();
    }
};

using Seen = std::vector<std::string>;

struct LoadCase {
    const char* Name;
    std::function<void(SceneStaticsTest&, StaticsProbe*)> Load;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.Name;
}

class SceneStaticsLoadTest : public SceneStaticsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneStaticsLoadTest, TheOldSceneEndsWithTheRunsValuesAndTheNewOneWakesToTheInitialOnes) {
    StaticsProbe* old = LoadPlayedScene();
    ASSERT_NE(old, nullptr);
    GetParam().Load(*this, old);

    EXPECT_EQ(g_seen, (Seen{"old.OnDisable 42 Theme 3 2", "old.OnDestroy 42 Theme 3 2",
                            "next.Awake 5 Theme 1 0", "next.OnEnable 5 Theme 1 0"}));
    EXPECT_EQ(g_moves.Initial(), 5) << "assigning never changes the value a reset goes back to";
}

INSTANTIATE_TEST_SUITE_P(
    Loads, SceneStaticsLoadTest,
    ::testing::Values(LoadCase{"Direct", [](SceneStaticsTest& fixture,
                                            StaticsProbe*) { fixture.Rt->LoadScene("next", BuildNext); }},
                      LoadCase{"ByName", [](SceneStaticsTest& fixture,
                                            StaticsProbe*) { fixture.Rt->LoadScene("statics next"); }},
                      // Asked for inside a frame, the load runs at the frame's end, in the same order.
                      LoadCase{"RequestedDuringAFrame",
                               [](SceneStaticsTest& fixture, StaticsProbe* old) {
                                   old->OnUpdate = [] {
                                       Engine::Runtime::Current()->LoadScene("statics next");
                                   };
                                   fixture.Frames(1);
                               }}),
    [](const ::testing::TestParamInfo<LoadCase>& param) { return std::string(param.param.Name); });

TEST_F(SceneStaticsTest, ALaunchStaticOutlivesSceneLoadsAndQuitAndEndsWithTheRun) {
    LoadPlayedScene();
    g_launches = 3;
    Rt->LoadScene("next", BuildNext);
    EXPECT_EQ(g_launches, 3);
    EXPECT_EQ(g_moves, 5);

    // After Quit the app still saves what the run holds: nothing is reset yet.
    g_moves = 42;
    Rt->Quit();
    EXPECT_EQ(g_launches, 3);
    EXPECT_EQ(g_moves, 42);

    Rt.reset();
    EXPECT_EQ(g_launches, 0);
    EXPECT_EQ(g_moves, 5);

    // Written with no run at all (plain logic), then a run starts: it starts clean.
    g_launches = 4;
    g_theme = "Theme 2";
    Rt = std::make_unique<Engine::Runtime>();
    EXPECT_EQ(g_launches, 0);
    EXPECT_EQ(g_theme.Get(), "Theme 1");
}

TEST_F(SceneStaticsTest, AStaticOfANarrowerScopeLeavesTheRegistryWhenItEnds) {
    const std::size_t before = Engine::SceneStatics::RegisteredCount();
    {
        Engine::SceneStatic<int> local = 1;
        EXPECT_EQ(Engine::SceneStatics::RegisteredCount(), before + 1);
    }
    EXPECT_EQ(Engine::SceneStatics::RegisteredCount(), before);
    g_moves = 42;
    Rt->LoadScene("next", BuildNext); // resets every entry left, and none that has gone
    EXPECT_EQ(g_moves, 5);
}

TEST_F(SceneStaticsTest, ANewRunStartsFromTheEnginesDefaultsWhateverTheLastRunChose) {
    // What a played level leaves: the board quietens the tweens, a finger is still down.
    Engine::TweenManager::Instance().SetLogBehaviour(Engine::TweenLogBehaviour::ErrorsOnly);
    Engine::TweenManager::Instance().SetSafeMode(false);
    Engine::Input::InjectMouseDown(0, {10.0f, 10.0f});
    Frames(1);
    ASSERT_TRUE(Engine::Input::GetMouseButton(0));

    Rt.reset();
    Rt = std::make_unique<Engine::Runtime>();
    Frames(1);
    EXPECT_EQ(Engine::TweenManager::Instance().LogBehaviour(), Engine::TweenLogBehaviour::Default);
    EXPECT_TRUE(Engine::TweenManager::Instance().SafeMode());
    EXPECT_FALSE(Engine::Input::GetMouseButton(0));
}

} // namespace

/*
 * Checks that Persistent::Game finds the save component of the current scene, keeps returning it
 * while it lives and searches again once it has gone. The found component is held in static state
 * that outlasts a test, so the fixture resets it on both sides of each one.
 */
#include "save/Persistent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "save/Game.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using Varnet::Save::Game;
using Varnet::Utils::Persistent;

namespace {

class PersistentGameTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Persistent::ResetForTesting();
    }
    void TearDown() override {
        // The reset comes before the base class takes the engine down, in the reverse order of
        // SetUp.
        Persistent::ResetForTesting();
        EngineFixture::TearDown();
    }

    static Game* AddGame(const char* name) { return Engine::GameObject::Create(name)->AddComponent<Game>(); }
};

} // namespace

TEST_F(PersistentGameTest, NoSaveComponentInTheSceneGivesNull) {
    Rt->LoadScene("empty", [] { Engine::GameObject::Create("Camera"); });
    EXPECT_EQ(Persistent::Game(), nullptr);
}

TEST_F(PersistentGameTest, FindsTheSceneSaveComponentAndKeepsIt) {
    Game* game = nullptr;
    Rt->LoadScene("game", [&] { game = AddGame("Game"); });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Persistent::Game(), game);

    AddGame("Second"); // the held one is still alive, so it stays the answer
    EXPECT_EQ(Persistent::Game(), game);
}

TEST_F(PersistentGameTest, LooksAgainOnceTheHeldOneIsDestroyed) {
    Game* first = nullptr;
    Rt->LoadScene("game", [&] { first = AddGame("Game"); });
    ASSERT_EQ(Persistent::Game(), first);

    Engine::Object::Destroy(first->gameObject());
    // Destroy takes effect at the end of the frame, so one has to pass before the component counts
    // as gone.
    Frames(1);
    EXPECT_EQ(Persistent::Game(), nullptr);

    Game* second = AddGame("Game again");
    EXPECT_EQ(Persistent::Game(), second);
}

TEST_F(PersistentGameTest, ANewSceneGivesItsOwnSaveComponent) {
    Rt->LoadScene("one", [] { AddGame("Game"); });
    Game* first = Persistent::Game();
    ASSERT_NE(first, nullptr);
    // Seven differs from the default of 1, so the last check would notice if the old component or
    // its data carried over into the new scene.
    first->Data.LevelsUnlocked = 7;

    Game* second = nullptr;
    Rt->LoadScene("two", [&] { second = AddGame("Game"); });
    ASSERT_EQ(Persistent::Game(), second);
    EXPECT_EQ(Persistent::Game()->Data.LevelsUnlocked, 1) << "a fresh component starts from a default record";
}

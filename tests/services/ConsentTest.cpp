/*
 * Takes the start-up scene through the consent question and checks when the game scene opens. The
 * consent service keeps the player's answer in a file in the test's own folder, while the
 * component also records it in the player preferences. If consent is required and unanswered, the
 * popup holds the game back until a button is pressed; a failure along the way is logged and the
 * game opens anyway. UseService must come before Launch, since the scene works with whichever
 * service is current.
 */
#include "services/Consent.h"

#include "platform/TempFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/services/LocalConsentService.h"
#include "save/PrefConsts.h"
#include "scenes/StartupScene.h"
#include "support/GameSceneFixture.h"
#include "ui/ConsentPopup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using Varnet::Services::Consent;
using Varnet::UserInterface::ConsentPopup;

namespace {

// The start-up scene over the real game scene, with a local consent service of the test's own.
class ConsentTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Preferences outlive a single test, so they are reset on both sides to keep a stored
        // answer from leaking in or out.
        Engine::PlayerPrefs::ResetForTesting();
    }
    void TearDown() override {
        Engine::ConsentService::Set(nullptr);
        GameSceneFixture::TearDown();
        Engine::PlayerPrefs::ResetForTesting();
    }
    // Each call installs a new service over the same file, so a second call in one test plays the
    // next launch of the game.
    std::shared_ptr<Engine::LocalConsentService> UseService(bool required) {
        auto service = std::make_shared<Engine::LocalConsentService>(required, Folder / "consent.json");
        Engine::ConsentService::Set(service);
        return service;
    }
    void Launch() { ASSERT_TRUE(Rt->LoadScene(Varnet::Scenes::StartupScene::Name)); }
    std::string SceneName() { return Rt->scene().name(); }
    ConsentPopup* Popup() { return Engine::FindObjectOfType<ConsentPopup>(); }
    static void Press(const Engine::Ref<Engine::Button>& button) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }

    EngineTests::TempFolder Folder{"consent"};
};

} // namespace

TEST_F(ConsentTest, WithNoConsentNeededTheGameOpensBeforeTheFirstFrame) {
    UseService(false);
    Launch();
    EXPECT_EQ(SceneName(), "Game");
    // Opening the game is not the same as having consent: where none is needed, it still counts as
    // not obtained.
    EXPECT_FALSE(Consent::ConsentObtained());
}

TEST_F(ConsentTest, ARequiredConsentShowsTheFormAndTheGameOpensOnceAnswered) {
    struct Case {
        bool yes;
        int stored;
        bool obtained;
    };
    for (const Case c : {Case{true, 1, true}, Case{false, 0, false}}) {
        // Without this the yes of the first case would still be on file and the second would never
        // show the form.
        std::filesystem::remove(Folder / "consent.json");
        UseService(true);
        Launch();
        Frames(3);
        ASSERT_EQ(SceneName(), "Startup") << c.yes;
        ConsentPopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsShown());
        Press(c.yes ? popup->YesButton : popup->NoButton);
        Frames(3);
        EXPECT_EQ(SceneName(), "Game") << c.yes;
        // The default of -1 tells an answer never stored from a stored no, which is 0.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Varnet::Save::PrefConsts::PERSONALIZED_AD_CONSENT, -1),
                  c.stored);
        EXPECT_EQ(Consent::ConsentObtained(), c.obtained);
        EXPECT_TRUE(std::filesystem::exists(Folder / "consent.json"));
    }
}

TEST_F(ConsentTest, APlayerWhoAnsweredIsNotAskedAgain) {
    UseService(true)->Answer(true);
    UseService(true);
    Launch();
    Frames(4);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_TRUE(Consent::ConsentObtained());
}

TEST_F(ConsentTest, ASecondTapOnTheWayOutChangesNothing) {
    UseService(true);
    Launch();
    Frames(3);
    ConsentPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Press(popup->YesButton);
    // Pressed in the same frame, before the scene can change; the first answer stands.
    Press(popup->NoButton);
    Frames(3);
    EXPECT_TRUE(Consent::ConsentObtained());
}

TEST_F(ConsentTest, AFailedUpdateIsLoggedAndTheGameOpensAllTheSame) {
    UseService(true)->FailNextUpdate("no network");
    Launch();
    Frames(3);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_TRUE(Logged("Consent information could not be updated: no network"));
}

TEST_F(ConsentTest, AFormNobodyCanDrawIsLoggedAndTheGameOpens) {
    UseService(true);
    // A start-up scene without the popup.
    Rt->LoadScene("bare start", [] { Engine::GameObject::Create("Consent")->AddComponent<Consent>(); });
    Frames(4);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_TRUE(Logged("The consent form failed: no consent form can be drawn here"));
    // The question stays open: a form that could not be drawn is not taken as a no.
    EXPECT_EQ(Engine::ConsentService::Current().Status(), Engine::ConsentStatus::Required);
}

TEST_F(ConsentTest, AStoredAnswerThatCannotBeReadAsksAgain) {
    // Well-formed JSON without a usable answer. It must lead to the form, not be read as consent.
    std::ofstream(Folder / "consent.json") << "{\"personalised\": \"yes\"}";
    UseService(true);
    Launch();
    Frames(3);
    EXPECT_EQ(SceneName(), "Startup");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->IsShown());
    EXPECT_TRUE(Logged("the player will be asked again"));
}

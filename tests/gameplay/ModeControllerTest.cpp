#include "gameplay/modes/ModeController.h"

#include "platform/core/GameObject.h"
#include "platform/resources/PlayerPrefs.h"
#include "services/SessionTracker.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Engine::PlayerPrefs;
using Varnet::Gameplay::ModeController;
using Varnet::Services::SessionTracker;

namespace {

class ModeControllerTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefs::ResetForTesting();
    }
    void TearDown() override {
        PlayerPrefs::ResetForTesting();
        EngineFixture::TearDown();
    }

    // One app start: a fresh process reads the stored preferences and opens a scene holding the
    // controller and, as the game scene does, the launch counter.
    void Launch() {
        SessionTracker::ResetForTesting();
        PlayerPrefs::Reload();
        Rt->LoadScene("launch", [] {
            Engine::GameObject::Create("Mode")->AddComponent<ModeController>();
            Engine::GameObject::Create("Session")->AddComponent<SessionTracker>();
        });
        Frames(1);
    }

    // A controller set up in the scene before it wakes, as a forced style would be.
    void CreateWithOverride(bool overrideMode, int overrideModeNo) {
        Rt->LoadScene("override", [overrideMode, overrideModeNo] {
            Engine::GameObject* go = Engine::GameObject::Create("Mode");
            go->SetActive(false);
            auto* controller = go->AddComponent<ModeController>();
            controller->OverrideMode = overrideMode;
            controller->OverrideModeNo = overrideModeNo;
            go->SetActive(true);
        });
    }

    static void ExpectStyle(bool multiColor, bool outline) {
        EXPECT_EQ(ModeController::MultiColorPiece, multiColor);
        EXPECT_EQ(ModeController::PieceOutline, outline);
    }
};

} // namespace

TEST_F(ModeControllerTest, AFreshInstallGetsStyleOneAndKeepsItAsTheLaunchesGrow) {
    ModeController::MultiColorPiece = true;
    ModeController::PieceOutline = false;
    for (int launch = 1; launch <= 3; ++launch) {
        Launch();
        SCOPED_TRACE("launch " + std::to_string(launch));
        ExpectStyle(false, true);
        EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Session"), launch);
    }
}

TEST_F(ModeControllerTest, StoredPreferencesDecideTheStyle) {
    struct Case {
        const char* Name;
        std::optional<int> Session, Mode;
        bool MultiColor, Outline;
        int StoredMode;
    };
    // The flags start as (true, true), which neither style gives, so "unchanged" shows.
    const Case cases[] = {
        {"no start counted, no style", std::nullopt, std::nullopt, false, true, 1},
        {"counter at zero", 0, std::nullopt, false, true, 1},
        {"player from before the style existed", 1, std::nullopt, true, false, 0},
        {"long-time player", 40, std::nullopt, true, false, 0},
        {"stored style 1 outlives the counter", 12, 1, false, true, 1},
        {"stored style 0 on a first start", 0, 0, true, false, 0},
        {"unknown style", 3, 7, true, true, 7},
        {"negative style", 3, -1, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayerPrefs::DeleteAll();
        if (c.Session) PlayerPrefs::SetInt("Session", *c.Session);
        if (c.Mode) PlayerPrefs::SetInt("Mode", *c.Mode);
        Rt->LoadScene(c.Name, [] {
            // Set in the new scene, before the controller wakes: loading it reset the flags.
            ModeController::MultiColorPiece = true;
            ModeController::PieceOutline = true;
            Engine::GameObject::Create("Mode")->AddComponent<ModeController>();
        });

        ExpectStyle(c.MultiColor, c.Outline);
        EXPECT_EQ(PlayerPrefs::GetInt("Mode", -100), c.StoredMode);
    }
}

TEST_F(ModeControllerTest, AnOverrideReplacesTheStoredStyleForGood) {
    PlayerPrefs::SetInt("Session", 0);
    PlayerPrefs::SetInt("Mode", 1);
    CreateWithOverride(true, 0);
    ExpectStyle(true, false);
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), 0);

    // The next start without an override keeps what the override stored.
    Launch();
    ExpectStyle(true, false);
}

TEST_F(ModeControllerTest, AnOverrideNumberWithoutTheSwitchIsIgnored) {
    CreateWithOverride(false, 0);
    ExpectStyle(false, true);
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), 1);
}

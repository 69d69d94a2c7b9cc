// A save that cannot be written is told to the player once, on the screen being played, without
// stopping play; the game keeps saving and the banner goes away by itself.

#include "ui/SaveProblemNotice.h"
#include "gameplay/board/Board.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/Files.h"
#include "platform/ui/Text.h"
#include "save/Game.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

using Varnet::Save::Local;
using Varnet::UserInterface::SaveProblemNotice;

class SaveProblemNoticeTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Engine::Application::SetPersistentDataPath(Folder.Path());
        Local::ResetFailuresForTesting();
    }
    void TearDown() override {
        Engine::Files::SetWriteFaultForTesting({});
        Local::ResetFailuresForTesting();
        GameSceneFixture::TearDown();
        Engine::Application::ResetForTesting();
    }

    static void FailEveryWrite(bool on) {
        if (on)
            Engine::Files::SetWriteFaultForTesting([](const std::string&, std::size_t) { return true; });
        else
            Engine::Files::SetWriteFaultForTesting({});
    }
    static SaveProblemNotice* Notice() { return Engine::FindObjectOfType<SaveProblemNotice>(); }
    static bool BannerShown() {
        SaveProblemNotice* notice = Notice();
        return notice != nullptr && notice->Banner && notice->Banner->activeInHierarchy();
    }

    EngineTests::TempFolder Folder{"notice"};
};

TEST_F(SaveProblemNoticeTest, NothingIsShownWhileSavesSucceed) {
    LoadGame();
    Frames(120);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FALSE(BannerShown());
}

TEST_F(SaveProblemNoticeTest, TheFirstSaveOfALaunchFailingIsShownOnceTheScreenIsUp) {
    // A first launch saves while the scene is built, before the banner exists.
    FailEveryWrite(true);
    LoadGame();
    Frames(2);
    ASSERT_TRUE(BannerShown());
    EXPECT_EQ(Notice()->Message->text(), "progress cannot be saved: " + std::string(std::strerror(ENOSPC)));
    EXPECT_NE(Engine::FindObjectOfType<Varnet::Gameplay::Board>(), nullptr) << "play goes on";
}

TEST_F(SaveProblemNoticeTest, ALaterFailureIsShownOnceAndTheBannerLeavesByItself) {
    LoadGame();
    Frames(30);
    ASSERT_FALSE(BannerShown());

    FailEveryWrite(true);
    Varnet::Utils::Persistent::Game()->Save();
    Frames(1);
    ASSERT_TRUE(BannerShown());
    Frames(static_cast<int>((Notice()->ShowSeconds + 1.0f) * 60.0f));
    EXPECT_FALSE(BannerShown());

    // Still failing: the player has been told already.
    Varnet::Utils::Persistent::Game()->Save();
    Frames(2);
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(Local::FailedSaves(), 2);
}

} // namespace

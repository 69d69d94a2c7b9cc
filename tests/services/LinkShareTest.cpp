/*
 * Checks that sharing writes the component's picture as a PNG to the cache folder and, after a
 * short wait, passes its path with a message and a subject to the share service. RecordingShare
 * stands in for the platform's sheet and keeps the calls in order. Both buttons lead to the same
 * kind of share, and a missing picture costs the path but not the message.
 */
#include "services/LinkShare.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/resources/PngFile.h"
#include "platform/services/LocalShareService.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using Varnet::Services::LinkShare;

namespace {

class RecordingShare : public Engine::ShareService {
public:
    struct Call {
        std::string ImagePath, Message, Subject;
    };
    void Share(const std::string& imagePath, const std::string& message,
               const std::string& subject) override {
        Calls.push_back({imagePath, message, subject});
    }
    std::vector<Call> Calls;
};

class LinkShareTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Service = std::make_shared<RecordingShare>();
        Engine::ShareService::Set(Service);
        Rt->LoadScene("share", [this] {
            Component = Engine::GameObject::Create("LinkShare")->AddComponent<LinkShare>();
        });
        Frames(1);
        // A 4 by 4 texture is enough, since the test reads the file back and compares the width.
        auto picture = std::make_shared<Engine::Texture>(4, 4, "SharedImage");
        Component->Image = picture;
    }
    void TearDown() override {
        Engine::ShareService::Set(nullptr);
        EngineFixture::TearDown();
    }

    std::shared_ptr<RecordingShare> Service;
    LinkShare* Component = nullptr;
};

} // namespace

TEST_F(LinkShareTest, ThePictureIsWrittenToTheCacheAndTheSheetOpensAFewTenthsLater) {
    Component->OnClickLevelEndShareButton();
    Frames(1);
    const std::string path = Engine::Application::TemporaryCachePath() + "/PrismoryTile.png";
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(Service->Calls.empty()) << "the sheet waits 0.3 s";
    // Together with the frame above this makes 21 frames, or 0.35 s at 60 frames a second, just
    // past the 0.3 s wait.
    Frames(20);
    ASSERT_EQ(Service->Calls.size(), 1u);
    EXPECT_EQ(Service->Calls[0].ImagePath, path);
    EXPECT_EQ(Service->Calls[0].Message, LinkShare::ShareMessage());
    EXPECT_EQ(Service->Calls[0].Subject, "Prismory");
    std::string error;
    auto back = Engine::PngFile::Read(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 4);
}

TEST_F(LinkShareTest, TheMessageNamesBothStores) {
    const std::string message = LinkShare::ShareMessage();
    // Searching backwards from position 0 can match at the very start or not at all, so this is a
    // test for a prefix.
    EXPECT_EQ(message.rfind("Check out this Prismory game\n\nAndroid:\nhttps://", 0), 0u);
    EXPECT_NE(message.find("\niOS:\nhttps://"), std::string::npos);
}

TEST_F(LinkShareTest, TwoQuickTapsShareTwice) {
    // The second tap falls within the first one's wait. Neither cancels or swallows the other, so
    // two calls are expected once 30 frames, or 0.5 s, have passed.
    Component->OnClickSettingsShareButton();
    Component->OnClickLevelEndShareButton();
    Frames(30);
    EXPECT_EQ(Service->Calls.size(), 2u);
}

TEST_F(LinkShareTest, WithoutItsPictureTheMessageIsStillShared) {
    // Without a picture there is no file to name, so the service gets an empty path and the
    // failure is logged.
    Component->Image.reset();
    Component->OnClickSettingsShareButton();
    Frames(30);
    ASSERT_EQ(Service->Calls.size(), 1u);
    EXPECT_EQ(Service->Calls[0].ImagePath, "");
    EXPECT_TRUE(Logged("The picture could not be written"));
}

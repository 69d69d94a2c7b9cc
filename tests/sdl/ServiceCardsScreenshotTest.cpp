// The review card and the share notice over a level, through the real services, drawn headless.
// The screenshots land in the build tree for a look.

#include "platform/backends/null/NullBackend.h"
#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/services/Clipboard.h"
#include "platform/services/LocalReviewService.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"
#include "services/LinkShare.h"
#include "services/StoreLinks.h"
#include "support/GameSceneFixture.h"
#include "ui/ReviewCard.h"
#include "ui/ShareNotice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Varnet;

// Drives the review card and the share notice inside a loaded level and checks what reaches the
// store link and the clipboard. SetUp swaps in real glyphs, the local review service and two
// recording handlers, then loads the game; the tests press buttons, step frames and read Opened
// and Copied. The handlers report success without leaving the process. They capture the fixture,
// so TearDown has to remove them before it goes. Screenshot draws the current frame on an
// offscreen surface and compares it with nothing.
class ServiceCardsScreenshotTest : public Testing::GameSceneFixture {
public:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Real glyphs, so the screenshots read as a player sees them.
        Engine::TextRasterizer::Set(std::make_shared<Engine::Sdl::SdlTextRasterizer>());
        Engine::ReviewService::Set(std::make_shared<Engine::LocalReviewService>());
        Engine::UrlOpener::Set([this](const std::string& url) {
            Opened.push_back(url);
            return true;
        });
        Engine::Clipboard::Set([this](const std::string& text) {
            Copied.push_back(text);
            return true;
        });
        LoadGame();
        // 240 frames, four seconds at 60 a second, pass before a test acts on the level.
        Frames(4 * 60);
    }
    void TearDown() override {
        Engine::UrlOpener::Set(nullptr);
        Engine::Clipboard::Set(nullptr);
        Engine::ReviewService::Set(nullptr);
        GameSceneFixture::TearDown();
        // The rasteriser is dropped last, after the base fixture has finished its own teardown.
        Engine::TextRasterizer::Set(nullptr);
    }
    void Screenshot(const std::string& name) {
        Engine::NullBackend recorder(*Rt);
        std::string error;
        auto surface = Engine::Sdl::SdlOffscreen::Create(1080, 1920, error);
        // A failed ASSERT leaves only this helper; the calling test carries on with its remaining
        // checks.
        ASSERT_NE(surface, nullptr) << error;
        EXPECT_TRUE(surface->Screenshot(recorder.BuildNow(), std::string(PRISMORY_BINARY_DIR) + "/" + name));
    }
    // Prepares and launches the review flow as the review component does.
    std::shared_ptr<std::optional<Engine::ReviewErrorCode>> LaunchReview() {
        // The result is shared because the callbacks hold it after this method returns. It stays
        // empty while the flow is running and takes the error code, NoError included, once the
        // flow has ended.
        auto ended = std::make_shared<std::optional<Engine::ReviewErrorCode>>();
        Engine::ReviewService::Current().RequestReviewFlow(
            [ended](std::optional<Engine::ReviewInfo> info, Engine::ReviewErrorCode) {
                ASSERT_TRUE(info);
                Engine::ReviewService::Current().LaunchReviewFlow(
                    *info, [ended](Engine::ReviewErrorCode error) { *ended = error; });
            });
        // The card is looked up straight after this call, so the frame is stepped here rather than
        // in each test.
        Frames(1);
        return ended;
    }

    std::vector<std::string> Opened, Copied;
};

} // namespace

TEST_F(ServiceCardsScreenshotTest, TheReviewCardOpensTheStorePageOnRate) {
    auto ended = LaunchReview();
    auto* card = Engine::FindObjectOfType<UserInterface::ReviewCard>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->IsShown());
    Frames(30);
    Screenshot("game-review-card.png");
    EXPECT_FALSE(ended->has_value()) << "the flow ends when the card closes";

    ASSERT_TRUE(card->RateButton);
    card->RateButton->onClick.Invoke();
    Frames(30);
    // Comparing the whole list also fails if one press opens the page twice.
    EXPECT_EQ(Opened, std::vector<std::string>{Services::StoreLinks::Android});
    EXPECT_FALSE(card->IsShown());
    EXPECT_EQ(*ended, Engine::ReviewErrorCode::NoError);
}

TEST_F(ServiceCardsScreenshotTest, NotNowClosesTheCardWithoutTheStore) {
    auto ended = LaunchReview();
    auto* card = Engine::FindObjectOfType<UserInterface::ReviewCard>();
    ASSERT_NE(card, nullptr);
    card->LaterButton->onClick.Invoke();
    // Rate is pressed after Later with no frame between them. The card has been answered already,
    // so this second press must not open the store.
    card->RateButton->onClick.Invoke();
    Frames(30);
    EXPECT_TRUE(Opened.empty());
    EXPECT_EQ(*ended, Engine::ReviewErrorCode::NoError);
}

TEST_F(ServiceCardsScreenshotTest, ASharePutsTheMessageOnTheClipboardAndSaysSo) {
    auto* share = Engine::FindObjectOfType<Services::LinkShare>();
    ASSERT_NE(share, nullptr);
    share->OnClickLevelEndShareButton();
    // Gives the share time to finish and the banner time to come up, yet is short enough that the
    // notice is still showing.
    Frames(40);
    EXPECT_EQ(Copied, std::vector<std::string>{Services::LinkShare::ShareMessage()});
    auto* notice = Engine::FindObjectOfType<UserInterface::ShareNotice>();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->Banner);
    EXPECT_TRUE(notice->Banner->activeSelf());
    EXPECT_EQ(notice->Message->text(), "Picture saved \xC2\xB7 message copied, paste it anywhere");
    Screenshot("game-share-notice.png");
    // 300 more frames, five seconds at 60 a second, outlast the notice without anyone dismissing
    // it.
    Frames(5 * 60);
    EXPECT_FALSE(notice->Banner->activeSelf()) << "the notice goes by itself";
}

TEST(ShareNoticeText, SaysWhatHappenedToThePictureAndTheMessage) {
    using Engine::LocalShareService;
    // The first field is the saved picture's path and the second tells whether the message was
    // copied. Each half of the sentence depends on its own field; an empty path means that no
    // picture was saved.
    EXPECT_EQ(UserInterface::ShareNotice::NoticeText(LocalShareService::Result{"/c/PrismoryTile.png", true}),
              "Picture saved \xC2\xB7 message copied, paste it anywhere");
    EXPECT_EQ(UserInterface::ShareNotice::NoticeText(LocalShareService::Result{"/c/PrismoryTile.png", false}),
              "Picture saved \xC2\xB7 no clipboard here, message not copied");
    EXPECT_EQ(UserInterface::ShareNotice::NoticeText(LocalShareService::Result{"", true}),
              "The picture could not be saved \xC2\xB7 message copied, paste it anywhere");
}

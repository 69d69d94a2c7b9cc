/*
 * Sends a picture and a text to the platform's share sheet. Start hooks up the two buttons and
 * loads the picture, subject and message; either button then runs ShareTextAndImage, which writes
 * the file, waits and opens the sheet.
 */
#include "services/LinkShare.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/Resources.h"
#include "platform/services/ShareService.h"
#include "services/StoreLinks.h"

namespace Varnet::Services {

namespace {
constexpr const char* FullName = "Varnet::Services::LinkShare";
// Gives the written file a moment before the sheet reads it.
constexpr float SheetDelay = 0.3f;
} // namespace

std::string LinkShare::ShareMessage() {
    return std::string("Check out this Prismory game\n\nAndroid:\n") + StoreLinks::Android + "\niOS:\n" +
           StoreLinks::IOS;
}

std::string LinkShare::ShareSubject() {
    return "Prismory";
}

std::string LinkShare::ImagePath() {
    // The name is fixed, so each share overwrites the file of the one before.
    return Engine::Application::TemporaryCachePath() + "/" + FileName;
}

void LinkShare::Start() {
    // Either button may be unset; the other still works.
    if (SettingsShareButton)
        SettingsShareButton->onClick.AddListener([this] { OnClickSettingsShareButton(); });
    if (LevelEndShareButton)
        LevelEndShareButton->onClick.AddListener([this] { OnClickLevelEndShareButton(); });
    // If the resource is missing, Image stays null and sharing goes on with text alone.
    if (auto sprite = Engine::Resources::Load<Engine::Sprite>(ImageResource)) Image = sprite->texture();
    Subject = ShareSubject();
    Message = ShareMessage();
}

void LinkShare::OnClickSettingsShareButton() {
    StartCoroutine(ShareTextAndImage());
}

void LinkShare::OnClickLevelEndShareButton() {
    StartCoroutine(ShareTextAndImage());
}

Engine::Routine LinkShare::ShareTextAndImage() {
    co_await Engine::WaitForEndOfFrame{};
    std::string path = ImagePath();
    std::string error;
    // Without a picture the comma expression fills in the error and yields false, so both kinds of
    // failure meet in the branch below.
    const bool written =
        Image ? Engine::PngFile::Write(*Image, path, error)
              : (error = std::string("the picture \"") + ImageResource + "\" is missing", false);
    if (!written) {
        // The message is still worth sending; the sheet is told there is no picture.
        Engine::Debug::LogError(
            Engine::Debug::FormatQualified(FullName, "The picture could not be written: " + error));
        // An empty path is how the Share call below learns that there is no picture.
        path.clear();
    }
    // The wait runs on both paths, even when no file was written.
    co_await Engine::WaitForSeconds(SheetDelay);
    Engine::ShareService::Current().Share(path, Message, Subject);
}

} // namespace Varnet::Services

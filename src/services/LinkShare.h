#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>

namespace Varnet::Services {

// Shares the game's picture with a short message through the share sheet, from the settings
// popup and from the level-end screen. Each tap writes the picture afresh to "PrismoryTile.png"
// in the cache folder and opens the sheet; nothing is kept between shares.
class LinkShare : public Engine::Component {
public:
    static constexpr const char* FileName = "PrismoryTile.png";
    static constexpr const char* ImageResource = "SharedImage";

    Engine::Ref<Engine::Button> SettingsShareButton;
    Engine::Ref<Engine::Button> LevelEndShareButton;
    std::shared_ptr<const Engine::Texture> Image;
    std::string Message;
    std::string Subject;

    static std::string ShareMessage();
    static std::string ShareSubject();
    static std::string ImagePath();

    void OnClickSettingsShareButton();
    void OnClickLevelEndShareButton();
    Engine::Routine ShareTextAndImage();

    void Start() override;
    std::string TypeName() const override { return "LinkShare"; }
};

} // namespace Varnet::Services

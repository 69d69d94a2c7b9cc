#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

#include <array>
#include <string>

namespace Varnet {

namespace Save {
class Game;
}

// The four piece-theme buttons: marks the theme in use, stores the choice in the player record
// and points the piece templates at the theme's images, so every board built afterwards wears it
// (pieces already on the board keep theirs).
class ThemesController : public Engine::Component {
public:
    static constexpr int ThemeCount = 4;

    Engine::Ref<Save::Game> Game;
    // The button objects, set by the scene; each has a child "Theme_Using", its in-use marker.
    std::array<Engine::Ref<Engine::GameObject>, ThemeCount> ThemeButtons;
    std::array<Engine::Ref<Engine::GameObject>, ThemeCount> UsingTheme;

    void Start() override;
    void Init();
    void OnClickTheme1Button() { SetCurrentTheme("theme1"); }
    void OnClickTheme2Button() { SetCurrentTheme("theme2"); }
    void OnClickTheme3Button() { SetCurrentTheme("theme3"); }
    void OnClickTheme4Button() { SetCurrentTheme("theme4"); }
    // Stores the key and saves; for "theme1".."theme4" shows only that marker and applies the
    // theme's images. Any other key is stored and changes nothing else.
    void SetCurrentTheme(const std::string& currentTheme);
    // Points the templates at "Sprites/Pieces/<theme>/..." ("Theme 1".."Theme 4").
    void SetThemeSprites(const std::string& theme);

    std::string TypeName() const override { return "ThemesController"; }

private:
    std::array<Engine::Subscription, ThemeCount> _Clicks;
};

} // namespace Varnet

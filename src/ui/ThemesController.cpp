/*
 * Keeps the saved key, the in-use markers and the piece image folder in step. Start looks up the
 * game record, then Init collects the markers and wires the buttons, and only then is the saved
 * key applied, since SetCurrentTheme needs the markers Init found. Taps go through SetCurrentTheme
 * as well.
 */
#include "ui/ThemesController.h"

#include "gameplay/pieces/PieceTheme.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "save/Game.h"
#include "save/Persistent.h"

namespace Varnet {

namespace {
// Both tables share the button index, so their order must match: "theme3" at index 2 leads to
// "Theme 3".
const std::array<const char*, ThemesController::ThemeCount> Keys = {"theme1", "theme2", "theme3", "theme4"};
const std::array<const char*, ThemesController::ThemeCount> Folders = {"Theme 1", "Theme 2", "Theme 3",
                                                                       "Theme 4"};

void ShowMarker(Engine::GameObject* marker, bool shown) {
    // Scaling to zero hides the marker while its object stays active; a slot without a marker is
    // skipped.
    if (marker != nullptr)
        marker->transform()->SetLocalScale(shown ? Engine::Vector3::One() : Engine::Vector3::Zero());
}
} // namespace

void ThemesController::Start() {
    if (!Game) Game = Utils::Persistent::Game();
    Init();
    if (Game) SetCurrentTheme(Game->Data.CurrentTheme);
}

void ThemesController::Init() {
    for (int i = 0; i < ThemeCount; ++i) {
        auto index = static_cast<std::size_t>(i);
        Engine::GameObject* button = ThemeButtons[index].Get();
        if (button == nullptr) continue;
        if (Engine::Transform* marker = button->transform()->Find("Theme_Using"))
            UsingTheme[index] = marker->gameObject();
        if (auto* b = button->GetComponent<Engine::Button>()) {
            std::string key = Keys[index];
            _Clicks[index] = b->onClick.Subscribe([this, key] { SetCurrentTheme(key); });
        }
    }
}

void ThemesController::SetCurrentTheme(const std::string& currentTheme) {
    if (Game) {
        Game->Data.CurrentTheme = currentTheme;
        Game->Save();
    }
    if (currentTheme.empty()) return;
    for (int i = 0; i < ThemeCount; ++i) {
        if (currentTheme != Keys[static_cast<std::size_t>(i)]) continue;
        // For "theme2" i is 1, so marker 1 gets full scale and markers 0, 2 and 3 get zero.
        for (int j = 0; j < ThemeCount; ++j)
            ShowMarker(UsingTheme[static_cast<std::size_t>(j)].Get(), i == j);
        SetThemeSprites(Folders[static_cast<std::size_t>(i)]);
        return;
    }
}

void ThemesController::SetThemeSprites(const std::string& theme) {
    Gameplay::PieceTheme::SetFolder(theme);
}

} // namespace Varnet

#include "scenes/DiagnosticsLayer.h"

#include "platform/core/GameObject.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "scenes/UiBuilder.h"
#include "ui/UIManager.h"
#include "utils/Debugger.h"
#include "utils/DiagnosticsSwitch.h"
#include "utils/FpsCounter.h"

namespace Varnet::Scenes {

namespace {
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr float LabelSize = 34.0f;
} // namespace

void DiagnosticsLayer::Build(Engine::Canvas* canvas, UserInterface::UIManager* /*manager*/) {
    Engine::RectTransform* root = UiBuilder::StretchRect("Diagnostics", canvas->transform(), 0, 0, 0, 0);
    root->gameObject()->SetActive(false);
    // Bottom left, clear of the gesture bar: test builds only, so it may sit over the tray's edge.
    Engine::RectTransform* fps =
        UiBuilder::PointRect("FPS", root->transform(), {0.0f, 0.0f}, {600.0f, 44.0f}, {348.0f, 150.0f});
    Engine::Text* fpsText =
        UiBuilder::AddText(fps, "FPS: --", LabelSize, Ink, true, Engine::TextAnchor::MiddleLeft);
    auto* counter = fps->gameObject()->AddComponent<Utils::FpsCounter>();
    counter->Text = fpsText;
    counter->Testing = [] { return Utils::Persistent::GameData()->Testing; };

    Engine::RectTransform* level = UiBuilder::PointRect("Level Label", root->transform(), {0.0f, 0.0f},
                                                        {984.0f, 44.0f}, {540.0f, 102.0f});
    Engine::Text* levelText =
        UiBuilder::AddText(level, "Level: -, Color: -", LabelSize, Ink, true, Engine::TextAnchor::MiddleLeft);
    level->gameObject()->AddComponent<Utils::Debugger>()->Feedback = levelText;
    // Shown only in test builds; the labels exist either way, and follow the switch when the
    // remote configuration turns it later.
    root->gameObject()->SetActive(Utils::Persistent::GameData()->Testing);
    auto* follow = Engine::GameObject::Create("Diagnostics Switch")->AddComponent<Utils::DiagnosticsSwitch>();
    follow->Labels = root->gameObject();
    follow->Testing = [] { return Utils::Persistent::GameData()->Testing; };
}

} // namespace Varnet::Scenes

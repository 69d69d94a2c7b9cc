#pragma once

#include "effects/BackgroundData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/tweens/Tween.h"

#include <memory>
#include <string>

namespace Varnet::Gameplay {
class PreviewHint;
}

namespace Varnet::Effects {

// The plain colour behind the board: the camera's background colour, one palette entry per group
// of LevelClassSize levels, chosen by the seeded generator so the same group always gets the same
// colour. A new level cross-fades to its colour; the solved-picture preview turns it dark grey at
// once and the level's colour comes back at once when the preview closes. A cross-fade in
// progress is left to finish: the per-frame step only holds the colour when nothing fades.
//
// Sits on the camera. The colour stays after a level is left, until the next one starts.
class BackgroundController : public Engine::Component {
public:
    static constexpr Engine::Color PreviewColor{0.1f, 0.1f, 0.1f, 1.0f};

    std::shared_ptr<const Effects::BackgroundData> BackgroundData; // loaded when not set
    float CrossFadeTime = 0.6f;
    int LevelClassSize = 5;
    Engine::Ref<Engine::Camera> Camera; // the one on this object when not set
    Engine::Color PreviousColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Gameplay::PreviewHint> PreviewHint;

    // The first level ID of the group that holds levelID (5: 1-4 give 0, 5-9 give 5).
    int GetLevelGroup(int levelID) const;
    // The palette entry of levelID's group; the fallback colour for an empty palette.
    Engine::Color ColorForLevel(int levelID) const;
    // Fades the camera to the colour of levelID's group over CrossFadeTime (at once for 0).
    void SetBackground(int levelID);
    // A new level has started.
    void LevelStarted(int levelID) { SetBackground(levelID); }
    void GetDependencies();
    bool CrossFading() const { return _Fade.IsActive(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::string TypeName() const override { return "BackgroundController"; }

private:
    void SetCameraColor(Engine::Color color, float duration);

    Engine::Tween _Fade;
    Engine::Subscription _LevelStart;
    mutable bool _ToldEmpty = false;
};

} // namespace Varnet::Effects

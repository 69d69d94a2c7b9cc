/*
 * Takes one copy from the effect pool on waking and from then on only switches that copy on and
 * off. While the component is enabled two events drive it: a screen change shows or hides the
 * copy, and a completed settings fetch can only hide it.
 */
#include "effects/BackgroundEffectsController.h"

#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "save/GameData.h"
#include "save/Persistent.h"

namespace Varnet::Effects {

bool BackgroundEffectsController::Enabled() {
    return Utils::Persistent::GameData()->BackgroundEffectEnable;
}

void BackgroundEffectsController::Awake() {
    if (BackgroundEffectsData.Effect.empty())
        if (auto asset = Engine::Resources::Load<Effects::BackgroundEffectsData>(
                Effects::BackgroundEffectsData::ResourcePath))
            BackgroundEffectsData = *asset;
    BackgroundEffectsData.Initialize();
    // Initialize leaves its copies inactive, so this is the first of the pool, or null for an
    // empty one.
    PooledEffects = BackgroundEffectsData.GetEffect();
    // Behind everything the camera sees.
    if (PooledEffects) PooledEffects->transform()->SetPosition({0.0f, 0.0f, -11.0f});
}

void BackgroundEffectsController::OnEnable() {
    if (ScreenChanges)
        _ScreenChange = ScreenChanges([this](BackdropScreen screen) { ScreenChanged(screen); });
    // A fetch that turns the switch on shows nothing by itself; the next screen change does.
    _FetchComplete = Gameplay::GameData::FetchComplete.Subscribe([this] {
        if (!Enabled() && PooledEffects) PooledEffects->SetActive(false);
    });
}

void BackgroundEffectsController::OnDisable() {
    _ScreenChange.Reset();
    _FetchComplete.Reset();
}

void BackgroundEffectsController::ScreenChanged(BackdropScreen screen) {
    if (!Enabled() || !PooledEffects) return;
    PooledEffects->SetActive(screen != BackdropScreen::LevelSelection);
}

} // namespace Varnet::Effects

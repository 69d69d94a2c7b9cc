#pragma once

#include "effects/BackgroundEffectsData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

#include <functional>
#include <string>

namespace Varnet::Effects {

// Which screen the screen manager has just shown, as far as the backdrop cares.
enum class BackdropScreen { Gameplay, MainMenu, LevelSelection };

// Runs the backdrop effect behind the main menu and the gameplay screen, and hides it behind
// level selection, while the settings' switch BackgroundEffectEnable (remote) allows it; with the
// switch off it is never shown, and a remote value turning it off hides a running one.
//
// The screen manager sits above this layer, so the scene hands in how to hear its screen
// changes (ScreenChanges); without it only ScreenChanged, called directly, switches the effect.
class BackgroundEffectsController : public Engine::Component {
public:
    using ScreenHandler = std::function<void(BackdropScreen)>;
    using ScreenFeed = std::function<Engine::Subscription(ScreenHandler)>;

    Effects::BackgroundEffectsData BackgroundEffectsData; // the authored asset when left empty
    Engine::Ref<Engine::GameObject> PooledEffects;
    ScreenFeed ScreenChanges;

    void ScreenChanged(BackdropScreen screen);

    // The pool is made as soon as the controller exists, so the first screen shown finds it.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "BackgroundEffectsController"; }

private:
    static bool Enabled();

    Engine::Subscription _ScreenChange, _FetchComplete;
};

} // namespace Varnet::Effects

#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneStatic.h"
#include "save/Game.h"
#include "save/GameData.h"

#include <memory>

namespace Varnet::Utils {

// The two game-wide accessors: the settings asset and the scene's save component. Both are found
// on first use and found again once the held one is gone, so callers never cache them.
class Persistent {
public:
    // The settings asset, shared and writable: a change made here is what every later reader
    // sees. Loaded from "Scriptable Objects/Game Data" on first use and again once the loaded one
    // has been let go (Resources::Unload with no other holder). A missing or broken asset is
    // logged once and replaced by the shipped defaults for the rest of the run.
    static std::shared_ptr<Gameplay::GameData> GameData();

    // The scene's save component, or nullptr while the scene has none.
    static Save::Game* Game();

    // Forgets both now. A scene change forgets them by itself; this is for tests with no Runtime.
    static void ResetForTesting();

private:
    // Found again in every run: a new scene has its own save component, and a settings asset
    // dropped from the resource cache in between is loaded afresh.
    static inline Engine::SceneStatic<std::weak_ptr<Gameplay::GameData>> _GameData;
    // Owned here only when the asset could not be loaded; a loaded one lives in the resource cache.
    static inline Engine::SceneStatic<std::shared_ptr<Gameplay::GameData>> _Fallback;
    static inline Engine::SceneStatic<Engine::Ref<Save::Game>> _Game;
};

} // namespace Varnet::Utils

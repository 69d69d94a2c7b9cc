/*
 * Finds the settings asset and the save component on demand and holds them loosely between calls.
 * Settings come from the held pointer, then the loader, then built-in defaults.
 */
#include "save/Persistent.h"

#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace Varnet::Utils {

std::shared_ptr<Gameplay::GameData> Persistent::GameData() {
    if (std::shared_ptr<Gameplay::GameData> held = _GameData->lock()) return held;

    if (!Gameplay::GameData::IsAssetTypeRegistered()) Gameplay::GameData::RegisterAssetType();
    std::shared_ptr<Gameplay::GameData> data;
    if (std::shared_ptr<const Gameplay::GameData> loaded =
            Engine::Resources::Load<Gameplay::GameData>(Gameplay::GameData::ResourcePath)) {
        // The loader built it writable (see GameData::RegisterAssetType).
        data = std::const_pointer_cast<Gameplay::GameData>(loaded);
    } else {
        Engine::Debug::LogWarning(Engine::Debug::FormatQualified(
            "Varnet.Utils.Persistent",
            "the settings asset could not be loaded; playing with the built-in settings"));
        // _GameData is only a weak pointer. Without this owner the defaults, and changes made to
        // them, would vanish when the last caller let go.
        _Fallback = Gameplay::GameData::CreateAsset(Gameplay::GameData{});
        data = _Fallback;
    }
    _GameData = data;
    return data;
}

Save::Game* Persistent::Game() {
    // A reference to the static itself, so the component found below is remembered for the next
    // call.
    Engine::Ref<Save::Game>& game = _Game;
    if (!game) game = Engine::FindObjectOfType<Save::Game>();
    return game.Get();
}

void Persistent::ResetForTesting() {
    _GameData.ResetToInitial();
    _Fallback.ResetToInitial();
    _Game.ResetToInitial();
}

} // namespace Varnet::Utils

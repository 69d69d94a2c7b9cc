#pragma once

// What every gameplay benchmark prepares before it builds a scene: a quiet log, a phone-sized
// screen, the shipped assets with their loaders and templates, and a fixed random seed.

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "save/Persistent.h"
#include "scenes/DeckTemplates.h"
#include "scenes/PieceTemplates.h"
#include "scenes/SceneCatalog.h"

#include <filesystem>
#include <string>

namespace Bench {

// The asset tree beside the binary (run from the build folder), else the source tree's.
inline std::string AssetRoot() {
    if (std::filesystem::exists("assets/Scriptable Objects/Board Parameters.json")) return "assets";
    return (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets").string();
}

inline void PrepareGameAssets() {
    Engine::Debug::SetStderrEnabled(false);
    Engine::Screen::SetSize(1080, 1920);
    Engine::Resources::ResetForTesting();
    Varnet::Utils::Persistent::ResetForTesting();
    Engine::Resources::SetRoot(AssetRoot());
    Varnet::Scenes::RegisterAssetTypes();
    Varnet::Scenes::PieceTemplates::Register();
    Varnet::Scenes::DeckTemplates::Register();
    Engine::Random::InitState(7);
}

} // namespace Bench

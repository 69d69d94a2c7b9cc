#pragma once

// What every gameplay benchmark prepares before it builds a scene: a quiet log, a phone-sized
// screen, the shipped assets with their loaders and templates, and a fixed random seed; and the
// pack's largest level, which the frame benchmarks play.

#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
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

// The index of the pack's level with the most cells (the first of them on a tie).
inline int LargestLevelIndex(const Varnet::Gameplay::LevelManager& manager) {
    int largest = 0;
    for (std::size_t i = 0; i < manager.Levels().size(); ++i)
        if (manager.Levels()[i]->Cells() > manager.Levels()[static_cast<std::size_t>(largest)]->Cells())
            largest = static_cast<int>(i);
    return largest;
}

} // namespace Bench

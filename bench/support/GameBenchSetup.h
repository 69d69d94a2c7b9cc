#pragma once

// What every gameplay benchmark prepares before it builds a scene: a quiet log, a phone-sized
// screen, the shipped assets with their loaders and templates, and a fixed random seed; the
// pack's largest level, which the frame benchmarks play; and the whole Game scene on it, in a
// data folder of the run's own.

#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/resources/Resources.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "scenes/DeckTemplates.h"
#include "scenes/GameScene.h"
#include "scenes/PieceTemplates.h"
#include "scenes/SceneCatalog.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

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

// The Game scene with every asset and scene registered, saving into a fresh data folder of its
// own: a stored board or a launch count left by an earlier run would change what the scene opens.
// The folder, the platform and the input go back as they were when the set-up ends.
// Which share of a frame a frame benchmark reports: the update, building the draw list, or both.
enum class FramePart { Update, DrawList, Frame };

struct GameSceneSetup {
    Engine::Runtime Runtime;
    std::filesystem::path DataFolder;
    std::string PreviousDataFolder;
    Engine::RuntimePlatform PreviousPlatform = Engine::Application::Platform();
    // Filled by OpenOnLargestLevel.
    Varnet::Gameplay::LevelManager* Manager = nullptr;
    Varnet::Save::Game* Game = nullptr;
    int Largest = -1;
    std::string Label; // "<width>x<height> level <ID>"

    // `name` tells this benchmark's data folder from the others'.
    explicit GameSceneSetup(const std::string& name) {
        PrepareGameAssets();
        Varnet::Gameplay::GameData::RegisterAssetType();
        Varnet::Scenes::RegisterAll();
        PreviousDataFolder = Engine::Application::PersistentDataPath();
        DataFolder = std::filesystem::temp_directory_path() /
                     ("prismory-" + name + "-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(DataFolder);
        std::filesystem::create_directories(DataFolder);
        Engine::Application::SetPersistentDataPath(DataFolder.string());
        Engine::Input::Reset();
    }
    ~GameSceneSetup() {
        Engine::Input::Reset();
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Application::SetPersistentDataPath(PreviousDataFolder);
        Engine::Application::SetPlatform(PreviousPlatform);
        std::error_code ignored;
        std::filesystem::remove_all(DataFolder, ignored);
    }
    GameSceneSetup(const GameSceneSetup&) = delete;
    GameSceneSetup& operator=(const GameSceneSetup&) = delete;

    // Loads the Game scene with the largest level as the newest one of the record, before the
    // first frame (so a launch opens it); no frame has run yet. Empty, or what went wrong.
    std::string OpenOnLargestLevel() {
        if (!Runtime.LoadScene(Varnet::Scenes::GameScene::Name)) return "no Game scene";
        Manager = Engine::FindObjectOfType<Varnet::Gameplay::LevelManager>();
        Game = Varnet::Utils::Persistent::Game();
        if (Manager == nullptr || Game == nullptr || Manager->Levels().empty()) return "no level manager";
        Largest = LargestLevelIndex(*Manager);
        const Varnet::Gameplay::Level& level = LargestLevel();
        Label = std::to_string(level.BoardWidth) + "x" + std::to_string(level.BoardHeight) + " level " +
                std::to_string(level.ID);
        Game->Data.LevelsUnlocked = Largest + 1;
        return {};
    }
    const Varnet::Gameplay::Level& LargestLevel() const {
        return *Manager->Levels()[static_cast<std::size_t>(Largest)];
    }

    // One frame: the update, then the draw list built into `list`; the seconds `part` took.
    double TimedFrame(FramePart part, Engine::DrawList& list) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Runtime.Step();
        const Clock::time_point updated = Clock::now();
        Engine::RenderPipeline::BuildFrame(list);
        const Clock::time_point built = Clock::now();
        const Clock::time_point from = part == FramePart::DrawList ? updated : start;
        const Clock::time_point to = part == FramePart::Update ? updated : built;
        return std::chrono::duration<double>(to - from).count();
    }
};

} // namespace Bench

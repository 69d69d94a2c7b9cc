// The first show of each screen and popup in the Game scene a returning player launches into (the
// main menu up and drawn): the frames from the request until it is up, on a scene where it has
// never been shown, each an update and the frame's draw list, with the game's own text rasteriser. The
// iteration's time is the longest of those frames, so a hitch on any of them shows.
// Goal: within one 16.7 ms frame. Scrolling frames are in LevelSelectionBench.cpp.

#include "platform/backends/sdl/SdlTextRasterizer.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/resources/PlayerPrefs.h"
#include "platform/resources/Resources.h"
#include "platform/ui/TextRasterizer.h"
#include "save/Persistent.h"
#include "save/PrefConsts.h"
#include "scenes/GameScene.h"
#include "scenes/SceneCatalog.h"
#include "support/GameBenchSetup.h"
#include "ui/ScreenNames.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

using Varnet::UserInterface::ScreenName;
using Varnet::UserInterface::UIManager;
using Clock = std::chrono::steady_clock;

// Frames from the request that may still be showing it (the transition's first frames).
constexpr int FramesWatched = 4;

struct Launch {
    Launch() {
        Bench::PrepareGameAssets();
        Varnet::Scenes::RegisterAll();
        Engine::TextRasterizer::Set(std::make_shared<Engine::Sdl::SdlTextRasterizer>());
        Previous = Engine::Application::PersistentDataPath();
        Folder =
            std::filesystem::temp_directory_path() / ("prismory-show-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        Engine::Application::SetPersistentDataPath(Folder.string());
        Engine::PlayerPrefs::Reload();
        // A returning player: the launch opens the main menu.
        Engine::PlayerPrefs::SetInt(Varnet::Save::PrefConsts::SESSION, 5);
        Engine::Input::Reset();
    }
    ~Launch() {
        Engine::Input::Reset();
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Application::SetPersistentDataPath(Previous);
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }
    std::filesystem::path Folder;
    std::string Previous;
};

void BM_FirstShow(benchmark::State& state, ScreenName name) {
    Launch launch;
    Engine::DrawList list;
    // A screen is measured from the other one (the menu would otherwise be up since the launch).
    using Varnet::UserInterface::UIScreen;
    const int menu = static_cast<int>(UIScreen::MainMenu);
    const std::optional<ScreenName> launchScreen =
        name.Popup ? std::nullopt
                   : std::optional<ScreenName>(ScreenName{
                         false, name.Index == menu ? static_cast<int>(UIScreen::LevelSelection) : menu});
    for (auto _ : state) {
        auto runtime = std::make_unique<Engine::Runtime>();
        UIManager::ShowAtLaunch = launchScreen;
        if (!runtime->LoadScene(Varnet::Scenes::GameScene::Name)) {
            state.SkipWithError("no Game scene");
            return;
        }
        // The launch screen is on show, drawn as the game draws it, before the other is asked for:
        // its own first draw (and the fonts' loading) belongs to the launch, not to this show.
        for (int frame = 0; frame < 10; ++frame) {
            runtime->Step();
            list.Clear();
            Engine::RenderPipeline::BuildFrame(list);
        }
        auto* ui = Engine::FindObjectOfType<UIManager>();
        if (ui == nullptr) {
            state.SkipWithError("no screen manager");
            return;
        }
        double worst = 0.0;
        for (int frame = 0; frame < FramesWatched; ++frame) {
            const Clock::time_point start = Clock::now();
            if (frame == 0) {
                if (name.Popup)
                    ui->StartCoroutine(ui->ShowPopupScreen(name.Index, 0.0f, ui->TransitionTime));
                else
                    ui->StartCoroutine(ui->ShowScreen(name.Index, 0.0f, ui->TransitionTime));
            }
            runtime->Step();
            list.Clear();
            Engine::RenderPipeline::BuildFrame(list);
            benchmark::DoNotOptimize(list.Quads().data());
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        }
        state.SetIterationTime(worst);
    }
}

// One benchmark for each name --show takes, named as it is ("FirstShow/popup:LevelEnd").
const bool Registered = [] {
    for (const ScreenName& name : Varnet::UserInterface::ScreenNames::All()) {
        // The board's screen comes with a level: its cost is the level's construction (LevelBench).
        if (!name.Popup && name.Index == static_cast<int>(Varnet::UserInterface::UIScreen::Gameplay))
            continue;
        benchmark::RegisterBenchmark(
            ("BM_FirstShow/" + Varnet::UserInterface::ScreenNames::Format(name)).c_str(), BM_FirstShow, name)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    return true;
}();

} // namespace

// Cost of refreshing the weekly leaderboard: the ranking sorted and the podium and up to a
// hundred rows rebuilt (what the level-complete sequence and the menu's button do), and a frame
// with the popup open. The player sits mid-board, so the list is as long as it gets.

#include "platform/backends/null/NullBackend.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "scenes/LeaderBoardPopup.h"
#include "support/GameBenchSetup.h"
#include "ui/LeaderBoard.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct BoardScene {
    // A save file of its own, gone afterwards.
    std::filesystem::path Data =
        std::filesystem::temp_directory_path() / ("prismory-lb-bench-" + std::to_string(::getpid()));
    Engine::Runtime Runtime;
    std::unique_ptr<Engine::NullBackend> Backend;
    Varnet::UserInterface::LeaderBoard* Board = nullptr;

    BoardScene() {
        Bench::PrepareGameAssets();
        std::filesystem::create_directories(Data);
        Engine::Application::SetPersistentDataPath(Data.string());
        Runtime.LoadScene("Leaderboard bench", [] {
            Engine::GameObject::Create("Game")->AddComponent<Varnet::Save::Game>();
            Engine::GameObject* canvasObject = Engine::GameObject::Create("Main Canvas");
            auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
            canvasObject->AddComponent<Engine::CanvasScaler>();
            canvasObject->AddComponent<Engine::RectTransform>();
            Varnet::Scenes::LeaderBoardPopup::Build(canvas, nullptr);
        });
        Backend = std::make_unique<Engine::NullBackend>(Runtime);
        Runtime.StepFrames(2);
        Board = Engine::FindObjectOfType<Varnet::UserInterface::LeaderBoard>(true);
        // Sixty simulated players ahead of the player: fifty rows above, fifty below.
        auto& players = *Varnet::Utils::Persistent::Game()->Data.LBPlayers;
        for (std::size_t i = 1; i < players.size(); ++i)
            players[i].Stars = static_cast<int>(200 - i);
        Varnet::Utils::Persistent::Game()->Data.LBPlayerStars = 139;
    }
    ~BoardScene() {
        Backend.reset();
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Application::ResetForTesting();
        std::filesystem::remove_all(Data);
    }
};

void BM_LeaderBoardDisplay(benchmark::State& state) {
    BoardScene scene;
    for (auto _ : state) {
        scene.Board->DisplayLB();
        benchmark::DoNotOptimize(scene.Board->Content->transform()->Children().size());
    }
    state.counters["rows"] = static_cast<double>(scene.Board->Content->transform()->Children().size());
}
BENCHMARK(BM_LeaderBoardDisplay)->Unit(benchmark::kMillisecond);

void BM_LeaderBoardOpenFrame(benchmark::State& state) {
    BoardScene scene;
    scene.Board->DisplayLB();
    scene.Board->Popup->SetActive(true);
    scene.Board->ShowingLB = true;
    for (auto _ : state) {
        scene.Runtime.Step();
        benchmark::DoNotOptimize(scene.Backend->BuildNow());
    }
}
BENCHMARK(BM_LeaderBoardOpenFrame)->Unit(benchmark::kMillisecond);

} // namespace

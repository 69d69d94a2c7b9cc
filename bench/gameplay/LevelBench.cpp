// Cost of building the pack's largest level through the level manager: the construction frame
// (generate, paint, fix, initialise, the tray's slots on LevelStart), where that time goes, and
// the worst frame (update and draw list) while the level is dealt into the tray.
//
// The assets are read from "assets" under the working folder (run from the build folder) or
// else from the source tree beside this file.

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ProgressSaver.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "scenes/DeckTemplates.h"
#include "scenes/PieceTemplates.h"

#include "support/GameBenchSetup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The game scene with the shipped catalogue: camera, gameplay root, gathering point, save
// component, selector, tray and level manager.
struct LevelScene {
    Engine::Runtime Runtime;
    std::unique_ptr<Engine::NullBackend> Backend;
    Varnet::Gameplay::LevelManager* Manager = nullptr;
    Varnet::Gameplay::Deck* Tray = nullptr;
    int Largest = -1;

    LevelScene() {
        Bench::PrepareGameAssets();
        Runtime.LoadScene("Level bench", [this] {
            Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
            camera->AddComponent<Engine::Camera>()->SetOrthographicSize(10.0f);
            Engine::GameObject* game = Engine::GameObject::Create("Game");
            game->AddComponent<Varnet::Save::Game>();
            game->AddComponent<Varnet::Gameplay::ProgressSaver>();
            Engine::GameObject* gameplay = Engine::GameObject::Create("Gameplay");
            Engine::GameObject::Create("PiecesReference")->transform()->SetPosition({0.0f, -6.0f, 0.0f});
            auto* selector =
                Engine::GameObject::Create("Selector")->AddComponent<Varnet::Gameplay::Selector>();
            Engine::GameObject* tray = Engine::GameObject::Create("Tray");
            tray->transform()->SetPosition({0.0f, -8.0f, 0.0f});
            Tray = Varnet::Scenes::DeckTemplates::BuildTray(tray->transform());
            Manager =
                Engine::GameObject::Create("LevelManager")->AddComponent<Varnet::Gameplay::LevelManager>();
            Manager->GameplayElements = gameplay->transform();
            // As the game scene does: the manager is handed its tray and selector.
            Manager->Tray = Tray;
            Manager->Selector = selector;
        });
        Backend = std::make_unique<Engine::NullBackend>(Runtime);
        Largest = Bench::LargestLevelIndex(*Manager);
    }
    ~LevelScene() {
        Backend.reset();
        Engine::Resources::ResetForTesting();
    }

    // Back to an empty play area without the slide: slots gone, board and hint copy gone.
    void Clear() {
        Tray->DestroyHolders();
        if (Engine::GameObject* gameplay = Engine::GameObject::Find("Gameplay")) {
            for (int i = gameplay->transform()->childCount() - 1; i >= 0; --i) {
                Engine::GameObject* child = gameplay->transform()->GetChild(i)->gameObject();
                if (child->name() != "PiecesReference") Engine::Object::DestroyImmediate(child);
            }
        }
        for (Varnet::Gameplay::Board* board : Engine::FindObjectsOfType<Varnet::Gameplay::Board>())
            Engine::Object::DestroyImmediate(board->gameObject());
        Runtime.Step();
    }

    // Without a board in the scene the whole construction runs inside StartCoroutine.
    void Construct() { Manager->StartCoroutine(Manager->ConstructLevel(Largest)); }
    // A few levels built and cleared, so the sprites and the piece templates (built per shape
    // on first use) are loaded before timing.
    void WarmUp() {
        for (int i = 0; i < 8; ++i) {
            Construct();
            Clear();
        }
    }
};

// Kept out of line so a profiler can collect this call alone (callgrind --toggle-collect).
[[gnu::noinline]] void ConstructTimed(LevelScene& scene) {
    scene.Construct();
}

void BM_ConstructLevelFrameLargest(benchmark::State& state) {
    LevelScene scene;
    const Varnet::Gameplay::Level& level = *scene.Manager->Levels()[static_cast<std::size_t>(scene.Largest)];
    state.SetLabel(std::to_string(level.BoardWidth) + "x" + std::to_string(level.BoardHeight));
    scene.WarmUp();
    for (auto _ : state) {
        ConstructTimed(scene);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructLevelFrameLargest)->Unit(benchmark::kMillisecond);

// The construction frame step by step, as ConstructLevel runs it; each step's mean goes into a
// counter (milliseconds).
void BM_ConstructLevelStepsLargest(benchmark::State& state) {
    using namespace Varnet::Gameplay;
    LevelScene scene;
    const Level& level = *scene.Manager->Levels()[static_cast<std::size_t>(scene.Largest)];
    double generate = 0, paint = 0, fix = 0, holders = 0, pieces = 0, initialise = 0, start = 0;
    scene.WarmUp();
    for (auto _ : state) {
        auto t = Clock::now();
        Engine::GameObject* go = BoardGenerator::Construct(level.BoardHeight, level.BoardWidth);
        Board* board = go->GetComponent<Board>();
        go->transform()->SetParent(scene.Manager->GameplayElements.Get(), true);
        generate += Seconds(t);
        t = Clock::now();
        scene.Manager->PaintPuzzlePieces(*board, level);
        paint += Seconds(t);
        t = Clock::now();
        scene.Manager->FixPieces(*board, level);
        fix += Seconds(t);
        t = Clock::now();
        for (auto& holder : board->Holders)
            holder->Initialize();
        holders += Seconds(t);
        t = Clock::now();
        for (auto& piece : board->Pieces)
            piece->Initialize();
        pieces += Seconds(t);
        t = Clock::now();
        scene.Manager->StartBoard(*board, level);
        initialise += Seconds(t);
        t = Clock::now();
        LevelManager::LevelStart.Raise(scene.Largest + 1);
        start += Seconds(t);
        state.PauseTiming();
        scene.Clear();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations()) / 1000.0;
    state.counters["generate_ms"] = generate / n;
    state.counters["paint_ms"] = paint / n;
    state.counters["fix_ms"] = fix / n;
    state.counters["holders_ms"] = holders / n;
    state.counters["pieces_ms"] = pieces / n;
    state.counters["board_init_ms"] = initialise / n;
    state.counters["level_start_ms"] = start / n;
}
BENCHMARK(BM_ConstructLevelStepsLargest)->Unit(benchmark::kMillisecond);

// Every frame of the deal (about 3.3 s of game time) is timed; the iteration's time is the worst
// one, the mean and the worst frame's number go into counters.
void BM_WorstFrameWhileDealingLargest(benchmark::State& state) {
    LevelScene scene;
    double meanSum = 0.0;
    int worstAt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Clear();
        scene.Construct();
        state.ResumeTiming();
        double worst = 0.0, total = 0.0;
        constexpr int DealFrames = 210;
        for (int frame = 0; frame < DealFrames; ++frame) {
            const auto t = Clock::now();
            scene.Runtime.Step();
            const double took = Seconds(t);
            if (took > worst) {
                worst = took;
                worstAt = frame;
            }
            total += took;
        }
        state.SetIterationTime(worst);
        meanSum += total / DealFrames;
        state.PauseTiming();
        int dealt = 0, loose = 0;
        for (Varnet::Gameplay::Piece* piece : Engine::FindObjectsOfType<Varnet::Gameplay::Piece>()) {
            if (piece->HolderAs<Varnet::Gameplay::DeckHolder>() != nullptr) ++dealt;
            if (!piece->IsFixed) ++loose;
        }
        state.ResumeTiming();
        if (dealt == 0 || dealt != loose) {
            state.SkipWithError(
                ("the deal did not finish: " + std::to_string(dealt) + " of " + std::to_string(loose))
                    .c_str());
            break;
        }
    }
    state.counters["worst_frame"] = benchmark::Counter(static_cast<double>(worstAt));
    state.counters["mean_frame_ms"] =
        benchmark::Counter(meanSum * 1000.0 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorstFrameWhileDealingLargest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// Cost of a level's board: building, painting and initialising a 10 x 14 board, the worst frame
// (update and draw list) while its 130 loose pieces are dealt into the tray, and a frame of
// dragging a piece across it.
//
// The shapes asset is read from "assets" under the working folder (run from the build folder)
// or else from the source tree beside this file.

#include "colors/BoardPainter.h"
#include "colors/InterpolationMode.h"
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
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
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

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 14;
constexpr int Columns = 10;
const std::vector<int> Anchors{0, 9, 22, 65, 70, 74, 79, 130, 139, 100};

// A play scene as the game holds it: camera, gameplay root, gathering point, save component,
// selector and one tray.
struct PlayScene {
    Engine::Runtime Runtime;
    std::unique_ptr<Engine::NullBackend> Backend;

    PlayScene() {
        Bench::PrepareGameAssets();
        Runtime.LoadScene("Board bench", [] {
            Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
            camera->AddComponent<Engine::Camera>()->SetOrthographicSize(10.0f);
            Engine::GameObject::Create("Gameplay");
            Engine::GameObject::Create("PiecesReference")->transform()->SetPosition({0.0f, -6.0f, 0.0f});
            Engine::GameObject* game = Engine::GameObject::Create("Game");
            game->AddComponent<Varnet::Save::Game>();
            game->AddComponent<Varnet::Gameplay::ProgressSaver>();
            Engine::GameObject::Create("Selector")->AddComponent<Varnet::Gameplay::Selector>();
            Engine::GameObject* tray = Engine::GameObject::Create("Tray");
            tray->transform()->SetPosition({0.0f, -8.0f, 0.0f});
            Varnet::Scenes::DeckTemplates::BuildTray(tray->transform());
        });
        Backend = std::make_unique<Engine::NullBackend>(Runtime);
    }
    ~PlayScene() {
        Backend.reset();
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
    }
};

// Level construction from the generator to Board::Initialize: build, paint, fix, initialise.
Varnet::Gameplay::Board* ConstructLevel(bool withTray) {
    using namespace Varnet::Gameplay;
    Engine::GameObject* go = BoardGenerator::Construct(Rows, Columns);
    Board* board = go != nullptr ? go->GetComponent<Board>() : nullptr;
    if (board == nullptr) return nullptr;
    std::vector<Engine::Color> cells(board->Pieces.size(), Engine::Color{});
    Varnet::Colors::BoardPainter::Paint(Columns, Rows, {0.95f, 0.35f, 0.2f, 1.0f}, {0.2f, 0.6f, 0.95f, 1.0f},
                                        {0.95f, 0.9f, 0.3f, 1.0f}, {0.4f, 0.15f, 0.6f, 1.0f},
                                        InterpolationMode::HSV, cells);
    for (std::size_t i = 0; i < cells.size(); ++i)
        board->Pieces[i]->MainSprite->SetColor(cells[i]);
    for (int i : Anchors)
        board->Pieces[static_cast<std::size_t>(i)]->IsFixed = true;
    for (auto& holder : board->Holders)
        holder->Initialize();
    for (auto& piece : board->Pieces)
        piece->Initialize();
    Level level;
    level.ID = 1;
    board->Initialize(level);
    // The tray builds its slots on the level event that follows, in the same frame.
    if (withTray)
        for (Deck* deck : Engine::FindObjectsOfType<Deck>())
            deck->LevelStart(1);
    return board;
}

void ClearLevel() {
    for (Engine::GameObject* deck : Engine::GameObject::FindGameObjectsWithTag("Deck"))
        if (auto* d = deck->GetComponent<Varnet::Gameplay::Deck>()) d->DestroyHolders();
    // The board and its hint copy.
    if (Engine::GameObject* gameplay = Engine::GameObject::Find("Gameplay")) {
        while (gameplay->transform()->childCount() > 0)
            Engine::Object::DestroyImmediate(gameplay->transform()->GetChild(0)->gameObject());
    }
}

void BM_ConstructPaintAndInitialise10x14(benchmark::State& state) {
    PlayScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConstructLevel(false));
        state.PauseTiming();
        ClearLevel();
        scene.Runtime.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructPaintAndInitialise10x14)->Unit(benchmark::kMillisecond);

// Every frame of the deal (about 3.3 s of game time) is timed; the iteration's time is the
// worst one, the mean goes into a counter.
void BM_WorstFrameWhileDealing10x14(benchmark::State& state) {
    PlayScene scene;
    double meanSum = 0.0;
    int worstAt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearLevel();
        ConstructLevel(true);
        state.ResumeTiming();
        double worst = 0.0, total = 0.0;
        constexpr int DealFrames = 210;
        for (int frame = 0; frame < DealFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            scene.Runtime.Step();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (took.count() > worst) {
                worst = took.count();
                worstAt = frame;
            }
            total += took.count();
        }
        state.SetIterationTime(worst);
        meanSum += total / DealFrames;
        state.PauseTiming();
        int dealt = 0;
        for (Varnet::Gameplay::Piece* piece : Engine::FindObjectsOfType<Varnet::Gameplay::Piece>())
            if (piece->HolderAs<Varnet::Gameplay::DeckHolder>() != nullptr) ++dealt;
        if (dealt != Rows * Columns - static_cast<int>(Anchors.size())) {
            state.SkipWithError(
                ("the deal did not finish within the timed frames: " + std::to_string(dealt)).c_str());
            break;
        }
        state.ResumeTiming();
    }
    // Which frame of the deal was the worst in the last run (60 frames a second).
    state.counters["worst_frame"] = benchmark::Counter(static_cast<double>(worstAt));
    state.counters["mean_frame_ms"] =
        benchmark::Counter(meanSum * 1000.0 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorstFrameWhileDealing10x14)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of dragging a loose piece across the dealt board: the piece probes under itself,
// every cell's highlight is cleared and the landing cell lit.
void BM_FrameWhileDragging10x14(benchmark::State& state) {
    using namespace Varnet::Gameplay;
    PlayScene scene;
    Board* board = ConstructLevel(true);
    scene.Runtime.StepFrames(240);
    Piece* piece = nullptr;
    for (auto& p : board->Pieces)
        if (!p->IsFixed) {
            piece = p.Get();
            break;
        }
    Selector::OnPieceSelected.Raise(piece);
    piece->OnSelect(200);
    Engine::Input::InjectMouseDown(0, {10.0f, 10.0f});
    int cell = 0;
    for (auto _ : state) {
        cell = (cell + 7) % static_cast<int>(board->Holders.size());
        piece->transform()->SetPosition(
            board->Holders[static_cast<std::size_t>(cell)]->transform()->position());
        scene.Runtime.Step();
    }
    Engine::Input::InjectMouseUp(0, {10.0f, 10.0f});
}
BENCHMARK(BM_FrameWhileDragging10x14)->Unit(benchmark::kMicrosecond);

} // namespace

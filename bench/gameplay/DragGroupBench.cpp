// Cost of a frame while the player drags a 3 x 3 group of linked pieces over the pack's largest
// board, in the Game scene: the runtime update with the pointer moving every frame, the draw-list
// build, and the two together. The group's pieces are dropped into their home cells through the
// pieces' own release, so they link as in play; the drag itself is picked up through the
// selector with an injected mouse.
//
// The same frame in a Time level: the countdown runs from that pick on (the hint overlay stays
// hidden), so the two figures side by side show what the clock, its stars and its bar cost.
//
// The assets are read from "assets" under the working folder (run from the build folder) or else
// from the source tree beside this file. The run saves into a fresh data folder of its own.

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/level/ScreenEvents.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/SpriteRenderer.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"
#include "ui/UIManager.h"

#include "support/GameBenchSetup.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Varnet::Gameplay::Board;
using Varnet::Gameplay::BoardHolder;
using Varnet::Gameplay::Piece;

constexpr int Side = 3;
constexpr int PathFrames = 120; // one lap of the pointer

Engine::Vector2 ScreenOf(Engine::Vector3 world) {
    const Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The pieces reachable from `piece` through its links.
int GroupSize(Piece* piece) {
    std::vector<Piece*> seen{piece};
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (const auto& [side, other] : seen[i]->GroupedNeighbours())
            if (other && std::find(seen.begin(), seen.end(), other.Get()) == seen.end())
                seen.push_back(other.Get());
    return static_cast<int>(seen.size());
}

// The Game scene on the largest level of the pack with a 3 x 3 group at home and picked up.
struct DragScene : Bench::GameSceneSetup {
    Board* TheBoard = nullptr;
    Piece* Picked = nullptr;
    std::vector<Engine::Vector2> Path; // the pointer, one point a frame
    Varnet::Gameplay::Mode PlayMode;
    std::string Error;

    explicit DragScene(Varnet::Gameplay::Mode mode) : GameSceneSetup("drag"), PlayMode(mode) {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Desktop);
        Error = Build();
    }

    std::string Build() {
        using namespace Varnet;
        if (std::string error = OpenOnLargestLevel(); !error.empty()) return error;
        Gameplay::LevelManager* manager = Manager;
        const int largest = Largest;
        const Gameplay::Level& level = LargestLevel();
        Game->Data.GroupingEnabled = true;
        Runtime.StepFrames(4 * 60);
        TheBoard = Engine::FindObjectOfType<Board>();
        // The first launch opens a Relax level; a Time level is started as a player starts one:
        // back to level selection (which clears the tray and the hint copy), then its level.
        if (PlayMode != Gameplay::LevelManager::Mode) {
            Gameplay::ScreenEvents::Menu.Raise();
            Gameplay::LevelManager::Mode = PlayMode;
            TheBoard = nullptr;
        }
        if (TheBoard == nullptr || TheBoard->LevelID != level.ID) {
            // The scene opened something else: build the level as its level button does, so the
            // screen manager shows the gameplay screen with the mode's bars.
            if (auto* ui = Engine::FindObjectOfType<UserInterface::UIManager>())
                ui->OnClickLevelButton(largest);
            else
                manager->StartCoroutine(manager->ConstructLevel(largest));
            Runtime.StepFrames(5 * 60);
            TheBoard = Engine::FindObjectOfType<Board>();
        }
        auto* selector = Engine::FindObjectOfType<Gameplay::Selector>();
        if (TheBoard == nullptr || TheBoard->LevelID != level.ID) return "the largest level was not built";
        if (selector == nullptr || !selector->CanPlay) return "the board never opened for play";

        const int first = FindBlock();
        if (first < 0) return "no 3x3 block of loose cells away from the anchors";
        // Each piece goes home through its own release, as a drop in play does, and links with
        // the ones already there.
        for (int dy = 0; dy < Side; ++dy)
            for (int dx = 0; dx < Side; ++dx) {
                const auto id = static_cast<std::size_t>(first + dy * TheBoard->Width + dx);
                Piece* piece = TheBoard->Pieces[id].Get();
                selector->LastSortingOrder += 10;
                Gameplay::Selector::OnPieceSelected.Raise(piece);
                piece->OnSelect(selector->LastSortingOrder);
                piece->transform()->SetPosition(TheBoard->Holders[id]->transform()->position());
                piece->OnRelease();
                Gameplay::Selector::OnPieceDropped.Raise();
                Runtime.StepFrames(15);
            }
        Piece* centre = TheBoard->Pieces[static_cast<std::size_t>(first + TheBoard->Width + 1)].Get();
        if (GroupSize(centre) != Side * Side)
            return "the block linked into " + std::to_string(GroupSize(centre)) + " pieces, not 9";

        // A press on the centre piece picks the group up.
        const Engine::Vector3 home = centre->transform()->position();
        Engine::Input::InjectMouseMove(ScreenOf(home));
        Runtime.Step();
        Engine::Input::InjectMouseDown(0, ScreenOf(home));
        Runtime.Step();
        if (selector->SelectedPiece.Get() != centre) return "the selector did not pick the centre piece";
        Picked = centre;
        if (PlayMode == Gameplay::Mode::Time && !Countdown())
            return "the countdown did not start at the first pick";

        // Laps around the board's middle, wide enough to cross cells every few frames and narrow
        // enough that the whole group stays over the board, so its landing cells light up.
        const Engine::Vector3 a = TheBoard->Holders[0]->transform()->position();
        const Engine::Vector3 b = TheBoard->Holders[1]->transform()->position();
        const float pitch = std::fabs(b.x - a.x);
        const Engine::Vector3 last = TheBoard->Holders.back()->transform()->position();
        const Engine::Vector3 middle{(a.x + last.x) * 0.5f, (a.y + last.y) * 0.5f, 0.0f};
        const float radiusX = pitch * static_cast<float>(TheBoard->Width - Side) * 0.4f;
        const float radiusY = pitch * static_cast<float>(TheBoard->Height - Side) * 0.4f;
        for (int k = 0; k < PathFrames; ++k) {
            const float t = 6.2831853f * static_cast<float>(k) / static_cast<float>(PathFrames);
            Path.push_back(ScreenOf({middle.x + radiusX * std::cos(t),
                                     middle.y + radiusY * std::sin(t) - selector->OffsetY, 0.0f}));
        }
        // One lap first: the follow tween catches up with the pointer and every cell has been lit.
        for (const Engine::Vector2& p : Path) {
            Engine::Input::InjectMouseMove(p);
            Runtime.Step();
        }
        return {};
    }

    // The Time level's clock is running.
    static bool Countdown() {
        auto* timer = Engine::FindObjectOfType<Varnet::Gameplay::ChallengeModeTimerBar>();
        return timer != nullptr && timer->IsCounting();
    }

    // The top-left cell of the 3 x 3 block nearest the middle whose cells and side neighbours hold
    // no anchor, so no piece of it is fixed on its drop; -1 when there is none.
    int FindBlock() const {
        const int w = TheBoard->Width, h = TheBoard->Height;
        auto anchor = [&](int row, int column) {
            if (row < 0 || column < 0 || row >= h || column >= w) return false;
            return TheBoard->Pieces[static_cast<std::size_t>(row * w + column)]->IsFixed;
        };
        int best = -1;
        float bestDistance = 0.0f;
        for (int row = 0; row + Side <= h; ++row)
            for (int column = 0; column + Side <= w; ++column) {
                bool clear = true;
                for (int r = row - 1; r <= row + Side && clear; ++r)
                    for (int c = column - 1; c <= column + Side && clear; ++c) {
                        const bool corner =
                            (r == row - 1 || r == row + Side) && (c == column - 1 || c == column + Side);
                        if (!corner && anchor(r, c)) clear = false;
                    }
                if (!clear) continue;
                const float d = std::hypot(static_cast<float>(row) - static_cast<float>(h - Side) * 0.5f,
                                           static_cast<float>(column) - static_cast<float>(w - Side) * 0.5f);
                if (best < 0 || d < bestDistance) {
                    best = row * w + column;
                    bestDistance = d;
                }
            }
        return best;
    }
};

// Every iteration is one whole frame (pointer moved, runtime stepped, draw list built); the
// iteration's time is the part named.
void BM_DragGroupLargest(benchmark::State& state, Bench::FramePart part, Varnet::Gameplay::Mode mode) {
    DragScene scene(mode);
    if (!scene.Error.empty()) {
        state.SkipWithError(scene.Error.c_str());
        return;
    }
    state.SetLabel(scene.Label);
    Engine::DrawList list;
    std::size_t k = 0;
    for (auto _ : state) {
        Engine::Input::InjectMouseMove(scene.Path[k++ % scene.Path.size()]);
        const double seconds = scene.TimedFrame(part, list);
        benchmark::DoNotOptimize(list.Quads().data());
        state.SetIterationTime(seconds);
    }
    if (!scene.Picked->Selected) state.SkipWithError("the group was dropped during the run");
    if (mode == Varnet::Gameplay::Mode::Time) {
        if (!DragScene::Countdown()) state.SkipWithError("the countdown stopped during the run");
        if (auto* timer = Engine::FindObjectOfType<Varnet::Gameplay::ChallengeModeTimerBar>())
            state.counters["seconds_left"] = timer->TimeLeft();
    }
    int lit = 0;
    for (const auto& cell : scene.TheBoard->Holders)
        if (cell->Reservered) ++lit;
    state.counters["group"] = GroupSize(scene.Picked);
    state.counters["lit_cells"] = lit; // in the last frame
    state.counters["quads"] = static_cast<double>(list.Size());
    state.counters["pieces"] = static_cast<double>(Engine::FindObjectsOfType<Piece>(true).size());
    state.counters["objects"] = static_cast<double>(scene.Runtime.scene().ObjectCount());
    // The hidden hint copy sleeps: its objects are not among these.
    state.counters["active_objects"] = static_cast<double>(scene.Runtime.scene().AllObjects(false).size());
    state.counters["renderers"] =
        static_cast<double>(Engine::FindObjectsOfType<Engine::SpriteRenderer>(true).size());
}
using Varnet::Gameplay::Mode;
BENCHMARK_CAPTURE(BM_DragGroupLargest, update, Bench::FramePart::Update, Mode::Relax)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragGroupLargest, draw_list, Bench::FramePart::DrawList, Mode::Relax)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragGroupLargest, frame, Bench::FramePart::Frame, Mode::Relax)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragGroupLargest, time_update, Bench::FramePart::Update, Mode::Time)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragGroupLargest, time_frame, Bench::FramePart::Frame, Mode::Time)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

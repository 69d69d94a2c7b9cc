// Cost of a frame with a full confetti burst over the pack's largest board, in the Game scene: the
// four pooled copies thrown at once by the reward controller, the runtime update and the draw
// list build. The praise is left out (its typing is text layout, not confetti), and the level is
// not really completed, so the board stays for the whole run.
//
// The counters say what the pool allocates once it is built: every allocation of the program is
// counted while a frame runs, with and without the bursts, over the same number of frames.
//
// The assets are read as DragGroupBench reads them; the run saves into a fresh data folder.

#include "effects/RewardController.h"
#include "gameplay/board/Board.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderPipeline.h"
#include "save/Game.h"
#include "save/GameData.h"
#include "save/Persistent.h"

#include "support/AllocationCount.h"
#include "support/GameBenchSetup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using Varnet::Effects::RewardController;

struct ConfettiScene : Bench::GameSceneSetup {
    RewardController* Rewards = nullptr;
    int LevelID = 0;
    std::string Error;

    ConfettiScene() : GameSceneSetup("confetti") { Error = Build(); }

    std::string Build() {
        using namespace Varnet;
        if (std::string error = OpenOnLargestLevel(); !error.empty()) return error;
        Gameplay::LevelManager* manager = Manager;
        const int largest = Largest;
        const Gameplay::Level& level = LargestLevel();
        LevelID = level.ID;
        Runtime.StepFrames(4 * 60);
        auto* board = Engine::FindObjectOfType<Gameplay::Board>();
        if (board == nullptr || board->LevelID != level.ID) {
            manager->StartCoroutine(manager->ConstructLevel(largest));
            Runtime.StepFrames(5 * 60);
            board = Engine::FindObjectOfType<Gameplay::Board>();
        }
        if (board == nullptr || board->LevelID != level.ID) return "the largest level was not built";
        Rewards = Engine::FindObjectOfType<RewardController>();
        if (Rewards == nullptr || Rewards->RewardData.ConfettiPool.empty()) return "no confetti pool";
        auto settings = Utils::Persistent::GameData();
        settings->ConfettiEnable = true;
        settings->RewardTextEnable = false;
        return {};
    }

    int Active() const {
        int n = 0;
        for (const auto& copy : Rewards->RewardData.ConfettiPool)
            if (copy && copy->activeSelf()) ++n;
        return n;
    }
    // Throws the bursts and steps until every copy is out (at most 1.1 s).
    bool Burst() {
        Rewards->HandleLevelComplete(LevelID);
        for (int f = 0; f < 66 && Active() < static_cast<int>(Rewards->RewardData.ConfettiPool.size()); ++f)
            Runtime.Step();
        return Active() == static_cast<int>(Rewards->RewardData.ConfettiPool.size());
    }
    int LiveParticles() const {
        int n = 0;
        for (const auto& copy : Rewards->RewardData.ConfettiPool)
            if (copy && copy->activeSelf())
                for (const auto* system : copy->GetComponentsInChildren<Engine::ParticleSystem>())
                    n += system->AliveCount();
        return n;
    }
    // AllocationCount::Allocations over `frames` frames (update and draw list).
    long Count(int frames, Engine::DrawList& list) {
        AllocationCount::Allocations = 0;
        AllocationCount::Counting = true;
        for (int f = 0; f < frames; ++f) {
            Runtime.Step();
            Engine::RenderPipeline::BuildFrame(list);
        }
        AllocationCount::Counting = false;
        return AllocationCount::Allocations.load();
    }
};

void BM_ConfettiBurstLargest(benchmark::State& state, Bench::FramePart part) {
    ConfettiScene scene;
    if (!scene.Error.empty()) {
        state.SkipWithError(scene.Error.c_str());
        return;
    }
    state.SetLabel(scene.Label);
    Engine::DrawList list;
    // AllocationCount::Allocations with nothing thrown, then over a whole burst from the throw to the last
    // copy put away (the first, then a later one), then over frames inside a burst once every copy is out.
    const long quiet = scene.Count(180, list);
    scene.Rewards->HandleLevelComplete(scene.LevelID);
    const long first = scene.Count(180, list);
    scene.Rewards->HandleLevelComplete(scene.LevelID);
    const long whole = scene.Count(180, list);
    if (!scene.Burst()) {
        state.SkipWithError("the four bursts did not all come out");
        return;
    }
    const long held = scene.Count(30, list);
    int live = 0;
    int frames = 0;
    for (auto _ : state) {
        // A burst lasts 2 s; a new one is thrown, untimed, when the last has been put away.
        if (scene.Active() < static_cast<int>(scene.Rewards->RewardData.ConfettiPool.size()) ||
            frames >= 60) {
            state.PauseTiming();
            for (int f = 0; f < 200 && scene.Active() > 0; ++f)
                scene.Runtime.Step();
            if (!scene.Burst()) state.SkipWithError("a burst did not come out");
            frames = 0;
            state.ResumeTiming();
        }
        ++frames;
        const double seconds = scene.TimedFrame(part, list);
        benchmark::DoNotOptimize(list.Quads().data());
        live = scene.LiveParticles();
        state.SetIterationTime(seconds);
    }
    state.counters["particles"] = live; // in the last frame
    state.counters["quads"] = static_cast<double>(list.Size());
    state.counters["allocs_quiet_3s"] = static_cast<double>(quiet);
    state.counters["allocs_first_burst_3s"] = static_cast<double>(first);
    state.counters["allocs_burst_3s"] = static_cast<double>(whole);
    state.counters["allocs_per_held_frame"] = static_cast<double>(held) / 30.0;
}
BENCHMARK_CAPTURE(BM_ConfettiBurstLargest, update, Bench::FramePart::Update)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConfettiBurstLargest, draw_list, Bench::FramePart::DrawList)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ConfettiBurstLargest, frame, Bench::FramePart::Frame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

// Frame cost of the tween engine: 2,000 position tweens running at once.

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/tweens/TweenManager.h"
#include "platform/tweens/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

void Build2000Moves() {
    for (int i = 0; i < 2000; ++i) {
        Engine::Transform* t = Engine::GameObject::Create("o")->transform();
        Engine::Tweens::Move(t, {static_cast<float>(i), 5.0f, 0.0f}, 1.0f)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

void BM_TweenUpdateWith2000PositionTweens(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.LoadScene("bench", Build2000Moves);
    runtime.Step();
    for (auto _ : state)
        Engine::TweenManager::Instance().Update(1.0f / 60.0f, 1.0f / 60.0f);
}
BENCHMARK(BM_TweenUpdateWith2000PositionTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWith2000PositionTweens(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.LoadScene("bench", Build2000Moves);
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
}
BENCHMARK(BM_FrameWith2000PositionTweens)->Unit(benchmark::kMicrosecond);

// Making and finishing tweens: the cost a busy level pays when it deals a tray of pieces.
void BM_Create2000TweensAndRunThemOut(benchmark::State& state) {
    Engine::Runtime runtime;
    std::vector<Engine::Transform*> targets;
    runtime.LoadScene("bench", [&] {
        for (int i = 0; i < 2000; ++i)
            targets.push_back(Engine::GameObject::Create("o")->transform());
    });
    for (auto _ : state) {
        for (Engine::Transform* t : targets)
            Engine::Tweens::LocalMove(t, {1.0f, 2.0f, 0.0f}, 0.05f);
        for (int f = 0; f < 4; ++f)
            Engine::TweenManager::Instance().Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_Create2000TweensAndRunThemOut)->Unit(benchmark::kMicrosecond);

// Killing the tweens of one object while 2,000 others run: what a piece pays for each lift and drop.
void BM_KillOneTargetAmong2000Tweens(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.LoadScene("bench", Build2000Moves);
    runtime.Step();
    Engine::Transform* target = Engine::GameObject::Create("target")->transform();
    for (auto _ : state) {
        Engine::Tweens::Scale(target, 2.0f, 1.0f);
        benchmark::DoNotOptimize(Engine::Tweens::Kill(target));
    }
}
BENCHMARK(BM_KillOneTargetAmong2000Tweens)->Unit(benchmark::kMicrosecond);

} // namespace

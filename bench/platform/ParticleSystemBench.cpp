// Frame cost of the particle emitter: the backdrop's field and a trail-sized burst.

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/effects/ParticleSystem.h"

#include <benchmark/benchmark.h>

namespace {

Engine::ParticleSystem* BuildEmitter(int pool, float rate, float life) {
    auto* system = Engine::GameObject::Create("Emitter")->AddComponent<Engine::ParticleSystem>();
    Engine::ParticleSystem::Settings& c = system->Config;
    c.MaxParticles = pool;
    c.EmissionRate = rate;
    c.Lifetime = life;
    c.LifetimeJitter = life / 4.0f;
    c.SpawnExtents = {3.0f, 5.0f};
    c.VelocityJitter = {0.1f, 0.1f};
    c.SpinJitter = 10.0f;
    return system;
}

void BM_ParticleStep(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::ParticleSystem* system = nullptr;
    const int pool = static_cast<int>(state.range(0));
    runtime.LoadScene("bench", [&] { system = BuildEmitter(pool, static_cast<float>(pool), 1.0f); });
    runtime.Step();
    for (int k = 0; k < 120; ++k)
        system->Simulate(1.0f / 60.0f); // a full field
    for (auto _ : state)
        system->Simulate(1.0f / 60.0f);
    state.counters["alive"] = system->AliveCount();
}
// 16: the backdrop's bokeh; 28: the tutorial's trail; 1,000 for the scale of it.
BENCHMARK(BM_ParticleStep)->Arg(16)->Arg(28)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

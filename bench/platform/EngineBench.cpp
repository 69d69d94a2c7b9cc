// Frame cost of the engine core: a busy scene, and building and tearing down a template tree.

#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/tweens/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

// Times whole engine frames over 2,000 objects that each turn by one degree per update, first
// alone and then with a tween on top, and times building and destroying a registered tree. Each
// benchmark makes its own runtime before creating objects. The two frame benchmarks fill a scene
// and step once untimed, so work done only in the first frame stays out of the figures.
class Spinner : public Engine::Component {
public:
    void Update() override { transform()->SetLocalEulerZ(transform()->localEulerZ() + 1.0f); }
};

void BM_FrameWith2000UpdatingObjects(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.LoadScene("bench", [] {
        for (int i = 0; i < 2000; ++i)
            Engine::GameObject::Create("o")->AddComponent<Spinner>();
    });
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
}
BENCHMARK(BM_FrameWith2000UpdatingObjects)->Unit(benchmark::kMicrosecond);

// The figure: every object updates and carries a running tween.
void BM_FrameWith2000UpdatingAndTweeningObjects(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.LoadScene("bench", [] {
        for (int i = 0; i < 2000; ++i)
            Engine::GameObject::Create("o")->AddComponent<Spinner>();
    });
    // Endless yoyo loops keep these one-second tweens alive however many frames the benchmark
    // runs; a finite tween would end and make later frames cheaper.
    for (Engine::GameObject* go : runtime.scene().AllObjects())
        Engine::Tweens::LocalMove(go->transform(), {3.0f, 2.0f, 0.0f}, 1.0f)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
}
BENCHMARK(BM_FrameWith2000UpdatingAndTweeningObjects)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy200ObjectTree(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Prefabs::Register("Bench/Tree", [] {
        Engine::GameObject* root = Engine::GameObject::Create("root");
        // 199 children plus the root give the 200 objects.
        for (int i = 0; i < 199; ++i) {
            Engine::GameObject* child = Engine::GameObject::Create("child");
            child->AddComponent<Spinner>();
            child->transform()->SetParent(root->transform(), false);
        }
        return root;
    });
    for (auto _ : state) {
        Engine::GameObject* go = Engine::Prefabs::Instantiate("Bench/Tree");
        Engine::Object::DestroyImmediate(go);
        // Flushed inside the loop, so every iteration pays for its own cleanup and destroyed trees
        // don't pile up.
        runtime.scene().FlushDestroyed();
    }
}
BENCHMARK(BM_InstantiateAndDestroy200ObjectTree)->Unit(benchmark::kMicrosecond);

} // namespace

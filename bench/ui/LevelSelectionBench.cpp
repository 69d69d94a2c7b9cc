// The level-selection screen of the game: building its list (400 level buttons under 9 segment
// banners, from the shipped pack and templates) and one frame of scrolling it by finger.
// Goals: the list builds within one 16.7 ms frame (its whole first show is FirstShowBench.cpp); a
// scrolling frame (update + the list's draw list) under 0.5 ms.

#include "gameplay/level/LevelManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "save/Game.h"
#include "scenes/LevelSelectionScreen.h"
#include "support/GameBenchSetup.h"
#include "ui/LevelSelection.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

Canvas* BuildScene() {
    GameObject::Create("Game")->AddComponent<Varnet::Save::Game>();
    GameObject::Create("LevelManager")->AddComponent<Varnet::Gameplay::LevelManager>();
    GameObject* canvasObject = GameObject::Create("Main Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<RectTransform>();
    return canvas;
}

// The screen's first frame on show: the list is built, restyled for the mode, scrolled to the
// next level and laid out.
void BM_LevelSelectionListBuild(benchmark::State& state) {
    Bench::PrepareGameAssets();
    Runtime runtime;
    Canvas* canvas = nullptr;
    runtime.LoadScene("bench", [&] { canvas = BuildScene(); });
    runtime.Step();
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* screen = Varnet::Scenes::LevelSelectionScreen::Build(canvas, nullptr);
        state.ResumeTiming();
        screen->SetActive(true);
        runtime.Step();
        state.PauseTiming();
        Object::DestroyImmediate(screen);
        runtime.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelSelectionListBuild)->Unit(benchmark::kMillisecond);

// A finger dragging the built list: the frame's update, layout and the list's draw list.
void BM_LevelSelectionScrollFrame(benchmark::State& state) {
    Bench::PrepareGameAssets();
    Runtime runtime;
    Canvas* canvas = nullptr;
    runtime.LoadScene("bench", [&] { canvas = BuildScene(); });
    runtime.Step();
    GameObject* screen = Varnet::Scenes::LevelSelectionScreen::Build(canvas, nullptr);
    screen->SetActive(true);
    runtime.StepFrames(2);
    const Vector2 from{540, 900};
    Input::InjectTouchDown(from);
    runtime.Step();
    DrawList list;
    int frame = 0;
    for (auto _ : state) {
        // Up and down the middle of the list, 30 px a frame, so the drag never ends.
        const float y = from.y + 30.0f * static_cast<float>((frame % 40) < 20 ? frame % 20 : 20 - frame % 20);
        Input::InjectTouchMove({from.x, y});
        runtime.Step();
        list.Clear();
        UiSystem::DrawAll(list);
        benchmark::DoNotOptimize(list.Size());
        ++frame;
    }
    Input::InjectTouchUp(from);
    runtime.Step();
}
BENCHMARK(BM_LevelSelectionScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace

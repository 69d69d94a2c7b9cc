// Cost of the UI's part of a frame for a level-select-like screen: 400 buttons with labels in a
// 4-column grid inside a scroll list, on a phone-sized canvas. Goal: layout under 2 ms.

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Engine;

RectTransform* Child(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<RectTransform>();
}

void BuildLevelGrid(int buttons) {
    Screen::SetSize(1170, 2532);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    RectTransform* list = Child("List", canvasObject->transform());
    list->SetStretch(40, 200, 40, 300);
    list->gameObject()->AddComponent<Image>();
    auto* scroll = list->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Child("Content", list->transform());
    content->SetPivot({0.5f, 1});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetSizeDelta({0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({230, 230});
    grid->SetSpacing({20, 20});
    grid->SetPadding({20, 20, 20, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    scroll->SetViewport(list);
    for (int i = 0; i < buttons; ++i) {
        RectTransform* cell = Child("Level " + std::to_string(i + 1), content->transform());
        cell->gameObject()->AddComponent<Image>();
        cell->gameObject()->AddComponent<Button>();
        RectTransform* label = Child("Label", cell->transform());
        label->SetStretch();
        auto* text = label->gameObject()->AddComponent<Text>();
        text->SetText(std::to_string(i + 1));
        text->SetAlignment(TextAnchor::MiddleCenter);
    }
}

// The step-7 pass alone: size fitter, grid, and every rect rewritten.
void BM_LayoutOf400ButtonGridInScrollList(benchmark::State& state) {
    Runtime runtime;
    runtime.LoadScene("bench", [] { BuildLevelGrid(400); });
    runtime.Step();
    for (auto _ : state)
        UiSystem::Layout();
    Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_LayoutOf400ButtonGridInScrollList)->Unit(benchmark::kMicrosecond);

// A whole frame of that screen: pointer routing, the buttons' LateUpdate, scroll rect, layout.
void BM_FrameOf400ButtonGridInScrollList(benchmark::State& state) {
    Runtime runtime;
    runtime.LoadScene("bench", [] { BuildLevelGrid(400); });
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
    Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_FrameOf400ButtonGridInScrollList)->Unit(benchmark::kMicrosecond);

// Filling the overlay's quads once the label textures exist (they are drawn once and kept).
void BM_DrawOf400ButtonGridInScrollList(benchmark::State& state) {
    Runtime runtime;
    runtime.LoadScene("bench", [] { BuildLevelGrid(400); });
    runtime.Step();
    DrawList list;
    UiSystem::DrawAll(list);
    for (auto _ : state) {
        list.Clear();
        UiSystem::DrawAll(list);
        benchmark::DoNotOptimize(list.Size());
    }
    Screen::SetSize(1080, 1920);
}
BENCHMARK(BM_DrawOf400ButtonGridInScrollList)->Unit(benchmark::kMicrosecond);

} // namespace

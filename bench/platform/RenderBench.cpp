// Cost of a frame's drawing: building the draw list of 1,000 sprites (every frame, every
// backend) and rasterising it in software at 1080×1920 (only frames a headless run captures).

#include "platform/backends/offscreen/SdlOffscreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures drawing in two separate stages: turning a scene of sprites into a draw list, and
// rasterising such a list in software. Textures painted here in code feed one shared scene
// builder, which lays out the board and the masked tray and steps the runtime once before any
// timing starts. The list benchmarks then rebuild the same list object each iteration, with the
// scene either unchanged or reordered, while the raster benchmark builds its list once and draws
// it repeatedly.
std::shared_ptr<const Engine::Sprite> PieceSprite(int seed) {
    // 64×64 with soft transparent corners, like a piece with its tabs.
    auto t = std::make_shared<Engine::Texture>(64, 64, "piece" + std::to_string(seed));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Four bytes per pixel, row by row: x = 1, y = 2 starts at byte (2 * 64 + 1) * 4 =
            // 516.
            std::uint8_t* p = &t->pixels()[static_cast<std::size_t>((y * 64 + x) * 4)];
            int dx = x - 32, dy = y - 32;
            // Seeds 0 to 3 give reds of 180 to 210; a seed of 8 would reach 260 and wrap to 4.
            p[0] = static_cast<std::uint8_t>(180 + seed * 10);
            p[1] = static_cast<std::uint8_t>(x * 3);
            p[2] = static_cast<std::uint8_t>(y * 3);
            // Opaque within 30 pixels of (32, 32), part transparent outside: corner (0, 0) has
            // 1024 + 1024 = 2048, not below 900, so it gets 96.
            p[3] = dx * dx + dy * dy < 30 * 30 ? 255 : 96;
        }
    return Engine::Sprite::Create(t, Engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, 100.0f);
}

// A board of 30×30 pieces under one parent, a tray of 100 masked pieces under another, all on a
// 1080×1920 screen; a few shared textures, as the game's piece themes are.
void BuildBoardScene(Engine::Runtime& runtime, bool rotated) {
    Engine::Screen::SetSize(1080, 1920);
    runtime.LoadScene("bench", [rotated] {
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>();
        std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
        for (int i = 0; i < 4; ++i)
            sprites.push_back(PieceSprite(i));

        Engine::GameObject* board = Engine::GameObject::Create("Board");
        board->transform()->SetPosition({-2.6f, -1.5f, 0});
        // The remainder is the column and the quotient the row: piece 31 lands in column 1, row 1,
        // at local (0.18, 0.18).
        for (int i = 0; i < 900; ++i) {
            Engine::GameObject* piece = Engine::GameObject::Create("Piece");
            piece->transform()->SetParent(board->transform(), false);
            piece->transform()->SetLocalPosition({(i % 30) * 0.18f, (i / 30) * 0.18f, 0});
            // Quarter turns, 0 to 270 degrees, in step with the sprite choice below, so each
            // texture keeps one angle.
            if (rotated) piece->transform()->SetLocalEulerZ(static_cast<float>(i % 4) * 90.0f);
            auto* r = piece->AddComponent<Engine::SpriteRenderer>();
            r->SetSprite(sprites[static_cast<std::size_t>(i % 4)]);
            r->SetColor(Engine::Color(0.5f + (i % 7) * 0.07f, 0.6f, 0.8f, 1));
            // A third of the pieces (300) sort at 60 and the rest at 55, so both orders are spread
            // over the whole board and mix all four textures.
            r->SetSortingOrder(i % 3 == 0 ? 60 : 55);
        }
        Engine::GameObject* tray = Engine::GameObject::Create("Tray");
        tray->transform()->SetPosition({0, -4, 0});
        tray->transform()->SetLocalScale({5.6f, 1.6f, 1});
        tray->AddComponent<Engine::SpriteMask>()->SetSprite(sprites[0]);
        // These pieces get world positions and no parent, so the tray's stretched scale doesn't
        // reach them. The row runs from x = -3 to 56.4.
        for (int i = 0; i < 100; ++i) {
            Engine::GameObject* piece = Engine::GameObject::Create("Tray Piece");
            piece->transform()->SetPosition({-3 + i * 0.6f, -4, 0});
            auto* r = piece->AddComponent<Engine::SpriteRenderer>();
            r->SetSprite(sprites[static_cast<std::size_t>(i % 4)]);
            r->SetMaskInteraction(Engine::SpriteMaskInteraction::VisibleInsideMask);
            r->SetSortingOrder(70);
        }
    });
    runtime.Step();
}

void BM_BuildFrame1000Sprites(benchmark::State& state) {
    Engine::Runtime runtime;
    // The benchmark argument picks the layout: 0 leaves the board pieces upright, 1 turns them.
    BuildBoardScene(runtime, state.range(0) != 0);
    Engine::DrawList list;
    for (auto _ : state) {
        Engine::RenderPipeline::BuildFrame(list);
        benchmark::DoNotOptimize(list.Quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_BuildFrame1000Sprites)->Arg(0)->Arg(1)->ArgName("rotated")->Unit(benchmark::kMicrosecond);

// The worst case for ordering: every frame one piece changes its sorting order (a drag starts),
// so the order has to be sorted again.
void BM_BuildFrame1000SpritesResorted(benchmark::State& state) {
    Engine::Runtime runtime;
    BuildBoardScene(runtime, false);
    // Collected once, outside the timing; the pointers stay valid because nothing in the loop
    // destroys an object.
    std::vector<Engine::SpriteRenderer*> renderers = Engine::FindObjectsOfType<Engine::SpriteRenderer>();
    Engine::DrawList list;
    std::size_t i = 0;
    for (auto _ : state) {
        Engine::SpriteRenderer* r = renderers[i++ % renderers.size()];
        // The toggle makes every call a real change: a piece at 55 goes to 100 on one visit and
        // back to 55 on the next. Pieces that began at 60 or 70 also return to 55.
        r->SetSortingOrder(r->sortingOrder() == 100 ? 55 : 100);
        Engine::RenderPipeline::BuildFrame(list);
        benchmark::DoNotOptimize(list.Quads().data());
    }
}
BENCHMARK(BM_BuildFrame1000SpritesResorted)->Unit(benchmark::kMicrosecond);

void BM_RasteriseOffscreen1000Sprites(benchmark::State& state) {
    Engine::Runtime runtime;
    BuildBoardScene(runtime, false);
    Engine::DrawList list;
    // Built before the loop, so only the rasterising is timed.
    Engine::RenderPipeline::BuildFrame(list);
    std::string error;
    auto surface = Engine::Sdl::SdlOffscreen::Create(1080, 1920, error);
    // Without a surface there is nothing to draw on, so the benchmark reports the error and
    // returns before the loop would use the null pointer.
    if (!surface) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        surface->Rasterise(list);
    state.counters["quads"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_RasteriseOffscreen1000Sprites)->Unit(benchmark::kMillisecond);

} // namespace

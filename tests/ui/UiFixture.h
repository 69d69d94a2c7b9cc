#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextRasterizer.h"
#include "support/EngineFixture.h"

#include <string>

namespace UiTests {

// A runtime with one canvas over a screen of the given size (scale 1 unless a scaler is asked
// for), the fixed-metric text rasterizer, and helpers that build widgets and touch the screen
// through the real input path.
class UiFixture : public Testing::EngineFixture {
public:
    void SetUp() override {
        Testing::EngineFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Engine::TextRasterizer::Set(nullptr);
        CanvasObject = Engine::GameObject::Create("Canvas");
        MainCanvas = CanvasObject->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        Testing::EngineFixture::TearDown();
        Engine::Screen::SetSize(1080, 1920);
        Engine::Input::Reset();
    }

    // A child rect with a point anchor at `anchor`, centred pivot.
    Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent,
                                    Engine::Vector2 anchor, Engine::Vector2 size,
                                    Engine::Vector2 position = {}) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform()->SetParent(parent != nullptr ? parent : CanvasObject->transform(), false);
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->SetPointAnchor(anchor, size, position);
        return rt;
    }
    Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                             Engine::Vector2 size, Engine::Vector2 position = {}) {
        Engine::RectTransform* rt = MakeRect(name, parent, anchor, size, position);
        return rt->gameObject()->AddComponent<Engine::Image>();
    }

    // A tap: down on one frame, up on the next, through the touch path.
    void Tap(Engine::Vector2 screen) {
        Engine::Input::InjectTouchDown(screen);
        Frames(1);
        Engine::Input::InjectTouchUp(screen);
        Frames(1);
    }
    // Down at `from`, then `steps` frames of movement to `to`, then up; optionally held still for
    // `holdFrames` before letting go.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps, int holdFrames = 0) {
        Engine::Input::InjectTouchDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Engine::Input::InjectTouchMove(from + (to - from) * t);
            Frames(1);
        }
        Frames(holdFrames);
        Engine::Input::InjectTouchUp(to);
        Frames(1);
    }

    Engine::GameObject* CanvasObject = nullptr;
    Engine::Canvas* MainCanvas = nullptr;
};

} // namespace UiTests

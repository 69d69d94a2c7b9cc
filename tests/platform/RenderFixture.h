#pragma once

#include "platform/backends/null/NullBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <memory>
#include <optional>
#include <string>

namespace EngineTests {

// An empty scene on a 1080×1920 screen, a main camera at the origin showing 10 world units of
// height (so 192 screen pixels per unit), and the null backend recording each frame.
class RenderFixture : public Testing::EngineFixture {
public:
    static constexpr float PixelsPerUnit = 192.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Rt->LoadScene("render", [] {});
        Backend.emplace(*Rt);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        MainCamera = cam->AddComponent<Engine::Camera>();
    }
    void TearDown() override {
        Backend.reset();
        EngineFixture::TearDown();
        Engine::Screen::SetSize(1080, 1920);
    }

    // A texture of w×h pixels (100 px = 1 world unit by default) shared by the sprites of a test.
    static std::shared_ptr<const Engine::Sprite> MakeSprite(int w, int h, const std::string& name,
                                                            Engine::SpriteBorder border = {},
                                                            Engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto texture = std::make_shared<Engine::Texture>(w, h, name);
        return Engine::Sprite::Create(texture,
                                      Engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot,
                                      100.0f, border, name);
    }

    Engine::SpriteRenderer* AddSprite(const std::string& name, Engine::Vector3 at, int order = 0,
                                      Engine::Transform* parent = nullptr) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent, false);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<Engine::SpriteRenderer>();
        r->SetSprite(MakeSprite(100, 100, name));
        r->SetSortingOrder(order);
        return r;
    }

    // The names of what the last frame drew, in order.
    std::vector<std::string> DrawnSources() const {
        std::vector<std::string> out;
        for (const auto& q : Backend->LastFrame().Quads())
            out.emplace_back(q.source != nullptr ? q.source : "?");
        return out;
    }

    std::optional<Engine::NullBackend> Backend;
    Engine::Camera* MainCamera = nullptr;
};

} // namespace EngineTests

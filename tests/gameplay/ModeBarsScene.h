#pragma once

// The play screen's two mode bars as the game builds them, on a canvas with a selector, over the
// generated art and the shipped settings. The board is left out: the helpers raise the events
// the board and the level manager raise, so each test steers the modes directly.

#include "gameplay/board/Board.h"
#include "gameplay/hints/PreviewHint.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextRasterizer.h"
#include "save/Persistent.h"
#include "scenes/ModeBars.h"
#include "scenes/UiBuilder.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Testing {

class ModeBarsScene : public EngineFixture {
public:
    using ChallengeModeTimerBar = Varnet::Gameplay::ChallengeModeTimerBar;
    using MovesMode = Varnet::Gameplay::MovesMode;
    using Mode = Varnet::Gameplay::Mode;

    static constexpr int Level = 7;

    void SetUp() override {
        EngineFixture::SetUp();
        GameSceneFixture::PrepareProcess(7);
        Engine::TextRasterizer::Set(nullptr);
    }
    void TearDown() override {
        Rt.reset();
        Engine::Resources::ResetForTesting();
        EngineFixture::TearDown();
    }

    // The scene, with `before` run on the settings first and `extra` inside the scene's build.
    void Load(Mode mode, const std::function<void()>& extra = {}) {
        Rt->LoadScene("Mode bars test", [mode, extra] {
            Varnet::Gameplay::LevelManager::Mode = mode;
            Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Engine::Camera>();
            Engine::GameObject* canvas = Engine::GameObject::Create("Main Canvas");
            canvas->AddComponent<Engine::Canvas>();
            canvas->AddComponent<Engine::CanvasScaler>();
            canvas->AddComponent<Engine::RectTransform>();
            Engine::RectTransform* screen =
                Varnet::Scenes::UiBuilder::StretchRect("Gameplay Screen", canvas->transform(), 0, 0, 0, 0);
            Engine::GameObject::Create("Selector")->AddComponent<Varnet::Gameplay::Selector>();
            if (extra) extra();
            Varnet::Scenes::ModeBars::Build(screen->transform(), nullptr, nullptr);
        });
        Timer = Engine::FindObjectOfType<ChallengeModeTimerBar>();
        Moves = Engine::FindObjectOfType<MovesMode>();
        Selector = Engine::FindObjectOfType<Varnet::Gameplay::Selector>();
        ASSERT_NE(Timer, nullptr);
        ASSERT_NE(Moves, nullptr);
    }

    static Varnet::Gameplay::GameData& Settings() { return *Varnet::Utils::Persistent::GameData(); }

    // What the board does once it has dealt `pieces` loose pieces.
    static void Deal(int pieces) {
        MovesMode::UnfixedPieces = pieces;
        ChallengeModeTimerBar::UnfixedPieces = pieces;
        Varnet::Gameplay::Board::UnfixedPiecesSet.Raise(Level);
    }

    // The player's first touch on a piece (a refused one counts too).
    void FirstPick() { Selector->OnSelect(Engine::RaycastHit2D{}); }

    // The colour of a marker's image: its own, or its child's.
    static Engine::Color StarColor(const Engine::Ref<Engine::Transform>& star) {
        if (auto* own = star->gameObject()->GetComponent<Engine::Image>()) return own->color();
        return star->GetComponentsInChildren<Engine::Image>(true).at(0)->color();
    }
    static bool Bright(const Engine::Ref<Engine::Transform>& star) {
        return StarColor(star) == Engine::Color::White();
    }

    // Found through the components: the moves bar and its text sleep outside a Moves level.
    std::string Heading() const { return Moves->MovesModeText->GetComponent<Engine::Text>()->text(); }
    Engine::Slider* SliderOf(const std::string& bar) const {
        Engine::GameObject* go = bar == "MovesBar" ? Moves->SliderGO.Get() : Timer->TimerBar.Get();
        EXPECT_EQ(go->name(), bar);
        return go->GetComponent<Engine::Slider>();
    }

    ChallengeModeTimerBar* Timer = nullptr;
    MovesMode* Moves = nullptr;
    Varnet::Gameplay::Selector* Selector = nullptr;
};

// Counts both game-over events while alive.
struct GameOverLog {
    int Time = 0;
    std::vector<int> Moves;
    GameOverLog() {
        _Tokens.push_back(Varnet::Gameplay::ChallengeModeTimerBar::GameOver.Subscribe([this] { ++Time; }));
        _Tokens.push_back(
            Varnet::Gameplay::MovesMode::GameOver.Subscribe([this](int level) { Moves.push_back(level); }));
    }

private:
    std::vector<Engine::Subscription> _Tokens;
};

} // namespace Testing

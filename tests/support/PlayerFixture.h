#pragma once

// The game scene played as a player plays it, with a desktop mouse through the real input path:
// launch and wait until the board opens for play, start a level of a mode, and carry pieces from
// the tray to the board and back. The pointer is in screen pixels; a gesture moves it every frame.

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/Mode.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace Testing {

class PlayerFixture : public GameSceneFixture {
public:
    static constexpr int SecondsOfFrames = 60;

    void SetUp() override {
        GameSceneFixture::SetUp();
        // A desktop mouse plays these flows; the pointer takes it whatever the platform says.
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Desktop);
        _CanPlay =
            Varnet::Gameplay::Board::CanPlay.Subscribe([this](bool canPlay) { LastCanPlay = canPlay; });
    }
    void TearDown() override {
        _CanPlay.Reset();
        GameSceneFixture::TearDown();
    }

    static Varnet::Gameplay::Board* TheBoard() { return Engine::FindObjectOfType<Varnet::Gameplay::Board>(); }
    static Varnet::Gameplay::Deck* TheDeck() { return Engine::FindObjectOfType<Varnet::Gameplay::Deck>(); }
    static Varnet::Gameplay::Selector* TheSelector() {
        return Engine::FindObjectOfType<Varnet::Gameplay::Selector>();
    }
    static Varnet::Gameplay::LevelManager* TheManager() {
        return Engine::FindObjectOfType<Varnet::Gameplay::LevelManager>();
    }
    static Varnet::Gameplay::BoardHolder* Cell(int index) {
        return TheBoard()->Holders[static_cast<std::size_t>(index)].Get();
    }
    // The piece the tutorial has locked the selector to, if any.
    static Varnet::Gameplay::Piece* TutorialPiece() {
        Varnet::Gameplay::Selector* selector = TheSelector();
        return selector->TutorialPiece ? selector->TutorialPiece->GetComponent<Varnet::Gameplay::Piece>()
                                       : nullptr;
    }
    // A free cell that is not `piece`'s own.
    static int WrongFreeCell(const Varnet::Gameplay::Piece* piece) {
        for (const auto& cell : TheBoard()->Holders)
            if (cell && !cell->Piece && cell->ID != piece->ID) return cell->ID;
        return -1;
    }
    static std::vector<Varnet::Gameplay::Piece*> TrayPieces() {
        std::vector<Varnet::Gameplay::Piece*> pieces;
        for (const auto& slot : TheDeck()->Holders)
            if (slot && slot->Piece) pieces.push_back(slot->Piece.Get());
        return pieces;
    }

    // Whether the board last said it can be played.
    bool Playable() const { return LastCanPlay.value_or(false); }
    // Until the board announces it can be played (the deal is over).
    void WaitForPlay() {
        for (int k = 0; k < 10 * SecondsOfFrames && !Playable(); ++k)
            Frames(1);
        ASSERT_NE(TheBoard(), nullptr);
        ASSERT_TRUE(Playable());
        Frames(2);
    }
    // Fresh install: the first launch opens the newest Relax level, level 1.
    void LaunchFresh() {
        LastCanPlay.reset();
        LoadGame();
        WaitForPlay();
    }
    // Level `index` (zero-based) of `mode`, as the level selection starts it.
    void Play(Varnet::Gameplay::Mode mode, int index) {
        Varnet::Gameplay::LevelManager::Mode = mode;
        Varnet::Gameplay::LevelManager* manager = TheManager();
        LastCanPlay.reset();
        manager->StartCoroutine(manager->ConstructLevel(index));
        WaitForPlay();
    }

    // --- the pointer ------------------------------------------------------------------------
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const Engine::Vector3 p = Engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void MouseTo(Engine::Vector2 screen) {
        Engine::Input::InjectMouseMove(screen);
        _At = screen;
        Frames(1);
    }
    // Straight to `to` over a number of frames, moving every frame.
    void Glide(Engine::Vector2 to, int frames) {
        const Engine::Vector2 from = _At;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            MouseTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
    void Press() {
        Engine::Input::InjectMouseDown(0, _At);
        Frames(1);
    }
    void Lift() {
        Engine::Input::InjectMouseUp(0, _At);
        Frames(1);
    }
    Engine::Vector2 Pointer() const { return _At; }

    static bool OnScreen(const Varnet::Gameplay::Piece* piece) {
        const float x = ScreenOf(piece->transform()->position()).x;
        const float margin = 0.12f * static_cast<float>(Engine::Screen::width());
        return x > margin && x < static_cast<float>(Engine::Screen::width()) - margin;
    }
    static bool Reachable(const Varnet::Gameplay::Piece* piece) {
        const float x = ScreenOf(piece->transform()->position()).x;
        return x > 40.0f && x < static_cast<float>(Engine::Screen::width()) - 40.0f;
    }
    // Swipes the tray sideways on one of its visible pieces until `piece` is in sight.
    bool BringIntoView(const Varnet::Gameplay::Piece* piece) {
        for (int attempt = 0; attempt < 12 && !OnScreen(piece); ++attempt) {
            const Varnet::Gameplay::Piece* grab = nullptr;
            for (const auto& slot : TheDeck()->Holders)
                if (slot && slot->Piece && OnScreen(slot->Piece.Get())) {
                    grab = slot->Piece.Get();
                    break;
                }
            // Nothing else to swipe with: a piece still on the screen is reached where it is.
            if (grab == nullptr) return Reachable(piece);
            const Engine::Vector2 start = ScreenOf(grab->transform()->position());
            const float wanted = static_cast<float>(Engine::Screen::width()) * 0.5f -
                                 ScreenOf(piece->transform()->position()).x;
            MouseTo(start);
            Press();
            Glide({start.x + std::clamp(wanted, -400.0f, 400.0f), start.y}, 10);
            Lift();
            Frames(SecondsOfFrames / 2);
        }
        return OnScreen(piece);
    }
    // Tries to pick `piece` as a player does (from the tray: press, then up); true if it was picked.
    bool Pick(Varnet::Gameplay::Piece* piece) {
        const bool fromTray = piece->HolderAs<Varnet::Gameplay::DeckHolder>() != nullptr;
        if (fromTray && !BringIntoView(piece)) return false;
        MouseTo(ScreenOf(piece->transform()->position()));
        Press();
        if (fromTray) MouseTo({_At.x, _At.y + 40.0f});
        return piece->Selected;
    }
    // Carries `piece` to a world point and lets go there: the pointer ends below it by the
    // selector's offset, so the piece is on it. False if it could not be picked.
    bool Carry(Varnet::Gameplay::Piece* piece, Engine::Vector3 target) {
        if (!Pick(piece)) {
            Lift();
            Frames(SecondsOfFrames / 4);
            return false;
        }
        Glide(ScreenOf({target.x, target.y - TheSelector()->OffsetY, 0.0f}), 12);
        Frames(SecondsOfFrames / 2); // the follow settles on the pointer
        Lift();
        Frames(SecondsOfFrames / 2); // placement tweens, snapping and the save at the frame's end
        return true;
    }
    bool CarryToCell(Varnet::Gameplay::Piece* piece, int cell) {
        return Carry(piece, Cell(cell)->transform()->position());
    }
    // Back into the tray, over its slot nearest the centre.
    bool CarryToTray(Varnet::Gameplay::Piece* piece) {
        const Varnet::Gameplay::DeckHolder* slot = TheDeck()->FindClosestHolder({0.0f, 0.0f, 0.0f});
        return Carry(piece, slot->transform()->position());
    }

    std::optional<bool> LastCanPlay; // what Board.CanPlay said last; none since the last launch

private:
    Engine::Vector2 _At;
    Engine::Subscription _CanPlay;
};

} // namespace Testing

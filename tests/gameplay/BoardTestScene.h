#pragma once

// A small play scene for the board, holder, piece and group tests: a camera, "Gameplay",
// "PiecesReference", the save component, the selector and, on request, a one-deck tray. Boards
// come from the real generator and piece templates; the helpers then do what level
// construction and the selector do, so each test drives the real code paths.

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/level/ProgressSaver.h"
#include "gameplay/modes/ChallengeModeTimerBar.h"
#include "gameplay/modes/ModeController.h"
#include "gameplay/modes/MovesMode.h"
#include "gameplay/pieces/GroupHandler.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/tweens/Tweens.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "scenes/DeckTemplates.h"
#include "scenes/PieceTemplates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Testing {

// Every board and piece event, counted while the log is alive.
struct BoardEventLog {
    int Dropped = 0, CountMoves = 0, Snap = 0, Grouped = 0, Fixed = 0, ShowHintButton = 0;
    std::vector<std::pair<int, int>> PiecesFit;
    std::vector<bool> CanPlay;
    std::vector<int> UnfixedPiecesSet, LevelStart, LevelReplay, LevelComplete;

    BoardEventLog() {
        using Varnet::Gameplay::Board;
        using Varnet::Gameplay::Piece;
        _Tokens.push_back(Piece::Dropped.Subscribe([this] { ++Dropped; }));
        _Tokens.push_back(Piece::CountMoves.Subscribe([this] { ++CountMoves; }));
        _Tokens.push_back(Piece::Snap.Subscribe([this] { ++Snap; }));
        _Tokens.push_back(Piece::Grouped.Subscribe([this] { ++Grouped; }));
        _Tokens.push_back(Piece::Fixed.Subscribe([this] { ++Fixed; }));
        _Tokens.push_back(Board::ShowHintButton.Subscribe([this] { ++ShowHintButton; }));
        _Tokens.push_back(Board::PiecesFit.Subscribe([this](int f, int t) { PiecesFit.emplace_back(f, t); }));
        _Tokens.push_back(Board::CanPlay.Subscribe([this](bool b) { CanPlay.push_back(b); }));
        _Tokens.push_back(
            Board::UnfixedPiecesSet.Subscribe([this](int id) { UnfixedPiecesSet.push_back(id); }));
        _Tokens.push_back(Board::LevelStart.Subscribe([this](int id) { LevelStart.push_back(id); }));
        _Tokens.push_back(Board::LevelReplay.Subscribe([this](int id) { LevelReplay.push_back(id); }));
        _Tokens.push_back(Varnet::Gameplay::LevelManager::LevelComplete.Subscribe(
            [this](int id) { LevelComplete.push_back(id); }));
    }

private:
    std::vector<Engine::Subscription> _Tokens;
};

class BoardTestScene : public EngineFixture {
public:
    using Piece = Varnet::Gameplay::Piece;
    using BoardHolder = Varnet::Gameplay::BoardHolder;

    static inline const Engine::Vector3 Gathering{0.0f, -3.0f, 0.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1080, 1920);
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetRoot(std::string(PRISMORY_SOURCE_DIR) + "/assets");
        Varnet::Gameplay::LevelManager::RegisterAssetTypes();
        Engine::Sprite::RegisterLoader();
        Varnet::Scenes::PieceTemplates::Register();
        Varnet::Scenes::DeckTemplates::Register();
        Engine::Random::InitState(1234);

        Rt->LoadScene("Board test", [] {
            // No real count is negative, so a count the board never set shows.
            Varnet::Gameplay::MovesMode::UnfixedPieces = -1;
            Varnet::Gameplay::ChallengeModeTimerBar::UnfixedPieces = -1;
            Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
            camera->SetTag("MainCamera");
            camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
            camera->AddComponent<Engine::Camera>()->SetOrthographicSize(5.0f);
            Engine::GameObject::Create("Gameplay");
            Engine::GameObject::Create("PiecesReference")->transform()->SetPosition(Gathering);
            Engine::GameObject* game = Engine::GameObject::Create("Game");
            game->AddComponent<Varnet::Save::Game>();
            game->AddComponent<Varnet::Gameplay::ProgressSaver>();
            Engine::GameObject::Create("Selector")->AddComponent<Varnet::Gameplay::Selector>();
        });
        Game = Engine::FindObjectOfType<Varnet::Save::Game>();
        Saver = Engine::FindObjectOfType<Varnet::Gameplay::ProgressSaver>();
        Selector = Engine::FindObjectOfType<Varnet::Gameplay::Selector>();
    }

    void TearDown() override {
        Rt.reset();
        Engine::Resources::ResetForTesting();
        EngineFixture::TearDown();
    }

    // A height x width board as level construction leaves it before Board::Initialize: coloured
    // (a distinct colour per piece), anchors fixed, holders and pieces initialised.
    Varnet::Gameplay::Board* Build(int height, int width, const std::vector<int>& fixed = {}) {
        using namespace Varnet::Gameplay;
        Engine::GameObject* go = BoardGenerator::Construct(height, width);
        Board* board = go != nullptr ? go->GetComponent<Board>() : nullptr;
        if (board == nullptr) return nullptr;
        const int n = height * width;
        for (int i = 0; i < n; ++i)
            board->Pieces[static_cast<std::size_t>(i)]->MainSprite->SetColor(ColorOf(i, n));
        for (int i : fixed)
            board->Pieces[static_cast<std::size_t>(i)]->IsFixed = true;
        for (auto& holder : board->Holders)
            holder->Initialize();
        for (auto& piece : board->Pieces)
            piece->Initialize();
        TheBoard = board;
        return board;
    }

    static Engine::Color ColorOf(int i, int n) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        return {t, 1.0f - t, 0.25f + 0.5f * t, 1.0f};
    }

    // The scene's tray, under the board, with its slots built for the board.
    Varnet::Gameplay::Deck* BuildTray(bool slots = true) {
        Engine::GameObject* parent = Engine::GameObject::Create("Tray");
        parent->transform()->SetPosition({0.0f, -4.0f, 0.0f});
        Varnet::Gameplay::Deck* deck = Varnet::Scenes::DeckTemplates::BuildTray(parent->transform());
        if (slots) deck->LevelStart(1);
        return deck;
    }

    Piece* P(int id) const { return TheBoard->Pieces[static_cast<std::size_t>(id)].Get(); }
    BoardHolder* H(int id) const { return TheBoard->Holders[static_cast<std::size_t>(id)].Get(); }
    Engine::Vector3 CellPos(int id) const { return H(id)->transform()->position(); }

    // Puts a piece into a cell as the board does and lets the placement tweens end.
    void Place(int pieceID, int cellID) {
        H(cellID)->Hold(P(pieceID));
        Frames(15);
    }

    // What the selector does on a pick: a higher draw order, OnPieceSelected, OnSelect.
    void Pick(Piece* piece) {
        Selector->LastSortingOrder += 10;
        Varnet::Gameplay::Selector::OnPieceSelected.Raise(piece);
        piece->OnSelect(Selector->LastSortingOrder);
        if (piece->MainSprite) Selector->LastSortingOrder = piece->MainSprite->sortingOrder();
    }
    // Holds the pointer down and puts the dragged piece at `world` for one frame (it highlights
    // and drags its group there).
    void DragTo(Piece* piece, Engine::Vector3 world) {
        if (!_PointerDown) Engine::Input::InjectMouseDown(0, {10.0f, 10.0f});
        _PointerDown = true;
        Engine::Tweens::Kill(piece->transform());
        piece->transform()->SetPosition(world);
        Frames(1);
        piece->transform()->SetPosition(world);
    }
    // What the selector does on release: stop the drag tweens, OnRelease, OnPieceDropped.
    void Release(Piece* piece) {
        if (_PointerDown) Engine::Input::InjectMouseUp(0, {10.0f, 10.0f});
        _PointerDown = false;
        Engine::Tweens::Kill(piece->transform());
        piece->OnRelease();
        Varnet::Gameplay::Selector::OnPieceDropped.Raise();
    }
    // A whole move: pick, a few frames over `world`, release, placement tweens ended.
    void Move(Piece* piece, Engine::Vector3 world) {
        Pick(piece);
        DragTo(piece, world);
        DragTo(piece, world);
        Release(piece);
        Frames(15);
    }

    Varnet::Gameplay::Board* TheBoard = nullptr;
    Varnet::Save::Game* Game = nullptr;
    Varnet::Gameplay::ProgressSaver* Saver = nullptr;
    Varnet::Gameplay::Selector* Selector = nullptr;

private:
    bool _PointerDown = false;
};

} // namespace Testing

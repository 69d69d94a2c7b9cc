#pragma once

#include "gameplay/board/Board.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/backends/null/NullBackend.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "save/Persistent.h"
#include "scenes/DeckTemplates.h"
#include "scenes/PieceTemplates.h"
#include "support/EngineFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace DeckTests {

using Varnet::Gameplay::LevelManager;

// A phone-shaped scene for the tray: 1080 x 1920 pixels, a main camera at the origin showing 10
// world units of height (192 pixels per unit, 5.625 units of width), a selector, a board whose
// piece count sets the number of slots, and one tray built by the real builder at the origin.
// Pieces come from the real piece template and are named by letter: piece 0 is "A".
class DeckFixture : public Testing::EngineFixture {
public:
    static constexpr float PixelsPerUnit = 192.0f;
    static constexpr float Dt = 1.0f / 60.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        // No loaders and no cache, whatever an earlier test registered: the tray is built with
        // the stand-in art its builder makes when none loads.
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Screen::SetSize(1080, 1920);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Phone);
        Rt->LoadScene("deck", [] {});
        Backend.emplace(*Rt);
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<Engine::Camera>()->SetOrthographicSize(5.0f);
        Varnet::Scenes::PieceTemplates::Register();
        Engine::GameObject::Create("Selector")->AddComponent<Varnet::Gameplay::Selector>();
        MakeBoard();
        TheDeck = Varnet::Scenes::DeckTemplates::BuildTray(nullptr);
    }
    // The board goes back to the menu with UIManager.Menu; a test may need a new one.
    void MakeBoard() {
        TheBoard = Engine::GameObject::Create("Board")->AddComponent<Varnet::Gameplay::Board>();
    }

    void TearDown() override {
        Backend.reset();
        EngineFixture::TearDown();
        Engine::Application::ResetForTesting();
        Engine::Screen::SetSize(1080, 1920);
    }

    // A new piece of the board resting above the tray, named after its letter.
    Varnet::Gameplay::Piece* MakePiece() {
        const int id = static_cast<int>(Pieces.size());
        Engine::GameObject* go = Engine::Prefabs::Instantiate(Varnet::Scenes::PieceTemplates::PiecePath(3));
        auto* piece = go != nullptr ? go->GetComponent<Varnet::Gameplay::Piece>() : nullptr;
        if (piece == nullptr) {
            ADD_FAILURE() << "no piece template";
            return nullptr;
        }
        go->SetName(std::string(1, Letter(id)));
        // Each body names its quads after its piece in the draw list.
        if (Engine::Transform* main = go->transform()->Find("Main"))
            main->gameObject()->SetName(std::string("Main ") + Letter(id));
        go->transform()->SetPosition({0.0f, 3.0f, 1.0f});
        piece->ID = id;
        Pieces.push_back(piece);
        return piece;
    }
    static char Letter(int id) { return static_cast<char>('A' + id); }

    // A level whose board has `boardPieces` pieces: that many slots are built. The first frame
    // then runs, so every slot knows its index.
    void StartLevel(int boardPieces) {
        if (!TheBoard) MakeBoard();
        while (static_cast<int>(Pieces.size()) < boardPieces)
            MakePiece();
        TheBoard->Pieces.clear();
        for (int i = 0; i < boardPieces; ++i)
            TheBoard->Pieces.emplace_back(Pieces[static_cast<std::size_t>(i)]);
        LevelManager::LevelStart.Raise(1);
        Frames(1);
    }

    // Fills the slots as the pattern says, without pushing: a letter puts that piece into the
    // slot, '.' leaves it empty. Each piece takes the slot's scale, as dealing gives it.
    void Fill(const std::string& pattern) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '.') continue;
            Varnet::Gameplay::Piece* piece = PieceNamed(pattern[i]);
            Slot(static_cast<int>(i))->Hold(piece);
            piece->transform()->SetLocalScale(Engine::Vector3::One());
        }
    }

    // The row as the scene has it: the letter of the piece parented to each slot, or '.'.
    std::string Row() const {
        std::string row;
        for (const auto& holder : TheDeck->Holders) {
            char c = '.';
            for (Engine::Transform* child : holder->transform()->Children())
                if (child->gameObject()->GetComponent<Varnet::Gameplay::Piece>() != nullptr)
                    c = child->gameObject()->name()[0];
            row += c;
        }
        return row;
    }
    // The row as the slots record it.
    std::string RecordedRow() const {
        std::string row;
        for (const auto& holder : TheDeck->Holders)
            row += holder->Piece ? holder->Piece->gameObject()->name()[0] : '.';
        return row;
    }

    Varnet::Gameplay::DeckHolder* Slot(int i) const {
        return TheDeck->Holders[static_cast<std::size_t>(i)].Get();
    }
    Varnet::Gameplay::Piece* PieceNamed(char letter) const {
        return Pieces[static_cast<std::size_t>(letter - 'A')].Get();
    }
    float Offset() const { return TheDeck->ContentOffset(); }
    void SetOffset(float x) { TheDeck->Content->SetLocalPosition({x, 0.0f, 0.0f}); }

    static Engine::Vector2 ToScreen(Engine::Vector3 world) {
        return {540.0f + world.x * PixelsPerUnit, 960.0f + world.y * PixelsPerUnit};
    }
    Engine::Transform* TrayPart(const std::string& path) const { return TheDeck->transform()->Find(path); }

    std::optional<Engine::NullBackend> Backend;
    Engine::Ref<Varnet::Gameplay::Board> TheBoard;
    Varnet::Gameplay::Deck* TheDeck = nullptr;
    std::vector<Engine::Ref<Varnet::Gameplay::Piece>> Pieces;
};

} // namespace DeckTests

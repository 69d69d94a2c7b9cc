/*
 * Takes a snapshot of the running scene as one JSON line, looking its objects up afresh on each
 * call and keeping no state between calls. A first pass over the board's pieces counts them and
 * finds a dragged one. A second pass over the tray's slots keeps the pieces that pass a chain of
 * tests and pairs each with its home cell. World positions go through the main camera, so without
 * a camera the counts stay 0 and no move is listed.
 */
#include "app/MoveList.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/deck/Deck.h"
#include "gameplay/deck/DeckHolder.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/Selector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <cmath>
#include <cstdio>

namespace Varnet::Utils {

namespace {
// Same rule as the autoplayer: a slot shows whole when its centre lies between the first slot's
// place and its mirror; a piece rests once its drop-in has ended.
constexpr float RestingDistance = 0.02f;

// One decimal place per coordinate; snprintf cuts an overlong text to fit the buffer instead of
// writing past it.
std::string Point(Engine::Vector2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "[%.1f,%.1f]", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}
} // namespace

std::string MoveList::Json() {
    const auto* board = Engine::FindObjectOfType<Gameplay::Board>();
    const auto* deck = Engine::FindObjectOfType<Gameplay::Deck>();
    const auto* levels = Engine::FindObjectOfType<Gameplay::LevelManager>();
    const Engine::Camera* camera = Engine::Camera::main();
    int level = 0, pieces = 0, home = 0;
    std::string moves, carried;
    if (board != nullptr && camera != nullptr) {
        level = levels != nullptr ? levels->CurrentLevel + 1 : 0;
        for (const auto& piece : board->Pieces) {
            if (!piece) continue;
            ++pieces;
            const auto* cell = piece->HolderAs<Gameplay::BoardHolder>();
            // A piece is home when its holder is a board cell with the piece's own ID; being on
            // the board in another cell does not count.
            if (cell != nullptr && cell->ID == piece->ID) ++home;
            // Only the first selected piece is reported. The text brings its own leading comma, so
            // it can be spliced in after "screen" and vanish when empty.
            if (piece->Selected && carried.empty())
                carried =
                    ",\"carried\":" + Point(camera->WorldToScreenPoint(piece->transform()->position()).XY());
        }
    }
    // Before the board opens for play no finger can pick anything (and the tutorial has not yet
    // chosen its piece); while it demonstrates a piece, that piece is the only one a finger can pick.
    const Engine::GameObject* shown = nullptr;
    // Without a Selector in the scene nothing restricts the moves.
    bool open = true;
    if (const auto* selector = Engine::FindObjectOfType<Gameplay::Selector>()) {
        shown = selector->TutorialPiece.Get();
        open = selector->CanPlay && !selector->Lock;
    }
    if (open && board != nullptr && deck != nullptr && camera != nullptr) {
        const float centre = deck->transform()->position().x;
        // The quarter piece is slack around the outermost places: with StartingPoint -3 and
        // PieceSize 1, a piece 3.2 from the centre is listed and one 3.3 away is not.
        const float halfWindow = std::fabs(deck->StartingPoint) + 0.25f * deck->PieceSize;
        for (const auto& slot : deck->Holders) {
            if (!slot || !slot->Piece) continue;
            const Gameplay::Piece* piece = slot->Piece.Get();
            if (piece->Selected || piece->transform()->parent() != slot->transform()) continue;
            if (shown != nullptr && piece->gameObject() != shown) continue;
            // The parent test above makes this local position an offset from the slot itself, so
            // its length is the distance left to travel.
            if (piece->transform()->localPosition().Magnitude() >= RestingDistance) continue;
            const Engine::Vector3 at = piece->transform()->position();
            if (std::fabs(at.x - centre) > halfWindow) continue;
            // The ID doubles as the index into board->Holders; a negative one must be turned away
            // before the cast makes it huge.
            if (piece->ID < 0 || piece->ID >= static_cast<int>(board->Holders.size())) continue;
            const Gameplay::BoardHolder* cell = board->Holders[static_cast<std::size_t>(piece->ID)].Get();
            if (cell == nullptr || cell->Piece) continue;
            moves += moves.empty() ? "" : ",";
            moves += "{\"from\":" + Point(camera->WorldToScreenPoint(at).XY()) +
                     ",\"to\":" + Point(camera->WorldToScreenPoint(cell->transform()->position()).XY()) + "}";
        }
    }
    return "{\"level\":" + std::to_string(level) + ",\"pieces\":" + std::to_string(pieces) +
           ",\"home\":" + std::to_string(home) + ",\"screen\":[" + std::to_string(Engine::Screen::width()) +
           "," + std::to_string(Engine::Screen::height()) + "]" + carried + ",\"moves\":[" + moves + "]}";
}

} // namespace Varnet::Utils

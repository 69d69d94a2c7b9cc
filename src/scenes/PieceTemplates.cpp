#include "scenes/PieceTemplates.h"

#include "gameplay/board/BoardHolder.h"
#include "gameplay/board/Direction.h"
#include "gameplay/level/BoardGenerator.h"
#include "gameplay/pieces/Key.h"
#include "gameplay/pieces/Piece.h"
#include "gameplay/pieces/PieceTheme.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <array>
#include <vector>

namespace Varnet::Scenes {

namespace {

// A side as the angle (degrees, counter-clockwise from the right) it points at.
float SideAngle(Direction side) {
    switch (side) {
    case Direction::Right:
        return 0.0f;
    case Direction::Up:
        return 90.0f;
    case Direction::Left:
        return 180.0f;
    case Direction::Down:
        return 270.0f;
    }
    return 0.0f;
}

const char* SideName(Direction side) {
    switch (side) {
    case Direction::Up:
        return "Up";
    case Direction::Right:
        return "Right";
    case Direction::Left:
        return "Left";
    case Direction::Down:
        return "Down";
    }
    return "";
}

struct Tab {
    Direction Side;  // where the tab sticks out
    Direction Drawn; // where its image draws it: "/Keys/top", "/right", "/left", "/bottom"
};

struct Shape {
    const char* Body;   // "/Pieces/<n>" and "/Outlines/<n>"
    const char* Shadow; // "/Shadows/<name>"
    float BodyAngle;    // turns the upright body so its sides land where the shape wants them
    bool Mirrored;      // the corner body with tab and notch the other way round: mirrored first
    std::vector<Tab> Tabs;
};

using D = Direction;

// Index k is shape k of the board parameters; the images follow the theme table.
const std::array<Shape, PieceTemplates::Count>& Shapes() {
    static const std::array<Shape, PieceTemplates::Count> shapes{{
        {"1", "C1", 0.0f, false, {{D::Down, D::Down}}},                         // top-left corner
        {"2", "D1", 0.0f, false, {{D::Right, D::Right}, {D::Left, D::Left}}},   // top border
        {"3", "B1", 0.0f, false, {{D::Right, D::Right}}},                       // left border
        {"4", "A3", 0.0f, false, {{D::Up, D::Up}, {D::Down, D::Down}}},         // inside
        {"1", "C4", 90.0f, false, {{D::Right, D::Down}}},                       // bottom-left corner
        {"1", "C3", 180.0f, false, {{D::Up, D::Down}}},                         // bottom-right corner
        {"1", "C2", 270.0f, false, {{D::Left, D::Down}}},                       // top-right corner
        {"1", "C3", 180.0f, true, {{D::Up, D::Down}}},                          // bottom-left corner
        {"1", "C1", 0.0f, true, {{D::Down, D::Down}}},                          // top-right corner
        {"4", "A2", 90.0f, false, {{D::Right, D::Down}, {D::Left, D::Up}}},     // inside
        {"3", "B4", 90.0f, false, {{D::Up, D::Right}}},                         // bottom border
        {"3", "B3", 180.0f, false, {{D::Left, D::Right}}},                      // right border
        {"3", "B2", 270.0f, false, {{D::Down, D::Right}}},                      // top border
        {"2", "D4", 90.0f, false, {{D::Up, D::Right}, {D::Down, D::Left}}},     // left border
        {"2", "D3", 180.0f, false, {{D::Left, D::Right}, {D::Right, D::Left}}}, // bottom border
        {"2", "D2", 270.0f, false, {{D::Up, D::Left}, {D::Down, D::Right}}},    // right border
        {"1", "C4", 270.0f, true, {{D::Left, D::Down}}},                        // bottom-right corner
    }};
    return shapes;
}

const char* KeyImage(Direction drawn) {
    switch (drawn) {
    case Direction::Up:
        return "/Keys/top";
    case Direction::Right:
        return "/Keys/right";
    case Direction::Left:
        return "/Keys/left";
    case Direction::Down:
        return "/Keys/bottom";
    }
    return "";
}

std::string ThemeSprite(const std::string& suffix) {
    return "Sprites/Pieces/" + Gameplay::PieceTheme::Folder() + suffix;
}

// Children sit at the piece's centre and only turn or mirror.
Engine::SpriteRenderer* AddSpriteChild(Engine::GameObject* parent, const std::string& name,
                                       const std::string& spritePath, bool square, float angle, bool mirrored,
                                       int order, Engine::Color color) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalEulerZ(angle);
    // A scale rather than the renderer's flip: the landing highlight copies rotation and scale only.
    if (mirrored) child->transform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    auto* renderer = child->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(Gameplay::BoardGenerator::LoadSprite(spritePath, square));
    renderer->SetSortingOrder(order);
    renderer->SetColor(color);
    return renderer;
}

float Normalised(float degrees) {
    while (degrees < 0.0f)
        degrees += 360.0f;
    while (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}

Engine::GameObject* BuildPiece(int k) {
    const Shape& shape = Shapes()[static_cast<std::size_t>(k)];
    Engine::GameObject* piece = Engine::GameObject::Create("Piece");
    piece->SetTag("Piece");
    piece->SetLayer(PieceTemplates::PieceLayer);
    piece->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});

    const int main = PieceTemplates::MainOrder;
    const float angle = shape.BodyAngle;
    const bool mirrored = shape.Mirrored;
    // The body comes first: dealing gives the first child's sprite its flight order.
    AddSpriteChild(piece, "Main", ThemeSprite(std::string("/Pieces/") + shape.Body), true, angle, mirrored,
                   main, Engine::Color::White());
    // Invisible until the outline style or a lock flash shows it.
    AddSpriteChild(piece, "Outline", ThemeSprite(std::string("/Outlines/") + shape.Body), false, angle,
                   mirrored, main + 1, Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Drawn already turned, so it never turns; it mirrors with its body.
    AddSpriteChild(piece, "Shadow", ThemeSprite(std::string("/Shadows/") + shape.Shadow), false, 0.0f,
                   mirrored, main - 1, Engine::Color::White());
    for (const Tab& tab : shape.Tabs) {
        Engine::SpriteRenderer* tabSprite = AddSpriteChild(
            piece, std::string("Key ") + SideName(tab.Side), ThemeSprite(KeyImage(tab.Drawn)), false,
            Normalised(SideAngle(tab.Side) - SideAngle(tab.Drawn)), false, main + 1, Engine::Color::White());
        tabSprite->gameObject()->AddComponent<Gameplay::Key>()->Direction = tab.Side;
    }
    AddSpriteChild(piece, "Dot", "Sprites/Pieces/Dot", false, 0.0f, false, main + 2, Engine::Color::White());
    // The tree wakes as a whole, so the piece finds its sprites among these children.
    piece->AddComponent<Gameplay::Piece>()->HolderLayerMask =
        Engine::LayerMask::Of({PieceTemplates::HolderLayer});
    return piece;
}

Engine::GameObject* BuildHolder(int k) {
    const Shape& shape = Shapes()[static_cast<std::size_t>(k)];
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->SetTag("BoardHolder");
    holder->SetLayer(PieceTemplates::HolderLayer);
    holder->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    // A faint empty slot on the board plate.
    AddSpriteChild(holder, "Sprite", ThemeSprite(std::string("/Pieces/") + shape.Body), true, shape.BodyAngle,
                   shape.Mirrored, PieceTemplates::HolderOrder, Engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
    holder->AddComponent<Gameplay::BoardHolder>();
    return holder;
}

} // namespace

std::string PieceTemplates::PiecePath(int k) {
    return "Prefabs/Game/Pieces/Piece " + std::to_string(k);
}

std::string PieceTemplates::HolderPath(int k) {
    return "Prefabs/Game/Holders/Holder " + std::to_string(k);
}

void PieceTemplates::Register() {
    for (int k = 0; k < Count; ++k) {
        Engine::Prefabs::Register(PiecePath(k), [k] { return BuildPiece(k); });
        Engine::Prefabs::Register(HolderPath(k), [k] { return BuildHolder(k); });
    }
}

} // namespace Varnet::Scenes

/*
 * Cuts a board into interlocking pieces and builds it as scene objects. Construct drives the work:
 * it checks the size and loads the shape list, replaces the previous board, has ChooseShapes pick
 * a shape for each cell, then instantiates a piece and a holder per cell and finishes with the
 * background and the screen fit. ChooseShapes walks the cells in index order, turning the
 * neighbours already chosen into a Requirement and asking GetPieceIndex for a shape that meets it.
 * The current board, its parent and its chosen shapes are kept in one shared state, which
 * SpawnBoardBackground and MDSpawned read, so both depend on an earlier Construct.
 */
#include "gameplay/level/BoardGenerator.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/board/BoardScreenSize.h"
#include "gameplay/level/Level.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefabs.h"
#include "platform/core/SceneStatic.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "save/Persistent.h"

#include <string>

namespace Varnet::Gameplay {

namespace {

// Carried from one Construct to the next: Board is what the next build destroys, Gameplay saves a
// repeated lookup by name, and Spawned holds one shape per cell of the current board.
struct GeneratorState {
    Engine::Ref<Engine::Transform> Gameplay;
    Engine::Ref<Engine::GameObject> Board;
    std::vector<::MetaData> Spawned;
};

GeneratorState& State() {
    static Engine::SceneStatic<GeneratorState> state;
    return state;
}

// Flat and Unknown both give Unknown, which Requirement reads as "nothing to ask". A neighbour
// that has no shape yet therefore leaves the side undecided.
Edge Opposite(Edge edge) {
    if (edge == Edge::Key) return Edge::Hole;
    if (edge == Edge::Hole) return Edge::Key;
    return Edge::Unknown;
}

// Both sizes are tested before multiplying, since two negative sizes would otherwise give a
// positive count.
int CellCount(int height, int width) {
    return height > 0 && width > 0 ? height * width : 0;
}

// Position and angle are set before parenting, in world space, and the parenting keeps them.
// Returns null when the template yields no object, and the caller then leaves that cell's slot
// null.
Engine::GameObject* InstantiateAt(const std::string& path, Engine::Vector3 position,
                                  Engine::Transform* parent, const std::string& name) {
    Engine::GameObject* go = Engine::Prefabs::Instantiate(path);
    if (go == nullptr) return nullptr;
    go->transform()->SetPosition(position);
    go->transform()->SetEulerZ(0.0f);
    go->transform()->SetParent(parent, true);
    go->SetName(name);
    return go;
}

} // namespace

// Works on the flat index alone. With height 3 and width 4, index 5 has 1 above, 9 below, 4 to the
// left and 6 to the right.
std::optional<int> BoardGenerator::GetAdjacentIndex(int index, int height, int width,
                                                    NeighbourType neighbour) {
    const int cells = CellCount(height, width);
    if (index < 0 || index >= cells) return std::nullopt;
    switch (neighbour) {
    case NeighbourType::Up:
        if (index >= width) return index - width;
        return std::nullopt;
    case NeighbourType::Down:
        // The last row starts at cells - width: in a 3 by 4 board that is 8, so index 7 still has
        // 11 below it and index 8 has nothing.
        if (index < cells - width) return index + width;
        return std::nullopt;
    case NeighbourType::Left:
        if (index % width != 0) return index - 1;
        return std::nullopt;
    case NeighbourType::Right:
        // Without this test, index 3 in a board of width 4 would get 4 as its right neighbour,
        // which is the first cell of the next row.
        if ((index + 1) % width != 0) return index + 1;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A linear search in list order, so reordering the shapes changes which one wins and with it the
// cut of the boards.
std::optional<int> BoardGenerator::GetPieceIndex(int col, int row, int height, int width,
                                                 const ::MetaData& requirement,
                                                 const std::vector<::MetaData>& shapes) {
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const ::MetaData& shape = shapes[k];
        bool fits = true;
        for (Direction side : ::MetaData::Directions) {
            const Edge wanted = requirement.Get(side);
            // An Unknown side of the request accepts any edge; the border test below still keeps
            // flat edges out of the inside of the board.
            if (wanted != Edge::Unknown && wanted != shape.Get(side)) fits = false;
        }
        // Only border sides may be flat.
        if ((shape.Get(Direction::Up) == Edge::Flat && col != 0) ||
            (shape.Get(Direction::Left) == Edge::Flat && row != 0) ||
            (shape.Get(Direction::Right) == Edge::Flat && row != width - 1) ||
            (shape.Get(Direction::Down) == Edge::Flat && col != height - 1))
            fits = false;
        if (fits) return static_cast<int>(k);
    }
    return std::nullopt;
}

// An empty result has two possible causes here: the parameters did not load, or no shape fits.
std::optional<int> BoardGenerator::GetPieceIndex(int col, int row, int height, int width,
                                                 const ::MetaData& requirement) {
    std::shared_ptr<const BoardParameters> parameters =
        Engine::Resources::Load<BoardParameters>(BoardParameters::ResourcePath);
    if (!parameters) return std::nullopt;
    return GetPieceIndex(col, row, height, width, requirement, parameters->MetaData);
}

::MetaData BoardGenerator::Requirement(int r, int c, int height, int width,
                                       const std::vector<::MetaData>& spawned) {
    ::MetaData requirement;
    if (r == 0) requirement.Set(Direction::Up, Edge::Flat);
    if (c == 0) requirement.Set(Direction::Left, Edge::Flat);
    if (c == width - 1) requirement.Set(Direction::Right, Edge::Flat);
    if (r == height - 1) requirement.Set(Direction::Down, Edge::Flat);

    // The borders come first and the neighbours cannot overwrite them, because a border side has
    // no neighbour. For r 1, c 2 and width 4, i is 6, with 5 to the left and 2 above; if cell 5
    // has a Key on its right, this cell needs a Hole on its left.
    const int i = r * width + c;
    if (std::optional<int> left = GetAdjacentIndex(i, height, width, NeighbourType::Left);
        left && static_cast<std::size_t>(*left) < spawned.size()) {
        const Edge edge = Opposite(spawned[static_cast<std::size_t>(*left)].Get(Direction::Right));
        if (edge != Edge::Unknown) requirement.Set(Direction::Left, edge);
    }
    if (std::optional<int> up = GetAdjacentIndex(i, height, width, NeighbourType::Up);
        up && static_cast<std::size_t>(*up) < spawned.size()) {
        const Edge edge = Opposite(spawned[static_cast<std::size_t>(*up)].Get(Direction::Down));
        if (edge != Edge::Unknown) requirement.Set(Direction::Up, edge);
    }
    return requirement;
}

// One pass with no backtracking: a choice is final, and later cells must adapt to it. Row order
// matters, because Requirement looks only left and up.
std::vector<int> BoardGenerator::ChooseShapes(int height, int width, const std::vector<::MetaData>& shapes) {
    const int cells = CellCount(height, width);
    // Past this check there is at least one shape, which makes the fallback to shape 0 below a
    // valid index.
    if (shapes.empty() || cells == 0) return {};
    std::vector<int> chosen(static_cast<std::size_t>(cells), 0);
    std::vector<::MetaData> spawned(static_cast<std::size_t>(cells));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const auto i = static_cast<std::size_t>(r * width + c);
            const ::MetaData requirement = Requirement(r, c, height, width, spawned);
            chosen[i] = GetPieceIndex(r, c, height, width, requirement, shapes).value_or(0);
            // A fallback shape is recorded like any other, so the cells to its right and below are
            // matched to the edges it really has.
            spawned[i] = shapes[static_cast<std::size_t>(chosen[i])];
        }
    }
    return chosen;
}

// Rows count downwards while y grows upwards, hence the subtraction of r. For height 3 and width
// 4, cell (0, 0) lies at (-1.5, 1) and cell (2, 3) at (1.5, -1).
Engine::Vector3 BoardGenerator::CellPosition(int r, int c, int height, int width) {
    return {static_cast<float>(c) - static_cast<float>(width) * 0.5f + 0.5f,
            static_cast<float>(height) * 0.5f - static_cast<float>(r) - 0.5f, 1.0f};
}

Engine::GameObject* BoardGenerator::Construct(int height, int width) {
    if (height < 2 || width < 2) Engine::Debug::LogError("Height or width cannot be less than 2");
    // The catalogue refuses such levels already; this keeps any other caller from spending
    // seconds (or all memory) on a board the screen could not show.
    if (height > Level::MaxBoardHeight || width > Level::MaxBoardWidth) {
        Engine::Debug::LogError("BoardGenerator: no board built, " + std::to_string(width) + "x" +
                                std::to_string(height) + " is larger than the largest board shown, " +
                                std::to_string(Level::MaxBoardWidth) + "x" +
                                std::to_string(Level::MaxBoardHeight));
        return nullptr;
    }

    GeneratorState& state = State();
    std::shared_ptr<const BoardParameters> parameters =
        Engine::Resources::Load<BoardParameters>(BoardParameters::ResourcePath);
    // Both refusals return before the shared state is touched, so the previous board and its
    // shapes stay in place.
    if (!parameters) {
        Engine::Debug::LogError(std::string("BoardGenerator: no board built, the shapes at '") +
                                BoardParameters::ResourcePath + "' could not be loaded");
        return nullptr;
    }
    if (!state.Gameplay) {
        Engine::GameObject* gameplay = Engine::GameObject::Find("Gameplay");
        state.Gameplay = gameplay != nullptr ? gameplay->transform() : nullptr;
    }

    if (state.Board) Engine::Object::DestroyImmediate(state.Board.Get());

    Engine::GameObject* board =
        Engine::GameObject::Create("Board " + std::to_string(height) + " x " + std::to_string(width));
    // Kept at the world origin, so world cell positions are also positions on the board.
    if (state.Gameplay) board->transform()->SetParent(state.Gameplay.Get(), true);
    // Must be set before SpawnBoardBackground runs, which takes its parent from here and does
    // nothing without it.
    state.Board = board;
    auto* component = board->AddComponent<Board>();
    const auto cells = static_cast<std::size_t>(CellCount(height, width));
    // Slots are filled by cell index, not appended. A cell whose template or component is absent
    // stays null, so readers have to check.
    component->Holders.assign(cells, nullptr);
    component->Pieces.assign(cells, nullptr);
    component->Height = height;
    component->Width = width;

    Engine::GameObject* holders = Engine::GameObject::Create("Holders");
    holders->transform()->SetParent(board->transform(), false);
    Engine::GameObject* pieces = Engine::GameObject::Create("Pieces");
    pieces->transform()->SetParent(board->transform(), false);

    const std::vector<int> chosen = ChooseShapes(height, width, parameters->MetaData);
    state.Spawned.assign(chosen.size(), ::MetaData());
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const int i = r * width + c;
            // The same k picks the edges, the piece template and the holder template, so the three
            // lists of the parameters must run in parallel.
            const auto k = static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)]);
            state.Spawned[static_cast<std::size_t>(i)] = parameters->MetaData[k];
            const Engine::Vector3 p = CellPosition(r, c, height, width);
            const auto cell = static_cast<std::size_t>(i);
            if (Engine::GameObject* go = InstantiateAt(parameters->Pieces[k], p, pieces->transform(),
                                                       "Piece " + std::to_string(i)))
                if (auto* piece = go->GetComponent<Piece>()) {
                    piece->ID = i;
                    piece->Board = component;
                    component->Pieces[cell] = piece;
                }
            if (Engine::GameObject* go = InstantiateAt(parameters->Holders[k], p, holders->transform(),
                                                       "Holder " + std::to_string(i)))
                if (auto* holder = go->GetComponent<BoardHolder>()) {
                    holder->ID = i;
                    component->Holders[cell] = holder;
                }
        }
    }

    // The order turns round here: x is the width and y is the height.
    SpawnBoardBackground(width, height);

    // Fitted once, now that every piece exists, by the body of the first piece.
    auto* fit = board->AddComponent<BoardScreenSize>();
    // The fit needs a piece in cell 0 with a main sprite. Otherwise the component is added but
    // Resize is not called.
    if (!component->Pieces.empty() && component->Pieces[0] && component->Pieces[0]->MainSprite)
        fit->Resize(*component->Pieces[0]->MainSprite, width, height);
    return board;
}

// Attaches to the board in the shared state, not to one passed in.
void BoardGenerator::SpawnBoardBackground(int x, int y) {
    GeneratorState& state = State();
    if (!state.Board) return;
    Engine::Transform* board = state.Board->transform();
    std::shared_ptr<Gameplay::GameData> settings = Utils::Persistent::GameData();
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);

    Engine::GameObject* background = Engine::GameObject::Create("Background");
    background->transform()->SetParent(board, false);
    background->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    background->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* plate = background->AddComponent<Engine::SpriteRenderer>();
    plate->SetSprite(LoadSprite(settings->BoardBackgroundSprite, true));
    plate->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    // Sized rather than scaled, so the nine-slice borders keep their thickness. A board 4 wide and
    // 3 high gets a plate of 4.2 by 3.2.
    plate->SetSize({fx + 0.2f, fy + 0.2f});
    plate->SetColor(settings->BoardBackgroundColor);

    Engine::GameObject* maskObject = Engine::GameObject::Create("ParticleMask");
    // The mask gets its size through scale, and stays smaller than the plate: 4.15 by 3.05 for a
    // board 4 wide and 3 high.
    maskObject->transform()->SetLocalScale({fx + 0.15f, fy + 0.05f, 0.0f});
    maskObject->transform()->SetParent(board, false);
    maskObject->AddComponent<Engine::SpriteMask>()->SetSprite(LoadSprite(SquarePieceSprite, true));
}

// Refers to the shared list itself, whose contents the next successful Construct replaces; copy it
// to keep it longer.
const std::vector<::MetaData>& BoardGenerator::MDSpawned() {
    return State().Spawned;
}

std::shared_ptr<const Engine::Sprite> BoardGenerator::LoadSprite(const std::string& path, bool square) {
    if (std::shared_ptr<const Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(path))
        return sprite;
    // A side equal to the pixels per unit comes out as exactly one unit, which lets callers set
    // the final size by scale or size alone.
    const float side = square ? Engine::Sprite::DefaultPixelsPerUnit : 0.0f;
    return Engine::Sprite::Create(nullptr, Engine::Rect(0.0f, 0.0f, side, side), {0.5f, 0.5f},
                                  Engine::Sprite::DefaultPixelsPerUnit, {}, path);
}

} // namespace Varnet::Gameplay

/*
 * Checks how a board's pieces are cut and how the finished board is put together in the scene. The
 * cut is tested as plain data: a cell's request is worked out from its place and the cells already
 * filled, the first fitting shape is taken, and neighbours are compared edge by edge. The scene
 * tests then build whole boards from the shipped assets and look at names, positions, tabs,
 * background, mask and screen fit. The shapes of the last build are kept in shared state that the
 * next one replaces, so a test comparing two builds has to copy them first.
 */
#include "gameplay/level/BoardGenerator.h"

#include "gameplay/board/Board.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/board/BoardScreenSize.h"
#include "gameplay/level/BoardParameters.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Prefabs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "save/Persistent.h"
#include "scenes/PieceTemplates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Varnet::Gameplay::BoardGenerator;
using Varnet::Gameplay::BoardParameters;
using Varnet::Gameplay::NeighbourType;

namespace {

// The real assets are used, so an edit to the shipped board parameters can make these tests fail.
const std::string ShippedAssets = std::string(PRISMORY_SOURCE_DIR) + "/assets";

// Loads the shape list outside the scene fixture, resetting the resources before and after so that
// neither an earlier root nor this one leaks into another test. If the asset can't be loaded the
// list is empty, so a caller should check the size before indexing into it.
std::vector<MetaData> ShippedShapes() {
    Engine::Resources::ResetForTesting();
    Engine::Resources::SetRoot(ShippedAssets);
    BoardParameters::RegisterAsset();
    std::shared_ptr<const BoardParameters> parameters =
        Engine::Resources::Load<BoardParameters>(BoardParameters::ResourcePath);
    std::vector<MetaData> shapes = parameters ? parameters->MetaData : std::vector<MetaData>{};
    Engine::Resources::ResetForTesting();
    return shapes;
}

// True for a tab against a hole, whichever side has the tab. Two tabs, two holes or a flat edge on
// either side don't pair.
bool Pairs(Edge a, Edge b) {
    return (a == Edge::Key && b == Edge::Hole) || (a == Edge::Hole && b == Edge::Key);
}

// Every board the game can deal, and then some: the cut must hold for all of them.
TEST(BoardGeneratorCut, EveryBoardFrom2x2To12x16PairsEveryInnerEdgeAndIsFlatOnlyOnItsBorder) {
    const std::vector<MetaData> shapes = ShippedShapes();
    ASSERT_GE(shapes.size(), 17u) << "the themes rewrite templates 0 to 16";

    for (int height = 2; height <= 16; ++height) {
        for (int width = 2; width <= 12; ++width) {
            SCOPED_TRACE(testing::Message() << "height " << height << ", width " << width);
            // The whole cut in one call. The loops below make it again cell by cell, and the two
            // have to agree.
            const std::vector<int> chosen = BoardGenerator::ChooseShapes(height, width, shapes);
            ASSERT_EQ(chosen.size(), static_cast<std::size_t>(height * width));
            std::vector<MetaData> spawned(chosen.size());
            for (int r = 0; r < height; ++r) {
                for (int c = 0; c < width; ++c) {
                    // Cells are numbered row by row: on a board five wide, row 1 and column 2 make
                    // cell 7.
                    const std::size_t i = static_cast<std::size_t>(r * width + c);
                    // Coverage: the request is always met, never patched up with shape 0.
                    const MetaData request = BoardGenerator::Requirement(r, c, height, width, spawned);
                    const std::optional<int> k =
                        BoardGenerator::GetPieceIndex(r, c, height, width, request, shapes);
                    ASSERT_TRUE(k.has_value())
                        << "no shape for cell " << i << " asking " << request.ToString();
                    // Fatal, because once the two cuts differ each later request would rest on
                    // different neighbours and the messages would mean nothing.
                    ASSERT_EQ(*k, chosen[i]);
                    // Has to be filled before the next cell is looked at, since that cell's
                    // request is made from the shapes recorded here.
                    spawned[i] = shapes[static_cast<std::size_t>(*k)];

                    const MetaData& m = spawned[i];
                    // Comparing two truth values tests both ways at once: a border edge that isn't
                    // flat fails, and so does a flat edge inside the board.
                    EXPECT_EQ(m.Get(Direction::Up) == Edge::Flat, r == 0)
                        << "cell " << i << " " << m.ToString();
                    EXPECT_EQ(m.Get(Direction::Down) == Edge::Flat, r == height - 1) << "cell " << i;
                    EXPECT_EQ(m.Get(Direction::Left) == Edge::Flat, c == 0) << "cell " << i;
                    EXPECT_EQ(m.Get(Direction::Right) == Edge::Flat, c == width - 1) << "cell " << i;
                    // Looking back to the left and up is enough, as each inner edge is met once,
                    // by the later of its two cells. On a 2 x 2 board, cell 3 is compared with
                    // cells 2 and 1.
                    if (c > 0) {
                        EXPECT_TRUE(Pairs(spawned[i - 1].Get(Direction::Right), m.Get(Direction::Left)))
                            << "cells " << i - 1 << " and " << i;
                    }
                    if (r > 0) {
                        // One row back is one board width back: at width 5, cell 7 lies under cell
                        // 2.
                        const std::size_t above = i - static_cast<std::size_t>(width);
                        EXPECT_TRUE(Pairs(spawned[above].Get(Direction::Down), m.Get(Direction::Up)))
                            << "cells " << above << " and " << i;
                    }
                }
            }
            EXPECT_EQ(BoardGenerator::ChooseShapes(height, width, shapes), chosen)
                << "the cut is deterministic";
        }
    }
}

TEST(BoardGeneratorCut, InnerCellsAlternateBetweenTabsAcrossAndTabsDown) {
    // The shipped order gives a real jigsaw, not every piece the same: neighbours inside the
    // board point their tabs different ways.
    const std::vector<MetaData> shapes = ShippedShapes();
    const std::vector<int> chosen = BoardGenerator::ChooseShapes(6, 5, shapes);
    // Cells 6 and 7 of a board 6 high and 5 wide, side by side in row 1 and both away from the
    // border, so no flat edge takes part in the comparison.
    const MetaData& a = shapes[static_cast<std::size_t>(chosen[1 * 5 + 1])];
    const MetaData& b = shapes[static_cast<std::size_t>(chosen[1 * 5 + 2])];
    // The same side of both pieces is compared, not the edge they share, which differs on any
    // valid cut.
    EXPECT_NE(a.Get(Direction::Right), b.Get(Direction::Right));
    EXPECT_NE(a.Get(Direction::Down), b.Get(Direction::Down));
}

// One question to GetAdjacentIndex. An Expected of nullopt means that the cell has no neighbour on
// that side.
struct AdjacentCase {
    int Index, Height, Width;
    NeighbourType Neighbour;
    std::optional<int> Expected;
};

TEST(BoardGeneratorAdjacent, GetAdjacentIndexTable) {
    // Sideways the index changes by 1 and vertically by the width: on 2 x 4, up from 5 is 1 and
    // down from 1 is 5. Adding 1 to cell 3 would give 4, a cell that exists but lies at the far
    // end of the next row, hence the border cases. Diagonals give nothing even from the middle of
    // a 3 x 3 board, and neither do the indexes -1 and 9 just outside it.
    const AdjacentCase cases[] = {
        {3, 2, 4, NeighbourType::Right, std::nullopt}, // cell 3 ends row 0
        {4, 2, 4, NeighbourType::Left, std::nullopt},  // cell 4 starts row 1
        {2, 2, 4, NeighbourType::Right, 3},
        {5, 2, 4, NeighbourType::Left, 4},
        {1, 2, 4, NeighbourType::Up, std::nullopt},
        {5, 2, 4, NeighbourType::Up, 1},
        {1, 2, 4, NeighbourType::Down, 5},
        {5, 2, 4, NeighbourType::Down, std::nullopt},
        {0, 3, 3, NeighbourType::Down, 3},
        {8, 3, 3, NeighbourType::Up, 5},
        {4, 3, 3, NeighbourType::UpRight, std::nullopt},
        {4, 3, 3, NeighbourType::DownRight, std::nullopt},
        {4, 3, 3, NeighbourType::DownLeft, std::nullopt},
        {4, 3, 3, NeighbourType::UpLeft, std::nullopt},
        {-1, 3, 3, NeighbourType::Right, std::nullopt},
        {9, 3, 3, NeighbourType::Left, std::nullopt},
        {0, 4, 1, NeighbourType::Right, std::nullopt}, // one column: both sides are border
        {2, 4, 1, NeighbourType::Left, std::nullopt},
        {2, 4, 1, NeighbourType::Down, 3},
    };
    for (const AdjacentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.Index << " on " << c.Height << "x" << c.Width
                                        << " towards " << static_cast<int>(c.Neighbour));
        EXPECT_EQ(BoardGenerator::GetAdjacentIndex(c.Index, c.Height, c.Width, c.Neighbour), c.Expected);
    }
}

TEST(BoardGeneratorPieceIndex, TakesTheFirstFitRejectsOffBorderFlatsAndCanFindNothing) {
    // The first value is the upper edge and the second the right one.
    const MetaData keyRight{Edge::Hole, Edge::Key, Edge::Hole, Edge::Hole};
    const MetaData keyRightFlatTop{Edge::Flat, Edge::Key, Edge::Hole, Edge::Hole};
    const MetaData holeRight{Edge::Hole, Edge::Hole, Edge::Hole, Edge::Hole};
    // The order matters, because the first fit wins: the flat-topped shape comes first, so a
    // search that forgot the border rule would return 0 in the next checks.
    const std::vector<MetaData> shapes{keyRightFlatTop, holeRight, keyRight};
    MetaData any;

    // Inside a 3x3 board: the flat-topped shape is refused although it agrees with the request.
    EXPECT_EQ(BoardGenerator::GetPieceIndex(1, 1, 3, 3, any, shapes), 1);
    MetaData wantsKey;
    wantsKey.Set(Direction::Right, Edge::Key);
    // Shape 0 has the wanted tab but a flat top, and shape 1 has a hole on the right, which leaves
    // 2.
    EXPECT_EQ(BoardGenerator::GetPieceIndex(1, 1, 3, 3, wantsKey, shapes), 2);
    // On the top row the flat top is needed, and the first shape has it.
    MetaData top;
    top.Set(Direction::Up, Edge::Flat);
    EXPECT_EQ(BoardGenerator::GetPieceIndex(0, 1, 3, 3, top, shapes), 0);
    // Nothing has a flat left side.
    MetaData left;
    left.Set(Direction::Left, Edge::Flat);
    EXPECT_EQ(BoardGenerator::GetPieceIndex(1, 0, 3, 3, left, shapes), std::nullopt);
    // With no shapes at all the result is an empty list, not nine cells of a made-up shape.
    EXPECT_EQ(BoardGenerator::ChooseShapes(3, 3, {}), std::vector<int>{});
}

// Sets up what a build needs: the shipped assets, the loaders and piece templates, and a scene
// with a Gameplay object for the board to hang under.
class BoardGeneratorScene : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        // The resets come before the root is set and the types are registered, so that each test
        // starts from fresh resources and fresh saved settings.
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Resources::SetRoot(ShippedAssets);
        Varnet::Gameplay::LevelManager::RegisterAssetTypes();
        Engine::Sprite::RegisterLoader();
        Varnet::Scenes::PieceTemplates::Register();
        // The object must be called Gameplay, as the board is expected to become its child.
        Rt->LoadScene("t", [] { Engine::GameObject::Create("Gameplay"); });
    }
    void TearDown() override {
        // The root and the saved settings are shared by the whole program, so they are cleared
        // again before the next fixture runs.
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        EngineFixture::TearDown();
    }

    static Engine::Transform* Child(Engine::GameObject* board, const std::string& path) {
        return board->transform()->Find(path);
    }
};

TEST_F(BoardGeneratorScene, BuildsNamedCellsAtTheirPositionsUnderGameplay) {
    // Height comes first, in the call as in the board's name: six rows of four.
    Engine::GameObject* board = BoardGenerator::Construct(6, 4);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->name(), "Board 6 x 4");
    ASSERT_NE(board->transform()->parent(), nullptr);
    EXPECT_EQ(board->transform()->parent()->gameObject()->name(), "Gameplay");

    std::vector<std::string> children;
    for (Engine::Transform* t : board->transform()->Children())
        children.push_back(t->gameObject()->name());
    // The order is compared as well as the names.
    EXPECT_EQ(children, (std::vector<std::string>{"Holders", "Pieces", "Background", "ParticleMask"}));

    Engine::Transform* pieces = Child(board, "Pieces");
    Engine::Transform* holders = Child(board, "Holders");
    ASSERT_EQ(pieces->childCount(), 24);
    ASSERT_EQ(holders->childCount(), 24);
    auto* component = board->GetComponent<Varnet::Gameplay::Board>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->Height, 6);
    EXPECT_EQ(component->Width, 4);
    ASSERT_EQ(component->Pieces.size(), 24u);
    ASSERT_EQ(component->Holders.size(), 24u);
    // A cell's number is at once its place in the component's lists, its ID, its place among the
    // children and the number in its name. Code that looks a piece up by any one of these relies
    // on the others agreeing.
    for (int i = 0; i < 24; ++i) {
        const auto cell = static_cast<std::size_t>(i);
        ASSERT_TRUE(component->Pieces[cell]);
        ASSERT_TRUE(component->Holders[cell]);
        EXPECT_EQ(component->Pieces[cell]->ID, i);
        EXPECT_EQ(component->Holders[cell]->ID, i);
        EXPECT_EQ(component->Pieces[cell]->gameObject(), pieces->GetChild(i)->gameObject());
        EXPECT_EQ(component->Holders[cell]->gameObject(), holders->GetChild(i)->gameObject());
        EXPECT_EQ(pieces->GetChild(i)->gameObject()->name(), "Piece " + std::to_string(i));
        EXPECT_EQ(holders->GetChild(i)->gameObject()->name(), "Holder " + std::to_string(i));
        // The row is i / 4 and the column i % 4, so cell 23 is row 5, column 3. Pieces and holders
        // have to share x and y, or a piece put in its own cell would sit beside it.
        const Engine::Vector3 p = BoardGenerator::CellPosition(i / 4, i % 4, 6, 4);
        const Engine::Vector3 local = pieces->GetChild(i)->localPosition();
        EXPECT_FLOAT_EQ(local.x, p.x);
        EXPECT_FLOAT_EQ(local.y, p.y);
        EXPECT_FLOAT_EQ(local.z, p.z);
        EXPECT_FLOAT_EQ(holders->GetChild(i)->localPosition().x, p.x);
        EXPECT_FLOAT_EQ(holders->GetChild(i)->localPosition().y, p.y);
    }
    // Cells are one unit apart and centred on the origin. Four columns run from -(4 - 1) / 2 =
    // -1.5 to 1.5, and six rows from 2.5 down to -2.5, with row 0 at the top.
    const Engine::Vector3 first = pieces->GetChild(0)->position();
    const Engine::Vector3 last = pieces->GetChild(23)->position();
    EXPECT_FLOAT_EQ(first.x, -1.5f);
    EXPECT_FLOAT_EQ(first.y, 2.5f);
    EXPECT_FLOAT_EQ(first.z, 1.0f);
    EXPECT_FLOAT_EQ(last.x, 1.5f);
    EXPECT_FLOAT_EQ(last.y, -2.5f);
    EXPECT_FLOAT_EQ(last.z, 1.0f);

    // The tabs built are the tabs of the shapes recorded for each cell.
    const std::vector<MetaData>& spawned = BoardGenerator::MDSpawned();
    // Checked before the loop, which indexes this list with the numbers of the 24 pieces.
    ASSERT_EQ(spawned.size(), 24u);
    const std::pair<Direction, const char*> tabs[] = {{Direction::Up, "Key Up"},
                                                      {Direction::Right, "Key Right"},
                                                      {Direction::Left, "Key Left"},
                                                      {Direction::Down, "Key Down"}};
    // Each of the four sides is checked both ways: a recorded tab must have its child object, and
    // a side without one must have none.
    for (int i = 0; i < 24; ++i)
        for (const auto& [side, child] : tabs)
            EXPECT_EQ(pieces->GetChild(i)->Find(child) != nullptr,
                      spawned[static_cast<std::size_t>(i)].Get(side) == Edge::Key)
                << "piece " << i << " " << child;
}

TEST_F(BoardGeneratorScene, BackgroundPlateAndParticleMaskFitTheBoard) {
    Engine::GameObject* board = BoardGenerator::Construct(6, 4);
    ASSERT_NE(board, nullptr);
    Engine::Transform* background = Child(board, "Background");
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->localPosition().z, 1.0f);
    auto* plate = background->gameObject()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->drawMode(), Engine::SpriteDrawMode::Sliced);
    // The plate reaches 0.1 beyond the cells on each side: 4 + 0.2 wide and 6 + 0.2 high.
    EXPECT_FLOAT_EQ(plate->size().x, 4.2f);
    EXPECT_FLOAT_EQ(plate->size().y, 6.2f);
    EXPECT_EQ(plate->color(), Varnet::Utils::Persistent::GameData()->BoardBackgroundColor);
    ASSERT_NE(plate->sprite(), nullptr) << "a stand-in until the plate art exists";

    Engine::Transform* mask = Child(board, "ParticleMask");
    ASSERT_NE(mask, nullptr);
    // The mask goes past the cells by less than the plate does, 0.15 in width and 0.05 in height,
    // so it stays within the plate.
    EXPECT_FLOAT_EQ(mask->localScale().x, 4.15f);
    EXPECT_FLOAT_EQ(mask->localScale().y, 6.05f);
    auto* particleMask = mask->gameObject()->GetComponent<Engine::SpriteMask>();
    ASSERT_NE(particleMask, nullptr);
    // The bounds come out equal to the scale, which shows that the mask's sprite is one unit wide.
    // With a sprite of another width the scale above could be right and the mask still miss the
    // board.
    EXPECT_FLOAT_EQ(particleMask->bounds().width, 4.15f) << "the mask covers the board";
}

TEST_F(BoardGeneratorScene, TheNewBoardIsFittedToTheScreenByItsFirstPiece) {
    // Screen and camera have to be there before the build, because no frame runs between Construct
    // and the checks. An orthographic size of 5 is half the view's height, so 10 units are seen,
    // and 10 x 1080 / 1920 = 5.625 across.
    Engine::Screen::SetSize(1080, 1920);
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>()->SetOrthographicSize(5.0f);
    Engine::GameObject* board = BoardGenerator::Construct(6, 4);
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->GetComponent<Varnet::Gameplay::BoardScreenSize>(), nullptr);
    // A one-unit piece on a 4 x 6 board, 5.625 x 10 units in view: the width rule wins.
    EXPECT_NEAR(board->transform()->localScale().x, 1.0125f, 1e-4f);
    EXPECT_NEAR(board->transform()->localScale().y, 1.0125f, 1e-4f);
}

TEST_F(BoardGeneratorScene, BuildingAgainReplacesTheBoardWithTheSameCut) {
    // Held through a Ref and not a plain pointer, because a Ref turns false once its object is
    // destroyed and can still be asked afterwards.
    Engine::Ref<Engine::GameObject> first = BoardGenerator::Construct(5, 5);
    ASSERT_TRUE(first);
    // A copy, not a reference: the second build writes its own shapes to the shared list, and a
    // reference would compare that list with itself.
    const std::vector<MetaData> cut = BoardGenerator::MDSpawned();
    Engine::Ref<Engine::GameObject> second = BoardGenerator::Construct(5, 5);
    EXPECT_FALSE(first) << "the previous board is destroyed at once";
    ASSERT_TRUE(second);
    EXPECT_EQ(BoardGenerator::MDSpawned(), cut);
}

TEST_F(BoardGeneratorScene, ASideBelowTwoIsLoggedAndBuiltAnyway) {
    Engine::GameObject* board = BoardGenerator::Construct(3, 1);
    ASSERT_NE(board, nullptr);
    // Only a logged complaint, not a refusal: the single column of three pieces is still built,
    // unlike a board above the size limit.
    EXPECT_TRUE(Logged("Height or width cannot be less than 2"));
    EXPECT_EQ(Child(board, "Pieces")->childCount(), 3);
}

TEST_F(BoardGeneratorScene, WithoutBoardParametersNothingIsBuilt) {
    // Points the root at a folder without assets, after the set-up has already registered the
    // types, so only the data is lacking.
    Engine::Resources::SetRoot(std::string(PRISMORY_BINARY_DIR) + "/no-such-assets");
    // Empties the log so that the line found below must come from this build.
    Logs.clear();
    EXPECT_EQ(BoardGenerator::Construct(4, 4), nullptr);
    EXPECT_TRUE(Logged("no board built"));
    // Nothing half built may stay behind in the scene under the board's name.
    EXPECT_EQ(Engine::GameObject::Find("Board 4 x 4"), nullptr);
}

TEST_F(BoardGeneratorScene, ABoardPastTheSizeLimitIsNotBuilt) {
    // One row too many, one column too many, and both sides huge. Each of the first two keeps the
    // other side small, so each side's limit is tested alone. In the third the number of cells,
    // 10,000,000,000, no longer fits a 32-bit int, so a limit that relied on that product could be
    // passed by overflow.
    const int sizes[][2] = {{Varnet::Gameplay::Level::MaxBoardHeight + 1, 4},
                            {4, Varnet::Gameplay::Level::MaxBoardWidth + 1},
                            {100000, 100000}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        // Cleared for each size, or the line logged for the first would satisfy the check for the
        // others.
        Logs.clear();
        EXPECT_EQ(BoardGenerator::Construct(size[0], size[1]), nullptr);
        EXPECT_TRUE(Logged("is larger than the largest board shown"));
    }
    // The limit itself is still allowed: a board with both sides at their largest is built in
    // full.
    Engine::GameObject* largest = BoardGenerator::Construct(Varnet::Gameplay::Level::MaxBoardHeight,
                                                            Varnet::Gameplay::Level::MaxBoardWidth);
    ASSERT_NE(largest, nullptr);
    // Written as numbers, 154 pieces in all, so a change to either limit shows up here and has to
    // be made on purpose.
    EXPECT_EQ(Child(largest, "Pieces")->childCount(), 11 * 14);
}

} // namespace

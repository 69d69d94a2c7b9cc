/*
 * Checks the generated piece art against the edge data of each shape, once per theme. Pieces are
 * built from their templates, chosen children are rasterised in piece space, and grid samples near
 * a side are counted and compared with limits. The first test looks at the body alone, the second
 * at the key children over the body's tabs, and the third at a key laid into a neighbouring body.
 * The fixture must register the assets and choose the theme folder before any piece is built.
 */
#include "art/GeneratedAssets.h"
#include "art/PieceRaster.h"
#include "gameplay/pieces/PieceTheme.h"

#include "gameplay/board/Direction.h"
#include "gameplay/board/Edge.h"
#include "gameplay/level/BoardParameters.h"
#include "platform/core/Prefabs.h"
#include "scenes/PieceTemplates.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Testing::PieceRaster;
using Varnet::Gameplay::BoardParameters;
using Varnet::Scenes::PieceTemplates;

constexpr Direction Sides[] = {Direction::Up, Direction::Right, Direction::Left, Direction::Down};
const char* SideName(Direction d) {
    static const char* names[] = {"Up", "Right", "Left", "Down"};
    // Indexed by the enum's value, so the names must stay in the order of Direction's values; they
    // also form the "Key ..." child names.
    return names[static_cast<int>(d)];
}

// Counts grid samples near one side, away from the corners, that pass `test`.
template <class Test> int CountNear(Direction side, float outFrom, float outTo, Test test) {
    // Both bounds are signed distances from the cell's edge, positive outside the cell and
    // negative inside, and are exclusive. An outTo of 0.3 ends at 0.5 + 0.3 = 0.8, the grid's
    // reach.
    int count = 0;
    for (int iy = 0; iy < PieceRaster::Size; ++iy)
        for (int ix = 0; ix < PieceRaster::Size; ++ix) {
            const float x = PieceRaster::At(ix), y = PieceRaster::At(iy);
            const bool vertical = side == Direction::Up || side == Direction::Down;
            const float along = vertical ? x : y;
            // The edge lies 0.5 from the centre. For Right, x = 0.6 gives 0.1 outside; for Down, y
            // = -0.6 gives the same, and y = -0.4 gives -0.1, inside.
            const float out = side == Direction::Up      ? y - 0.5f
                              : side == Direction::Down  ? -y - 0.5f
                              : side == Direction::Right ? x - 0.5f
                                                         : -x - 0.5f;
            // Keeping to 0.35 either way leaves out the last 0.15 at each end of the side, where
            // the adjoining side's shape could be counted too.
            if (std::abs(along) < 0.35f && out > outFrom && out < outTo && test(ix, iy, x, y)) ++count;
        }
    return count;
}

// About 0.015 square units: far less than any theme's tab, far more than anti-aliasing.
constexpr int MinTabSamples = 1000;

// The parameter is the theme number; every test body runs once for each theme with a fresh
// fixture.
class PieceShapeTest : public Testing::GeneratedAssets, public ::testing::WithParamInterface<int> {
public:
    void SetUp() override {
        GeneratedAssets::SetUp();
        Rt->LoadScene("s", [] {});
        BoardParameters::RegisterAsset();
        PieceTemplates::Register();
        Varnet::Gameplay::PieceTheme::SetFolder("Theme " + std::to_string(GetParam()));
        Parameters = Engine::Resources::Load<BoardParameters>(BoardParameters::ResourcePath);
        ASSERT_TRUE(Parameters);
        // Guards the loops below, which would pass without checking anything if the shape list
        // were empty.
        ASSERT_GE(Parameters->MetaData.size(), 17u);
    }
    void TearDown() override {
        // The folder is set through a static call and outlives the fixture, so it is put back for
        // whatever test runs next.
        Varnet::Gameplay::PieceTheme::SetFolder("Theme 1");
        GeneratedAssets::TearDown();
    }

    Engine::GameObject* Build(std::size_t k) {
        Engine::GameObject* piece = Engine::Prefabs::Instantiate(Parameters->Pieces[k]);
        // The fatal ASSERT macros only work in functions returning void, so this one records the
        // failure and the callers assert on the returned pointer.
        EXPECT_TRUE(piece) << Parameters->Pieces[k];
        return piece;
    }
    static PieceRaster Body(const Engine::GameObject& piece) {
        return PieceRaster::Of(piece, [](const std::string& n) { return n == "Main"; });
    }
    // A side without such a child gives a raster that is 0 everywhere.
    static PieceRaster Key(const Engine::GameObject& piece, Direction side) {
        const std::string name = std::string("Key ") + SideName(side);
        return PieceRaster::Of(piece, [&](const std::string& n) { return n == name; });
    }

    // Supplies both the expected edges (MetaData) and what Build instantiates (Pieces); the same
    // index k must mean the same shape in both.
    std::shared_ptr<const BoardParameters> Parameters;
};

// Style 1 draws the body alone, so it must show every tab and notch by itself.
TEST_P(PieceShapeTest, BodyHasTabsOnKeySidesNotchesOnHoleSidesAndIsFlatElsewhere) {
    for (std::size_t k = 0; k < Parameters->MetaData.size(); ++k) {
        Engine::GameObject* piece = Build(k);
        ASSERT_TRUE(piece);
        const PieceRaster body = Body(*piece);
        for (Direction side : Sides) {
            const Edge edge = Parameters->MetaData[k].Get(side);
            const std::string where = "shape " + std::to_string(k) + " (" +
                                      Parameters->MetaData[k].ToString() + ") side " + SideName(side);
            const int beyond = CountNear(
                side, 0.01f, 0.3f, [&](int ix, int iy, float, float) { return body.Alpha(ix, iy) > 0.5f; });
            // Stricter than the tab count: it starts about one sample outside the edge (0.004 x
            // 256 is roughly 1) and counts even faint paint above 0.1.
            const int stray = CountNear(
                side, 0.004f, 0.3f, [&](int ix, int iy, float, float) { return body.Alpha(ix, iy) > 0.1f; });
            // Samples inside the cell where the body is missing. The outermost 0.01 is left out,
            // so a soft edge does not count as a dent.
            const int notch = CountNear(
                side, -0.3f, -0.01f, [&](int ix, int iy, float, float) { return body.Alpha(ix, iy) < 0.5f; });
            if (edge == Edge::Key) {
                EXPECT_GT(beyond, MinTabSamples) << where << ": no tab";
                EXPECT_EQ(notch, 0) << where << ": a notch on a tab side";
            } else if (edge == Edge::Hole) {
                EXPECT_GT(notch, MinTabSamples) << where << ": no notch";
                EXPECT_EQ(stray, 0) << where << ": something sticks out of a notch side";
            } else {
                EXPECT_EQ(stray, 0) << where << ": something sticks out of a flat side";
                EXPECT_EQ(notch, 0) << where << ": a flat side is dented";
            }
        }
    }
}

// Style 0 paints each tab over with a key child in the neighbour's colour: the key must cover the
// body's tab whole, and never the piece's own cell.
TEST_P(PieceShapeTest, EachKeyChildCoversItsTabExactly) {
    for (std::size_t k = 0; k < Parameters->MetaData.size(); ++k) {
        Engine::GameObject* piece = Build(k);
        ASSERT_TRUE(piece);
        const PieceRaster body = Body(*piece);
        for (Direction side : Sides) {
            const std::string where = "shape " + std::to_string(k) + " side " + SideName(side);
            const bool isKey = Parameters->MetaData[k].Get(side) == Edge::Key;
            // Checked both ways: a key side must have its key child, and any other side must not
            // have one.
            ASSERT_EQ(piece->transform()->Find(std::string("Key ") + SideName(side)) != nullptr, isKey)
                << where;
            if (!isKey) continue;
            const PieceRaster key = Key(*piece, side);
            const int tab = CountNear(
                side, 0.004f, 0.3f, [&](int ix, int iy, float, float) { return body.Alpha(ix, iy) > 0.5f; });
            const int uncovered = CountNear(side, 0.004f, 0.3f, [&](int ix, int iy, float, float) {
                return body.Alpha(ix, iy) > 0.5f && key.Alpha(ix, iy) < 0.5f;
            });
            const int overhang = CountNear(side, 0.004f, 0.3f, [&](int ix, int iy, float, float) {
                return key.Alpha(ix, iy) > 0.5f && body.Alpha(ix, iy) < 0.5f;
            });
            // Searches nearly the whole depth from the edge to the centre, with the low 0.1
            // threshold so that faint paint counts too.
            const int inside = CountNear(side, -0.45f, -0.004f, [&](int ix, int iy, float, float) {
                return key.Alpha(ix, iy) > 0.1f;
            });
            EXPECT_GT(tab, MinTabSamples) << where;
            // Half a percent of the tab may differ, in whole samples: a tab of 2000 allows 10.
            EXPECT_LE(uncovered, tab / 200)
                << where << ": the key leaves part of the tab in the piece's colour";
            EXPECT_LE(overhang, tab / 200) << where << ": the key is larger than the tab";
            EXPECT_EQ(inside, 0) << where << ": the key paints into the piece's own cell";
        }
    }
}

// On the board a tab reaches into the neighbour's notch: for every pair of shapes that can meet
// (a Key facing a Hole), the key must fall in the notch, not on the neighbour's body, and fill it.
TEST_P(PieceShapeTest, EveryTabSitsInTheNotchItFaces) {
    const std::size_t n = Parameters->MetaData.size();
    struct Facing {
        Direction From, To;
        float Dx, Dy; // where the neighbour's centre is
    };
    // A Right tab meets a Left notch one unit to the right, and a Down tab meets an Up notch one
    // unit below, as y points up.
    const Facing facings[] = {{Direction::Right, Direction::Left, 1, 0},
                              {Direction::Down, Direction::Up, 0, -1}};
    for (const Facing& f : facings)
        for (std::size_t a = 0; a < n; ++a) {
            if (Parameters->MetaData[a].Get(f.From) != Edge::Key) continue;
            Engine::GameObject* pa = Build(a);
            ASSERT_TRUE(pa);
            const PieceRaster key = Key(*pa, f.From);
            for (std::size_t b = 0; b < n; ++b) {
                if (Parameters->MetaData[b].Get(f.To) != Edge::Hole) continue;
                Engine::GameObject* pb = Build(b);
                ASSERT_TRUE(pb);
                const PieceRaster neighbour = Body(*pb);
                const std::string where = "shape " + std::to_string(a) + " " + SideName(f.From) +
                                          " into shape " + std::to_string(b);
                int keyed = 0, onBody = 0;
                // CountNear serves only to visit the samples here: the lambda keeps its own
                // tallies, returns false, and the result is ignored.
                CountNear(f.From, 0.004f, 0.3f, [&](int ix, int iy, float x, float y) {
                    if (key.Alpha(ix, iy) > 0.5f) {
                        ++keyed;
                        // Moves the point into the neighbour's space: for a Right tab, x = 0.6
                        // here is 0.6 - 1 = -0.4 there.
                        if (neighbour.AlphaAt(x - f.Dx, y - f.Dy) > 0.5f) ++onBody;
                    }
                    return false;
                });
                int hole = 0, filled = 0;
                // The reverse view, walking the notch in the neighbour's space and adding the
                // offset to get back to the key: -0.4 + 1 = 0.6.
                CountNear(f.To, -0.3f, -0.004f, [&](int ix, int iy, float x, float y) {
                    if (neighbour.Alpha(ix, iy) < 0.5f) {
                        ++hole;
                        if (key.AlphaAt(x + f.Dx, y + f.Dy) > 0.5f) ++filled;
                    }
                    return false;
                });
                EXPECT_GT(keyed, MinTabSamples) << where;
                EXPECT_LE(onBody, keyed / 100) << where << ": the tab lies on the neighbour's body";
                // Nine tenths must be filled: a notch of 5000 samples needs at least 4500 under
                // the key.
                EXPECT_GE(filled, hole * 9 / 10) << where << ": the tab leaves the notch open";
                // A new neighbour is built for every matching pair, so each is destroyed before
                // the next one rather than piling up in the scene.
                Engine::Object::DestroyImmediate(pb);
            }
            Engine::Object::DestroyImmediate(pa);
        }
}

INSTANTIATE_TEST_SUITE_P(Themes, PieceShapeTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& theme) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // so the space in the folder name is left out here.
                             return "Theme" + std::to_string(theme.param);
                         });

} // namespace

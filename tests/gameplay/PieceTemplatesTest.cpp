/*
 * Checks the registered piece and holder templates against the shipped board parameters and a
 * table of expected theme images. The fixture points the resources at the asset folder, selects
 * Theme 1, registers the templates and loads the parameters; the tests then instantiate templates
 * by number. That number k ties everything together: the same index picks the piece path, the
 * holder path, the shape in MetaData and the row in the Theme table. Body and tab orientations are
 * checked by working out where each side of an upright image ends up after mirroring and turning.
 */
#include "scenes/PieceTemplates.h"
#include "gameplay/pieces/PieceTheme.h"

#include "gameplay/board/BoardHolder.h"
#include "gameplay/level/BoardParameters.h"
#include "gameplay/pieces/Key.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Prefabs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using Varnet::Gameplay::BoardParameters;
using Varnet::Scenes::PieceTemplates;

namespace {

// The theme table the themes rewrite the templates with: Main, Outline and Shadow images, then
// each tab child with its image.
struct ThemeRow {
    // The image paths continue the theme folder's path, so "/Pieces/1" is compared as
    // "Sprites/Pieces/Theme 1/Pieces/1".
    const char* Main;
    const char* Outline;
    const char* Shadow;
    std::map<std::string, std::string> Tabs;
};

// The row's position is the template number, so rows must not be reordered. The image name tells
// which way the tab was drawn, not where it sits: row 4 puts the bottom tab image on the right
// side and relies on the child's rotation.
const ThemeRow Theme[PieceTemplates::Count] = {
    {"/Pieces/1", "/Outlines/1", "/Shadows/C1", {{"Key Down", "/Keys/bottom"}}},
    {"/Pieces/2", "/Outlines/2", "/Shadows/D1", {{"Key Right", "/Keys/right"}, {"Key Left", "/Keys/left"}}},
    {"/Pieces/3", "/Outlines/3", "/Shadows/B1", {{"Key Right", "/Keys/right"}}},
    {"/Pieces/4", "/Outlines/4", "/Shadows/A3", {{"Key Up", "/Keys/top"}, {"Key Down", "/Keys/bottom"}}},
    {"/Pieces/1", "/Outlines/1", "/Shadows/C4", {{"Key Right", "/Keys/bottom"}}},
    {"/Pieces/1", "/Outlines/1", "/Shadows/C3", {{"Key Up", "/Keys/bottom"}}},
    {"/Pieces/1", "/Outlines/1", "/Shadows/C2", {{"Key Left", "/Keys/bottom"}}},
    {"/Pieces/1", "/Outlines/1", "/Shadows/C3", {{"Key Up", "/Keys/bottom"}}},
    {"/Pieces/1", "/Outlines/1", "/Shadows/C1", {{"Key Down", "/Keys/bottom"}}},
    {"/Pieces/4", "/Outlines/4", "/Shadows/A2", {{"Key Right", "/Keys/bottom"}, {"Key Left", "/Keys/top"}}},
    {"/Pieces/3", "/Outlines/3", "/Shadows/B4", {{"Key Up", "/Keys/right"}}},
    {"/Pieces/3", "/Outlines/3", "/Shadows/B3", {{"Key Left", "/Keys/right"}}},
    {"/Pieces/3", "/Outlines/3", "/Shadows/B2", {{"Key Down", "/Keys/right"}}},
    {"/Pieces/2", "/Outlines/2", "/Shadows/D4", {{"Key Up", "/Keys/right"}, {"Key Down", "/Keys/left"}}},
    {"/Pieces/2", "/Outlines/2", "/Shadows/D3", {{"Key Left", "/Keys/right"}, {"Key Right", "/Keys/left"}}},
    {"/Pieces/2", "/Outlines/2", "/Shadows/D2", {{"Key Up", "/Keys/left"}, {"Key Down", "/Keys/right"}}},
    {"/Pieces/1", "/Outlines/1", "/Shadows/C4", {{"Key Left", "/Keys/bottom"}}},
};

// The upright bodies as the art draws them, edges in Up Right Left Down order.
const std::map<std::string, MetaData> Upright = {
    {"/Pieces/1", {Edge::Flat, Edge::Hole, Edge::Flat, Edge::Key}},
    {"/Pieces/2", {Edge::Flat, Edge::Key, Edge::Key, Edge::Hole}},
    {"/Pieces/3", {Edge::Hole, Edge::Key, Edge::Flat, Edge::Hole}},
    {"/Pieces/4", {Edge::Key, Edge::Hole, Edge::Hole, Edge::Key}},
};

// Angles run anticlockwise from the right, matching a positive turn about z, so a side's angle and
// a child's rotation can simply be added.
float Angle(Direction side) {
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

// Where a side of an upright image ends up on a child mirrored first (scale x -1), then turned.
Direction Turned(Direction side, float degrees, bool mirrored = false) {
    // The mirror swaps left and right before the turn, and the order matters. With a turn of 90
    // degrees, a mirrored Left becomes Right and then Up; turning first would give Down, which the
    // mirror leaves alone.
    if (mirrored && side == Direction::Left)
        side = Direction::Right;
    else if (mirrored && side == Direction::Right)
        side = Direction::Left;
    // fmod keeps the sign of its first argument, so 720 is added to bring negative turns into
    // range. Right turned by -90 gives 630, which wraps to 270, Down.
    float a = std::fmod(Angle(side) + degrees + 720.0f, 360.0f);
    for (Direction d : MetaData::Directions)
        if (std::fabs(Angle(d) - a) < 0.5f) return d;
    // This failure does not stop the test, so a side is still returned and the caller's loop goes
    // on.
    ADD_FAILURE() << "not a quarter turn: " << degrees;
    return side;
}

// Gives the side a tab child stands for; a name other than the first three counts as Down.
Direction NamedSide(const std::string& child) {
    if (child == "Key Up") return Direction::Up;
    if (child == "Key Right") return Direction::Right;
    if (child == "Key Left") return Direction::Left;
    return Direction::Down;
}

// Gives the side the tab points to in its image before any turn; an image other than the first
// three counts as Down.
Direction DrawnSide(const std::string& image) {
    if (image == "/Keys/top") return Direction::Up;
    if (image == "/Keys/right") return Direction::Right;
    if (image == "/Keys/left") return Direction::Left;
    return Direction::Down;
}

class PieceTemplatesTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        // The base fixture goes first, since the scene is loaded through its Rt below.
        EngineFixture::SetUp();
        // No art here: every renderer shows a stand-in named after the image it wants.
        Engine::Resources::ResetForTesting();
        Engine::Resources::SetRoot(std::string(PRISMORY_SOURCE_DIR) + "/assets");
        Engine::Sprite::RegisterLoader();
        BoardParameters::RegisterAsset();
        // The folder is shared between tests and must be chosen before pieces are built, because a
        // piece takes its images from the folder current at that moment.
        Varnet::Gameplay::PieceTheme::SetFolder("Theme 1");
        PieceTemplates::Register();
        Rt->LoadScene("t", [] {});
        _Parameters = Engine::Resources::Load<BoardParameters>(BoardParameters::ResourcePath);
    }
    void TearDown() override {
        // Puts the theme back after the test that switches to another folder, so the next test
        // does not inherit it.
        Varnet::Gameplay::PieceTheme::SetFolder("Theme 1");
        Engine::Resources::ResetForTesting();
        EngineFixture::TearDown();
    }

    // A missing child, renderer or image all give "(none)", so a comparison reports a readable
    // mismatch instead of dereferencing null.
    static std::string SpriteOf(Engine::Transform* child) {
        auto* renderer =
            child != nullptr ? child->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
        return renderer != nullptr && renderer->sprite() ? renderer->sprite()->name() : "(none)";
    }

    // Null if the asset did not load, so tests that read it assert it first.
    std::shared_ptr<const BoardParameters> _Parameters;
};

TEST_F(PieceTemplatesTest, TheShippedShapesNameTheRegisteredTemplates) {
    ASSERT_NE(_Parameters, nullptr);
    // The size is asserted, not just expected, because a wrong count would make the index k
    // meaningless in the loop.
    ASSERT_EQ(_Parameters->MetaData.size(), static_cast<std::size_t>(PieceTemplates::Count));
    for (int k = 0; k < PieceTemplates::Count; ++k) {
        EXPECT_EQ(_Parameters->Pieces[static_cast<std::size_t>(k)], PieceTemplates::PiecePath(k));
        EXPECT_EQ(_Parameters->Holders[static_cast<std::size_t>(k)], PieceTemplates::HolderPath(k));
        // Matching paths alone would not show that the templates can be built, so their
        // registration is checked as well.
        EXPECT_TRUE(Engine::Prefabs::Has(PieceTemplates::PiecePath(k)));
        EXPECT_TRUE(Engine::Prefabs::Has(PieceTemplates::HolderPath(k)));
    }
}

TEST_F(PieceTemplatesTest, EveryPieceHasItsChildrenWithTheThemeImagesAndItsTabsExactlyOnItsKeySides) {
    ASSERT_NE(_Parameters, nullptr);
    const std::string theme = "Sprites/Pieces/Theme 1";
    for (int k = 0; k < PieceTemplates::Count; ++k) {
        // Adds the template number to each failure inside this pass of the loop.
        SCOPED_TRACE("template " + std::to_string(k));
        const ThemeRow& row = Theme[k];
        const MetaData& shape = _Parameters->MetaData[static_cast<std::size_t>(k)];
        Engine::GameObject* piece = Engine::Prefabs::Instantiate(PieceTemplates::PiecePath(k));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->tag(), "Piece");
        EXPECT_EQ(piece->layer(), PieceTemplates::PieceLayer);
        ASSERT_NE(piece->GetComponent<Engine::BoxCollider2D>(), nullptr);
        EXPECT_EQ(piece->transform()->GetChild(0)->gameObject()->name(), "Main")
            << "dealing uses the first child";

        Engine::Transform* root = piece->transform();
        EXPECT_EQ(SpriteOf(root->Find("Main")), theme + row.Main);
        EXPECT_EQ(SpriteOf(root->Find("Outline")), theme + row.Outline);
        EXPECT_EQ(SpriteOf(root->Find("Shadow")), theme + row.Shadow);
        EXPECT_NE(root->Find("Dot"), nullptr);

        auto* component = piece->GetComponent<Varnet::Gameplay::Piece>();
        ASSERT_NE(component, nullptr);
        // The component must point at the renderer of this very instance's Main child, not merely
        // at one with the same image.
        EXPECT_EQ(component->MainSprite.Get(),
                  root->Find("Main")->gameObject()->GetComponent<Engine::SpriteRenderer>());
        EXPECT_TRUE(component->HolderLayerMask.Contains(PieceTemplates::HolderLayer));
        EXPECT_FALSE(component->HolderLayerMask.Contains(PieceTemplates::PieceLayer))
            << "a piece never lands on a piece";

        std::map<std::string, std::string> tabs;
        for (Engine::Transform* child : root->Children())
            if (child->gameObject()->name().rfind("Key ", 0) == 0) {
                // Cuts off the theme folder, leaving "/Keys/right" from "Sprites/Pieces/Theme
                // 1/Keys/right", the form used in the table.
                tabs[child->gameObject()->name()] = SpriteOf(child).substr(theme.size());
                auto* marker = child->gameObject()->GetComponent<Varnet::Gameplay::Key>();
                ASSERT_NE(marker, nullptr);
                EXPECT_EQ(marker->Direction, NamedSide(child->gameObject()->name()));
                EXPECT_EQ(marker->Edge, Edge::Key);
            }
        // Comparing whole maps catches an extra tab as well as a missing one or a wrong image.
        EXPECT_EQ(tabs, row.Tabs);
        for (Direction side : MetaData::Directions) {
            const std::string name = side == Direction::Up      ? "Key Up"
                                     : side == Direction::Right ? "Key Right"
                                     : side == Direction::Left  ? "Key Left"
                                                                : "Key Down";
            // Holds in both directions: a key side needs its tab, and a flat or hole side must not
            // have one.
            EXPECT_EQ(tabs.count(name) == 1, shape.Get(side) == Edge::Key)
                << name << " on " << shape.ToString();
        }
    }
}

TEST_F(PieceTemplatesTest, BodiesTurnAndMirrorOntoTheirShapeAndTabsTurnOntoTheirSide) {
    ASSERT_NE(_Parameters, nullptr);
    for (int k = 0; k < PieceTemplates::Count; ++k) {
        SCOPED_TRACE("template " + std::to_string(k));
        const MetaData& shape = _Parameters->MetaData[static_cast<std::size_t>(k)];
        Engine::GameObject* piece = Engine::Prefabs::Instantiate(PieceTemplates::PiecePath(k));
        Engine::GameObject* holder = Engine::Prefabs::Instantiate(PieceTemplates::HolderPath(k));
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(holder, nullptr);

        Engine::Transform* main = piece->transform()->Find("Main");
        const float body = main->localEulerZ();
        const bool mirrored = main->localScale().x < 0.0f;
        // Only the sign of the scale may differ; another size would stretch the body off its cell.
        EXPECT_FLOAT_EQ(std::fabs(main->localScale().x), 1.0f);
        // The outline and the holder's sprite trace the same shape as the body, so they must share
        // its turn and mirror.
        for (Engine::Transform* alike :
             {piece->transform()->Find("Outline"), holder->transform()->GetChild(0)}) {
            EXPECT_FLOAT_EQ(alike->localEulerZ(), body) << alike->gameObject()->name();
            EXPECT_FLOAT_EQ(alike->localScale().x, main->localScale().x) << alike->gameObject()->name();
        }
        Engine::Transform* shadow = piece->transform()->Find("Shadow");
        EXPECT_FLOAT_EQ(shadow->localEulerZ(), 0.0f) << "shadows are drawn turned already";
        EXPECT_FLOAT_EQ(shadow->localScale().x, main->localScale().x) << "but mirror with their body";

        MetaData placed;
        // Moves each edge of the upright body to the side it lands on. An unmirrored "/Pieces/3"
        // body turned by 90 degrees takes its key from Right to Up, its flat edge from Left to
        // Down, and its holes from Up and Down to Left and Right.
        for (Direction side : MetaData::Directions)
            placed.Set(Turned(side, body, mirrored), Upright.at(Theme[k].Main).Get(side));
        EXPECT_EQ(placed, shape) << "placed " << placed.ToString() << ", wanted " << shape.ToString();

        for (const auto& [child, image] : Theme[k].Tabs) {
            Engine::Transform* tab = piece->transform()->Find(child);
            ASSERT_NE(tab, nullptr);
            // Tabs are children of the piece root, not of Main, so the body's turn does not carry
            // over and each needs its own. In row 4 the bottom image, at 270 degrees, needs a turn
            // of 90 to reach the right side.
            EXPECT_EQ(Turned(DrawnSide(image), tab->localEulerZ()), NamedSide(child)) << child;
        }
    }
}

TEST_F(PieceTemplatesTest, HoldersAreTaggedCellsWithASpriteChild) {
    for (int k = 0; k < PieceTemplates::Count; ++k) {
        Engine::GameObject* holder = Engine::Prefabs::Instantiate(PieceTemplates::HolderPath(k));
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->tag(), "BoardHolder");
        EXPECT_NE(holder->GetComponent<Varnet::Gameplay::BoardHolder>(), nullptr);
        EXPECT_EQ(holder->layer(), PieceTemplates::HolderLayer);
        EXPECT_NE(holder->GetComponent<Engine::BoxCollider2D>(), nullptr);
        // GetChild(0) below needs at least one child, so this check ends the test otherwise.
        ASSERT_GE(holder->transform()->childCount(), 1);
        auto* sprite = holder->transform()->GetChild(0)->gameObject()->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_LT(sprite->sortingOrder(), 55) << "under the landing highlight";
    }
}

TEST_F(PieceTemplatesTest, AnotherThemeFolderReachesPiecesBuiltAfterwardsOnly) {
    // Template 10 carries a tab on its upper side, drawn with the right-hand image, which is what
    // both checks below look up.
    Engine::GameObject* before = Engine::Prefabs::Instantiate(PieceTemplates::PiecePath(10));
    Varnet::Gameplay::PieceTheme::SetFolder("Theme 3");
    Engine::GameObject* after = Engine::Prefabs::Instantiate(PieceTemplates::PiecePath(10));
    EXPECT_EQ(SpriteOf(after->transform()->Find("Key Up")), "Sprites/Pieces/Theme 3/Keys/right");
    // The piece built first keeps its old image: changing the folder does not repaint existing
    // pieces.
    EXPECT_EQ(SpriteOf(before->transform()->Find("Key Up")), "Sprites/Pieces/Theme 1/Keys/right");
}

TEST_F(PieceTemplatesTest, MissingArtStillGivesTheBodyItsOneUnitSize) {
    // Template 3 has both a body and an upper tab, so one piece shows both ways of handling a
    // missing image.
    Engine::GameObject* piece = Engine::Prefabs::Instantiate(PieceTemplates::PiecePath(3));
    auto* main = piece->transform()->Find("Main")->gameObject()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->bounds().width, 1.0f) << "the board is fitted to the screen by this width";
    auto* tab = piece->transform()->Find("Key Up")->gameObject()->GetComponent<Engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(tab->bounds().width, 0.0f) << "a missing tab draws nothing rather than a square";
}

} // namespace

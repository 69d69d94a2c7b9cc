/*
 * Checks that pieces which belong side by side link into a group, and that the group is then
 * dragged, highlighted, dropped or refused as one. The tests lay out a small board, place pieces
 * by cell number and drive them with the pick, drag and release gestures of the shared scene,
 * calling GroupHandler directly where its walk over the links is the subject. The links are kept
 * on the pieces, while the list of visited pieces belongs to GroupHandler and outlives a call. A
 * second fixture covers the settings toggle that writes the GroupingEnabled flag which decides
 * whether new links form.
 */
#include "gameplay/pieces/GroupHandler.h"

#include "gameplay/BoardTestScene.h"
#include "gameplay/board/BoardHolder.h"
#include "gameplay/pieces/GroupFunctionality.h"
#include "gameplay/pieces/Piece.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using Varnet::Gameplay::BoardHolder;
using Varnet::Gameplay::GroupHandler;
using Varnet::Gameplay::NeighbourType;
using Varnet::Gameplay::Piece;

namespace {

// Pieces and cells are numbered row by row, and a piece is at home in the cell with its own
// number. With four columns, the right-hand partner is id + 1 and the one below is id + 4.
class GroupHandlerTest : public Testing::BoardTestScene {
public:
    void SetUp() override {
        BoardTestScene::SetUp();
        // Set after the base set-up, for without this flag no new links would form.
        Game->Data.GroupingEnabled = true;
    }

    // The 2 x 2 block 5 6 / 9 10 of a 3 x 4 board at home, linked as release would link it.
    void HomeBlock() {
        Build(3, 4);
        for (int i : {5, 6, 9, 10})
            Place(i, i);
        Varnet::Gameplay::Selector::OnPieceSelected.Raise(P(5));
        // Only piece 5 is passed in. Piece 10 touches it diagonally and belongs to the group
        // through 6 or 9.
        GroupHandler::Group(P(5));
    }
    bool AtHome(int id) {
        // Piece and cell each point at the other, so both directions are checked; the position
        // must match exactly, which shows the piece has come to rest.
        return P(id)->HolderAs<BoardHolder>() == H(id) && H(id)->Piece.Get() == P(id) &&
               P(id)->transform()->position() == CellPos(id);
    }
};

} // namespace

TEST_F(GroupHandlerTest, DroppingAPieceBesideItsPartnerLinksBothWaysAndTheyDragTogether) {
    Build(3, 4);
    Place(6, 6);
    // Cell 2 is above 6, not to its left where 5 belongs, so the link can come only from the drop
    // below.
    Place(5, 2);
    Testing::BoardEventLog events;
    Move(P(5), CellPos(5));
    EXPECT_EQ(P(5)->GroupedNeighbour(NeighbourType::Right), P(6));
    EXPECT_EQ(P(6)->GroupedNeighbour(NeighbourType::Left), P(5));
    EXPECT_EQ(events.Grouped, 2); // each piece gained its first link
    EXPECT_EQ(P(6)->MainSprite->sortingOrder(), P(5)->MainSprite->sortingOrder());
    EXPECT_EQ(P(6)->Shadow->sortingOrder(), 59);

    // Dragging the right one carries the left one one pitch to its left.
    Pick(P(6));
    Frames(30); // the pick's grow has ended, so the pitch and the scale differ from a resting piece
    DragTo(P(6), {2.0f, 3.0f, 1.0f});
    const float s = P(6)->transform()->localScale().x;
    // Guards the checks below: at scale 1 the partner would sit at x = 1.0 whether or not the
    // spacing follows the scale, while at 1.1 it has to sit at 0.9.
    ASSERT_GT(s, 1.05f);
    EXPECT_EQ(P(5)->transform()->parent(), nullptr);
    EXPECT_NEAR(P(5)->transform()->position().x, 2.0f - s, 1e-5f);
    EXPECT_NEAR(P(5)->transform()->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(P(5)->transform()->localScale().x, s, 1e-5f);
    EXPECT_EQ(P(5)->MainSprite->sortingOrder(), P(6)->MainSprite->sortingOrder());
    // Dropped one cell down, both land one cell down.
    DragTo(P(6), CellPos(10));
    Release(P(6));
    // Lets the landing finish before the position is compared. One row down adds 4 to each cell: 6
    // goes to 10 and 5 to 9.
    Frames(15);
    EXPECT_EQ(P(6)->HolderAs<BoardHolder>(), H(10));
    EXPECT_EQ(P(5)->HolderAs<BoardHolder>(), H(9));
    EXPECT_EQ(P(5)->transform()->position(), CellPos(9));
}

TEST_F(GroupHandlerTest, LinksFormOnlyWithTheRightLooseNeighbours) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Around; // piece, cell; fixed when the piece is 1
        int Dropped, Cell;
        // Matters only where a link is expected; the other cases check that no side has one.
        NeighbourType Side;
        int Expected; // -1: no link
    };
    // Piece 2 does belong to the right of 1, so in the first case only the fixed partner prevents
    // the link. In the last, 6 = 2 + 4 sits directly below 2.
    const Case cases[] = {
        {"beside a fixed partner: never", {{1, 1}}, 2, 2, NeighbourType::Left, -1},
        {"beside a wrong piece: never", {{7, 1}}, 2, 2, NeighbourType::Left, -1},
        // Only IDs count: 3 ends row 0 and 4 starts row 1, yet side by side they link.
        {"across the row break by ID", {{4, 6}}, 3, 5, NeighbourType::Right, 4},
        {"below its partner", {{2, 2}}, 6, 6, NeighbourType::Up, 2},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no piece or link carries over; piece 1 is the fixed one.
        Build(3, 4, {1});
        for (auto [piece, cell] : c.Around)
            Place(piece, cell);
        // Cell 11 shares no edge with any cell the cases fill, so the piece has no neighbour
        // before its move.
        Place(c.Dropped, 11);
        Move(P(c.Dropped), CellPos(c.Cell));
        // A refused drop would also leave the piece without links, so the landing is confirmed
        // first.
        ASSERT_EQ(P(c.Dropped)->HolderAs<BoardHolder>(), H(c.Cell)) << c.Name;
        Piece* link = P(c.Dropped)->GroupedNeighbour(c.Side);
        if (c.Expected >= 0)
            EXPECT_EQ(link, P(c.Expected)) << c.Name;
        else
            EXPECT_EQ(P(c.Dropped)->NeighboursCount(), 0) << c.Name;
    }
}

TEST_F(GroupHandlerTest, AWrongPieceNowBesideALinkedOneUnlinksThatSide) {
    Build(3, 4);
    Place(6, 6);
    P(6)->SetGroupNeighbour(NeighbourType::Left, P(5)); // a link left behind
    // Cell 5 is left of cell 6, so piece 6 now has 9 where its link still names 5, which is not on
    // the board.
    Place(9, 5);
    Varnet::Gameplay::Selector::OnPieceSelected.Raise(P(6));
    GroupHandler::Group(P(6));
    EXPECT_EQ(P(6)->GroupedNeighbour(NeighbourType::Left), nullptr);
}

TEST_F(GroupHandlerTest, ABlockIsRefusedWhenAnyMemberWouldLeaveTheBoardOrLandOnAPiece) {
    struct Case {
        const char* Name;
        int Target; // cell for piece 5
        bool Accepted;
    };
    // Cell 7 is in the last column, so 6 and 10 would have no column left. For cell 0, piece 6
    // would need cell 1, which is taken. For cell 4, pieces 6 and 10 move into cells 5 and 9,
    // which the group itself is leaving, so its own cells must not count as occupied.
    const Case cases[] = {
        {"one column right: 6 and 10 fall off the edge", 7, false},
        {"onto the occupied cell of piece 0's neighbour", 0, false},
        {"one column left: room for all four", 4, true},
    };
    for (const Case& c : cases) {
        HomeBlock();
        Place(0, 1); // cell 1 occupied
        // The two links are to 6 and 9. Piece 0, right above 5, is an obstacle and not a member.
        ASSERT_EQ(P(5)->NeighboursCount(), 2) << c.Name;
        Testing::BoardEventLog events;
        Move(P(5), CellPos(c.Target));
        if (c.Accepted) {
            // The whole group counts as one drop, not one for each member.
            EXPECT_EQ(events.Dropped, 1) << c.Name;
            EXPECT_EQ(P(5)->HolderAs<BoardHolder>(), H(4));
            EXPECT_EQ(P(6)->HolderAs<BoardHolder>(), H(5));
            EXPECT_EQ(P(9)->HolderAs<BoardHolder>(), H(8));
            EXPECT_EQ(P(10)->HolderAs<BoardHolder>(), H(9));
        } else {
            EXPECT_EQ(events.Dropped, 0) << c.Name;
            for (int i : {5, 6, 9, 10})
                EXPECT_TRUE(AtHome(i)) << c.Name << " piece " << i;
        }
    }
}

TEST_F(GroupHandlerTest, TheTrayNeverTakesAGroup) {
    HomeBlock();
    auto* tray = BuildTray();
    TheBoard->Decks = {tray};
    Testing::BoardEventLog events;
    // Only piece 5 is aimed at the slot, yet all four have to return home.
    Move(P(5), tray->Holders[0]->transform()->position());
    EXPECT_EQ(events.Dropped, 0);
    for (int i : {5, 6, 9, 10})
        EXPECT_TRUE(AtHome(i)) << i;
}

TEST_F(GroupHandlerTest, AGroupHighlightsEveryCellItWouldTake) {
    HomeBlock();
    Pick(P(5));
    DragTo(P(5), CellPos(0));
    // The stop at cell 0 would light 0, 1, 4 and 5. Cells 0 and 1 must be dark again after this
    // move, which is why the whole board is scanned below.
    DragTo(P(5), CellPos(4));
    std::set<int> lit;
    for (int i = 0; i < 12; ++i)
        if (H(i)->Reservered) lit.insert(i);
    EXPECT_EQ(lit, (std::set<int>{4, 5, 8, 9}));
    // Where it cannot drop, nothing new is lit.
    DragTo(P(5), CellPos(7));
    EXPECT_FALSE(H(7)->Reservered);
    // Nor where a member would land on a piece: the group lights none of the cells it would take.
    Place(0, 1);
    DragTo(P(5), CellPos(0));
    EXPECT_FALSE(H(0)->Reservered);
    EXPECT_FALSE(H(1)->Reservered);
    Release(P(5));
}

TEST_F(GroupHandlerTest, EveryOuterCallVisitsEachMemberOnce) {
    HomeBlock();
    // A closed square of links: the walk must end and list each piece once.
    Pick(P(5));
    GroupHandler::Move(P(5), 1.0f);
    // A reference to the handler's own list, so it has to be read before the CanDrop call below
    // starts a new walk.
    const auto& visited = GroupHandler::VisitHistory();
    std::set<Piece*> distinct;
    for (const auto& piece : visited)
        distinct.insert(piece.Get());
    // The count rules out a piece listed twice and the set rules out a wrong member; neither check
    // is enough alone.
    EXPECT_EQ(visited.size(), 4u);
    EXPECT_EQ(distinct, (std::set<Piece*>{P(5), P(6), P(9), P(10)}));
    // The diagonal member sits at (+1, -1) through either path.
    const Engine::Vector3 p = P(5)->transform()->position();
    EXPECT_NEAR(P(10)->transform()->position().x, p.x + 1.0f, 1e-5f);
    EXPECT_NEAR(P(10)->transform()->position().y, p.y - 1.0f, 1e-5f);
    // A piece without links can always be dropped, and the next outer call starts afresh.
    EXPECT_TRUE(GroupHandler::CanDrop(P(0), H(0)));
    // One entry, not five: the four from the earlier walk are gone.
    EXPECT_EQ(GroupHandler::VisitHistory().size(), 1u);
    Release(P(5));
}

TEST_F(GroupHandlerTest, WithGroupingOffNoNewLinksFormButOldGroupsStillMove) {
    HomeBlock();
    // Switched off only after the block is linked, so the existing links stay while new ones are
    // barred.
    Game->Data.GroupingEnabled = false;
    // 7 is the right-hand partner of 6 and would link on landing in cell 7 if the flag were on.
    Place(7, 2);
    Move(P(7), CellPos(7)); // beside 6 and below 3's cell
    EXPECT_EQ(P(7)->NeighboursCount(), 0);
    EXPECT_EQ(P(6)->GroupedNeighbour(NeighbourType::Right), nullptr);
    Move(P(5), CellPos(4));
    // Piece 10 is the member furthest from the dragged one, so its arrival shows that the old
    // links still carry the group.
    EXPECT_EQ(P(10)->HolderAs<BoardHolder>(), H(9));
}

// The grouping switch on the settings screen.
class GroupSwitchTest : public Testing::BoardTestScene {
public:
    // Builds the toggle with its handle at x = 30, the position for grouping on. The caller picks
    // the toggle's first state, which may disagree with the saved setting.
    Varnet::Gameplay::GroupFunctionality* MakeSwitch(bool toggleStartsOn) {
        Engine::GameObject* handle = Engine::GameObject::Create("Handle");
        auto* rect = handle->AddComponent<Engine::RectTransform>();
        rect->SetAnchoredPosition({30.0f, 0.0f});
        auto* background = Engine::GameObject::Create("Background")->AddComponent<Engine::Image>();
        Engine::GameObject* go = Engine::GameObject::Create("Grouping");
        // Kept inactive until every field is filled in, so the component does not start with empty
        // references.
        go->SetActive(false);
        auto* toggle = go->AddComponent<Engine::Toggle>();
        // Set without notifying, so that preparing the toggle does not look like a player's
        // change.
        toggle->SetIsOnWithoutNotify(toggleStartsOn);
        auto* sw = go->AddComponent<Varnet::Gameplay::GroupFunctionality>();
        sw->ToggleHandlePosition = rect;
        sw->ToggleBackgroundImage = background;
        sw->OnBackgroundSprite = Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 10, 10));
        sw->OffBackgroundSprite = Engine::Sprite::Create(nullptr, Engine::Rect(0, 0, 20, 20));
        go->SetActive(true);
        return sw;
    }
};

TEST_F(GroupSwitchTest, TheFirstFrameShowsTheSavedSettingWithoutChangingIt) {
    for (bool saved : {true, false}) {
        // All four combinations are tried. With grouping saved as on and the toggle also on, the
        // toggle has to flip to off, and that flip must not be stored as a new choice.
        for (bool toggleOn : {true, false}) {
            Game->Data.GroupingEnabled = saved;
            auto* sw = MakeSwitch(toggleOn);
            EXPECT_EQ(Game->Data.GroupingEnabled, saved);
            Frames(1);
            EXPECT_EQ(Game->Data.GroupingEnabled, saved) << saved << toggleOn;
            // The toggle is inverted: on means grouping is off.
            EXPECT_EQ(sw->Toggle->isOn(), !saved);
            EXPECT_FLOAT_EQ(sw->ToggleHandlePosition->anchoredPosition().x, saved ? 30.0f : -30.0f);
            EXPECT_EQ(sw->ToggleBackgroundImage->sprite(),
                      saved ? sw->OnBackgroundSprite : sw->OffBackgroundSprite);
        }
    }
}

TEST_F(GroupSwitchTest, TogglingStoresTheSettingAtOnce) {
    Game->Data.GroupingEnabled = true;
    // Grouping on and toggle off already agree, so the first frame has nothing to correct.
    auto* sw = MakeSwitch(false);
    Frames(1);
    // Counted after the first frame, so saves made while starting up are left out.
    const int saves = Game->SaveCount();
    sw->Toggle->SetIsOn(true); // on means grouping off
    EXPECT_FALSE(Game->Data.GroupingEnabled);
    // No frame runs between the change and these checks, so the handle, the flag and the save must
    // all follow within the call itself.
    EXPECT_FLOAT_EQ(sw->ToggleHandlePosition->anchoredPosition().x, -30.0f);
    EXPECT_EQ(Game->SaveCount(), saves + 1);
    sw->Toggle->SetIsOn(false);
    EXPECT_TRUE(Game->Data.GroupingEnabled);
    EXPECT_FLOAT_EQ(sw->ToggleHandlePosition->anchoredPosition().x, 30.0f);
}

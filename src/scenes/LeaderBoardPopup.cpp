/*
 * Assembles the leaderboard card from the top down: title, countdown, a three-place podium, a
 * scrolling list and a close button. Build makes the whole tree, then hands the parts that change
 * later to a LeaderBoard component and to the UI manager. List rows are not created along with the
 * card; BuildRow is registered as a template that makes one row per call. Sizes and positions come
 * from the constants at the top, so moving one block means checking the blocks below it. The
 * manager may be null, but the canvas may not.
 */
#include "scenes/LeaderBoardPopup.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/UiBuilder.h"
#include "ui/LeaderBoard.h"
#include "ui/LeaderBoardWeek.h"
#include "ui/UIManager.h"
#include "ui/UIPopupScreen.h"

#include <array>
#include <string>

namespace Varnet::Scenes {

namespace {

// The palette: slate ink for text, gold for stars.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color Gold{0.97f, 0.78f, 0.36f};
constexpr Engine::Color AccentDark{0.27f, 0.54f, 0.53f};

constexpr float CardWidth = 984.0f;
constexpr float CardHeight = 1712.0f;
constexpr float RowHeight = 136.0f;
// From the top of one row to the top of the next: 136 of row and 16 of gap. It travels to the
// LeaderBoard component separately from the row template, so a change to RowHeight calls for a
// change here too.
constexpr float RowStep = 152.0f;
// The podium art is 720 x 420; its steps (left to right: 2nd, 1st, 3rd) are 208 wide.
constexpr Engine::Vector2 PodiumSize{720.0f, 420.0f};
constexpr float PodiumTop = 440.0f; // from the card's top to the podium art's top
constexpr float PlaceWidth = 208.0f;
constexpr float PlaceHeight = 252.0f;
struct Step {
    float X;   // centre, from the art's centre
    float Top; // the step's top, from the art's top
};
// Indexed by place, not from left to right: entry 0 is the winner in the middle, entry 1 the
// second on the left, entry 2 the third on the right. Centres 224 apart and places 208 wide leave
// 16 between neighbours.
constexpr std::array<Step, 3> Steps{{{0.0f, 60.0f}, {-224.0f, 150.0f}, {224.0f, 210.0f}}}; // places 1, 2, 3
// Comes to 440 + 420 + 24 = 884 from the card's top. The 420 repeats the height in PodiumSize, so
// the two have to change together.
constexpr float ListTop = PodiumTop + 420.0f + 24.0f;
constexpr float ListMargin = 40.0f;

// Puts the star at the left edge and gives the number the rest of the width: with an icon of 52
// the text starts at 64 and has 120 of a 184-wide box. Wrapping is off so that a long count stays
// on one line. Both the podium places and the list rows use this.
Engine::RectTransform* StarCount(Engine::Transform* parent, float top, Engine::Vector2 size, float iconSize,
                                 float textSize, Engine::TextAnchor alignment) {
    Engine::RectTransform* stars = UiBuilder::TopRect("Stars", parent, top, size);
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", stars->transform(), {0.0f, 0.5f}, {iconSize, iconSize},
                                             {iconSize / 2.0f, 0.0f}),
                        "Sprites/UI/Icons/Star", Engine::Image::Type::Simple, Gold);
    Engine::RectTransform* text =
        UiBuilder::StretchRect("Text", stars->transform(), iconSize + 12.0f, 0, 0, 0);
    UiBuilder::AddText(text, "0", textSize, Ink, true, alignment)->SetWrapping(false);
    return stars;
}

// A podium place: a highlight behind it for the player, the avatar with its medal, the name and
// the stars, standing on its step.
Engine::GameObject* BuildPlace(Engine::Transform* card, int place) {
    const Step& step = Steps[static_cast<std::size_t>(place)];
    // The place ends 8 above its step. For the winner that is 440 + 60 - 8 = 492 from the card's
    // top, and the height of 252 puts its top at 240; second and third start at 330 and 390.
    const float bottom = PodiumTop + step.Top - 8.0f;
    Engine::RectTransform* rect = UiBuilder::TopRect("Place " + std::to_string(place + 1), card,
                                                     bottom - PlaceHeight, {PlaceWidth, PlaceHeight}, step.X);
    // Negative insets push the highlight out past the place. The 8 on each side is half the gap
    // between places, so neighbouring highlights could touch but not overlap.
    Engine::RectTransform* highlight = UiBuilder::StretchRect("Highlight", rect->transform(), -8, -4, -8, -8);
    UiBuilder::AddImage(highlight, "Sprites/UI/Leaderboard Row Highlight", Engine::Image::Type::Sliced);
    highlight->gameObject()->SetActive(false);
    Engine::RectTransform* avatar = UiBuilder::TopRect("Avatar", rect->transform(), 12.0f, {112.0f, 112.0f});
    UiBuilder::AddImage(avatar, "Sprites/UI/Avatar");
    UiBuilder::AddImage(
        UiBuilder::PointRect("Medal", avatar->transform(), {1.0f, 0.0f}, {60.0f, 60.0f}, {-6.0f, 10.0f}),
        "Sprites/UI/Medal " + std::to_string(place + 1));
    // The child paths Player/Name, Stars/Text and Highlight are the same as in a list row, so one
    // lookup can serve both. Rename them in both builders or in neither.
    Engine::RectTransform* player =
        UiBuilder::TopRect("Player", rect->transform(), 132.0f, {PlaceWidth, 52.0f});
    UiBuilder::AddText(UiBuilder::StretchRect("Name", player->transform(), 0, 0, 0, 0), "", 36.0f, Ink, true)
        ->SetWrapping(false);
    // The star count centred under the name: icon and number as one short line.
    StarCount(rect->transform(), 188.0f, {128.0f, 52.0f}, 40.0f, 36.0f, Engine::TextAnchor::MiddleLeft);
    return rect->gameObject();
}

// Returns the scroll view and passes the content rect back through the reference parameter. The
// view runs from ListTop to 56 above the card's bottom, 1712 - 884 - 56 = 772 high, which shows
// about five rows at a step of 152.
Engine::ScrollRect* BuildList(Engine::Transform* card, Engine::RectTransform*& content) {
    Engine::RectTransform* view =
        UiBuilder::StretchRect("Scroll View", card, ListMargin, 56.0f, ListMargin, ListTop);
    auto* scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    // The whole view takes the drag, between the rows too.
    UiBuilder::AddImage(view, "", Engine::Image::Type::Simple, {1.0f, 1.0f, 1.0f, 0.0f})
        ->SetRaycastTarget(true);
    Engine::RectTransform* viewport = UiBuilder::StretchRect("Viewport", view->transform(), 0, 0, 0, 0);
    content = UiBuilder::Rect("Content", viewport->transform());
    // Stretched across the viewport and pinned to its top edge with the pivot there too, so added
    // height grows downwards and the first row stays put. The height is still zero at this point.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    content->SetAnchoredPosition({0.0f, 0.0f});
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(false); // until the list has scrolled to the player
    return scroll;
}

Engine::Button* BuildClose(Engine::Transform* card) {
    Engine::RectTransform* rect =
        UiBuilder::PointRect("Close Button", card, {1.0f, 1.0f}, {144.0f, 144.0f}, {-96.0f, -96.0f});
    // The round face is drawn a little smaller than the 144-unit target it sits in.
    Engine::Image* hit = UiBuilder::AddImage(rect, "", Engine::Image::Type::Simple, {1.0f, 1.0f, 1.0f, 0.0f});
    hit->SetRaycastTarget(true);
    Engine::Image* face =
        UiBuilder::AddImage(UiBuilder::PointRect("Face", rect->transform(), {0.5f, 0.5f}, {120.0f, 125.0f}),
                            "Sprites/UI/Button Round");
    UiBuilder::AddImage(UiBuilder::PointRect("Icon", rect->transform(), {0.5f, 0.5f}, {60.0f, 60.0f}, {0, 4}),
                        "Sprites/UI/Icons/Close", Engine::Image::Type::Simple, Ink);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    // The visible face is the button's graphic, since feedback on the transparent hit image could
    // not be seen.
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.94f);
    return button;
}

} // namespace

// Makes one row without a parent, as wide as the scroll view: 984 - 80 = 904. The parts have fixed
// spans from the left: number 24 to 144, avatar 156 to 244, name 268 to 668, stars 680 to 864.
// Widening one means moving its neighbours by hand.
Engine::GameObject* LeaderBoardPopup::BuildRow() {
    Engine::RectTransform* row = UiBuilder::Rect("Player", nullptr);
    row->SetSizeDelta({CardWidth - 2.0f * ListMargin, RowHeight});
    UiBuilder::AddImage(UiBuilder::StretchRect("Plate", row->transform(), 0, 0, 0, 0),
                        "Sprites/UI/Leaderboard Row", Engine::Image::Type::Sliced);
    Engine::RectTransform* highlight = UiBuilder::StretchRect("Highlight", row->transform(), 0, 0, 0, 0);
    UiBuilder::AddImage(highlight, "Sprites/UI/Leaderboard Row Highlight", Engine::Image::Type::Sliced);
    highlight->gameObject()->SetActive(false);
    UiBuilder::AddText(
        UiBuilder::PointRect("Position", row->transform(), {0.0f, 0.5f}, {120.0f, 72.0f}, {84.0f, 4.0f}), "",
        44.0f, Ink, true)
        ->SetWrapping(false);
    UiBuilder::AddImage(
        UiBuilder::PointRect("Avatar", row->transform(), {0.0f, 0.5f}, {88.0f, 88.0f}, {200.0f, 4.0f}),
        "Sprites/UI/Avatar");
    Engine::RectTransform* player =
        UiBuilder::PointRect("Player", row->transform(), {0.0f, 0.5f}, {400.0f, 72.0f}, {468.0f, 4.0f});
    UiBuilder::AddText(UiBuilder::StretchRect("Name", player->transform(), 0, 0, 0, 0), "", 44.0f, Ink, false,
                       Engine::TextAnchor::MiddleLeft)
        ->SetWrapping(false);
    Engine::RectTransform* stars =
        StarCount(row->transform(), 32.0f, {184.0f, 72.0f}, 52.0f, 44.0f, Engine::TextAnchor::MiddleRight);
    // Moves the star count to the row's top-right corner, so the position now counts from there.
    // The 32 down centres the 72-high box in the 136-high row.
    stars->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    stars->SetPivot({1.0f, 1.0f});
    stars->SetAnchoredPosition({-40.0f, -32.0f});
    return row->gameObject();
}

void LeaderBoardPopup::Build(Engine::Canvas* canvas, UserInterface::UIManager* manager) {
    // The check keeps a second Build from registering the same name again. Only the function is
    // handed over; no row is made here.
    if (!Engine::Prefabs::Has(RowTemplate)) Engine::Prefabs::Register(RowTemplate, [] { return BuildRow(); });

    // Behind the popup, faded in and collapsed again with it when opened from the menu. The
    // popup's own backdrop already dims the screen and takes the touches around the card, in the
    // level-complete sequence too, so this one stays clear and lets every touch through: even
    // collapsed to a point it would otherwise catch a tap on the very centre of the screen.
    Engine::RectTransform* background =
        UiBuilder::StretchRect("Leaderboard Background", canvas->transform(), 0, 0, 0, 0);
    auto* clear = background->gameObject()->AddComponent<Engine::CanvasGroup>();
    clear->SetAlpha(0.0f);
    clear->SetBlocksRaycasts(false);
    UiBuilder::AddImage(background, "", Engine::Image::Type::Simple, {0.13f, 0.15f, 0.22f, 0.0f});
    background->transform()->SetLocalScale(Engine::Vector3::Zero());

    Engine::RectTransform* popup = UiBuilder::PopupRoot(canvas, "LeaderBoard Popup");
    Engine::RectTransform* card = UiBuilder::PointRect("Card", popup->transform(), {0.5f, 0.5f},
                                                       {CardWidth, CardHeight}, {0.0f, -16.0f});
    UiBuilder::AddImage(card, "Sprites/UI/Panel", Engine::Image::Type::Sliced)->SetRaycastTarget(true);
    UiBuilder::AddText(UiBuilder::TopRect("Title", card->transform(), 56.0f, {600.0f, 88.0f}), "Leaderboard",
                       64.0f, Ink, true);
    Engine::Text* countdown =
        UiBuilder::AddText(UiBuilder::TopRect("Time Left", card->transform(), 152.0f, {744.0f, 60.0f}),
                           UserInterface::LeaderBoardWeek::Text(
                               UserInterface::LeaderBoardWeek::CalculateTime(Engine::Clock::Now())),
                           40.0f, AccentDark, true);
    countdown->SetWrapping(false);

    Engine::RectTransform* podium = UiBuilder::TopRect("Podium", card->transform(), PodiumTop, PodiumSize);
    UiBuilder::AddImage(podium, "Sprites/UI/Podium");
    std::array<Engine::GameObject*, 3> places{};
    for (int k = 0; k < 3; ++k)
        places[static_cast<std::size_t>(k)] = BuildPlace(card->transform(), k);

    Engine::RectTransform* content = nullptr;
    Engine::ScrollRect* scroll = BuildList(card->transform(), content);

    Engine::Button* close = BuildClose(card->transform());
    // The listener keeps a handle instead of the raw pointer, so a press without a living manager
    // does nothing.
    Engine::Ref<UserInterface::UIManager> target = manager;
    close->onClick.AddListener([target] {
        if (target) target->OnClickHideLeaderBoard();
    });

    auto* board = Engine::GameObject::Create("LeaderBoard")->AddComponent<UserInterface::LeaderBoard>();
    board->UIManager = manager;
    board->Popup = popup->gameObject();
    board->LBDisplayTime = countdown;
    // The array follows the order of Steps, so index 0 is the winner and not the leftmost place.
    board->PlayerOne = places[0];
    board->PlayerTwo = places[1];
    board->PlayerThree = places[2];
    board->LBScrollRect = scroll;
    board->Content = content;
    board->RowStep = RowStep;

    // Outside the null check, so that the popup starts hidden even when there is no manager to
    // store it in.
    popup->gameObject()->SetActive(false);
    if (manager != nullptr) {
        manager->PopupScreens[static_cast<std::size_t>(UserInterface::UIPopupScreen::LeaderBoard)] =
            popup->gameObject();
        manager->LBCloseButton = close->gameObject();
        manager->BackgroundGO = background->gameObject();
        manager->LeaderBoard = board;
    }
}

} // namespace Varnet::Scenes

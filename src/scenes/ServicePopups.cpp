/*
 * Builds the object trees of two modal cards and a notice, and hands their parts to the components
 * that run them. For a card, shared helpers make the holder, backdrop and panel and fill the panel
 * with text and two buttons; the component then goes on the holder and receives pointers to the
 * parts. The card object is switched off last and the holder is not, so the component never sits
 * on the object being hidden. The notice gets its tree from UiBuilder and needs only the wiring.
 */
#include "scenes/ServicePopups.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/UiBuilder.h"
#include "ui/ConsentPopup.h"
#include "ui/ReviewCard.h"
#include "ui/ShareNotice.h"

namespace Varnet::Scenes {

namespace {
// The palette's ink, the backdrop's shadow at 55 % and the reward gold.
constexpr Engine::Color Ink{0.27f, 0.31f, 0.38f};
constexpr Engine::Color Backdrop{0.13f, 0.15f, 0.22f, 0.55f};
constexpr Engine::Color Gold{0.97f, 0.78f, 0.36f};
constexpr Engine::Color Accent{0.36f, 0.66f, 0.64f};

// The card: 48 px from the screen's edges on the reference canvas, content 48 px inside it.
constexpr float CardWidth = 984.0f;
constexpr float ContentWidth = 864.0f;
constexpr float ButtonHeight = 144.0f;
// Centres of the two buttons above the card's bottom edge: 48 px margin, 24 px between.
constexpr float SecondaryButtonY = 48.0f + ButtonHeight / 2.0f;
// The centres come to 48 + 72 = 120 and 120 + 144 + 24 = 288, so the pair fills a panel up to 360
// above its bottom edge and body text has to end higher than that.
constexpr float PrimaryButtonY = SecondaryButtonY + ButtonHeight + 24.0f;

// The group sits on the card object, so it spans backdrop and panel together; the panel is the
// parent for all contents.
struct Card {
    Engine::GameObject* holder;
    Engine::GameObject* card;
    Engine::CanvasGroup* group;
    Engine::RectTransform* panel;
};

// A full-screen holder, and below it the card (inactive): a backdrop that takes every touch and
// the white panel, centred.
Card BuildCard(Engine::Canvas* canvas, const std::string& name, float height, const std::string& title,
               float titleTop) {
    Engine::RectTransform* holder = UiBuilder::StretchRect(name, canvas->transform(), 0, 0, 0, 0);
    Engine::RectTransform* card = UiBuilder::StretchRect("Card", holder->transform(), 0, 0, 0, 0);
    auto* group = card->gameObject()->AddComponent<Engine::CanvasGroup>();
    // Made before the panel, so the panel comes later among the siblings and is drawn over it.
    Engine::Image* backdrop =
        UiBuilder::AddImage(UiBuilder::StretchRect("Backdrop", card->transform(), 0, 0, 0, 0),
                            "Sprites/UI/White", Engine::Image::Type::Simple, Backdrop);
    backdrop->SetRaycastTarget(true);
    Engine::RectTransform* panel =
        UiBuilder::PointRect("Panel", card->transform(), {0.5f, 0.5f}, {CardWidth, height});
    UiBuilder::AddImage(panel, "Sprites/UI/Panel", Engine::Image::Type::Sliced)->SetRaycastTarget(true);
    UiBuilder::AddText(UiBuilder::TopRect("Title", panel->transform(), titleTop, {ContentWidth, 96.0f}),
                       title, 64.0f, Ink, true);
    return {holder->gameObject(), card->gameObject(), group, panel};
}

// The top offset counts down from the panel's upper edge while buttons count up from the lower
// one, so a change of panel height widens or narrows the gap between them.
Engine::Text* AddBody(const Card& card, float top, float height, const std::string& text) {
    return UiBuilder::AddText(
        UiBuilder::TopRect("Body", card.panel->transform(), top, {ContentWidth, height}), text, 44.0f, Ink);
}

Engine::Button* AddButton(const Card& card, const std::string& name, float centreY, const std::string& label,
                          bool primary) {
    Engine::RectTransform* rect = UiBuilder::PointRect(name, card.panel->transform(), {0.5f, 0.0f},
                                                       {ContentWidth, ButtonHeight}, {0, centreY});
    Engine::Image* face =
        UiBuilder::AddImage(rect, primary ? "Sprites/UI/Button Primary" : "Sprites/UI/Button Secondary",
                            Engine::Image::Type::Sliced);
    face->SetRaycastTarget(true);
    // The 8 units kept free at the bottom raise the label's centre by 4.
    UiBuilder::AddText(UiBuilder::StretchRect("Label", rect->transform(), 0, 8, 0, 0), label, 48.0f, Ink,
                       true);
    auto* button = rect->gameObject()->AddComponent<Engine::Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.95f);
    return button;
}
} // namespace

void ServicePopups::BuildConsentPopup(Engine::Canvas* canvas) {
    // From the top: icon 72 to 168, title to 264, body 288 to 648. The buttons begin at 1080 - 360
    // = 720, which leaves 72 under the body.
    const float height = 1080.0f;
    Card card = BuildCard(canvas, "Consent Popup", height, UserInterface::ConsentPopup::Title, 168.0f);
    UiBuilder::AddImage(UiBuilder::TopRect("Icon", card.panel->transform(), 72.0f, {96.0f, 96.0f}),
                        "Sprites/UI/Icons/Info", Engine::Image::Type::Simple, Accent);
    AddBody(card, 288.0f, 360.0f, UserInterface::ConsentPopup::Body);
    auto* popup = card.holder->AddComponent<UserInterface::ConsentPopup>();
    popup->Card = card.card;
    popup->Group = card.group;
    popup->Panel = card.panel;
    popup->YesButton =
        AddButton(card, "Yes Button", PrimaryButtonY, UserInterface::ConsentPopup::YesLabel, true);
    popup->NoButton =
        AddButton(card, "No Button", SecondaryButtonY, UserInterface::ConsentPopup::NoLabel, false);
    card.card->SetActive(false);
}

void ServicePopups::BuildReviewCard(Engine::Canvas* canvas) {
    // From the top: stars 80 to 192, title 216 to 312, body 336 to 516, buttons from 960 - 360 =
    // 600.
    const float height = 960.0f;
    Card card = BuildCard(canvas, "Review Card", height, UserInterface::ReviewCard::Title, 216.0f);
    Engine::RectTransform* stars =
        UiBuilder::TopRect("Stars", card.panel->transform(), 80.0f, {600.0f, 112.0f});
    // The offsets run -240, -120, 0, 120, 240; at 104 wide the stars stand 16 apart and span 584
    // of the strip's 600.
    for (int i = 0; i < 5; ++i)
        UiBuilder::AddImage(UiBuilder::PointRect("Star", stars->transform(), {0.5f, 0.5f}, {104.0f, 104.0f},
                                                 {(static_cast<float>(i) - 2.0f) * 120.0f, 0.0f}),
                            "Sprites/UI/Star Filled", Engine::Image::Type::Simple, Gold);
    AddBody(card, 336.0f, 180.0f, UserInterface::ReviewCard::Body);
    auto* review = card.holder->AddComponent<UserInterface::ReviewCard>();
    review->Card = card.card;
    review->Group = card.group;
    review->Panel = card.panel;
    review->RateButton =
        AddButton(card, "Rate Button", PrimaryButtonY, UserInterface::ReviewCard::RateLabel, true);
    review->LaterButton =
        AddButton(card, "Later Button", SecondaryButtonY, UserInterface::ReviewCard::LaterLabel, false);
    card.card->SetActive(false);
}

void ServicePopups::BuildShareNotice(Engine::Canvas* canvas) {
    const UiBuilder::Notice card =
        UiBuilder::BuildNotice(canvas, "Share Notice", "Sprites/UI/Icons/Share", Accent, Ink);
    auto* notice = card.Holder->gameObject()->AddComponent<UserInterface::ShareNotice>();
    notice->Banner = card.Banner;
    notice->Message = card.Message;
    notice->Group = card.Group;
}

} // namespace Varnet::Scenes

#include "scenes/ShowcaseScene.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/tweens/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/UiBuilder.h"
#include "scenes/WorldPin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace Varnet::Scenes {

namespace {

using namespace Engine;

// The reference screen shows the camera's 10 world units over 1920 pixels, and the canvas is
// one unit per pixel there, so world art is laid out at 192 canvas units per world unit.
constexpr float UnitsPerWorldUnit = 192.0f;
constexpr float CardWidth = 984.0f;

// The interface's restrained colours; the pieces bring the strong ones.
namespace Tone {
constexpr Color PaperShade{0.918f, 0.902f, 0.878f};
constexpr Color Ink{0.27f, 0.31f, 0.38f};
constexpr Color InkSoft{0.57f, 0.6f, 0.66f};
constexpr Color Accent{0.36f, 0.66f, 0.64f};
constexpr Color Coral{0.93f, 0.55f, 0.49f};
constexpr Color Peach{0.98f, 0.75f, 0.62f};
constexpr Color Gold{0.97f, 0.78f, 0.36f};
constexpr Color Mint{0.58f, 0.83f, 0.73f};
constexpr Color Sky{0.55f, 0.73f, 0.92f};
constexpr Color Lavender{0.68f, 0.65f, 0.88f};
constexpr Color BackdropTop{0.96f, 0.95f, 0.93f};
constexpr Color BackdropBottom{0.88f, 0.9f, 0.94f};
} // namespace Tone

// Piece art: body 4 has tabs up and down and notches left and right, so upright and
// quarter-turned copies side by side interlock. Shadows are drawn per orientation.
constexpr const char* PieceBody = "Sprites/Pieces/Theme 1/Pieces/4";
constexpr const char* ShadowUpright = "Sprites/Pieces/Theme 1/Shadows/A1";
constexpr const char* ShadowTurned = "Sprites/Pieces/Theme 1/Shadows/A2";
constexpr float TurnedDegrees = -90.0f;

Color Along(const Color* keys, int count, float t) {
    t = Mathf::Clamp(t, 0.0f, 1.0f) * static_cast<float>(count - 1);
    int i = std::min(static_cast<int>(t), count - 2);
    return Color::Lerp(keys[i], keys[i + 1], t - static_cast<float>(i));
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Put(Texture& t, int x, int y, Color c) {
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)) * 4;
    t.pixels()[i] = Byte(c.r);
    t.pixels()[i + 1] = Byte(c.g);
    t.pixels()[i + 2] = Byte(c.b);
    t.pixels()[i + 3] = Byte(c.a);
}

// How much of pixel (x, y) a rounded square of side n and corner radius r covers.
float RoundedCoverage(int x, int y, int n, float r) {
    float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f, size = static_cast<float>(n);
    float dx = std::max({r - px, px - (size - r), 0.0f});
    float dy = std::max({r - py, py - (size - r), 0.0f});
    return Mathf::Clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

// The backdrop: warm at the top, cool at the bottom, spanning the camera's height exactly.
std::shared_ptr<const Sprite> Backdrop(float worldHeight) {
    constexpr int h = 256;
    auto t = std::make_shared<Texture>(4, h, "Showcase Backdrop");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 4; ++x)
            Put(*t, x, y,
                Color::Lerp(Tone::BackdropTop, Tone::BackdropBottom, static_cast<float>(y) / (h - 1)));
    return Sprite::Create(t, Rect(0, 0, 4, h), {0.5f, 0.5f}, static_cast<float>(h) / worldHeight, {},
                          "Showcase Backdrop");
}

// A rounded chip painted with the four-corner gradient a level of that colour would show.
std::shared_ptr<const Sprite> GradientChip(Color topLeft, Color topRight, Color bottomLeft, Color bottomRight,
                                           const std::string& name) {
    constexpr int n = 96;
    auto t = std::make_shared<Texture>(n, n, name);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
            Color c =
                Color::Lerp(Color::Lerp(topLeft, topRight, u), Color::Lerp(bottomLeft, bottomRight, u), v);
            Put(*t, x, y, c.WithAlpha(RoundedCoverage(x, y, n, 28.0f)));
        }
    return Sprite::Create(t, Rect(0, 0, n, n), {0.5f, 0.5f}, 100.0f, {}, name);
}

std::shared_ptr<const Sprite> Disc() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n, "Showcase Disc");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            Put(*t, x, y, Color::White().WithAlpha(RoundedCoverage(x, y, n, n / 2.0f)));
    return Sprite::Create(t, Rect(0, 0, n, n), {0.5f, 0.5f}, 100.0f, {}, "Showcase Disc");
}

std::shared_ptr<const Sprite> Load(const std::string& path) {
    return Resources::Load<Sprite>(path);
}

// The same art at `factor` times its pixels per unit: slim rows whose corners would otherwise
// eat their height, and canvas art in the world at the size it has on the canvas.
std::shared_ptr<const Sprite> Shrunk(const std::string& path, float factor) {
    auto full = Load(path);
    if (!full) return nullptr;
    return Sprite::Create(full->texture(), full->rect(), full->pivot(), full->pixelsPerUnit() * factor,
                          full->border(), full->name());
}

GameObject* Child(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    return go;
}

// ---- world ------------------------------------------------------------------------------------

SpriteRenderer* WorldSprite(const std::string& name, Transform* parent, std::shared_ptr<const Sprite> sprite,
                            Vector2 at, int order, Color color = Color::White(), float scale = 1.0f,
                            float degrees = 0.0f) {
    GameObject* go = Child(name, parent);
    go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    go->transform()->SetLocalScale({scale, scale, 1.0f});
    go->transform()->SetLocalEulerZ(degrees);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetSortingOrder(order);
    r->SetColor(color);
    return r;
}

SpriteRenderer* WorldPanel(const std::string& name, Transform* parent, std::shared_ptr<const Sprite> sprite,
                           Vector2 at, Vector2 size, int order, Color color = Color::White()) {
    SpriteRenderer* r = WorldSprite(name, parent, std::move(sprite), at, order, color);
    r->SetDrawMode(SpriteDrawMode::Sliced);
    r->SetSize(size);
    return r;
}

// A piece as the board shows it: its shadow first, so at an equal draw order the piece covers
// its own shadow and the shadow falls on whatever came before.
GameObject* Piece(const std::string& name, Transform* parent, Vector2 at, float scale, bool turned, int order,
                  Color color, bool masked) {
    GameObject* piece = Child(name, parent);
    piece->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    piece->transform()->SetLocalScale({scale, scale, 1.0f});
    SpriteRenderer* shadow =
        WorldSprite("Shadow", piece->transform(), Load(turned ? ShadowTurned : ShadowUpright), {}, order);
    SpriteRenderer* body = WorldSprite("Body", piece->transform(), Load(PieceBody), {}, order, color, 1.0f,
                                       turned ? TurnedDegrees : 0.0f);
    if (masked) {
        shadow->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
        body->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    }
    return piece;
}

// The world cards wear the canvas panels' art at the canvas's size, so both kinds match.
std::shared_ptr<const Sprite> CardArt() {
    return Shrunk("Sprites/UI/Panel", UnitsPerWorldUnit / 100.0f);
}

GameObject* PinnedGroup(const std::string& name, RectTransform* slot, Camera* camera) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<WorldPin>()->Pin(slot, camera, slot->size().y / UnitsPerWorldUnit);
    return root;
}

// ---- UI ---------------------------------------------------------------------------------------

// A card caption: a bold title at the top left and a quiet hint at the top right.
void Caption(RectTransform* card, const std::string& title, const std::string& hint) {
    RectTransform* t = UiBuilder::Rect("Title", card->transform());
    t->SetAnchors({0, 1}, {0, 1});
    t->SetPivot({0, 1});
    t->SetSizeDelta({420, 50});
    t->SetAnchoredPosition({60, -36});
    UiBuilder::AddText(t, title, 36, Tone::Ink, true, TextAnchor::MiddleLeft);
    RectTransform* h = UiBuilder::Rect("Hint", card->transform());
    h->SetAnchors({1, 1}, {1, 1});
    h->SetPivot({1, 1});
    h->SetSizeDelta({480, 50});
    h->SetAnchoredPosition({-60, -36});
    UiBuilder::AddText(h, hint, 26, Tone::InkSoft, false, TextAnchor::MiddleRight);
}

// A teal title chip centred at the top of a panel.
void PanelHeader(RectTransform* panel, const std::string& title) {
    RectTransform* header = UiBuilder::TopRect("Header", panel->transform(), 30, {400, 120});
    UiBuilder::AddImage(header, "Sprites/UI/Panel Header", Image::Type::Sliced);
    // The chip's face sits above its lip and shadow.
    UiBuilder::AddText(UiBuilder::StretchRect("Label", header->transform(), 0, 22, 0, 6), title, 44,
                       Color::White(), true);
}

// ---- the sections -----------------------------------------------------------------------------

Camera* BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::Lerp(Tone::BackdropTop, Tone::BackdropBottom, 0.5f));

    GameObject* backdrop = GameObject::Create("Backdrop");
    // Wide enough for any screen the camera's 10 units of height can be stretched across.
    backdrop->transform()->SetLocalScale({200, 1, 1});
    backdrop->AddComponent<SpriteRenderer>()->SetSprite(Backdrop(2.0f * camera->orthographicSize()));
    backdrop->GetComponent<SpriteRenderer>()->SetSortingOrder(-100);

    // Soft out-of-focus light behind the cards.
    struct Bokeh {
        float x, y, scale, alpha;
    };
    const Bokeh bokeh[] = {{-2.3f, 4.3f, 2.4f, 0.55f},
                           {2.4f, 3.2f, 3.2f, 0.45f},
                           {-2.6f, -0.6f, 2.8f, 0.4f},
                           {2.2f, -3.4f, 3.6f, 0.35f},
                           {-1.2f, -4.6f, 2.2f, 0.4f}};
    auto glow = Load("Sprites/Particles/Bokeh");
    GameObject* lights = GameObject::Create("Bokeh");
    int i = 0;
    for (const Bokeh& b : bokeh)
        WorldSprite("Bokeh " + std::to_string(++i), lights->transform(), glow, {b.x, b.y}, -90,
                    Color::White().WithAlpha(b.alpha), b.scale);
    return camera;
}

RectTransform* BuildCanvas() {
    GameObject* go = GameObject::Create("Canvas");
    auto* rt = go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    return rt;
}

void BuildTitle(RectTransform* canvas) {
    RectTransform* banner = UiBuilder::TopRect("Title Banner", canvas->transform(), 16, {640, 176});
    UiBuilder::AddImage(banner, "Sprites/UI/Banner", Image::Type::Sliced);
    // The ribbon's band is its upper part; the tails hang below it.
    UiBuilder::AddText(UiBuilder::StretchRect("Label", banner->transform(), 0, 50, 0, 22), "Prismory", 60,
                       Color::White(), true);
}

// Five pieces that overlap their neighbours, each showing its draw order: the higher order is
// on top, and of two equal ones the later in the hierarchy.
void BuildDrawOrderCard(RectTransform* canvas, Camera* camera) {
    RectTransform* card = UiBuilder::TopRect("Draw Order Card", canvas->transform(), 178, {CardWidth, 320});
    Caption(card, "Draw order", "higher on top, ties by hierarchy");
    GameObject* world = PinnedGroup("Draw Order", card, camera);
    Vector2 cardSize = card->size() / UnitsPerWorldUnit;
    WorldPanel("Card", world->transform(), CardArt(), {}, cardSize, -10);

    struct Stacked {
        int order;
        Color color;
    };
    const Stacked pieces[] = {
        {2, Tone::Coral}, {1, Tone::Peach}, {3, Tone::Gold}, {1, Tone::Mint}, {1, Tone::Sky}};
    constexpr float scale = 0.8f, spacing = 0.74f, y = -28.0f / UnitsPerWorldUnit;
    for (int i = 0; i < 5; ++i) {
        float x = (static_cast<float>(i) - 2.0f) * spacing;
        const Stacked& p = pieces[i];
        Piece("Piece " + std::to_string(i + 1), world->transform(), {x, y}, scale, true, p.order, p.color,
              false);
        RectTransform* label =
            UiBuilder::PointRect("Order " + std::to_string(i + 1), card->transform(), {0.5f, 0.5f}, {80, 60},
                                 Vector2(x, y) * UnitsPerWorldUnit);
        UiBuilder::AddText(label, std::to_string(p.order), 44, Tone::Ink.WithAlpha(0.85f), true);
    }
}

// A strip of interlocking pieces that glides to and fro behind a window: only what is inside
// the sprite mask shows.
void BuildMaskCard(RectTransform* canvas, Camera* camera) {
    RectTransform* card = UiBuilder::TopRect("Mask Card", canvas->transform(), 504, {CardWidth, 290});
    Caption(card, "Sprite mask", "only the window shows");
    GameObject* world = PinnedGroup("Sprite Mask", card, camera);
    Vector2 cardSize = card->size() / UnitsPerWorldUnit;
    WorldPanel("Card", world->transform(), CardArt(), {}, cardSize, -10);

    const Vector2 windowAt{0.0f, -23.0f / UnitsPerWorldUnit};
    const Vector2 windowSize{(CardWidth - 120.0f) / UnitsPerWorldUnit, 136.0f / UnitsPerWorldUnit};
    // Its borders come out at whole pixels on the reference screen and at half of it, where
    // slices at fractions of a pixel would leave hairlines between them.
    WorldPanel("Window", world->transform(), Shrunk("Sprites/Board Background", 0.96f), windowAt, windowSize,
               -5, Tone::PaperShade);
    GameObject* mask = Child("Window Mask", world->transform());
    mask->transform()->SetLocalPosition({windowAt.x, windowAt.y, 0});
    mask->transform()->SetLocalScale({windowSize.x, windowSize.y, 1});
    mask->AddComponent<SpriteMask>()->SetSprite(Load("Sprites/Tray Mask"));

    GameObject* strip = Child("Strip", world->transform());
    const Color keys[] = {Tone::Coral, Tone::Gold, Tone::Mint, Tone::Sky, Tone::Lavender};
    constexpr int count = 16;
    constexpr float body = 0.4f; // world units of one piece's body, tabs aside
    for (int i = 0; i < count; ++i) {
        float x = (static_cast<float>(i) - (count - 1) / 2.0f) * body;
        Color c = Along(keys, 5, static_cast<float>(i) / (count - 1));
        Piece("Piece " + std::to_string(i + 1), strip->transform(), {x, 0}, body, i % 2 == 1, 10, c, true);
    }
    strip->transform()->SetLocalPosition({windowAt.x - body, windowAt.y, 0});
    Tweens::LocalMoveX(strip->transform(), windowAt.x + body, 2.4f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

// The sliced panel with the widgets: rich text, a button that counts its taps and a slider
// bound to a label and a colour.
void BuildWidgetsPanel(RectTransform* canvas) {
    RectTransform* panel = UiBuilder::TopRect("Widgets Panel", canvas->transform(), 800, {CardWidth, 480});
    UiBuilder::AddImage(panel, "Sprites/UI/Panel", Image::Type::Sliced);
    PanelHeader(panel, "Widgets");

    UiBuilder::AddText(UiBuilder::TopRect("Rich Text", panel->transform(), 150, {860, 70}),
                       "A <b>calm</b> puzzle of <color=#5BA8A3>soft</color> <size=54>gradients</size>", 40,
                       Tone::Ink);

    RectTransform* buttonRect = UiBuilder::TopRect("Tap Button", panel->transform(), 236, {380, 172}, -238);
    Image* face = UiBuilder::AddImage(buttonRect, "Sprites/UI/Button Primary", Image::Type::Sliced);
    face->SetRaycastTarget(true);
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    button->SetPressedScale(0.94f);
    button->SetClickPunch({0.12f, 0.12f, 0.0f}, 0.35f);
    Text* label = UiBuilder::AddText(UiBuilder::StretchRect("Label", buttonRect->transform(), 0, 34, 0, 10),
                                     "Tap me", 46, Color::White(), true);
    Ref<Text> labelRef(label);
    button->onClick.AddListener([labelRef, taps = 0]() mutable {
        ++taps;
        if (labelRef) labelRef->SetText("Taps: " + std::to_string(taps));
    });

    // The slider's column: a colour dot, its name and its value above the track.
    RectTransform* column = UiBuilder::TopRect("Warmth", panel->transform(), 248, {460, 172}, 200);
    Image* dot = UiBuilder::AddImage(
        UiBuilder::PointRect("Dot", column->transform(), {0, 1}, {34, 34}, {17, -30}), Disc());
    UiBuilder::AddText(UiBuilder::PointRect("Name", column->transform(), {0, 1}, {300, 56}, {200, -30}),
                       "Warmth", 34, Tone::Ink, true, TextAnchor::MiddleLeft);
    Text* value =
        UiBuilder::AddText(UiBuilder::PointRect("Value", column->transform(), {1, 1}, {160, 56}, {-80, -30}),
                           "", 34, Tone::Accent, true, TextAnchor::MiddleRight);

    RectTransform* sliderRect = UiBuilder::TopRect("Slider", column->transform(), 72, {460, 88});
    // An invisible face as wide and tall as the handle, so a thumb need not hit the thin track.
    UiBuilder::AddImage(sliderRect, std::shared_ptr<const Sprite>(), Image::Type::Simple, Color::Clear())
        ->SetRaycastTarget(true);
    auto* slider = sliderRect->gameObject()->AddComponent<Slider>();
    constexpr float knob = 44.0f; // the handle's radius; the value runs between its centres
    UiBuilder::AddImage(UiBuilder::StretchRect("Track", sliderRect->transform(), 0, 24, 0, 24),
                        "Sprites/UI/Slider Track", Image::Type::Sliced);
    RectTransform* fillArea =
        UiBuilder::StretchRect("Fill Area", sliderRect->transform(), knob, 24, knob, 24);
    RectTransform* fill = UiBuilder::Rect("Fill", fillArea->transform());
    fill->SetPivot({1.0f, 0.5f});
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({knob, 0}); // reaches back to the track's rounded start
    UiBuilder::AddImage(fill, "Sprites/UI/Slider Fill", Image::Type::Sliced);
    RectTransform* handleArea =
        UiBuilder::StretchRect("Handle Area", sliderRect->transform(), knob, 0, knob, 0);
    RectTransform* handle = UiBuilder::Rect("Handle", handleArea->transform());
    handle->SetAnchors({0, 0}, {0, 1});
    handle->SetSizeDelta({2 * knob + 8, 8});
    UiBuilder::AddImage(handle, "Sprites/UI/Slider Handle");
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);

    Ref<Text> valueRef(value);
    Ref<Image> dotRef(dot);
    auto show = [valueRef, dotRef](float v) {
        static constexpr Color warmth[] = {Tone::Sky, Tone::Mint, Tone::Gold, Tone::Coral};
        if (valueRef) valueRef->SetText(std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%");
        if (dotRef) dotRef->SetColor(Along(warmth, 4, v));
    };
    slider->onValueChanged.AddListener(show);
    slider->SetValueWithoutNotify(0.4f);
    show(slider->value());
}

// Twenty levels in a list that scrolls by drag, each with its gradient and its stars.
void BuildListPanel(RectTransform* canvas) {
    constexpr float top = 1290.0f, bottomMargin = 20.0f;
    RectTransform* panel = UiBuilder::Rect("Levels Panel", canvas->transform());
    // Fixed top, bottom kept near the screen's edge: a taller phone shows more rows.
    panel->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    panel->SetPivot({0.5f, 1.0f});
    panel->SetSizeDelta({CardWidth, -(top + bottomMargin)});
    panel->SetAnchoredPosition({0, -top});
    UiBuilder::AddImage(panel, "Sprites/UI/Panel", Image::Type::Sliced);
    PanelHeader(panel, "Levels");

    RectTransform* well = UiBuilder::StretchRect("Well", panel->transform(), 56, 54, 56, 150);
    UiBuilder::AddImage(well, "Sprites/UI/Panel Inset", Image::Type::Sliced);
    RectTransform* view = UiBuilder::StretchRect("List View", well->transform(), 0, 10, 0, 10);
    UiBuilder::AddImage(view, std::shared_ptr<const Sprite>(), Image::Type::Simple, Color::Clear())
        ->SetRaycastTarget(true);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);

    RectTransform* content = UiBuilder::Rect("Content", view->transform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({18, 18, 8, 8});
    layout->SetSpacing(8);
    layout->SetChildControlWidth(true);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);

    const char* names[] = {"Dawn",    "Mist",  "Lagoon", "Meadow", "Dune",  "Harbour", "Orchard",
                           "Glacier", "Ember", "Tide",   "Fern",   "Lilac", "Canyon",  "Aurora",
                           "Pebble",  "Reef",  "Willow", "Haze",   "Coral", "Dusk"};
    constexpr int current = 3; // the first level not yet played
    auto row = Shrunk("Sprites/UI/Leaderboard Row", 2.0f);
    auto rowHighlight = Shrunk("Sprites/UI/Leaderboard Row Highlight", 2.0f);
    auto starOn = Load("Sprites/UI/Star Filled");
    auto starOff = Load("Sprites/UI/Star Empty");
    for (int i = 0; i < 20; ++i) {
        int level = i + 1;
        RectTransform* r =
            UiBuilder::PointRect("Row " + std::to_string(level), content->transform(), {0.5f, 1}, {800, 100});
        UiBuilder::AddImage(r, level == current ? rowHighlight : row, Image::Type::Sliced)
            ->SetRaycastTarget(true);

        // Each level's four corners walk round the colour wheel, soft and light.
        float h = std::fmod(0.02f + 0.047f * static_cast<float>(i), 1.0f);
        auto hue = [&](float dh, float s, float v) { return Color::HSVToRGB(std::fmod(h + dh, 1.0f), s, v); };
        UiBuilder::AddImage(UiBuilder::PointRect("Swatch", r->transform(), {0, 0.5f}, {64, 64}, {58, 4}),
                            GradientChip(hue(0.0f, 0.42f, 0.98f), hue(0.07f, 0.45f, 0.96f),
                                         hue(0.16f, 0.4f, 0.94f), hue(0.24f, 0.46f, 0.9f),
                                         "Swatch " + std::to_string(level)));
        RectTransform* title = UiBuilder::PointRect("Title", r->transform(), {0, 0.5f}, {360, 44}, {290, 18});
        UiBuilder::AddText(title, "Level " + std::to_string(level), 32, Tone::Ink, true,
                           TextAnchor::MiddleLeft);
        RectTransform* name = UiBuilder::PointRect("Name", r->transform(), {0, 0.5f}, {360, 36}, {290, -16});
        UiBuilder::AddText(name, names[i], 26, Tone::InkSoft, false, TextAnchor::MiddleLeft);

        int stars = level < current ? 1 + (level * 7) % 3 : 0;
        for (int s = 0; s < 3; ++s)
            UiBuilder::AddImage(UiBuilder::PointRect("Star " + std::to_string(s + 1), r->transform(),
                                                     {1, 0.5f}, {44, 44},
                                                     {-140.0f + 48.0f * static_cast<float>(s), 4}),
                                s < stars ? starOn : starOff);
    }
}

} // namespace

void ShowcaseScene::Register() {
    Engine::Runtime::RegisterScene(Name, &ShowcaseScene::Build);
}

void ShowcaseScene::Build() {
    Engine::Camera* camera = BuildCamera();
    Engine::RectTransform* canvas = BuildCanvas();
    BuildTitle(canvas);
    BuildDrawOrderCard(canvas, camera);
    BuildMaskCard(canvas, camera);
    BuildWidgetsPanel(canvas);
    BuildListPanel(canvas);
    Engine::Debug::Log("Scene Showcase built");
}

} // namespace Varnet::Scenes

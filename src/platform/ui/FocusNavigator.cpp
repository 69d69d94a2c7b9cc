/*
 * Moves a keyboard focus among the selectable controls and draws a ring round the focused one.
 * Each LateUpdate asks the provider for the current root, swaps the remembered focus when that
 * root has changed, drops a focus that is no longer usable, then acts on the keys and places the
 * ring last. Tab follows the reading order while the arrows pick by distance and direction, both
 * over the same candidate list. Focus and ring are separate states: _Focused says which control is
 * next to act, _Showing whether the player sees it, and a tap clears only the second.
 */
#include "platform/ui/FocusNavigator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Below this a control is faded out (a popup not yet in, a hidden badge): it takes no focus.
constexpr float VisibleAlpha = 0.01f;
// Room left between a control scrolled into view and the edge of its list.
constexpr float ScrollMargin = 24.0f;

// A key already marked as used this frame counts as not pressed, so one key press does not act
// twice.
bool KeyPressed(KeyCode key) {
    return Input::GetKeyDown(key) && !Input::KeyUsed(key);
}

// Looks at all touches, not just the first, since a second finger landing is a tap as well.
bool Tapped() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}

} // namespace

void FocusNavigator::SetRootProvider(RootProvider provider) {
    _Root = std::move(provider);
}

// Takes the first control in view in reading order and shows the ring at once, with no key needed.
// When nothing qualifies, the old focus is cleared rather than left on a control outside this
// root.
void FocusNavigator::FocusFirstUnder(GameObject* root) {
    const std::vector<Candidate> order = InView(InReadingOrder(CandidatesUnder(root)));
    if (order.empty()) {
        ClearFocus();
        return;
    }
    _Showing = true;
    Focus(order.front().Control);
}

void FocusNavigator::ClearFocus() {
    _Focused = Ref<Selectable>{};
    _Showing = false;
}

// The first Get reaches the stored Ref, the second the control it refers to, which may be null.
Selectable* FocusNavigator::Focused() {
    return _Focused.Get().Get();
}

bool FocusNavigator::Showing() {
    return _Showing && Focused() != nullptr;
}

GameObject* FocusNavigator::Ring() const {
    Image* ring = _Ring.Get();
    return ring != nullptr ? ring->gameObject() : nullptr;
}

// Returns indices into rects, row by row from the top and left to right within a row. Rects are
// first sorted by top edge; a row then runs until a rect's centre lies below the bottom of the
// row's first rect. If that first rect spans 90 to 110, one centred at 95 joins its row and one
// centred at 80 starts the next.
std::vector<int> FocusNavigator::ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<int> byTop(rects.size());
    for (std::size_t i = 0; i < rects.size(); ++i)
        byTop[i] = static_cast<int>(i);
    // Must be stable: InReadingOrder gives all controls of a list the same rect and counts on
    // equal ones keeping their order.
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) {
        return rects[static_cast<std::size_t>(a)].yMax() > rects[static_cast<std::size_t>(b)].yMax();
    });
    std::vector<int> order;
    order.reserve(rects.size());
    std::size_t rowStart = 0;
    // Runs one step past the end to close the last row. The size test comes first, so byTop is not
    // read there, and an empty input yields an empty order.
    for (std::size_t i = 0; i <= byTop.size(); ++i) {
        const bool rowEnds = i == byTop.size() || rects[static_cast<std::size_t>(byTop[i])].center().y <
                                                      rects[static_cast<std::size_t>(byTop[rowStart])].yMin();
        if (!rowEnds) continue;
        std::vector<int> row(byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                             byTop.begin() + static_cast<std::ptrdiff_t>(i));
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) {
            return rects[static_cast<std::size_t>(a)].center().x <
                   rects[static_cast<std::size_t>(b)].center().x;
        });
        order.insert(order.end(), row.begin(), row.end());
        rowStart = i;
    }
    return order;
}

// Scores each rect by the distance between centres along the direction plus twice the distance
// across it; the lowest wins. Going right, a control 100 along and level scores 100 and beats one
// 40 along and 50 across, which scores 140. An index outside the list gives no answer.
std::optional<int> FocusNavigator::Nearest(const std::vector<Rect>& rects, int from, Direction direction) {
    if (from < 0 || static_cast<std::size_t>(from) >= rects.size()) return std::nullopt;
    const Vector2 origin = rects[static_cast<std::size_t>(from)].center();
    std::optional<int> best;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Vector2 d = rects[i].center() - origin;
        float along = 0.0f, across = 0.0f;
        switch (direction) {
        case Direction::Left:
            along = -d.x, across = d.y;
            break;
        case Direction::Right:
            along = d.x, across = d.y;
            break;
        case Direction::Up:
            along = d.y, across = d.x;
            break;
        case Direction::Down:
            along = -d.y, across = d.x;
            break;
        }
        // A control level with this one (half a unit of slack for rounding) is not "that way".
        if (along <= 0.5f) continue;
        const float score = along + 2.0f * std::abs(across);
        // Strictly less, so on a tie the earlier rect stays.
        if (!best || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

FocusNavigator::Root FocusNavigator::CurrentRoot() {
    const RootProvider& provider = _Root.Get();
    return provider ? provider() : Root{};
}

// Decides whether a control may hold the focus now. A null control is simply not usable, so
// callers can pass Focused() unchecked, and a null root leaves out the subtree test.
bool FocusNavigator::Usable(Selectable* control, GameObject* root) {
    if (control == nullptr || !control->isActiveAndEnabled() || !control->IsInteractable()) return false;
    // Keeps the keys inside the current root: controls behind an open popup do not qualify while
    // the popup is the root.
    if (root != nullptr && !control->transform()->IsChildOf(root->transform())) return false;
    if (CanvasGroup::AlphaAt(control->gameObject()) < VisibleAlpha) return false;
    RectTransform* rect = control->rectTransform();
    if (rect == nullptr || rect->canvas() == nullptr) return false;
    // Screen pixels here, to compare with the screen's size; the candidates' own bounds are in
    // canvas units.
    const Rect bounds = rect->screenRect();
    if (bounds.width <= 0 || bounds.height <= 0) return false;
    // In a scroll list a control out of view is still reachable: the list scrolls to it.
    if (control->GetComponentInParent<ScrollRect>() != nullptr) return true;
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return bounds.Overlaps(screen);
}

std::vector<FocusNavigator::Candidate> FocusNavigator::CandidatesUnder(GameObject* root) {
    std::vector<Selectable*> controls;
    // Without a root the whole active scene is searched, and with no scene either the result is
    // empty.
    if (root != nullptr) {
        controls = root->GetComponentsInChildren<Selectable>();
    } else if (Scene* scene = Scene::Active()) {
        controls = scene->FindObjectsOfType<Selectable>();
    }
    std::vector<Candidate> out;
    for (Selectable* control : controls) {
        if (!Usable(control, root)) continue;
        // Usable has already ruled out a control without a RectTransform or a canvas, so neither
        // is checked again.
        Candidate c{control, control->rectTransform()->canvasRect()};
        c.List = control->GetComponentInParent<ScrollRect>();
        // Judged by the centre: a row more than half hidden behind the view's edge counts as out
        // of view. A control outside any list keeps the default.
        if (RectTransform* view = c.List != nullptr ? c.List->viewport() : nullptr)
            c.InView = view->canvasRect().Contains(c.Bounds.center());
        out.push_back(c);
    }
    return out;
}

std::vector<FocusNavigator::Candidate> FocusNavigator::InView(const std::vector<Candidate>& candidates) {
    std::vector<Candidate> out;
    for (const Candidate& c : candidates)
        if (c.InView) out.push_back(c);
    return out;
}

std::vector<FocusNavigator::Candidate> FocusNavigator::InReadingOrder(std::vector<Candidate> candidates) {
    // Sorts candidates by whatever rect place picks for them, so the same code serves both passes.
    auto ordered = [](const std::vector<Candidate>& in, auto place) {
        std::vector<Rect> rects;
        rects.reserve(in.size());
        for (const Candidate& c : in)
            rects.push_back(place(c));
        std::vector<Candidate> out;
        out.reserve(in.size());
        for (int i : ReadingOrder(rects))
            out.push_back(in[static_cast<std::size_t>(i)]);
        return out;
    };
    // First every control where it reads on the screen, a list's in its view's place (they keep
    // their own order among themselves, as the sort is stable); then each list's run in order.
    std::vector<Candidate> out = ordered(candidates, [](const Candidate& c) {
        RectTransform* view = c.List != nullptr ? c.List->viewport() : nullptr;
        return view != nullptr ? view->canvasRect() : c.Bounds;
    });
    // Each run is a stretch of neighbours sharing a list; it is sorted by real bounds and copied
    // back over the same slots, so the controls around it do not move.
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = start + 1;
        while (end < out.size() && out[end].List == out[start].List)
            ++end;
        if (out[start].List != nullptr) {
            const std::vector<Candidate> run(out.begin() + static_cast<std::ptrdiff_t>(start),
                                             out.begin() + static_cast<std::ptrdiff_t>(end));
            const std::vector<Candidate> sorted = ordered(run, [](const Candidate& c) { return c.Bounds; });
            std::copy(sorted.begin(), sorted.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
        }
        start = end;
    }
    return out;
}

// Leaves _Showing alone; the callers decide whether the ring comes out.
void FocusNavigator::Focus(Selectable* control) {
    _Focused = Ref<Selectable>(control);
    ScrollIntoView(control);
}

void FocusNavigator::Press(Selectable* control) {
    // What a tap's release does: a button's onClick (and its sound and punch), a toggle's flip.
    control->OnPointerClick(PointerEventData{});
}

// Shifts the list's content just far enough to bring the control inside the view with a margin.
// Does nothing for a control outside a list, or a list lacking a viewport or content.
void FocusNavigator::ScrollIntoView(Selectable* control) {
    auto* scroll = control != nullptr ? control->GetComponentInParent<ScrollRect>() : nullptr;
    RectTransform* view = scroll != nullptr ? scroll->viewport() : nullptr;
    RectTransform* content = scroll != nullptr ? scroll->content() : nullptr;
    if (view == nullptr || content == nullptr) return;
    // The control's bounds in the view's own space, where the content's position is measured.
    const auto corners = control->rectTransform()->GetWorldCorners();
    // The box starts at one corner and grows over all of them, so it does not matter which corner
    // comes first or whether the control is turned.
    Vector2 lo = view->CanvasToLocal(corners[0]), hi = lo;
    for (const Vector2& p : corners) {
        const Vector2 l = view->CanvasToLocal(p);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    const Rect shown = scroll->ViewBounds();
    Vector2 delta;
    // Returns the shift for one axis. With a view from 0 to 500, a control at 480 to 560 gets 500
    // - 24 - 560 = -84 and lands at 396 to 476; one at -10 to 70 gets 34 and lands at 24 to 104.
    // The high end is tested first, so it wins when a control is too large for both margins.
    auto fit = [](float low, float high, float viewLow, float viewHigh) {
        if (high + ScrollMargin > viewHigh) return viewHigh - ScrollMargin - high;
        if (low - ScrollMargin < viewLow) return viewLow + ScrollMargin - low;
        return 0.0f;
    };
    // An axis the list does not scroll keeps a zero shift.
    if (scroll->horizontal()) delta.x = fit(lo.x, hi.x, shown.xMin(), shown.xMax());
    if (scroll->vertical()) delta.y = fit(lo.y, hi.y, shown.yMin(), shown.yMax());
    if (delta.x == 0 && delta.y == 0) return;
    // Never past the list's ends: the first and last rows keep their place against the edges.
    delta = delta + scroll->CalculateOffset(delta);
    // Stopped before the content is placed, so a glide still under way does not carry the control
    // off again.
    scroll->StopMovement();
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
}

void FocusNavigator::LateUpdate() {
    const Root current = CurrentRoot();
    GameObject* root = current.Object;
    // On a change of root the focus is stored under the one being left, and the one stored for the
    // new root comes back. Closing a popup thus returns the focus to the button that had it
    // before.
    if (root != _LastRoot.Get()) {
        auto& remembered = _Remembered.Get();
        // Clears entries whose root or control is gone, and the older entry of the root being
        // left, so a root has one entry at most.
        std::erase_if(remembered, [&](const auto& entry) {
            return !entry.first || !entry.second || entry.first.Get() == _LastRoot.Get();
        });
        // Nothing is stored when there was no root, as an entry needs an object to be found by.
        if (Selectable* left = Focused(); left != nullptr && _LastRoot)
            remembered.emplace_back(_LastRoot, Ref<Selectable>(left));
        _LastRoot = Ref<GameObject>(root);
        // Given by FocusFirstUnder this very frame, the focus stays.
        if (!Usable(Focused(), root)) _Focused = Ref<Selectable>{};
        // A passive root restores nothing, and its entry stays for when it is the root and no
        // longer passive.
        for (auto it = remembered.begin(); it != remembered.end() && !current.Passive; ++it) {
            if (it->first.Get() != root) continue;
            if (Usable(it->second.Get(), root)) _Focused = it->second;
            // The entry is used up even if its control was not usable. Erasing invalidates the
            // iterator, so the loop has to end here.
            remembered.erase(it);
            break;
        }
    }
    // The focus itself stays, so the next key brings the ring back on the same control.
    if (Tapped()) _Showing = false;

    Selectable* focused = Focused();
    // The control may have been disabled, faded or moved out of the root since the last frame. If
    // the ring was showing, the step below picks a new control without waiting for a key.
    if (focused != nullptr && !Usable(focused, root)) {
        _Focused = Ref<Selectable>{};
        focused = nullptr;
    }

    const bool left = KeyPressed(KeyCode::Left), right = KeyPressed(KeyCode::Right);
    const bool up = KeyPressed(KeyCode::Up), down = KeyPressed(KeyCode::Down);
    const bool tab = KeyPressed(KeyCode::Tab);
    const bool press = KeyPressed(KeyCode::Enter) || KeyPressed(KeyCode::Space);
    const bool anyKey = left || right || up || down || tab || press;

    // A passive root does not start a focus from the keys, but one already held there goes on
    // working. PlaceRing still runs, to hide a ring left from before.
    if (current.Passive && focused == nullptr) {
        PlaceRing();
        return;
    }
    // Candidates are gathered only when a key or a lost focus needs them, as this walks the
    // controls under the root.
    if (anyKey || (_Showing && focused == nullptr)) {
        std::vector<Candidate> order = InReadingOrder(CandidatesUnder(root));
        if (focused == nullptr || !_Showing) {
            // The first key only brings the ring out, where the player can see what the next does.
            if (anyKey) _Showing = true;
            // Where the player is looking: a list's first row in view, not its first row.
            const std::vector<Candidate> shown = InView(order);
            if (focused == nullptr && !shown.empty()) Focus(shown.front().Control);
        } else if (press) {
            // Comes before the moves, so Enter or Space together with an arrow presses and does
            // not move.
            Press(focused);
        } else if (!order.empty()) {
            const auto at = std::find_if(order.begin(), order.end(),
                                         [&](const Candidate& c) { return c.Control == focused; });
            // -1 stands for a focus missing from the list: Tab then goes to the first control, and
            // the arrows do nothing.
            const int from = at == order.end() ? -1 : static_cast<int>(at - order.begin());
            std::optional<int> next;
            if (tab) {
                // Wraps round: with five controls, Tab on index 4 gives 5 % 5 = 0.
                next = (from + 1) % static_cast<int>(order.size());
            } else {
                // The arrows see the rows of a list scrolled out of view only from inside that
                // list: from the header, Up must not reach a row scrolled away above it.
                const ScrollRect* list = from >= 0 ? order[static_cast<std::size_t>(from)].List : nullptr;
                // The arrows search a filtered copy, and index leads back to order. If entry 1 of
                // four is left out, index is {0, 2, 3}; a focus at 2 becomes here = 1, and a
                // nearest of 2 means entry 3.
                std::vector<Rect> rects;
                std::vector<int> index;
                int here = -1;
                for (std::size_t i = 0; i < order.size(); ++i) {
                    const Candidate& c = order[i];
                    if (!c.InView && c.List != nullptr && c.List != list) continue;
                    if (static_cast<int>(i) == from) here = static_cast<int>(rects.size());
                    rects.push_back(c.Bounds);
                    index.push_back(static_cast<int>(i));
                }
                // Of several arrows pressed in one frame a single one counts, in the order left,
                // right, up, down.
                const Direction d = left    ? Direction::Left
                                    : right ? Direction::Right
                                    : up    ? Direction::Up
                                            : Direction::Down;
                if (const std::optional<int> nearest = Nearest(rects, here, d))
                    next = index[static_cast<std::size_t>(*nearest)];
            }
            if (next) Focus(order[static_cast<std::size_t>(*next)].Control);
        }
    }
    // Placed after any focus change and scroll, so the ring is set from the control's bounds as
    // they stand after both.
    PlaceRing();
}

// Hides the ring only; focus and _Showing are kept, so a later LateUpdate can bring it back.
void FocusNavigator::OnDisable() {
    if (GameObject* ring = Ring()) ring->SetActive(false);
}

// Shows the ring round the focused control or hides it. One ring object is made on first need and
// then reused, moving between canvases with the focus.
void FocusNavigator::PlaceRing() {
    Selectable* focused = Focused();
    Canvas* canvas = nullptr;
    if (_Showing && focused != nullptr) {
        // The ring hangs from the root canvas, not a nested one, so that being the last sibling
        // puts it over the whole tree.
        Canvas* own = focused->rectTransform()->canvas();
        canvas = own != nullptr ? own->rootCanvas() : nullptr;
    }
    Image* ring = _Ring.Get();
    if (canvas == nullptr) {
        if (ring != nullptr) ring->gameObject()->SetActive(false);
        return;
    }
    if (ring == nullptr) {
        GameObject* go = GameObject::Create("Focus Ring");
        go->AddComponent<RectTransform>();
        ring = go->AddComponent<Image>();
        // The ring lies on top of the control, so as a raycast target it would catch the taps
        // meant for it.
        ring->SetRaycastTarget(false);
        ring->SetType(Image::Type::Sliced);
        _Ring = Ref<Image>(ring);
    }
    GameObject* go = ring->gameObject();
    Transform* parent = canvas->gameObject()->transform();
    if (go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    // Over everything else on the canvas, the popups included.
    go->transform()->SetAsLastSibling();
    go->SetActive(true);
    ring->SetSprite(RingSprite);
    // The ring sits outside the control's canvas groups, so their fade has to be multiplied in by
    // hand: under a group at 0.5 it shows at half its alpha.
    ring->SetColor(RingColor.WithAlpha(RingColor.a * CanvasGroup::AlphaAt(focused->gameObject())));
    const Rect bounds = focused->rectTransform()->canvasRect();
    auto* rect = go->GetComponent<RectTransform>();
    rect->SetPivot({0.5f, 0.5f});
    // Twice the outset is added to the size about the same centre, so the ring stands out by one
    // outset on each side.
    rect->SetPointAnchor({0.0f, 0.0f}, bounds.size() + Vector2{2.0f * RingOutset, 2.0f * RingOutset},
                         bounds.center());
}

} // namespace Engine

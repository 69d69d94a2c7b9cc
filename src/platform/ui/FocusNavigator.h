#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneStatic.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class GameObject;
class Image;
class ScrollRect;
class Selectable;
class Sprite;

// Keyboard focus over the controls on screen: arrows move it to the nearest live, interactable
// control in that direction, Tab to the next one in reading order, Enter and Space press it; the
// focused control shows a ring. It works within the top-most shown popup, else within the screen
// shown. It reads keys in LateUpdate and leaves alone every key a component used this frame
// (Input::UseKey), so the gameplay's own keyboard play can take the keys it acts on.
//
// A finger player never sees it: nothing is focused or drawn until a navigation key is pressed,
// and a tap puts the ring away again. A control inside a scroll list is scrolled into view when
// it takes the focus. One navigator per scene; the focus itself is a scene static.
class FocusNavigator : public Component {
public:
    enum class Direction { Left, Right, Up, Down };

    // Where the keys belong this frame: the game answers with the top-most shown popup, else the
    // screen shown (the engine knows neither). Without an answer the whole scene is the root.
    struct Root {
        GameObject* Object = nullptr;
        // Another component has the keys there (the gameplay's own keyboard play): the navigator
        // brings no focus out by itself and takes keys only while a control under it has been
        // given the focus (FocusFirstUnder).
        bool Passive = false;
    };
    using RootProvider = std::function<Root()>;
    static void SetRootProvider(RootProvider provider);

    // Puts the focus on the first control (reading order) under `root`, or clears it when none.
    static void FocusFirstUnder(GameObject* root);
    static void ClearFocus();
    static Selectable* Focused();
    // Whether the ring is up: a key has moved the focus since the last tap.
    static bool Showing();

    // The ring's look, set by the game: a nine-slice sprite drawn `RingOutset` canvas units
    // outside the control's rect, over everything else on its canvas.
    std::shared_ptr<const Sprite> RingSprite;
    Color RingColor = Color::White();
    float RingOutset = 12.0f;
    // The ring's object once it has been drawn (for tests and the scene dump); null before.
    GameObject* Ring() const;

    void LateUpdate() override;
    void OnDisable() override;
    std::string TypeName() const override { return "FocusNavigator"; }

    // The pure choices, on rects in one space (y up). Reading order: rows from the top, a rect
    // joining the row above while its centre is level with that row's first rect; left to right
    // within a row. The nearest in a direction: among the rects whose centre lies beyond the
    // current one's that way, the least distance along the direction plus twice the distance
    // across it; none when nothing lies that way.
    static std::vector<int> ReadingOrder(const std::vector<Rect>& rects);
    static std::optional<int> Nearest(const std::vector<Rect>& rects, int from, Direction direction);

private:
    struct Candidate {
        Selectable* Control;
        Rect Bounds;
        // The scroll list it is in, if any, and whether it shows in the list's view now.
        const ScrollRect* List = nullptr;
        bool InView = true;
    };
    static std::vector<Candidate> CandidatesUnder(GameObject* root);
    // A scroll list reads where its view is, its controls in their own order inside it, so the
    // rows scrolled away above do not come before the screen's header.
    static std::vector<Candidate> InReadingOrder(std::vector<Candidate> candidates);
    static std::vector<Candidate> InView(const std::vector<Candidate>& candidates);
    static Root CurrentRoot();
    static bool Usable(Selectable* control, GameObject* root);
    static void Focus(Selectable* control);
    static void Press(Selectable* control);
    static void ScrollIntoView(Selectable* control);
    void PlaceRing();

    static inline SceneStatic<Ref<Selectable>> _Focused;
    static inline SceneStatic<bool> _Showing = false;
    static inline SceneStatic<RootProvider> _Root;
    // The control that had the focus under each root left for another (a popup over a screen),
    // so closing the popup gives the screen its focus back.
    static inline SceneStatic<std::vector<std::pair<Ref<GameObject>, Ref<Selectable>>>> _Remembered;
    Ref<GameObject> _LastRoot;
    Ref<Image> _Ring;
};

} // namespace Engine

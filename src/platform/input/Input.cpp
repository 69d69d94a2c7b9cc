/*
 * Turns injected touch, mouse, wheel and key events into a stable picture of input for one frame.
 * The Inject functions only append to a queue; BeginFrame clears last frame's one-frame flags,
 * replays the queue into the shared state and then starts the pointer's frame. The getters read
 * that state, so their answers don't change between two BeginFrame calls, whatever is injected
 * meanwhile. An event that would give a finger or mouse button a second change in one frame stays
 * queued for the next.
 */
#include "platform/input/Input.h"

#include "platform/core/Debug.h"
#include "platform/input/Pointer.h"

#include <algorithm>
#include <set>

namespace Engine {

namespace {
enum class RawKind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseMove,
    MouseUp,
    Wheel,
    Back,
    Key
};

// The fields change meaning with the kind: id is a finger, a mouse button or a key code, and
// position holds the notches for a wheel event.
struct RawEvent {
    RawKind kind;
    Vector2 position;
    int id;
};

struct TouchSlot {
    Touch touch;
    Vector2 lastFramePosition;
    bool movedThisFrame = false;
};

// The held flags last from press to release, while mouseDown, mouseUp, scroll, back and both key
// sets are wiped at the start of each frame.
struct InputState {
    std::vector<RawEvent> pending;
    std::vector<TouchSlot> touches; // in the order fingers went down
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mouse;
    Vector2 mouseLastFrame;
    Vector2 mouseDelta;
    Vector2 scroll;
    bool back = false;
    std::set<KeyCode> keysDown;
    std::set<KeyCode> keysUsed;
    bool touchSupported = false;
    std::set<std::string> unknownAxes;
};

InputState& S() {
    static InputState state;
    return state;
}

// Guards the three-element button arrays, which callers index with whatever number they were
// given.
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
} // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<std::size_t>(index)].touch;
}

bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().mouseDown[b];
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().mouseHeld[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().mouseUp[b];
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
Vector2 Input::mouseDelta() {
    return S().mouseDelta;
}

float Input::GetAxis(const std::string& name) {
    if (name == "Mouse X") return S().mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return S().mouseDelta.y * 0.1f;
    // insert reports true only for a name not seen before, so a query repeated every frame logs
    // one error until Reset.
    if (S().unknownAxes.insert(name).second) Debug::LogError("Input axis '" + name + "' is not set up");
    return 0.0f;
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

bool Input::GetBackKeyDown() {
    return S().back;
}
bool Input::GetKeyDown(KeyCode key) {
    // Back lives in its own flag and never enters keysDown; InjectKeyDown sends it down the same
    // route.
    if (key == KeyCode::Back) return S().back;
    return S().keysDown.count(key) != 0;
}
// The mark lasts until the next BeginFrame, so code that runs later in the frame can see that the
// key was taken.
void Input::UseKey(KeyCode key) {
    S().keysUsed.insert(key);
}
bool Input::KeyUsed(KeyCode key) {
    return S().keysUsed.count(key) != 0;
}
bool Input::touchSupported() {
    return S().touchSupported;
}
void Input::SetTouchSupported(bool on) {
    S().touchSupported = on;
}

void Input::InjectTouchDown(Vector2 p, int id) {
    S().pending.push_back({RawKind::TouchDown, p, id});
}
void Input::InjectTouchMove(Vector2 p, int id) {
    S().pending.push_back({RawKind::TouchMove, p, id});
}
void Input::InjectTouchUp(Vector2 p, int id) {
    S().pending.push_back({RawKind::TouchUp, p, id});
}
void Input::InjectTouchCancel(int id) {
    S().pending.push_back({RawKind::TouchCancel, {}, id});
}
void Input::InjectMouseDown(int b, Vector2 p) {
    S().pending.push_back({RawKind::MouseDown, p, b});
}
void Input::InjectMouseMove(Vector2 p) {
    S().pending.push_back({RawKind::MouseMove, p, 0});
}
void Input::InjectMouseUp(int b, Vector2 p) {
    S().pending.push_back({RawKind::MouseUp, p, b});
}
void Input::InjectMouseWheel(Vector2 notches) {
    S().pending.push_back({RawKind::Wheel, notches, 0});
}
void Input::InjectBackKey() {
    S().pending.push_back({RawKind::Back, {}, 0});
}

void Input::InjectKeyDown(KeyCode key) {
    if (key == KeyCode::Back) {
        InjectBackKey();
        return;
    }
    S().pending.push_back({RawKind::Key, {}, static_cast<int>(key)});
}

void Input::BeginFrame() {
    InputState& s = S();
    // Touches that ended last frame are gone now; the rest start the frame as stationary.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const TouchSlot& t) {
                                       return t.touch.phase == TouchPhase::Ended ||
                                              t.touch.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        // The baseline for this frame's movement. Deltas are measured from here and not from the
        // previous event, so moves from 10 to 12 to 15 end with a delta of 5.
        t.lastFramePosition = t.touch.position;
        t.touch.deltaPosition = {};
    }
    for (int b = 0; b < 3; ++b)
        s.mouseDown[b] = s.mouseUp[b] = false;
    s.back = false;
    s.keysDown.clear();
    s.keysUsed.clear();
    s.scroll = {};
    s.mouseLastFrame = s.mouse;

    // One frame shows at most one phase change per finger: a down and an up in the same frame
    // are spread over two frames, so a quick tap is still seen as Began, then Ended.
    std::vector<RawEvent> deferred;
    std::set<int> changedFingers;
    bool mouseChanged[3] = {false, false, false};
    for (const RawEvent& e : s.pending) {
        auto find = [&](int id) {
            return std::find_if(s.touches.begin(), s.touches.end(),
                                [id](const TouchSlot& t) { return t.touch.fingerId == id; });
        };
        bool isTouch = e.kind == RawKind::TouchDown || e.kind == RawKind::TouchUp ||
                       e.kind == RawKind::TouchCancel || e.kind == RawKind::TouchMove;
        // A down, move, up and second down of one finger in a single batch take three frames: the
        // first shows Began at the moved position, the second Ended, the third Began again. Moves
        // are let past this test because they don't use up the finger's one change.
        if (isTouch && changedFingers.count(e.id) != 0 && e.kind != RawKind::TouchMove) {
            deferred.push_back(e);
            continue;
        }
        if ((e.kind == RawKind::MouseDown || e.kind == RawKind::MouseUp) && ValidButton(e.id) &&
            mouseChanged[e.id]) {
            deferred.push_back(e);
            continue;
        }
        // Once something waits, this holds back later touch events of all fingers as well as mouse
        // moves. Wheel, back and key events still go through at once.
        if (!deferred.empty() && (isTouch || e.kind == RawKind::MouseMove)) {
            // Keep the order of a finger's events once one of them had to wait.
            deferred.push_back(e);
            continue;
        }
        switch (e.kind) {
        case RawKind::TouchDown: {
            auto it = find(e.id);
            // A repeated down for a finger already in the list is dropped, which keeps each finger
            // id unique there.
            if (it != s.touches.end()) break; // already down
            TouchSlot slot;
            slot.touch.fingerId = e.id;
            slot.touch.position = e.position;
            slot.touch.phase = TouchPhase::Began;
            slot.lastFramePosition = e.position;
            s.touches.push_back(slot);
            changedFingers.insert(e.id);
            break;
        }
        case RawKind::TouchMove: {
            auto it = find(e.id);
            if (it == s.touches.end()) break;
            it->touch.position = e.position;
            it->touch.deltaPosition = e.position - it->lastFramePosition;
            // A finger that went down this frame stays Began even if it moves, so the start of the
            // touch isn't lost.
            if (it->touch.phase == TouchPhase::Stationary) it->touch.phase = TouchPhase::Moved;
            break;
        }
        case RawKind::TouchUp:
        case RawKind::TouchCancel: {
            auto it = find(e.id);
            if (it == s.touches.end()) break;
            // An up carries the final position, but a cancel has none, so the touch stays where it
            // was last seen.
            if (e.kind == RawKind::TouchUp) {
                it->touch.deltaPosition = e.position - it->lastFramePosition;
                it->touch.position = e.position;
            }
            // The slot stays in the list with its closing phase for this frame and is erased at
            // the start of the next.
            it->touch.phase = e.kind == RawKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            changedFingers.insert(e.id);
            break;
        }
        case RawKind::MouseDown:
            if (!ValidButton(e.id)) break;
            s.mouse = e.position;
            // The down flag marks a real change only: a second press without a release between
            // leaves it unset.
            if (!s.mouseHeld[e.id]) s.mouseDown[e.id] = true;
            s.mouseHeld[e.id] = true;
            mouseChanged[e.id] = true;
            break;
        case RawKind::MouseMove:
            s.mouse = e.position;
            break;
        case RawKind::MouseUp:
            if (!ValidButton(e.id)) break;
            s.mouse = e.position;
            // Likewise a release counts only if the button was held.
            if (s.mouseHeld[e.id]) s.mouseUp[e.id] = true;
            s.mouseHeld[e.id] = false;
            mouseChanged[e.id] = true;
            break;
        case RawKind::Wheel:
            // Every notch of the frame counts; a wheel has no phases to spread over frames.
            s.scroll = s.scroll + e.position;
            break;
        case RawKind::Back:
            s.back = true;
            break;
        case RawKind::Key:
            s.keysDown.insert(static_cast<KeyCode>(e.id));
            break;
        }
    }
    // What had to wait becomes the new queue, ahead of anything injected from now on, so the order
    // is kept.
    s.pending.swap(deferred);
    // Taken after the replay, so it covers all of the frame's mouse movement, including that
    // carried by button events.
    s.mouseDelta = s.mouse - s.mouseLastFrame;
    Pointer::BeginFrame();
}

void Input::Reset() {
    // Touch support is set from outside and not by events, so it outlives the reset; queued events
    // and logged axis names do not.
    bool touch = S().touchSupported;
    S() = InputState{};
    S().touchSupported = touch;
    Pointer::Reset();
}

} // namespace Engine

#pragma once

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <string>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom-left
    Vector2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The input model: the first touch, the mouse with its axes, the back key and the keyboard keys. Devices (the
// SDL window, scripts, tests) only inject raw events; the state the game sees is fixed at step 2 of each
// frame, so every component of one frame reads the same input. Game code that drags or taps reads the merged
// gesture of Pointer (updated here) instead of choosing touch or mouse itself.
class Input {
public:
    // --- what the game reads ---
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // The mouse movement of this frame in pixels.
    static Vector2 mouseDelta();
    // "Mouse X" / "Mouse Y": the mouse movement of this frame in pixels scaled by 0.1, as the
    // desktop axes of the engines we follow; any other name reads 0 and logs once.
    static float GetAxis(const std::string& name);
    // The mouse wheel's turn this frame in notches: y > 0 turned away from the user (scroll up),
    // x > 0 tilted right.
    static Vector2 mouseScrollDelta();
    static bool GetBackKeyDown();
    // True in the frame a key went down, and again for each repeat of a held arrow key.
    // KeyCode::Back reads the same as GetBackKeyDown.
    static bool GetKeyDown(KeyCode key);
    // A component that acted on a key this frame marks it used, so the menus' keyboard focus
    // (which reads keys last, in LateUpdate) leaves it alone. Cleared at the next frame.
    static void UseKey(KeyCode key);
    static bool KeyUsed(KeyCode key);
    static bool touchSupported();

    // --- what devices and scripts inject (screen pixels, origin bottom-left) ---
    static void InjectTouchDown(Vector2 position, int fingerId = 0);
    static void InjectTouchMove(Vector2 position, int fingerId = 0);
    static void InjectTouchUp(Vector2 position, int fingerId = 0);
    static void InjectTouchCancel(int fingerId = 0);
    static void InjectMouseDown(int button, Vector2 position);
    static void InjectMouseMove(Vector2 position);
    static void InjectMouseUp(int button, Vector2 position);
    static void InjectMouseWheel(Vector2 notches);
    static void InjectBackKey();
    // KeyCode::Back injects the back key.
    static void InjectKeyDown(KeyCode key);
    static void SetTouchSupported(bool on);

    // Step 2 of the frame: turns the injected events into this frame's state.
    static void BeginFrame();
    static void Reset();
};

} // namespace Engine

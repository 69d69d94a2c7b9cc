/*
 * Turns press, move and lift calls into injected touch events, mouse events or both, as the mode
 * chooses. The last position and a down flag are kept between calls, so a lift knows where to
 * happen and a second lift sends nothing. Moves are sent whether or not the pointer is down.
 */
#include "platform/input/PointerInjector.h"

#include "platform/input/Input.h"

namespace Engine {

void PointerInjector::Press(Vector2 at) {
    _at = at;
    _down = true;
    if (Touches()) Input::InjectTouchDown(at, 0);
    if (Clicks()) Input::InjectMouseDown(0, at);
}

void PointerInjector::MoveTo(Vector2 at) {
    _at = at;
    if (Touches()) Input::InjectTouchMove(at, 0);
    if (Clicks()) Input::InjectMouseMove(at);
}

void PointerInjector::Release() {
    if (!_down) return;
    _down = false;
    if (Touches()) Input::InjectTouchUp(_at, 0);
    if (Clicks()) Input::InjectMouseUp(0, _at);
}

void PointerInjector::ReleaseAt(Vector2 at) {
    if (!_down) return;
    // Stored first because Release lifts at _at; no separate move is injected.
    _at = at;
    Release();
}

bool PointerInjector::TryParseMode(std::string_view text, InputMode& out) {
    if (text == "both")
        out = InputMode::Both;
    else if (text == "touch")
        out = InputMode::Touch;
    else if (text == "mouse")
        out = InputMode::Mouse;
    else
        return false;
    return true;
}

std::string PointerInjector::ModeName(InputMode mode) {
    switch (mode) {
    case InputMode::Touch:
        return "touch";
    case InputMode::Mouse:
        return "mouse";
    case InputMode::Both:
        break;
    }
    return "both";
}

} // namespace Engine

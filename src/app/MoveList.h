#pragma once

#include <string>

namespace Varnet::Utils {

// What a player could do next, read from the scene: every tray piece that shows whole and
// rests in its slot, with the point of its home cell, in screen pixels (origin bottom-left).
// The browser tests drag these with real touches; the list itself moves nothing.
//
// As JSON: {"level":1,"pieces":12,"home":4,"screen":[w,h],"carried":[x,y],"moves":[{"from":[x,y],
// "to":[x,y]}]} ("level" is 0 and "moves" empty while no board is in the scene; "moves" is empty too
// until the board opens for play, and holds only the tutorial's piece while it shows one; "carried", the
// piece under the finger, only during a drag: it is drawn above the finger, not under it).
class MoveList {
public:
    static std::string Json();
};

} // namespace Varnet::Utils

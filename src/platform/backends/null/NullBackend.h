#pragma once

#include "platform/render/DrawList.h"

#include <functional>
#include <memory>

namespace Engine {

class Runtime;

// The backend without pixels: at step 8 of every frame it builds the frame's DrawList through
// RenderPipeline and keeps it until the next frame, so tests can assert what would be drawn and
// pixel backends can rasterise the kept frame when they need it. It takes over the runtime's
// render hook; `onFrame` (optional) sees each frame right after it is built.
//
// The hook holds its own share of the recorded frame, so this object and the runtime may go in
// either order.
class NullBackend {
public:
    using FrameCallback = std::function<void(const DrawList&)>;

    explicit NullBackend(Runtime& runtime, FrameCallback onFrame = {});

    // The last frame built (empty, cleared to black, before the first one).
    const DrawList& LastFrame() const { return _state->frame; }
    int FramesRendered() const { return _state->frames; }
    // Builds the frame of the scene as it is now and keeps it as the last one, for a capture
    // asked for before any frame ran.
    const DrawList& BuildNow();

private:
    struct State {
        DrawList frame;
        int frames = 0;
        FrameCallback onFrame;
    };
    std::shared_ptr<State> _state;
};

} // namespace Engine

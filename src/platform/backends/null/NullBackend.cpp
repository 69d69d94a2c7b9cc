/*
 * Builds draw lists into shared state, either from the runtime's render hook or on demand.
 */
#include "platform/backends/null/NullBackend.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderPipeline.h"

namespace Engine {

NullBackend::NullBackend(Runtime& runtime, FrameCallback onFrame) : _state(std::make_shared<State>()) {
    _state->onFrame = std::move(onFrame);
    // Capturing the state rather than this keeps the hook valid after the backend is gone.
    runtime.hooks().render = [state = _state] {
        RenderPipeline::BuildFrame(state->frame);
        ++state->frames;
        if (state->onFrame) state->onFrame(state->frame);
    };
}

const DrawList& NullBackend::BuildNow() {
    // Neither counts as a rendered frame nor calls onFrame.
    RenderPipeline::BuildFrame(_state->frame);
    return _state->frame;
}

} // namespace Engine

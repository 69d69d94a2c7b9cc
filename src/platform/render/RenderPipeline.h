#pragma once

#include "platform/core/Subscription.h"
#include "platform/render/DrawList.h"

#include <functional>
#include <vector>

namespace Engine {

class SpriteRenderer;

// Turns the active scene into one frame's DrawList (step 8 of the frame): the main camera's
// background as the clear colour, every live SpriteRenderer as quads, then the overlays.
//
// World draw order: sortingOrder ascending, and for equal orders hierarchy order (roots in order,
// each followed by its subtree depth-first), so the later one is drawn on top. Each renderer
// becomes one quad (Simple) or up to nine (Sliced; zero-width slices are left out), carrying its
// object's rotation and scale, its colour as the tint, and for VisibleInsideMask the screen
// rectangle of its mask as the clip (see SpriteMaskInteraction). Without a camera no world sprite
// is drawn (one warning) and the clear colour is black; overlays still are.
//
// Extension point for the UI: AddOverlay. The canvas registers a callback that appends its quads
// (screen pixels, origin bottom-left) after the world's; callbacks run in registration order.
//
// Static, like the scene it reads; main thread only. Its working buffers are kept between frames,
// so a steady scene builds its frame without allocating.
class RenderPipeline {
public:
    using Overlay = std::function<void(DrawList&)>;

    // Runs `overlay` at the end of every BuildFrame until the returned subscription is reset or
    // destroyed (keep it in the component and reset it in OnDisable). An overlay may remove itself
    // or others while it runs; one added during a build runs from the next build on.
    [[nodiscard]] static Subscription AddOverlay(Overlay overlay);
    static std::size_t OverlayCount();

    // Replaces the list's content with the frame of the active scene.
    static void BuildFrame(DrawList& out);

    // The live sprite renderers of the active scene in the order BuildFrame draws them (renderers
    // without a sprite left out; masked ones included even when no mask lets them show).
    static void CollectDrawOrder(std::vector<SpriteRenderer*>& out);

private:
    static const char* InternSourceName(SpriteRenderer& renderer);
};

} // namespace Engine

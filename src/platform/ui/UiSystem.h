#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/EventSystem.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Canvas;
class DrawList;
class Graphic;

// The UI's part of the frame, one per Runtime: on first use it hooks itself into the runtime's
// frame (pointer events before the components' Update at step 4, layout after LateUpdate at
// step 7), draws the canvases as the render pipeline's overlay after the world (step 8), adds
// the widgets to the scene dump, and lives as long as that runtime. Without a runtime it is a
// detached instance that only draws and answers queries.
class UiSystem {
public:
    static UiSystem& Current();

    EventSystem& events() { return _events; }

    // Root canvases of the active scene that are active and enabled, in draw order: sortingOrder,
    // then scene order.
    static std::vector<Canvas*> CanvasesInDrawOrder();
    // Every canvas's quads, bottom first: the overlay drawn after the world.
    static void DrawAll(DrawList& list);
    static void DrawCanvas(const Canvas& canvas, DrawList& list);

    using GraphicVisitor = std::function<void(Graphic&, const DrawContext&)>;
    // Every active, enabled graphic in draw order (bottom first) with what it inherits.
    static void ForEachGraphic(const GraphicVisitor& visit);
    static void ForEachGraphic(const Canvas& canvas, const GraphicVisitor& visit);

    // The topmost raycast target under the screen point that the canvas groups let touches hit;
    // null when the point is on no widget.
    static Graphic* Raycast(Vector2 screenPoint, DrawContext* contextOut = nullptr);

    // Step 7: size fitters bottom-up, then rects and layout groups top-down.
    static void Layout();

    // Enabled canvases, kept by the canvases themselves so no frame walks the whole scene.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

private:
    std::vector<Ref<Canvas>> _canvases;
    EventSystem _events;
    Subscription _overlay;
};

} // namespace Engine

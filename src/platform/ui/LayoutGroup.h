#pragma once

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"

#include <vector>

namespace Engine {

class RectTransform;

// Places its active children inside its own rect at step 7 of the frame. Children are anchored
// to the group's top-left corner and given their size and anchored position, so whatever the
// group last placed stays put between frames. Inactive children take no room.
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding() const { return _padding; }
    void SetPadding(Padding p) { _padding = p; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor a) { _childAlignment = a; }

    virtual void Arrange() = 0;
    // The size that holds every child with the padding and spacing (canvas units).
    virtual Vector2 PreferredSize() const = 0;

    // What a child asks for: a group's or a text's preferred size, else its current size.
    static Vector2 PreferredSizeOf(const RectTransform& child);

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* OwnRect() const;
    // x right from the group's left edge, y down from its top edge (canvas units); `own` is the
    // group's rect, which the child is placed in.
    static void Place(RectTransform& child, const Rect& own, float x, float yDown, float width, float height);

private:
    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

} // namespace Engine

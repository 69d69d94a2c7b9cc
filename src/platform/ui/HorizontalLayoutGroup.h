#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Lines its children up left to right with `spacing` between them; the mirror of
// VerticalLayoutGroup (childControlHeight stretches each child to the inner height,
// childControlWidth gives each its preferred width).
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool on) { _controlWidth = on; }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool on) { _controlHeight = on; }

    void Arrange() override;
    Vector2 PreferredSize() const override;

    std::string TypeName() const override { return "HorizontalLayoutGroup"; }

private:
    float _spacing = 0;
    bool _controlWidth = false;
    bool _controlHeight = false;
};

} // namespace Engine

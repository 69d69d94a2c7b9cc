#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Lines its children up along one axis with `spacing` between them: left to right for the
// horizontal group, top to bottom for the vertical one. The row as a whole and each child across
// it are placed by childAlignment. Along the axis, control gives each child its preferred size
// (a text's lines); across it, control stretches each child to the inner size.
class LinearLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool on) { _controlWidth = on; }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool on) { _controlHeight = on; }

    void Arrange() override;
    Vector2 PreferredSize() const override;

protected:
    explicit LinearLayoutGroup(Axis axis) : _axis(axis) {}

private:
    bool ControlsAlong() const { return _axis == Axis::Horizontal ? _controlWidth : _controlHeight; }
    bool ControlsAcross() const { return _axis == Axis::Horizontal ? _controlHeight : _controlWidth; }

    Axis _axis;
    float _spacing = 0;
    bool _controlWidth = false;
    bool _controlHeight = false;
};

} // namespace Engine

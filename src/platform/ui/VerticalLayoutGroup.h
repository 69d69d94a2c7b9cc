#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine {

// Stacks its children top to bottom with `spacing` between them. The stack as a whole and each
// child across it are placed by childAlignment. childControlWidth stretches each child to the
// inner width; childControlHeight gives each child its preferred height (a text's lines).
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool on) { _controlWidth = on; }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool on) { _controlHeight = on; }

    void Arrange() override;
    Vector2 PreferredSize() const override;

    std::string TypeName() const override { return "VerticalLayoutGroup"; }

private:
    Vector2 ChildSize(const RectTransform& child, float innerWidth) const;

    float _spacing = 0;
    bool _controlWidth = false;
    bool _controlHeight = false;
};

} // namespace Engine

#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace Engine {

// Stacks its children top to bottom (see LinearLayoutGroup).
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

} // namespace Engine

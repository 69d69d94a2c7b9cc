#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace Engine {

// Lines its children up left to right (see LinearLayoutGroup).
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

} // namespace Engine

#pragma once

#include "platform/core/Component.h"

namespace Engine {

// Sizes its own rect to its preferred size (its layout group's or its text's) along the chosen
// axes, at step 7 before the layout groups run — a scroll list's content grows with its rows.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode m) { _horizontal = m; }
    FitMode verticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode m) { _vertical = m; }

    void Fit();

    std::string TypeName() const override { return "ContentSizeFitter"; }

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace Engine

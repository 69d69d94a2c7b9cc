#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

// An on/off switch. A tap flips isOn (within a group: turns it on and the others off); the
// graphic (a check mark) is shown only while on. onValueChanged fires on every real change.
class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    void OnEnable() override;
    void OnDestroy() override;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const;
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(const PointerEventData& data) override;

    std::string TypeName() const override { return "Toggle"; }

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

} // namespace Engine

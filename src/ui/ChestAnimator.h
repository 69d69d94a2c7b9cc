#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Image.h"

#include <map>
#include <memory>
#include <string>

namespace Varnet::UserInterface {

// The chest's two animation states as tweens: while its "…Bouncing" flag is set the chest hops
// gently on a loop; once "…Opened" is set it swaps to the open sprite with a punch and rests.
// Clearing both (Reset) shows the closed chest again, still. Sits on the chest object; the
// flag names are whatever the owner uses ("ChestBouncing", "DMChestOpened", …): a name ending in
// "Opened" opens, any other set flag bounces. Under reduced motion the chest stays still: no hop,
// no punch, the open sprite at once.
class ChestAnimator : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Chest;
    std::shared_ptr<const Engine::Sprite> ClosedSprite, OpenSprite;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Back to the closed, resting chest with every flag cleared; scale and position untouched.
    void Reset();
    bool IsBouncing() const { return _Bounce.IsActive(); }
    bool IsOpen() const { return _Open; }

    void OnDisable() override;
    std::string TypeName() const override { return "ChestAnimator"; }

private:
    void StartBounce();
    void StopBounce();
    void Open();

    std::map<std::string, bool> _Flags;
    Engine::Tween _Bounce;
    bool _Open = false;
    float _RestY = 0.0f;
};

} // namespace Varnet::UserInterface

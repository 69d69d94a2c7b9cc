#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/tweens/Tween.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Varnet::Gameplay {

class Board;

// How many pieces sit in their own cells: a filled bar and a "fit/total" counter that gives a
// little punch whenever the count changes.
class StatusBar : public Engine::Component {
public:
    Engine::Ref<Gameplay::Board> Board; // looked up when enabled and when play may start
    Engine::Ref<Engine::Image> Bar;     // its fill amount shows the share of pieces home
    Engine::Ref<Engine::Text> Feedback;

    void UpdateBar(int fit, int total);

    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "StatusBar"; }

private:
    Engine::Tween _Punch;
    Engine::Subscription _PiecesFit;
    Engine::Subscription _CanPlay;
};

} // namespace Varnet::Gameplay

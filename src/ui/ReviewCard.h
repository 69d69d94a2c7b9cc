#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Button.h"
#include "ui/ServiceCard.h"

#include <functional>
#include <string>

namespace Varnet::UserInterface {

// The review card of the local review flow: five stars, a line of thanks, "Rate Prismory", which
// opens the game's store page, and "Not now". Either choice closes the card and ends the flow.
class ReviewCard : public ServiceCard {
public:
    Engine::Ref<Engine::Button> RateButton;
    Engine::Ref<Engine::Button> LaterButton;

    static constexpr const char* Title = "Enjoying Prismory?";
    static constexpr const char* Body = "A few words on the store help other calm puzzlers find the game.";
    static constexpr const char* RateLabel = "Rate Prismory";
    static constexpr const char* LaterLabel = "Not now";

    void Show(std::function<void()> closed);
    void Rate();
    void Later();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    std::string TypeName() const override { return "ReviewCard"; }

private:
    void Close();

    std::function<void()> _Closed;
    Engine::Subscription _Requested;
};

} // namespace Varnet::UserInterface

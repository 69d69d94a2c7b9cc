#pragma once

#include "gameplay/level/Mode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>

namespace Varnet::UserInterface {

// A popup's heading that depends on the mode: its icon and, where given, its title and body,
// picked when the popup opens from the mode being played (or, for an unlock announcement, the
// mode that comes after it). Entries are by mode (Relax, Time, Moves); an empty one leaves
// what is there.
class ModeHeading : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Text> Title, Body;
    std::array<std::string, 3> Icons, Titles, Bodies;
    bool NextMode = false; // the mode after the one being played (Relax → Time → Moves)

    // The mode the heading is for now.
    Gameplay::Mode ShownMode() const;
    void Refresh();

    void OnEnable() override { Refresh(); }
    std::string TypeName() const override { return "ModeHeading"; }
};

} // namespace Varnet::UserInterface

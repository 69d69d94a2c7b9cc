/*
 * Turns the mode being played, or its successor, into an array slot and copies that slot's icon,
 * title and body into the widgets.
 */
#include "ui/ModeHeading.h"

#include "gameplay/level/LevelManager.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"

namespace Varnet::UserInterface {

Gameplay::Mode ModeHeading::ShownMode() const {
    const Gameplay::Mode mode = Gameplay::LevelManager::Mode;
    if (!NextMode) return mode;
    // Relax gives Time; Time and Moves both give Moves, since nothing follows Moves.
    return mode == Gameplay::Mode::Relax ? Gameplay::Mode::Time : Gameplay::Mode::Moves;
}

void ModeHeading::Refresh() {
    const auto index = static_cast<std::size_t>(ShownMode());
    if (index >= Icons.size()) return;
    if (Icon && !Icons[index].empty())
        if (auto sprite = Engine::Resources::Load<Engine::Sprite>(Icons[index])) Icon->SetSprite(sprite);
    if (Title && !Titles[index].empty()) Title->SetText(Titles[index]);
    if (Body && !Bodies[index].empty()) Body->SetText(Bodies[index]);
}

} // namespace Varnet::UserInterface

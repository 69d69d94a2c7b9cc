#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

namespace Varnet::UserInterface {

// The screen and popup manager. For now only the requests the board, the tray and the level
// manager listen to, and the flag the save component sets; the screens that raise them come with
// the screen manager.
class UIManager : public Engine::Component {
public:
    static inline Engine::Event<> Menu;        // gameplay is left for level selection
    static inline Engine::Event<int> HideDeck; // always 0: a level is left by back
    static inline Engine::Event<> LevelRetry;  // the retry video was watched
    // The current Time or Moves level has been played on; back then asks before leaving.
    static inline bool LevelNonDefaultState = false;

    std::string TypeName() const override;
};

} // namespace Varnet::UserInterface

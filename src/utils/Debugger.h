#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace Varnet::Utils {

// Names the level and colour pattern being played, for test builds: level construction calls
// SetText while the settings' Testing switch is on.
class Debugger : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Feedback; // the one on this object when not set

    static std::string Format(int levelNumber, const std::string& colorPattern);
    void SetText(int levelNumber, const std::string& colorPattern);
    // SetText on the scene's debugger, if it has one.
    static void Show(int levelNumber, const std::string& colorPattern);

    void Awake() override;
    std::string TypeName() const override { return "Debugger"; }
};

} // namespace Varnet::Utils

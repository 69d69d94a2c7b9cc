/*
 * Formats a level number and its colour pattern into one line of text and puts it on a label,
 * either on a given instance or on whichever one the scene lookup finds.
 */
#include "utils/Debugger.h"

#include "platform/core/Scene.h"

namespace Varnet::Utils {

std::string Debugger::Format(int levelNumber, const std::string& colorPattern) {
    return "Level: " + std::to_string(levelNumber) + ", Color: " + colorPattern;
}

void Debugger::Awake() {
    if (!Feedback) Feedback = GetComponent<Engine::Text>();
}

void Debugger::SetText(int levelNumber, const std::string& colorPattern) {
    // With no label set and none found in Awake, the text is dropped.
    if (Feedback) Feedback->SetText(Format(levelNumber, colorPattern));
}

void Debugger::Show(int levelNumber, const std::string& colorPattern) {
    if (Debugger* debugger = Engine::FindObjectOfType<Debugger>(true))
        debugger->SetText(levelNumber, colorPattern);
}

} // namespace Varnet::Utils

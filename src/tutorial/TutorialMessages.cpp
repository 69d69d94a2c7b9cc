/*
 * Reads the tutorial's texts from a JSON resource and makes sure a caller of Load gets at least
 * Count of them. RegisterAsset makes FromJson the reader for this type; Load asks the resource
 * system for the asset, then falls back on Defaults for whatever is absent.
 */
#include "tutorial/TutorialMessages.h"

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Varnet::Tutorial {

std::optional<TutorialMessages> TutorialMessages::FromJson(const nlohmann::json& document,
                                                           std::string& error) {
    // A document that is not an object takes end() too, so the one test below turns away both
    // cases.
    const auto it = document.is_object() ? document.find("Messages") : document.end();
    if (it == document.end() || !it->is_array()) {
        error = "Messages: missing or not a list";
        return std::nullopt;
    }
    TutorialMessages messages;
    // One bad entry rejects the whole list: ["a", 5] fails with "Messages[1]: not a text".
    for (std::size_t k = 0; k < it->size(); ++k) {
        if (!(*it)[k].is_string()) {
            error = "Messages[" + std::to_string(k) + "]: not a text";
            return std::nullopt;
        }
        messages.Messages.push_back((*it)[k].get<std::string>());
    }
    return messages;
}

void TutorialMessages::RegisterAsset() {
    Engine::Resources::RegisterJsonType<TutorialMessages>(&TutorialMessages::FromJson);
}

const std::vector<std::string>& TutorialMessages::Defaults() {
    static const std::vector<std::string> texts{
        "Drag the piece to the cell\nwhere its colour belongs",
        "Put the piece where\nits colour belongs",
        "Something is out of place.\nMove it back to the tray",
    };
    return texts;
}

std::vector<std::string> TutorialMessages::Load() {
    std::shared_ptr<const TutorialMessages> asset = Engine::Resources::Load<TutorialMessages>(ResourcePath);
    if (!asset) {
        Engine::Debug::LogWarning(
            "Tutorial: no instruction texts could be loaded; the built-in ones are shown");
        return Defaults();
    }
    std::vector<std::string> texts = asset->Messages;
    if (texts.size() < Count) {
        Engine::Debug::LogWarning("Tutorial: the instruction texts hold " + std::to_string(texts.size()) +
                                  " of " + std::to_string(Count) +
                                  " entries; the built-in ones fill the rest");
        // Two loaded texts gain only Defaults()[2], so Defaults must hold at least Count entries;
        // surplus texts stay untouched.
        for (std::size_t k = texts.size(); k < Count; ++k)
            texts.push_back(Defaults()[k]);
    }
    return texts;
}

} // namespace Varnet::Tutorial

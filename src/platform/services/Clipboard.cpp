/*
 * Passes text to the one writer function installed through Set, and logs an excerpt instead while
 * there is none.
 */
#include "platform/services/Clipboard.h"

#include "platform/core/Debug.h"
#include "platform/core/LogText.h"

#include <utility>

namespace Engine {

namespace {
Clipboard::Writer& Slot() {
    // Made on first use, so Set may be called even while other statics are still being
    // initialised.
    static Clipboard::Writer writer;
    return writer;
}
} // namespace

bool Clipboard::SetText(const std::string& text) {
    if (!Slot()) {
        Debug::Log("Clipboard: none without a window; not copied: " + LogText::Excerpt(text, 200));
        return false;
    }
    if (Slot()(text)) return true;
    Debug::LogError("Clipboard: the system refused the text");
    return false;
}

bool Clipboard::Available() {
    return static_cast<bool>(Slot());
}

void Clipboard::Set(Writer writer) {
    Slot() = std::move(writer);
}

} // namespace Engine

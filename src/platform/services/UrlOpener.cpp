/*
 * Checks an address and passes it to the opener that was set, or logs it when there is none.
 */
#include "platform/services/UrlOpener.h"

#include "platform/core/Debug.h"
#include "platform/core/LogText.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {
UrlOpener::Opener& Slot() {
    static UrlOpener::Opener opener;
    return opener;
}

// Control bytes and spaces have no place in an address we hand to the system.
bool Plain(const std::string& url) {
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Without the unsigned cast, bytes from 0x80 up could be negative and be refused as
        // control bytes.
        return byte <= 0x20 || byte == 0x7F;
    });
}
} // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || !Plain(url)) {
        Debug::LogError("UrlOpener: refused to open '" + LogText::Excerpt(url, 200) +
                        "': only https addresses");
        return false;
    }
    if (!Slot()) {
        Debug::Log("UrlOpener: would open " + url + " (no window)");
        return true;
    }
    if (Slot()(url)) return true;
    Debug::LogError("UrlOpener: the system could not open " + url);
    return false;
}

void UrlOpener::Set(Opener opener) {
    Slot() = std::move(opener);
}

} // namespace Engine

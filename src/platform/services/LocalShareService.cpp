/*
 * Performs a share by copying the message to the clipboard, logging the rest and raising Shared.
 * The subject goes no further than the log.
 */
#include "platform/services/LocalShareService.h"

#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/services/Clipboard.h"

namespace Engine {

void LocalShareService::Share(const std::string& imagePath, const std::string& message,
                              const std::string& subject) {
    Result result;
    result.ImagePath = imagePath;
    result.MessageCopied = Clipboard::SetText(message);
    Debug::Log("Share: '" + LogText::Excerpt(subject, 80) + "', picture " +
               LogText::Excerpt(imagePath, 1024) +
               (result.MessageCopied ? ", message on the clipboard" : ", message not copied"));
    // Raised even when the copy failed; listeners must read MessageCopied.
    Shared.Raise(result);
}

} // namespace Engine

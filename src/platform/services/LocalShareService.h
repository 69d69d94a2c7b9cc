#pragma once

#include "platform/core/Event.h"
#include "platform/services/ShareService.h"

#include <string>

namespace Engine {

// The share sheet of this machine: the picture stays where the game wrote it, the message goes on
// the clipboard (when there is one), and Shared tells the game so it can say what happened.
class LocalShareService : public ShareService {
public:
    struct Result {
        std::string ImagePath;
        bool MessageCopied = false;
    };
    static inline Event<const Result&> Shared;

    void Share(const std::string& imagePath, const std::string& message, const std::string& subject) override;
};

} // namespace Engine

#pragma once

#include <memory>
#include <string>

namespace Engine {

// The system's share sheet: a picture file with a message and a subject.
class ShareService {
public:
    virtual ~ShareService() = default;

    virtual void Share(const std::string& imagePath, const std::string& message,
                       const std::string& subject) = 0;

    // Never null: the local service until one is set.
    static ShareService& Current();
    // Null goes back to a fresh local service.
    static void Set(std::shared_ptr<ShareService> service);
};

} // namespace Engine

#pragma once

#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// What a reminder shows. Subtitle may be empty; the icons name the app's notification icon.
struct NotificationContent {
    std::string Title;
    std::string Subtitle;
    std::string Body;
    std::string SmallIcon;
    std::string LargeIcon;

    friend bool operator==(const NotificationContent&, const NotificationContent&) = default;
};

struct PendingNotification {
    std::string Id;
    NotificationContent Content;
};

// A reminder the player opened the app from.
struct DeliveredNotification {
    NotificationContent Content;
    std::string ActionId;
    bool InForeground = false;
};

// The device's local notification service: reminders scheduled after a delay, listed, cancelled,
// and the event that the app was opened from one. The local implementation keeps the pending set
// in a file; a production build puts the phone's own service behind the same calls.
class NotificationService {
public:
    using PendingCallback = std::function<void(const std::vector<PendingNotification>&)>;

    // The app was opened from a reminder; raised on the main thread.
    static inline Event<const DeliveredNotification&> NotificationOpened;

    virtual ~NotificationService() = default;

    virtual void Initialize() = 0;
    // Answers on the main thread, on a later frame.
    virtual void GetPendingNotifications(PendingCallback callback) = 0;
    virtual void Cancel(const std::string& id) = 0;
    // Returns the new reminder's id; delays are in seconds from now.
    virtual std::string Schedule(const NotificationContent& content, double delaySeconds) = 0;

    // Never null: a local service over the data folder until one is set.
    static NotificationService& Current();
    // Null goes back to a fresh local service.
    static void Set(std::shared_ptr<NotificationService> service);
};

} // namespace Engine

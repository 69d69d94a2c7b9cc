#pragma once

#include "platform/core/DateTime.h"
#include "platform/services/NotificationService.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// The notification service of this machine. The pending reminders live in notifications.json in
// the data folder, rewritten atomically on every change, each with the moment it would arrive on
// the game's clock; one whose moment has passed counts as delivered and is no longer pending. A
// damaged file is set aside beside itself, logged, and the set starts empty. No reminder ever
// pops up here: a launch "from a reminder" is given with SetLaunchNotification.
class LocalNotificationService : public NotificationService {
public:
    struct Entry {
        std::string Id;
        NotificationContent Content;
        DateTime ScheduledAt;
        DateTime ArrivesAt;
        double DelaySeconds = 0.0;
    };

    // An empty path means "notifications.json" in the data folder at the time of each call. With a
    // path, the temporary files an interrupted write left beside it are removed at once.
    explicit LocalNotificationService(std::string path = {});

    void Initialize() override;
    void GetPendingNotifications(PendingCallback callback) override;
    void Cancel(const std::string& id) override;
    std::string Schedule(const NotificationContent& content, double delaySeconds) override;

    // The app was started by opening this reminder: NotificationOpened follows the first
    // Initialize, on a later frame, once.
    void SetLaunchNotification(DeliveredNotification opened) { _Launch = std::move(opened); }

    // Everything in the file that has not arrived yet, in scheduling order.
    std::vector<Entry> Pending() const;
    std::string Path() const;

private:
    std::vector<Entry> Load() const;
    void Store(const std::vector<Entry>& entries) const;

    std::string _Path;
    std::optional<DeliveredNotification> _Launch;
};

} // namespace Engine

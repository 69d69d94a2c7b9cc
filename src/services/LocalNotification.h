#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Subscription.h"
#include "platform/services/NotificationService.h"
#include "utils/Executer.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Varnet::Services {

// The reminders that invite a player back after 1, 3, 8, 24, 48, 72 and 168 hours. Every launch
// cancels what the last one left and schedules a fresh set: the five long ones 5 seconds after
// start, the 1- and 3-hour ones once 300 seconds of this launch have been played. A reminder that
// would arrive between midnight and 10:59 is not scheduled at all. Opening the app from one of
// them raises GameOpened with its id.
class LocalNotification : public Engine::Component {
public:
    static constexpr const char* PRISMORY = "Prismory";
    static constexpr const char* RELAX_YOUR_MIND = "Relax your mind";
    static constexpr const char* CHALLENGE_YOURSELF = "Challenge yourself";
    static constexpr const char* PLAY_AND_RELAX = "Play and relax";
    static constexpr const char* NEW_LEVELS_WAITING_FOR_YOU = "New levels waiting for you";
    static constexpr const char* SIT_BACK_AND_ENJOY = "Sit back and enjoy";
    static constexpr const char* GET_SMARTER_EVERYDAY = "Get smarter everyday";
    static constexpr const char* TRAIN_YOUR_BRAIN = "Train your brain";
    // The app's notification icon, small and large alike.
    static constexpr const char* ICON = "Pictures/Icon";

    struct Reminder {
        int Hours;
        const char* Body;
        const char* Id;
    };
    static const std::array<Reminder, 7>& Reminders();
    // The reminder with this id ("24_Hour"), if any.
    static std::optional<Reminder> ReminderWithId(const std::string& id);

    // The app was opened from a reminder: its id.
    static inline Engine::Event<std::string> GameOpened;

    bool ScheduledTimeBasedNotifications = false;
    float SessionTime = 0.0f;
    std::unique_ptr<Utils::Executer> DelayedCallsManager;

    void ScheduleLocalNotifications();
    void ScheduleLocalNotification(const std::string& title, const std::string& subtitle,
                                   const std::string& body, double delaySeconds);
    static Engine::NotificationContent PrepareNotificationContent(const std::string& title,
                                                                  const std::string& subtitle,
                                                                  const std::string& body);
    // The hour rule: the reminder must arrive between 11:00 and 23:59 by the clock hour.
    static bool CanSchedule(int scheduleHourDelay);
    static bool CanSchedule(int scheduleHourDelay, int currentHour);
    void CancelLocalNotification(const std::vector<Engine::PendingNotification>& pending);
    void OnLocalNotificationOpened(const Engine::DeliveredNotification& delivered);
    static void NotifySubscriber(const std::string& body);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    std::string TypeName() const override { return "LocalNotification"; }

private:
    static void Log(const std::string& message);
    void ScheduleReminder(int hours);

    Engine::Subscription _Opened;
};

} // namespace Varnet::Services

/*
 * Replaces the pending reminders at each start and reports which reminder opened the game. Start
 * asks for the pending notifications, which CancelLocalNotification removes, and sets a delayed
 * call that schedules the long-range ones; Update adds the 1 and 3 hour ones after enough play.
 * All of them pass through ScheduleLocalNotification, which drops those that would arrive at an
 * unsuitable hour. An opened notification is traced back to its table entry by its body text and
 * raised as GameOpened.
 */
#include "services/LocalNotification.h"

#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "save/Persistent.h"

#include <cmath>

namespace Varnet::Services {

namespace {
constexpr const char* FullName = "Varnet::Services::LocalNotification";
constexpr double SecondsPerHour = 3600.0;
// Cancelling the old reminders and scheduling the new ones are kept apart by this much.
constexpr float ScheduleDelay = 5.0f;
// Play in one launch before the two short-range reminders are worth sending.
constexpr float PlayTimeForShortReminders = 300.0f;
} // namespace

const std::array<LocalNotification::Reminder, 7>& LocalNotification::Reminders() {
    // Each row holds the delay in hours, the body and the Id. Hours and bodies must both be
    // unique: ScheduleReminder schedules every row with a matching hour, and NotifySubscriber
    // reports the first row with a matching body.
    static const std::array<Reminder, 7> reminders{{
        {1, RELAX_YOUR_MIND, "1_Hour"},
        {3, CHALLENGE_YOURSELF, "3_Hour"},
        {8, PLAY_AND_RELAX, "8_Hour"},
        {24, NEW_LEVELS_WAITING_FOR_YOU, "24_Hour"},
        {48, SIT_BACK_AND_ENJOY, "48_Hour"},
        {72, GET_SMARTER_EVERYDAY, "72_Hour"},
        {168, TRAIN_YOUR_BRAIN, "168_Hour"},
    }};
    return reminders;
}

std::optional<LocalNotification::Reminder> LocalNotification::ReminderWithId(const std::string& id) {
    for (const Reminder& r : Reminders())
        if (id == r.Id) return r;
    return std::nullopt;
}

void LocalNotification::Log(const std::string& message) {
    if (Utils::Persistent::GameData()->Testing)
        Engine::Debug::Log(Engine::Debug::FormatQualified(FullName, message));
}

void LocalNotification::OnEnable() {
    _Opened = Engine::NotificationService::NotificationOpened.Subscribe(
        [this](const Engine::DeliveredNotification& delivered) { OnLocalNotificationOpened(delivered); });
}

void LocalNotification::OnDisable() {
    _Opened.Reset();
}

void LocalNotification::Start() {
    Engine::NotificationService& service = Engine::NotificationService::Current();
    service.Initialize();
    Engine::Ref<LocalNotification> self = this;
    // CancelLocalNotification cancels whatever this list holds, so it is requested before anything
    // new is scheduled.
    service.GetPendingNotifications([self](const std::vector<Engine::PendingNotification>& pending) {
        if (self) self->CancelLocalNotification(pending);
    });
    DelayedCallsManager = std::make_unique<Utils::Executer>(this);
    DelayedCallsManager->DelayExecute(
        ScheduleDelay, [this](const Utils::Executer::Parameters&) { ScheduleLocalNotifications(); }, {});
}

void LocalNotification::Update() {
    if (ScheduledTimeBasedNotifications) return;
    SessionTime += Engine::Time::deltaTime();
    // The total must exceed 300 seconds, and the delays of both reminders count from that moment,
    // not from the launch.
    if (SessionTime <= PlayTimeForShortReminders) return;
    ScheduleReminder(1);
    ScheduleReminder(3);
    // Stops the counting, so the pair is scheduled once.
    ScheduledTimeBasedNotifications = true;
}

void LocalNotification::ScheduleLocalNotifications() {
    ScheduledTimeBasedNotifications = false;
    // The 1 and 3 hour reminders are left out here because Update schedules them.
    for (int hours : {8, 24, 48, 72, 168})
        ScheduleReminder(hours);
}

void LocalNotification::ScheduleReminder(int hours) {
    // The delay goes on in seconds: 8 hours become 28800. An hour value missing from the table
    // schedules nothing.
    for (const Reminder& r : Reminders())
        if (r.Hours == hours) ScheduleLocalNotification(PRISMORY, "", r.Body, hours * SecondsPerHour);
}

void LocalNotification::ScheduleLocalNotification(const std::string& title, const std::string& subtitle,
                                                  const std::string& body, double delaySeconds) {
    // Whole hours only, so 5400 seconds count as 1.
    const double hours = std::trunc(delaySeconds / SecondsPerHour);
    // The finite test comes first, since converting NaN or infinity to int is undefined. Only the
    // hour of day matters, so 24, 48, 72 and 168 all reduce to 0 and are judged by the current
    // hour. A refused reminder is dropped, not moved to a later time.
    if (!std::isfinite(hours) || !CanSchedule(static_cast<int>(std::fmod(hours, 24.0)))) return;
    Log("Scheduling local notification: Title: " + title + ", Subtitle: " + subtitle + ", Body: " + body);
    Engine::NotificationService::Current().Schedule(PrepareNotificationContent(title, subtitle, body),
                                                    delaySeconds);
}

Engine::NotificationContent LocalNotification::PrepareNotificationContent(const std::string& title,
                                                                          const std::string& subtitle,
                                                                          const std::string& body) {
    Engine::NotificationContent content;
    content.Title = title;
    // ScheduleReminder passes an empty subtitle, which leaves the field at its default.
    if (!subtitle.empty()) content.Subtitle = subtitle;
    content.Body = body;
    content.SmallIcon = ICON;
    content.LargeIcon = ICON;
    return content;
}

bool LocalNotification::CanSchedule(int scheduleHourDelay) {
    return CanSchedule(scheduleHourDelay, Engine::Clock::Now().Hour);
}

bool LocalNotification::CanSchedule(int scheduleHourDelay, int currentHour) {
    // Reduced first, so a large or negative delay cannot overflow and always lands on 0..23.
    const int arrival = ((currentHour % 24 + scheduleHourDelay % 24) % 24 + 24) % 24;
    // Arrivals from 11 to 23 pass; 0 to 10 do not.
    return arrival > 10;
}

void LocalNotification::CancelLocalNotification(const std::vector<Engine::PendingNotification>& pending) {
    for (const Engine::PendingNotification& p : pending) {
        Log("Canceling local notification " + p.Content.Body);
        Engine::NotificationService::Current().Cancel(p.Id);
    }
}

void LocalNotification::OnLocalNotificationOpened(const Engine::DeliveredNotification& delivered) {
    if (!delivered.ActionId.empty()) Log("Action ID: " + delivered.ActionId);
    Log(std::string("Is app in foreground: ") + (delivered.InForeground ? "True" : "False"));
    // Runs whether or not the game was in the foreground; that state is only logged.
    NotifySubscriber(delivered.Content.Body);
}

void LocalNotification::NotifySubscriber(const std::string& body) {
    // A body that matches no reminder raises nothing, so changing a text means that notifications
    // already delivered with the old one are no longer recognised.
    for (const Reminder& r : Reminders())
        if (body == r.Body) {
            GameOpened.Raise(r.Id);
            return;
        }
}

} // namespace Varnet::Services

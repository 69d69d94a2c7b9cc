/*
 * Checks which reminders are scheduled, when, and how they are cancelled or recognised on opening.
 * Launch fixes the clock and then creates the component, since the hour of the start decides which
 * reminders may be made. Seconds runs frames to reach the two timers: the long reminders after 5
 * s, the short ones after 300 s. RecordingNotifications keeps whatever was scheduled or cancelled.
 */
#include "services/LocalNotification.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "services/RecordingServices.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Testing::RecordingNotifications;
using Varnet::Services::LocalNotification;

namespace {

class LocalNotificationTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Service = std::make_shared<RecordingNotifications>();
        Engine::NotificationService::Set(Service);
    }
    void TearDown() override {
        Engine::NotificationService::Set(nullptr);
        Engine::Clock::Reset();
        EngineFixture::TearDown();
    }
    void Launch(const char* now) {
        Engine::DateTime start;
        ASSERT_TRUE(Engine::DateTime::TryParse(now, start));
        // The clock is set before the scene loads so that the component finds the test's hour and
        // not the machine's.
        Engine::Clock::SetFixed(start);
        Rt->LoadScene("reminders", [this] {
            Component = Engine::GameObject::Create("LocalNotification")->AddComponent<LocalNotification>();
        });
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when a product such
    // as 4.9 * 60 falls just below 294.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::shared_ptr<RecordingNotifications> Service;
    LocalNotification* Component = nullptr;
};

struct HourCase {
    int hour;
    int delay;
    bool scheduled;
};

} // namespace

TEST(LocalNotificationHourRule, ArrivesBetweenElevenAndMidnightByTheClockHour) {
    // The arrival hour is the start plus the delay, modulo 24, and must lie from 11 to 23. So 9 +
    // 8 gives 17 and passes, while 22 + 3 gives 25, which is 1 at night, and fails. A delay of 168
    // is seven whole days and lands on the starting hour. The rows list the hour first, but
    // CanSchedule takes the delay first.
    const HourCase cases[] = {
        // Started at 09:xx.
        {9, 1, false},
        {9, 3, true},
        {9, 8, true},
        {9, 24, false},
        {9, 168, false},
        // Started at 22:xx.
        {22, 1, true},
        {22, 3, false},
        {22, 8, false},
        {22, 24, true},
        {22, 168, true},
        // The edges: 10 o'clock is too early, 11 and 23 are fine.
        {10, 0, false},
        {11, 0, true},
        {23, 0, true},
        {0, 0, false},
    };
    for (const HourCase& c : cases)
        EXPECT_EQ(LocalNotification::CanSchedule(c.delay, c.hour), c.scheduled) << c.hour << " + " << c.delay;
}

TEST_F(LocalNotificationTest, TheLongRemindersFollowFiveSecondsAfterStartAndTheShortOnesAfterFiveMinutes) {
    Launch("2026-03-01T12:00:00");
    Seconds(4.9);
    EXPECT_TRUE(Service->Made.empty());
    // 4.9 s and 0.2 s make 5.1 s, so the first timer has fired between the two checks.
    Seconds(0.2);
    EXPECT_EQ(Service->Bodies(),
              (std::vector<std::string>{"Play and relax", "New levels waiting for you", "Sit back and enjoy",
                                        "Get smarter everyday", "Train your brain"}));
    EXPECT_DOUBLE_EQ(Service->Made[0].DelaySeconds, 8 * 3600.0);
    EXPECT_DOUBLE_EQ(Service->Made[4].DelaySeconds, 168 * 3600.0);
    for (const auto& s : Service->Made) {
        EXPECT_EQ(s.Content.Title, "Prismory");
        EXPECT_EQ(s.Content.Subtitle, "");
        EXPECT_EQ(s.Content.SmallIcon, LocalNotification::ICON);
        EXPECT_EQ(s.Content.LargeIcon, LocalNotification::ICON);
    }
    // Brings the total to 301.1 s, just past five minutes. From noon the short reminders arrive at
    // 13 and 15 o'clock, so the hour rule lets both through.
    Seconds(296.0);
    EXPECT_EQ(Service->Made.size(), 7u);
    EXPECT_EQ(Service->Made[5].Content.Body, "Relax your mind");
    EXPECT_EQ(Service->Made[6].Content.Body, "Challenge yourself");
    EXPECT_DOUBLE_EQ(Service->Made[6].DelaySeconds, 3 * 3600.0);
    Seconds(400.0);
    EXPECT_EQ(Service->Made.size(), 7u) << "the short reminders come once per launch";
}

TEST_F(LocalNotificationTest, StartedAtHalfPastNineOnlyTheRemindersThatArriveInTheDayAreScheduled) {
    Launch("2026-03-01T09:30:00");
    Seconds(302.0);
    // From hour 9 the 8-hour reminder arrives at 17 and the 3-hour one at 12. The 1-hour one would
    // come at 10, and those of 24 and 168 hours at 9 again, so they are left out.
    EXPECT_EQ(Service->Bodies(), (std::vector<std::string>{"Play and relax", "Challenge yourself"}));
}

TEST_F(LocalNotificationTest, QuittingBeforeFiveMinutesOfPlaySchedulesNoShortReminder) {
    Launch("2026-03-01T12:00:00");
    Seconds(299.0);
    Rt->Quit();
    // The five long reminders were made at 5 s; quitting at 299 s must not bring the short ones
    // forward.
    EXPECT_EQ(Service->Made.size(), 5u);
}

TEST_F(LocalNotificationTest, EachLaunchCancelsWhatIsPendingBeforeSchedulingAgain) {
    // Filled before Launch, because the service copies the list at the moment it is asked and
    // delivers that copy later.
    Service->PendingList = {{"4", {"Prismory", "", "Play and relax", "", ""}},
                            {"9", {"Prismory", "", "Train your brain", "", ""}}};
    Launch("2026-03-01T12:00:00");
    // Two frames let the posted list come back and be cancelled, while the 5 s timer is still far
    // from making anything new.
    Frames(2);
    EXPECT_EQ(Service->Initialized, 1);
    EXPECT_EQ(Service->Cancelled, (std::vector<std::string>{"4", "9"}));
    EXPECT_TRUE(Service->Made.empty());
}

TEST_F(LocalNotificationTest, OpeningFromAReminderNamesItByItsBody) {
    Launch("2026-03-01T12:00:00");
    std::vector<std::string> opened;
    // Declared after the vector it fills, so it is destroyed first and no handler is left pointing
    // at a dead vector.
    Engine::Subscription token =
        LocalNotification::GameOpened.Subscribe([&opened](const std::string& id) { opened.push_back(id); });
    for (const char* body : {"New levels waiting for you", "Relax your mind", "Some other text", ""}) {
        Engine::DeliveredNotification delivered;
        delivered.Content.Body = body;
        Engine::NotificationService::NotificationOpened.Raise(delivered);
    }
    // Four openings give two ids: a body that belongs to no reminder, or an empty one, raises
    // nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{"24_Hour", "1_Hour"}));
}

TEST(LocalNotificationReminders, EveryIdFindsItsReminder) {
    for (const auto& r : LocalNotification::Reminders()) {
        auto found = LocalNotification::ReminderWithId(r.Id);
        ASSERT_TRUE(found) << r.Id;
        // Comparing the hours also catches two reminders with one id, since the lookup would
        // return the same one for both.
        EXPECT_EQ(found->Hours, r.Hours);
    }
    // The lookup minds upper and lower case: "24_Hour" exists, "24_hour" does not.
    EXPECT_FALSE(LocalNotification::ReminderWithId("24_hour"));
    EXPECT_FALSE(LocalNotification::ReminderWithId(""));
}

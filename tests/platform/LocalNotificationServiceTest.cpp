/*
 * Checks how scheduled reminders are stored, listed and cancelled under a clock the tests set by
 * hand. Schedule turns a delay in seconds into an arrival time and keeps it in a JSON file that a
 * second service can read back. Pending leaves out reminders whose time has passed. The remaining
 * cases cover answers that come on a later frame, files that cannot be understood and the reminder
 * that launched the game.
 */
#include "platform/services/LocalNotificationService.h"

#include "platform/TempFolder.h"
#include "platform/core/Clock.h"
#include "support/EngineFixture.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using Engine::LocalNotificationService;

namespace {

class LocalNotificationServiceTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        SetClock("2026-03-01T12:00:00");
    }
    void TearDown() override {
        // The clock is global, so a fixed time left behind would leak into the tests that follow.
        Engine::Clock::Reset();
        EngineFixture::TearDown();
    }
    // Also used in the middle of a test to jump ahead without stepping frames.
    static void SetClock(const char* text) {
        Engine::DateTime start;
        ASSERT_TRUE(Engine::DateTime::TryParse(text, start));
        Engine::Clock::SetFixed(start);
    }
    static Engine::NotificationContent Content(const std::string& body) {
        return {"Prismory", "", body, "Pictures/Icon", "Pictures/Icon"};
    }
    // Puts raw text in the file behind the service's back. The temporary stream closes at the end
    // of the statement, so the text is on disk before a service is built on it.
    void Write(const std::string& text) const {
        std::ofstream(Folder / "notifications.json", std::ios::binary) << text;
    }
    std::vector<std::string> Bodies(LocalNotificationService& service) const {
        std::vector<std::string> bodies;
        for (const auto& e : service.Pending())
            bodies.push_back(e.Content.Body);
        return bodies;
    }

    EngineTests::TempFolder Folder{"notifications"};
};

} // namespace

TEST_F(LocalNotificationServiceTest, ScheduledRemindersAreKeptInTheFileWithTheirArrival) {
    LocalNotificationService service(Folder / "notifications.json");
    // From 12:00, 8 hours lead to 20:00 the same day, and 168 hours are seven days, so the second
    // arrives on 8 March at 12:00.
    const std::string first = service.Schedule(Content("Play and relax"), 8 * 3600.0);
    const std::string second = service.Schedule(Content("Train your brain"), 168 * 3600.0);
    EXPECT_NE(first, second);

    // A new process reads the same set back.
    LocalNotificationService reread(Folder / "notifications.json");
    // The first service is still alive here, so Schedule itself must have written the file; saving
    // only on destruction would fail.
    const auto pending = reread.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].Content, Content("Play and relax"));
    EXPECT_EQ(pending[0].ArrivesAt.ToString(), "2026-03-01T20:00:00");
    EXPECT_EQ(pending[1].ArrivesAt.ToString(), "2026-03-08T12:00:00");
}

TEST_F(LocalNotificationServiceTest, CancelRemovesOnlyThatReminder) {
    LocalNotificationService service(Folder / "notifications.json");
    const std::string first = service.Schedule(Content("Play and relax"), 8 * 3600.0);
    service.Schedule(Content("Train your brain"), 168 * 3600.0);
    service.Cancel(first);
    EXPECT_EQ(Bodies(service), std::vector<std::string>{"Train your brain"});
}

TEST_F(LocalNotificationServiceTest, AReminderWhoseMomentHasPassedIsNoLongerPending) {
    LocalNotificationService service(Folder / "notifications.json");
    service.Schedule(Content("Relax your mind"), 3600.0);
    service.Schedule(Content("Play and relax"), 8 * 3600.0);
    // The reminders arrive at 13:00 and 20:00, so at 14:00 only the second is left. The same
    // service is asked again, which shows that the list follows the current time and not the time
    // of loading.
    SetClock("2026-03-01T14:00:00");
    EXPECT_EQ(Bodies(service), std::vector<std::string>{"Play and relax"});
}

TEST_F(LocalNotificationServiceTest, ThePendingListAnswersOnALaterFrame) {
    LocalNotificationService service(Folder / "notifications.json");
    service.Schedule(Content("Play and relax"), 8 * 3600.0);
    std::optional<std::vector<Engine::PendingNotification>> answer;
    service.GetPendingNotifications([&answer](const auto& pending) { answer = pending; });
    EXPECT_FALSE(answer);
    Frames(1);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 1u);
    EXPECT_EQ((*answer)[0].Content.Body, "Play and relax");
}

TEST_F(LocalNotificationServiceTest, ADamagedFileIsSetAsideLoggedAndReplaced) {
    // Each text fails at a deeper level: not JSON at all, a number in place of the list, an entry
    // with fields missing, an id that is a number and not a string, and a date that cannot be
    // parsed. One bad entry is enough to reject the file.
    const char* damaged[] = {
        "{not json",
        R"({"notifications": 3})",
        R"({"notifications": [{"id": "1", "title": "Prismory"}]})",
        R"({"notifications": [{"id": 1, "title": "", "subtitle": "", "body": "", "smallIcon": "", "largeIcon": "",
            "scheduledAt": "2026-03-01T12:00:00", "arrivesAt": "2026-03-01T13:00:00", "delaySeconds": 3600}]})",
        R"({"notifications": [{"id": "1", "title": "", "subtitle": "", "body": "", "smallIcon": "", "largeIcon": "",
            "scheduledAt": "yesterday", "arrivesAt": "2026-03-01T13:00:00", "delaySeconds": 3600}]})",
    };
    for (const char* text : damaged) {
        // Emptying the folder and the log keeps a set-aside copy or a message from the previous
        // text from satisfying the checks for this one.
        for (const std::string& name : Folder.Entries())
            std::filesystem::remove(Folder / name);
        Logs.clear();
        Write(text);
        LocalNotificationService service(Folder / "notifications.json");
        EXPECT_TRUE(service.Pending().empty()) << text;
        EXPECT_TRUE(Logged("is damaged")) << text;
        bool setAside = false;
        // Only the start of the name is compared, as the part after the hyphen is left open.
        for (const std::string& name : Folder.Entries())
            setAside = setAside || name.rfind("notifications.json.damaged-", 0) == 0;
        EXPECT_TRUE(setAside) << text;
        // The next reminder starts a sound file again.
        service.Schedule(Content("Play and relax"), 8 * 3600.0);
        // Exactly one reminder shows that nothing from the damaged text was carried over.
        EXPECT_EQ(Bodies(service), std::vector<std::string>{"Play and relax"}) << text;
    }
}

TEST_F(LocalNotificationServiceTest, ALaunchFromAReminderIsToldOnceAfterInitialize) {
    LocalNotificationService service(Folder / "notifications.json");
    Engine::DeliveredNotification opened;
    opened.Content = Content("New levels waiting for you");
    service.SetLaunchNotification(opened);
    std::vector<std::string> told;
    // The event is static and not tied to one service, so the listener can be in place before
    // Initialize runs.
    Engine::Subscription token = Engine::NotificationService::NotificationOpened.Subscribe(
        [&told](const Engine::DeliveredNotification& d) { told.push_back(d.Content.Body); });
    service.Initialize();
    EXPECT_TRUE(told.empty()) << "told inside Initialize";
    Frames(1);
    // A second Initialize must not tell the same launch again; the two frames after it give a
    // repeat time to show up.
    service.Initialize();
    Frames(2);
    EXPECT_EQ(told, std::vector<std::string>{"New levels waiting for you"});
}

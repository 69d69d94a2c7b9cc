// The reminder file. What the notification service reads from it must be what it writes back: a
// reminder scheduled on top of it adds exactly one entry and keeps every other one as it was. A
// file it cannot read must be kept aside and leave no reminder pending.

#include "FuzzSupport.h"
#include "platform/core/Clock.h"
#include "platform/resources/Files.h"
#include "platform/services/LocalNotificationService.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using Engine::LocalNotificationService;

namespace {

// Reminder ids and times are compared across two reads of one service, so the state shared by the
// runs is kept to this folder and the fixed clock.
constexpr std::string_view Target = "NotificationsFuzz";
std::string Folder;

// Built on each call because Folder is empty until LLVMFuzzerInitialize has filled it.
std::string FilePath() {
    return Folder + "/notifications.json";
}

int DamagedFiles() {
    int count = 0;
    // Searching backwards from position 0 can match at the very start alone, so this rfind is a
    // prefix test and whatever follows the dash is accepted.
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        if (entry.path().filename().string().rfind("notifications.json.damaged-", 0) == 0) ++count;
    return count;
}

bool Same(const LocalNotificationService::Entry& a, const LocalNotificationService::Entry& b) {
    return a.Id == b.Id && a.Content == b.Content && a.ScheduledAt == b.ScheduledAt &&
           a.ArrivesAt == b.ArrivesAt && a.DelaySeconds == b.DelaySeconds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    Folder = Fuzz::ScratchDataFolder(Target);
    // With the clock fixed, the same input meets the same time of day on each run, so a finding
    // can be replayed.
    Engine::DateTime start;
    Engine::DateTime::TryParse("2026-03-01T12:00:00", start);
    Engine::Clock::SetFixed(start);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Copies set aside by an earlier input would otherwise be counted by DamagedFiles in this run.
    Fuzz::Clear(Folder);
    Fuzz::Check(
        Engine::Files::WriteAtomic(FilePath(), std::string_view(reinterpret_cast<const char*>(data), size)),
        Target, "the scratch reminder file could not be written");
    LocalNotificationService service(FilePath());
    const std::vector<LocalNotificationService::Entry> before = service.Pending();
    // The service reports a refusal by moving the file away, so a missing file after loading
    // stands for a refused one.
    if (!Engine::Files::Exists(FilePath())) {
        Fuzz::Check(before.empty(), Target, "a refused file left reminders pending");
        Fuzz::Check(DamagedFiles() == 1, Target, "a refused file was not kept aside exactly once");
    } else {
        Fuzz::Check(DamagedFiles() == 0, Target, "a file that was read was also set aside");
    }

    // The delay is 8 * 3600 = 28800 seconds, counted from the fixed clock. Scheduling also makes
    // the service write out the entries it read.
    const std::string id =
        service.Schedule({"Prismory", "", "Play and relax", "Pictures/Icon", "Pictures/Icon"}, 8 * 3600.0);
    const std::vector<LocalNotificationService::Entry> after = service.Pending();
    // This size check must come first: it makes after[i] valid for each earlier entry and
    // guarantees that after.back() exists.
    Fuzz::Check(after.size() == before.size() + 1, Target, "scheduling did not add exactly one reminder");
    // Entries are matched by index, so the order has to survive as well, with the new reminder at
    // the end.
    for (std::size_t i = 0; i < before.size(); ++i)
        Fuzz::Check(Same(before[i], after[i]), Target, "a pending reminder changed when it was written back");
    Fuzz::Check(after.back().Id == id && after.back().Content.Body == "Play and relax", Target,
                "the new reminder does not read back");
    for (const auto& e : before)
        Fuzz::Check(e.Id != id, Target, "the new reminder took the id of a pending one");
    return 0;
}

/*
 * Keeps scheduled reminders in a JSON file, which is the only record of them: no list stays in
 * memory between calls. Schedule and Cancel both read the entries through Pending, change that
 * list and write it back whole with Store. Pending is what Load returns, less the entries whose
 * moment has come on the game's clock. Load gives an empty list for a file that is missing,
 * unreadable or damaged. Initialize also posts the reminder that launched the game, if one was
 * set.
 */
#include "platform/services/LocalNotificationService.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/LogText.h"
#include "platform/resources/Files.h"
#include "platform/services/ServiceCallbacks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Engine {

namespace {
constexpr const char* FileName = "notifications.json";
// Past a year a delay is no reminder any more, and the clock arithmetic stays far from overflow.
constexpr double MaxDelaySeconds = 366.0 * 24.0 * 3600.0;

// Finds a free name beside the file, so an earlier damaged copy is not overwritten. At 12:00:00 on
// 1 March 2026 "notifications.json" gives "notifications.json.damaged-20260301-120000"; if that is
// taken, "-1" is added, then "-2" and so on.
std::string AsideName(const std::string& path) {
    const DateTime now = Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year, now.Month, now.Day, now.Hour,
                  now.Minute, now.Second);
    const std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 1; Files::Exists(name); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Throws when the key is absent or its value is not a string. Load catches this and treats the
// whole file as damaged.
std::string Text(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_string())
        throw std::runtime_error(std::string("'") + key + "' is not text");
    return it->get<std::string>();
}

// Fails as Text does, and also when the text is not a valid moment.
DateTime Moment(const nlohmann::json& entry, const char* key) {
    DateTime moment;
    if (!DateTime::TryParse(Text(entry, key), moment))
        throw std::runtime_error(std::string("'") + key + "' is not YYYY-MM-DDTHH:MM:SS");
    return moment;
}
} // namespace

LocalNotificationService::LocalNotificationService(std::string path) : _Path(std::move(path)) {
    // What a write cut short by a kill left beside the file goes as soon as the file is known.
    if (!_Path.empty()) Files::RemoveStaleTemporaries(_Path);
}

std::string LocalNotificationService::Path() const {
    return _Path.empty() ? Application::PersistentDataPath() + "/" + FileName : _Path;
}

std::vector<LocalNotificationService::Entry> LocalNotificationService::Load() const {
    const std::string path = Path();
    std::string bytes;
    // No file means nothing has been stored yet, which is no error.
    if (!Files::Exists(path)) return {};
    std::string reason;
    // A failed read says nothing about the contents, so the file is not moved aside as a damaged
    // one is.
    if (!Files::ReadAll(path, bytes, &reason)) {
        Debug::LogError("Notifications: cannot read '" + LogText::Excerpt(path, 1024) + "': " + reason +
                        "; no reminders are pending");
        return {};
    }
    std::vector<Entry> entries;
    try {
        const nlohmann::json root = nlohmann::json::parse(bytes);
        // On a value that is not an object find gives end(), so it may run before the is_object
        // test.
        const auto list = root.find("notifications");
        if (!root.is_object() || list == root.end() || !list->is_array())
            throw std::runtime_error("no list of notifications");
        // One bad entry rejects the whole file; the entries read before it are dropped too.
        for (const nlohmann::json& item : *list) {
            if (!item.is_object()) throw std::runtime_error("a notification is not an object");
            Entry e;
            e.Id = Text(item, "id");
            e.Content.Title = Text(item, "title");
            e.Content.Subtitle = Text(item, "subtitle");
            e.Content.Body = Text(item, "body");
            e.Content.SmallIcon = Text(item, "smallIcon");
            e.Content.LargeIcon = Text(item, "largeIcon");
            e.ScheduledAt = Moment(item, "scheduledAt");
            e.ArrivesAt = Moment(item, "arrivesAt");
            const auto delay = item.find("delaySeconds");
            if (delay == item.end() || !delay->is_number())
                throw std::runtime_error("'delaySeconds' is no number");
            e.DelaySeconds = delay->get<double>();
            entries.push_back(std::move(e));
        }
    } catch (const std::exception& error) {
        // Reminders are cheap to make again; the file is kept for a look, the set starts afresh.
        const std::string aside = AsideName(path);
        const std::string what = LogText::Excerpt(error.what(), 200);
        if (Files::Rename(path, aside))
            Debug::LogError("Notifications: '" + LogText::Excerpt(path, 1024) + "' is damaged (" + what +
                            "); moved to '" + LogText::Excerpt(aside, 1024) + "', no reminders are pending");
        else
            Debug::LogError("Notifications: '" + LogText::Excerpt(path, 1024) + "' is damaged (" + what +
                            "); no reminders are pending");
        return {};
    }
    return entries;
}

void LocalNotificationService::Store(const std::vector<Entry>& entries) const {
    // The keys written below must match those Load reads, or the next read takes the file for
    // damaged.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Entry& e : entries) {
        nlohmann::ordered_json item;
        item["id"] = e.Id;
        item["title"] = e.Content.Title;
        item["subtitle"] = e.Content.Subtitle;
        item["body"] = e.Content.Body;
        item["smallIcon"] = e.Content.SmallIcon;
        item["largeIcon"] = e.Content.LargeIcon;
        item["scheduledAt"] = e.ScheduledAt.ToString();
        item["arrivesAt"] = e.ArrivesAt.ToString();
        item["delaySeconds"] = e.DelaySeconds;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["notifications"] = std::move(list);
    // WriteAtomic logs its own failure; the reminders then simply are not kept.
    Files::WriteAtomic(Path(),
                       root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

std::vector<LocalNotificationService::Entry> LocalNotificationService::Pending() const {
    std::vector<Entry> entries = Load();
    const DateTime now = Clock::Now();
    // An entry due exactly now counts as delivered: at 12:00:00 one due at 12:00:00 goes and one
    // due at 12:00:01 stays.
    std::erase_if(entries, [&now](const Entry& e) { return e.ArrivesAt <= now; });
    return entries;
}

void LocalNotificationService::Initialize() {
    // With an empty path the constructor removes nothing, so the clean-up for the default file
    // happens here.
    Files::RemoveStaleTemporaries(Path());
    if (!_Launch) return;
    DeliveredNotification opened = std::move(*_Launch);
    // Moving the value out leaves the optional engaged; without the reset a second Initialize
    // would post the event again.
    _Launch.reset();
    ServiceCallbacks::Post([opened = std::move(opened)] { NotificationOpened.Raise(opened); });
}

void LocalNotificationService::GetPendingNotifications(PendingCallback callback) {
    if (!callback) return;
    std::vector<PendingNotification> pending;
    // Pending returns a list of its own, so the strings can be moved out of it.
    for (Entry& e : Pending())
        pending.push_back({std::move(e.Id), std::move(e.Content)});
    ServiceCallbacks::Post(
        [callback = std::move(callback), pending = std::move(pending)] { callback(pending); });
}

// Every rewrite keeps only what is still pending, so delivered reminders leave the file too.
void LocalNotificationService::Cancel(const std::string& id) {
    std::vector<Entry> entries = Pending();
    // An unknown id removes nothing, but the file is still rewritten.
    std::erase_if(entries, [&id](const Entry& e) { return e.Id == id; });
    Store(entries);
}

std::string LocalNotificationService::Schedule(const NotificationContent& content, double delaySeconds) {
    // NaN, infinity and negative delays become 0, so the reminder is due at once. Infinity is not
    // cut to the maximum; a finite delay above 31,622,400 seconds is.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0.0) delaySeconds = 0.0;
    delaySeconds = std::min(delaySeconds, MaxDelaySeconds);
    std::vector<Entry> entries = Pending();
    // Ends one above the highest numeric id still pending: ids 3 and 7 give 8. Delivered and
    // cancelled reminders no longer count, so with nothing pending the numbering starts at 1
    // again.
    long long next = 1;
    for (const Entry& e : entries) {
        long long n = 0;
        const auto [end, error] = std::from_chars(e.Id.data(), e.Id.data() + e.Id.size(), n);
        // The whole id must be a number: "12a" stops early and is skipped. The upper bound keeps n
        // + 1 from overflowing.
        if (error == std::errc() && end == e.Id.data() + e.Id.size() && n >= next && n < (1LL << 62))
            next = n + 1;
    }
    Entry e;
    e.Id = std::to_string(next);
    e.Content = content;
    e.ScheduledAt = Clock::Now();
    // The cast drops the fraction: a delay of 90.7 arrives 90 seconds later, while DelaySeconds
    // keeps 90.7. The limits set above keep the cast in range.
    e.ArrivesAt = e.ScheduledAt.AddSeconds(static_cast<std::int64_t>(delaySeconds));
    e.DelaySeconds = delaySeconds;
    // Copied, not moved, because e.Id is still returned below.
    entries.push_back(e);
    Store(entries);
    return e.Id;
}

} // namespace Engine

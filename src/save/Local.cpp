/*
 * Moves the save record between memory and its one file. A save runs BeginStream, has the record's
 * text appended to that buffer, then WriteStream closes the wrapper and replaces the file. A load
 * runs ReadText, which unwraps the file to JSON text for the caller to parse. A file that cannot
 * be used is renamed instead of overwritten, and failed writes are tallied for the whole run.
 */
#include "save/Local.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/resources/Files.h"
#include "save/RecordStream.h"
#include "save/SaveTrace.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace Varnet::Save {

namespace {

constexpr const char* FullName = "Varnet.Save.Local";

// No colons: they are not allowed in file names everywhere the game runs.
std::string Stamp() {
    // Gives eight date digits, a dash and six time digits. The zero padding makes names sort by
    // time.
    const Engine::DateTime now = Engine::Clock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year, now.Month, now.Day, now.Hour,
                  now.Minute, now.Second);
    return text;
}

struct Failures {
    int count = 0;
    std::string last;
};

// A function-local static, built on first use and shared by the accessors and WriteStream. A later
// successful save does not lower the count.
Failures& SaveFailures() {
    static Failures failures;
    return failures;
}

} // namespace

int Local::FailedSaves() {
    return SaveFailures().count;
}

const std::string& Local::LastFailure() {
    return SaveFailures().last;
}

void Local::ResetFailuresForTesting() {
    SaveFailures() = Failures{};
}

std::string Local::SavePath() {
    return Engine::Application::PersistentDataPath() + "/MySaveData.dat";
}

// Every save shares this one buffer, so a save has to reach the end of WriteStream before the next
// one begins.
std::string& Local::BeginStream() {
    // Kept between saves: a large record would otherwise fault in fresh pages for every save.
    static std::string stream;
    RecordStream::Begin(stream);
    return stream;
}

bool Local::WriteStream(std::string& stream) {
    // Finish hands back a view, not a copy; leave the stream alone until the write and the trace
    // calls are done with it.
    const std::string_view bytes = RecordStream::Finish(stream);
    const std::string path = SavePath();
    SaveTrace::Writing(bytes);
    std::string reason;
    if (Engine::Files::WriteAtomic(path, bytes, &reason)) {
        SaveTrace::Written(bytes);
        return true;
    }
    SaveTrace::Failed(bytes);
    Engine::Debug::LogError(Engine::Debug::FormatQualified(
        FullName, "the save could not be written; the previous save file is kept"));
    Failures& failures = SaveFailures();
    // The tally is updated before the event is raised, so a listener asking for FailedSaves or
    // LastFailure already sees this failure.
    ++failures.count;
    failures.last = reason;
    SaveFailed.Raise(reason);
    return false;
}

// Loaded means only that the wrapper came off; whether the text is valid JSON and a record is
// settled in LoadGame. Temporaries are cleared before the existence check, so they go even when
// there is no save.
Local::LoadResult Local::ReadText(std::string& text) {
    const std::string path = SavePath();
    // Left by a run that was killed mid-save; the save file itself is whole either way.
    if (const int removed = Engine::Files::RemoveStaleTemporaries(path); removed > 0)
        Engine::Debug::Log(Engine::Debug::FormatQualified(
            FullName, "removed " + std::to_string(removed) + " unfinished save file(s) of an earlier run"));
    if (!Engine::Files::Exists(path)) return LoadResult::NoFile;
    std::string raw;
    std::string reason;
    // An existing file that cannot be read counts as damaged, not as missing, so it is moved away
    // before a later save could replace it.
    if (!Engine::Files::ReadAll(path, raw, &reason)) {
        SetAside("the save file could not be read: " + reason);
        return LoadResult::Damaged;
    }
    const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    std::string error;
    if (!RecordStream::Unwrap(bytes, text, error)) {
        SetAside("the save file is not a save record: " + error);
        return LoadResult::Damaged;
    }
    return LoadResult::Loaded;
}

void Local::LogRepair(const std::string& repair) {
    Engine::Debug::LogWarning(Engine::Debug::FormatQualified(FullName, "the save file: " + repair));
}

void Local::ResetData() {
    const std::string path = SavePath();
    if (Engine::Files::Exists(path) && !Engine::Files::Remove(path))
        Engine::Debug::LogError(
            Engine::Debug::FormatQualified(FullName, "the save file could not be deleted"));
}

// With the plain name taken, the counter gives "-2", then "-3", until a name is free. If the
// rename fails, the file stays at the save path.
std::string Local::SetAside(std::string_view reason) {
    const std::string path = SavePath();
    const std::string base = path + ".damaged-" + Stamp();
    std::string target = base;
    // Two damaged files within one second must not overwrite each other.
    for (int n = 2; Engine::Files::Exists(target); ++n)
        target = base + "-" + std::to_string(n);
    if (!Engine::Files::Rename(path, target)) {
        Engine::Debug::LogError(Engine::Debug::FormatQualified(
            FullName, std::string(reason) + "; it could not be moved aside, playing with a new record"));
        return {};
    }
    Engine::Debug::LogError(Engine::Debug::FormatQualified(
        FullName, std::string(reason) + "; kept as " + target + ", playing with a new record"));
    return target;
}

} // namespace Varnet::Save

#include "save/Local.h"

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/resources/Files.h"
#include "save/RecordStream.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace Varnet::Save {

namespace {

constexpr const char* FullName = "Varnet.Save.Local";

// No colons: they are not allowed in file names everywhere the game runs.
std::string Stamp() {
    const Engine::DateTime now = Engine::Clock::Now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year, now.Month, now.Day, now.Hour,
                  now.Minute, now.Second);
    return text;
}

} // namespace

std::string Local::SavePath() {
    return Engine::Application::PersistentDataPath() + "/MySaveData.dat";
}

bool Local::WriteText(std::string_view text) {
    const std::vector<std::uint8_t> bytes = RecordStream::Wrap(text);
    const std::string path = SavePath();
    if (Engine::Files::WriteAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    Engine::Debug::LogError(Engine::Debug::FormatQualified(
        FullName, "the save could not be written; the previous save file is kept"));
    return false;
}

Local::LoadResult Local::ReadText(std::string& text) {
    const std::string path = SavePath();
    if (!Engine::Files::Exists(path)) return LoadResult::NoFile;
    std::string raw;
    std::string reason;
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

void Local::ResetData() {
    const std::string path = SavePath();
    if (Engine::Files::Exists(path) && !Engine::Files::Remove(path))
        Engine::Debug::LogError(
            Engine::Debug::FormatQualified(FullName, "the save file could not be deleted"));
}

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

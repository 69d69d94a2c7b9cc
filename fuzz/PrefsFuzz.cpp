// The preference file. Whatever the store reads from it must write back and read again to the
// same keys and values; a file it cannot read must be kept aside and leave the store empty.

#include "FuzzSupport.h"
#include "platform/resources/Files.h"
#include "platform/resources/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

using Engine::PlayerPrefs;

namespace {

constexpr std::string_view Target = "PrefsFuzz";
std::string Folder;

std::string PrefsPath() {
    return Folder + "/" + PlayerPrefs::FileName;
}

std::string ReadPrefsFile() {
    std::string text;
    Fuzz::Check(Engine::Files::ReadAll(PrefsPath(), text), Target,
                "the written preference file cannot be read");
    return text;
}

int DamagedFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        if (entry.path().filename().string().rfind(std::string(PlayerPrefs::FileName) + ".damaged-", 0) == 0)
            ++count;
    return count;
}

// Every key of the file reads back through the store with the value the file gives.
void CheckStoreMatches(const nlohmann::json& file) {
    for (const auto& [key, entry] : file.items()) {
        Fuzz::Check(PlayerPrefs::HasKey(key), Target, "a written key is missing from the store: " + key);
        Fuzz::Check(entry.is_object() && entry.size() == 1, Target, "a written entry is not one typed value");
        // Copied out of the iterator: a binding to it would dangle once the temporary is gone.
        const std::string type = entry.begin().key();
        const nlohmann::json& value = entry.begin().value();
        if (type == "int")
            Fuzz::Check(value.is_number_integer() && PlayerPrefs::GetInt(key, -7) == value.get<int>(), Target,
                        "an int reads back changed: " + key);
        else if (type == "float")
            Fuzz::Check(value.is_number() &&
                            PlayerPrefs::GetFloat(key, -7.0f) == static_cast<float>(value.get<double>()),
                        Target, "a float reads back changed: " + key);
        else if (type == "string")
            Fuzz::Check(value.is_string() && PlayerPrefs::GetString(key, "?") == value.get<std::string>(),
                        Target, "a string reads back changed: " + key);
        else
            Fuzz::Fail(Target, "the store wrote an unknown type: " + type);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    Folder = Fuzz::ScratchDataFolder(Target);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::Clear(Folder);
    Fuzz::Check(
        Engine::Files::WriteAtomic(PrefsPath(), std::string_view(reinterpret_cast<const char*>(data), size)),
        Target, "the scratch preference file could not be written");
    PlayerPrefs::Reload();
    if (!Engine::Files::Exists(PrefsPath())) {
        // Refused: moved aside once, nothing of it in the store.
        Fuzz::Check(DamagedFiles() == 1, Target, "a refused preference file was not kept aside exactly once");
        Fuzz::Check(PlayerPrefs::Save(), Target, "the empty store could not be written");
        Fuzz::Check(ReadPrefsFile() == "{}\n", Target, "a refused file left keys in the store");
        return 0;
    }
    Fuzz::Check(DamagedFiles() == 0, Target, "a preference file that loaded was also set aside");
    // What the store read is what the file said, key for key.
    const nlohmann::json given = nlohmann::json::parse(data, data + size, nullptr, false);
    Fuzz::Check(given.is_object(), Target, "the store loaded a file that is not a JSON object");
    CheckStoreMatches(given);

    Fuzz::Check(PlayerPrefs::Save(), Target, "the loaded store could not be written");
    const std::string written = ReadPrefsFile();
    const nlohmann::json file = nlohmann::json::parse(written, nullptr, false);
    Fuzz::Check(file.is_object(), Target, "the store wrote a file that is not a JSON object");
    CheckStoreMatches(file);

    // As a relaunch would: read the written file, and it writes the very same text again.
    PlayerPrefs::Reload();
    Fuzz::Check(Engine::Files::Exists(PrefsPath()) && DamagedFiles() == 0, Target,
                "the store refused the file it wrote itself");
    CheckStoreMatches(file);
    Fuzz::Check(PlayerPrefs::Save(), Target, "the reloaded store could not be written");
    Fuzz::Check(ReadPrefsFile() == written, Target, "the reloaded store wrote other text");
    return 0;
}

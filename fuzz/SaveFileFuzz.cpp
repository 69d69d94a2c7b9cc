// The save file as the game reads it at start-up: the record stream, the JSON inside it and the
// repair of values the game cannot use. A file that loads must save and load back to the same
// repaired record; a file that does not load must be kept aside, never lost.

#include "FuzzSupport.h"
#include "platform/resources/Files.h"
#include "save/Game.h"
#include "save/Local.h"
#include "save/PlayerData.h"
#include "save/RecordStream.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using Varnet::Save::Game;
using Varnet::Save::Local;
using Varnet::Save::PlayerData;
using Varnet::Save::RecordStream;

namespace {

constexpr std::string_view Target = "SaveFileFuzz";
std::string Folder;

// Loads the save file as Game::Awake does.
Local::LoadResult LoadAsGame(PlayerData& out) {
    nlohmann::json document;
    const Local::LoadResult result = Local::LoadGame(out, &document);
    if (result == Local::LoadResult::Loaded) Game::RepairLoadedRecord(out, document);
    return result;
}

int DamagedFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        if (entry.path().filename().string().rfind("MySaveData.dat.damaged-", 0) == 0) ++count;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLogs();
    Folder = Fuzz::ScratchDataFolder(Target);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);

    // The wrapper alone: whatever it accepts must wrap back to a stream that unwraps the same.
    std::string text, error;
    if (RecordStream::Unwrap(bytes, text, error)) {
        std::string again;
        Fuzz::Check(RecordStream::Unwrap(RecordStream::Wrap(text), again, error) && again == text, Target,
                    "the unwrapped text does not survive wrapping again");
    } else {
        Fuzz::Check(!error.empty(), Target, "a refused stream gave no reason");
    }

    Fuzz::Clear(Folder);
    Fuzz::Check(Engine::Files::WriteAtomic(Local::SavePath(),
                                           std::string_view(reinterpret_cast<const char*>(data), size)),
                Target, "the scratch save file could not be written");

    PlayerData first;
    switch (LoadAsGame(first)) {
    case Local::LoadResult::NoFile:
        Fuzz::Fail(Target, "a save file that is there read as missing");
    case Local::LoadResult::Damaged:
        Fuzz::Check(!Engine::Files::Exists(Local::SavePath()) && DamagedFiles() == 1, Target,
                    "a damaged save file was not kept aside exactly once");
        return 0;
    case Local::LoadResult::Loaded:
        break;
    }

    Fuzz::Check(DamagedFiles() == 0, Target, "a save file that loaded was also set aside");
    Fuzz::Check(Local::SaveData(first), Target, "the loaded record could not be saved");
    PlayerData second;
    Fuzz::Check(LoadAsGame(second) == Local::LoadResult::Loaded, Target,
                "the saved record does not load back");
    Fuzz::Check(second == first, Target, "the record changed across save and reload");
    return 0;
}

// Cost of one save and one load of the player record: a typical record (a handful of stored
// Relax boards) and a heavy one (a stored 10 x 14 board for each of 400 levels). The raw
// benchmarks write the very same bytes without building them, once through the atomic write the
// save uses (temporary file, sync, rename) and once as a plain file write, to show how much of a
// save is the record and how much the disk. The SaveAgainstRawWrite pair alternates a save with
// a bare write+fsync of the same file bytes, so both see the same disk at the same moment.

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/resources/Files.h"
#include "reference/RawWrite.h"
#include "save/ClassObject.h"
#include "save/Local.h"
#include "save/PlayerData.h"
#include "save/RecordStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Varnet::Save::BoardConfiguration;
using Varnet::Save::GroupConfiguration;
using Varnet::Save::LevelState;
using Varnet::Save::Local;
using Varnet::Save::PlayerData;

// A board with every cell holding a piece, half of them grouped with the right-hand neighbour.
LevelState Board(int index, int width, int height) {
    LevelState state;
    state.Key = std::to_string(width) + "x" + std::to_string(height) + "_0," + std::to_string(width - 1) +
                "_Pattern " + std::to_string(index);
    const int cells = width * height;
    for (int cell = 0; cell < cells; ++cell) {
        const int right = cell % 2 == 0 && (cell + 1) % width != 0 ? cell + 1 : -1;
        state.BoardConfigurations().emplace_back(cell, (cell * 7 + index) % cells, 60 + cell, cell == 0,
                                                 cell % 3 == 0, GroupConfiguration(-1, right, -1, -1));
    }
    return state;
}

PlayerData Record(int boards, int width, int height) {
    PlayerData data;
    for (int i = 0; i < 400; ++i)
        data.ChallengeModeStars[static_cast<std::size_t>(i)] = i % 4;
    data.LevelsUnlocked = 120;
    for (int i = 0; i < boards; ++i)
        data.LevelStates().push_back(Board(i, width, height));
    return data;
}

// A data folder of its own for the whole run.
struct Folder {
    Folder() {
        Engine::Debug::SetInfoEnabled(false);
        Path =
            (std::filesystem::temp_directory_path() / ("prismory-save-bench-" + std::to_string(::getpid())))
                .string();
        Engine::Application::SetPersistentDataPath(Path);
    }
    ~Folder() { std::filesystem::remove_all(Path); }
    std::string Path;
};

const Folder& DataFolder() {
    static Folder folder;
    return folder;
}

const PlayerData& Typical() {
    static const PlayerData data = Record(5, 5, 7);
    return data;
}
const PlayerData& Heavy() {
    static const PlayerData data = Record(400, 10, 14);
    return data;
}

void Save(benchmark::State& state, const PlayerData& data) {
    DataFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize(Local::SaveData(data));
    state.counters["bytes"] = static_cast<double>(Varnet::Save::ClassObject::ToBinary(data).size());
}

void Load(benchmark::State& state, const PlayerData& data) {
    DataFolder();
    Local::SaveData(data);
    for (auto _ : state) {
        PlayerData loaded;
        if (Local::LoadGame(loaded) != Local::LoadResult::Loaded)
            state.SkipWithError("the record did not load");
        benchmark::DoNotOptimize(loaded);
    }
}

void RawAtomic(benchmark::State& state, const PlayerData& data) {
    const std::vector<std::uint8_t> bytes = Varnet::Save::ClassObject::ToBinary(data);
    const std::string path = DataFolder().Path + "/raw-atomic.dat";
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Files::WriteAtomic(path, view));
}

void RawPlain(benchmark::State& state, const PlayerData& data) {
    const std::vector<std::uint8_t> bytes = Varnet::Save::ClassObject::ToBinary(data);
    const std::string path = DataFolder().Path + "/raw-plain.dat";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// Only the save text: through the JSON document (what a save does today) and written directly.
void DocumentText(benchmark::State& state, const PlayerData& data) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Varnet::Save::ClassObject::JsonText(data.ToJson()));
}

void DirectText(benchmark::State& state, const PlayerData& data) {
    for (auto _ : state)
        benchmark::DoNotOptimize(data.ToJsonText());
}

// The first save of a launch: no stored board has been written yet (a copy keeps no text).
void DirectTextCold(benchmark::State& state, const PlayerData& source) {
    for (auto _ : state) {
        state.PauseTiming();
        const PlayerData data = source;
        state.ResumeTiming();
        benchmark::DoNotOptimize(data.ToJsonText());
    }
}

// What play does between two saves: one drop changes one stored board. Two pieces trade cells,
// so the text keeps its length and the raw write beside it stays a fair match.
void ChangeOneBoard(PlayerData& data, std::size_t& next) {
    std::vector<LevelState>& states = data.LevelStates();
    if (states.empty()) return;
    std::vector<BoardConfiguration>& boards = states[next++ % states.size()].BoardConfigurations();
    if (boards.size() > 2) std::swap(boards[1].PieceID, boards[2].PieceID);
}

// The text with one stored board changed since the last: the record as a save sees it in play.
void DirectTextOneChanged(benchmark::State& state, const PlayerData& source) {
    PlayerData data = source;
    std::size_t next = 0;
    for (auto _ : state) {
        ChangeOneBoard(data, next);
        benchmark::DoNotOptimize(data.ToJsonText());
    }
}

// A whole save with the direct text: wrap, then the same atomic write as Local's.
void SaveDirect(benchmark::State& state, const PlayerData& data) {
    const std::string path = DataFolder().Path + "/direct.dat";
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = Varnet::Save::RecordStream::Wrap(data.ToJsonText());
        benchmark::DoNotOptimize(Engine::Files::WriteAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Each iteration changes one stored board, as a drop does, then makes one save and one bare
// write+fsync of the bytes that save put on disk.
void SaveAgainstRawWrite(benchmark::State& state, const PlayerData& source) {
    DataFolder();
    PlayerData data = source;
    std::size_t next = 0;
    const std::vector<std::uint8_t> file = Varnet::Save::RecordStream::Wrap(data.ToJsonText());
    const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
    const std::string rawPath = DataFolder().Path + "/raw-fsync.dat";
    using Clock = std::chrono::steady_clock;
    std::vector<double> saves, raws;
    for (auto _ : state) {
        ChangeOneBoard(data, next);
        const Clock::time_point start = Clock::now();
        if (!Local::SaveData(data)) state.SkipWithError("the save failed");
        const Clock::time_point saved = Clock::now();
        if (!Bench::RawWriteFsync(rawPath, bytes)) state.SkipWithError("the raw write failed");
        const Clock::time_point written = Clock::now();
        saves.push_back(std::chrono::duration<double, std::milli>(saved - start).count());
        raws.push_back(std::chrono::duration<double, std::milli>(written - saved).count());
    }
    state.counters["save_ms"] = Median(saves);
    state.counters["raw_ms"] = Median(raws);
    state.counters["ratio"] = Median(raws) > 0.0 ? Median(saves) / Median(raws) : 0.0;
    state.counters["bytes"] = static_cast<double>(file.size());
}

void BM_SaveAgainstRawWriteTypical(benchmark::State& s) {
    SaveAgainstRawWrite(s, Typical());
}
void BM_SaveAgainstRawWriteHeavy(benchmark::State& s) {
    SaveAgainstRawWrite(s, Heavy());
}
void BM_DocumentTextTypical(benchmark::State& s) {
    DocumentText(s, Typical());
}
void BM_DocumentTextHeavy(benchmark::State& s) {
    DocumentText(s, Heavy());
}
void BM_DirectTextColdHeavy(benchmark::State& s) {
    DirectTextCold(s, Heavy());
}
void BM_DirectTextOneChangedHeavy(benchmark::State& s) {
    DirectTextOneChanged(s, Heavy());
}
void BM_DirectTextTypical(benchmark::State& s) {
    DirectText(s, Typical());
}
void BM_DirectTextHeavy(benchmark::State& s) {
    DirectText(s, Heavy());
}
void BM_SaveDirectTypical(benchmark::State& s) {
    SaveDirect(s, Typical());
}
void BM_SaveDirectHeavy(benchmark::State& s) {
    SaveDirect(s, Heavy());
}
void BM_SaveTypical(benchmark::State& s) {
    Save(s, Typical());
}
void BM_SaveHeavy(benchmark::State& s) {
    Save(s, Heavy());
}
void BM_LoadTypical(benchmark::State& s) {
    Load(s, Typical());
}
void BM_LoadHeavy(benchmark::State& s) {
    Load(s, Heavy());
}
void BM_RawAtomicWriteTypical(benchmark::State& s) {
    RawAtomic(s, Typical());
}
void BM_RawAtomicWriteHeavy(benchmark::State& s) {
    RawAtomic(s, Heavy());
}
void BM_RawPlainWriteTypical(benchmark::State& s) {
    RawPlain(s, Typical());
}
void BM_RawPlainWriteHeavy(benchmark::State& s) {
    RawPlain(s, Heavy());
}

} // namespace

BENCHMARK(BM_SaveAgainstRawWriteTypical)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SaveAgainstRawWriteHeavy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDirectTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDirectHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentTextTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentTextHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectTextTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectTextHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectTextColdHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectTextOneChangedHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAtomicWriteTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawAtomicWriteHeavy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPlainWriteTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPlainWriteHeavy)->Unit(benchmark::kMillisecond);

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// File access for everything the game stores or reads from disk. Writes that must never leave a
// half-written file behind (save file, preferences, stored states) go through WriteAtomic: the
// target holds either its old bytes or all of the new ones, even if the app dies or the disk
// fills up in the middle. Main thread only, like the rest of the engine.
class Files {
public:
    // Reads the whole file into out. Silent on failure, since a missing file is often normal;
    // when reason is given it receives the system's explanation.
    static bool ReadAll(const std::string& path, std::string& out, std::string* reason = nullptr);

    // Writes bytes to a temporary file beside path, syncs it, renames it over path and syncs the
    // folder. On failure: the temporary file is removed, the old file is left as it was, one error
    // line names the path and the reason, reason (when given) receives the system's explanation,
    // and the result is false. Writing a small file's bytes again over the very file this process
    // last wrote there, which still holds them, does nothing and succeeds: they are already synced.
    static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

    // Removes the temporary files WriteAtomic leaves beside `path` when the app is killed mid-write
    // ("<name>.tmp-<pid>-<n>"), except those of a process still running. Returns how many it removed.
    static int RemoveStaleTemporaries(const std::string& path);

    static bool Exists(const std::string& path);
    // Creates the folder and its missing parents; true when the folder exists afterwards.
    static bool CreateDirectories(const std::string& path);
    // Removes a file or an empty folder; true when nothing is left at path (missing counts).
    static bool Remove(const std::string& path);
    // Moves from over to (replacing a file at to); logs one error line on failure.
    static bool Rename(const std::string& from, const std::string& to);

    // Asked after each chunk WriteAtomic writes, with the target path and the bytes written so
    // far; returning true makes the write fail there as a full disk would (ENOSPC). Empty
    // function removes the hook.
    using WriteFault = std::function<bool(const std::string& path, std::size_t bytesWritten)>;
    static void SetWriteFaultForTesting(WriteFault fault);

    // Called after each WriteAtomic that put its bytes in place, with the target path: where the
    // folder lives on storage that needs flushing by hand (the browser's), this is when a save
    // becomes durable. Empty function removes the hook.
    using WriteDone = std::function<void(const std::string& path)>;
    static void SetAfterWrite(WriteDone done);

    // Bytes WriteAtomic hands to the system per call while a fault hook is set (the hook's
    // granularity); without one the whole file goes in one call.
    static constexpr std::size_t WriteChunkSize = 4096;
};

} // namespace Engine

#include "platform/resources/Files.h"

#include "platform/core/Debug.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

Files::WriteFault& Fault() {
    static Files::WriteFault fault;
    return fault;
}

Files::WriteDone& AfterWrite() {
    static Files::WriteDone done;
    return done;
}

std::string Reason(int error) {
    return std::strerror(error);
}

void LogWriteError(const std::string& path, const std::string& reason) {
    Debug::LogError("Files: cannot write '" + path + "': " + reason);
}

std::string FolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Unique within the process by the counter and across processes by the pid; O_EXCL catches the
// rest (a stale file of a crashed run that had the same pid).
int CreateTemporary(const std::string& path, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAllBytes(int fd, const std::string& path, std::string_view bytes, int& error) {
    // One system call for the whole file: a heavy record in 4 KB pieces cost thousands of calls.
    // Only a fault hook (tests, --slow-writes) needs the pieces, to stop or pause between them.
    const std::size_t piece = Fault() ? Files::WriteChunkSize : bytes.size();
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t chunk = std::min(piece, bytes.size() - written);
        ssize_t n = ::write(fd, bytes.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        written += static_cast<std::size_t>(n);
        if (Fault() && Fault()(path, written)) {
            error = ENOSPC;
            return false;
        }
    }
    if (bytes.empty() && Fault() && Fault()(path, 0)) {
        error = ENOSPC;
        return false;
    }
    return true;
}

// Makes the rename itself durable; without it a power cut can bring the old name back.
bool SyncFolder(const std::string& folder, int& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = errno;
    ::close(fd);
    return ok;
}

// The file this process last put at each path, for the small files it rewrites often (the save
// at launch and at quit, preferences set to the value they already hold). Only that very file
// counts: after a removal or a rename over it the path names another file, which is written anew.
struct Landed {
    dev_t device = 0;
    ino_t inode = 0;
};

std::unordered_map<std::string, Landed>& LandedFiles() {
    static std::unordered_map<std::string, Landed> landed;
    return landed;
}

// Past this, reading the file back to compare costs about what the syncs would.
constexpr std::size_t CompareLimit = 1 << 20;

bool AlreadyInPlace(const std::string& path, std::string_view bytes) {
    if (bytes.size() > CompareLimit) return false;
    auto it = LandedFiles().find(path);
    struct stat now {};
    if (it == LandedFiles().end() || ::stat(path.c_str(), &now) != 0) return false;
    if (now.st_dev != it->second.device || now.st_ino != it->second.inode ||
        now.st_size != static_cast<off_t>(bytes.size()))
        return false;
    std::string held;
    return Files::ReadAll(path, held) && held == bytes;
}

void RememberLanded(const std::string& path) {
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0) {
        LandedFiles().erase(path);
        return;
    }
    LandedFiles()[path] = Landed{now.st_dev, now.st_ino};
}

} // namespace

bool Files::ReadAll(const std::string& path, std::string& out, std::string* reason) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (reason != nullptr) *reason = Reason(errno);
        return false;
    }
    std::string data;
    char buffer[16384];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        data.append(buffer, n);
    bool failed = std::ferror(file) != 0;
    int error = errno;
    std::fclose(file);
    if (failed) {
        if (reason != nullptr) *reason = Reason(error);
        return false;
    }
    out = std::move(data);
    return true;
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes, std::string* reason) {
    // The same bytes again over a file nobody touched since: it is already whole and synced.
    // A fault hook sees every write, and storage flushed by hand (AfterWrite) is flushed each time.
    if (!Fault() && !AfterWrite() && AlreadyInPlace(path, bytes)) return true;
    LandedFiles().erase(path);

    std::string tempPath;
    int fd = CreateTemporary(path, tempPath);
    if (fd < 0) {
        const std::string why = Reason(errno);
        LogWriteError(path, "cannot create a temporary file: " + why);
        if (reason != nullptr) *reason = why;
        return false;
    }

    int error = 0;
    bool ok = WriteAllBytes(fd, path, bytes, error);
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && std::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        LogWriteError(path, Reason(error));
        if (reason != nullptr) *reason = Reason(error);
        return false;
    }

    // The new bytes are in place and readable; only their survival of a power cut is in doubt,
    // so this is not reported as a failed write.
    if (SyncFolder(FolderOf(path), error))
        RememberLanded(path);
    else
        Debug::LogWarning("Files: wrote '" + path + "' but could not sync its folder: " + Reason(error));
    if (AfterWrite()) AfterWrite()(path);
    return true;
}

int Files::RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(FolderOf(path), ec);
    if (ec) return 0;
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // "<pid>-<n>": anything else is not ours to remove.
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size() ||
            rest.find_first_not_of("0123456789-") != std::string::npos ||
            rest.find('-', dash + 1) != std::string::npos)
            continue;
        const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
        // A live writer (another copy of the game on the same folder) may still rename it.
#if defined(__EMSCRIPTEN__)
        // A page is the only process on its folder, and its signals answer for every id.
        const bool running = pid == static_cast<long>(::getpid());
#else
        const bool running = pid == static_cast<long>(::getpid()) ||
                             (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM));
#endif
        if (running) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError)) {
            ++removed;
        } else if (removeError) {
            Debug::LogWarning("Files: cannot remove the stale temporary file '" + entry.path().string() +
                              "': " + removeError.message());
        }
    }
    return removed;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code probe;
    if (fs::is_directory(path, probe)) return true;
    Debug::LogError("Files: cannot create folder '" + path +
                    "': " + (ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

bool Files::Remove(const std::string& path) {
    LandedFiles().erase(path);
    std::error_code ec;
    fs::remove(path, ec);
    if (!ec) return true;
    Debug::LogError("Files: cannot remove '" + path + "': " + ec.message());
    return false;
}

bool Files::Rename(const std::string& from, const std::string& to) {
    LandedFiles().erase(from);
    LandedFiles().erase(to);
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    Debug::LogError("Files: cannot move '" + from + "' to '" + to + "': " + ec.message());
    return false;
}

void Files::SetWriteFaultForTesting(WriteFault fault) {
    Fault() = std::move(fault);
}

void Files::SetAfterWrite(WriteDone done) {
    AfterWrite() = std::move(done);
}

} // namespace Engine

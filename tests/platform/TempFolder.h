#pragma once

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace EngineTests {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. Unique per process and per object, so parallel test runs never share one.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test") {
        static std::atomic<unsigned> counter{0};
        _Path = std::filesystem::temp_directory_path() /
                ("prismory-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_Path);
        std::filesystem::create_directories(_Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return _Path.string(); }
    std::string operator/(const std::string& name) const { return (_Path / name).string(); }

    // Names of the entries directly in the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_Path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path _Path;
};

} // namespace EngineTests

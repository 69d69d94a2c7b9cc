// Every test process gets a data folder of its own, so nothing a test saves (preferences, the
// save file, logs) lands in the working folder or leaks into another test process.

#include "platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() / ("prismory-test-data-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        Engine::Application::SetPersistentDataPath(_dir.string());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

private:
    std::filesystem::path _dir;
};

// Registered before main runs; gtest owns the environment from then on.
[[maybe_unused]] ::testing::Environment* const g_testDataFolder =
    ::testing::AddGlobalTestEnvironment(new TestDataFolder);

} // namespace

/*
 * Checks the state that Application keeps for the whole process: the data and cache folders, the
 * frame rate cap, the quit request and the platform. That state outlives a test, so the fixture
 * remembers the data folder, resets before the test body and puts the folder back afterwards. The
 * folder tests work under a temporary directory and count the errors logged while a LogCapture is
 * alive.
 */
#include "platform/core/Application.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/resources/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

using Engine::Application;
using Engine::Files;
using Engine::RuntimePlatform;
using EngineTests::LogCapture;
using EngineTests::TempFolder;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the reset, which forgets the folder that TearDown has to put back.
        _dataFolder = Application::PersistentDataPath();
        Application::ResetForTesting();
    }
    // The rest of the process keeps the data folder it was given.
    void TearDown() override {
        // The reset has to come first: in the other order it would drop the path just restored.
        Application::ResetForTesting();
        Application::SetPersistentDataPath(_dataFolder);
    }
    std::string _dataFolder;
    TempFolder _Folder{"app"};
};

TEST_F(ApplicationTest, WithoutADataFolderFallsBackAndLogsOnlyOnce) {
    // The fallback is relative to the working folder, so run it inside the temporary one.
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(_Folder.Path());
    LogCapture log;
    // The first call chooses the fallback and logs the error. The second call and the cache path
    // build on that choice silently, which keeps the count at one.
    std::string first = Application::PersistentDataPath();
    std::string second = Application::PersistentDataPath();
    std::string cache = Application::TemporaryCachePath();
    // Switched back before the checks, so a failing one cannot leave later tests in the temporary
    // folder.
    std::filesystem::current_path(previous);

    EXPECT_EQ(first, "./prismory-data");
    EXPECT_EQ(second, first);
    EXPECT_EQ(cache, "./prismory-data/cache");
    EXPECT_EQ(log.Errors(), 1u) << log.All();
    EXPECT_TRUE(Files::Exists(_Folder / "prismory-data/cache"));
}

TEST_F(ApplicationTest, SettingTheDataFolderCreatesItAndMovesTheDefaultCache) {
    // Two levels deep, so the setter has to create the parent as well.
    std::string data = _Folder / "user/data";
    LogCapture log;
    EXPECT_TRUE(Application::SetPersistentDataPath(data));
    EXPECT_TRUE(Files::Exists(data));
    EXPECT_EQ(Application::PersistentDataPath(), data);
    EXPECT_EQ(Application::TemporaryCachePath(), data + "/cache");
    EXPECT_TRUE(Files::Exists(data + "/cache"));

    std::string moved = _Folder / "elsewhere";
    // No cache folder was set explicitly, so the default one follows the data folder and is
    // created at its new place.
    Application::SetPersistentDataPath(moved);
    EXPECT_EQ(Application::TemporaryCachePath(), moved + "/cache");
    EXPECT_TRUE(Files::Exists(moved + "/cache"));

    std::string cache = _Folder / "own-cache";
    EXPECT_TRUE(Application::SetTemporaryCachePath(cache));
    EXPECT_EQ(Application::TemporaryCachePath(), cache);
    EXPECT_TRUE(Files::Exists(cache));
    EXPECT_EQ(log.Errors(), 0u) << log.All();
}

TEST_F(ApplicationTest, ADataFolderThatCannotBeCreatedIsStillKept) {
    std::string blocker = _Folder / "file";
    // A plain file stands where a parent directory is needed, so creating "file/data" must fail.
    ASSERT_TRUE(Files::WriteAtomic(blocker, "x"));
    LogCapture log;
    EXPECT_FALSE(Application::SetPersistentDataPath(blocker + "/data"));
    // The path is kept even though the call returned false, so the return value and the log are
    // what tell a caller about the failure.
    EXPECT_EQ(Application::PersistentDataPath(), blocker + "/data");
    EXPECT_EQ(log.Errors(), 1u) << log.All();
}

TEST_F(ApplicationTest, DefaultsAndSwitches) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1) << "zero is no cap, not a frozen game";

    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());

    EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(Application::UsesTouchPath());
    Application::SetPlatform(RuntimePlatform::Phone);
    EXPECT_TRUE(Application::UsesTouchPath());
    Application::SetPlatform(RuntimePlatform::Web);
    EXPECT_TRUE(Application::UsesTouchPath()) << "the browser build is played on phones";
}

} // namespace

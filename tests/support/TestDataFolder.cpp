// Every scene with the save component reads and writes the save file. Without this, tests that
// never choose a data folder would share "./prismory-data" in the working folder, so one test's
// progress (a theme, a stored board) would leak into the next and into the next run. Each test
// therefore starts on a fresh empty data folder of its own; tests that set their own still can.

#include "platform/TempFolder.h"
#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshDataFolder : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        _Folder = std::make_unique<EngineTests::TempFolder>("data");
        Engine::Application::SetPersistentDataPath(_Folder->Path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        Engine::Application::ResetForTesting();
        _Folder.reset();
    }

private:
    std::unique_ptr<EngineTests::TempFolder> _Folder;
};

const bool Registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshDataFolder);
    return true;
}();

} // namespace

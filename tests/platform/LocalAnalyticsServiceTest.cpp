/*
 * Checks that analytics events become single JSON lines, appended to a file and handed to a
 * listener as well. The fixture fixes the clock and collects the handed lines, so the tests can
 * compare them with what the file holds. Further cases cover a second run on the same file, a path
 * that cannot be written, collection switched off and the dependency check that answers a frame
 * later.
 */
#include "platform/services/LocalAnalyticsService.h"

#include "platform/TempFolder.h"
#include "platform/core/Clock.h"
#include "support/EngineFixture.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using Engine::LocalAnalyticsService;

namespace {

class LocalAnalyticsServiceTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::DateTime start;
        ASSERT_TRUE(Engine::DateTime::TryParse("2026-03-01T12:00:00", start));
        Engine::Clock::SetFixed(start);
        // The hook is static and captures this fixture, so TearDown has to clear it; otherwise a
        // later event would write into a destroyed object.
        LocalAnalyticsService::LineWritten = [this](const std::string& line) { Handed.push_back(line); };
    }
    void TearDown() override {
        LocalAnalyticsService::LineWritten = nullptr;
        Engine::Clock::Reset();
        EngineFixture::TearDown();
    }
    // Splits on line feeds without adding an empty entry for the final one: "a\nb\n" gives a and
    // b. A last line with no line feed is still returned, and a blank line in the middle comes
    // back as an empty string.
    std::vector<std::string> FileLines(const std::string& path) const {
        std::vector<std::string> lines;
        std::string text = Testing::ReadFile(path);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    EngineTests::TempFolder Folder{"analytics"};
    std::vector<std::string> Handed;
};

// An empty parameterName stands for an event without a parameter, which is written as an empty
// object.
struct LineCase {
    const char* name;
    const char* parameterName;
    const char* parameterValue;
    const char* expected;
};

} // namespace

// The time is passed in as text, so this needs neither the fixture nor its fixed clock.
TEST(LocalAnalyticsLine, CarriesTimeNameAndTheOneParameter) {
    const LineCase cases[] = {
        {"Level_0001", "Action", "Start",
         R"({"time":"2026-03-01T12:00:00","name":"Level_0001","parameter":{"Action":"Start"}})"},
        {"Start", "", "", R"({"time":"2026-03-01T12:00:00","name":"Start","parameter":{}})"},
        // Quotes and line breaks are escaped, so one event stays one line.
        {"Say \"hi\"", "Action", "a\nb",
         R"({"time":"2026-03-01T12:00:00","name":"Say \"hi\"","parameter":{"Action":"a\nb"}})"},
        // A byte that is not UTF-8 is replaced instead of losing the event.
        {"Bad\xff", "", "",
         "{\"time\":\"2026-03-01T12:00:00\",\"name\":\"Bad\xEF\xBF\xBD\",\"parameter\":{}}"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(
            LocalAnalyticsService::Line("2026-03-01T12:00:00", c.name, c.parameterName, c.parameterValue),
            c.expected)
            << c.name;
}

TEST_F(LocalAnalyticsServiceTest, AppendsOneLinePerEventAtTheGamesClockAndHandsEachOn) {
    LocalAnalyticsService service(Folder / "analytics.jsonl");
    service.LogEvent("Level_0001", "Action", "Start");
    // Sixty frames move the fixed clock on by one second, which is why the second event is stamped
    // 12:00:01.
    Frames(60);
    service.LogEvent("Pass", "", "");
    const std::vector<std::string> lines = FileLines(Folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Level_0001");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["time"], "2026-03-01T12:00:01");
    // The listener gets the same text as the file, in the same order and without the line feed.
    EXPECT_EQ(Handed, lines);
}

TEST_F(LocalAnalyticsServiceTest, KeepsWhatAnEarlierRunWrote) {
    // Each temporary service is gone at the end of its statement, so the second starts afresh on
    // an existing file, as a new run would. Two lines prove that it appends and does not truncate.
    LocalAnalyticsService(Folder / "analytics.jsonl").LogEvent("Start", "", "");
    LocalAnalyticsService(Folder / "analytics.jsonl").LogEvent("Pass", "", "");
    EXPECT_EQ(FileLines(Folder / "analytics.jsonl").size(), 2u);
}

TEST_F(LocalAnalyticsServiceTest, AFileThatCannotBeWrittenIsReportedOnceAndTheEventsStillGoOn) {
    // A folder where the file should be: no append can open it.
    const std::string path = Folder / "analytics.jsonl";
    std::filesystem::create_directories(path);
    LocalAnalyticsService service(path);
    service.LogEvent("Start", "", "");
    service.LogEvent("Pass", "", "");
    int errors = 0;
    for (const std::string& line : Logs)
        errors += line.find("Analytics: cannot write") != std::string::npos ? 1 : 0;
    // Two events fail to reach the file but only the first may log it, or a long session would
    // repeat the same error for each event.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Handed.size(), 2u);
}

TEST_F(LocalAnalyticsServiceTest, WithCollectionOffNothingIsWritten) {
    LocalAnalyticsService service(Folder / "analytics.jsonl");
    service.SetAnalyticsCollectionEnabled(false);
    service.LogEvent("Start", "", "");
    // The file must not even be created, and the listener must stay silent too.
    EXPECT_FALSE(std::filesystem::exists(Folder / "analytics.jsonl"));
    EXPECT_TRUE(Handed.empty());
}

TEST_F(LocalAnalyticsServiceTest, TheDependencyCheckAnswersOnTheNextFrameWithTheStatusSet) {
    LocalAnalyticsService service(Folder / "analytics.jsonl");
    service.SetDependencyStatus(Engine::DependencyStatus::UnavailableMissing);
    std::optional<Engine::DependencyStatus> answer;
    // The optional tells no answer yet apart from any status, so an answer given too early is
    // noticed.
    service.CheckAndFixDependencies([&answer](Engine::DependencyStatus s) { answer = s; });
    EXPECT_FALSE(answer) << "answered inside the call";
    Frames(1);
    EXPECT_EQ(answer, Engine::DependencyStatus::UnavailableMissing);
}

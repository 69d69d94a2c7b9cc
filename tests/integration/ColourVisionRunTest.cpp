// The colour-vision options of the game binary: the mode word is stored as the player's
// preference, a wrong word stops the run before anything starts, and --cvd only goes with the
// validator.

#include "support/GameBinary.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

TEST(ColourVisionRunTest, TheModeWordIsStoredAsThePreference) {
    for (const char* word : {"deutan", "normal"}) {
        EngineTests::TempFolder dir("colour-vision-run");
        const Testing::GameRun run = Testing::RunGame(dir, std::string("--frames 2 --colour-vision ") + word);
        ASSERT_EQ(run.exitCode, 0) << run.output();
        const auto prefs = nlohmann::json::parse(Testing::ReadFile(dir.Path() + "/data/prefs.json"));
        EXPECT_NE(prefs.dump().find(std::string("\"Colour_Vision\"")), std::string::npos) << prefs.dump();
        EXPECT_NE(prefs.dump().find(std::string("\"") + word + "\""), std::string::npos) << prefs.dump();
    }
}

TEST(ColourVisionRunTest, BadUsesStopTheRunWithTheReason) {
    struct Case {
        const char* Args;
        const char* Reason;
    };
    const Case cases[] = {
        {"--frames 2 --colour-vision sepia",
         "--colour-vision needs normal, protan, deutan or tritan, not 'sepia'"},
        {"--frames 2 --colour-vision", "--colour-vision needs"},
        {"--frames 2 --cvd", "--cvd goes with --validate-levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args);
        EngineTests::TempFolder dir("colour-vision-run");
        const Testing::GameRun run = Testing::RunGame(dir, c.Args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output().find(c.Reason), std::string::npos) << run.output();
    }
}

} // namespace

// The first level's demonstration in the real binary, driven by a script as QA runs it: the
// dump shows the hand and the instruction, and the autoplayer finishes the level by following
// the hand, also when the level is asked for on the command line.

#include "platform/TempFolder.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using EngineTests::TempFolder;

// Returns a pointer into the caller's dump, so that dump has to outlive every use of the result.
// Entries without a "path" key compare as empty and are passed over, the first match wins, and
// nullptr means the path is not in the dump.
const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& object : dump.at("objects"))
        if (object.value("path", "") == path) return &object;
    return nullptr;
}

TEST(TutorialScriptRun, TheDumpShowsTheHandAndTheInstructionAndAutoplayFollowsTheHand) {
    TempFolder dir("tutorial-script");
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // flow.txt before the game is started on it. The first dump comes before autoplay, while the
    // hand is still guiding, and the second after the level is finished.
    std::ofstream(dir / "flow.txt") << "wait 5.5\n"
                                       "dump " +
                                           (dir / "shown.json") +
                                           "\n"
                                           "autoplay 1\n"
                                           "dump " +
                                           (dir / "done.json") + "\n";
    const Testing::GameRun run = Testing::RunGame(dir, "--seed 3 --script '" + (dir / "flow.txt") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.StdoutLines().size(), 1u) << run.stdoutText;
    // A match at position 0 with rfind limited to position 0 is a starts-with test.
    EXPECT_EQ(run.StdoutLines()[0].rfind("level 1  ", 0), 0u) << run.StdoutLines()[0];

    // With exceptions turned off, malformed or empty text gives a discarded value, which the next
    // assertion reports as an ordinary failure.
    const nlohmann::json shown = nlohmann::json::parse(Testing::ReadFile(dir / "shown.json"), nullptr, false);
    ASSERT_FALSE(shown.is_discarded());
    const nlohmann::json* message = Object(shown, "Main Canvas/Tutorial/Instruction/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->value("activeInHierarchy", false));
    EXPECT_NE(message->value("text", "").find("Follow the hand"), std::string::npos) << message->dump();
    const nlohmann::json* hand = Object(shown, "Main Canvas/Tutorial/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->value("activeInHierarchy", false));

    const nlohmann::json done = nlohmann::json::parse(Testing::ReadFile(dir / "done.json"), nullptr, false);
    ASSERT_FALSE(done.is_discarded());
    const nlohmann::json* after = Object(done, "Main Canvas/Tutorial/Instruction/Message");
    ASSERT_NE(after, nullptr);
    // The fallback is true here and false in the checks on the first dump, so a missing key fails
    // the test in both places.
    EXPECT_FALSE(after->value("activeInHierarchy", true)) << "the instruction outlived the level";
}

TEST(TutorialScriptRun, ALevelOneAskedForOnTheCommandLineIsAutoplayedThroughTheDemonstration) {
    TempFolder dir("tutorial-launch");
    const Testing::GameRun run = Testing::RunGame(dir, "--seed 5 --mode relax --level 1 --autoplay 1");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_EQ(run.StdoutLines().size(), 1u) << run.stdoutText;
    EXPECT_EQ(run.StdoutLines()[0].rfind("level 1  ", 0), 0u) << run.StdoutLines()[0];
}

} // namespace

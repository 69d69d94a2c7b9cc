// The real binary entered the way QA and the demos enter it: a level and mode at launch, autoplay
// in every mode, the scene dumped on quit, and scripts that aim at widgets by their words.

#include "platform/TempFolder.h"
#include "save/RecordStream.h"
#include "support/GameBinary.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using EngineTests::TempFolder;
using Testing::GameRun;
using Testing::ReadFile;
using Testing::RunGame;

namespace fs = std::filesystem;

namespace {

// The player record inside the save file, or a discarded value.
nlohmann::json ReadSave(const std::string& path) {
    const std::string raw = ReadFile(path);
    const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
    std::string text, error;
    // A save that cannot be unwrapped and text that is not valid JSON both end as a discarded
    // value, since the last argument of parse turns exceptions off. Callers therefore test
    // is_discarded() before trusting any field.
    if (!Varnet::Save::RecordStream::Unwrap(bytes, text, error)) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(text, nullptr, false);
}

// Every text a dump holds, in scene order, with whether its object was active.
std::vector<std::string> ActiveTexts(const nlohmann::json& dump) {
    // Only the texts of active objects are collected; an object without the activeInHierarchy flag
    // counts as inactive. A dump without "objects" makes at() throw, which fails the test.
    std::vector<std::string> texts;
    for (const nlohmann::json& object : dump.at("objects"))
        if (object.contains("text") && object.value("activeInHierarchy", false))
            texts.push_back(object.at("text").get<std::string>());
    return texts;
}

// Compares whole strings, so "Level 2" is not found in a widget that shows "Level 20".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(QaEntryRun, AutoplayPlaysALaunchedTimeOrMovesLevelAndSavesItInThatModeOnly) {
    struct Case {
        const char* Mode;
        const char* Unlocked; // the mode's unlock count in the save
        const char* Stars;    // the mode's stars by level
    };
    // The save's keys do not follow the option's names: the mode launched as "time" is stored
    // under the Challenge keys.
    for (const Case& c : {Case{"time", "LevelsUnlockedChallenge", "ChallengeModeStars"},
                          Case{"moves", "LevelsUnlockedMoves", "MovesModeStars"}}) {
        SCOPED_TRACE(c.Mode);
        TempFolder dir(std::string("qa-autoplay-") + c.Mode);
        const GameRun run =
            RunGame(dir, std::string("--seed 3 --ads instant --mode ") + c.Mode + " --level 1 --autoplay 1");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const std::vector<std::string> lines = run.StdoutLines();
        ASSERT_EQ(lines.size(), 1u) << run.stdoutText;
        // rfind with position 0 can match only at the start, so this is a prefix test; whatever
        // follows the piece count is left open. The 4x5 board accounts for the 20 pieces.
        EXPECT_EQ(lines[0].rfind("level 1  4x5  20 pieces", 0), 0u) << lines[0];
        const nlohmann::json save = ReadSave(dir / "data/MySaveData.dat");
        ASSERT_FALSE(save.is_discarded());
        // The count starts at 1, as the next test shows for an unplayed mode, and winning level 1
        // raises it to 2.
        EXPECT_EQ(save.value(c.Unlocked, 0), 2);
        // Every piece went straight home: the budget is mostly left, so all three stars.
        ASSERT_TRUE(save.contains(c.Stars) && save[c.Stars].is_array()) << save.dump().substr(0, 300);
        EXPECT_EQ(save[c.Stars][0], 3);
        EXPECT_EQ(save.value("LevelsUnlocked", 0), 1) << "Relax was not played";
        // The fallback is true, so an absent key fails the check as well: the save has to state
        // that the mode is still locked, even though one of its levels was played.
        EXPECT_FALSE(save.value("TimeModeUnlocked", true));
        EXPECT_FALSE(save.value("MovesModeUnlocked", true));
    }
}

// Opens level 7 for 240 frames with no autoplay. The dump proves that the level was really on
// screen, and the save must still hold an unlock count of 1 in both modes.
TEST(QaEntryRun, ALaunchedLevelLeavesTheUnlocksAloneUntilItIsPlayed) {
    TempFolder dir("qa-launch");
    const GameRun run =
        RunGame(dir, "--seed 3 --mode time --level 7 --frames 240 --dump '" + (dir / "end.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "end.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_TRUE(Has(ActiveTexts(dump), "Level 7")) << dump.dump().substr(0, 400);
    const nlohmann::json save = ReadSave(dir / "data/MySaveData.dat");
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save.value("LevelsUnlockedChallenge", 0), 1);
    EXPECT_EQ(save.value("LevelsUnlocked", 0), 1);
    EXPECT_FALSE(save.value("TimeModeUnlocked", true));
}

TEST(QaEntryRun, BadLaunchValuesAreRefusedWithTheUsageAndExitTwo) {
    // Covers unknown words, wrong case, numbers out of range, text in place of a number, and
    // options given without a value.
    for (const char* args : {"--mode zen", "--mode", "--mode Moves", "--level 0", "--level x", "--level 401",
                             "--level", "--mode time --level -3", "--dump"}) {
        SCOPED_TRACE(args);
        // A new folder for each case, so that a save found below can only come from this run.
        TempFolder dir("qa-bad");
        const GameRun run = RunGame(dir, args);
        EXPECT_EQ(run.exitCode, 2);
        // --level is looked for first because one case names two options: in "--mode time --level
        // -3" the mode is valid, so the complaint must be about --level.
        const std::string option = std::string(args).find("--level") != std::string::npos  ? "--level"
                                   : std::string(args).find("--dump") != std::string::npos ? "--dump"
                                                                                           : "--mode";
        EXPECT_EQ(run.stderrText.rfind("prismory: " + option + " needs", 0), 0u) << run.stderrText;
        EXPECT_NE(run.stderrText.find("usage: prismory"), std::string::npos) << run.stderrText;
        EXPECT_FALSE(fs::exists(dir / "data/MySaveData.dat")) << "a refused run touched the save";
    }
}

// A pack of three levels, in a resource tree that borrows everything else from the build's.
TEST(QaEntryRun, ALevelPastThePackIsRefusedBeforeAnythingIsPlayed) {
    TempFolder dir("qa-small-pack");
    const fs::path built = fs::path(PRISMORY_BINARY_DIR) / "assets";
    const fs::path tree = fs::path(dir.Path()) / "assets";
    // "Scriptable Objects" is created as a real folder, because a link to the built one would
    // bring the whole level pack with it. Its contents are then filled in entry by entry, with
    // only three levels in the pack.
    fs::create_directories(tree / "Scriptable Objects/Levels/A");
    for (const fs::directory_entry& e : fs::directory_iterator(built))
        if (e.path().filename() != "Scriptable Objects")
            fs::create_symlink(e.path(), tree / e.path().filename());
    // Levels is left out here, since the tree has its own; the patterns are copied and the other
    // entries are linked.
    for (const fs::directory_entry& e : fs::directory_iterator(built / "Scriptable Objects"))
        if (e.path().filename() == "Color Patterns") // a level's pattern must lie inside the tree
            fs::copy(e.path(), tree / "Scriptable Objects" / e.path().filename(),
                     fs::copy_options::recursive);
        else if (e.path().filename() != "Levels")
            fs::create_symlink(e.path(), tree / "Scriptable Objects" / e.path().filename());
    for (const char* level : {"Level 001.json", "Level 002.json", "Level 003.json"})
        fs::copy_file(built / "Scriptable Objects/Levels/A" / level,
                      tree / "Scriptable Objects/Levels/A" / level);

    const std::string assets = " --assets '" + tree.string() + "'";
    // Level 4 is the first one past the pack. It lies within what --level accepts by itself, so
    // the refusal has to come from the number of levels found in this tree.
    const GameRun refused = RunGame(dir, "--mode moves --level 4 --frames 30" + assets);
    EXPECT_EQ(refused.exitCode, 2) << refused.output();
    EXPECT_NE(refused.stderrText.find("prismory: --level 4: the level pack has 3 levels"), std::string::npos)
        << refused.stderrText;
    EXPECT_NE(refused.stderrText.find("usage: prismory"), std::string::npos);
    // A run with --frames 30 that reached its end would report it with "Quit after", so the
    // absence of those words shows that the game was refused before playing.
    EXPECT_EQ(refused.output().find("Quit after"), std::string::npos) << "a frame ran";

    // The last level of the same tree must play, which shows that the borrowed resources are
    // complete and that the limit is not off by one.
    const GameRun last = RunGame(dir, "--seed 3 --mode moves --level 3 --autoplay 1" + assets);
    EXPECT_EQ(last.exitCode, 0) << last.output();
    EXPECT_EQ(last.StdoutLines().size(), 1u) << last.stdoutText;
}

TEST(QaEntryRun, TheDumpOnQuitShowsWhatFollowsTheLastAutoplayedLevel) {
    TempFolder dir("qa-dump");
    const GameRun run = RunGame(dir, "--seed 3 --autoplay 1 --dump '" + (dir / "end.json") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "end.json"), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump.value("scene", ""), "Game");
    const std::vector<std::string> texts = ActiveTexts(dump);
    // The game ran on after level 1 long enough for the next Relax level to start.
    EXPECT_TRUE(Has(texts, "Level 2")) << dump.dump().substr(0, 400);
    // The match is exact and covers active objects only, so the old caption must be gone or hidden
    // by the time of the dump.
    EXPECT_FALSE(Has(texts, "Level 1"));

    // The parent folders do not exist, so the dump cannot be written. The arguments themselves are
    // valid, hence exit code 1 and not the 2 of a refused launch, and the message must name the
    // path.
    const GameRun unwritable = RunGame(dir, "--frames 5 --dump '" + (dir / "missing/folder/end.json") + "'");
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.stderrText.find("missing/folder/end.json"), std::string::npos)
        << unwritable.stderrText;
}

TEST(QaEntryRun, AScriptAutoplaysThenGoesOnAndChecksWhatIsShown) {
    TempFolder dir("qa-script");
    // The stream is a temporary that is destroyed at the end of this statement, so the script is
    // flushed and closed before the game opens it.
    std::ofstream(dir / "flow.txt")
        << "# the first level by the autoplayer, back to the list, then the next from there\n"
           "autoplay 1\n"
           // Level 1's caption gave way to the tutorial's text; the
           // fit counter shows the finished board.
           "expect 20/20\n"
           "wait 3\n"
           "expect Level 2\n"
           "tapon Back\n"
           "wait 1\n"
           "expect Relax Mode\n"
           "tapon Level 2\n"
           "autoplay 1\n"
           "wait 3\n"
           "expect Level 3\n";
    const GameRun run = RunGame(dir, "--seed 3 --script '" + (dir / "flow.txt") + "'");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<std::string> lines = run.StdoutLines();
    // Each "autoplay 1" prints one line for the level it finished, so the order of the two lines
    // shows that the second run began from the level tapped in the list.
    ASSERT_EQ(lines.size(), 2u) << run.stdoutText;
    EXPECT_EQ(lines[0].rfind("level 1  ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2  ", 0), 0u) << lines[1];
    const nlohmann::json save = ReadSave(dir / "data/MySaveData.dat");
    // Two levels won in a row raise the count from 1 to 3.
    EXPECT_EQ(save.value("LevelsUnlocked", 0), 3);
}

TEST(QaEntryRun, AFailingScriptLineNamesItsLineAndFailsTheRun) {
    struct Case {
        const char* Script;
        const char* Error;
    };
    const Case cases[] = {
        {"frames 30\nexpect Level 9\nlog after\n", "flow.txt:2: no live widget shows 'Level 9' (shown: "},
        {"wait 1\n\ntapon Play\nlog after\n", "flow.txt:3: tapon: no live, interactable widget shows or is "
                                              "named 'Play' (2 live: 'Back Button', 'Restart Button')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        TempFolder dir("qa-script-fails");
        std::ofstream(dir / "flow.txt") << c.Script;
        const GameRun run = RunGame(dir, "--seed 3 --script '" + (dir / "flow.txt") + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.stderrText.find(c.Error), std::string::npos) << run.stderrText;
        // "log after" is the last line of both scripts, so its output would appear only if the run
        // had carried on past the failing line.
        EXPECT_EQ(run.output().find("script: after"), std::string::npos) << "the script went on";
    }
}

} // namespace

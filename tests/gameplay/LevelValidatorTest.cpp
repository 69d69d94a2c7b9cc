/*
 * Checks the level pack validator by breaking a pack that passes and reading the report that comes
 * back. Most tests build nine tiny levels with their segments in memory, change one thing, and
 * look at the failure lines, the per-segment rows or the printed text. Two tests load from disk
 * instead, one from a temporary folder and one from the source tree's assets. Those two set a
 * global resource root and register the asset types before loading, and reset the resources
 * afterwards so later tests start without that root. The last tests turn on the colour-vision
 * columns, where both the authored and the remapped colours are measured.
 */
#include "gameplay/level/LevelValidator.h"

#include "gameplay/level/LevelManager.h"
#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Engine::Color;
using Varnet::DifficultySegmentation;
using Varnet::Colors::ColorPattern;
using Varnet::Gameplay::FixedPiece;
using Varnet::Gameplay::InterpolationMode;
using Varnet::Gameplay::Level;
using Varnet::Gameplay::LevelManager;
using Varnet::Gameplay::LevelValidator;

namespace {

// In segment order, which matters twice: the pack gives entry k to both level and segment k + 1,
// and the threshold test expects the thresholds to fall strictly from one entry to the next.
const char* Names[] = {"Easy",   "Beginner", "Novice",    "Medium", "Hard",
                       "Expert", "Master",   "Legendary", "Insane"};

// The name matters as much as the corners, because failure lines quote it and the tests search for
// it.
std::shared_ptr<const ColorPattern> Pattern(const std::string& name, Color tl, Color tr, Color bl, Color br) {
    auto p = std::make_shared<ColorPattern>();
    p->Name = name;
    p->topLeftCorner = tl;
    p->topRightCorner = tr;
    p->bottomLeftCorner = bl;
    p->bottomRightCorner = br;
    return p;
}

// Wide apart in lightness and hue: every small board passes every threshold.
std::shared_ptr<const ColorPattern> Clear() {
    return Pattern("Clear", {1.0f, 0.95f, 0.85f}, {0.75f, 0.95f, 1.0f}, {0.55f, 0.1f, 0.3f},
                   {0.05f, 0.2f, 0.45f});
}

// Four corners one step of the last byte apart: no player can tell the cells apart.
std::shared_ptr<const ColorPattern> Fog() {
    return Pattern("Fog", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.502f}, {0.5f, 0.502f, 0.5f},
                   {0.502f, 0.5f, 0.5f});
}

// The smallest pack that passes: one 3x3 level in each of the nine segments.
struct Pack {
    // Held as non-const so that a test can alter a level or segment in place before calling
    // Validate.
    std::vector<std::shared_ptr<Level>> Levels;
    std::vector<std::shared_ptr<DifficultySegmentation>> Segments;

    Pack() {
        for (int k = 0; k < 9; ++k) {
            auto level = std::make_shared<Level>();
            // IDs count from 1 while indexes count from 0, so the level at index 3 is level 4. The
            // validator expects this numbering without gaps.
            level->ID = k + 1;
            level->BoardWidth = 3;
            level->BoardHeight = 3;
            level->Difficulty = Names[k];
            // Cells are numbered 0 to 8 on this board. Fixing the first and the last leaves seven
            // loose pieces and gives the fixed share of 2/9 checked below.
            level->FixedPiecePositions = {0, 8};
            // Tests that swap the pattern leave this name alone; the report quotes the name stored
            // in the pattern itself.
            level->ColorPatternName = "Clear";
            level->ColorPattern = Clear();
            Levels.push_back(level);
            auto segment = std::make_shared<DifficultySegmentation>();
            segment->ID = k + 1;
            segment->Difficulty = Names[k];
            // Nine segments of one level add up to the pack's nine levels, and segment k + 1
            // covers exactly level k + 1.
            segment->NumberOfLevels = 1;
            segment->BannerColor = "#8FD3B6";
            Segments.push_back(segment);
        }
    }

    LevelValidator::Report Validate(InterpolationMode mode = LevelValidator::PackMode) const {
        // A vector of pointers to Level does not convert to a vector of pointers to const Level,
        // so new vectors are built from the ranges. Only the pointers are copied; the levels are
        // shared.
        std::vector<std::shared_ptr<const Level>> levels(Levels.begin(), Levels.end());
        std::vector<std::shared_ptr<const DifficultySegmentation>> segments(Segments.begin(), Segments.end());
        return LevelValidator::Validate(levels, segments, mode);
    }
};

// Puts each failure on its own line, which serves both as the message of a failed check and as one
// text to search for fragments.
std::string Lines(const LevelValidator::Report& report) {
    std::string out;
    for (const std::string& f : report.Failures)
        out += f + "\n";
    return out;
}

TEST(LevelValidatorTest, ASoundTinyPackPassesWithOneRowPerSegment) {
    const LevelValidator::Report report = Pack().Validate();
    EXPECT_TRUE(report.Passed()) << Lines(report);
    ASSERT_EQ(report.Rows.size(), 9u);
    EXPECT_EQ(report.Rows[0].Segment, "Easy");
    EXPECT_EQ(report.Rows[0].Levels, 1);
    // With a single level in the segment, both ends of the size range are the same board.
    EXPECT_EQ(report.Rows[0].Sizes, "3x3 .. 3x3");
    EXPECT_NEAR(report.Rows[0].FixedShare, 2.0 / 9.0, 1e-9);
    EXPECT_GE(report.Rows[0].MinDeltaE, report.Rows[0].Threshold);
    EXPECT_NE(report.ToText().find("All 9 levels pass."), std::string::npos);
}

TEST(LevelValidatorTest, AnIndistinguishableBoardFailsWithALineNamingLevelCellsAndThreshold) {
    Pack pack;
    // Index 3 is level 4 and belongs to Medium, so the line must quote the 3.00 threshold and the
    // count must land in row 3.
    pack.Levels[3]->ColorPattern = Fog();
    const LevelValidator::Report report = pack.Validate();
    ASSERT_EQ(report.Failures.size(), 1u) << Lines(report);
    const std::string& line = report.Failures[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(line.rfind("Level 4 (3x3, pattern 'Fog'): cells ", 0), 0u) << line;
    EXPECT_NE(line.find("below the Medium threshold of 3.00"), std::string::npos) << line;
    EXPECT_EQ(report.Rows[3].Failures, 1);
    EXPECT_LT(report.Rows[3].MinDeltaE, 1.0);
    EXPECT_NE(report.ToText().find("1 problem(s):\n  Level 4 (3x3"), std::string::npos) << report.ToText();
}

TEST(LevelValidatorTest, EvenAFairLookingLateBoardNeedsTheFloorOfOne) {
    EXPECT_GE(LevelValidator::Threshold("Insane"), 1.0);
    EXPECT_EQ(LevelValidator::Threshold("Bonus"), 1.0) << "an unknown segment still needs a fair board";
    // Strictly falling thresholds, together with Insane being at least 1, put all nine named
    // thresholds at 1 or above.
    for (int k = 1; k < 9; ++k)
        EXPECT_LT(LevelValidator::Threshold(Names[k]), LevelValidator::Threshold(Names[k - 1])) << Names[k];
}

// One row of the table below: Break alters a fresh pack in place, and Label names the row in the
// output when a check fails.
struct Fault {
    const char* Label;
    std::function<void(Pack&)> Break;
    const char* Expected; // a fragment of the one failure line
};

TEST(LevelValidatorTest, CatalogueAndFieldFaultsAreEachReportedInOneLine) {
    const Fault faults[] = {
        {"a gap in the IDs", [](Pack& p) { p.Levels[4]->ID = 6; },
         "Level 6: found at index 4 where ID 5 belongs"},
        {"an ID used twice", [](Pack& p) { p.Levels[5]->ID = 5; }, "Level 5: ID used twice"},
        {"a level listed under another segment", [](Pack& p) { p.Levels[2]->Difficulty = "Easy"; },
         "Level 3: Difficulty 'Easy' but the segments list it under 'Novice'"},
        {"every piece fixed", [](Pack& p) { p.Levels[0]->FixedPiecePositions = {0, 1, 2, 3, 4, 5, 6, 7, 8}; },
         "Level 1: every piece starts fixed"},
        {"every piece fixed at random",
         [](Pack& p) {
             // The position list still holds only cells 0 and 8, so the failure has to come from
             // the count, which fixes 9 of 9 cells.
             p.Levels[0]->FixedPieceAlgo = FixedPiece::Random;
             p.Levels[0]->NoOfFixedPieces = 9;
         },
         "Level 1: every piece starts fixed"},
        {"a fixed cell listed twice",
         [](Pack& p) {
             // Cell 4 is on the board, so the repetition is all that is wrong with this list.
             p.Levels[1]->FixedPiecePositions = {4, 4};
         },
         "Level 2: FixedPiecePositions lists cell 4 twice"},
        {"a fixed cell off the board", [](Pack& p) { p.Levels[1]->FixedPiecePositions = {9}; },
         "Level 2: FixedPiecePositions[0]: 9 is off the 3x3 board"},
        {"a transparent-black corner",
         [](Pack& p) {
             // The empty braces leave the first corner at Color's default value, which the
             // expected line reports as transparent black. The other three corners are ordinary
             // colours.
             p.Levels[1]->ColorPattern =
                 Pattern("Hole", {}, {0.7f, 0.9f, 1.0f}, {0.5f, 0.1f, 0.3f}, {0.1f, 0.2f, 0.4f});
         },
         "Level 2: ColorPattern: 'Hole' has a transparent-black topLeftCorner"},
        {"segments that do not add up", [](Pack& p) { p.Segments[8]->NumberOfLevels = 2; },
         "Segments: their NumberOfLevels add up to 10, the pack has 9 levels"},
        {"a segment out of place", [](Pack& p) { p.Segments[1]->Difficulty = "Starter"; },
         "Segment 2: named 'Starter', level selection expects 'Beginner'"},
        {"a banner colour that is not a colour", [](Pack& p) { p.Segments[0]->BannerColor = "mint"; },
         "Segment 'Easy': BannerColor 'mint' is not an HTML colour"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.Label);
        // A new pack for each row keeps one fault from carrying over into the next.
        Pack pack;
        fault.Break(pack);
        const LevelValidator::Report report = pack.Validate();
        const std::string lines = Lines(report);
        EXPECT_FALSE(report.Passed());
        EXPECT_NE(lines.find(fault.Expected), std::string::npos) << lines;
    }
}

TEST(LevelValidatorTest, ALevelLeftOutWhileLoadingIsAFailureToo) {
    EngineTests::TempFolder root{"validator"};
    Engine::Resources::ResetForTesting();
    Engine::Resources::SetRoot(root.Path());
    LevelManager::RegisterAssetTypes();
    // ASSERT_TRUE returns only from this lambda, which therefore has to return void. A failed
    // write marks the test as failed, but the test body carries on.
    const auto write = [&](const std::string& relative, const std::string& text) {
        const std::string path = root / relative;
        ASSERT_TRUE(Engine::Files::CreateDirectories(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(Engine::Files::WriteAtomic(path, text));
    };
    // The width of 1 is under the minimum of 2, so the level is left out while loading, yet its
    // message must still reach the report. No segment file is written, hence the expected count of
    // 0.
    write("Scriptable Objects/Levels/A/Level 1.json",
          R"({"ID": 1, "BoardWidth": 1, "BoardHeight": 3, "ColorPattern": "X"})");
    {
        EngineTests::LogCapture quiet;
        const LevelValidator::Report report = LevelValidator::LoadAndValidate("A", LevelValidator::PackMode);
        const std::string lines = Lines(report);
        EXPECT_NE(lines.find("Level 1.json': BoardWidth: 1 is below 2"), std::string::npos) << lines;
        EXPECT_NE(lines.find("Segments: 0 found"), std::string::npos) << lines;
    }
    Engine::Resources::ResetForTesting();
}

// The shipped pack is content: it must pass in the mode the game paints in.
TEST(LevelValidatorTest, TheShippedPackPassesInTheGamesMode) {
    Engine::Resources::ResetForTesting();
    Engine::Resources::SetRoot(std::string(PRISMORY_SOURCE_DIR) + "/assets");
    LevelManager::RegisterAssetTypes();
    const LevelValidator::Report report = LevelValidator::LoadAndValidate("A", LevelValidator::PackMode);
    // The report already holds its results, so the resources can be reset before the checks.
    Engine::Resources::ResetForTesting();
    EXPECT_TRUE(report.Passed()) << report.ToText();
    int levels = 0;
    for (const auto& row : report.Rows)
        levels += row.Levels;
    // Ties the test to the size of the shipped pack: adding or removing levels in the assets means
    // changing this number too.
    EXPECT_EQ(levels, 400);
}

} // namespace

namespace {

// Same conversion to const pointers as in Pack, but the final argument asks for the colour-vision
// measurements as well.
Varnet::Gameplay::LevelValidator::Report
ValidateSeen(const std::vector<std::shared_ptr<Level>>& pack,
             const std::vector<std::shared_ptr<DifficultySegmentation>>& segs) {
    std::vector<std::shared_ptr<const Level>> levels(pack.begin(), pack.end());
    std::vector<std::shared_ptr<const DifficultySegmentation>> segments(segs.begin(), segs.end());
    return LevelValidator::Validate(levels, segments, LevelValidator::PackMode, {}, true);
}

TEST(LevelValidatorTest, TheColourVisionColumnsShowEachSegmentAuthoredAndRemapped) {
    Pack pack;
    // A red-green board in the first segment: clear with normal vision, unreadable red-weak.
    pack.Levels[0]->ColorPattern = Pattern("Red Green", {0.85f, 0.35f, 0.30f}, {0.40f, 0.65f, 0.30f},
                                           {0.55f, 0.20f, 0.20f}, {0.25f, 0.40f, 0.20f});
    const LevelValidator::Report report = ValidateSeen(pack.Levels, pack.Segments);
    // The report passes although the first board is unreadable red-weak as authored: a shortfall
    // there is only shown, while one in the remapped colours is a failure, as the next test
    // checks.
    EXPECT_TRUE(report.Passed()) << Lines(report);
    ASSERT_TRUE(report.ColorVision);
    const LevelValidator::SegmentRow& row = report.Rows.at(0);
    // The arrays hold one entry per kind of colour vision; index 0 is red-weak and index 2 is
    // blue-weak.
    EXPECT_LT(row.SeenAuthored[0], row.Threshold) << "red-weak, as authored";
    EXPECT_EQ(row.AuthoredBelow[0], 1);
    for (std::size_t v = 0; v < 3; ++v) {
        EXPECT_GE(row.SeenRemapped[v], row.Threshold) << v;
        EXPECT_EQ(row.RemappedBelow[v], 0) << v;
    }
    const std::string text = report.ToText();
    EXPECT_NE(text.find("Protan a/r"), std::string::npos) << text;
    // This line counts over the whole pack: the red-green board falls short, the eight Clear
    // boards do not.
    EXPECT_NE(text.find("Seen Red-weak (protan): authored 1 of 9 boards below their threshold"),
              std::string::npos)
        << text;
    // Without the option the table is as it always was.
    EXPECT_EQ(pack.Validate().ToText().find("Protan"), std::string::npos);
}

// No corners can keep 154 cells five units apart for a dichromat: the remap comes back short and
// the validator says which board and by how much.
TEST(LevelValidatorTest, ARemappedBoardBelowItsThresholdFails) {
    Pack pack;
    // Only the size changes. The corners that serve 9 cells are now spread over 11 x 14 = 154, and
    // fixed cells 0 and 8 are still on the board.
    pack.Levels[0]->BoardWidth = Level::MaxBoardWidth;
    pack.Levels[0]->BoardHeight = Level::MaxBoardHeight;
    const LevelValidator::Report report = ValidateSeen(pack.Levels, pack.Segments);
    EXPECT_FALSE(report.Passed());
    const std::string lines = Lines(report);
    // The fragment stops before the measured difference, so the test does not depend on the exact
    // figure the remap reaches.
    EXPECT_NE(
        lines.find("Level 1 (11x14, pattern 'Clear'): seen Blue-weak (tritan), the remapped board's closest "
                   "cells differ by only"),
        std::string::npos)
        << lines;
    EXPECT_NE(lines.find("below the Easy threshold of 5.00"), std::string::npos) << lines;
    EXPECT_GE(report.Rows.at(0).RemappedBelow[2], 1);
}

} // namespace

/*
 * Checks how LevelManager turns a folder of JSON files into an ordered catalogue of levels, and
 * what it logs when a level or a pack is refused. The fixture and the tests write a small resource
 * tree into a temporary folder, then take one of two ways in: LoadScene, which starts a scene with
 * the manager and, if given a pack name, a save record naming it, or the static LoadLevels, which
 * reads one pack with no scene. The files must be in place before either call. Board width often
 * serves as a tag that shows which file a level came from.
 */
#include "gameplay/level/LevelManager.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"
#include "save/Game.h"
#include "save/Local.h"
#include "save/Persistent.h"
#include "save/PlayerData.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Varnet::Gameplay::FixedPiece;
using Varnet::Gameplay::Level;
using Varnet::Gameplay::LevelManager;

namespace {

// No corner gives an "a" value here, and ALevelReadsEveryField relies on that to check that a
// missing alpha reads as 1.
const char* Opaque = R"({"topLeftCorner": {"r": 1, "g": 0.9, "b": 0.8},
                         "topRightCorner": {"r": 0.8, "g": 0.9, "b": 1},
                         "bottomLeftCorner": {"r": 0.5, "g": 0.2, "b": 0.3},
                         "bottomRightCorner": {"r": 0.1, "g": 0.3, "b": 0.5}})";

// `extra` is pasted straight before the closing brace, so it must start with its own comma.
// LevelJson(2, 4, 5, ", \"FixedPieceAlgo\": 7") gives a 4 by 5 level with that one field added.
std::string LevelJson(int id, int width = 4, int height = 5, const std::string& extra = "") {
    return "{\"ID\": " + std::to_string(id) + ", \"BoardWidth\": " + std::to_string(width) +
           ", \"BoardHeight\": " + std::to_string(height) + ", \"ColorPattern\": \"Dawn\"" + extra + "}";
}

class LevelCatalogueTest : public Testing::EngineFixture {
public:
    // State left by an earlier test is reset before the new root and the asset types are set.
    // Dawn.json is written here because LevelJson names that pattern in its levels, and a level
    // whose pattern cannot be found is left out of the catalogue.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Application::SetPersistentDataPath(_Data.Path());
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Resources::SetRoot(_Root.Path());
        LevelManager::RegisterAssetTypes();
        WriteFile("Scriptable Objects/Color Patterns/Dawn.json", Opaque);
    }
    // The resource root, the persistent game and the data path live outside the fixture object, so
    // they are reset here. Otherwise the next test would start with paths into this test's
    // folders.
    void TearDown() override {
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        EngineFixture::TearDown();
        Engine::Application::ResetForTesting();
    }

    // Creates the parent folders too, so writing a pack's first level also creates the pack. An
    // ASSERT that fails here leaves this helper but not the calling test, which runs on with the
    // failure recorded.
    void WriteFile(const std::string& relative, const std::string& text) {
        const std::string path = _Root / relative;
        ASSERT_TRUE(Engine::Files::CreateDirectories(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(Engine::Files::WriteAtomic(path, text));
    }
    // `file` comes without its extension. It decides the load order inside the pack, whatever ID
    // the text holds.
    void WriteLevel(const std::string& pack, const std::string& file, const std::string& text) {
        WriteFile("Scriptable Objects/Levels/" + pack + "/" + file + ".json", text);
    }

    // A scene with the level manager (and, when asked, the save component, launched on a save
    // file whose record names `pack`).
    LevelManager* LoadScene(const char* pack = nullptr) {
        // With a null pack no record is written and no save component is added below, which is how
        // a test gets a manager without a save. The record has to be on disk before the scene
        // loads, since the save component starts from it. EXPECT is used because ASSERT cannot be
        // used in a function that returns a value.
        if (pack != nullptr) {
            Varnet::Save::PlayerData record;
            record.LevelsPack = pack;
            EXPECT_TRUE(Varnet::Save::Local::SaveData(record));
        }
        Rt->LoadScene("t", [pack] {
            if (pack != nullptr) Engine::GameObject::Create("Game")->AddComponent<Varnet::Save::Game>();
            Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        });
        return Engine::FindObjectOfType<LevelManager>();
    }

    // What the catalogue itself wrote (the scene also reports the settings asset and the segments
    // this small tree leaves out).
    static std::vector<EngineTests::LogCapture::Line> CatalogueLines(const EngineTests::LogCapture& log) {
        std::vector<EngineTests::LogCapture::Line> lines;
        // rfind with position 0 can match at the start of the line and nowhere else, so this is a
        // prefix test. A line that merely mentions LevelManager further on is not counted.
        for (const auto& line : log.Lines())
            if (line.Text.rfind("LevelManager:", 0) == 0) lines.push_back(line);
        return lines;
    }

    // The IDs stay in catalogue order, so one comparison with a list checks both which levels
    // loaded and how they were sorted.
    static std::vector<int> Ids(const LevelManager& manager) {
        std::vector<int> ids;
        for (const auto& level : manager.Levels())
            ids.push_back(level->ID);
        return ids;
    }

    // The resource tree and the save data get separate folders, so a record written by LoadScene
    // does not land among the resources under test.
    EngineTests::TempFolder _Root{"catalogue"};
    EngineTests::TempFolder _Data{"catalogue-data"};
};

TEST_F(LevelCatalogueTest, LevelsLoadedAsThreeOneTwoComeOutAscending) {
    // File-name order is the load order.
    WriteLevel("A", "a", LevelJson(3));
    WriteLevel("A", "b", LevelJson(1));
    WriteLevel("A", "c", LevelJson(2));
    LevelManager* manager = LoadScene();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Ids(*manager), (std::vector<int>{1, 2, 3}));
    // Positions count from 0 while IDs count from 1, so level 1 sits at index 0.
    EXPECT_EQ(manager->Levels()[0]->ID, 1);
}

// Needs a stable sort. By ID and width the files load as 2/3, 1/4, 2/5, 2/4 and must come out as
// 1/4, 2/3, 2/5, 2/4. The widths 3, 5, 4 are not in order themselves, so a sort that used width to
// settle equal IDs would fail here.
TEST_F(LevelCatalogueTest, LevelsWithEqualIdsKeepTheirLoadOrder) {
    WriteLevel("A", "a", LevelJson(2, 3));
    WriteLevel("A", "b", LevelJson(1));
    WriteLevel("A", "c", LevelJson(2, 5));
    WriteLevel("A", "d", LevelJson(2, 4));
    LevelManager* manager = LoadScene();
    ASSERT_EQ(manager->Levels().size(), 4u);
    EXPECT_EQ(manager->Levels()[1]->BoardWidth, 3);
    EXPECT_EQ(manager->Levels()[2]->BoardWidth, 5);
    EXPECT_EQ(manager->Levels()[3]->BoardWidth, 4);
}

TEST_F(LevelCatalogueTest, APackUpdateReloadsThePackTheRecordNamesNotTheArgument) {
    WriteLevel("A", "Level 1", LevelJson(1));
    WriteLevel("B", "Level 1", LevelJson(1, 6));
    WriteLevel("B", "Level 2", LevelJson(2, 6));
    LevelManager* manager = LoadScene("A");
    ASSERT_EQ(Ids(*manager), (std::vector<int>{1}));

    // The record says "B" while the event carries "A". Two levels of width 6 can come from B
    // alone, as A has a single level of width 4.
    Varnet::Utils::Persistent::Game()->Data.LevelsPack = "B";
    Varnet::Save::Game::OnLevelsPackUpdate.Raise("A");
    ASSERT_EQ(Ids(*manager), (std::vector<int>{1, 2}));
    EXPECT_EQ(manager->Levels()[0]->BoardWidth, 6);
}

TEST_F(LevelCatalogueTest, ADisabledManagerNoLongerListensAndReloadsWhenEnabledAgain) {
    WriteLevel("A", "Level 1", LevelJson(1));
    WriteLevel("B", "Level 1", LevelJson(1, 6));
    LevelManager* manager = LoadScene("A");
    Varnet::Utils::Persistent::Game()->Data.LevelsPack = "B";

    // Width 4 after the raise shows that pack A is still loaded although the record already names
    // B. The count of 0 shows that the manager has really unsubscribed, rather than receiving the
    // event and ignoring it.
    manager->SetEnabled(false);
    Varnet::Save::Game::OnLevelsPackUpdate.Raise("B");
    EXPECT_EQ(manager->Levels()[0]->BoardWidth, 4);
    EXPECT_EQ(Varnet::Save::Game::OnLevelsPackUpdate.SubscriberCount(), 0u);

    manager->SetEnabled(true);
    // The event is raised again after enabling, so the width of 6 shows that the manager is
    // subscribed once more.
    Varnet::Save::Game::OnLevelsPackUpdate.Raise("B");
    EXPECT_EQ(manager->Levels()[0]->BoardWidth, 6);
}

// With no save component there is no record to name a pack. Pack B is present with width 6, so
// width 4 proves the choice of A.
TEST_F(LevelCatalogueTest, WithoutASaveComponentPackAIsLoaded) {
    WriteLevel("A", "Level 1", LevelJson(1));
    WriteLevel("B", "Level 1", LevelJson(1, 6));
    LevelManager* manager = LoadScene();
    ASSERT_EQ(manager->Levels().size(), 1u);
    EXPECT_EQ(manager->Levels()[0]->BoardWidth, 4);
}

// Neither "Z" nor the default pack "A" exists in this tree, so falling back finds nothing either.
// The result is an empty list, and the manager itself still exists.
TEST_F(LevelCatalogueTest, AMissingPackGivesAnEmptyCatalogue) {
    LevelManager* manager = LoadScene("Z");
    EXPECT_TRUE(manager->Levels().empty());
}

TEST_F(LevelCatalogueTest, SegmentsComeOutAscendingById) {
    // names[k] and ids[k] belong together and go into files a, b and c. The load order is
    // therefore Hard (3), Easy (1), Medium (2), and sorting by ID must turn it into Easy, Medium,
    // Hard.
    const char* names[] = {"Hard", "Easy", "Medium"};
    const int ids[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k)
        WriteFile("Scriptable Objects/Difficulty Segments/" + std::string(1, static_cast<char>('a' + k)) +
                      ".json",
                  "{\"ID\": " + std::to_string(ids[k]) + ", \"Difficulty\": \"" + names[k] +
                      "\", \"NumberOfLevels\": 10, \"BannerColor\": \"#8FD3B6\"}");
    LevelManager* manager = LoadScene();
    ASSERT_EQ(manager->DifficultySegments.size(), 3u);
    EXPECT_EQ(manager->DifficultySegments[0]->Difficulty, "Easy");
    EXPECT_EQ(manager->DifficultySegments[1]->Difficulty, "Medium");
    EXPECT_EQ(manager->DifficultySegments[2]->Difficulty, "Hard");
    EXPECT_EQ(manager->DifficultySegments[0]->BannerColor, "#8FD3B6");
}

TEST_F(LevelCatalogueTest, ALevelReadsEveryField) {
    // Cells are numbered from 0, so on this 5 by 6 board of 30 cells the positions 0 and 29 are
    // the first and the last one allowed.
    WriteLevel("A", "Level 1",
               LevelJson(1, 5, 6,
                         R"(, "Difficulty": "Easy", "FixedPieceAlgo": "Random", "NoOfFixedPieces": 3,
                              "FixedPiecePositions": [0, 29])"));
    // The algorithm may be given as a number as well as a name. 7 is kept as it stands in the
    // enum, which the cast further down reads back.
    WriteLevel("A", "Level 2", LevelJson(2, 4, 5, R"(, "FixedPieceAlgo": 7)"));
    const std::vector<std::shared_ptr<const Level>> levels = LevelManager::LoadLevels("A");
    ASSERT_EQ(levels.size(), 2u);
    const Level& level = *levels[0];
    EXPECT_EQ(level.BoardWidth, 5);
    EXPECT_EQ(level.BoardHeight, 6);
    EXPECT_EQ(level.Difficulty, "Easy");
    EXPECT_EQ(level.FixedPieceAlgo, FixedPiece::Random);
    EXPECT_EQ(level.NoOfFixedPieces, 3);
    EXPECT_EQ(level.FixedPiecePositions, (std::vector<int>{0, 29}));
    ASSERT_NE(level.ColorPattern, nullptr);
    EXPECT_EQ(level.ColorPattern->Name, "Dawn");
    EXPECT_FLOAT_EQ(level.ColorPattern->topRightCorner.b, 1.0f);
    EXPECT_FLOAT_EQ(level.ColorPattern->bottomRightCorner.a, 1.0f) << "alpha may be left out";
    EXPECT_EQ(static_cast<int>(levels[1]->FixedPieceAlgo), 7)
        << "an unknown algorithm loads and fixes nothing";
    EXPECT_TRUE(levels[1]->FixedPiecePositions.empty());
}

TEST_F(LevelCatalogueTest, AnUnknownAlgorithmNameLoadsFixingNothingWithOneWarning) {
    WriteLevel("A", "Level 1", LevelJson(1));
    WriteLevel("A", "Level 2",
               LevelJson(2, 4, 5, R"(, "FixedPieceAlgo": "Sometimes", "FixedPiecePositions": [0, 3])"));
    // Created after the files are written, so the line count below covers the load alone.
    EngineTests::LogCapture log;
    const std::vector<std::shared_ptr<const Level>> levels = LevelManager::LoadLevels("A");
    ASSERT_EQ(levels.size(), 2u) << log.All();
    // The level lists cells 0 and 3. Had the unknown name been read as Deterministic, those cells
    // would start fixed, so the value must differ from both known algorithms.
    EXPECT_NE(levels[1]->FixedPieceAlgo, FixedPiece::Deterministic) << "the listed cells must not be fixed";
    EXPECT_NE(levels[1]->FixedPieceAlgo, FixedPiece::Random);
    EXPECT_EQ(log.Errors(), 0u) << log.All();
    // Counts lines of all levels, not just errors, so a second message of any kind fails the test.
    // The warning has to name both the unknown word and the file.
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Lines().front().Level, Engine::LogLevel::Warning);
    EXPECT_NE(log.Lines().front().Text.find("Sometimes"), std::string::npos) << log.All();
    EXPECT_NE(log.Lines().front().Text.find("Level 2"), std::string::npos) << log.All();
}

// One row of the table below. Text is a std::string because many rows are built by LevelJson at
// run time.
struct BadLevel {
    const char* Label;
    std::string Text;
    const char* Field; // what the one log line must name besides the file
};

TEST_F(LevelCatalogueTest, EachKindOfBadLevelIsLeftOutWithOneLineNamingFileAndField) {
    // One corner is black with alpha 0 and the other three are opaque, so the log line can be
    // expected to name that corner.
    WriteFile("Scriptable Objects/Color Patterns/Clear Corner.json",
              R"({"topLeftCorner": {"r": 1, "g": 0.9, "b": 0.8},
                  "topRightCorner": {"r": 0, "g": 0, "b": 0, "a": 0},
                  "bottomLeftCorner": {"r": 0.5, "g": 0.2, "b": 0.3},
                  "bottomRightCorner": {"r": 0.1, "g": 0.3, "b": 0.5}})");
    // A sound pattern that a level names by walking out of the resource tree.
    EngineTests::TempFolder outside{"outside-pattern"};
    // The content is the same as Dawn's, so nothing in the pattern itself gives a reason to refuse
    // it. The name is the sole difference.
    ASSERT_TRUE(Engine::Files::WriteAtomic(outside / "Dusk.json", Opaque));
    // Three steps up from "Scriptable Objects/Color Patterns" inside the root lead to the folder
    // that holds both temporary folders. This needs the two to be siblings.
    const std::string outsidePattern =
        "../../../" + std::filesystem::path(outside.Path()).filename().string() + "/Dusk";
    // Proves that the path really leads to a file. Otherwise the row could be refused because the
    // pattern is missing, not because of its name.
    ASSERT_TRUE(
        std::filesystem::exists(_Root / ("Scriptable Objects/Color Patterns/" + outsidePattern + ".json")));
    // The limits follow from the 4 by 5 default: 20 cells, numbered 0 to 19. Position 20 is the
    // first one outside, 21 fixed pieces exceed the board, and 20 leave nothing to play. Widths
    // stop at 11, heights at 14 and IDs at 400, so 12, 15 and 401 are each one too far. In the
    // 100000 by 100000 row the cell count, 10,000,000,000, does not fit in 32 bits, and the row
    // expects the width to be named.
    const BadLevel cases[] = {
        {"side below 2 across", LevelJson(2, 1, 5), "BoardWidth"},
        {"side below 2 down", LevelJson(2, 4, 0), "BoardHeight"},
        {"more fixed pieces than cells", LevelJson(2, 4, 5, R"(, "NoOfFixedPieces": 21)"), "NoOfFixedPieces"},
        {"negative fixed count", LevelJson(2, 4, 5, R"(, "FixedPieceAlgo": "Random", "NoOfFixedPieces": -1)"),
         "NoOfFixedPieces"},
        {"fixed position past the last cell", LevelJson(2, 4, 5, R"(, "FixedPiecePositions": [0, 20])"),
         "FixedPiecePositions[1]"},
        {"negative fixed position", LevelJson(2, 4, 5, R"(, "FixedPiecePositions": [-1])"),
         "FixedPiecePositions[0]"},
        {"fixed position not a number", LevelJson(2, 4, 5, R"(, "FixedPiecePositions": ["3"])"),
         "FixedPiecePositions[0]"},
        {"colour pattern that does not exist",
         R"({"ID": 2, "BoardWidth": 4, "BoardHeight": 5, "ColorPattern": "Nowhere"})", "ColorPattern"},
        {"no colour pattern", R"({"ID": 2, "BoardWidth": 4, "BoardHeight": 5})", "ColorPattern"},
        {"transparent-black corner",
         R"({"ID": 2, "BoardWidth": 4, "BoardHeight": 5, "ColorPattern": "Clear Corner"})", "topRightCorner"},
        {"JSON that does not parse", R"({"ID": 2, "BoardWidth": 4,)", "not valid JSON"},
        {"width that is not a number",
         R"({"ID": 2, "BoardWidth": "four", "BoardHeight": 5, "ColorPattern": "Dawn"})", "BoardWidth"},
        {"ID below 1", LevelJson(0), "ID"},
        {"ID past the last star slot", LevelJson(401), "ID"},
        {"wider than the screen shows", LevelJson(2, 12, 5), "BoardWidth"},
        {"taller than the screen shows", LevelJson(2, 4, 15), "BoardHeight"},
        {"a board no phone could hold", LevelJson(2, 100000, 100000), "BoardWidth"},
        {"a cell fixed twice", LevelJson(2, 4, 5, R"(, "FixedPiecePositions": [3, 7, 3])"), "cell 3 twice"},
        {"every cell fixed at random",
         LevelJson(2, 4, 5, R"(, "FixedPieceAlgo": "Random", "NoOfFixedPieces": 20)"),
         "every piece starts fixed"},
        {"every cell listed as fixed",
         LevelJson(2, 2, 2, R"(, "FixedPieceAlgo": "Deterministic", "FixedPiecePositions": [3, 1, 0, 2])"),
         "every piece starts fixed"},
        {"colour pattern outside the tree",
         R"({"ID": 2, "BoardWidth": 4, "BoardHeight": 5, "ColorPattern": ")" + outsidePattern + R"("})",
         "ColorPattern: the name"},
        {"colour pattern named by a parent folder",
         R"({"ID": 2, "BoardWidth": 4, "BoardHeight": 5, "ColorPattern": ".."})", "ColorPattern: the name"},
    };
    int k = 0;
    for (const BadLevel& bad : cases) {
        SCOPED_TRACE(bad.Label);
        // Each row gets a pack of its own, so files from an earlier row cannot add levels or log
        // lines to this one.
        const std::string pack = "Case " + std::to_string(k++);
        WriteLevel(pack, "Level 1", LevelJson(1));
        WriteLevel(pack, "Level 2", bad.Text);
        // The bad file sits between two good ones in load order, which shows that loading goes on
        // after it instead of stopping there.
        WriteLevel(pack, "Level 3", LevelJson(3));

        EngineTests::LogCapture log;
        const std::vector<std::shared_ptr<const Level>> levels = LevelManager::LoadLevels(pack);
        ASSERT_EQ(levels.size(), 2u) << "the rest of the pack still loads";
        EXPECT_EQ(levels[0]->ID, 1);
        EXPECT_EQ(levels[1]->ID, 3);
        ASSERT_EQ(log.Errors(), 1u) << log.All();
        const std::string& line = log.Lines().front().Text;
        // The file is named by its path and not by its ID, which would not help where the ID
        // itself is wrong, as in the rows with 0 and 401.
        EXPECT_NE(line.find(pack + "/Level 2.json"), std::string::npos) << line;
        EXPECT_NE(line.find(bad.Field), std::string::npos) << line;
    }
}

// The accepted side of the limits tested above: the largest board, 19 of 20 cells fixed, and ID
// 400 on a 2 by 2 board with three of its four cells listed.
TEST_F(LevelCatalogueTest, TheLargestBoardAndAllButOneFixedPieceStillLoad) {
    WriteLevel("A", "Level 1", LevelJson(1, Level::MaxBoardWidth, Level::MaxBoardHeight));
    WriteLevel("A", "Level 2", LevelJson(2, 4, 5, R"(, "FixedPieceAlgo": "Random", "NoOfFixedPieces": 19)"));
    WriteLevel("A", "Level 3", LevelJson(400, 2, 2, R"(, "FixedPiecePositions": [0, 1, 2])"));
    EngineTests::LogCapture log;
    EXPECT_EQ(LevelManager::LoadLevels("A").size(), 3u) << log.All();
    // Pins the limits as numbers, because the table of bad levels writes 12 and 15 out by hand. If
    // a limit changes, this fails and points to those rows.
    EXPECT_EQ(Level::MaxBoardWidth, 11);
    EXPECT_EQ(Level::MaxBoardHeight, 14);
}

TEST_F(LevelCatalogueTest, AColourPatternNameIsQuotedShortAndEscaped) {
    WriteLevel("A", "Level 1",
               R"({"ID": 1, "BoardWidth": 4, "BoardHeight": 5, "ColorPattern": "\u001b[2J)" +
                   std::string(500, 'x') + R"("})");
    EngineTests::LogCapture log;
    EXPECT_TRUE(LevelManager::LoadLevels("A").empty());
    ASSERT_EQ(log.Errors(), 1u);
    const std::string& line = log.Lines().front().Text;
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_NE(line.find("\\x1B[2J"), std::string::npos) << line;
    // The name alone is over 500 characters long, so a line below 300 shows that it was cut.
    EXPECT_LT(line.size(), 300u) << line;
}

// The pack the record names when it cannot be played: the default pack instead, one line, and
// the record then names the pack that is played.
TEST_F(LevelCatalogueTest, APackThatCannotBePlayedGivesWayToTheDefaultPack) {
    EngineTests::TempFolder outside{"outside-pack"};
    ASSERT_TRUE(Engine::Files::CreateDirectories(outside / "Stolen"));
    // A level that would load if the pack were accepted. Its width of 9 would show up in the width
    // check below, where pack A gives 4.
    ASSERT_TRUE(Engine::Files::WriteAtomic(outside / "Stolen/Level 1.json", LevelJson(1, 9)));
    // From "<root>/Scriptable Objects/Levels/" three steps up is the temporary folder both share.
    const std::string escape =
        "../../../" + std::filesystem::path(outside.Path()).filename().string() + "/Stolen";

    WriteLevel("A", "Level 1", LevelJson(1));
    WriteLevel("A", "Level 2", LevelJson(2));
    // As with the outside pattern, the folder must really be reachable, so that the refusal rests
    // on the name and not on a missing folder.
    ASSERT_TRUE(std::filesystem::exists(_Root / ("Scriptable Objects/Levels/" + escape)));
    // ID 0 is below the lowest allowed, so this pack has a file but no level that can be played.
    // "Empty" has no file at all, and both must give the same reason.
    WriteLevel("Broken", "Level 1", LevelJson(0));
    ASSERT_TRUE(Engine::Files::CreateDirectories(_Root / "Scriptable Objects/Levels/Empty"));
    ASSERT_TRUE(Engine::Files::WriteAtomic(_Root / "Scriptable Objects/Levels/Plain file", "not a pack"));

    struct Case {
        const char* Name;
        std::string Pack;
        const char* Why;
    };
    // Why is the reason the warning must give. The walk out of the tree holds both '/' and '..',
    // and the slash is what gets reported, so the '..' reason is tested with a name that has no
    // slash. A plain file in place of a folder is reported as not existing.
    const Case cases[] = {
        {"a pack that does not exist", "B", "does not exist"},
        {"a walk out of the tree", escape, "holds a '/'"},
        {"up to the system's folders", "../../../../etc", "holds a '/'"},
        {"an absolute folder", "/etc", "holds a '/'"},
        {"the levels folder itself", "..", "steps through '..'"},
        {"no name", "", "is empty"},
        {"a file, not a folder", "Plain file", "does not exist"},
        {"an empty pack", "Empty", "has no level that can be played"},
        {"a pack of bad levels only", "Broken", "has no level that can be played"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EngineTests::LogCapture log;
        // Writes a new record each time round, so the "A" that the previous row left in the record
        // does not carry over.
        LevelManager* manager = LoadScene(c.Pack.c_str());
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(Ids(*manager), (std::vector<int>{1, 2}));
        EXPECT_EQ(manager->Levels()[0]->BoardWidth, 4) << "never the level from outside the tree";
        EXPECT_EQ(Varnet::Utils::Persistent::Game()->Data.LevelsPack, "A");
        // Loading the scene also logs about things this small tree lacks, so the count is taken
        // over the manager's own lines.
        const auto lines = CatalogueLines(log);
        ASSERT_EQ(lines.size(), 1u) << log.All();
        EXPECT_EQ(lines[0].Level, Engine::LogLevel::Warning);
        EXPECT_NE(lines[0].Text.find("playing the default pack 'A'"), std::string::npos) << lines[0].Text;
        EXPECT_NE(lines[0].Text.find(c.Why), std::string::npos) << lines[0].Text;
    }
}

TEST_F(LevelCatalogueTest, ABadPackNameIsQuotedShortAndEscaped) {
    WriteLevel("A", "Level 1", LevelJson(1));
    // The run of B's is added as a separate string because a hex escape takes in all the hex
    // digits that follow it, and B is one: "\x07B" in a single literal would be a different
    // character.
    const std::string pack = "\x1b]0;pwned\x07" + std::string(10000, 'B');
    EngineTests::LogCapture log;
    LoadScene(pack.c_str());
    const auto lines = CatalogueLines(log);
    ASSERT_EQ(lines.size(), 1u) << log.All();
    const std::string& line = lines.front().Text;
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
    EXPECT_EQ(line.find('\x07'), std::string::npos);
    // Here the backslashes are escaped, so this looks for the visible text \x07 followed by the
    // first B's of the name.
    EXPECT_NE(line.find("\\x1B]0;pwned\\x07BBB"), std::string::npos) << line;
    // The name has over 10,000 characters, so it must have been cut for the line to stay under
    // 400.
    EXPECT_LT(line.size(), 400u);
}

TEST_F(LevelCatalogueTest, WhenNoPackCanBePlayedOneLineSaysSo) {
    struct Case {
        const char* Name;
        const char* Pack;
        bool DefaultFolder; // whether "A" exists (empty)
        const char* Why;
    };
    const Case cases[] = {
        {"the default pack is empty", "A", true, "has no level that can be played"},
        {"the default pack is missing", "A", false, "does not exist"},
        {"a missing pack and a missing default", "B", false, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removes what the previous row left behind. The first row creates an empty "A", and the
        // second needs "A" to be missing.
        std::filesystem::remove_all(_Root / "Scriptable Objects/Levels");
        if (c.DefaultFolder) {
            ASSERT_TRUE(Engine::Files::CreateDirectories(_Root / "Scriptable Objects/Levels/A"));
        }
        EngineTests::LogCapture log;
        LevelManager* manager = LoadScene(c.Pack);
        EXPECT_TRUE(manager->Levels().empty());
        std::vector<std::string> errors;
        // Narrowed to errors, so a warning from the manager beside the error would not upset the
        // count.
        for (const auto& l : CatalogueLines(log))
            if (l.Level == Engine::LogLevel::Error) errors.push_back(l.Text);
        ASSERT_EQ(errors.size(), 1u) << log.All();
        const std::string& line = errors.front();
        EXPECT_NE(line.find("no level can be played"), std::string::npos) << line;
        EXPECT_NE(line.find(c.Why), std::string::npos) << line;
    }
}

TEST_F(LevelCatalogueTest, LevelsPastTheLastStarSlotAreLeftOutEachWithALine) {
    // Adding 1000 gives the file names the same number of digits, so name order matches number
    // order. Unpadded, "Level 10" would load before "Level 2".
    for (int k = 1; k <= 400; ++k)
        WriteLevel("A", "Level " + std::to_string(1000 + k), LevelJson(k, 2, 2));
    // Loads last, as its name sorts after "Level 1400", and brings the pack to 401 levels with ID
    // 7 used twice.
    WriteLevel("A", "Level 2000", LevelJson(7, 3, 2));
    EngineTests::LogCapture log;
    const std::vector<std::shared_ptr<const Level>> levels = LevelManager::LoadLevels("A");
    ASSERT_EQ(levels.size(), 400u);
    // The two levels 7 take indexes 6 and 7, in load order, and each later level moves up by one.
    // Level 399 ends at index 399, the last of the 400 places, and level 400 falls off the end.
    // The cut thus goes by position after sorting, since 400 is a valid ID in itself.
    EXPECT_EQ(levels[7]->BoardWidth, 3) << "the second level 7 keeps its place";
    EXPECT_EQ(levels.back()->ID, 399);
    ASSERT_EQ(log.Errors(), 1u) << log.All();
    EXPECT_NE(log.Lines().front().Text.find("level 400 of pack 'A' is left out"), std::string::npos)
        << log.All();
}

} // namespace

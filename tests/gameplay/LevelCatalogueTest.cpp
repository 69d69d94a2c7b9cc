#include "gameplay/level/LevelManager.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/core/Scene.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"
#include "save/Game.h"
#include "save/Persistent.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Varnet::Gameplay::FixedPiece;
using Varnet::Gameplay::Level;
using Varnet::Gameplay::LevelManager;

namespace {

const char* Opaque = R"({"topLeftCorner": {"r": 1, "g": 0.9, "b": 0.8},
                         "topRightCorner": {"r": 0.8, "g": 0.9, "b": 1},
                         "bottomLeftCorner": {"r": 0.5, "g": 0.2, "b": 0.3},
                         "bottomRightCorner": {"r": 0.1, "g": 0.3, "b": 0.5}})";

std::string LevelJson(int id, int width = 4, int height = 5, const std::string& extra = "") {
    return "{\"ID\": " + std::to_string(id) + ", \"BoardWidth\": " + std::to_string(width) +
           ", \"BoardHeight\": " + std::to_string(height) + ", \"ColorPattern\": \"Dawn\"" + extra + "}";
}

class LevelCatalogueTest : public Testing::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        Engine::Resources::SetRoot(_Root.Path());
        LevelManager::RegisterAssetTypes();
        WriteFile("Scriptable Objects/Color Patterns/Dawn.json", Opaque);
    }
    void TearDown() override {
        Engine::Resources::ResetForTesting();
        Varnet::Utils::Persistent::ResetForTesting();
        EngineFixture::TearDown();
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        const std::string path = _Root / relative;
        ASSERT_TRUE(Engine::Files::CreateDirectories(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(Engine::Files::WriteAtomic(path, text));
    }
    void WriteLevel(const std::string& pack, const std::string& file, const std::string& text) {
        WriteFile("Scriptable Objects/Levels/" + pack + "/" + file + ".json", text);
    }

    // A scene with the level manager (and, when asked, the save component naming `pack`).
    LevelManager* LoadScene(const char* pack = nullptr) {
        Rt->LoadScene("t", [pack] {
            if (pack != nullptr)
                Engine::GameObject::Create("Game")->AddComponent<Varnet::Save::Game>()->Data.LevelsPack =
                    pack;
            Engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        });
        return Engine::FindObjectOfType<LevelManager>();
    }

    static std::vector<int> Ids(const LevelManager& manager) {
        std::vector<int> ids;
        for (const auto& level : manager.Levels())
            ids.push_back(level->ID);
        return ids;
    }

    EngineTests::TempFolder _Root{"catalogue"};
};

TEST_F(LevelCatalogueTest, LevelsLoadedAsThreeOneTwoComeOutAscending) {
    // File-name order is the load order.
    WriteLevel("A", "a", LevelJson(3));
    WriteLevel("A", "b", LevelJson(1));
    WriteLevel("A", "c", LevelJson(2));
    LevelManager* manager = LoadScene();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Ids(*manager), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(manager->Levels()[0]->ID, 1);
}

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

    manager->SetEnabled(false);
    Varnet::Save::Game::OnLevelsPackUpdate.Raise("B");
    EXPECT_EQ(manager->Levels()[0]->BoardWidth, 4);
    EXPECT_EQ(Varnet::Save::Game::OnLevelsPackUpdate.SubscriberCount(), 0u);

    manager->SetEnabled(true);
    Varnet::Save::Game::OnLevelsPackUpdate.Raise("B");
    EXPECT_EQ(manager->Levels()[0]->BoardWidth, 6);
}

TEST_F(LevelCatalogueTest, WithoutASaveComponentPackAIsLoaded) {
    WriteLevel("A", "Level 1", LevelJson(1));
    WriteLevel("B", "Level 1", LevelJson(1, 6));
    LevelManager* manager = LoadScene();
    ASSERT_EQ(manager->Levels().size(), 1u);
    EXPECT_EQ(manager->Levels()[0]->BoardWidth, 4);
}

TEST_F(LevelCatalogueTest, AMissingPackGivesAnEmptyCatalogue) {
    LevelManager* manager = LoadScene("Z");
    EXPECT_TRUE(manager->Levels().empty());
}

TEST_F(LevelCatalogueTest, SegmentsComeOutAscendingById) {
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
    WriteLevel("A", "Level 1",
               LevelJson(1, 5, 6,
                         R"(, "Difficulty": "Easy", "FixedPieceAlgo": "Random", "NoOfFixedPieces": 3,
                              "FixedPiecePositions": [0, 29])"));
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
    EngineTests::LogCapture log;
    const std::vector<std::shared_ptr<const Level>> levels = LevelManager::LoadLevels("A");
    ASSERT_EQ(levels.size(), 2u) << log.All();
    EXPECT_NE(levels[1]->FixedPieceAlgo, FixedPiece::Deterministic) << "the listed cells must not be fixed";
    EXPECT_NE(levels[1]->FixedPieceAlgo, FixedPiece::Random);
    EXPECT_EQ(log.Errors(), 0u) << log.All();
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_EQ(log.Lines().front().Level, Engine::LogLevel::Warning);
    EXPECT_NE(log.Lines().front().Text.find("Sometimes"), std::string::npos) << log.All();
    EXPECT_NE(log.Lines().front().Text.find("Level 2"), std::string::npos) << log.All();
}

struct BadLevel {
    const char* Label;
    std::string Text;
    const char* Field; // what the one log line must name besides the file
};

TEST_F(LevelCatalogueTest, EachKindOfBadLevelIsLeftOutWithOneLineNamingFileAndField) {
    WriteFile("Scriptable Objects/Color Patterns/Clear Corner.json",
              R"({"topLeftCorner": {"r": 1, "g": 0.9, "b": 0.8},
                  "topRightCorner": {"r": 0, "g": 0, "b": 0, "a": 0},
                  "bottomLeftCorner": {"r": 0.5, "g": 0.2, "b": 0.3},
                  "bottomRightCorner": {"r": 0.1, "g": 0.3, "b": 0.5}})");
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
    };
    int k = 0;
    for (const BadLevel& bad : cases) {
        SCOPED_TRACE(bad.Label);
        const std::string pack = "Case " + std::to_string(k++);
        WriteLevel(pack, "Level 1", LevelJson(1));
        WriteLevel(pack, "Level 2", bad.Text);
        WriteLevel(pack, "Level 3", LevelJson(3));

        EngineTests::LogCapture log;
        const std::vector<std::shared_ptr<const Level>> levels = LevelManager::LoadLevels(pack);
        ASSERT_EQ(levels.size(), 2u) << "the rest of the pack still loads";
        EXPECT_EQ(levels[0]->ID, 1);
        EXPECT_EQ(levels[1]->ID, 3);
        ASSERT_EQ(log.Errors(), 1u) << log.All();
        const std::string& line = log.Lines().front().Text;
        EXPECT_NE(line.find(pack + "/Level 2.json"), std::string::npos) << line;
        EXPECT_NE(line.find(bad.Field), std::string::npos) << line;
    }
}

} // namespace

/*
 * Checks Resources, which turns a path without extension into a typed asset through the loader
 * registered for that type. A load goes from cache to loader and, on failure, to a null result
 * with one logged line naming the file. The root, loaders and cache are static, so the tests reset
 * them, set a root and register loaders before loading. Files are written to temporary folders,
 * and LogCapture counts the errors a load reports.
 */
#include "platform/resources/Resources.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/resources/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using Engine::Files;
using Engine::Resources;
using EngineTests::LogCapture;
using EngineTests::TempFolder;

namespace {

struct LevelAsset {
    std::string Name;
    int Width = 0;
};

// A second, unrelated kind of asset read by a plain loader, the way sprites and clips will be.
struct TextAsset {
    std::string Text;
};

// Has no loader in any test, so that loading it takes the path for unknown types.
struct UnregisteredAsset {};

// Reports a rejection by filling error and returning nullopt; the text then turns up in the logged
// line.
std::optional<LevelAsset> ParseLevel(const nlohmann::json& document, std::string& error) {
    if (!document.is_object() || !document.contains("Width")) {
        error = "no Width";
        return std::nullopt;
    }
    // .get<int>() throws on a wrong kind of value; Resources must turn that into a logged failure.
    return LevelAsset{document.value("Name", std::string()), document.at("Width").get<int>()};
}

class ResourcesTest : public ::testing::Test {
protected:
    // The reset comes first so that it can't undo the root and the parser set after it.
    void SetUp() override {
        Resources::ResetForTesting();
        Resources::SetRoot(_Root.Path());
        Resources::RegisterJsonType<LevelAsset>(ParseLevel);
    }
    void TearDown() override { Resources::ResetForTesting(); }

    // The asserts end only this helper, not the test that called it: after a failed write the test
    // goes on and its later checks fail as well.
    void Write(const std::string& relative, const std::string& text) {
        std::string path = _Root / relative;
        ASSERT_TRUE(Files::CreateDirectories(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(Files::WriteAtomic(path, text));
    }

    TempFolder _Root{"assets"};
};

TEST_F(ResourcesTest, LoadsAJsonAssetByResourcePathAndCachesIt) {
    Write("Scriptable Objects/Levels/A/Level 1.json", R"({"Name": "First", "Width": 4})");

    auto level = Resources::Load<LevelAsset>("Scriptable Objects/Levels/A/Level 1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name, "First");
    EXPECT_EQ(level->Width, 4);

    // Rewrites the file behind the cache's back; the old object must still be handed out until
    // Unload is called.
    Write("Scriptable Objects/Levels/A/Level 1.json", R"({"Name": "Changed", "Width": 5})");
    auto again = Resources::Load<LevelAsset>("Scriptable Objects/Levels/A/Level 1");
    EXPECT_EQ(again.get(), level.get()) << "the cache hands out the same object";

    Resources::Unload();
    auto reloaded = Resources::Load<LevelAsset>("Scriptable Objects/Levels/A/Level 1");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->Name, "Changed");
    // Unload lets go of the cache's share only. The shared pointer held here keeps the first
    // object, so old and new versions exist side by side.
    EXPECT_EQ(level->Name, "First") << "a holder keeps its asset alive past Unload";
}

struct BadAssetCase {
    const char* Label;
    const char* Text; // nullptr: no file at all
    const char* Reason;
};

// The reasons are matched as parts of the line. The last one is the JSON library's own exception
// text, so it depends on that library's wording.
const BadAssetCase BadAssets[] = {
    {"missing", nullptr, "no such file"},
    {"not JSON", "{\"Width\": ", "not valid JSON"},
    {"empty file", "", "not valid JSON"},
    {"rejected by the parser", R"({"Name": "x"})", "no Width"},
    {"parser throws", R"({"Width": "wide"})", "type must be number"},
};

TEST_F(ResourcesTest, AMissingOrBadAssetGivesNullAndOneLineNamingTheFile) {
    for (const BadAssetCase& c : BadAssets) {
        SCOPED_TRACE(c.Label);
        // The label doubles as the file name, giving each case its own path; a failure remembered
        // from one case can't answer for the next.
        std::string path = std::string("Bad/") + c.Label;
        if (c.Text != nullptr) Write(path + ".json", c.Text);

        // Created inside the loop and after the write, so the count starts afresh and covers just
        // the loads below.
        LogCapture log;
        EXPECT_EQ(Resources::Load<LevelAsset>(path), nullptr);
        ASSERT_EQ(log.Errors(), 1u) << log.All();
        const std::string& line = log.Lines()[0].Text;
        EXPECT_NE(line.find(Resources::FullPath(path, "json")), std::string::npos) << line;
        EXPECT_NE(line.find(c.Reason), std::string::npos) << line;

        // Failures are remembered too: the second request returns null without another line in the
        // log.
        EXPECT_EQ(Resources::Load<LevelAsset>(path), nullptr);
        EXPECT_EQ(log.Errors(), 1u) << "asking again does not log again";
    }
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderInFileNameOrderAndSkipsBadOnes) {
    Write("Levels/B.json", R"({"Name": "B", "Width": 2})");
    Write("Levels/A.json", R"({"Name": "A", "Width": 1})");
    Write("Levels/C10.json", R"({"Name": "C10", "Width": 10})");
    Write("Levels/C2.json", R"({"Name": "C2", "Width": 3})");
    // The closing brace is missing on purpose. This is the one file that should cost a log line;
    // the others left out below are passed over silently.
    Write("Levels/A2.json", R"({"Name": "broken")");
    Write("Levels/notes.txt", "not an asset");
    Write("Levels/Sub/D.json", R"({"Name": "D", "Width": 4})");
    // A folder with a matching extension must not be taken for an asset, just as Sub must not be
    // searched.
    ASSERT_TRUE(Files::CreateDirectories(_Root / "Levels/Folder.json"));

    LogCapture log;
    auto levels = Resources::LoadAll<LevelAsset>("Levels");
    std::vector<std::string> names;
    for (const auto& level : levels)
        names.push_back(level->Name);
    // Names sort by character, not by number: C10 precedes C2 because '1' is less than '2'.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C10", "C2"}));
    ASSERT_EQ(log.Errors(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].Text.find("A2.json"), std::string::npos);

    EXPECT_EQ(Resources::Load<LevelAsset>("Levels/B").get(), levels[1].get()) << "LoadAll fills the cache";
    // A trailing slash names the same folder, so the same four assets come back.
    EXPECT_EQ(Resources::LoadAll<LevelAsset>("Levels/").size(), 4u);
}

TEST_F(ResourcesTest, LoadAllOfAMissingFolderIsEmptyAndLogged) {
    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll<LevelAsset>("Nowhere").empty());
    // Even with no file to name, the missing folder itself is worth one error, which tells it
    // apart from a folder that merely holds nothing.
    EXPECT_EQ(log.Errors(), 1u) << log.All();
}

TEST_F(ResourcesTest, EachTypeUsesItsOwnLoaderAndExtension) {
    int calls = 0;
    // Given with a dot here and without one in the next test; both forms must find the .txt file.
    // The loader holds a reference to the local counter, so it must not run after this test's body
    // ends.
    Resources::RegisterLoader<TextAsset>(
        ".txt",
        [&calls](const std::string& fullPath, std::string& error) -> std::shared_ptr<const TextAsset> {
            ++calls;
            std::string text;
            if (!Files::ReadAll(fullPath, text, &error)) return nullptr;
            return std::make_shared<const TextAsset>(TextAsset{text});
        });
    Write("Shared/Item.txt", "plain words");
    Write("Shared/Item.json", R"({"Name": "json", "Width": 1})");

    auto text = Resources::Load<TextAsset>("Shared/Item");
    // The same path yields two assets, so the cache must tell types apart as well as paths;
    // otherwise this would return the text object.
    auto level = Resources::Load<LevelAsset>("Shared/Item");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(text->Text, "plain words");
    EXPECT_EQ(level->Name, "json");
    Resources::Load<TextAsset>("Shared/Item");
    // Two loads of the text asset but one run of its loader: the second came from the cache.
    EXPECT_EQ(calls, 1);

    LogCapture log;
    EXPECT_EQ(Resources::Load<UnregisteredAsset>("Shared/Item"), nullptr);
    EXPECT_EQ(log.Errors(), 1u);
}

TEST_F(ResourcesTest, ALoaderThatThrowsIsALoggedFailure) {
    Resources::RegisterLoader<TextAsset>(
        "txt", [](const std::string&, std::string&) -> std::shared_ptr<const TextAsset> {
            // Leaves error unset, so the reason in the log can only come from the exception's own
            // message.
            throw std::runtime_error("decoder gave up");
        });
    Write("Broken.txt", "x");
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>("Broken"), nullptr);
    ASSERT_EQ(log.Errors(), 1u);
    EXPECT_NE(log.Lines()[0].Text.find("decoder gave up"), std::string::npos);
}

TEST_F(ResourcesTest, ChangingTheRootDropsTheCache) {
    Write("Game Data.json", R"({"Name": "first root", "Width": 1})");
    ASSERT_NE(Resources::Load<LevelAsset>("Game Data"), nullptr);
    TempFolder other("assets-other");
    ASSERT_TRUE(Files::WriteAtomic(other / "Game Data.json", R"({"Name": "second root", "Width": 1})"));
    // Both roots hold a file at the same relative path. If cached assets survived this call, the
    // next load would return the first root's object.
    Resources::SetRoot(other.Path());
    auto second = Resources::Load<LevelAsset>("Game Data");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name, "second root");
}

// Uses no fixture because it sets roots that need not exist: FullPath just builds text. It
// therefore does its own resets.
TEST(ResourcesPathTest, FullPathJoinsRootPathAndExtension) {
    struct Case {
        const char* Root;
        const char* Path;
        const char* Extension;
        const char* Expected;
    };
    // Between them the rows require a single slash after the root and a single dot before the
    // extension, whether or not the caller supplied them: 'assets/' with '.json' gives
    // 'assets/Game Data.json'.
    const Case cases[] = {
        {"assets", "Scriptable Objects/Levels/A", "json", "assets/Scriptable Objects/Levels/A.json"},
        {"assets/", "Game Data", ".json", "assets/Game Data.json"},
        {"/abs/root", "Sprites/Piece", "png", "/abs/root/Sprites/Piece.png"},
        {"assets", "Levels", "", "assets/Levels"},
        {"", "Levels/A", "json", "Levels/A.json"},
        {"/", "x", "wav", "/x.wav"},
    };
    for (const Case& c : cases) {
        Resources::ResetForTesting();
        Resources::SetRoot(c.Root);
        EXPECT_EQ(Resources::FullPath(c.Path, c.Extension), c.Expected) << c.Root << " | " << c.Path;
    }
    Resources::ResetForTesting();
    // A reset brings back the default root, so the last row's '/' does not leak into later tests.
    EXPECT_EQ(Resources::Root(), "assets");
}

} // namespace

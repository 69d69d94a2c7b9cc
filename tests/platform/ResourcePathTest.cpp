/*
 * Checks the rules that keep resource paths inside the resource root, first on the text of a name
 * or path and then on disk, where symbolic links can lead elsewhere. Join adds one name to a
 * folder, Problem judges the text of a whole path, and ResolvesInsideRoot follows links. The
 * fixture builds a root and a separate outside folder, then points the static Resources at that
 * root, which the disk checks measure against.
 */
#include "platform/resources/ResourcePath.h"

#include "platform/TempFolder.h"
#include "platform/resources/Files.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using Engine::ResourcePath;

namespace {

namespace fs = std::filesystem;

class ResourcePathTest : public ::testing::Test {
public:
    // Resets before setting the root, because Resources is static and may still hold what an
    // earlier test left.
    void SetUp() override {
        Engine::Resources::ResetForTesting();
        fs::create_directories(fs::path(_Root.Path()) / "Levels" / "A");
        fs::create_directories(fs::path(_Outside.Path()) / "secret");
        Engine::Resources::SetRoot(_Root.Path());
    }
    void TearDown() override { Engine::Resources::ResetForTesting(); }

    EngineTests::TempFolder _Root{"resource-root"};
    // Target for links that leave the root; the tests plant the links, not the fixture.
    EngineTests::TempFolder _Outside{"resource-outside"};
};

TEST_F(ResourcePathTest, OnlyPlainNamesJoinTheFolder) {
    struct Case {
        const char* Name;
        std::string Text;
        // A std::string rather than a const char*, so that the NUL case can carry its three bytes;
        // a plain literal would end after the A.
        const char* Problem; // empty for a name that joins
    };
    // The text is one name, not a path, so '../../../../etc' is refused for its slash before its
    // steps matter. Dots count only when they are the whole name, which is why 'a..b' joins. Bytes
    // above 0x7f, as in the UTF-8 name, are not control bytes, while 0x7f itself is.
    const Case cases[] = {
        {"plain", "A", ""},
        {"with spaces and UTF-8", "Dämmerung 2", ""},
        {"dots inside a name", "a..b", ""},
        {"empty", "", "is empty"},
        {"parent", "..", "steps through '..'"},
        {"current", ".", "steps through '.'"},
        {"walks up", "../../../../etc", "holds a '/'"},
        {"absolute", "/etc", "holds a '/'"},
        {"sub-folder", "A/B", "holds a '/'"},
        {"backslash", "..\\..\\etc", "holds a backslash"},
        {"newline", "A\nB", "holds a control byte"},
        {"NUL", std::string("A\0B", 3), "holds a control byte"},
        {"DEL", "A\x7f", "holds a control byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        const std::optional<std::string> joined = ResourcePath::Join("Levels", c.Text, error);
        if (std::string(c.Problem).empty()) {
            ASSERT_TRUE(joined.has_value()) << error;
            // 'Dämmerung 2' is never created on disk, so joining does not require the target to
            // exist.
            EXPECT_EQ(*joined, "Levels/" + c.Text);
        } else {
            EXPECT_FALSE(joined.has_value());
            EXPECT_EQ(error, c.Problem);
        }
    }
}

// Here slashes separate names, so what counts is each piece between them: 'Levels/A/' fails
// because nothing follows its last slash. '/etc/passwd' is reported as absolute, not as having an
// empty first name.
TEST_F(ResourcePathTest, ShapesOfWholePaths) {
    EXPECT_EQ(ResourcePath::Problem("Scriptable Objects/Levels/A"), "");
    EXPECT_EQ(ResourcePath::Problem("Levels//A"), "has an empty name in it");
    EXPECT_EQ(ResourcePath::Problem("Levels/A/"), "has an empty name in it");
    EXPECT_EQ(ResourcePath::Problem("Levels/../../etc"), "steps through '..'");
    EXPECT_EQ(ResourcePath::Problem("/etc/passwd"), "is absolute");
}

TEST_F(ResourcePathTest, ALinkThatLeadsOutOfTheTreeIsRefused) {
    std::error_code ec;
    fs::create_directory_symlink(fs::path(_Outside.Path()) / "secret",
                                 fs::path(_Root.Path()) / "Levels" / "Out", ec);
    // Some systems or accounts can't create links. Once the first one works, a failure of the
    // second is a real error, hence the assert below.
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    fs::create_directory_symlink(fs::path(_Root.Path()) / "Levels" / "A",
                                 fs::path(_Root.Path()) / "Levels" / "In", ec);
    ASSERT_FALSE(ec);

    std::string error;
    EXPECT_FALSE(ResourcePath::Join("Levels", "Out", error).has_value());
    EXPECT_EQ(error, "leads out of the resource tree");
    // The file itself does not exist; the link in the middle of the path is enough to refuse it.
    EXPECT_FALSE(ResourcePath::ResolvesInsideRoot("Levels/Out/file", "json"));
    EXPECT_TRUE(ResourcePath::Join("Levels", "In", error).has_value()) << "a link within the tree is fine";
    // A path with nothing behind it yet passes, since the question is where it would lie and not
    // whether it is there.
    EXPECT_TRUE(ResourcePath::ResolvesInsideRoot("Levels/Not there yet", "json"));
}

// The folders on the way are resolved once, but a file that is itself a link is followed each
// time, also in a folder whose other files have been checked already.
TEST_F(ResourcePathTest, AFileThatIsALinkOutOfTheTreeIsRefusedInAFolderAlreadyChecked) {
    const fs::path folder = fs::path(_Root.Path()) / "Levels" / "A";
    { std::ofstream(folder / "Dawn.json") << "{}"; }
    { std::ofstream(fs::path(_Outside.Path()) / "secret" / "key.json") << "{}"; }
    // Runs before the links are made, so the folder has already been checked when Leak.json
    // appears in it; an answer remembered for the whole folder would wrongly cover that file.
    EXPECT_TRUE(ResourcePath::ResolvesInsideRoot("Levels/A/Dawn", "json"));
    std::error_code ec;
    fs::create_symlink(fs::path(_Outside.Path()) / "secret" / "key.json", folder / "Leak.json", ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    fs::create_symlink(folder / "Dawn.json", folder / "Alias.json", ec);
    ASSERT_FALSE(ec);

    EXPECT_FALSE(ResourcePath::ResolvesInsideRoot("Levels/A/Leak", "json"));
    EXPECT_TRUE(ResourcePath::ResolvesInsideRoot("Levels/A/Alias", "json"));
    EXPECT_TRUE(ResourcePath::ResolvesInsideRoot("Levels/A/Dawn", "json"));
    // Steps up are never taken on trust, however often their folder has been seen.
    EXPECT_TRUE(ResourcePath::ResolvesInsideRoot("Levels/A/.."));
    // From Levels/A the first step up reaches Levels, the second the root and the third the root's
    // parent, so this one is outside.
    EXPECT_FALSE(ResourcePath::ResolvesInsideRoot("Levels/A/../../.."));
}

TEST_F(ResourcePathTest, ARootGivenThroughALinkStillHoldsItsOwnFiles) {
    std::error_code ec;
    const fs::path link = fs::path(_Outside.Path()) / "root-link";
    fs::create_directory_symlink(_Root.Path(), link, ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    // Resolved files now lie under the real folder, not under the link's own path, so the root has
    // to be resolved too before the two are compared.
    Engine::Resources::SetRoot(link.string());
    std::string error;
    EXPECT_TRUE(ResourcePath::Join("Levels", "A", error).has_value()) << error;
}

} // namespace

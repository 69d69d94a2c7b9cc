/*
 * Checks Files against a real temporary folder: atomic writes, the skipping of repeated writes,
 * the two hooks, and the plain folder and file operations. WriteAtomic puts the bytes in a
 * temporary file and renames it over the target, so the tests look at three things: the contents,
 * the folder's entries for leftovers, and the inode number to tell a new file from an untouched
 * one. LogCapture counts the errors that a failure may log.
 */
#include "platform/resources/Files.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <vector>

#include <sys/stat.h>

using Engine::Files;
using EngineTests::LogCapture;
using EngineTests::TempFolder;

namespace {

// The bytes repeat every 251, which does not divide the 4 KB chunk, so a chunk that is lost,
// doubled or out of place changes the result. Different seeds tell old contents from new.
std::string Pattern(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 31 % 251);
    return bytes;
}

std::string Contents(const std::string& path) {
    std::string out;
    EXPECT_TRUE(Files::ReadAll(path, out)) << path;
    return out;
}

// Identifies the file itself, not its path. During a replacement the old file still exists beside
// the temporary one, so the two cannot share a number: a changed inode proves a new file was put
// in place.
ino_t Inode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Both hooks belong to Files as a whole and not to a test. Left set, they would refer to
        // locals of a finished test and act on the next one's writes.
        Files::SetWriteFaultForTesting(nullptr);
        Files::SetAfterWrite(nullptr);
    }
    TempFolder _Folder{"files"};
};

TEST_F(FilesTest, WriteAtomicCreatesThenReplacesWithExactBytesAndLeavesNoTemporaryFile) {
    std::string target = _Folder / "save.dat";
    // The length is given because the constructor from a plain literal would stop at the first
    // nul.
    std::string first("binary\0with\0nuls", 16);
    ASSERT_TRUE(Files::WriteAtomic(target, first));
    EXPECT_EQ(Contents(target), first);

    // Three full chunks and a short last one of 17 bytes.
    std::string second = Pattern(3 * Files::WriteChunkSize + 17, 'a');
    ASSERT_TRUE(Files::WriteAtomic(target, second));
    EXPECT_EQ(Contents(target), second);

    // Empty contents must leave an empty file, not remove it.
    ASSERT_TRUE(Files::WriteAtomic(target, ""));
    EXPECT_EQ(Contents(target), "");
    EXPECT_EQ(_Folder.Entries(), std::vector<std::string>{"save.dat"});
}

// Without a hook a file goes to the system in one call; with one (tests, --slow-writes) the
// hook still sees every 4 KB, so a slowed or failing write stops between pieces.
TEST_F(FilesTest, AWriteFaultHookIsAskedAfterEveryChunk) {
    std::vector<std::size_t> seen;
    // The hook gets the total written so far, not the size of the piece. Returning false lets the
    // write go on; true makes it fail there.
    Files::SetWriteFaultForTesting([&](const std::string&, std::size_t written) {
        seen.push_back(written);
        return false;
    });
    const std::string bytes = Pattern(3 * Files::WriteChunkSize + 17, 'c');
    ASSERT_TRUE(Files::WriteAtomic(_Folder / "save.dat", bytes));
    EXPECT_EQ(seen, (std::vector<std::size_t>{Files::WriteChunkSize, 2 * Files::WriteChunkSize,
                                              3 * Files::WriteChunkSize, bytes.size()}));
    EXPECT_EQ(Contents(_Folder / "save.dat"), bytes);
}

// A write cut off anywhere (after the first chunk, half-way, after the last byte but before the
// rename) must leave the previous file whole and no temporary file behind.
class FilesFaultTest : public FilesTest, public ::testing::WithParamInterface<double> {};

TEST_P(FilesFaultTest, InterruptedWriteKeepsTheOldFileByteIdentical) {
    std::string target = _Folder / "save.dat";
    std::string old = Pattern(10000, 'o');
    ASSERT_TRUE(Files::WriteAtomic(target, old));

    std::string replacement = Pattern(16 * Files::WriteChunkSize, 'n');
    // The replacement is 65536 bytes, 16 chunks of 4096. 0.0 becomes 1, so the first report at
    // 4096 already cuts; 0.5 cuts at 32768; 1.0 cuts at 65536, when all bytes are written but the
    // rename is still to come.
    std::size_t cut = std::max<std::size_t>(1, static_cast<std::size_t>(GetParam() * replacement.size()));
    std::size_t writtenWhenCut = 0;
    Files::SetWriteFaultForTesting([&](const std::string& path, std::size_t written) {
        // The hook is told the path the caller asked for, not that of the temporary file.
        EXPECT_EQ(path, target);
        if (written < cut) return false;
        writtenWhenCut = written;
        return true;
    });

    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(target, replacement));

    EXPECT_GE(writtenWhenCut, cut);
    EXPECT_LE(writtenWhenCut, replacement.size());
    EXPECT_EQ(Contents(target), old);
    EXPECT_EQ(_Folder.Entries(), std::vector<std::string>{"save.dat"});
    ASSERT_EQ(log.Errors(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].Text.find(target), std::string::npos) << log.All();
    // A fault from the hook is reported as a full disk, in the same single line that names the
    // path.
    EXPECT_NE(log.Lines()[0].Text.find(std::strerror(ENOSPC)), std::string::npos) << log.All();
}

INSTANTIATE_TEST_SUITE_P(CutPoints, FilesFaultTest, ::testing::Values(0.0, 0.5, 1.0));

// The browser build flushes its data folder to IndexedDB from this hook: it must hear of every
// write that landed, once, after the bytes are readable, and of none that failed.
TEST_F(FilesTest, AfterWriteHearsEachLandedWriteOnceAndNoFailedOne) {
    std::string target = _Folder / "save.dat";
    std::vector<std::string> heard;
    std::string seenThen;
    Files::SetAfterWrite([&](const std::string& path) {
        heard.push_back(path);
        // Reading inside the hook shows that the new bytes are already in place under the final
        // name when it is called.
        Files::ReadAll(path, seenThen);
    });
    ASSERT_TRUE(Files::WriteAtomic(target, "first"));
    EXPECT_EQ(heard, std::vector<std::string>{target});
    EXPECT_EQ(seenThen, "first");

    // Fails at the first report, before the rename, so "second" never replaces the file.
    Files::SetWriteFaultForTesting([](const std::string&, std::size_t) { return true; });
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(target, "second"));
    EXPECT_FALSE(Files::WriteAtomic(_Folder / "missing/save.dat", "third"));
    EXPECT_EQ(heard.size(), 1u) << "a failed write is not durable";
}

// The launch and quit saves often repeat the bytes already on disk: writing them again must cost
// no new file and no sync, yet anything that touched the file since makes the write go through.
struct Between {
    const char* Name;
    // Runs between two writes of the same bytes. The second path, beside, is free to use in the
    // same folder but must be gone again afterwards, as the test expects save.dat alone.
    std::function<void(const std::string& target, const std::string& beside)> Touch;
    // Whether the second write has to make a new file.
    bool Written;
};

class FilesRepeatTest : public ::testing::TestWithParam<Between> {
protected:
    TempFolder _Folder{"files-repeat"};
};

TEST_P(FilesRepeatTest, TheSameBytesAgainAreWrittenOnlyIfTheFileWasTouched) {
    const std::string target = _Folder / "save.dat";
    const std::string bytes = Pattern(5000, 'k');
    ASSERT_TRUE(Files::WriteAtomic(target, bytes));
    GetParam().Touch(target, _Folder / "other.dat");
    const bool present = Files::Exists(target);
    // When the file is gone there is no inode to read; the zero is never compared, since present
    // is checked first.
    const ino_t before = present ? Inode(target) : 0;

    ASSERT_TRUE(Files::WriteAtomic(target, bytes));
    EXPECT_EQ(Contents(target), bytes);
    // Untouched expects the same inode. In the other cases either the file was missing or its
    // inode must differ, so the left side is false.
    EXPECT_EQ(present && Inode(target) == before, !GetParam().Written);
    EXPECT_EQ(_Folder.Entries(), std::vector<std::string>{"save.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilesRepeatTest,
    ::testing::Values(Between{"Untouched", [](const std::string&, const std::string&) {}, false},
                      Between{"Removed",
                              [](const std::string& target, const std::string&) { ::unlink(target.c_str()); },
                              true},
                      Between{"ChangedInPlace",
                              [](const std::string& target, const std::string&) {
                                  // Opening with in and out does not truncate: five bytes are
                                  // overwritten, while the size stays 5000 and the inode stays the
                                  // same. Neither of those alone can reveal the change.
                                  std::ofstream(target, std::ios::binary | std::ios::in | std::ios::out)
                                      << "other";
                              },
                              true},
                      Between{"ReplacedBySameBytes",
                              [](const std::string& target, const std::string& beside) {
                                  std::string held;
                                  Files::ReadAll(target, held);
                                  // Builds an identical copy and renames it over the target. The
                                  // contents match, but it is another file than the one Files
                                  // wrote, so the write must go through.
                                  std::ofstream(beside, std::ios::binary) << held;
                                  std::rename(beside.c_str(), target.c_str());
                              },
                              true},
                      Between{"MovedAway",
                              [](const std::string& target, const std::string& beside) {
                                  // Here the file leaves through Files' own functions, which must
                                  // not let a later write count as already done. A failed ASSERT
                                  // returns from this lambda only.
                                  ASSERT_TRUE(Files::Rename(target, beside));
                                  ASSERT_TRUE(Files::Remove(beside));
                              },
                              true}),
    [](const ::testing::TestParamInfo<Between>& each) { return std::string(each.param.Name); });

TEST_F(FilesTest, ALargeFileIsWrittenEachTimeAndAHookedWriteToo) {
    const std::string target = _Folder / "large.dat";
    // One byte more than 1 MiB.
    const std::string large = Pattern((1 << 20) + 1, 'l');
    ASSERT_TRUE(Files::WriteAtomic(target, large));
    ino_t before = Inode(target);
    ASSERT_TRUE(Files::WriteAtomic(target, large));
    EXPECT_NE(Inode(target), before) << "a large file is never read back to compare";

    const std::string small = "small";
    ASSERT_TRUE(Files::WriteAtomic(target, small));
    int heard = 0;
    // Setting this hook turns the skipping off: the same small bytes must reach the disk again as
    // a new file, and the hook must hear of it.
    Files::SetAfterWrite([&](const std::string&) { ++heard; });
    before = Inode(target);
    ASSERT_TRUE(Files::WriteAtomic(target, small));
    EXPECT_EQ(heard, 1) << "storage flushed by hand hears every write";
    EXPECT_NE(Inode(target), before);
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsWithOneLineNamingThePath) {
    std::string target = _Folder / "no-such-folder/save.dat";
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(target, "data"));
    ASSERT_EQ(log.Errors(), 1u);
    EXPECT_NE(log.Lines()[0].Text.find(target), std::string::npos);
    // The reason must be the system's own text for a missing folder, in the one line that also
    // names the path.
    EXPECT_NE(log.Lines()[0].Text.find(std::strerror(ENOENT)), std::string::npos) << log.All();
}

TEST_F(FilesTest, FailedRenameRemovesTheTemporaryFile) {
    // A folder where the file should go: the data is written but cannot replace it.
    std::string target = _Folder / "occupied";
    // A file cannot be renamed over a folder, so the failure comes at the last step, with the
    // temporary file already written.
    ASSERT_TRUE(Files::CreateDirectories(target + "/inside"));
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(target, "data"));
    EXPECT_EQ(log.Errors(), 1u) << log.All();
    EXPECT_EQ(_Folder.Entries(), std::vector<std::string>{"occupied"});
    EXPECT_TRUE(Files::Exists(target + "/inside"));
}

TEST_F(FilesTest, ReadAllOfAMissingFileFailsWithAReasonAndKeepsOut) {
    std::string out = "untouched";
    std::string reason;
    // The reason is optional, as other calls leave it out. On failure out keeps its old contents
    // instead of being cleared.
    EXPECT_FALSE(Files::ReadAll(_Folder / "missing", out, &reason));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(reason, std::strerror(ENOENT));
}

TEST_F(FilesTest, FolderAndFileOperations) {
    std::string nested = _Folder / "a/b/c";
    EXPECT_TRUE(Files::CreateDirectories(nested));
    EXPECT_TRUE(Files::CreateDirectories(nested)) << "an existing folder is success";
    EXPECT_TRUE(Files::Exists(nested));

    std::string from = nested + "/one.txt";
    std::string to = _Folder / "two.txt";
    ASSERT_TRUE(Files::WriteAtomic(from, "x"));
    // The destination already exists, so the rename below must replace it and not refuse.
    ASSERT_TRUE(Files::WriteAtomic(to, "old"));
    EXPECT_TRUE(Files::Rename(from, to));
    EXPECT_FALSE(Files::Exists(from));
    EXPECT_EQ(Contents(to), "x");

    EXPECT_TRUE(Files::Remove(to));
    EXPECT_FALSE(Files::Exists(to));
    EXPECT_TRUE(Files::Remove(to)) << "nothing left is success";

    LogCapture log;
    EXPECT_FALSE(Files::Rename(_Folder / "missing", to));
    // The path was removed above, so a plain file is put there to block the folder below it. This
    // write logs nothing: the two errors counted come from the failed rename and the failed
    // folder.
    ASSERT_TRUE(Files::WriteAtomic(to, "a file in the way"));
    EXPECT_FALSE(Files::CreateDirectories(to + "/sub"));
    EXPECT_EQ(log.Errors(), 2u) << log.All();
}

} // namespace

/*
 * Runs whole-file replacement, synced appends and size-limited reads on real files in a temporary
 * folder, then swaps single system calls to see how the functions react when one fails. The swaps
 * go through the table behind GetFileOperations(), which outlives a test. A lambda stored there
 * takes the place of a call, and a SystemFileOperations() copy lets it forward what it does not
 * fake. The fixture gives each test an empty folder and puts the real calls back afterwards.
 */
#include "engine/files/SafeFile.h"

#include <gtest/gtest.h>

#include "engine/files/GameLog.h"
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct SafeFileTest : ::testing::Test {
    SafeFileTest() {
        folder = ::testing::TempDir() + "safe_file_" + std::to_string(getpid());
        // The name holds just the process id, so an earlier run with the same id may have left
        // files here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = folder + "/Anna.save";
        temp = folder + "/Anna.tmp";
    }
    ~SafeFileTest() override {
        // The replaced calls capture locals of the finished test body by reference, so they must
        // leave the shared table before the next test uses it.
        ResetFileOperations();
        std::filesystem::remove_all(folder);
    }
    // Reads through a stream instead of the replaceable calls, so a faked read cannot change what
    // a test sees. A missing file gives "", the same as an empty one.
    static std::string Contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string folder, path, temp;
};

TEST_F(SafeFileTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(WriteFileAtomic(path, "old", temp));
    // The length 9 is spelled out (3 + 1 + 5) because a string built from the literal alone would
    // stop at the zero byte.
    ASSERT_TRUE(WriteFileAtomic(path, std::string("new\0bytes", 9), temp));
    EXPECT_EQ(Contents(path), std::string("new\0bytes", 9));
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(SafeFileTest, EveryFailedStepKeepsTheOldFileAndRemovesTheTemporaryOne) {
    enum Step { kCreate, kWrite, kSync, kClose, kRename, kFolderSync };
    const char* names[] = {"create", "write", "sync", "close", "rename", "folder sync"};
    for (int failing = kCreate; failing <= kFolderSync; ++failing) {
        ResetFileOperations();
        // Every round needs its own "old" file, written with the real calls, since the folder sync
        // round leaves "new" behind.
        ASSERT_TRUE(WriteFileAtomic(path, "old", temp));
        FileOperations& ops = GetFileOperations();
        FileOperations system = SystemFileOperations();
        int fileFd = -1, folderFd = -1;
        // Opening with O_CREAT is the create step. Other opens go through, and O_DIRECTORY tells
        // the folder's descriptor from the file's, so the later lambdas can fail one and spare the
        // other.
        ops.open = [&](const char* p, int flags, mode_t mode) {
            if (failing == kCreate && (flags & O_CREAT)) return errno = EACCES, -1;
            int fd = system.open(p, flags, mode);
            (flags & O_DIRECTORY ? folderFd : fileFd) = fd;
            return fd;
        };
        ops.write = [&](int fd, const void* b, size_t n) -> ssize_t {
            if (failing == kWrite) return errno = ENOSPC, -1;
            return system.write(fd, b, n);
        };
        ops.fsync = [&](int fd) {
            // The file and its folder are synced by the same call, so the descriptor decides which
            // of the two steps fails.
            bool fail = failing == kSync ? fd == fileFd : failing == kFolderSync && fd == folderFd;
            return fail ? (errno = EIO, -1) : system.fsync(fd);
        };
        ops.close = [&](int fd) {
            // The descriptor is really closed before the error is reported, so the failing round
            // leaks none.
            int r = system.close(fd);
            // The system may give the folder the number the closed file had, so matching fileFd
            // alone could also hit the folder's close.
            return failing == kClose && fd == fileFd && fd != folderFd ? (errno = EIO, -1) : r;
        };
        ops.rename = [&](const char* a, const char* b) {
            return failing == kRename ? (errno = EXDEV, -1) : system.rename(a, b);
        };
        EXPECT_FALSE(WriteFileAtomic(path, "new", temp)) << names[failing];
        // The folder is synced after the rename. A failure there is still reported as false, but
        // the new content is already in place.
        EXPECT_EQ(Contents(path), failing == kFolderSync ? "new" : "old") << names[failing];
        EXPECT_FALSE(std::filesystem::exists(temp)) << names[failing];
    }
}

TEST_F(SafeFileTest, PartialAndInterruptedWritesGoOn) {
    FileOperations& ops = GetFileOperations();
    FileOperations system = SystemFileOperations();
    int calls = 0;
    // Odd calls are interrupted and even calls take at most 3 bytes. Ten bytes therefore go out as
    // 3, 3, 3 and 1, with an EINTR before each, if the writer retries with what is left.
    ops.write = [&](int fd, const void* b, size_t n) -> ssize_t {
        if (++calls % 2) return errno = EINTR, -1;
        return system.write(fd, b, n > 3 ? 3 : n);
    };
    ASSERT_TRUE(WriteFileAtomic(path, "0123456789", temp));
    EXPECT_EQ(Contents(path), "0123456789");
}

TEST_F(SafeFileTest, AppendAddsSyncedChunks) {
    ASSERT_TRUE(AppendFileSynced(path, "ab"));
    ASSERT_TRUE(AppendFileSynced(path, "cd"));
    EXPECT_EQ(Contents(path), "abcd");
    GetFileOperations().fsync = [](int) { return errno = EIO, -1; };
    EXPECT_FALSE(AppendFileSynced(path, "ef"));
}

TEST_F(SafeFileTest, ReadFailsOnMissingLargeShortAndGrowingFiles) {
    std::string bytes;
    bool missing = false;
    EXPECT_FALSE(ReadFileWhole(path, bytes, 100, &missing));
    EXPECT_TRUE(missing);
    ASSERT_TRUE(WriteFileAtomic(path, "0123456789", temp));
    ASSERT_TRUE(ReadFileWhole(path, bytes, 100, &missing));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_FALSE(missing);
    // The limit is one below the file's ten bytes, so the size alone must refuse it.
    EXPECT_FALSE(ReadFileWhole(path, bytes, 9));
    EXPECT_FALSE(ReadFileWhole(folder, bytes, 100));

    FileOperations& ops = GetFileOperations();
    FileOperations system = SystemFileOperations();
    // A reader that asks for what is left gets 4 of 10, then 4 of 6, then 0 when it asks for 2,
    // and so stops at 8 bytes.
    ops.read = [&](int fd, void* b, size_t n) -> ssize_t { return n > 4 ? system.read(fd, b, 4) : 0; };
    EXPECT_FALSE(ReadFileWhole(path, bytes, 100));  // the file ends before its size
    EXPECT_TRUE(bytes.empty());
    // Only a one-byte request is answered with an extra 'x', as if the file had grown. Larger ones
    // reach the disk.
    ops.read = [&](int fd, void* b, size_t n) -> ssize_t {
        if (n != 1) return system.read(fd, b, n);
        *static_cast<char*>(b) = 'x';
        return 1;
    };
    EXPECT_FALSE(ReadFileWhole(path, bytes, 100));  // more bytes than its size
}

// Comparing a file with the bytes it should hold says nothing in the log: a missing file, one of
// another size or content, a folder or a file that grows are simply not the same. A missing file
// is a log line only for a reader that does not expect it.
TEST_F(SafeFileTest, ComparingAndExpectedMissingFilesLeaveNoLogLine) {
    // The log lies beside the folder, not in it, so the fixture does not delete it and the test
    // does so itself.
    const std::string log = folder + ".log";
    std::filesystem::remove(log);
    GetGameLog().SetPath(log);
    EXPECT_FALSE(FileHoldsBytes(path, "0123456789"));
    ASSERT_TRUE(WriteFileAtomic(path, "0123456789", temp));
    EXPECT_TRUE(FileHoldsBytes(path, "0123456789"));
    // The cases are empty, one byte short, one byte long, and the right size with a wrong last
    // byte.
    for (const char* other : {"", "012345678", "0123456789A", "0123456788"})
        EXPECT_FALSE(FileHoldsBytes(path, other)) << other;
    EXPECT_FALSE(FileHoldsBytes(folder, ""));
    FileOperations system = SystemFileOperations();
    GetFileOperations().read = [&](int fd, void* b, size_t n) -> ssize_t {
        const ssize_t got = system.read(fd, b, n);
        if (got != 0) return got;
        *static_cast<char*>(b) = 'x';  // a byte written behind the size while it is read
        return 1;
    };
    EXPECT_FALSE(FileHoldsBytes(path, "0123456789"));
    ResetFileOperations();
    std::string bytes;
    bool missing = false;
    EXPECT_FALSE(ReadFileWhole(folder + "/gone", bytes, 100, &missing));
    EXPECT_TRUE(missing);
    EXPECT_EQ(Contents(log), "");

    // Without the missing flag the caller has not said it expects the file to be absent, so this
    // failure is logged.
    EXPECT_FALSE(ReadFileWhole(folder + "/gone", bytes, 100));
    EXPECT_NE(Contents(log).find("gone: open failed"), std::string::npos) << Contents(log);
    GetGameLog().SetPath({});
    std::filesystem::remove(log);
}

}  // namespace

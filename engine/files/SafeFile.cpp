/*
 * Replaces, appends to, reads and compares whole files through one table of system calls.
 * WriteFileAtomic and AppendFileSynced share SafeFileWriteSyncClose, which writes, syncs and
 * closes a descriptor and names the first step that failed; they turn that name into one log line.
 * The steps run in a fixed order, since each relies on the one before being complete. Where
 * cleanup follows a failed call, errno is copied first, because the cleanup may overwrite it.
 */
#include "engine/files/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/files/GameLog.h"

FileOperations SystemFileOperations() {
    FileOperations ops;
    ops.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    ops.write = [](int fd, const void* bytes, size_t count) { return ::write(fd, bytes, count); };
    ops.read = [](int fd, void* bytes, size_t count) { return ::read(fd, bytes, count); };
    ops.fstat = [](int fd, struct stat* info) { return ::fstat(fd, info); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.rename = [](const char* from, const char* to) { return ::rename(from, to); };
    ops.unlink = [](const char* path) { return ::unlink(path); };
    ops.lstat = [](const char* path, struct stat* info) { return ::lstat(path, info); };
    ops.mkdir = [](const char* path, mode_t mode) { return ::mkdir(path, mode); };
    ops.chmod = [](const char* path, mode_t mode) { return ::chmod(path, mode); };
    ops.rmdir = [](const char* path) { return ::rmdir(path); };
    ops.listFolder = [](const char* path, std::vector<std::string>& names) {
        names.clear();
        DIR* dir = ::opendir(path);
        if (!dir) return -1;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
        // readdir gives names in no fixed order; sorting makes the result repeatable.
        std::sort(names.begin(), names.end());
        return 0;
    };
    return ops;
}

FileOperations& GetFileOperations() {
    static FileOperations ops = SystemFileOperations();
    return ops;
}

// Assigns into the same table object, so references taken earlier see the system's calls again.
void ResetFileOperations() { GetFileOperations() = SystemFileOperations(); }

namespace {
// Always answers false, so a caller can log and fail in one return statement.
bool SafeFileFailed(const std::string& path, const char* step, int error) {
    LogGame("File %s: %s failed: %s", path.c_str(), step, std::strerror(error));
    return false;
}

// Writes everything, going on after partial writes and interruptions.
bool SafeFileWriteAll(FileOperations& ops, int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // If 4 of 10 bytes go out, the next round offers the remaining 6 from offset 4.
        ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the log line.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// `a.dat` gives `.`, `/a.dat` gives `/` and `save/a.dat` gives `save`.
std::string SafeFileFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename changes the folder, not the file's bytes, so the folder needs its own sync before the
// new name can be expected to survive a power cut.
bool SafeFileSyncFolder(FileOperations& ops, const std::string& path) {
    std::string folder = SafeFileFolderOf(path);
    int fd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return SafeFileFailed(folder, "open folder", errno);
    bool synced = ops.fsync(fd) == 0;
    int error = errno;
    ops.close(fd);
    return synced || SafeFileFailed(folder, "sync folder", error);
}

// Writes all bytes to an open file, syncs and closes it. Answers the first failed step ("write" is
// named by the caller) or null, with the errno of that step in `error`; the file is closed either way.
const char* SafeFileWriteSyncClose(FileOperations& ops, int fd, std::string_view bytes, const char* writeStep,
                                   int& error) {
    const char* step = nullptr;
    if (!SafeFileWriteAll(ops, fd, bytes))
        step = writeStep;
    else if (ops.fsync(fd) != 0)
        step = "sync";
    error = errno;
    // Close runs even after a failure, to release the descriptor, but its own error counts only if
    // the earlier steps passed.
    if (ops.close(fd) != 0 && !step) {
        step = "close";
        error = errno;
    }
    return step;
}
}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, const std::string& tempPath) {
    FileOperations& ops = GetFileOperations();
    const std::string temp = tempPath.empty() ? path + ".tmp" : tempPath;
    // Clears a temporary file left by an interrupted run; the result is ignored, as there may be
    // none.
    ops.unlink(temp.c_str());
    int fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return SafeFileFailed(temp, "create", errno);
    int error = 0;
    const char* step = SafeFileWriteSyncClose(ops, fd, bytes, "write", error);
    // The rename comes only after sync and close succeeded; done earlier, `path` could name a file
    // whose bytes had not reached the disk.
    if (!step && ops.rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename";
        error = errno;
    }
    if (step) {
        ops.unlink(temp.c_str());
        return SafeFileFailed(temp, step, error);
    }
    return SafeFileSyncFolder(ops, path);
}

bool AppendFileSynced(const std::string& path, std::string_view bytes) {
    FileOperations& ops = GetFileOperations();
    // O_APPEND puts each write at the file's current end. The file is changed in place, so bytes
    // written before a failed step stay in it.
    int fd = ops.open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return SafeFileFailed(path, "open for append", errno);
    int error = 0;
    const char* step = SafeFileWriteSyncClose(ops, fd, bytes, "append", error);
    return !step || SafeFileFailed(path, step, error);
}

bool ReadFileWhole(const std::string& path, std::string& bytes, size_t maxBytes, bool* missing) {
    FileOperations& ops = GetFileOperations();
    if (missing) *missing = false;
    int fd = ops.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (missing && errno == ENOENT) {
            *missing = true;
            return false;
        }
        return SafeFileFailed(path, "open", errno);
    }
    struct stat info {};
    const char* step = nullptr;
    int error = 0;
    // Asked of the open descriptor, not the path, so the checks hold for the very file that is
    // read.
    if (ops.fstat(fd, &info) != 0) {
        step = "stat";
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        step = "read (not a file)";
        error = EINVAL;
    } else if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes) {
        step = "read (too large)";
        error = EFBIG;
    }
    if (!step) {
        bytes.assign(static_cast<size_t>(info.st_size), '\0');
        size_t done = 0;
        // One byte more than the size is asked for at the end, to see a file that grew.
        char extra = 0;
        while (!step) {
            // For a 5-byte file, `done` reaches 5, then a one-byte read answering 0 ends the loop
            // with success. An empty file starts at this last step.
            bool atEnd = done == bytes.size();
            ssize_t n = atEnd ? ops.read(fd, &extra, 1) : ops.read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                step = "read";
                error = errno;
            } else if (atEnd) {
                if (n > 0) {
                    step = "read (file grew)";
                    error = EIO;
                }
                break;
            } else if (n == 0) {
                step = "read (short)";
                error = EIO;
            } else {
                done += static_cast<size_t>(n);
            }
        }
    }
    ops.close(fd);
    if (step) {
        // No partial content reaches the caller. After a failed open, by contrast, `bytes` keeps
        // what it had.
        bytes.clear();
        return SafeFileFailed(path, step, error);
    }
    return true;
}

bool FileHoldsBytes(const std::string& path, std::string_view bytes) {
    FileOperations& ops = GetFileOperations();
    int fd = ops.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat info {};
    bool same = ops.fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                static_cast<uint64_t>(info.st_size) == bytes.size();
    // Empty when the size already differs, so the loop is skipped and nothing is read.
    std::string old(same ? bytes.size() + 1 : 0, '\0');
    size_t done = 0;
    // One byte more than the size is asked for, to see a file that grew.
    while (same && done < old.size()) {
        ssize_t n = ops.read(fd, old.data() + done, old.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ops.close(fd);
    // With 5 expected bytes the buffer holds 6: a count of 5 goes on to the comparison, 4 means
    // the file shrank and 6 that it grew.
    return same && done == bytes.size() && std::string_view(old.data(), done) == bytes;
}

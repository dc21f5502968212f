// Safe writing and bounded reading of whole files (player files and anything else the program
// must not lose): a file is replaced only by a complete, synced copy, appends are synced, and a
// read that comes up short or finds the file changing fails. Every system call goes through a
// replaceable table, so tests can fail any single step.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct FileOperations {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, const void* bytes, size_t count)> write;
    std::function<ssize_t(int fd, void* bytes, size_t count)> read;
    std::function<int(int fd, struct stat* info)> fstat;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;
    std::function<int(const char* path)> unlink;
    std::function<int(const char* path, struct stat* info)> lstat;
    std::function<int(const char* path, mode_t mode)> mkdir;
    std::function<int(const char* path, mode_t mode)> chmod;
    std::function<int(const char* path)> rmdir;
    // The names in a folder, "." and ".." left out, sorted; -1 with errno when it does not open.
    std::function<int(const char* path, std::vector<std::string>& names)> listFolder;
};

// The operating system's calls.
FileOperations SystemFileOperations();
// The table every function below uses; tests replace members and call ResetFileOperations.
FileOperations& GetFileOperations();
void ResetFileOperations();

// Writes the bytes to tempPath (path + ".tmp" when empty) in the target's folder, syncs and
// closes it, renames it over path and syncs the folder. Any failed step gives false and one log
// line naming the file, the step and the error; the temporary file is then removed and the old
// file is untouched (unless only the folder sync failed, after the new file took its place).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, const std::string& tempPath = {});
// Appends the bytes to path (made when missing) and syncs it; false with a log line on failure.
bool AppendFileSynced(const std::string& path, std::string_view bytes);
// The whole file; false when it cannot be opened or read, is not a regular file, is larger than
// maxBytes, reads short or changes size while it is read, with a log line. A missing file sets
// *missing and, when the caller passed missing (it expects files that are not there), logs nothing.
bool ReadFileWhole(const std::string& path, std::string& bytes, size_t maxBytes, bool* missing = nullptr);
// Whether path is a regular file holding exactly these bytes; never logs (a missing file, or one
// of another size, is simply not the same).
bool FileHoldsBytes(const std::string& path, std::string_view bytes);

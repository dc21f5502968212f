// A kill of the program simulated on the file table, for tests of writes that must survive one.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/files/SafeFile.h"

// What a kill of the program does to the file table: the step-th call and everything after it
// never happen. The test catches the throw, and the next start sees the disk as the kill left it.
struct KilledAtFileStep {};
inline void KillAtFileStep(int killAt, int& step) {
    FileOperations& ops = GetFileOperations();
    const FileOperations system = SystemFileOperations();
    auto reach = [&step, killAt] {
        if (++step == killAt) throw KilledAtFileStep{};
    };
    ops.open = [=](const char* p, int f, mode_t m) { return reach(), system.open(p, f, m); };
    ops.write = [=](int fd, const void* b, size_t n) { return reach(), system.write(fd, b, n); };
    ops.read = [=](int fd, void* b, size_t n) { return reach(), system.read(fd, b, n); };
    ops.fstat = [=](int fd, struct stat* info) { return reach(), system.fstat(fd, info); };
    ops.fsync = [=](int) { return reach(), 0; };
    ops.close = [=](int fd) { return reach(), system.close(fd); };
    ops.rename = [=](const char* a, const char* b) { return reach(), system.rename(a, b); };
    ops.unlink = [=](const char* p) { return reach(), system.unlink(p); };
    ops.lstat = [=](const char* p, struct stat* info) { return reach(), system.lstat(p, info); };
    ops.mkdir = [=](const char* p, mode_t m) { return reach(), system.mkdir(p, m); };
    ops.chmod = [=](const char* p, mode_t m) { return reach(), system.chmod(p, m); };
    ops.rmdir = [=](const char* p) { return reach(), system.rmdir(p); };
    ops.listFolder = [=](const char* p, std::vector<std::string>& names) {
        return reach(), system.listFolder(p, names);
    };
}

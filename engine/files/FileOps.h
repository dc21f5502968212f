// The engine's small file services: absolute resource paths, a folder walk with "*" and "?"
// wildcards, and reading a whole file into a zero-terminated buffer. Everything on disk goes
// through the case-folding path resolver.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PathResolver.h"

// The path of a game file: `app_folder` + name for a relative name; the name itself when it
// starts with '/' or '\' or has a drive colon as its second character. Backslashes become '/'.
// A null name gives the application folder.
std::string MakeResourcePath(std::string_view app_folder, const char* name);

// Whether `name` matches `pattern` ('*' any run, '?' one byte) without regard to ASCII case.
// A pattern ending in ".*" also matches names without a dot ("*.*" matches every name).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// A folder walk over the entries that match the last component of a path pattern, in the
// resolver's sorted order. One walk serves the engine's file and folder enumerations.
class FileSearch {
public:
    // Starts a walk; false when nothing matches (the walk is then closed).
    bool Start(std::string_view pattern);
    // The next match from the current position, folders or files as asked (the first call after
    // Start looks at the first match itself); null when none is left, which closes the walk.
    const char* Next(bool want_folders);
    void Close();
    bool IsOpen() const { return open_; }

private:
    std::vector<platform::DirEntry> matches_;
    size_t position_ = 0;
    bool open_ = false;
    std::string current_;
};

// Reads a whole file into a new[]-allocated array of size + 1 bytes with a zero after the data.
// Null when the file does not open, is not a regular file, is larger than 2 GiB or reads short
// (a short read is a failure, never a buffer padded with zeros). `size` gets the length on success.
char* LoadWholeFile(std::string_view path, int32_t* size);
// Reads exactly `length` bytes from an open stream into a new[] array of length + 1 bytes with a
// zero after the data; null when fewer bytes come.
char* ReadExactly(std::FILE* file, size_t length, int32_t* size);

/*
 * Builds resource paths, walks folders by wildcard and loads files into memory. FileSearch::Start
 * lists the folder once and keeps the matching entries, which Next hands out one by one until it
 * closes the walk. LoadWholeFile checks the open file and leaves the reading to ReadExactly, whose
 * buffer the caller frees with delete[].
 */
#include "engine/files/FileOps.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// With "*ab" and "aab" the star first takes nothing; 'b' fails against the second 'a', so the star
// takes one byte more and matching restarts with `mark` 1, which succeeds.
bool MatchFrom(std::string_view p, std::string_view n) {
    // Iterative match with one backtrack point for the last '*'.
    size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || FoldAscii(p[pi]) == FoldAscii(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

}  // namespace

std::string MakeResourcePath(std::string_view app_folder, const char* name) {
    std::string path;
    if (!name) {
        path = app_folder;
    } else if (name[0] == '/' || name[0] == '\\' || (name[0] && name[1] == ':')) {
        path = name;
    } else {
        // No separator is added, so `app_folder` has to end with one; an empty name gives the
        // folder itself.
        path = std::string(app_folder) + name;
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (MatchFrom(pattern, name)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return MatchFrom(pattern.substr(0, pattern.size() - 2), name);
    return false;
}

bool FileSearch::Start(std::string_view pattern) {
    Close();
    std::string normalized = platform::PathResolver::Normalize(pattern);
    size_t slash = normalized.rfind('/');
    // A pattern without a slash searches "."; "/x" keeps "/" as its folder instead of an empty
    // string.
    std::string dir = slash == std::string::npos ? "." : normalized.substr(0, slash == 0 ? 1 : slash);
    std::string wildcard = slash == std::string::npos ? normalized : normalized.substr(slash + 1);
    for (platform::DirEntry& entry : platform::GetPathResolver().List(dir))
        if (WildcardMatch(wildcard, entry.name)) matches_.push_back(std::move(entry));
    open_ = !matches_.empty();
    return open_;
}

const char* FileSearch::Next(bool want_folders) {
    while (open_ && position_ < matches_.size()) {
        const platform::DirEntry& entry = matches_[position_++];
        // An entry of the other kind is used up, not kept for a later call.
        if (entry.is_dir != want_folders) continue;
        // The copy keeps the returned pointer good after Close clears the matches; the next match
        // found overwrites it.
        current_ = entry.name;
        return current_.c_str();
    }
    Close();
    return nullptr;
}

void FileSearch::Close() {
    matches_.clear();
    position_ = 0;
    open_ = false;
}

char* LoadWholeFile(std::string_view path, int32_t* size) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return nullptr;
    struct stat st{};
    if (::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT32_MAX - 1) {
        std::fclose(file);
        return nullptr;
    }
    char* buffer = ReadExactly(file, size_t(st.st_size), size);
    std::fclose(file);
    return buffer;
}

char* ReadExactly(std::FILE* file, size_t length, int32_t* size) {
    // The limit lets length + 1, with the zero byte, still fit in int32_t.
    if (!file || length > size_t(INT32_MAX) - 1) return nullptr;
    char* buffer = new (std::nothrow) char[length + 1];
    if (!buffer) return nullptr;
    size_t got = length ? std::fread(buffer, 1, length, file) : 0;
    if (got != length) {
        delete[] buffer;
        return nullptr;
    }
    buffer[length] = 0;
    // On failure `size` keeps its old value.
    if (size) *size = int32_t(length);
    return buffer;
}

// The one road from a file name the game data uses to a path on disk. Game data was written for a
// file system that ignores case and accepts backslashes, so "DATA\Scripts\X.XML" must find
// "Data/Scripts/x.xml". Every file open or probe on disk goes through Resolve; folder listings come
// back sorted so every order that depends on them is the same on every machine.
#pragma once
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct DirEntry {
    std::string name;
    bool is_dir = false;
};

class PathResolver {
public:
    // Backslashes become '/', repeated separators and "." components drop out, and ".." removes
    // the component before it (leading ".." of a relative path stay).
    static std::string Normalize(std::string_view path);

    // The real path of `path`: each component that exists under another case is replaced by its
    // spelling on disk (an exact match is preferred, else the first in sorted order). Components
    // from the first one that matches nothing are kept as given, so the answer also serves for
    // creating a file in an existing folder. Relative paths stay relative to the current folder.
    std::string Resolve(std::string_view path);

    // Whether the resolved path exists.
    bool Exists(std::string_view path);

    // The entries of a folder ("." and ".." left out), sorted without regard to ASCII case, ties by
    // bytes. An unreadable or missing folder lists as empty.
    std::vector<DirEntry> List(std::string_view dir);

    // Whether two names are equal without regard to ASCII case.
    static bool EqualsNoCase(std::string_view a, std::string_view b);
    // The sort order of List.
    static bool LessNoCase(std::string_view a, std::string_view b);

private:
    struct Listing {
        int64_t mtime_ns = 0;   // the folder's modification time when it was listed
        int64_t listed_ns = 0;  // when it was listed, by the clock file times are taken from
        std::vector<DirEntry> entries;
    };

    // The listing of an absolute folder path, read again when the folder changed since.
    const std::vector<DirEntry>* Cached(const std::string& abs_dir, bool force_reload);
    // Whether the folder's listing may lack a file made after it without a change of the folder's
    // time (it was listed within a time step of its last change): a name it lacks is looked for
    // in a new listing. A folder listed later shows every change by its time.
    bool MayMissLateFiles(const std::string& abs_dir) const;
    std::string ResolveWalk(const std::string& normalized, bool force_reload);

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> cache_;
};

// The process's resolver.
PathResolver& GetPathResolver();

// Opens the resolved path with fopen's mode; null when it does not open.
std::FILE* OpenFile(std::string_view path, const char* mode);

// What a file on disk is at one moment, to tell later whether it changed: which file it is, its
// size and its modification time. `settled` when it was taken at least one step of the file
// system's clock after the file's last change, so that any later change gives another stamp (a
// file written a moment ago may change again within the same modification time).
struct FileStamp {
    uint64_t device = 0, inode = 0;
    int64_t size = 0, mtimeNs = 0;
    bool settled = false;
    bool SameFile(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size && mtimeNs == other.mtimeNs;
    }
};
// The stamp of the resolved path; false when it is no regular file.
bool StampFile(std::string_view path, FileStamp* stamp);

}  // namespace platform

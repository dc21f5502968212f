/*
 * Turns game-style names into disk paths by normalising them, trying them as spelled, and only
 * then walking folder by folder through cached listings. The cache is shared by all callers of a
 * resolver and guarded by its mutex; a listing is reused while the folder's modification time
 * stays the same. Because file times move in steps, a name missing from a fresh listing triggers
 * one more read. Opening and stamping files go through the single process-wide resolver.
 */
#include "engine/platform/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace platform {
namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The pieces are views into the given path, so its buffer must outlive them. Empty pieces are
// dropped: "/a//b/" yields "a" and "b".
std::vector<std::string_view> SplitComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string CurrentDir() {
    std::string buf(256, '\0');
    while (getcwd(buf.data(), buf.size()) == nullptr) {
        // ERANGE only means the buffer is too small and is retried at double size; any other error
        // falls back to ".".
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    // Cuts the buffer at the terminator, since getcwd fills only part of it.
    buf.resize(std::char_traits<char>::length(buf.c_str()));
    return buf;
}

std::string JoinPath(const std::string& dir, std::string_view name) {
    std::string out = dir;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

bool StatPath(const std::string& path, struct stat* st) { return ::stat(path.c_str(), st) == 0; }

int64_t MtimeNs(const struct stat& st) {
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The wall clock file times are taken from.
int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How far apart two changes of a folder may be and still leave it one modification time: a file
// system that keeps times in whole seconds steps by up to two, one that keeps fractions of a second
// takes them from the kernel's coarse clock, a few milliseconds behind (a time of exactly whole
// seconds counts as coarse).
int64_t MtimeStepNs(int64_t mtime_ns) {
    constexpr int64_t kSecond = 1000000000;
    // For example, a time of 100.3 s gets a 50 ms step, while exactly 100 s gets 2 s.
    return mtime_ns % kSecond == 0 ? 2 * kSecond : 50000000;
}

std::vector<DirEntry> ReadFolder(const std::string& abs_dir) {
    std::vector<DirEntry> entries;
    DIR* dir = opendir(abs_dir.c_str());
    if (!dir) return entries;
    while (const dirent* ent = readdir(dir)) {
        std::string_view name = ent->d_name;
        if (name == "." || name == "..") continue;
        bool is_dir = ent->d_type == DT_DIR;
        // The entry type is not enough for links or unknown types. stat follows a link, so a link
        // to a folder counts as a folder, and a dangling link stays listed as a non-folder.
        if (ent->d_type == DT_UNKNOWN || ent->d_type == DT_LNK) {
            struct stat st{};
            is_dir = StatPath(JoinPath(abs_dir, name), &st) && S_ISDIR(st.st_mode);
        }
        entries.push_back({std::string(name), is_dir});
    }
    closedir(dir);
    // readdir gives no fixed order; sorting makes both List and the choice among case variants
    // repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return PathResolver::LessNoCase(a.name, b.name); });
    return entries;
}

// The entry spelled `name` exactly, else the first one equal without regard to case.
const DirEntry* FindEntry(const std::vector<DirEntry>& entries, std::string_view name) {
    const DirEntry* folded = nullptr;
    for (const DirEntry& e : entries) {
        if (e.name == name) return &e;
        // Remembers the first case-insensitive match but keeps looking, because an exact spelling
        // may come later in the list.
        if (!folded && PathResolver::EqualsNoCase(e.name, name)) folded = &e;
    }
    return folded;
}

}  // namespace

bool PathResolver::EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

bool PathResolver::LessNoCase(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned comparison puts bytes above 127 after ASCII whether or not plain char is
        // signed.
        unsigned char ca = FoldAscii(a[i]), cb = FoldAscii(b[i]);
        if (ca != cb) return ca < cb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Names that differ only in case are ordered by bytes, so "A.txt" comes before "a.txt" and
    // wins a lookup for "A.TXT".
    return a < b;
}

std::string PathResolver::Normalize(std::string_view path) {
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const bool absolute = !slashed.empty() && slashed[0] == '/';
    // ".." removes the component before it, as the game's original file system did, so a name
    // like "Sub/../x" works even when "Sub" does not exist. Leading ".." of a relative path stay.
    std::vector<std::string_view> kept;
    for (std::string_view part : SplitComponents(slashed)) {
        if (part == ".") continue;
        // "a/b/../c" becomes "a/c", while "../../x" keeps both leading ".." because there is no
        // named component to remove.
        if (part == ".." && !kept.empty() && kept.back() != "..") {
            kept.pop_back();
            continue;
        }
        if (part == ".." && absolute) continue;  // "/.." is "/"
        kept.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (std::string_view part : kept) {
        if (!out.empty() && out.back() != '/') out += '/';
        out += part;
    }
    // A non-empty path that cancels out, such as "a/..", becomes "." so that only empty input
    // gives an empty result.
    if (out.empty() && !slashed.empty()) out.push_back('.');
    return out;
}

// Call with mutex_ held. The returned pointer refers into cache_ and is good only until this
// folder is read again or erased.
const std::vector<DirEntry>* PathResolver::Cached(const std::string& abs_dir, bool force_reload) {
    struct stat st{};
    if (!StatPath(abs_dir, &st) || !S_ISDIR(st.st_mode)) {
        // Drops the listing of a folder that is gone, so stale names cannot be served.
        cache_.erase(abs_dir);
        return nullptr;
    }
    auto it = cache_.find(abs_dir);
    if (it != cache_.end() && !force_reload && it->second.mtime_ns == MtimeNs(st)) return &it->second.entries;
    Listing& listing = cache_[abs_dir];
    // The time comes from the stat made before reading. If the folder changes during the read, its
    // newer time will differ from the stored one and cause another read.
    listing.mtime_ns = MtimeNs(st);
    listing.listed_ns = NowNs();
    listing.entries = ReadFolder(abs_dir);
    return &listing.entries;
}

bool PathResolver::MayMissLateFiles(const std::string& abs_dir) const {
    auto it = cache_.find(abs_dir);
    // A folder changed at 100.30 s and listed at 100.32 s is only 20 ms old, under the 50 ms step,
    // so its listing may be incomplete.
    return it == cache_.end() || it->second.listed_ns - it->second.mtime_ns < MtimeStepNs(it->second.mtime_ns);
}

// Needs a non-empty normalised path and mutex_ held. It builds two paths together: abs_dir is the
// folder to list next, and out is the answer, which stays relative for relative input.
std::string PathResolver::ResolveWalk(const std::string& normalized, bool force_reload) {
    const bool absolute = normalized[0] == '/';
    std::string abs_dir = absolute ? "/" : CurrentDir();
    std::string out = absolute ? "/" : "";
    std::vector<std::string_view> parts = SplitComponents(normalized);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        const DirEntry* found = nullptr;
        // Listings leave out "..", so it is passed through unchecked and simply appended to both
        // paths.
        if (part != "..") {
            const std::vector<DirEntry>* entries = Cached(abs_dir, force_reload);
            if (entries) found = FindEntry(*entries, part);
            // A file made since the folder was listed, within the clock's granularity (a folder
            // listed well after its last change shows any later change by its time).
            if (entries && !found && !force_reload && MayMissLateFiles(abs_dir)) {
                // The reload replaces the entries, so the search must run again on the new
                // listing.
                entries = Cached(abs_dir, true);
                if (entries) found = FindEntry(*entries, part);
            }
            if (!found) {
                // Nothing on disk matches: keep this and the remaining components as given.
                for (size_t j = i; j < parts.size(); ++j) {
                    if (!out.empty() && out.back() != '/') out += '/';
                    out += parts[j];
                }
                return out;
            }
        }
        // This view may point into the cached listing; it is copied into both paths before the
        // next Cached call can replace that listing.
        std::string_view spelled = found ? std::string_view(found->name) : part;
        if (!out.empty() && out.back() != '/') out += '/';
        out += spelled;
        abs_dir = JoinPath(abs_dir, spelled);
    }
    return out;
}

std::string PathResolver::Resolve(std::string_view path) {
    std::string normalized = Normalize(path);
    if (normalized.empty() || normalized == "." || normalized == "/") return normalized;
    struct stat st{};
    // The common case costs one stat and needs neither the lock nor the cache.
    if (StatPath(normalized, &st)) return normalized;  // already spelled as on disk
    std::lock_guard<std::mutex> lock(mutex_);
    return ResolveWalk(normalized, false);
}

bool PathResolver::Exists(std::string_view path) {
    struct stat st{};
    std::string resolved = Resolve(path);
    return !resolved.empty() && StatPath(resolved, &st);
}

std::vector<DirEntry> PathResolver::List(std::string_view dir) {
    // Resolve takes and releases mutex_ itself. It must finish before the lock below, as
    // std::mutex cannot be locked twice by one thread.
    std::string resolved = Resolve(dir.empty() ? std::string_view(".") : dir);
    std::string abs_dir = resolved[0] == '/' ? resolved : JoinPath(CurrentDir(), resolved);
    std::lock_guard<std::mutex> lock(mutex_);
    const std::vector<DirEntry>* entries = Cached(abs_dir, false);
    // Returns a copy, so the caller's list is unaffected by later cache reloads.
    return entries ? *entries : std::vector<DirEntry>{};
}

PathResolver& GetPathResolver() {
    static PathResolver resolver;
    return resolver;
}

bool StampFile(std::string_view path, FileStamp* stamp) {
    struct stat st{};
    const std::string resolved = GetPathResolver().Resolve(path);
    // The stamp is written only after every check passes; on false the caller's struct is
    // unchanged.
    if (resolved.empty() || !StatPath(resolved, &st) || !S_ISREG(st.st_mode)) return false;
    stamp->device = uint64_t(st.st_dev);
    stamp->inode = uint64_t(st.st_ino);
    stamp->size = int64_t(st.st_size);
    stamp->mtimeNs = MtimeNs(st);
    // A file changed 20 ms ago with a fractional-second time is not settled; after 50 ms it is.
    stamp->settled = NowNs() - stamp->mtimeNs >= MtimeStepNs(stamp->mtimeNs);
    return true;
}

std::FILE* OpenFile(std::string_view path, const char* mode) {
    std::string resolved = GetPathResolver().Resolve(path);
    // Only an empty name stops here. A path that matched nothing still reaches fopen, so a writing
    // mode can create the file.
    if (resolved.empty()) return nullptr;
    return std::fopen(resolved.c_str(), mode);
}

}  // namespace platform

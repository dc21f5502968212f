// Bounded deletion of a folder tree; see FolderDelete.h.
#include "engine/files/FolderDelete.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "engine/files/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// Whether the real path of `path` lies below the real path of `root` (strictly, unless the root
// itself is allowed); false for a path that is a symbolic link or does not exist.
bool LiesBelowRoot(const std::string& path, const std::string& root, bool rootAllowed) {
    if (path.empty() || root.empty()) return false;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) return false;
    const fs::path real = fs::canonical(path, ec);
    if (ec || !fs::is_directory(real)) return false;
    const fs::path base = fs::canonical(root, ec);
    if (ec) return false;
    // The root's components are a prefix of the folder's.
    auto r = base.begin(), p = real.begin();
    for (; r != base.end(); ++r, ++p) {
        if (p == real.end() || *p != *r) return false;
    }
    return rootAllowed || p != real.end();
}

// Deletes a folder that is no link with everything in it. Each folder is made writable by its
// owner first, so read-only folders can be emptied; links inside are removed, never followed.
bool DeleteTree(FileOperations& ops, const std::string& folder) {
    struct stat info {};
    if (ops.lstat(folder.c_str(), &info) != 0) return errno == ENOENT;
    ops.chmod(folder.c_str(), (info.st_mode & 07777) | S_IRWXU);
    std::vector<std::string> names;
    if (ops.listFolder(folder.c_str(), names) != 0) return false;
    for (const std::string& name : names) {
        const std::string entry = folder + "/" + name;
        struct stat entryInfo {};
        if (ops.lstat(entry.c_str(), &entryInfo) != 0) continue;  // gone already, or rmdir says so
        if (S_ISDIR(entryInfo.st_mode))
            DeleteTree(ops, entry);
        else
            ops.unlink(entry.c_str());
    }
    return ops.rmdir(folder.c_str()) == 0 || errno == ENOENT;
}

}  // namespace

bool DeleteFolderRecursive(const std::string& path, const std::string& data_root) {
    if (!LiesBelowRoot(path, data_root, false)) return false;
    std::error_code ec;
    return DeleteTree(GetFileOperations(), fs::canonical(path, ec).string());
}

bool MoveFolderAside(const std::string& path, const std::string& aside, const std::string& data_root) {
    const fs::path target(aside);
    if (!LiesBelowRoot(path, data_root, false) || !target.has_parent_path() ||
        !LiesBelowRoot(target.parent_path().string(), data_root, true)) {
        errno = EINVAL;
        return false;
    }
    FileOperations& ops = GetFileOperations();
    struct stat info {};
    if (ops.lstat(aside.c_str(), &info) == 0) errno = EEXIST;
    if (errno != ENOENT) return false;
    return ops.rename(path.c_str(), aside.c_str()) == 0;
}

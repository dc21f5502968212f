// Bounded deletion of a folder tree; see FolderDelete.h.
#include "engine/files/FolderDelete.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Lets the owner delete entries of folders that were made read-only.
void MakeFolderTreeWritable(const fs::path& folder) {
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

}  // namespace

bool DeleteFolderRecursive(const std::string& path, const std::string& data_root) {
    if (path.empty() || data_root.empty()) return false;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) return false;
    const fs::path real = fs::canonical(path, ec);
    if (ec || !fs::is_directory(real)) return false;
    const fs::path root = fs::canonical(data_root, ec);
    if (ec) return false;

    // Strictly below the root: the root's components are a proper prefix of the folder's.
    auto r = root.begin(), p = real.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == real.end() || *p != *r) return false;
    }
    if (p == real.end()) return false;

    MakeFolderTreeWritable(real);
    // remove_all removes symbolic links themselves and never descends through them.
    fs::remove_all(real, ec);
    return !ec;
}

// The stop routine's outside jobs; see StopHelpers.h.
#include "engine/shell/StopHelpers.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/UrlLauncher.h"

namespace fs = std::filesystem;

std::string ReadAdvertisementAddress(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    std::string address = text.str();
    const char* space = " \t\r\n\v\f";
    const size_t first = address.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // The last search cannot fail, since a character other than white space was found above. For
    // two spaces, "abc" and a line end, first is 2, the last is 4 and the length is 3.
    address = address.substr(first, address.find_last_not_of(space) - first + 1);
    return platform::IsWebAddress(address) ? address : std::string{};
}

bool OpenUrlFromFile(const std::string& path, const std::function<bool(const std::string&)>& open) {
    const std::string address = ReadAdvertisementAddress(path);
    if (address.empty()) return false;
    // A caller's own function replaces the platform's browser call, and its answer is passed on
    // unchanged.
    return open ? open(address) : platform::OpenWebAddress(address);
}

namespace {

// Lets the owner delete entries of folders that were made read-only.
void MakeFoldersWritable(const fs::path& folder) {
    std::error_code ec;
    // The top folder comes first, because the iterator could not list it without the owner's
    // rights.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Changing permissions follows symbolic links, so links are skipped to leave their targets
        // alone. A subfolder gets its rights before the iterator's next step enters it.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

}  // namespace

bool DeleteFolderRecursive(const std::string& path, const std::string& data_root) {
    if (path.empty() || data_root.empty()) return false;
    std::error_code ec;
    // Tested on the path as given, because canonical below resolves links and would hide them.
    if (fs::is_symlink(fs::symlink_status(path, ec))) return false;
    const fs::path real = fs::canonical(path, ec);
    // canonical fails for a path that does not exist, so a missing folder answers false.
    if (ec || !fs::is_directory(real)) return false;
    const fs::path root = fs::canonical(data_root, ec);
    if (ec) return false;

    // Strictly below the root: the root's components are a proper prefix of the folder's.
    auto r = root.begin(), p = real.begin();
    for (; r != root.end(); ++r, ++p) {
        // Whole components are compared, so "/data/app2" does not pass as lying below "/data/app",
        // as a plain text prefix would.
        if (p == real.end() || *p != *r) return false;
    }
    // Nothing left after the root's components means the folder is the root itself, which is
    // refused.
    if (p == real.end()) return false;

    MakeFoldersWritable(real);
    // remove_all removes symbolic links themselves and never descends through them.
    fs::remove_all(real, ec);
    return !ec;
}

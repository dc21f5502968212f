// The stop routine's outside jobs; see StopHelpers.h.
#include "app/StopHelpers.h"

#include <fstream>
#include <sstream>

#include "engine/platform/UrlLauncher.h"

// Reads a web address from a text file and opens it. A missing file, blank text and text that is
// not a web address all come back as an empty string, on which OpenUrlFromFile opens nothing and
// returns false.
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
    // For "  abc\r\n" the first kept character is at 2 and the last at 4, so the length is 4 - 2 +
    // 1 = 3.
    address = address.substr(first, address.find_last_not_of(space) - first + 1);
    return platform::IsWebAddress(address) ? address : std::string{};
}

bool OpenUrlFromFile(const std::string& path, const std::function<bool(const std::string&)>& open) {
    const std::string address = ReadAdvertisementAddress(path);
    if (address.empty()) return false;
    // A caller's `open` replaces the platform's launcher, and its result is returned.
    return open ? open(address) : platform::OpenWebAddress(address);
}

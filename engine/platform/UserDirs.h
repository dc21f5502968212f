// Where the program keeps what it writes: player data under the per-user data folder
// ($XDG_DATA_HOME, else ~/.local/share) and logs under $XDG_STATE_HOME/corvane (else
// ~/.local/state/corvane); what only saves time on a later run goes under $XDG_CACHE_HOME/corvane.
// Nothing is ever written into the game folder.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The per-user data folder, without a trailing slash; it is not created.
std::string UserDataDir();

// The logs folder with a trailing slash, made on first use (empty when it cannot be made).
std::string LogsDir();

// The program's folder of the per-user cache ($XDG_CACHE_HOME/corvane, else ~/.cache/corvane)
// joined with `level`, with a trailing slash; it is not created.
std::string CacheDir(std::string_view level);

// Makes `path` and every missing folder above it (mode 0755); true when it exists as a folder after.
bool MakeFolders(const std::string& path);

}  // namespace platform

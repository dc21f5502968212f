// Deleting a folder tree, bounded: only below a given root folder, never through a symbolic link.
// The stop routine's profile deletion and the player files use it.
#pragma once
#include <string>

// Deletes a folder with everything in it, but only when its real path lies strictly below the real
// path of data_root (never the root itself, never through a symbolic link) and is not a symbolic
// link itself; links inside are removed, never followed. Answers whether the folder was deleted.
bool DeleteFolderRecursive(const std::string& path, const std::string& data_root);

// Deleting a folder tree, bounded: only below a given root folder, never through a symbolic link.
// The stop routine's profile deletion and the player files use it. Every step goes through the
// file-operations table (SafeFile.h), so tests can fail or stop the deletion at any step.
#pragma once
#include <string>

// Deletes a folder with everything in it, but only when its real path lies strictly below the real
// path of data_root (never the root itself, never through a symbolic link) and is not a symbolic
// link itself; links inside are removed, never followed. Answers whether the folder was deleted.
bool DeleteFolderRecursive(const std::string& path, const std::string& data_root);

// Moves a folder that lies strictly below data_root to `aside` in one rename, so it leaves its place
// whole. The aside folder's parent must exist at or below data_root, and `aside` must not exist.
// Answers whether the folder moved (nothing is logged).
bool MoveFolderAside(const std::string& path, const std::string& aside, const std::string& data_root);

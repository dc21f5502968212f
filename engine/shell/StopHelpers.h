// The two jobs of the stop routine that reach outside the program: opening the advertisement page
// named by a file, and deleting the per-user data folder when the game parameters ask for it.
#pragma once
#include <functional>
#include <string>

// Reads the file's text and trims white space; answers the address when it is a web address
// (http or https), else an empty string. A missing or empty path answers an empty string.
std::string ReadAdvertisementAddress(const std::string& path);

// Opens the address held in the file with the desktop's browser; false when nothing was opened.
bool OpenUrlFromFile(const std::string& path,
                     const std::function<bool(const std::string&)>& open = {});

// Deletes a folder with everything in it, but only when its real path lies strictly below the real
// path of data_root (never the root itself, never through a symbolic link) and is not a symbolic
// link itself; links inside are removed, never followed. Answers whether the folder was deleted.
bool DeleteFolderRecursive(const std::string& path, const std::string& data_root);

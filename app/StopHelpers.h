// The stop routine's job that reaches outside the program: opening the advertisement page named
// by a file. (Deleting the per-user data folder uses engine/files/FolderDelete.h.)
#pragma once
#include <functional>
#include <string>

// Reads the file's text and trims white space; answers the address when it is a web address
// (http or https), else an empty string. A missing or empty path answers an empty string.
std::string ReadAdvertisementAddress(const std::string& path);

// Opens the address held in the file with the desktop's browser; false when nothing was opened.
bool OpenUrlFromFile(const std::string& path,
                     const std::function<bool(const std::string&)>& open = {});

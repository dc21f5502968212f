// The two small player files as bytes: the profile file ("{name}.prf": version "14.4", checksum,
// name, rank and the options) and "options.cfg" (the current profile's name). Reading checks every
// length against the bytes left, so a cut or damaged file fails without a large allocation.
#pragma once
#include <string>
#include <string_view>

#include "player/ProfileOptions.h"

// What reading a profile file gives (the values the profile manager keeps as its status).
enum class ProfileFileStatus : int {
    kDone = 0,
    kFailed = 1,       // cut short, or a length beyond the bytes left
    kBadVersion = 2,   // the version text is not "14.4"
    kBadChecksum = 3,  // the checksum at offset 8 does not match the bytes from offset 12 on
    kTooLarge = 5,     // more bytes than a profile file can hold: not taken in at all
};

struct ProfileFileContent {
    std::wstring name;
    std::string rank;
    ProfileOptions options;
};

std::string WriteProfileFileBytes(const ProfileFileContent& content);
// Fills content only when the whole file was read; out-of-range options are brought into range.
ProfileFileStatus ReadProfileFileBytes(std::string_view bytes, ProfileFileContent& content);

std::string WriteOptionsFileBytes(const std::wstring& currentName);
// False (and name untouched) when the file is cut or its length runs past its end.
bool ReadOptionsFileBytes(std::string_view bytes, std::wstring& currentName);

// Writes a small player file safely (engine/files/SafeFile); a file that already holds exactly
// these bytes is left as it is, so the rewrites at every start cost no disk syncs.
bool WritePlayerFile(const std::string& path, std::string_view bytes);

// What the extras give the player to keep: copies of pictures and tracks written into "Exports/"
// of the player's data folder, under the file names the extras data give ("save_filename"). A
// data-given name never leaves that folder: it is checked as text, every sub-folder on the way
// must already be a real folder (no symbolic link), and the file is replaced only by a complete
// copy.
#pragma once
#include <string>
#include <string_view>

class GuiResources;
struct ExtraElement;

// The player's data folder joined with "Exports/" (ends in "/").
std::string ExtrasExportFolder();

// Removes the temporary files ("{name}.tmp") a write cut short by a kill left in the folder and
// its real sub-folders (symbolic links are not followed, at most `kExportSweepDepth` levels down).
// The number removed; a file that cannot be removed is one log line.
constexpr int kExportSweepDepth = 8;
int RemoveExportTemporaries(const std::string& folder);

// Whether a data-given name may name a file below the export folder: not empty, not absolute, at
// most 1024 bytes with components of at most 255, no empty, "." or ".." component, no backslash
// and no control character. When refused, reason says why.
bool IsSafeExportName(std::string_view name, std::string* reason = nullptr);

// Writes the bytes as folder + name: the folder itself is made when missing (not its parents), a
// refused name, a missing sub-folder or one that is a symbolic link write nothing. Every failure is
// one log line naming the file and the reason.
bool WriteExportFile(const std::string& folder, const std::string& name, std::string_view bytes);

// The whole game file, read through the game folder's check and the engine's file loading; false
// (with a log line naming the file and `what`) when it is refused or cannot be read.
bool ReadExtrasGameFile(const std::string& path, std::string& bytes, const char* what);

// The bytes of the texture file of the item's "spt_name" sprite copied into the export folder
// under its "save_filename", as stored in the game data (nothing decoded or converted).
bool ExportExtraPicture(GuiResources* resources, const ExtraElement& element);

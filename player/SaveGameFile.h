// The saved game file: a TSaveLocation as fixed-width values and counted strings behind a
// versioned, checksummed header, replaced safely at every save; and the actions file beside it,
// where every save appends the compressed trace text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class TSaveLocation;

// The outcome of the last SaveLoadTSaveLocation.
enum class SaveFileStatus : int {
    kDone = 0,         // written or read whole; also a call refused in replay mode
    kFailed = 1,       // a read that failed part-way, or a file whose content breaks the record
    kBadVersion = 4,   // the version text is not "14.4"
    kBadChecksum = 5,  // the checksum does not match
    kNoFile = 6,       // the file could not be written, or opened for reading
};

constexpr std::string_view kSavedGameVersion = "14.4";

// load false writes the record to fileName (through "{name}.tmp"), load true reads the file into
// the record, which changes only when the whole file was read. False in replay mode (status 0).
// A record the reader would refuse (an active player other than 0 or 1, values per player not kept
// under exactly 0 and 1) is not written: status 1, one log line, the file on disk stays. A file that
// is there but cannot be read leaves one log line naming it and the reason; a missing one none.
// The log lines call the file by `what` ("Saved game" unless another file of this form is meant).
bool SaveLoadTSaveLocation(const std::string& fileName, TSaveLocation& record, bool load, SaveFileStatus& status,
                           const char* what = "Saved game");

// The file's bytes for a record, header and checksum included (the items' add-on counts are folded
// into their counts and zeroed in the record, as a save does). When the record holds what the
// reader refuses, `refusal` (if given) gets why and the record stays as it was; the bytes are then
// the layout such a record would have and must not be saved.
std::string WriteSavedGameBytes(TSaveLocation& record, std::string* refusal = nullptr);
// Reads file bytes into the record; the record changes only when the status is kDone, else
// `reason` (if given) gets why the file was refused.
SaveFileStatus ReadSavedGameBytes(std::string_view bytes, TSaveLocation& record, std::string* reason = nullptr);

// The checksum of every byte from offset on; 0 for an offset past the end.
uint32_t ComputeFileChecksum(std::string_view bytes, size_t offset);

// The file's name with the part after its last "." (within the file's own name) replaced.
std::string SavedGameSiblingName(const std::string& fileName, std::string_view extension);

/*
 * Turns a saved game record into file bytes and back, and moves those bytes to and from disk. A
 * file is a short header with version and checksum, then a body that the same SaveLocationSections
 * walk writes and reads. SaveLoadTSaveLocation drives both directions: a load checks version,
 * checksum and body in that order before it replaces the record, and a save builds all bytes
 * before it touches the file. The record's trace goes to a sibling file once the save has
 * succeeded.
 */
#include "player/SaveGameFile.h"

#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "engine/util/Checksum.h"
#include "player/ActionsFile.h"
#include "player/ProfileQueries.h"
#include "player/SaveGameWalk.h"

namespace {
// Four bytes of version length, four of version text and four of checksum, so kSavedGameVersion
// has to stay four characters long.
constexpr size_t kSavedGameHeaderBytes = 12;
// A saved game is small; anything far larger is not one of ours.
constexpr size_t kSavedGameMaxBytes = 256u << 20;

// Overwrites four bytes in place, lowest first as SaveWriter::U32 does; they must already exist in
// the buffer.
void PutSavedGameU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}
}  // namespace

uint32_t ComputeFileChecksum(std::string_view bytes, size_t offset) {
    // Keeps the subtraction below from wrapping around; an offset equal to the size is allowed and
    // covers zero bytes.
    if (offset > bytes.size()) return 0;
    return ChecksumOf(bytes.data() + offset, bytes.size() - offset);
}

std::string SavedGameSiblingName(const std::string& fileName, std::string_view extension) {
    // A dot counts only after the last slash: with ".tmp", "A.B/game" becomes "A.B/game.tmp",
    // while "A.B/game.save" becomes "A.B/game.tmp".
    size_t slash = fileName.rfind('/');
    size_t dot = fileName.rfind('.');
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? fileName.substr(0, dot) : fileName) + std::string(extension);
}

std::string WriteSavedGameBytes(TSaveLocation& record, std::string* refusal) {
    SaveWriter writer;
    writer.U32(static_cast<uint32_t>(kSavedGameVersion.size()));
    writer.bytes.append(kSavedGameVersion);
    // Holds the checksum's place at byte 8; the value can be filled in only after the body it
    // covers has been written.
    writer.U32(0);
    save_walk::SaveLocationSections(writer, record);
    PutSavedGameU32(writer.bytes, 8, ComputeFileChecksum(writer.bytes, kSavedGameHeaderBytes));
    if (refusal) *refusal = writer.refusal;
    // Encoding changes the record: countAddOn is zeroed in the items of m_mapLocations, but not
    // when the walk refused a value.
    if (writer.refusal.empty())
        for (auto& [number, state] : record.m_mapLocations)
            for (Item& item : state.items) item.countAddOn = 0;
    return std::move(writer.bytes);
}

SaveFileStatus ReadSavedGameBytes(std::string_view bytes, TSaveLocation& record, std::string* reason) {
    std::string ignored;
    std::string& why = reason ? *reason : ignored;
    why.clear();
    SaveReader header(bytes);
    std::string version;
    header.String(version);
    if (!header.Ok()) {
        why = header.Refusal();
        return SaveFileStatus::kFailed;
    }
    // Tested before the checksum, so a file of another version is reported as such and not as
    // damaged.
    if (version != kSavedGameVersion) {
        // The text comes from the file, so it is cut to 16 bytes and its control characters are
        // masked before it goes into a message.
        std::string shown = version.substr(0, 16);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
        why = "version \"" + shown + "\", not \"" + std::string(kSavedGameVersion) + "\"";
        return SaveFileStatus::kBadVersion;
    }
    uint32_t stored = header.U32();
    if (!header.Ok()) {
        why = header.Refusal();
        return SaveFileStatus::kFailed;
    }
    if (stored != ComputeFileChecksum(bytes, kSavedGameHeaderBytes)) {
        why = "checksum mismatch";
        return SaveFileStatus::kBadChecksum;
    }
    // Read into a copy, so a file that fails part-way leaves the record as it was.
    TSaveLocation copy(record);
    // The reader sees the body alone; the origin of 12 makes its refusals name file positions, so
    // body byte 5 is reported as byte 17.
    SaveReader reader(bytes.substr(kSavedGameHeaderBytes), kSavedGameHeaderBytes);
    save_walk::SaveLocationSections(reader, copy);
    if (!reader.Ok()) {
        why = reader.Refusal();
        return SaveFileStatus::kFailed;
    }
    record = std::move(copy);
    return SaveFileStatus::kDone;
}

bool SaveLoadTSaveLocation(const std::string& fileName, TSaveLocation& record, bool load, SaveFileStatus& status,
                           const char* what) {
    ProfileQueries& profiles = GetProfileQueries();
    // In replay mode neither file nor record is touched. The result is false although the status
    // is kDone, so a caller has to look at both.
    if (profiles.ReplayMode()) {
        status = SaveFileStatus::kDone;
        return false;
    }
    const std::string temp = SavedGameSiblingName(fileName, ".tmp");
    status = SaveFileStatus::kFailed;
    if (load) {
        profiles.WriteSaveTrace("SaveLoadTSaveLocation load");
        // Clears away the temporary file that an unfinished save may have left; saving uses the
        // same name.
        GetFileOperations().unlink(temp.c_str());
        std::string bytes;
        bool missing = false;
        if (!ReadFileWhole(fileName, bytes, kSavedGameMaxBytes, &missing)) {
            status = missing ? SaveFileStatus::kNoFile : SaveFileStatus::kFailed;
            return false;
        }
        std::string reason;
        status = ReadSavedGameBytes(bytes, record, &reason);
        if (status != SaveFileStatus::kDone) {
            LogGame("%s %s: %s", what, fileName.c_str(), reason.c_str());
            return false;
        }
        profiles.WriteSaveTrace("SaveLoadTSaveLocation load ended");
        return true;
    }
    profiles.WriteSaveTrace("SaveLoadTSaveLocation save");
    std::string refusal;
    const std::string bytes = WriteSavedGameBytes(record, &refusal);
    if (!refusal.empty()) {
        // The next start would refuse such a file and put the profile aside: the last good save stays.
        const std::string line =
            std::string(what) + " " + fileName + ": not written, " + refusal + "; the file on disk is kept";
        if (GetGameLog().FirstReport(line)) LogGame("%s", line.c_str());
        return false;
    }
    // When saving, kNoFile means the write failed, while a refused record leaves the status at
    // kFailed.
    if (!WriteFileAtomic(fileName, bytes, temp)) {
        status = SaveFileStatus::kNoFile;
        return false;
    }
    status = SaveFileStatus::kDone;
    profiles.WriteSaveTrace("SaveLoadTSaveLocation save ended");
    if (!record.m_srTrace.empty()) {
        // A lost trace chunk is logged; the saved game itself is whole.
        AppendActionsChunk(SavedGameSiblingName(fileName, ".actions"), record.m_srTrace);
        // Emptied after the append so that the next save does not add the same entries again.
        record.m_srTrace.clear();
    }
    return true;
}

/*
 * Serialises a profile and the current profile's name through one archive walk, so writing and
 * reading cannot drift apart in field order. Writing puts the version first, leaves a zero where
 * the checksum goes, appends the fields and then patches the checksum in. Reading checks in the
 * same order, version before checksum before fields, and fills a local copy that replaces the
 * caller's content once everything was read. Nothing is shared between calls, and opening or
 * replacing files is left to the functions that take a path.
 */
#include "player/ProfileFile.h"

#include "engine/files/SafeFile.h"
#include "engine/text/Utf8.h"
#include "player/SaveArchive.h"
#include "player/SaveGameFile.h"

namespace {
// Version length, version text and checksum take 4 + 4 + 4 bytes. This and the fixed offset 8 used
// in writing hold only while the version text has four characters.
constexpr size_t kProfileFileHeaderBytes = 12;

// The options in file order; the same walk writes and reads.
template <class Archive>
void ProfileOptionsFields(Archive& a, ProfileOptions& o) {
    // The order of these calls is the file format: moving, adding or dropping one shifts every
    // later field, so older files would be misread unless the version text changes too.
    a.I32(o.m_nMusicVolume);
    a.I32(o.m_nSoundVolume);
    a.I32(o.m_nEffectsVolume);
    a.I32(o.m_nEnvironmentVolume);
    a.I32(o.m_nVoiceVolume);
    a.I32(o.m_nReserved);
    a.Flag(o.m_bFullScreen);
    a.Flag(o.m_bCustomCursor);
    a.Flag(o.m_bRelaxMode);
    a.Flag(o.m_bPlayBack);
    for (bool& reserved : o.m_abReserved) a.Flag(reserved);
    // Only the low byte of the mode travels; reading keeps the other bytes.
    uint8_t lowByte = static_cast<uint8_t>(o.m_nMatch3Mode & 0xFF);
    a.Byte(lowByte);
    // A mode of 0x1234 that reads the byte 0x05 becomes 0x1205; when writing, the value stays as
    // it was.
    o.m_nMatch3Mode = (o.m_nMatch3Mode & ~0xFF) | lowByte;
    a.Flag(o.m_bFirstInventoryDone);
    a.Flag(o.m_bWideScreen);
    a.I32(o.m_nDifficulty);
    a.Flag(o.m_bSparklesOnActiveAreas);
    a.Flag(o.m_bSparklesOnHiddenObjects);
    a.Flag(o.m_bSpecialEffects);
    a.Flag(o.m_bSkipEnabled);
    a.F32(o.m_fSkipRechargeTime);
    a.Flag(o.m_bHintEnabled);
    a.F32(o.m_fHintRechargeTime);
    a.Flag(o.m_bTutorial);
    a.Flag(o.m_bTutorialOnlySpecial);
    a.Flag(o.m_bActiveTaskIndication);
    a.Flag(o.m_bMapHints);
    a.Flag(o.m_bActiveMorphIndication);
    a.Flag(o.m_bChangeCursorOnActiveZone);
    a.Flag(o.m_bShowHelpOnActiveZone);
}

// Low byte first; it overwrites four bytes that must already be there.
void PutProfileFileU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}
}  // namespace

std::string WriteProfileFileBytes(const ProfileFileContent& content) {
    SaveWriter w;
    w.U32(static_cast<uint32_t>(kSavedGameVersion.size()));
    w.bytes.append(kSavedGameVersion);
    w.U32(0);
    std::string name = ToNarrow(content.name);
    std::string rank = content.rank;
    w.String(name);
    w.String(rank);
    ProfileOptions options = content.options;
    ProfileOptionsFields(w, options);
    PutProfileFileU32(w.bytes, 8, ComputeFileChecksum(w.bytes, kProfileFileHeaderBytes));
    return std::move(w.bytes);
}

ProfileFileStatus ReadProfileFileBytes(std::string_view bytes, ProfileFileContent& content) {
    SaveReader r(bytes);
    std::string version;
    r.String(version);
    if (!r.Ok()) return ProfileFileStatus::kFailed;
    if (version != kSavedGameVersion) return ProfileFileStatus::kBadVersion;
    uint32_t stored = r.U32();
    if (!r.Ok()) return ProfileFileStatus::kFailed;
    if (stored != ComputeFileChecksum(bytes, kProfileFileHeaderBytes)) return ProfileFileStatus::kBadChecksum;
    ProfileFileContent read;
    // Starting from the caller's options keeps the upper mode bytes, which the file does not hold.
    read.options = content.options;
    std::string name;
    r.String(name);
    r.String(read.rank);
    ProfileOptionsFields(r, read.options);
    if (!r.Ok()) return ProfileFileStatus::kFailed;
    read.name = ToWide(name);
    read.options.Clamp();
    content = std::move(read);
    return ProfileFileStatus::kDone;
}

std::string WriteOptionsFileBytes(const std::wstring& currentName) {
    SaveWriter w;
    std::string name = ToNarrow(currentName);
    w.String(name);
    return std::move(w.bytes);
}

bool ReadOptionsFileBytes(std::string_view bytes, std::wstring& currentName) {
    SaveReader r(bytes);
    std::string name;
    r.String(name);
    if (!r.Ok()) return false;
    currentName = ToWide(name);
    return true;
}

bool WritePlayerFile(const std::string& path, std::string_view bytes) {
    if (FileHoldsBytes(path, bytes)) return true;
    return WriteFileAtomic(path, bytes);
}

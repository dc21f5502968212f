// The index of the ZIP packs in the game's "Packs" folder: for every pack, its entries by the
// 32-bit checksum of their upper-cased '/'-separated names, with the name kept beside the key so
// two names with the same key never read each other's data. Reads open the pack afresh each time
// and share no state, so several threads may read at once once the index is built.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/DataPath.h"

// Where the VFS sends its reports (unreadable packs, refused names). Null: nothing is reported.
using VfsLogFunc = std::function<void(const std::string& message)>;

// Where an entry lies in its ZIP and how large it is.
struct PackEntry {
    uint64_t dirOffset = 0;   // offset of the entry's record in the central directory
    uint64_t fileNumber = 0;  // the entry's number in the central directory
    uint32_t size = 0;        // uncompressed size in bytes
    std::string name;         // the normalised name, confirmed on every lookup
    // Read directly with zlib: where the compressed bytes start, how many there are, how they are
    // stored (0 stored, 8 deflated) and the CRC-32 the inflated bytes must have.
    uint64_t dataOffset = 0;
    uint64_t compressedSize = 0;
    uint32_t method = 0;
    uint32_t crc = 0;
};

struct PackFile {
    std::string path;  // as found on disk: the folder, '/', the file's name
    // Entries by name key; names sharing a key are kept side by side.
    std::map<uint32_t, std::vector<PackEntry>> entries;

    const PackEntry* Find(uint32_t key, std::string_view name) const;
};

// Normalises a game file name in place the way the index stores names: '\' becomes '/', ASCII
// letters become upper case. The length does not change.
void NormalizePackName(char* name);
void NormalizePackName(std::string& name);
// The index key of a normalised name: the program's 32-bit checksum of its bytes.
uint32_t PackNameKey(std::string_view normalized);

class PackIndex {
public:
    // Entries whose stored size promises more than this many bytes per compressed byte are damaged
    // (deflate cannot exceed about 1032:1); the bound keeps a lying header from a huge allocation.
    static constexpr uint64_t kMaxInflateRatio = 1100;

    void SetLog(VfsLogFunc log) { log_ = std::move(log); }

    // Empties the index and indexes every file of "Packs" under the current folder.
    void Build();
    // Indexes every regular file matching the pattern's last component (e.g. "Packs/*.*"), in
    // sorted order; sub-folders are not searched.
    void ScanFolder(std::string_view pattern);
    // Indexes one ZIP; false (with a report) when it is not a readable ZIP.
    bool IndexPack(const std::string& path);
    void Clear() { groups_.clear(); }

    // The whole entry `name` (normalised in place) from the first pack that holds it and reads
    // completely, in a new[] array of size + 1 bytes with a zero after the data. Null when no pack
    // serves it; `size` is set to 0 once any pack was indexed, then to the entry's size when one
    // is found. A true `skip_read` always ends in null.
    char* ReadEntry(char* name, int32_t* size, bool skip_read) const;

    // Every indexed entry name, pack by pack in index order.
    std::vector<std::string> EntryNames() const;

private:
    // Reads one entry of one pack; null when it fails for any reason (reported as damage once the
    // pack opened).
    char* ReadFromPack(const PackFile& pack, const PackEntry& entry, bool* pack_opened) const;
    void Report(const std::string& message) const;

    // Packs by group number; every pack is filed under group 0 and every lookup reads group 0.
    std::map<int32_t, std::vector<std::unique_ptr<PackFile>>> groups_;
    VfsLogFunc log_;
};

/*
 * Indexes ZIP packs and reads single entries out of them. Build clears the index and has
 * ScanFolder pass the matching files to IndexPack, which walks the ZIP directory with minizip and
 * records where each accepted entry's data starts. ReadEntry later normalises the wanted name,
 * finds it by checksum and name, and has ReadFromPack fetch the bytes with pread and zlib, without
 * minizip. The index must not change while reads run, since they use pointers into it.
 */
#include "engine/files/PackIndex.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "engine/files/FileOps.h"
#include "engine/util/Checksum.h"

namespace {

constexpr int kGroup = 0;

// Independent of the locale: 'b' gives 'B', while digits, signs and bytes above 127 pass
// unchanged. Indexed and requested names both go through this, so they can be compared byte by
// byte.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Closes a ZIP on every path that leaves the scope.
struct ZipHandle {
    unzFile zip = nullptr;
    explicit ZipHandle(const std::string& path) : zip(unzOpen64(path.c_str())) {}
    ~ZipHandle() {
        if (zip) unzClose(zip);
    }
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;
};

// Answers 0 when stat fails; IndexPack's size limit then becomes 0 too and admits only empty
// entries.
uint64_t FileBytes(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? uint64_t(st.st_size) : 0;
}

// The current entry's name (whole, however long) and information.
bool CurrentEntry(unzFile zip, unz_file_info64* info, std::string* name) {
    // The first call asks only for the header, to learn the name's length; the second fills a
    // buffer made to fit.
    if (unzGetCurrentFileInfo64(zip, info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    std::string buffer(size_t(info->size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, info, buffer.data(), uLong(buffer.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    buffer.resize(std::strlen(buffer.c_str()));
    *name = std::move(buffer);
    return true;
}

}  // namespace

void NormalizePackName(char* name) {
    for (; *name; ++name) *name = *name == '\\' ? '/' : UpperAscii(*name);
}

void NormalizePackName(std::string& name) {
    for (char& c : name) c = c == '\\' ? '/' : UpperAscii(c);
}

uint32_t PackNameKey(std::string_view normalized) { return ChecksumOf(normalized); }

// The key narrows the search to one slot, and the full name decides within it. The pointer leads
// into the index and dies with the next Clear or Build.
const PackEntry* PackFile::Find(uint32_t key, std::string_view name) const {
    auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    for (const PackEntry& entry : it->second)
        if (entry.name == name) return &entry;
    return nullptr;
}

void PackIndex::Report(const std::string& message) const {
    if (log_) log_(message);
}

void PackIndex::Build() {
    Clear();
    ScanFolder("Packs/*.*");
}

void PackIndex::ScanFolder(std::string_view pattern) {
    std::string normalized = platform::PathResolver::Normalize(pattern);
    size_t slash = normalized.rfind('/');
    std::string folder = slash == std::string::npos ? "." : normalized.substr(0, slash == 0 ? 1 : slash);
    std::string wildcard = slash == std::string::npos ? normalized : normalized.substr(slash + 1);
    platform::PathResolver& resolver = platform::GetPathResolver();
    std::string real_folder = resolver.Resolve(folder);
    for (const platform::DirEntry& entry : resolver.List(real_folder)) {
        if (entry.is_dir || !WildcardMatch(wildcard, entry.name)) continue;
        IndexPack(real_folder + (real_folder.back() == '/' ? "" : "/") + entry.name);
    }
}

bool PackIndex::IndexPack(const std::string& path) {
    ZipHandle handle(path);
    if (!handle.zip) {
        Report("Pack '" + path + "' skipped: not a readable ZIP archive");
        return false;
    }
    auto pack = std::make_unique<PackFile>();
    pack->path = path;
    // A pack of 1,000 bytes may hold no entry above 1,100,000 bytes. The cap of INT32_MAX - 1
    // keeps the size within the int32_t that ReadEntry answers, even with the added zero byte
    // counted.
    const uint64_t max_size = std::min<uint64_t>(uint64_t(INT32_MAX) - 1, FileBytes(path) * kMaxInflateRatio);

    int status = unzGoToFirstFile(handle.zip);
    int count = 0;
    // A `continue` still advances and counts, so `count` includes skipped entries.
    for (; status == UNZ_OK; status = unzGoToNextFile(handle.zip), ++count) {
        unz_file_info64 info{};
        std::string name;
        if (!CurrentEntry(handle.zip, &info, &name)) continue;
        NormalizePackName(name);
        if (!IsInsideGameFolder(name)) {
            Report("Pack '" + path + "': entry '" + name + "' refused: its name leaves the game folder");
            continue;
        }
        if (info.uncompressed_size > max_size) {
            Report("Pack '" + path + "': entry '" + name + "' skipped: its stored size is impossible");
            continue;
        }
        // Opening the entry makes minizip read its local header, whose length varies; only then is
        // the position of the first compressed byte known.
        if (unzOpenCurrentFile(handle.zip) != UNZ_OK) continue;
        const ZPOS64_T data_offset = unzGetCurrentFileZStreamPos64(handle.zip);
        unzCloseCurrentFile(handle.zip);
        unz64_file_pos pos{};
        if (unzGetFilePos64(handle.zip, &pos) != UNZ_OK) continue;

        PackEntry entry;
        entry.dirOffset = pos.pos_in_zip_directory;
        entry.fileNumber = pos.num_of_file;
        entry.size = uint32_t(info.uncompressed_size);
        entry.name = name;
        entry.dataOffset = data_offset;
        entry.compressedSize = info.compressed_size;
        entry.method = uint32_t(info.compression_method);
        entry.crc = uint32_t(info.crc);
        std::vector<PackEntry>& slot = pack->entries[PackNameKey(name)];
        PackEntry* same = nullptr;
        for (PackEntry& existing : slot)
            if (existing.name == name) same = &existing;
        // Within one pack the later entry of the directory wins.
        if (same) *same = std::move(entry);
        else slot.push_back(std::move(entry));
    }
    // A broken directory is reported, but the entries read before the break are still filed and
    // served.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        Report("Pack '" + path + "' is damaged: its directory breaks off after " + std::to_string(count) +
               " entries (error " + std::to_string(status) + ")");
    // The order of filing is the order of search: ReadEntry tries an earlier pack before a later
    // one, the reverse of the rule inside a single pack.
    groups_[kGroup].push_back(std::move(pack));
    return true;
}

namespace {

// Closes a descriptor on every path that leaves the scope.
struct FileHandle {
    int fd = -1;
    explicit FileHandle(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
};

// Reads exactly `length` bytes or fails. pread leaves the descriptor's position alone, so the
// offset is carried along by hand; a result of 0 means the file ended early.
bool ReadAt(int fd, void* out, size_t length, uint64_t offset) {
    char* to = static_cast<char*>(out);
    while (length > 0) {
        ssize_t n = ::pread(fd, to, length, off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        length -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

// The inflater and input buffer of one thread, kept between reads: allocating them per read made
// the allocator hand memory back to the system and fault it in again on every entry.
struct InflateScratch {
    static constexpr size_t kChunk = 64 * 1024;
    z_stream z{};
    bool ready = false;
    std::unique_ptr<unsigned char[]> input;
    ~InflateScratch() {
        if (ready) inflateEnd(&z);
    }
    bool Prepare() {
        if (!input) input.reset(new (std::nothrow) unsigned char[kChunk]);
        if (!input) return false;
        // Negative window bits select raw deflate, as ZIP entries carry no zlib header or trailer.
        // Later calls only reset the stream, which also sets total_out back to 0 for the size
        // check in InflateAt.
        if (!ready) ready = inflateInit2(&z, -MAX_WBITS) == Z_OK;
        else ready = inflateReset(&z) == Z_OK;
        return ready;
    }
};

// Inflates a raw deflate stream of `compressed` bytes at `offset` into exactly `size` bytes.
bool InflateAt(int fd, uint64_t offset, uint64_t compressed, char* out, uint32_t size) {
    thread_local InflateScratch scratch;
    if (!scratch.Prepare()) return false;
    z_stream& z = scratch.z;
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = size;
    z.avail_in = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (z.avail_in == 0) {
            // Never takes more than the entry has left: 100,000 compressed bytes are read as
            // 65,536 and then 34,464. When nothing is left before the stream's end, the loop stops
            // and the entry counts as broken.
            size_t take = size_t(std::min<uint64_t>(InflateScratch::kChunk, compressed));
            if (take == 0 || !ReadAt(fd, scratch.input.get(), take, offset)) break;
            offset += take;
            compressed -= take;
            z.next_in = scratch.input.get();
            z.avail_in = uInt(take);
        }
        status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && z.avail_out == 0) break;  // more output than the entry's size
    }
    // Both conditions matter: the stream must reach its own end marker, and the output must fill
    // the entry exactly.
    return status == Z_STREAM_END && z.total_out == size;
}

}  // namespace

char* PackIndex::ReadFromPack(const PackFile& pack, const PackEntry& entry, bool* pack_opened) const {
    FileHandle file(pack.path);
    *pack_opened = file.fd >= 0;
    if (file.fd < 0) return nullptr;
    char* buffer = new (std::nothrow) char[size_t(entry.size) + 1];
    if (!buffer) return nullptr;
    bool read = false;
    if (entry.method == 0) {
        // A stored entry is copied as it is, so its two sizes must agree.
        read = entry.compressedSize == entry.size && ReadAt(file.fd, buffer, entry.size, entry.dataOffset);
    } else if (entry.method == Z_DEFLATED) {
        read = InflateAt(file.fd, entry.dataOffset, entry.compressedSize, buffer, entry.size);
    }
    // The stored CRC-32 guards against damaged data being handed out as good.
    bool intact = read && crc32(0, reinterpret_cast<const Bytef*>(buffer), entry.size) == entry.crc;
    if (!intact) {
        Report("Pack '" + pack.path + "': entry '" + entry.name + "' is damaged (" +
               (read ? "checksum mismatch" : "short or broken data") + ")");
        delete[] buffer;
        return nullptr;
    }
    buffer[entry.size] = 0;
    return buffer;
}

char* PackIndex::ReadEntry(char* name, int32_t* size, bool skip_read) const {
    if (!name || !*name) return nullptr;
    NormalizePackName(name);
    if (!IsInsideGameFolder(name)) return nullptr;
    std::string_view normalized(name);
    const uint32_t key = PackNameKey(normalized);
    auto group = groups_.find(kGroup);
    if (group == groups_.end()) return nullptr;
    // Set only from here on, so a refused name or an index without packs leaves `size` as the
    // caller had it.
    if (size) *size = 0;
    for (const std::unique_ptr<PackFile>& pack : group->second) {
        const PackEntry* entry = pack->Find(key, normalized);
        if (!entry || skip_read) continue;
        if (size) *size = int32_t(entry->size);
        if (entry->size == 0) return nullptr;  // an empty entry: the plain file serves instead
        bool opened = false;
        if (char* buffer = ReadFromPack(*pack, *entry, &opened)) return buffer;
        if (!opened) return nullptr;  // the pack vanished since it was indexed
    }
    return nullptr;
}

std::vector<std::string> PackIndex::EntryNames() const {
    std::vector<std::string> names;
    auto group = groups_.find(kGroup);
    if (group == groups_.end()) return names;
    for (const std::unique_ptr<PackFile>& pack : group->second)
        for (const auto& [key, slot] : pack->entries)
            for (const PackEntry& entry : slot) names.push_back(entry.name);
    return names;
}

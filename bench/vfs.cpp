// Reading every entry of a pack of a few hundred compressible files through the VFS, against
// inflating the same entries with zlib alone (reading each entry's compressed bytes from the
// file and inflating them into a new buffer). The ratio of the two is the VFS's overhead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/files/Vfs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 300;
constexpr size_t kEntryBytes = 128 * 1024;  // 300 x 128 KiB = 37.5 MiB uncompressed

// One pack entry as the zlib baseline needs it. The name and size are known when the entry is
// written; offset and compressed stay 0 until the finished pack is read back.
struct RawEntry {
    std::string name;
    uint64_t offset = 0;  // of the compressed data in the pack
    uint64_t compressed = 0;
    uint32_t size = 0;
};

// Text-like data: words from a small vocabulary, so it compresses about as well as game scripts.
std::string MakeData(std::mt19937& random, size_t bytes) {
    // The generator is taken by reference, so each entry continues its sequence and gets different
    // text.
    static const char* words[] = {"<object ", "name=\"", "Door", "Key", "x=\"", "y=\"", "\"/>\n", "scene",
                                  "hidden",   "level",   "0",    "12",  "345", "  ",  "true", "false"};
    std::string data;
    // The longest word has 8 characters, so the loop overshoots by at most 7 before the resize
    // cuts the text; 16 spare bytes avoid a reallocation.
    data.reserve(bytes + 16);
    while (data.size() < bytes) data += words[random() % 16];
    data.resize(bytes);
    return data;
}

struct Pack {
    fs::path root;
    std::vector<RawEntry> entries;
    CVfs vfs;

    Pack() {
        // mkdtemp writes the final name into this array, so it can't be a string literal.
        char pattern[] = "/tmp/corvane-bench-vfs-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "Packs");
        fs::path zip_path = root / "Packs/data.zip";
        // A fixed seed gives the same entry contents on every run.
        std::mt19937 random(7);
        zipFile zip = zipOpen64(zip_path.c_str(), APPEND_STATUS_CREATE);
        for (int i = 0; i < kEntries; ++i) {
            // Twenty entries share a folder: entry 45 becomes "Data/Scripts/Level2/object45.xml".
            std::string name = "Data/Scripts/Level" + std::to_string(i / 20) + "/object" + std::to_string(i) + ".xml";
            std::string data = MakeData(random, kEntryBytes);
            zip_fileinfo info{};
            zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
            zipWriteInFileInZip(zip, data.data(), unsigned(data.size()));
            zipCloseFileInZip(zip);
            entries.push_back({name, 0, 0, uint32_t(data.size())});
        }
        // Closing writes the pack's central directory, without which neither the reopening below
        // nor any other zip reader could find the entries.
        zipClose(zip, nullptr);

        // Where each entry's compressed bytes lie, for the zlib-only baseline.
        unzFile unz = unzOpen64(zip_path.c_str());
        for (RawEntry& entry : entries) {
            unzLocateFile(unz, entry.name.c_str(), 1);
            unz_file_info64 info{};
            unzGetCurrentFileInfo64(unz, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            // The stream position is only available while the entry is open. It points past the
            // entry's local header, at the first deflated byte, so the baseline can read from
            // there without parsing the zip.
            unzOpenCurrentFile(unz);
            entry.offset = uint64_t(unzGetCurrentFileZStreamPos64(unz));
            entry.compressed = info.compressed_size;
            unzCloseCurrentFile(unz);
        }
        unzClose(unz);

        vfs.SetLog(nullptr);
        vfs.Index().ScanFolder((root / "Packs/*.*").string());
        vfs.SetEnabled(true);
    }
    // This body runs before the members are destroyed, so the folder is deleted while the VFS
    // object still exists.
    ~Pack() { fs::remove_all(root); }
};

// The pack is written on the first call. Both benchmarks call this ahead of their loops, so
// building it isn't timed.
Pack& ThePack() {
    static Pack pack;
    return pack;
}

void BM_VfsReadAllEntries(benchmark::State& state) {
    Pack& pack = ThePack();
    for (auto _ : state) {
        for (const RawEntry& entry : pack.entries) {
            int32_t size = 0;
            char* data = pack.vfs.LoadFile(entry.name.c_str(), &size);
            // The pointer is tested first, and the size must match what was written, so a failed
            // or short read is reported instead of counting as a fast one.
            if (!data || uint32_t(size) != entry.size) state.SkipWithError("pack read failed");
            benchmark::DoNotOptimize(data);
            pack.vfs.FreeFile(&data);
        }
    }
    // Uncompressed bytes are counted, 300 x 131072 = 39321600 per iteration, in both benchmarks,
    // so their rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kEntries * int64_t(kEntryBytes));
}
BENCHMARK(BM_VfsReadAllEntries)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateAllEntries(benchmark::State& state) {
    Pack& pack = ThePack();
    int fd = ::open((pack.root / "Packs/data.zip").c_str(), O_RDONLY);
    std::vector<unsigned char> input;
    for (auto _ : state) {
        for (const RawEntry& entry : pack.entries) {
            // The buffer is reused, so it allocates only when an entry is larger than those before
            // it.
            input.resize(entry.compressed);
            if (::pread(fd, input.data(), input.size(), off_t(entry.offset)) != ssize_t(input.size()))
                state.SkipWithError("pread failed");
            // The extra byte holds the terminating zero written after inflating; avail_out leaves
            // it out, so inflate can't fill it.
            char* out = new char[entry.size + 1];
            z_stream z{};
            // Negative window bits select raw deflate, because zip entries carry no zlib header or
            // trailer; a positive value would make inflate reject the data.
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = input.data();
            z.avail_in = uInt(input.size());
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = entry.size;
            // All input and the full output space are supplied at once, so a single call must
            // reach the end of the stream; any other result means the offset, a size or the data
            // is wrong.
            if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
            inflateEnd(&z);
            out[entry.size] = 0;
            benchmark::DoNotOptimize(out);
            delete[] out;
        }
    }
    ::close(fd);
    state.SetBytesProcessed(int64_t(state.iterations()) * kEntries * int64_t(kEntryBytes));
}
BENCHMARK(BM_ZlibInflateAllEntries)->Unit(benchmark::kMillisecond);

}  // namespace

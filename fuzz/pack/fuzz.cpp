// Arbitrary bytes as a pack: the index is built from them and every entry it found is read.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/files/PackIndex.h"
#include "fuzz/FuzzTarget.h"

namespace {

const std::string& PackFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/corvane-fuzz-pack-XXXXXX";
        std::string root = mkdtemp(pattern) ? pattern : "/tmp";
        std::string packs = root + "/Packs";
        ::mkdir(packs.c_str(), 0755);
        return packs;
    }();
    return folder;
}

}  // namespace

CORVANE_FUZZ_TARGET(pack) {
    std::string path = PackFolder() + "/input.zip";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    PackIndex index;
    index.ScanFolder(PackFolder() + "/*.*");
    for (std::string name : index.EntryNames()) {
        int32_t length = 0;
        char* buffer = index.ReadEntry(name.data(), &length, false);
        if (buffer && buffer[length] != 0) __builtin_trap();  // every buffer ends in a zero
        delete[] buffer;
    }
    return 0;
}

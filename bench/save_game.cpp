// Saving and loading a large saved game (5,000 filled game records, 2,000 inventory items) through
// SaveLoadTSaveLocation, against writing the same bytes with one write, fsync and rename and
// reading them with one read. The two ratios (save / raw save, load / raw load) are the cost of
// the encoding, the checksum and the safe replace.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"

namespace fs = std::filesystem;

namespace {

// Fills a record with values worked out from the loop counters alone, so each run saves the same
// content. One fixture holds that record, its encoded bytes and the temporary files, and is built
// on first use and shared by the four benchmarks. Each benchmark fetches it before its timed loop,
// which keeps the building out of the figures. All four report throughput against the size of the
// same encoded bytes, so their rates compare directly.
TSaveLocation BigSaveLocation() {
    TSaveLocation s;
    s.m_srLevel = "garden";
    // Ids of 10000 and up without the sub-game flag are stored once (no copies to lower ids).
    for (int id = 10000; id < 15000; ++id) {
        GameStateRecord& r = s.m_mapGames[id];
        r.m_nGame = id;
        r.m_mapPartGame = {{0, id % 7}, {1, -1}};
        r.m_srCaption = "caption of game " + std::to_string(id);
        r.m_srText1 = "scene state text " + std::to_string(id);
        for (int k = 0; k < 4; ++k) {
            r.m_mapTexts1[k] = "text " + std::to_string(k);
            r.m_mapRunningValuesA[k] = id + k;
            r.m_mapTimes[k] = {1.5f * k, 2.0f};
        }
        r.m_mapNamedInts[{"object" + std::to_string(id), id % 7}] = id % 7;
        r.m_setDescriptionNumbers = {1, 2, 3};
    }
    for (int i = 0; i < 2000; ++i) {
        Item item;
        item.name = "item" + std::to_string(i);
        item.dataList = {"data"};
        s.GetLocationState(i % 2).items.push_back(item);
    }
    return s;
}

struct SaveGameBench {
    fs::path root;
    std::string file, rawFile;
    // Built before the constructor body runs, which already saves it.
    TSaveLocation record = BigSaveLocation();
    std::string bytes;

    SaveGameBench() {
        char pattern[] = "/tmp/corvane-bench-save-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a string literal.
        root = mkdtemp(pattern);
        file = (root / "Anna.save").string();
        rawFile = (root / "Raw.save").string();
        SaveFileStatus status;
        // Saving once here gives both load benchmarks a file to read even when they are run alone.
        // The flag is false to save and true to load.
        SaveLoadTSaveLocation(file, record, false, status);
        bytes = WriteSavedGameBytes(record);
    }
    ~SaveGameBench() { fs::remove_all(root); }
};

SaveGameBench& Bench() {
    static SaveGameBench bench;
    return bench;
}

void BM_SaveGame(benchmark::State& state) {
    SaveGameBench& b = Bench();
    SaveFileStatus status;
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadTSaveLocation(b.file, b.record, false, status));
    state.SetBytesProcessed(state.iterations() * int64_t(b.bytes.size()));
}

void BM_SaveRawBaseline(benchmark::State& state) {
    SaveGameBench& b = Bench();
    // The temporary file sits beside its target, so the rename stays within one file system and
    // replaces the old file in a single step. The fsync comes before it, so the data is flushed
    // before the final name points to it.
    std::string temp = b.rawFile + ".tmp";
    for (auto _ : state) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(::write(fd, b.bytes.data(), b.bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), b.rawFile.c_str());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(b.bytes.size()));
}

void BM_LoadGame(benchmark::State& state) {
    SaveGameBench& b = Bench();
    SaveFileStatus status;
    for (auto _ : state) {
        // A new record for each pass, so no load starts from the contents of the one before;
        // making and destroying it is part of the time.
        TSaveLocation loaded;
        benchmark::DoNotOptimize(SaveLoadTSaveLocation(b.file, loaded, true, status));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(b.bytes.size()));
}

void BM_LoadRawBaseline(benchmark::State& state) {
    SaveGameBench& b = Bench();
    // Allocated once outside the loop, so the baseline times the file calls and not the memory.
    std::string buffer(b.bytes.size(), '\0');
    for (auto _ : state) {
        // Reads the file the fixture saved and not the raw one, so it does not depend on the raw
        // save having run first.
        int fd = ::open(b.file.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(b.bytes.size()));
}

}  // namespace

BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRawBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRawBaseline)->Unit(benchmark::kMillisecond);

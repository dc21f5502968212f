// Loading a location of 2,000 objects (its record, objects list and every object's description on
// its first lookup), against pugixml parsing the same files from memory, and from disk. The ratio
// to the first is the whole cost of the binding, the table and the file reads; to the second, the
// cost beyond opening and parsing the files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "data/LocationRecords.h"
#include "flow/LocationLoading.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kLoadingObjects = 2000;

std::string ObjectName(int i) { return "object_" + std::to_string(i); }

std::string DescriptionText(int i) {
    const std::string name = ObjectName(i);
    return "<Object>\n\t<name>" + name + "</name>\n\t<type>" + name + "</type>\n\t<layer>" + std::to_string(i % 40) +
           "</layer>\n\t<states size=\"2\">\n\t\t<states>\n\t\t\t<sprite>spt_" + name +
           "</sprite>\n\t\t\t<mode>Click</mode>\n\t\t\t<inventory_cast_obj>box:key;2|door:key;1</inventory_cast_obj>"
           "\n\t\t</states>\n\t\t<states>\n\t\t\t<sprite>spt_" + name + "_open</sprite>\n\t\t</states>\n\t</states>\n</Object>\n";
}

// The bench location in a folder of its own, with every file also kept in memory.
struct BenchLocation {
    std::filesystem::path root;
    std::vector<std::string> texts;
    std::vector<std::string> paths;

    BenchLocation() {
        root = std::filesystem::temp_directory_path() / ("corvane_bench_location_" + std::to_string(getpid()));
        const std::filesystem::path folder = root / "data/Maps/bench";
        std::filesystem::create_directories(folder / "Objects");
        Put(folder / "main.xml",
            "<Location_Desc><TechName>bench</TechName><Location size='1'><SubLocation><n>0</n><Games size='1'>"
            "<Game><n>0</n></Game></Games></SubLocation></Location></Location_Desc>");
        Put(folder / "inventory_tweens.xml", "<tweens size='0'/>");
        std::string list = "<Objects>\n";
        for (int i = 0; i < kLoadingObjects; ++i) {
            const std::string file = "data/Maps/bench/Objects/" + ObjectName(i) + ".xml";
            Put(root / file, DescriptionText(i));
            list += "\t<Object name=\"" + ObjectName(i) + "\" type=\"" + ObjectName(i) + "\">" + file + "</Object>\n";
        }
        Put(folder / "Objects.xml", list + "</Objects>\n");
    }
    ~BenchLocation() { std::filesystem::remove_all(root); }

    void Put(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        texts.push_back(text);
        paths.push_back(path.string());
    }
};

BenchLocation& TheBenchLocation() {
    static BenchLocation location;
    return location;
}

void BM_PugixmlParseFilesFromMemory(benchmark::State& state) {
    BenchLocation& location = TheBenchLocation();
    for (auto _ : state) {
        for (const std::string& text : location.texts) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
        }
    }
}
BENCHMARK(BM_PugixmlParseFilesFromMemory)->Unit(benchmark::kMillisecond);

// The same files parsed by pugixml from disk: the share of opening and reading 2,000 files.
void BM_PugixmlParseFilesFromDisk(benchmark::State& state) {
    BenchLocation& location = TheBenchLocation();
    for (auto _ : state) {
        for (const std::string& path : location.paths) {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_file(path.c_str()));
        }
    }
}
BENCHMARK(BM_PugixmlParseFilesFromDisk)->Unit(benchmark::kMillisecond);

void BM_LoadLocationAndFirstLookups(benchmark::State& state) {
    BenchLocation& location = TheBenchLocation();
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(location.root);
    std::vector<std::string> names;
    for (int i = 0; i < kLoadingObjects; ++i) names.push_back(ObjectName(i));
    for (auto _ : state) {
        GetWorldObjectRegistry().ReleaseLocationData();
        TLocation record;
        if (!LoadLocation(kLocationLoadPlay, "bench", "-1", 0, &record)) state.SkipWithError("load failed");
        for (const std::string& name : names)
            if (!GetDescriptionByName(name)) state.SkipWithError("description missing");
    }
    GetWorldObjectRegistry().ReleaseLocationData();
    std::filesystem::current_path(old);
}
BENCHMARK(BM_LoadLocationAndFirstLookups)->Unit(benchmark::kMillisecond);

}  // namespace

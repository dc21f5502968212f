// Reading a large record file through the XML binding, against parsing the same text with
// pugixml alone. Both sides parse the same 5000-record text from memory, handed over with its
// length, with pugixml's default options into a fresh document; the binding side then also reads
// every record into a fresh std::vector. The ratio of the two times is the binding's cost.
// The allocator gives the freed document back to the system after each pass, so on both sides
// the document (over 20 MB with its nodes) comes on fresh pages every pass, and the system's
// price for them is most of the parse's time (BM_BindParsedDocument shows the binding's share
// alone, on a document parsed once).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlFiles.h"

namespace benchrec {

struct Point {
    float x = 0, y = 0;
};

// Twenty members of every kind a game record has.
struct Entry {
    std::string name, sprite, sound, movie, text;
    int n = 0, state = 0, order = 0, layer = 0, count = 0;
    float delay = 0, duration = 1, alpha = 1, scale = 1;
    bool visible = true, enabled = true, loop = false;
    Point position, offset;
    std::vector<std::string> actions;
};

}  // namespace benchrec

using namespace benchrec;

CORVANE_XML_RECORD(benchrec::Point, "point");
CORVANE_XML_RECORD(benchrec::Entry, "object");

void pugi::XmlRecord<Point>::Declare(pugi::MemberPuXmlBinding<Point>& b) {
    b.AddAttributeMember("x", &Point::x);
    b.AddAttributeMember("y", &Point::y);
    b.AddElementMember("x", &Point::x);
    b.AddElementMember("y", &Point::y);
}
CORVANE_XML_RECORD_BINDING(Point);

void pugi::XmlRecord<Entry>::Declare(pugi::MemberPuXmlBinding<Entry>& b) {
    b.AddElementMember("name", &Entry::name);
    b.AddElementMember("sprite", &Entry::sprite);
    b.AddElementMember("sound", &Entry::sound);
    b.AddElementMember("movie", &Entry::movie);
    b.AddElementMember("text", &Entry::text);
    b.AddElementMember("n", &Entry::n);
    b.AddElementMember("state", &Entry::state);
    b.AddElementMember("order", &Entry::order);
    b.AddElementMember("layer", &Entry::layer);
    b.AddElementMember("count", &Entry::count);
    b.AddElementMember("delay", &Entry::delay);
    b.AddElementMember("duration", &Entry::duration);
    b.AddElementMember("alpha", &Entry::alpha);
    b.AddElementMember("scale", &Entry::scale);
    b.AddElementMember("visible", &Entry::visible);
    b.AddElementMember("enabled", &Entry::enabled);
    b.AddElementMember("loop", &Entry::loop);
    b.AddElementMember("position", &Entry::position);
    b.AddElementMember("offset", &Entry::offset);
    b.AddElementMember("actions", &Entry::actions);
}
CORVANE_XML_RECORD_BINDING(Entry);

namespace {

constexpr int kItems = 5000;

const std::string& FileText() {
    static const std::string text = [] {
        std::vector<Entry> entries(kItems);
        for (int i = 0; i < kItems; ++i) {
            Entry& e = entries[i];
            e.name = "object_" + std::to_string(i);
            e.sprite = "Data/Sprites/obj_" + std::to_string(i) + ".png";
            e.sound = "click";
            e.movie = "idle_" + std::to_string(i % 17);
            e.text = "TXT_OBJECT_" + std::to_string(i);
            e.n = i;
            e.state = i % 4;
            e.order = -i;
            e.layer = 3;
            e.count = 12;
            e.delay = 0.25f * static_cast<float>(i % 8);
            e.duration = 1.5f;
            e.alpha = 0.75f;
            e.scale = 1.125f;
            e.loop = i % 2 == 0;
            e.position = {static_cast<float>(i), 384.5f};
            e.offset = {-2, 3};
            e.actions = {"show", "play"};
        }
        return SaveObjectToXmlString(entries, "Objects");
    }();
    return text;
}

void BM_PugixmlParseOnly(benchmark::State& state) {
    const std::string& text = FileText();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);

void BM_ParseAndBindRecords(benchmark::State& state) {
    const std::string& text = FileText();
    for (auto _ : state) {
        std::vector<Entry> entries;
        bool ok = LoadObjectFromXmlString(entries, std::string_view(text), "Objects");
        if (!ok || entries.size() != kItems) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndBindRecords)->Unit(benchmark::kMillisecond);

// The binding's share alone: the records read from a document parsed once, outside the timing.
void BM_BindParsedDocument(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_buffer(FileText().data(), FileText().size());
    pugi::xml_node root = doc.child("Objects");
    for (auto _ : state) {
        std::vector<Entry> entries;
        if (!ReadXmlValue(root, entries) || entries.size() != kItems) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_BindParsedDocument)->Unit(benchmark::kMillisecond);

void BM_WriteRecords(benchmark::State& state) {
    std::vector<Entry> entries;
    LoadObjectFromXmlString(entries, FileText().c_str(), "Objects");
    for (auto _ : state) benchmark::DoNotOptimize(SaveObjectToXmlString(entries, "Objects"));
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

}  // namespace

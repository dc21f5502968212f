// Drawing a page of 30 visible items of a 1,000-item list box (the box's draw pass through its
// template text) against drawing the template text 30 times directly; and laying out a
// 3,000-character rich text the first time and from its cache, against measuring its words.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/system/Engine_Impl.h"
#include "gui/GuiHost.h"
#include "tests/support/NullGuiHost.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/RichText.h"
#include "gui/Text.h"

namespace {

// The page size must match max_visible in list.xml, and the page starting at item 500 needs at
// least 530 items, so a change to either number has to respect both.
constexpr int kListBenchItems = 1000;
constexpr int kListBenchPage = 30;

// Builds the font in memory with glyphs for characters 32 to 126 only. Their sprites have no
// texture and widths that cycle from 6 to 10 through 6 + c % 5: 'a' is 97, so its sprite is 8
// wide, with a post-advance of 1.
std::unique_ptr<Font> ListBenchFont() {
    auto font = std::make_unique<Font>("bench-no-file.fnt");
    font->height = 10;
    for (uint32_t c = 32; c < 127; ++c) {
        font->glyphs[c] = std::make_unique<Sprite>(nullptr, 0, 0, static_cast<float>(6 + c % 5), 10);
        font->postAdvance[c] = 1;
    }
    return font;
}

// Answers for the name bench_font only and gives null for other names. The pointer it hands out
// stays owned by the host, so controls that use the font must not outlive it.
struct ListBenchHost : NullGuiHost {
    Font* GetResourceFont(const std::string& n) override { return n == "bench_font" ? font.get() : nullptr; }
    std::unique_ptr<Font> font = ListBenchFont();
};

// Writes a small interface to disk, starts the engine on it and fills the list box. A failed load
// leaves box null, which the benchmarks report as a skip instead of running.
struct ListBenchWorld {
    ListBenchWorld() {
        folder = std::filesystem::temp_directory_path() / ("corvane_bench_list_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The files below are written and loaded by relative names, so the working folder has to
        // change first.
        std::filesystem::current_path(folder);
        std::ofstream("list.res") << "";
        // The template text has id 1, which text_id in list.xml refers to. The rows fit the box
        // exactly: 30 items at a height step of 10 fill its height of 300.
        std::ofstream("children.xml")
            << "<gui><Resources>list.res</Resources><pos x=\"0\" y=\"0\"/><ctrls><ctrl><class_name>CText</class_name>"
               "<name>tmpl</name><id>1</id><size x=\"180\" y=\"10\"/><font_name>bench_font</font_name></ctrl></ctrls></gui>";
        std::ofstream("list.xml")
            << "<gui><Resources>list.res</Resources><pos x=\"0\" y=\"0\"/><ctrls><ctrl><class_name>CBaseListBox</class_name>"
               "<name>list</name><pos x=\"100\" y=\"100\"/><size x=\"200\" y=\"300\"/><text_id>1</text_id>"
               "<height_step>10</height_step><max_visible>30</max_visible><ext_path>children.xml</ext_path></ctrl></ctrls></gui>";
        engine = CreateEngine(ENGINE_VERSION);
        Renderer* renderer = static_cast<Engine_Impl*>(engine)->GfxRenderer();
        renderer->Init(1024, 768);
        // Gives null if the renderer runs on another kind of device; the benchmarks then skip,
        // because they need the recorded draws to clear.
        device = dynamic_cast<RecordingDevice*>(&renderer->Device());
        SetCoreEngine(engine);
        // The host is the source of bench_font, so it is set before loading the interface that
        // names this font.
        SetGuiHost(&host);
        GetGuiManager().currentLayer = 1;
        if (!GetGuiManager().LoadInterfaceFile(1, "list.xml")) return;
        box = dynamic_cast<CBaseListBox*>(GetGuiManager().FindControl(1, "list"));
        if (!box || !box->GetTemplateText()) return;
        for (int i = 0; i < kListBenchItems; ++i) box->AddItem(L"item number " + std::to_wstring(i), nullptr);
        box->firstShown = 500;  // a page in the middle of the list
        box->drawMode = 3;
    }
    // The calls that take an error code report failure without throwing, as an exception leaving a
    // destructor would end the program. The working folder moves out before its removal, since
    // some systems refuse to delete a current folder.
    ~ListBenchWorld() {
        SetGuiHost(nullptr);  // the host is a member: it goes with this world
        std::error_code ec;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    ListBenchHost host;
    Engine* engine = nullptr;
    RecordingDevice* device = nullptr;
    CBaseListBox* box = nullptr;
};

// Built on the first call and kept until the program exits, so both list benchmarks share one box,
// one template text and one working folder.
ListBenchWorld& ListWorld() {
    static ListBenchWorld world;
    return world;
}

void BM_ListBoxDrawPage(benchmark::State& state) {
    ListBenchWorld& w = ListWorld();
    if (!w.box || !w.device) {
        state.SkipWithError("no list box");
        return;
    }
    for (auto _ : state) {
        w.engine->Gfx_BeginScene();
        w.box->DrawItems();
        w.engine->Gfx_EndScene();
        // Without this the recorded draws would pile up from one iteration to the next.
        w.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * kListBenchPage);
}
BENCHMARK(BM_ListBoxDrawPage)->Unit(benchmark::kMicrosecond);

// The baseline: the template text placed, given each text and drawn, 30 times.
void BM_TemplateTextDrawnDirectly(benchmark::State& state) {
    ListBenchWorld& w = ListWorld();
    if (!w.box || !w.device) {
        state.SkipWithError("no list box");
        return;
    }
    CText* t = w.box->GetTemplateText();
    std::vector<std::wstring> texts;
    // The texts are copied before timing starts, so the loop pays for placing, setting and drawing
    // but not for item lookup. The 500 matches firstShown in the shared world.
    for (int i = 0; i < kListBenchPage; ++i) texts.push_back(w.box->GetItem(500 + i)->text);
    for (auto _ : state) {
        w.engine->Gfx_BeginScene();
        for (int i = 0; i < kListBenchPage; ++i) {
            // Rows are 10 apart like the box's height step, so the last of the 30 lies at y = 390.
            t->position = {100, 100 + 10.0f * static_cast<float>(i)};
            t->SetText(texts[i]);
            t->Render();
        }
        w.engine->Gfx_EndScene();
        w.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * kListBenchPage);
}
BENCHMARK(BM_TemplateTextDrawnDirectly)->Unit(benchmark::kMicrosecond);

std::wstring RichBenchText() {
    std::wstring text;
    const wchar_t* words[] = {L"the", L"lantern", L"#FFFF0000*hidden", L"key*", L"under", L"an", L"old", L"clock"};
    // The length is tested before a word is added, so the text ends a little past the limit, at
    // 3,002 characters. Each 50th word is followed by a heart instead of a space: word 49 is
    // "lantern", which joins it to the next word without a gap. The heart has no glyph in the
    // bench font.
    for (int i = 0; text.size() < 3000; ++i) {
        text += words[i % 8];
        text += i % 50 == 49 ? L"\u2665" : L" ";
    }
    return text;
}

// The control borrows the font, so callers declare the host before the control and it is destroyed
// after it.
std::unique_ptr<CRichText> RichBenchControl(Font* font) {
    auto rich = std::make_unique<CRichText>();
    rich->layoutBounds.right = 400;
    rich->layoutBounds.bottom = 600;
    rich->primaryResourceFont = font;
    return rich;
}

void BM_RichTextLayoutFirst(benchmark::State& state) {
    ListBenchHost host;
    const std::wstring text = RichBenchText();
    for (auto _ : state) {
        // A new control each time starts with an empty cache. Its construction and destruction are
        // therefore part of the measured time.
        auto rich = RichBenchControl(host.font.get());
        rich->SetText(text);  // lays out and fills the cache
        benchmark::DoNotOptimize(rich->lines.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RichTextLayoutFirst)->Unit(benchmark::kMicrosecond);

void BM_RichTextLayoutCached(benchmark::State& state) {
    ListBenchHost host;
    const std::wstring text = RichBenchText();
    auto rich = RichBenchControl(host.font.get());
    // Fills the cache before timing; text, bounds and font then stay unchanged, so the loop can
    // reuse it.
    rich->SetText(text);
    for (auto _ : state) {
        rich->LayoutLines();
        benchmark::DoNotOptimize(rich->lines.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RichTextLayoutCached)->Unit(benchmark::kMicrosecond);

// The baseline: every word measured once with the font, no wrapping.
void BM_RichTextMeasureWordsBaseline(benchmark::State& state) {
    ListBenchHost host;
    // Splitting happens once, outside the timing, which leaves only the width measurement in the
    // loop.
    const std::vector<std::wstring> words = SplitRichTextWords(RichBenchText());
    for (auto _ : state) {
        float total = 0;
        for (const std::wstring& word : words) total += host.font->GetStringWidth(word);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_RichTextMeasureWordsBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

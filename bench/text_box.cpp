// Laying out a 2,000-character paragraph in a text box (wrapping, colour runs, placement)
// against measuring the same words with the font's width alone; and drawing the laid-out
// paragraph through the text box against drawing its glyph sprites directly at the same places
// through the recording device. Both pairs run in the same process.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine_Impl.h"
#include "gui/TextBox.h"
#include "gui/TextBoxLayout.h"

namespace {

// The font is built on the first call and the same one is returned afterwards, so layout,
// measuring and drawing all work with identical glyph widths. It covers the 95 characters from 32
// to 126.
BitmapFont& BenchFont() {
    static std::unique_ptr<BitmapFont> font;
    if (!font) {
        font = std::make_unique<BitmapFont>("bench-no-file.xml");
        font->lineHeight = 20;
        for (uint32_t c = 32; c < 127; ++c) {
            auto glyph = std::make_unique<BitmapGlyph>();
            glyph->id = c;
            // Advances range from 6 to 12, so words differ in width: 'a' is 97, 97 % 7 is 6, which
            // gives an advance of 12 and a sprite 11 wide. A space advances 5 and has no sprite,
            // so code that walks the glyphs must expect a null one.
            glyph->xadvance = c == ' ' ? 5.0f : static_cast<float>(6 + c % 7);
            if (c != ' ') glyph->sprite = new Sprite(nullptr, 0, 0, glyph->xadvance - 1, 14);
            font->glyphs[c] = std::move(glyph);
        }
    }
    return *font;
}

// The length is tested before a word is added, so the text can end a few characters past 2000. The
// colour markup opens in the third word and closes in the fourth, so the run spans a space.
std::wstring BenchParagraph() {
    std::wstring text;
    const wchar_t* words[] = {L"the", L"lantern", L"#FFFF0000*hidden", L"key*", L"under", L"an", L"old", L"clock"};
    for (int i = 0; text.size() < 2000; ++i) {
        text += words[i % 8];
        // Every 40th word is followed by a heart instead of a space, first after the "clock" at i
        // = 39. BenchFont has no glyph for it, and it joins that word to the "the" after it.
        text += i % 40 == 39 ? L"\u2665" : L" ";
    }
    return text;
}

void BM_TextBoxLayout(benchmark::State& state) {
    TextBoxLayoutInput in;
    in.font = &BenchFont();
    in.text = BenchParagraph();
    in.right = 400;
    in.bottom = 600;
    in.multiline = true;
    in.horizontalAlign = 1;
    // The input is filled once before the loop, so only the layout itself is timed.
    for (auto _ : state) benchmark::DoNotOptimize(LayOutTextBox(in));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.text.size()));
}
BENCHMARK(BM_TextBoxLayout);

// The baseline: every word measured once with the font, no wrapping.
void BM_MeasureWordsBaseline(benchmark::State& state) {
    const std::wstring text = BenchParagraph();
    std::vector<std::wstring> words;
    size_t start = 0;
    // Running one step past the last character stores the final word too; after a trailing space
    // that word is empty. Only spaces split, so markup characters stay in the words and are
    // measured with them.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == L' ') {
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    for (auto _ : state) {
        float total = 0;
        for (const std::wstring& w : words) total += BenchFont().GetTextWidth(w, 1);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MeasureWordsBaseline);

// A headless engine drawing into the recording device, and a text box holding the paragraph.
struct TextDrawBenchWorld {
    // The box is a member, so it is constructed before this body runs and before the engine
    // exists. Its bounds, style and alignment repeat those of BM_TextBoxLayout.
    TextDrawBenchWorld() {
        engine = CreateEngine(ENGINE_VERSION);
        Renderer* renderer = static_cast<Engine_Impl*>(engine)->GfxRenderer();
        renderer->Init(1024, 768);
        // The cast yields null when the renderer uses another kind of device, which both drawing
        // benchmarks check before their loops.
        device = dynamic_cast<RecordingDevice*>(&renderer->Device());
        SetCoreEngine(engine);
        box.layoutBounds.right = 400;
        box.layoutBounds.bottom = 600;
        box.styleFlags |= kGuiStyleMultiline;
        box.horizontalAlign = 1;
        box.position = {100, 50};
        box.fontObject = &BenchFont();
        box.SetText(BenchParagraph());
    }
    Engine* engine = nullptr;
    RecordingDevice* device = nullptr;
    CTextBox box;
};

// Both drawing benchmarks share this one world, so they draw from the same laid-out lines.
TextDrawBenchWorld& TextDrawWorld() {
    static TextDrawBenchWorld world;
    return world;
}

// Vertices are summed over all draws, so the result doesn't depend on how quads are batched: draws
// of 8 and 4 vertices make 12 / 4 = 3 quads.
double TextBenchQuads(RecordingDevice* device) {
    size_t vertices = 0;
    for (const RecordedDraw& d : device->draws) vertices += d.vertices.size();
    return static_cast<double>(vertices / 4);
}

void BM_TextBoxDraw(benchmark::State& state) {
    TextDrawBenchWorld& w = TextDrawWorld();
    if (!w.device || w.box.GetLineCount() == 0) {
        state.SkipWithError("no drawing device or no lines");
        return;
    }
    for (auto _ : state) {
        w.engine->Gfx_BeginScene();
        w.box.Render();
        w.engine->Gfx_EndScene();
        // The count has to be taken before the list is cleared, and clearing keeps the recording
        // from growing with each iteration. The baseline does the same work inside its loop, so it
        // weighs on both timings.
        state.counters["quads"] = TextBenchQuads(w.device);
        w.device->draws.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.box.CountCharacters()));
}
BENCHMARK(BM_TextBoxDraw)->Unit(benchmark::kMicrosecond);

// The baseline: the same glyph sprites at the same places and colours, drawn one by one.
void BM_DrawGlyphSpritesBaseline(benchmark::State& state) {
    TextDrawBenchWorld& w = TextDrawWorld();
    if (!w.device || w.box.GetLineCount() == 0) {
        state.SkipWithError("no drawing device or no lines");
        return;
    }
    struct Placed {
        Sprite* sprite;
        float x, y;
        uint32_t colour;
    };
    std::vector<Placed> placed;
    // Places are gathered before timing starts. Glyphs and colours are parallel arrays, so index i
    // must serve both, including where a glyph without a sprite is skipped. Glyph x is relative to
    // its line and the line to the box, hence the sums.
    for (const TextBoxLine& line : w.box.lines) {
        const auto& glyphs = line.text->Glyphs();
        for (size_t i = 0; i < glyphs.size(); ++i)
            if (glyphs[i].record->sprite)
                placed.push_back({glyphs[i].record->sprite, w.box.position.x + line.x + glyphs[i].x,
                                  w.box.position.y + line.y, line.text->Colours()[i]});
    }
    for (auto _ : state) {
        w.engine->Gfx_BeginScene();
        for (Placed& p : placed) RenderSpriteScreen(p.sprite, p.x, p.y, 0, 1, 1, &p.colour);
        w.engine->Gfx_EndScene();
        state.counters["quads"] = TextBenchQuads(w.device);
        w.device->draws.clear();
    }
    // The box's character count is used here too, not placed.size(), so that the two item rates
    // can be compared directly.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(w.box.CountCharacters()));
}
BENCHMARK(BM_DrawGlyphSpritesBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

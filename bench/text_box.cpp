// Laying out a 2,000-character paragraph in a text box (wrapping, colour runs, placement)
// against measuring the same words with the font's width alone, in the same process.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/BitmapFont.h"
#include "gui/TextBoxLayout.h"

namespace {

BitmapFont& BenchFont() {
    static std::unique_ptr<BitmapFont> font;
    if (!font) {
        font = std::make_unique<BitmapFont>("bench-no-file.xml");
        font->lineHeight = 20;
        for (uint32_t c = 32; c < 127; ++c) {
            auto glyph = std::make_unique<BitmapGlyph>();
            glyph->id = c;
            glyph->xadvance = c == ' ' ? 5.0f : static_cast<float>(6 + c % 7);
            font->glyphs[c] = std::move(glyph);
        }
    }
    return *font;
}

std::wstring BenchParagraph() {
    std::wstring text;
    const wchar_t* words[] = {L"the", L"lantern", L"#FFFF0000*hidden", L"key*", L"under", L"an", L"old", L"clock"};
    for (int i = 0; text.size() < 2000; ++i) {
        text += words[i % 8];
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
    for (auto _ : state) benchmark::DoNotOptimize(LayOutTextBox(in));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.text.size()));
}
BENCHMARK(BM_TextBoxLayout);

// The baseline: every word measured once with the font, no wrapping.
void BM_MeasureWordsBaseline(benchmark::State& state) {
    const std::wstring text = BenchParagraph();
    std::vector<std::wstring> words;
    size_t start = 0;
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

}  // namespace

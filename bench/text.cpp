// Text services against plain baselines in the same process: the checksum against zlib's CRC-32,
// localisation lookups against a std::map of tokens, UTF-8 decoding against a byte-widening copy.
// Each pair works on the same bytes into the same kind of result.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "engine/system/Random.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/util/Checksum.h"

namespace {

std::vector<unsigned char> Bytes(size_t size)
{
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    return bytes;
}

// The program's checksum of 64 KiB (a fresh checksum, as files and names are checked).
void BM_Checksum32(benchmark::State& state)
{
    const auto bytes = Bytes(64 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChecksumOf(bytes.data(), bytes.size()));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_Checksum32);

// zlib's CRC-32 of the same 64 KiB.
void BM_ZlibCrc32Baseline(benchmark::State& state)
{
    const auto bytes = Bytes(64 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ZlibCrc32Baseline);

constexpr int kTokens = 2000;

std::string TokenName(int i) { return "Token_" + std::to_string(i * 7919 % 100003); }

void BM_LocalizationGetText(benchmark::State& state)
{
    std::string xml = "<Localization>";
    for (int i = 0; i < kTokens; ++i)
        xml += "<Element><Token>" + TokenName(i) + "</Token><Text>Some text " + std::to_string(i) + "</Text></Element>";
    xml += "</Localization>";
    Localization table;
    table.LoadFromMemory(xml.data(), xml.size(), "bench.xml");
    int i = 0;
    for (auto _ : state) {
        const std::string token = TokenName(i++ % kTokens);
        benchmark::DoNotOptimize(table.GetText(token.c_str()));
    }
}
BENCHMARK(BM_LocalizationGetText);

void BM_StringMapLookupBaseline(benchmark::State& state)
{
    std::map<std::string, std::wstring> table;
    for (int i = 0; i < kTokens; ++i)
        table[TokenName(i)] = L"Some text " + std::to_wstring(i);
    int i = 0;
    for (auto _ : state) {
        const std::string token = TokenName(i++ % kTokens);
        const auto found = table.find(token);
        benchmark::DoNotOptimize(found == table.end() ? std::wstring() : found->second);
    }
}
BENCHMARK(BM_StringMapLookupBaseline);

const std::string& MixedText()
{
    static const std::string text = [] {
        std::string t;
        while (t.size() < 4000)
            t += "Caf\xC3\xA9 \xE2\x82\xAC plain words ";
        return t;
    }();
    return text;
}

// Decodes about 4000 bytes of mostly ASCII text with a two- and a three-byte character every 25
// bytes into a reused wide string (fewer units than bytes, all under the 4095-unit limit).
void BM_ToWide(benchmark::State& state)
{
    const std::string& text = MixedText();
    std::wstring out;
    for (auto _ : state) {
        ToWide(text, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ToWide);

// Copies the same bytes into the same reused wide string, one unit per byte, without decoding.
void BM_WidenBytesBaseline(benchmark::State& state)
{
    const std::string& text = MixedText();
    std::wstring out;
    for (auto _ : state) {
        out.assign(text.begin(), text.end());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_WidenBytesBaseline);

}  // namespace

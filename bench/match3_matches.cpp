// The match-3 board's match test and resolution on a 12 x 12 board whose every row holds four runs
// of three (so twelve lines match and 36 pieces are resolved), against a plain loop that scans the
// same cells of a colour array the same way (columns, then rows, each line keeping its first
// longest run) and, for the resolution, empties those cells. Each resolution is followed by putting
// the pieces back, in both the board and the baseline.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/BenchEngine.h"
#include "bench/BenchGames.h"
#include "minigames/match3/Match3Board.h"
#include "tests/support/BareMatch3Object.h"
#include "tests/support/FakeProfiles.h"
#include "world/Match3WorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Lays the same formula-made colours out twice, as pieces on a real board and as an int array
// where -1 means an empty cell, so the board's search and a hand-written scan face the same work.
// Each benchmark builds its own fixture, times its loop and then checks the count it reached, so a
// wrong result is reported as an error and not as a time. The two resolving benchmarks restore the
// layout inside the timed loop, because every pass needs all twelve runs again.
constexpr int kMatchSide = 12;
constexpr int kMatchCells = kMatchSide * kMatchSide;
constexpr const char* kMatchTypes[] = {"red", "green", "blue", "yellow", "purple"};

// Dividing the column by 3 makes runs of exactly three: row 0 is 0 0 0 1 1 1 2 2 2 3 3 3. Adding
// the row shifts the colour by one from each row to the next, so vertical neighbours always differ
// and no column can match.
int MatchBenchColour(int c, int r) { return (c / 3 + r) % 5; }

struct MatchBench {
    MatchBench() {
        engine = StartBenchEngine(nullptr, nullptr);
        profiles.current = &player;
        BareMatch3Object::RegisterKind();
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        for (const char* type : kMatchTypes) {
            auto entry = std::make_shared<WorldObjectDescEntry>();
            entry->description = std::make_unique<THidingObjectDesc>();
            // Name and type both equal the key the entry is filed under, the same string
            // PlacePiece is given below.
            entry->description->name = entry->description->type = type;
            registry.descriptionsByName.emplace(type, entry);
        }
        registry.RegisterGame(0, 0, 1024, 768, &game);
        board = std::make_unique<CMatch3Board>(&game);
        TWordsDesc words;
        words.width = words.height = kMatchSide;
        words.width_segment = words.height_segment = 40;
        words.Puzzle.field_data.position = {100, 50};
        for (int i = 0; i < kMatchCells; ++i) words.words += i ? " 1" : "1";
        words.random_objects.assign(std::begin(kMatchTypes), std::end(kMatchTypes));
        board->InitFromWords(words);
        board->scoring = true;
        for (int i = 0; i < kMatchCells; ++i) {
            // Cell i is column i % 12 of row i / 12: cell 15 is column 3 of row 1, colour (1 + 1)
            // % 5 = 2, "blue". The returned pointer is kept so that PutPiecesBack can restore the
            // very same piece.
            pieces[size_t(i)] = board->PlacePiece(kMatchTypes[MatchBenchColour(i % kMatchSide, i / kMatchSide)], i);
            colours[size_t(i)] = MatchBenchColour(i % kMatchSide, i / kMatchSide);
        }
    }
    ~MatchBench() {
        // The board goes first, while the registry and the engine it was set up with still exist;
        // the engine is released last.
        board.reset();
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        registry.ReleaseAll();
        registry.ReleaseLocationData();
        ClearWorldObjectKinds();
        SetCoreEngine(nullptr);
        engine->Release();
    }
    // Writes all 144 cells, so it needs no record of which 36 were emptied. It reuses the pointers
    // saved at construction, which means the pieces must survive ResolveMatches.
    void PutPiecesBack() {
        for (int i = 0; i < kMatchCells; ++i) board->SetPieceAt(i, pieces[size_t(i)]);
        board->resolved.clear();
        board->refillState = kBoardIdle;
    }

    Engine* engine = nullptr;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner player;
    BenchIdleGame game{nullptr};
    std::unique_ptr<CMatch3Board> board;
    std::array<CMatch3WorldObject*, kMatchCells> pieces{};
    std::array<int, kMatchCells> colours{};
};

// The baseline scan: each line's first longest run of three or more, as (colour, cell) pairs.
struct PlainEntry {
    // The cell is row * 12 + column, whichever way the line was scanned.
    int colour, cell;
};
// Visits cells first + k * step: a column starts at c with step 12, a row at r * 12 with step 1.
// Adds nothing when the line has no run of three.
void PlainScanLine(const std::array<int, kMatchCells>& colours, int first, int step,
                   std::vector<std::vector<PlainEntry>>& lines) {
    int run = 0, longest = 0, end = -1;
    for (int k = 0; k < kMatchSide; ++k) {
        const int colour = colours[size_t(first + k * step)];
        // An empty cell sets the run to 0, a new colour to 1. The k > 0 test must come before the
        // look at the previous cell, which for k = 0 would lie outside the line.
        run = colour != -1 && k > 0 && colours[size_t(first + (k - 1) * step)] == colour ? run + 1 : colour == -1 ? 0 : 1;
        // The strict comparison keeps the first of equal runs: in row 0 the run reaches 3 at k =
        // 2, and the three later runs do not replace it, so cells 0 to 2 are reported.
        if (run >= 3 && run > longest) longest = run, end = k;
    }
    if (longest < 3) return;
    std::vector<PlainEntry> line;
    for (int k = end - longest + 1; k <= end; ++k) line.push_back({colours[size_t(first + k * step)], first + k * step});
    lines.push_back(std::move(line));
}
// A cell in both a column run and a row run would be listed twice; this layout has no column runs,
// so the count of 36 holds.
void PlainFindRuns(const std::array<int, kMatchCells>& colours, std::vector<std::vector<PlainEntry>>& lines) {
    lines.clear();
    for (int c = 0; c < kMatchSide; ++c) PlainScanLine(colours, c, kMatchSide, lines);
    for (int r = 0; r < kMatchSide; ++r) PlainScanLine(colours, r * kMatchSide, 1, lines);
}

void BM_Match3FindMatches(benchmark::State& state) {
    MatchBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.board->FindMatches());
    // Checked after many calls, so it also fails if lines pile up from one call to the next.
    if (bench.board->matchLines.size() != kMatchSide) state.SkipWithError("the board did not find its twelve runs");
    state.SetItemsProcessed(state.iterations() * kMatchCells);
}
BENCHMARK(BM_Match3FindMatches);

void BM_Match3PlainFindRuns(benchmark::State& state) {
    MatchBench bench;
    std::vector<std::vector<PlainEntry>> lines;
    for (auto _ : state) {
        PlainFindRuns(bench.colours, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    if (lines.size() != kMatchSide) state.SkipWithError("the loop did not find the twelve runs");
    state.SetItemsProcessed(state.iterations() * kMatchCells);
}
BENCHMARK(BM_Match3PlainFindRuns);

void BM_Match3FindAndResolve(benchmark::State& state) {
    MatchBench bench;
    for (auto _ : state) {
        bench.board->FindMatches();
        bench.board->ResolveMatches();
        bench.PutPiecesBack();
    }
    // removedPieces runs on over the whole loop, so ten passes must give 360.
    if (bench.board->removedPieces != 36 * static_cast<int>(state.iterations()))
        state.SkipWithError("the board did not resolve its 36 pieces each time");
    state.SetItemsProcessed(state.iterations() * kMatchCells);
}
BENCHMARK(BM_Match3FindAndResolve);

void BM_Match3PlainFindAndClear(benchmark::State& state) {
    MatchBench bench;
    std::array<int, kMatchCells> cells = bench.colours;
    std::vector<std::vector<PlainEntry>> lines;
    int cleared = 0;
    for (auto _ : state) {
        PlainFindRuns(cells, lines);
        // Emptying cells here cannot disturb the search, since all lines were collected before the
        // first cell is cleared.
        for (const auto& line : lines)
            for (const PlainEntry& entry : line) cells[size_t(entry.cell)] = -1, ++cleared;
        benchmark::DoNotOptimize(cells.data());
        // The array's counterpart of PutPiecesBack, timed as that is.
        cells = bench.colours;
    }
    if (cleared != 36 * static_cast<int>(state.iterations())) state.SkipWithError("the loop did not clear 36 cells");
    state.SetItemsProcessed(state.iterations() * kMatchCells);
}
BENCHMARK(BM_Match3PlainFindAndClear);

}  // namespace

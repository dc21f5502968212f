// The chess opponent's turn (type 360): the player's attacks, the search from each of its men
// and the trial of each answer, on a mid-game board with open lines, at depths 3 and 4. A frame
// at 60 frames a second lasts 16.7 ms; the turn runs within one frame. "Full" walks every path of
// the search (what it costs without valuing each position once), for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>

#include "bench/BenchEngine.h"
#include "minigames/set_b/Chess.h"

namespace {

struct ChessBench {
    ChessBench() {
        engine = StartBenchEngine(nullptr, nullptr);
        game = std::make_unique<CChess>();
        game->board.assign(CChess::kBoardSize, std::vector<CChess::Cell>(CChess::kBoardSize));
        for (int row = 0; row < CChess::kBoardSize; ++row)
            for (int column = 0; column < CChess::kBoardSize; ++column) {
                CChess::Cell& cell = game->board[static_cast<size_t>(row)][static_cast<size_t>(column)];
                cell.row = row;
                cell.column = column;
            }
        // Each side: king, queen, two bishops, two knights, four pawns.
        const std::tuple<int, bool, int, int> men[] = {
            {11, false, 0, 4}, {10, false, 3, 3}, {5, false, 0, 2}, {5, false, 2, 5}, {3, false, 0, 1},
            {3, false, 2, 2},  {1, false, 1, 0},  {1, false, 1, 1}, {1, false, 1, 6}, {1, false, 1, 7},
            {11, true, 7, 4},  {10, true, 5, 4},  {5, true, 7, 2},  {5, true, 5, 5},  {3, true, 7, 1},
            {3, true, 5, 2},   {1, true, 6, 0},   {1, true, 6, 1},  {1, true, 6, 6},  {1, true, 6, 7}};
        for (const auto& [kind, player, row, column] : men) {
            auto man = std::make_unique<CChess::Man>();
            *man = CChess::Man{nullptr, kind, player, row, column};
            game->CellAt(row, column)->man = man.get();
            game->men.push_back(std::move(man));
        }
    }
    ~ChessBench() {
        game->men.clear();
        game->board.clear();
        game.reset();
        SetCoreEngine(nullptr);
        engine->Release();
    }
    void ResetThreats() {
        for (auto& row : game->board)
            for (CChess::Cell& cell : row) cell.threat = 0.0f;
    }

    Engine* engine = nullptr;
    std::unique_ptr<CChess> game;
};

void BM_ChessOpponentTurn(benchmark::State& state) {
    ChessBench bench;
    bench.game->depth = static_cast<int>(state.range(0));
    bench.game->rememberPositions = state.range(1) != 0;
    for (auto _ : state) {
        bench.ResetThreats();
        benchmark::DoNotOptimize(bench.game->ChooseOpponentMove());
    }
    state.SetLabel(bench.game->rememberPositions ? "remembered" : "full");
}
BENCHMARK(BM_ChessOpponentTurn)
    ->Args({3, 1})
    ->Args({4, 1})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

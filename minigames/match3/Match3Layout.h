// The per-cell lists of a match-3 board, read from the six layout matrices of its description:
// every non-blank character of "words" starts one cell, in row-major order, and the other matrices
// are read at the same character positions.
#pragma once
#include <string>
#include <vector>

// What a cell is, as the layout stores it (the rules use the effective kind, CMatch3Board::GetCellKind).
enum BoardCellKind {
    kCellHole = 0,           // no cell: nothing rests in it or falls into it
    kCellPlain = 1,
    kCellCover = 2,          // a layer that holds its piece and takes the hits
    kCellCoverSpawn = 3,     // as 2, and makes a new piece whenever its piece is removed
    kCellUnder = 4,          // a layer under a free piece, hit whenever its piece is removed
    kCellStone = 5,          // holds a piece that never matches
    kCellGap = 6,            // holds no piece; swaps jump it while the divider shows
    kCellPlain7 = 7,
    kCellCollector = 8,      // with hits left: an "artefact" piece standing there is taken off
    kCellPlain9 = 9,
    kCellSkipped = 10,       // plays as plain, but a dragged line and the hint windows skip it
};

struct CellLayout {
    // The most characters of "words" read: the positions of a longer text describe no cell.
    static constexpr size_t kMaxLayoutChars = 4096;

    std::vector<int> kinds;       // "words"
    std::vector<int> hitsNeeded;  // "iterations_matrix"
    std::vector<int> hitsTaken;   // zero at start
    std::vector<int> bonus;       // "bonus_matrix": the hidden bonus's "index", 0 none
    std::vector<int> bonusState;  // 0 not paid, 1 being paid, 2 paid
    std::vector<int> alpha;       // "alpha_matrix": non-zero keeps the cell out of groups and matches
    std::vector<int> special;     // "spec_obj_matrix": special object code
    std::vector<int> fill;        // "matrix_fill": empty, or 0 for a cell left without a piece at start

    // Builds the lists. With `restore` (a saved state is applied) hits taken and bonus states are
    // kept as they are. A matrix shorter than "words" reads 0 where it ends, but a "matrix_fill"
    // shorter than "words" leaves the fill list empty.
    void Parse(const std::string& words, const std::string& iterations, const std::string& bonusMatrix,
               const std::string& alphaMatrix, const std::string& specialMatrix, const std::string& fillMatrix,
               bool restore);
    int Count() const { return static_cast<int>(kinds.size()); }
};

// The integer a text holds from position p on, read as the C library's atoi reads it (white space,
// a sign, digits), saturated at the int range; 0 at or past the end of the text.
int ReadLayoutInt(const std::string& text, size_t p);

// A tile of the two picture puzzles (55 tiles swapped in pairs, 57 tiles slid into a gap): the
// pieces of up to three pictures of one grid cell (0 at home, 1 elsewhere, 2 over or chosen), where
// it is drawn, its cell and its piece, the image shown and where it glides to; and the cutting of
// a grid of them from the pictures.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"

class SetTemplateGame;

struct PuzzleTile {
    static constexpr int kHome = 0, kElsewhere = 1, kOver = 2;

    std::vector<std::unique_ptr<Sprite>> m_vImages;
    engVector m_vPosition;
    int m_nCell = 0;
    int m_nPiece = 0;
    int m_nImage = 0;
    Sprite* m_pImage = nullptr;
    engVector m_vTarget;

    // Image n shown when the tile has it; otherwise nothing.
    void SetImage(int n);
    int ImageCount() const { return static_cast<int>(m_vImages.size()); }
};

// The grid the pictures cut into: columns, rows and the cell size in whole pixels. Empty (no
// cells) when the first picture is missing, a count is not 1 to 64, or a cell would be narrower
// or lower than a pixel.
struct PuzzleGrid {
    int columns = 0, rows = 0;
    int cellWidth = 0, cellHeight = 0;
    int Count() const { return columns * rows; }
};
PuzzleGrid MeasurePuzzleGrid(Sprite* picture, int columns, int rows);

// The three images of cell (column, row): each picture's piece of the cell, in the order given; a
// missing picture gives a copy of the first one's piece.
std::vector<std::unique_ptr<Sprite>> CutPuzzleImages(Sprite* const (&pictures)[3], const PuzzleGrid& grid, int column,
                                                     int row);

// The grid of the game's "Puzzle": its pictures ("inactive_image", "active_image", "over_image")
// looked up among the location's sprites and, when the first is there, cut cell by cell, row by
// row: `cell` takes each cell's images and place (field origin + "back_position" + its offset).
// A first picture that gives no grid is logged once through the game.
PuzzleGrid CutPuzzlePictures(SetTemplateGame& game,
                             const std::function<void(std::vector<std::unique_ptr<Sprite>>, const engVector&)>& cell);

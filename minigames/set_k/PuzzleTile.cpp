/*
 * Cuts up to three pictures into a grid of equal pieces and hands them out cell by cell for puzzle
 * tiles. CutPuzzlePictures looks the pictures up, has MeasurePuzzleGrid size the cells from the
 * first one and passes the pieces made by CutPuzzleImages to the caller's function.
 */
#include "minigames/set_k/PuzzleTile.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "world/WorldObjectRegistry.h"
#include "minigames/shared/SetTemplateGame.h"

namespace {
Sprite* PuzzleTilePicture(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(name);
}
}  // namespace

void PuzzleTile::SetImage(int n) {
    // A number out of range keeps the present image. m_pImage only borrows from m_vImages, so it
    // must be set again when those are replaced.
    if (n < 0 || n >= ImageCount()) return;
    m_nImage = n;
    m_pImage = m_vImages[static_cast<size_t>(n)].get();
}

PuzzleGrid MeasurePuzzleGrid(Sprite* picture, int columns, int rows) {
    PuzzleGrid grid;
    const int most = SetTemplateGame::kMostGridSide;
    // This also keeps zero counts away from the divisions below.
    if (!picture || columns < 1 || rows < 1 || columns > most || rows > most) return grid;
    const int width = static_cast<int>(picture->GetWidth()), height = static_cast<int>(picture->GetHeight());
    if (width / columns < 1 || height / rows < 1) return grid;
    grid.columns = columns;
    grid.rows = rows;
    // Whole division drops the rest: 205 pixels in 4 columns give cells of 51, and the last pixel
    // column is unused.
    grid.cellWidth = width / columns;
    grid.cellHeight = height / rows;
    return grid;
}

std::vector<std::unique_ptr<Sprite>> CutPuzzleImages(Sprite* const (&pictures)[3], const PuzzleGrid& grid, int column,
                                                     int row) {
    std::vector<std::unique_ptr<Sprite>> images;
    const float w = static_cast<float>(grid.cellWidth), h = static_cast<float>(grid.cellHeight);
    for (Sprite* picture : pictures) {
        // The first picture stands in for a missing one, so it must not be null itself.
        Sprite* from = picture ? picture : pictures[0];
        // The cell's rectangle within the picture, which may itself lie anywhere on its texture.
        images.push_back(std::make_unique<Sprite>(from->GetTexture(), from->texX + w * static_cast<float>(column),
                                                  from->texY + h * static_cast<float>(row), w, h));
    }
    return images;
}

PuzzleGrid CutPuzzlePictures(SetTemplateGame& game,
                             const std::function<void(std::vector<std::unique_ptr<Sprite>>, const engVector&)>& cell) {
    const TPuzzleDesc& puzzle = game.words.Puzzle;
    Sprite* const pictures[3] = {PuzzleTilePicture(puzzle.inactive_image), PuzzleTilePicture(puzzle.active_image),
                                 PuzzleTilePicture(puzzle.over_image)};
    // No first picture means an empty grid, without a log line.
    if (!pictures[0]) return {};
    const PuzzleGrid grid = MeasurePuzzleGrid(pictures[0], puzzle.field_data.width, puzzle.field_data.height);
    if (grid.Count() == 0) game.NoteBadData("the tile grid is empty or too large");
    const engVector origin = game.m_vFieldOrigin + puzzle.back_position;
    // An empty grid has no rows, so the function is not called.
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c)
            cell(CutPuzzleImages(pictures, grid, c, r),
                 origin + engVector{static_cast<float>(c * grid.cellWidth), static_cast<float>(r * grid.cellHeight)});
    return grid;
}

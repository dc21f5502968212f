#include "minigames/set_k/PuzzleTile.h"

#include <memory>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "minigames/shared/SetTemplateGame.h"

void PuzzleTile::SetImage(int n) {
    if (n < 0 || n >= ImageCount()) return;
    m_nImage = n;
    m_pImage = m_vImages[static_cast<size_t>(n)].get();
}

PuzzleGrid MeasurePuzzleGrid(Sprite* picture, int columns, int rows) {
    PuzzleGrid grid;
    const int most = SetTemplateGame::kMostGridSide;
    if (!picture || columns < 1 || rows < 1 || columns > most || rows > most) return grid;
    const int width = static_cast<int>(picture->GetWidth()), height = static_cast<int>(picture->GetHeight());
    if (width / columns < 1 || height / rows < 1) return grid;
    grid.columns = columns;
    grid.rows = rows;
    grid.cellWidth = width / columns;
    grid.cellHeight = height / rows;
    return grid;
}

std::vector<std::unique_ptr<Sprite>> CutPuzzleImages(Sprite* const (&pictures)[3], const PuzzleGrid& grid, int column,
                                                     int row) {
    std::vector<std::unique_ptr<Sprite>> images;
    const float w = static_cast<float>(grid.cellWidth), h = static_cast<float>(grid.cellHeight);
    for (Sprite* picture : pictures) {
        Sprite* from = picture ? picture : pictures[0];
        // The cell's rectangle within the picture, which may itself lie anywhere on its texture.
        images.push_back(std::make_unique<Sprite>(from->GetTexture(), from->texX + w * static_cast<float>(column),
                                                  from->texY + h * static_cast<float>(row), w, h));
    }
    return images;
}

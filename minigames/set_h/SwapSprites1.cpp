/*
 * Runs a number puzzle on two grids of equal layout: one holds the sprite ids of the tiles, the
 * other the numbers they show. A press on a tile either turns the numbers of its row or slides its
 * whole column, tiles and numbers together, depending on the row it stands in. After each press
 * the numbers are copied into the tiles' "brush" and CheckLines adds them up along eight lines, so
 * UpdateTileNumbers has to run between a grid change and that test. Highlights are rebuilt every
 * frame from the tile under the pointer.
 */
#include "minigames/set_h/SwapSprites1.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_h/FlowSchedule.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

// The lines of the centre square, in the order they are tested: the indicator and its three cells.
struct SwapSprites1Line {
    int indicator;
    // Each cell is {x, y}, column first: indicator 206 stands for the row y = 1, indicator 202 for
    // the column x = 1.
    int cells[3][2];
};
// Only cells 1 to 3 in each direction occur here; row 0 and column 0 never count towards a line.
constexpr SwapSprites1Line kSwapSprites1Lines[] = {
    {206, {{1, 1}, {2, 1}, {3, 1}}}, {207, {{1, 2}, {2, 2}, {3, 2}}}, {208, {{1, 3}, {2, 3}, {3, 3}}},
    {202, {{1, 1}, {1, 2}, {1, 3}}}, {203, {{2, 1}, {2, 2}, {2, 3}}}, {204, {{3, 1}, {3, 2}, {3, 3}}},
    {201, {{1, 1}, {2, 2}, {3, 3}}}, {205, {{1, 3}, {2, 2}, {3, 1}}},
};

// The sign is tested before the casts, as a negative index would turn into a huge unsigned one.
bool SwapSprites1Inside(const CSwapSprites_1::TileGrid& grid, int x, int y) {
    return x >= 0 && y >= 0 && static_cast<uint32_t>(x) < grid.width && static_cast<uint32_t>(y) < grid.height;
}

}  // namespace

// The sprites hold emitter handles, so the emitters are given back before the sprites go.
CSwapSprites_1::~CSwapSprites_1() {
    SetHintButtonState(0);
    DestroyRecordParticleEmitters(*this);
}

bool CSwapSprites_1::Init() { return TemplateGameInit(*this); }

bool CSwapSprites_1::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- the grids ----

CSwapSprites_1::TileGrid CSwapSprites_1::ParseGrid(const std::vector<std::string>& texts) {
    // Turns one text per row into numbers split at "|", ignoring white space. Empty fields are
    // dropped, not read as 0: "1| 2|| 3" gives 1, 2, 3. Rows and columns beyond kMostGridSide are
    // ignored.
    TileGrid grid;
    for (size_t r = 0; r < texts.size() && r < static_cast<size_t>(kMostGridSide); ++r) {
        std::vector<int> row;
        std::string field;
        auto flush = [&] {
            if (!field.empty() && row.size() < static_cast<size_t>(kMostGridSide)) row.push_back(FlowEntryInt(field));
            field.clear();
        };
        for (const char c : texts[r]) {
            if (std::isspace(static_cast<unsigned char>(c))) continue;
            if (c == '|') {
                flush();
            } else {
                field += c;
            }
        }
        // The last number has no "|" after it and would be lost without this call.
        flush();
        grid.width = std::max(grid.width, static_cast<uint32_t>(row.size()));
        grid.rows.push_back(row);
    }
    grid.height = static_cast<uint32_t>(grid.rows.size());
    // Short rows are filled with 0 to the widest one, so a check against width and height is
    // enough for every cell access.
    for (std::vector<int>& row : grid.rows) row.resize(grid.width, 0);
    return grid;
}

// Writes the form ParseGrid reads, such as "1| 2| 3", so a saved row comes back unchanged. The
// longest piece, a separator with a full negative int, needs 14 of the 16 bytes.
std::string CSwapSprites_1::RowText(const std::vector<int>& row) {
    std::string text;
    char number[16];
    for (size_t i = 0; i < row.size(); ++i) {
        std::snprintf(number, sizeof number, i == 0 ? "%d" : "| %d", row[i]);
        text += number;
    }
    return text;
}

// An id that is not in the grid yields {0, 0}, which a caller cannot tell from the real corner
// cell.
std::pair<int, int> CSwapSprites_1::FindTileCell(int id) const {
    for (uint32_t y = 0; y < m_TileGrid.height; ++y)
        for (uint32_t x = 0; x < m_TileGrid.width; ++x)
            if (m_TileGrid.rows[y][x] == id) return {static_cast<int>(x), static_cast<int>(y)};
    return {0, 0};
}

int CSwapSprites_1::GetTileId(int x, int y) const {
    return SwapSprites1Inside(m_TileGrid, x, y) ? m_TileGrid.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] : 0;
}

void CSwapSprites_1::SetTileId(int x, int y, int id) {
    if (SwapSprites1Inside(m_TileGrid, x, y)) m_TileGrid.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = id;
}

// Outside the grid the answer is -1, not 0 as for tile ids. SlideColumn uses it to notice the
// edge, so -1 must not be used as a number in the grid.
int CSwapSprites_1::GetValue(int x, int y) const {
    return SwapSprites1Inside(m_ValueGrid, x, y) ? m_ValueGrid.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] : -1;
}

void CSwapSprites_1::SetValue(int x, int y, int n) {
    if (SwapSprites1Inside(m_ValueGrid, x, y)) m_ValueGrid.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = n;
}

// CheckLines and the display work from "brush", not from the grid, so this follows every change of
// either grid.
void CSwapSprites_1::UpdateTileNumbers() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTileMutex) continue;
        const auto [x, y] = FindTileCell(sprite.id);
        sprite.brush = GetValue(x, y);
    }
}

void CSwapSprites_1::ShowTilesNormal() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTileMutex) SetRowImage(&sprite, kImageNormal);
}

// Both grids are read again from the description, which play leaves untouched; this is how Reset
// gets the starting layout back.
void CSwapSprites_1::ReadGrids() {
    m_TileGrid = ParseGrid(words.random_objects);
    m_ValueGrid = ParseGrid(words.strings);
    UpdateTileNumbers();
}

void CSwapSprites_1::ShowStartImages() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetRowImage(&sprite, kImageNormal);
}

// ---- the set-up ----

bool CSwapSprites_1::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprites again: their old emitters go first.
    DestroyRecordParticleEmitters(*this);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    ReadGrids();
    m_vStartPositions.clear();
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Recorded in sprite order for Reset, because column slides change the positions for good.
        m_vStartPositions.push_back(sprite.position);
        SetRowImage(&sprite, kImageNormal);
        // Without a particle service the sprites still get their start position and image.
        if (!particles) continue;
        if (sprite.particleFxEmitter < 0 && !sprite.particle_fx.empty()) sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        if (sprite.particleFxEmitter < 0) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        const engVector at = sprite.position + m_vFieldOrigin + sprite.particle_fx_delta;
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
    }
    m_pHoverSprite = nullptr;
    m_iState = kPlaying;
    StampGate();
    return read;
}

// Grids and positions go back together: a slide changes both, and restoring one alone would leave
// tiles drawn away from their cells.
void CSwapSprites_1::Reset() {
    ReadGrids();
    for (size_t i = 0; i < words.Sprites_Desc_States.size() && i < m_vStartPositions.size(); ++i)
        words.Sprites_Desc_States[i].position = m_vStartPositions[i];
    ShowStartImages();
    m_iState = kPlaying;
}

// ---- the rules ----

bool CSwapSprites_1::CheckLines() {
    // Indicators are cleared first and relit line by line. The loop does not stop at a failed
    // line, so every line that is right shows its light.
    ClearLineIndicators(*this);
    bool all = true;
    for (const SwapSprites1Line& line : kSwapSprites1Lines) {
        long long sum = 0;
        // A cell without a sprite adds nothing. With "max_count" 15, a line of 4, 9 and 2 is
        // right.
        for (const auto& cell : line.cells)
            if (const TSpriteStates* tile = GetSpriteById(GetTileId(cell[0], cell[1]))) sum += tile->brush;
        if (sum == static_cast<long long>(words.max_count)) {
            SetRowImage(GetSpriteById(line.indicator), kImageLit);
        } else {
            all = false;
        }
    }
    return all;
}

// Only numbers move here; the tiles keep their cells. Columns 0 and 1 turn the row left, the
// others right: 1 2 3 4 5 becomes 2 3 4 5 1 or 5 1 2 3 4.
void CSwapSprites_1::TurnRow(int x, int y) {
    const int width = static_cast<int>(m_ValueGrid.width);
    if (width <= 0) return;
    if (x < 2) {
        // The end number is kept aside because the loop overwrites its cell before it can be
        // placed at the other end.
        const int first = GetValue(0, y);
        for (int i = 0; i + 1 < width; ++i) SetValue(i, y, GetValue(i + 1, y));
        SetValue(width - 1, y, first);
    } else {
        const int last = GetValue(width - 1, y);
        for (int i = width - 1; i > 0; --i) SetValue(i, y, GetValue(i - 1, y));
        SetValue(0, y, last);
    }
}

// Moves a column one cell, away from the edge where the pushing tile stands. Going up, 0 4 5 6 7
// becomes 4 5 6 7 0. The cell at the far end is overwritten, so whatever it held leaves the grid.
void CSwapSprites_1::SlideColumn(int x, bool up) {
    const int height = static_cast<int>(m_TileGrid.height);
    const int edge = up ? height - 1 : 0;
    // Done before the shift, which empties the pushing tile's cell. Its "min_height" is the step
    // for the whole column, so the tiles keep their spacing.
    if (const TSpriteStates* pushing = GetSpriteById(GetTileId(x, edge))) {
        const float d = Finite(pushing->min_height);
        for (int row = 0; row < height; ++row)
            if (TSpriteStates* tile = GetSpriteById(GetTileId(x, row))) tile->position.y += up ? -d : d;
    }
    if (up) {
        for (int i = 0; i < height; ++i) {
            // Past the edge there is no number to take, and the last cell keeps the 0 written one
            // step earlier. Tile ids need no such test, since GetTileId already gives 0 there.
            if (GetValue(x, i + 1) != -1) {
                SetValue(x, i, GetValue(x, i + 1));
                SetValue(x, i + 1, 0);
            }
            SetTileId(x, i, GetTileId(x, i + 1));
            SetTileId(x, i + 1, 0);
        }
    } else {
        // Runs from the bottom up, so each cell is read before it is overwritten.
        for (int n = height - 1; n >= 0; --n) {
            if (GetValue(x, n - 1) != -1) {
                SetValue(x, n, GetValue(x, n - 1));
                SetValue(x, n - 1, 0);
            }
            SetTileId(x, n, GetTileId(x, n - 1));
            SetTileId(x, n - 1, 0);
        }
    }
}

void CSwapSprites_1::PointAt(TSpriteStates& tile, bool pressed) {
    // The flag keeps the sound from starting again in each frame the pointer rests on a tile.
    if (!m_bPlaceSoundPlayed) {
        PlayDataSoundOnce(tile.user_sound_place, "pSpriteTest->m_srPlaceSound.c_str()");
        m_bPlaceSoundPlayed = true;
    }
    const auto [x, y] = FindTileCell(tile.id);
    const int height = static_cast<int>(m_TileGrid.height);
    // Inner rows turn; the top and bottom rows slide their column, the bottom one up and the top
    // one down.
    if (y > 0 && y < height - 1) {
        if (pressed) TurnRow(x, y);
        for (uint32_t column = 0; column < m_TileGrid.width; ++column)
            SetRowImage(GetSpriteById(GetTileId(static_cast<int>(column), y)), kImageLit);
    } else {
        if (pressed) SlideColumn(x, y == height - 1);
        // Looked up after the slide, so the light falls on the tiles in their new cells.
        for (int row = 0; row < height; ++row) SetRowImage(GetSpriteById(GetTileId(x, row)), kImageLit);
    }
    if (!pressed) return;
    PlayDataSoundOnce(tile.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // Must come before CheckLines, which would otherwise add up the numbers from before the press.
    UpdateTileNumbers();
    if (CheckLines()) m_iState = kSolved;
}

// ---- the frame ----

void CSwapSprites_1::Update(float dt) {
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        const TemplatePointer pointer = ReadTemplatePointer();
        // (N): the pointer as it is.
        TSpriteStates* hovered = PickSpriteAt(pointer.at);
        SetCursorFromSprite(hovered);
        // Drops last frame's highlight; PointAt then lights the current row or column. Only tiles
        // are touched here, not the line indicators.
        ShowTilesNormal();
        m_pHoverSprite = hovered;
        // Completion is reported one input frame after the winning press, so the last move is
        // drawn first.
        if (m_iState == kSolved) {
            completeFlag = true;
        } else if (m_iState == kPlaying && hovered && hovered->mutex == kTileMutex) {
            PointAt(*hovered, pointer.pressed);
        }
    }
    AdvanceRecordParticleEmitters(*this, dt);
    StepHintButton();
}

void CSwapSprites_1::Render() { RenderSpritesTurnedWithEmitters(*this); }

// ---- state ----

std::optional<std::string> CSwapSprites_1::SaveState() {
    // Three parallel lists: sprite positions, tile id rows and number rows. "brush" is left out
    // because LoadState works it out from the grids.
    TVectorAndStrings state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.vectors.push_back(sprite.position);
    for (const std::vector<int>& row : m_TileGrid.rows) state.strings1.push_back(RowText(row));
    for (const std::vector<int>& row : m_ValueGrid.rows) state.strings2.push_back(RowText(row));
    return SaveObjectToXmlString(state, "Serialize");
}

bool CSwapSprites_1::LoadState(const char* text) {
    TVectorAndStrings state;
    // Unreadable text is refused before anything has changed.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    m_TileGrid = ParseGrid(state.strings1);
    m_ValueGrid = ParseGrid(state.strings2);
    UpdateTileNumbers();
    for (size_t i = 0; i < words.Sprites_Desc_States.size() && i < state.vectors.size(); ++i) {
        const engVector& at = state.vectors[i];
        // A position that is not finite or is too large is skipped, and that sprite keeps its
        // present place.
        if (std::isfinite(at.x) && std::isfinite(at.y) && std::fabs(at.x) <= kLargestNumber && std::fabs(at.y) <= kLargestNumber)
            words.Sprites_Desc_States[i].position = at;
    }
    ShowStartImages();
    return true;
}

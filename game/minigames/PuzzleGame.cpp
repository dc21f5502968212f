// The picture puzzle: its description and deal, the frame with selection, swaps, combo and time
// bonus, its drawing and its saved piece map.
#include "game/minigames/PuzzleGame.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/LocationRecords.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "flow/HintButton.h"
#include "flow/ScoreCounter.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/SaveRecords.h"
#include "player/VariantSet.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kRemainingCounterMode = 5;

int RandomIndex(int count) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Int(0, count - 1) : 0;
}

// The saved cells deal every cell of the n x n grid a different piece of it.
bool IsFullDeal(const std::map<FieldCell, int>& cells, int side) {
    if (side <= 0 || static_cast<int>(cells.size()) != side * side) return false;
    std::set<int> ids;
    for (const auto& [cell, id] : cells) {
        if (cell.first < 0 || cell.first >= side || cell.second < 0 || cell.second >= side) return false;
        if (id < 0 || id >= side * side || !ids.insert(id).second) return false;
    }
    return true;
}
}  // namespace

CPuzzleGame::CPuzzleGame() { findListKind = kRemainingCounterMode; }

CPuzzleGame::~CPuzzleGame() { SetHintButtonState(kHintButtonReady); }

bool CPuzzleGame::Init() {
    CFieldMiniGame::Init();
    sideMenu = GetGuiManager().GetDialog(kInterfaceLayout, "right_menu");
    doubleSwapBonus = ParamNumber(GetParam("double_swap_bonus"));
    bestTime = ParamNumber(GetParam("best_time"));
    secondBestTime = ParamNumber(GetParam("second_best_time"));
    bestBonus = ParamNumber(GetParam("best_bonus"));
    secondBestBonus = ParamNumber(GetParam("second_best_bonus"));
    noBonus = ParamNumber(GetParam("no_bonus"));
    timePerClick = ParamNumber(GetParam("time_per_click"));
    swapClickScore = ParamNumber(GetParam("click_score"));
    placeText = sideMenu ? sideMenu->GetControl("place_desc") : nullptr;
    if (placeText) placeText->SetText(LocalDescription());
    return true;
}

// ---- the description and the deal ----

Sprite* CPuzzleGame::PieceSource(const std::string& name) {
    return name.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(name);
}

bool CPuzzleGame::AcceptsField(const FieldGrid& grid, int segments) { return grid.IsWinnable(segments); }

bool CPuzzleGame::InitFromDescription(const std::string& fileName) {
    if (fileName.empty() || !AdmitDataPath(fileName, "Picture puzzle description")) return false;
    TPuzzleDesc read;
    if (!LoadXmlRecord(read, fileName.c_str(), "Puzzle")) return false;
    descriptionFile = fileName;
    puzzle = read;
    fieldObject = PieceSource(puzzle.over_back_image);
    if (!AdmitsPieceCount(fileName)) return false;
    const TMiniGameField& field = puzzle.field_data;
    if (!AcceptsField(FieldGrid(field), field.segments)) {
        LogGame("Picture puzzle %s: %d segments on a field of %d x %d cannot all be put home; the puzzle has no pieces",
                fileName.c_str(), field.segments, field.width, field.height);
        puzzle.field_data.segments = 0;
        return false;
    }
    return true;
}

bool CPuzzleGame::AdmitsPieceCount(const std::string& fileName) {
    if (puzzle.field_data.segments <= kMaxSegments) return true;
    LogGame("Game description %s: %d segments are more than the %d pieces a field is cut into; the field has no pieces",
            fileName.c_str(), puzzle.field_data.segments, kMaxSegments);
    puzzle.field_data.segments = 0;
    return false;
}

std::map<FieldCell, int> CPuzzleGame::BuildArrangement(const TMiniGameField& field) {
    std::map<FieldCell, int> cells;
    const int side = FieldGrid(field).side;
    const bool shuffled = IsShuffled();
    std::vector<int> candidates;
    for (int id = 0; id < field.segments; ++id) candidates.push_back(id);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const int own = row * side + column;
            bool removed = false;
            if (shuffled) {
                auto found = std::find(candidates.begin(), candidates.end(), own);
                if (found != candidates.end()) {
                    candidates.erase(found);
                    removed = true;
                }
            }
            if (candidates.empty()) {
                // Only the last cell can be left with its own piece alone: it trades with the first.
                cells[{column, row}] = cells[{0, 0}];
                cells[{0, 0}] = own;
                return cells;
            }
            const int count = static_cast<int>(candidates.size());
            const int pick = shuffled ? RandomIndex(count) : std::min(own, count - 1);
            cells[{column, row}] = candidates[pick];
            if (shuffled) candidates.erase(candidates.begin() + pick);
            if (removed) candidates.push_back(own);
        }
    return cells;
}

void CPuzzleGame::BuildPieceLayers(const std::map<FieldCell, int>& arrangement) {
    const TMiniGameField& field = puzzle.field_data;
    BuildPieces(field, arrangement, 0, PieceSource(puzzle.active_image));
    BuildPieces(field, arrangement, 1, PieceSource(puzzle.inactive_image));
    BuildPieces(field, arrangement, 2, PieceSource(puzzle.over_image));
}

void CPuzzleGame::NewPuzzle() {
    ClearPieces();
    BuildPieceLayers(BuildArrangement(puzzle.field_data));
}

void CPuzzleGame::Reset() {
    NewPuzzle();
    LayoutWords();
}

bool CPuzzleGame::LoadSceneFile(TGame* record) {
    CFieldMiniGame::LoadSceneFile(record);
    if (!record) return false;
    const bool read = InitFromDescription(TVariantSet(*record).GetName());
    NewPuzzle();
    LayoutWords();
    return read;
}

// ---- the state of the pieces ----

bool CPuzzleGame::IsComplete() {
    const FieldGrid grid(puzzle.field_data);
    for (const auto& [cell, piece] : pieces)
        if (!IsPieceHome(cell, piece.id, grid)) return false;
    return true;
}

bool CPuzzleGame::IsFlightTag(int pieceId) const {
    for (const TFieldEffect& flight : effects)
        if (flight.tag == pieceId) return true;
    return false;
}

int CPuzzleGame::CountPiecesInPlace() const {
    const FieldGrid grid(puzzle.field_data);
    int count = 0;
    for (const auto& [cell, piece] : pieces)
        if (IsPieceHome(cell, piece.id, grid) && !IsFlightTag(piece.id)) ++count;
    return count;
}

std::string CPuzzleGame::GetProgressText() {
    char text[64];
    std::snprintf(text, sizeof text, "(%d/%d)", CountPiecesInPlace(), puzzle.field_data.segments);
    return text;
}

int CPuzzleGame::TimeBonus(int seconds) const {
    if (seconds < bestTime) return bestBonus;
    if (seconds < secondBestTime) return secondBestBonus;
    return noBonus;
}

// ---- the frame ----

void CPuzzleGame::CheckFinishAchievements() {
    CheckAchievements(kAchievementEnd);
    CheckAchievements(kAchievementSpeed);
}

void CPuzzleGame::Update(float dt) {
    CFieldMiniGame::Update(dt);
    const bool buttonDown = GetLocationHost().KeyHeld(kLeftButton);
    if (placeText) placeText->SetVisible(true);
    const bool modal = GetGameWorldQueries().ModalDialogOpen();
    // The time bands count the puzzle's own play: the base frame above leaves the game's clock
    // still until the object phase.
    if (!completeFlag && !modal) totalElapsed += dt;
    completeFlag = IsComplete();
    if (completeFlag) {
        StopEffects();
        effects.clear();
        CheckFinishAchievements();
        completeFlag = !modal;
    }
    // A click meant for a dialog over the game never reaches the pieces.
    if (modal)
        hoveredPiece = -1;
    else
        HandlePointer(buttonDown);
    if (placeText) placeText->SetVisible(true);
    comboTimeLeft -= dt;
    if (comboTimeLeft <= 0.0f) swapCombo = 1;
    buttonWasDown = buttonDown;
    if (remainingObjectsControl && findListBox)
        remainingObjectsControl->SetText(
            ToWide(std::to_string(puzzle.field_data.segments - CountPiecesInPlace())));
    SetHintButtonState(completeFlag ? kHintButtonReady : kHintButtonDisabled);
}

void CPuzzleGame::HandlePointer(bool buttonDown) {
    float x = 0.0f, y = 0.0f;
    GetLocationHost().PointerPosition(&x, &y);
    const TMiniGameField& field = puzzle.field_data;
    const FieldCell cell = GridCellAtPoint({x, y}, field);
    hoveredPiece = -1;
    auto found = pieces.find(cell);
    if (found == pieces.end()) return;
    const int piece = found->second.id;
    const FieldGrid grid(field);
    const int index = GridIndexOfCell(cell.first, cell.second, grid.columns, grid.rows);
    if (!IsPieceMovable(index, piece)) return;
    hoveredPiece = piece;
    if (!buttonWasDown || buttonDown) return;
    if (IsOtherPiece(piece))
        SwapWithSelected(piece);
    else
        selectedPiece = selectedPiece == piece ? -1 : piece;
}

void CPuzzleGame::SwapWithSelected(int pieceId) {
    PlaySoundNamed(puzzle.user_sound1);
    const int home = PlayOperation(selectedPiece, pieceId, puzzle.field_data);
    if (home > 0) {
        if (home > 1) ++swapCombo;
        if (ScoresSwaps())
            GetScoreCounter().Add((home >= 2 ? doubleSwapBonus : 0) + swapCombo * swapClickScore, false);
        ++swapCombo;
        comboTimeLeft = static_cast<float>(timePerClick);
    }
    if (IsComplete()) {
        GetScoreCounter().Add(TimeBonus(GetElapsedSeconds()), false);
        CheckFinishAchievements();
    }
    selectedPiece = -1;
}

// ---- drawing ----

bool CPuzzleGame::GetFieldObject(Sprite*& sprite, engVector& position) {
    sprite = PieceSource(puzzle.back_image);
    position = puzzle.field_data.position + puzzle.back_position;
    return sprite != nullptr;
}

void CPuzzleGame::Render() {
    CFieldMiniGame::Render();
    const FieldGrid grid(puzzle.field_data);
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    for (const auto& [cell, piece] : pieces) {
        if (!effectsArrived && IsFlightTag(piece.id)) continue;
        int layer = IsPieceHome(cell, piece.id, grid) ? 0 : 1;
        if (piece.id == hoveredPiece || piece.id == selectedPiece) layer = 2;
        auto sprite = piece.layers.find(layer);
        if (sprite == piece.layers.end() || !sprite->second) continue;
        const engVector at = grid.CellOrigin(cell.first, cell.second);
        RenderSprite(sprite->second.get(), at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    RenderEffects();
    if (fieldObject) {
        const engVector at = puzzle.field_data.position + puzzle.over_back_position;
        RenderSprite(fieldObject, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

// ---- the saved game record ----

bool CPuzzleGame::SetDescriptionFields(GameStateRecord& record) { return WriteStateIntoRecord(record); }

bool CPuzzleGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    // The record's scene texts hold this game's own state (SetDescriptionFields writes no scene),
    // so the location's scene restore has nothing to read here. Without a state there is nothing
    // to restore: the scene file's deal follows.
    if (record.m_srText3.empty() || !InitFromDescription(record.m_srNameDescGlobal)) return false;
    savedCells.clear();
    bool loaded = LoadState(record.m_srText3.c_str());
    if (loaded && !IsFullDeal(savedCells, FieldGrid(puzzle.field_data).side)) {
        LogGame("Picture puzzle %s: the saved pieces do not fill the grid; the pieces are dealt anew",
                descriptionFile.c_str());
        loaded = false;
    }
    if (loaded) {
        ClearPieces();
        BuildPieceLayers(savedCells);
    }
    LayoutWords();
    return loaded;
}

// ---- the sliding tiles ----

namespace {
// The deal row by row: the piece of cell index r * side + c (-1 where no cell is dealt).
std::vector<int> TilesRowByRow(const std::map<FieldCell, int>& arrangement, int side) {
    std::vector<int> tiles(static_cast<size_t>(side) * side, -1);
    for (const auto& [cell, id] : arrangement)
        if (cell.first >= 0 && cell.first < side && cell.second >= 0 && cell.second < side)
            tiles[static_cast<size_t>(cell.second) * side + cell.first] = id;
    return tiles;
}
}  // namespace

bool CTag::AcceptsField(const FieldGrid& grid, int segments) {
    // Without the gap piece no tile can move.
    return grid.IsWinnable(segments) && segments > kGapPiece;
}

int CTag::PlayOperation(int a, int b, const TMiniGameField& field) {
    PlaySoundNamed(kOperationSound);
    const FieldCell* gap = nullptr;
    const FieldCell* tile = nullptr;
    for (const auto& [cell, piece] : pieces) {
        if (piece.id == kGapPiece) gap = &cell;
        if (piece.id == b) tile = &cell;
    }
    if (!gap) return CFieldMiniGame::PlayOperation(a, b, field);
    if (b == kGapPiece) return 0;
    if (tile) {
        const int columns = std::abs(gap->first - tile->first), rows = std::abs(gap->second - tile->second);
        if (columns == rows || columns > 1 || rows > 1) return 0;
    }
    return CFieldMiniGame::PlayOperation(kGapPiece, b, field);
}

void CTag::NewPuzzle() {
    ClearPieces();
    std::map<FieldCell, int> deal = BuildArrangement(puzzle.field_data);
    MakeSolvable(deal, FieldGrid(puzzle.field_data).side);
    BuildPieceLayers(deal);
}

bool CTag::IsSolvable(const std::map<FieldCell, int>& arrangement, int side) {
    const std::vector<int> tiles = TilesRowByRow(arrangement, side);
    const int count = static_cast<int>(tiles.size());
    const auto gap = std::find(tiles.begin(), tiles.end(), kGapPiece);
    if (gap == tiles.end() || kGapPiece >= count) return true;
    // Each slide is one exchange and moves the gap one cell: a deal can be slid home when the
    // parity of its permutation equals that of the gap's distance from its home.
    std::vector<bool> seen(tiles.size(), false);
    int cycles = 0;
    for (int start = 0; start < count; ++start) {
        if (seen[start]) continue;
        ++cycles;
        for (int at = start; at >= 0 && at < count && !seen[at]; at = tiles[at]) seen[at] = true;
    }
    for (bool visited : seen)
        if (!visited) return true;  // not a permutation of the cells: not a deal of this game
    const int gapIndex = static_cast<int>(gap - tiles.begin());
    const int distance = std::abs(gapIndex % side - kGapPiece % side) + std::abs(gapIndex / side - kGapPiece / side);
    return (count - cycles) % 2 == distance % 2;
}

bool CTag::MakeSolvable(std::map<FieldCell, int>& arrangement, int side) {
    if (side <= 0 || IsSolvable(arrangement, side)) return false;
    auto indexOf = [side](const FieldCell& cell) { return cell.second * side + cell.first; };
    for (auto first = arrangement.begin(); first != arrangement.end(); ++first) {
        if (first->second == kGapPiece) continue;
        for (auto second = std::next(first); second != arrangement.end(); ++second) {
            if (second->second == kGapPiece) continue;
            if (first->second == indexOf(second->first) || second->second == indexOf(first->first)) continue;
            std::swap(first->second, second->second);
            return true;
        }
    }
    return false;
}

/*
 * Runs peg solitaire on scene objects whose state numbers are the board's only record of pieces.
 * ResolveObjects reads the layout, geometry and state list, InitGame fills the key-to-object map,
 * and UpdateGame then steps through choosing, jumping, resetting or solving according to phase.
 * StepPlay records a landing cell and StepJump carries the jump out on a later update, then looks
 * for remaining jumps. A reset passes through OnReset, which empties the map so that the next
 * InitGame builds it again, and ends in InitGameAgain.
 */
#include "minigames/set_d/ZenCheckers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameMath.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kZenCheckersGeometryCount = 6;

// The lose dialog's close asks for the reset that lays the board out again.
void ZenCheckersAskReset(uintptr_t, uintptr_t game) {
    // Only the phase changes inside the dialog's callback; the reset itself is requested by the
    // next UpdateGame.
    reinterpret_cast<CZenCheckers*>(game)->phase = CZenCheckers::kResetAsked;
}

// The integers of every text of the list, cut at "|", taken together.
std::vector<int> ZenCheckersIntsOf(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    for (const std::string& text : texts) SplitToInts(numbers, text, "|");
    return numbers;
}

}  // namespace

void CZenCheckers::ResolveObjects() {
    // Emptied first, so a group absent from the data leaves blank values instead of those of an
    // earlier reading.
    soundsParam = mapGenerator = mapCell = TParam{};
    FindParamGroup(behavior.params, "Sounds", soundsParam);
    FindParamGroup(behavior.params, "MapGenerator", mapGenerator);
    TParam lose;
    FindParamGroup(behavior.params, "LoseDialog", lose);
    KeepLoseDialog(loseDialogControl, lose.value, ZenCheckersAskReset);
    layout.clear();
    SplitToInts(layout, mapGenerator.value, "|");
    FindParamGroup(behavior.params, "MapCell", mapCell);
    templateCell = GetWorldObjectRegistry().FindObjectByDescriptionName(mapCell.value, this);
    if (templateCell) {
        const std::vector<int> geometry = ZenCheckersIntsOf(mapGenerator.actions);
        // With any other count the geometry keeps its values, which start at 0, and MakeCells then
        // wants 0 cells. The numbers may be spread over several texts: "10|20" and "64|64|8|8"
        // make six.
        if (geometry.size() == kZenCheckersGeometryCount) {
            originX = static_cast<float>(geometry[0]);
            originY = static_cast<float>(geometry[1]);
            stepX = static_cast<float>(geometry[2]);
            stepY = static_cast<float>(geometry[3]);
            columns = static_cast<float>(geometry[4]);
            rows = static_cast<float>(geometry[5]);
        }
        // Filled only while empty, so resolving again after a reset keeps the list already read.
        if (cellStates.empty()) SplitToInts(cellStates, mapCell.value2, "|");
        PuzzleBase::ResolveObjects();
    }
}

bool CZenCheckers::Skip() {
    // Without the template the set-up resolved neither the conditions nor the final object, and the
    // base's skip could not end the game: the skip resolves them and ends the game solved.
    if (!templateCell) {
        PuzzleBase::ResolveObjects();
        const std::string reason = "the template cell \"" + mapCell.value + "\" of \"MapCell\" names no object";
        SolveForMissingData(reason.c_str());
        return true;
    }
    return PuzzleBase::Skip();
}

void CZenCheckers::MakeCells(const std::vector<CWorldObject*>& collected, std::map<int, CWorldObject*>& out) {
    // Without the clamp two negative sizes would multiply to a positive count, -3 by -4 giving 12.
    // The product is taken in 64 bits before it is compared with the limit.
    const long long wanted = static_cast<long long>(std::max(0.0f, columns)) * static_cast<long long>(std::max(0.0f, rows));
    // A short layout cuts the board: 8 by 8 with 33 entries creates 33 cells.
    const long long size = std::min<long long>(wanted, static_cast<long long>(layout.size()));
    // Fewer than two objects of the name means there is at most the template, so cells must be
    // created. After a reset forceCreation demands new ones whatever was collected.
    if (collected.size() < 2 || forceCreation) {
        if (size > kMostCells) {
            const TGame* game = GetDescription();
            CoreLog("Mini-game %s: a board of %lld cells is more than %ld; no board", game ? game->path.c_str() : "?",
                    size, kMostCells);
            return;
        }
        THidingObjectDesc* desc = templateCell->GetDescription();
        const std::string name = desc ? desc->name : std::string();
        for (int key = 0; key < size; ++key) {
            // With 5 columns, key 7 is column 2, row 1; a step of 40 and an origin of 100 put its
            // x at 180.
            const auto [column, row] = CellOfIndex(key, columns, rows);
            const engVector at{stepX * column + originX, stepY * row + originY};
            CWorldObject* cell = CreateObjectAt(name, at, this);
            // A failed creation leaves its key out of the map, which is why neighbours are looked
            // up with find.
            if (!cell) continue;
            cell->SetPosition(at.x, at.y);
            out[key] = cell;
        }
    } else {
        int key = 0;
        for (CWorldObject* object : collected) {
            // The template shares the cells' name and is collected with them, but it is not part
            // of the board.
            if (object == templateCell) continue;
            if (key >= wanted) break;
            out[key++] = object;
        }
    }
    // A layout shorter than the collected cells leaves the rest empty.
    for (const auto& [key, cell] : out)
        SetRole(cell, static_cast<size_t>(key) < layout.size() && layout[static_cast<size_t>(key)] == 1
                          ? kPiece
                          : static_cast<int>(cellStates.size()) - 1);
}

void CZenCheckers::InitGame() {
    BeginSetUp();
    // A filled map is kept as it is, so calling this again does not rebuild a running board.
    if (!cells.empty() || !templateCell) return;
    std::vector<CWorldObject*> collected;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(mapCell.value, collected, this);
    std::map<int, CWorldObject*> made;
    // With building off, the collected objects just get keys in their order and keep their states;
    // MakeCells would set them back to the start layout.
    if (!buildCells) {
        int key = 0;
        for (CWorldObject* object : collected)
            if (object != templateCell) made[key++] = object;
    } else {
        MakeCells(collected, made);
        buildCells = forceCreation = false;
    }
    cells = std::move(made);
}

void CZenCheckers::OnReset() {
    // The registry has dropped the cells with the game's other objects.
    cells.clear();
    // The template pointer goes too, so ResolveObjects has to find it again before InitGame can
    // make cells.
    selectedPiece = targetCell = templateCell = nullptr;
    buildCells = forceCreation = true;
}

void CZenCheckers::InitGameAgain() {
    // Leaving kResetAsked matters here, because UpdateGame requests a reset on each update in that
    // phase.
    phase = kPlay;
    selectedPiece = targetCell = nullptr;
}

int CZenCheckers::RoleOf(CWorldObject* cell) const {
    if (!cell) return static_cast<int>(cellStates.size());
    // With the states "5|6|7|8", state 7 gives role 2 and an unlisted 9 gives 4. If a number is
    // listed twice, the earlier role wins.
    const auto found = std::find(cellStates.begin(), cellStates.end(), cell->GetStateIndex());
    return static_cast<int>(found - cellStates.begin());
}

void CZenCheckers::SetRole(CWorldObject* cell, int role) {
    if (!cell || role < 0 || static_cast<size_t>(role) >= cellStates.size()) return;
    cell->IterateState(cellStates[static_cast<size_t>(role)], false);
}

int CZenCheckers::KeyOf(CWorldObject* cell) const {
    for (const auto& [key, object] : cells)
        if (object == cell) return key;
    return 0;
}

// A lit landing place counts as well, since its role is below kEmpty. A total of 1 still means one
// piece, because a landing is lit only when there is a selected piece and another to jump over.
int CZenCheckers::CountPieces() const {
    int count = 0;
    for (const auto& [key, cell] : cells)
        if (RoleOf(cell) < kEmpty) ++count;
    return count;
}

void CZenCheckers::ClearLandings() {
    if (cellStates.size() < 4) return;
    for (const auto& [key, cell] : cells)
        if (RoleOf(cell) == kLanding) SetRole(cell, kEmpty);
}

int CZenCheckers::JumpTarget(int key, int direction) const {
    // The tests use column and row, not the key alone, so a jump cannot wrap into the next row.
    // With 5 columns, key 7 (column 2, row 1) reaches 9 to the right, while key 8 gives -1 instead
    // of 10.
    const auto [c, r] = CellOfIndex(key, columns, rows);
    const int64_t width = static_cast<int64_t>(columns);
    int64_t target = -1;
    switch (direction) {
        case 0: target = c - 2 >= 0 ? key - 2 : -1; break;
        case 1: target = c + 2 < columns ? key + 2 : -1; break;
        case 2: target = r - 2 >= 0 ? key - 2 * width : -1; break;
        case 3: target = r + 2 < rows ? key + 2 * width : -1; break;
        default: break;
    }
    // Keys are ints: a cell beyond them is off the board.
    return target >= 0 && target <= INT32_MAX ? static_cast<int>(target) : -1;
}

void CZenCheckers::LightLandings(int key) {
    ClearLandings();
    for (int direction = 0; direction < 4; ++direction) {
        const int target = JumpTarget(key, direction);
        if (target < 0) continue;
        // The midpoint of two keys two cells apart is the cell between them: 7 and 17 on 5 columns
        // give 12, directly below 7.
        const auto over = cells.find((key + target) / 2), to = cells.find(target);
        if (over == cells.end() || to == cells.end()) continue;
        if (RoleOf(over->second) == kPiece && RoleOf(to->second) == kEmpty) SetRole(to->second, kLanding);
    }
}

int CZenCheckers::CountJumps() {
    int jumps = 0;
    const int size = static_cast<int>(cells.size());
    for (int key = 0; key < size; ++key) {
        // Needed before the landing test, which accepts kEmpty alone: a place still lit from the
        // last selection would hide a jump.
        ClearLandings();
        const auto from = cells.find(key);
        if (from == cells.end() || RoleOf(from->second) != kPiece) continue;
        for (int direction = 0; direction < 4; ++direction) {
            const int target = JumpTarget(key, direction);
            if (target < 0) continue;
            const auto over = cells.find((key + target) / 2), to = cells.find(target);
            if (over != cells.end() && to != cells.end() && RoleOf(over->second) == kPiece &&
                RoleOf(to->second) == kEmpty)
                ++jumps;
        }
    }
    return jumps;
}

void CZenCheckers::PlaySound(const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !name.empty()) sounds->Play(name, false, label);
}

void CZenCheckers::StepPlay() {
    // Checked before the pointer is read, so the board is solved on the first update after the
    // last jump, without another press.
    if (CountPieces() == 1) {
        phase = kSolved;
        return;
    }
    const PointerFrame pointer = ReadPointer();
    CWorldObject* under = pointer.under;
    // Every cell carries the template's name: the template itself is passed over, not its copies.
    if (!pointer.held || !under || under == selectedPiece || under == templateCell) return;
    const int role = RoleOf(under);
    if (role == kPiece || role == kSelected) {
        PlaySound(soundsParam.value, "m_SoundsParam.m_Value.c_str()");
        // The former piece gets its normal state back before the new one is marked, so that no
        // more than one shows as selected.
        if (selectedPiece) SetRole(selectedPiece, kPiece);
        selectedPiece = under;
        SetRole(under, kSelected);
        LightLandings(KeyOf(under));
    } else if (role == kLanding && selectedPiece) {
        targetCell = under;
        phase = kJump;
    }
}

void CZenCheckers::StepJump() {
    if (!targetCell || !selectedPiece) return;
    PlaySound(soundsParam.value2, "m_SoundsParam.m_Value2.c_str()");
    SetRole(targetCell, kPiece);
    SetRole(selectedPiece, kEmpty);
    // Found from the two keys, so this must come before the pointers are cleared.
    const auto over = cells.find((KeyOf(selectedPiece) + KeyOf(targetCell)) / 2);
    if (over != cells.end() && cellStates.size() >= 4) SetRole(over->second, kEmpty);
    selectedPiece = targetCell = nullptr;
    phase = kPlay;
    // The order counts: CountJumps also puts the unused landing places out, and CountPieces would
    // otherwise include them. A single piece has no jump either, but that is a win, which StepPlay
    // picks up on the next update.
    if (CountJumps() != 0 || CountPieces() == 1) return;
    // With a dialog the phase stays kPlay until its close callback sets kResetAsked.
    if (loseDialog) loseDialog->Show();
    else phase = kResetAsked;
}

void CZenCheckers::UpdateGame(float) {
    switch (phase) {
        case kPlay: StepPlay(); break;
        case kJump: StepJump(); break;
        case kResetAsked: RequestReset(); break;
        case kSolved: Solve(); break;
        default: break;
    }
}

/*
 * Runs a memory game on a board of numbered cells: the path is shown cell by cell, the other cells
 * are then covered too, and the player figure has to walk the path from memory. UpdateGame is a
 * phase machine that does one small step per call, and the pause phases lead back to the step that
 * set them. The counter next is shared: showing counts it up, hiding puts it back to 1, and
 * walking compares each entered cell with it. A finished path resets the board and builds the next
 * level, until the list of levels runs out.
 */
#include "minigames/set_b/RepeatPath.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kRepeatPathStateRoot = "Serialize";

}  // namespace

// walk holds indices into cells, so the two are emptied together. BuildLevel looks the player up
// again.
void CRepeatPath::Clear() {
    cells.clear();
    walk.clear();
    player = nullptr;
}

// The level is left alone, so a restart begins the current level again and not the first. The
// groups are emptied before the lookup, so that no values of an earlier start remain.
void CRepeatPath::InitGame() {
    BeginSetUp();
    phase = kShowing;
    Clear();
    addParams = soundParams = playerParams = fieldParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Player", playerParams);
    FindParamGroup(behavior.params, "Field", fieldParams);
    KeepLoseDialog(dialog, addParams.value5, RestartAfterLoseDialog);
    BuildLevel();
}

// Levels count from 1 and read entry level - 1 of the lists; with two entries, level 3 means the
// game is won. Cells are appended, so callers run Clear first.
void CRepeatPath::BuildLevel() {
    if (level > static_cast<long>(fieldParams.actions.size())) {
        Solve();
        phase = kWon;
        return;
    }
    indicator = FindObject(playerParams.value5);
    if (indicator) indicator->SetState(level, false);
    next = 1;
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(fieldParams.value, objects, this);
    std::vector<int> numbers;
    SplitToInts(numbers, TextAt(fieldParams.actions, level - 1), "|");
    // For the start cell, x is the row and y the column.
    const engVector start = PointAt(playerParams.points, level - 1);
    player = FindObject(playerParams.value);
    if (player) player->SetState(1, false);
    const float width = fieldParams.vec_val1.y;
    const long rowLength = static_cast<long>(width);
    // A row length below 1 gives no board at all.
    if (rowLength < 1) {
        if (!numbers.empty()) {
            const TGame* game = GetDescription();
            CoreLog("Mini-game %s: the row length (\"Field\" \"vec_val1\" y) is below 1: no board",
                    game ? game->path.c_str() : "?");
        }
        phase = kShowing;
        return;
    }
    // A number without an object, or an object without a number, is left out.
    const size_t count = std::min(numbers.size(), objects.size());
    // Every record's cell is laid out; only whole rows join the board, and a row length that is no
    // whole number makes none.
    const size_t onBoard =
        static_cast<float>(rowLength) == width ? count - count % static_cast<size_t>(rowLength) : 0;
    for (size_t k = 0; k < count; ++k) {
        // Row and column come from the place in the list: with a row length of 3, index 7 gives
        // row 2, column 1. They are floats, but hold whole numbers, so they can be compared
        // exactly later on.
        RepeatPathCell record{objects[k], 1, numbers[k], static_cast<float>(static_cast<long>(k) / rowLength),
                              static_cast<float>(static_cast<long>(k) % rowLength)};
        const engVector at{fieldParams.vec_val2.x + record.column * fieldParams.vec_val3.x,
                           fieldParams.vec_val2.y + record.row * fieldParams.vec_val3.y};
        record.cell->SetPosition(at.x, at.y);
        record.cell->SetState(1, false);
        if (record.row == start.x && record.column == start.y) {
            playerRow = record.row;
            playerColumn = record.column;
            if (player) {
                // The offset places the figure on the cell. Its base position is set as well,
                // since that is the goal WalkStep moves it to.
                const engVector there = at + playerParams.vec_val1;
                player->SetPosition(there.x, there.y);
                *player->GetBasePosition() = there;
            }
            // Only the object gets state 3; record.state stays 1. HideStep thus passes over the
            // start cell, and ResetStep has to look at both values.
            record.cell->SetState(3, false);
        }
        // With 11 records and a row length of 4, eight join the board. The last three are placed,
        // but take no part in showing, clicking or the test for the end of the path.
        if (k < onBoard) cells.push_back(record);
    }
    phase = kShowing;
}

// Only the level is kept; cells shown or walked within it are not.
std::optional<std::string> CRepeatPath::SaveState() {
    TSerializeIntArray state;
    state.int_array.push_back(level);
    return SaveObjectToXmlString(state, kRepeatPathStateRoot);
}

// Sets the level without building the board. Text that reads well but has no number returns true
// and leaves the level as it is.
bool CRepeatPath::LoadState(const std::string& text) {
    TSerializeIntArray state;
    if (text.empty() || !LoadObjectFromXmlString(state, text.c_str())) return false;
    // A level below the first starts at the first.
    if (!state.int_array.empty()) level = std::max(state.int_array.front(), 1);
    return true;
}

void CRepeatPath::PlaySoundNamed(const std::string& name, const char* label) {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

// The step that enters a pause sets timer to 0. The time must be strictly exceeded: for "0.5" and
// updates of 0.25, the third one moves on.
bool CRepeatPath::Pause(float dt, const std::string& seconds, int then) {
    timer += dt;
    if (!(NumberOf(seconds) < timer)) return false;
    phase = then;
    return true;
}

// Shows one cell per call and goes on after a pause. The first number not found ends the showing:
// with 1, 2 and 4 on the board, 4 is not shown. Of two cells with the same number only the first
// is.
void CRepeatPath::ShowStep() {
    for (RepeatPathCell& record : cells) {
        if (record.number != next || record.state == 2) continue;
        PlaySoundNamed(soundParams.value3, "m_SoundParam.m_Value3.c_str()");
        record.cell->SetState(2, false);
        record.state = 2;
        timer = 0.0f;
        ++next;
        phase = kShowPause;
        return;
    }
    phase = kHiding;
}

// Puts the cells off the path, numbered below 1, into the same state 2 as the shown ones, one per
// pause, so the path no longer stands out.
void CRepeatPath::HideStep() {
    for (RepeatPathCell& record : cells) {
        if (record.number >= 1 || record.cell->GetStateIndex() != 1) continue;
        record.cell->SetState(2, false);
        record.state = 2;
        timer = 0.0f;
        phase = kHidePause;
        return;
    }
    // Showing has counted next past the path; the walk starts from 1 again.
    next = 1;
    phase = kTurn;
}

// Turns the cells back one per pause. A cell is done when both its record and its object say 1, as
// walked cells and the start cell have an object in state 3. When none is left, the next level is
// built.
void CRepeatPath::ResetStep() {
    for (RepeatPathCell& record : cells) {
        if (record.state == 1 && record.cell->GetStateIndex() == 1) continue;
        record.cell->SetState(1, false);
        record.state = 1;
        timer = 0.0f;
        phase = kResetPause;
        return;
    }
    Clear();
    ++level;
    BuildLevel();
}

long CRepeatPath::CellIndexOf(const CWorldObject* object) const {
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].cell == object) return static_cast<long>(i);
    return -1;
}

// Stores the goal in the player's base position. The index must be valid and the player present;
// both callers see to that.
void CRepeatPath::AimAt(size_t index) {
    const engVector at = *cells[index].cell->GetPosition() + playerParams.vec_val1;
    *player->GetBasePosition() = at;
}

// Accepts a cell in the player's row or column, at any distance. The player's own cell and
// diagonal ones leave the phase at kTurn.
void CRepeatPath::Click(CWorldObject* clicked) {
    walk.clear();
    const long found = CellIndexOf(clicked);
    // Without a player there is nobody to walk.
    if (found < 0 || !player) return;
    const RepeatPathCell& target = cells[static_cast<size_t>(found)];
    const bool sameColumn = target.column == playerColumn && target.row != playerRow;
    const bool sameRow = target.row == playerRow && target.column != playerColumn;
    if (!sameColumn && !sameRow) return;
    // From the clicked cell toward the player: the cell next to the player ends up last.
    const float step = sameColumn ? (target.row < playerRow ? 1.0f : -1.0f) : (target.column < playerColumn ? 1.0f : -1.0f);
    // With the player in column 0 and a click on column 3 of the same row, walk receives columns
    // 3, 2, 1. WalkStep takes from the back, so column 1 is entered first.
    float row = target.row, column = target.column;
    // Rows and columns are whole numbers of the board: the steps meet the player's cell.
    for (size_t guard = 0; (row != playerRow || column != playerColumn) && guard <= cells.size(); ++guard) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].row == row && cells[i].column == column) walk.push_back(i);
        (sameColumn ? row : column) += step;
    }
    if (walk.empty()) return;
    AimAt(walk.back());
    phase = kWalking;
}

void CRepeatPath::Lose() {
    PlaySoundNamed(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
    // The walk stays on the wrong cell: until the dialog's close builds the level again (a close
    // without a result shows it again), every step loses again.
    if (loseDialog)
        loseDialog->Show();
    else
        InitGameAgain();
}

void CRepeatPath::WalkStep() {
    if (!player || walk.empty()) {
        phase = kTurn;
        return;
    }
    engVector at = *player->GetPosition();
    const engVector goal = *player->GetBasePosition();
    // value3 is the distance per update and is not scaled by dt here. The arrival test below is
    // exact, so it depends on the move ending precisely on the goal.
    MoveTowards(at, goal, NumberOf(addParams.value3));
    player->SetPosition(at.x, at.y);
    if (at.x != goal.x || at.y != goal.y) return;
    RepeatPathCell& entered = cells[walk.back()];
    // Each cell on the way is checked, not just the clicked one: a click three cells away succeeds
    // only if the numbers passed follow one another from next.
    if (entered.number != next) {
        Lose();
        return;
    }
    PlaySoundNamed(soundParams.value, "m_SoundParam.m_Value.c_str()");
    entered.cell->SetState(3, false);
    // The next click measures its row and column from here, so the position follows cell by cell.
    playerRow = entered.row;
    playerColumn = entered.column;
    walk.pop_back();
    ++next;
    if (!walk.empty()) {
        AimAt(walk.back());
        return;
    }
    bool more = false;
    // The path is over when no cell on the board has a number of next or more: after entering 5 as
    // the highest, next is 6 and nothing is left.
    for (const RepeatPathCell& record : cells) more |= record.number >= next;
    if (more) {
        phase = kTurn;
        return;
    }
    phase = kResetting;
    PlaySoundNamed(soundParams.value4, "m_SoundParam.m_Value4.c_str()");
}

void CRepeatPath::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    // A closed gate stops everything, including the timers of the pauses.
    if (!InputGateOpen()) return;
    switch (phase) {
        case kShowing: ShowStep(); break;
        case kShowPause: Pause(dt, addParams.value, kShowing); break;
        case kHiding: HideStep(); break;
        case kHidePause: Pause(dt, addParams.value2, kHiding); break;
        case kTurn:
            // Presses are taken in this phase alone, so a click during showing or walking is
            // dropped and not queued.
            if (pointer.pressed && !pointer.overInterface && pointer.under) Click(pointer.under);
            break;
        case kWalking: WalkStep(); break;
        case kResetting: ResetStep(); break;
        case kResetPause: Pause(dt, addParams.value4, kResetting); break;
        default: break;
    }
}

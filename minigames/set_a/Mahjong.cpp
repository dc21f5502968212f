/*
 * Builds a layout of levels, rows and tiles from the behaviour data, then shrinks it as pairs are
 * clicked or the skip runs. InitGame gathers the spawned objects, LayOutLevel places them into
 * rows, and the rows are then sorted by x so that front and back are the true left and right ends.
 * UpdateGame drives the rest: it passes clicks on free tiles to HandleClick, or removes one tile
 * per pause while skipping. The layout holds plain pointers to objects it does not own, so it must
 * be cleared before those objects are destroyed. An empty layout is what ends a played game.
 */
#include "minigames/set_a/Mahjong.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

constexpr const char* kMahjongLevelGroup = "Level";

// The tile's glow: a sprite object shows its hover look fully while it is set.
void MahjongGlow(CWorldObject* tile, bool on) {
    if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(tile)) sprite->forcedHover = on;
}

// The const_cast is there because GetPosition is called on a const tile; the place is only read
// and returned as a copy.
engVector MahjongPlace(const CWorldObject* tile) {
    return *const_cast<CWorldObject*>(tile)->GetPosition();
}

// Clamps before narrowing, so that a large sum stays at the end of the 16-bit range instead of
// wrapping to the other side of the stack.
int16_t MahjongZ(long z) {
    return static_cast<int16_t>(std::clamp<long>(z, std::numeric_limits<int16_t>::min(),
                                                 std::numeric_limits<int16_t>::max()));
}

// Raises the tile by its level from the layer it was placed at, so that laying the levels out
// again does not raise it further.
void MahjongRaise(CWorldObject* tile, size_t level) {
    // A negative layerCopy means there is no stored layer to start from, so the current layer is
    // used.
    const long placed = tile->layerCopy >= 0 ? tile->layerCopy : tile->layer;
    const long raised = placed + static_cast<long>(level);
    tile->layer = MahjongZ(raised);
    // The level counts twice in the z-order: a tile placed at layer 10 on level 2 gets layer 12
    // and z-order 14.
    tile->SetZOrder(MahjongZ(raised + static_cast<long>(level)));
}

}  // namespace

void CMahjong::OnBeforeReset() {
    levels.clear();
    selected = underCursor = nullptr;
}

void CMahjong::InitGame() {
    BeginSetUp();
    phase = kPlaying;
    selected = underCursor = nullptr;
    skipTimer = 0.0f;
    levels.clear();
    addParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    std::map<int, std::vector<CWorldObject*>> groups;
    CollectSpawnGroups(groups);
    // Two spawn entries of one name collect the same objects: an object becomes one tile at most.
    std::vector<std::vector<CWorldObject*>> spawn;
    // Shared by all groups, so the first group in index order keeps an object that several groups
    // collected.
    std::set<CWorldObject*> seen;
    for (auto& [index, objects] : groups) {
        std::vector<CWorldObject*> own;
        for (CWorldObject* object : objects)
            if (object && seen.insert(object).second) own.push_back(object);
        spawn.push_back(std::move(own));
    }
    size_t levelIndex = 0;
    // levelIndex counts every "Level" group, even one that yields no tiles and is dropped from the
    // layout. Tiles are thus raised by their group's place in the data, which can be higher than
    // their index in levels.
    for (const TParam& group : behavior.params)
        if (group.name == kMahjongLevelGroup) LayOutLevel(group, levelIndex++, spawn);
    for (Level& level : levels)
        for (Row& row : level)
            std::stable_sort(row.begin(), row.end(), [](const CWorldObject* a, const CWorldObject* b) {
                return MahjongPlace(a).x < MahjongPlace(b).x;
            });
    // Must follow the sorting, since only then are the first and last tile of a row its outer
    // ones.
    RefreshFreeTiles();
}

void CMahjong::LayOutLevel(const TParam& group, size_t levelIndex, std::vector<std::vector<CWorldObject*>>& spawn) {
    Level level;
    for (size_t i = 0; i < group.actions.size(); ++i) {
        const std::string& name = group.actions[i];
        CWorldObject* tile = nullptr;
        // Only the front object's name is compared, as one list holds objects of one name. Taking
        // the tile out of its list makes the next equal name get the next object; a name with no
        // object left is passed over.
        for (std::vector<CWorldObject*>& list : spawn) {
            if (list.empty() || list.front()->GetName() != name) continue;
            tile = list.front();
            list.erase(list.begin());
            break;
        }
        if (!tile) continue;
        tile->SetState(kLaidOut, false);
        const engVector at = PointAt(group.points, static_cast<long>(i));
        tile->SetPosition(at.x, at.y);
        MahjongRaise(tile, levelIndex);
        MahjongGlow(tile, false);
        // The distance is measured to the row's first tile, not its nearest. With a first tile at
        // y 100, a tile at 104 joins, while one at 108 opens a new row although it is only 4 from
        // the second.
        auto row = std::find_if(level.begin(), level.end(), [&at](const Row& r) {
            return std::fabs(MahjongPlace(r.front()).y - at.y) < kRowTolerance;
        });
        if (row != level.end())
            row->push_back(tile);
        else
            level.push_back(Row{tile});
    }
    // A level without tiles would keep the layout from ever emptying: the game could not end.
    if (!level.empty()) levels.push_back(std::move(level));
}

bool CMahjong::IsCovered(const CWorldObject* tile, size_t level) const {
    const float reach = NumberOf(addParams.value);
    // Written as a negation so that zero, negative and not-a-number reaches all switch covering
    // off. With a reach of 40, a tile at 100,100 is covered by a higher one at 124,132, exactly 40
    // away.
    if (!(reach > 0.0f)) return false;
    const engVector at = MahjongPlace(tile);
    for (size_t above = level + 1; above < levels.size(); ++above)
        for (const Row& row : levels[above])
            for (const CWorldObject* other : row)
                if (PointDistance(at, MahjongPlace(other)) <= reach) return true;
    return false;
}

// An object that is no tile is found at no row end and so is not free, which lets UpdateGame pass
// in whatever lies under the pointer.
bool CMahjong::IsFree(const CWorldObject* tile) const {
    if (!tile) return false;
    for (size_t l = 0; l < levels.size(); ++l)
        for (const Row& row : levels[l])
            if (!row.empty() && (row.front() == tile || row.back() == tile)) return !IsCovered(tile, l);
    return false;
}

void CMahjong::RefreshFreeTiles() {
    for (size_t l = 0; l < levels.size(); ++l)
        for (const Row& row : levels[l]) {
            if (row.empty()) continue;
            // In a row of one tile, front and back are the same object, which is then handled
            // once.
            const size_t ends = row.size() == 1 ? 1 : 2;
            for (size_t e = 0; e < ends; ++e) {
                CWorldObject* end = e == 0 ? row.front() : row.back();
                if (end->GetStateIndex() < kFirstGoneState && !IsCovered(end, l)) end->SetState(kFree, false);
            }
        }
}

void CMahjong::RemoveTile(const CWorldObject* tile) {
    for (auto level = levels.begin(); level != levels.end(); ++level)
        for (auto row = level->begin(); row != level->end(); ++row) {
            auto found = std::find(row->begin(), row->end(), tile);
            if (found == row->end()) continue;
            row->erase(found);
            // Erasing invalidates the iterators of the container concerned, so the order runs from
            // the inside out and the function returns at once instead of looping on.
            if (row->empty()) level->erase(row);
            if (level->empty()) levels.erase(level);
            return;
        }
}

bool CMahjong::RemoveNextTileForSkip() {
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        for (Row& row : *level) {
            if (row.empty()) continue;
            CWorldObject* tile = row.front();
            row.pop_front();
            if (tile == selected) selected = nullptr;
            // A tile still in its laid-out state is first made free, so that the step after it
            // leads to the same state as for a tile taken in a pair.
            tile->SetState(kFree, false);
            tile->IterateState(-1, false);
            return false;
        }
    return true;
}

// Expects a free tile. The first click selects, a second on the same tile deselects, one on an
// equal name takes the pair, and one on another name moves the selection there.
void CMahjong::HandleClick(CWorldObject* tile) {
    if (!selected) {
        selected = tile;
        MahjongGlow(tile, true);
        return;
    }
    if (tile == selected) {
        MahjongGlow(tile, false);
        selected = nullptr;
        return;
    }
    if (tile->GetName() == selected->GetName()) {
        CWorldObject* first = selected;
        selected = nullptr;
        MahjongGlow(first, false);
        first->IterateState(-1, false);
        tile->IterateState(-1, false);
        RemoveTile(first);
        RemoveTile(tile);
        // Runs after both removals, because these may expose new row ends and uncover tiles on
        // lower levels.
        RefreshFreeTiles();
        return;
    }
    MahjongGlow(selected, false);
    selected = tile;
    MahjongGlow(tile, true);
}

void CMahjong::Finish() {
    MoveFinalObjectOnce();
    phase = kFinished;
    SetFinished(true);
}

void CMahjong::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    underCursor = pointer.under;
    // Taking the last pair empties the layout during a click, so the game finishes on the next
    // update that gets here.
    if (levels.empty()) {
        Finish();
        return;
    }
    if (phase == kSkipping) {
        skipTimer += dt;
        if (skipTimer < NumberOf(addParams.value7)) return;
        skipTimer = 0.0f;
        // True comes only from a call that finds nothing left, so with five tiles the sixth call
        // finishes the game, one pause after the last tile went.
        if (RemoveNextTileForSkip()) Finish();
        return;
    }
    if (phase == kPlaying && pointer.pressed && IsFree(pointer.under))
        HandleClick(pointer.under);
}

// Only switches the phase; UpdateGame then does the removing, and the first tile goes after a full
// pause.
bool CMahjong::Skip() {
    if (selected) MahjongGlow(selected, false);
    selected = nullptr;
    phase = kSkipping;
    skipTimer = 0.0f;
    return false;
}

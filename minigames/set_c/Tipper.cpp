/*
 * Runs a block-pushing puzzle as a state machine on phase, stepped by UpdateGame. In kWaiting a
 * click on a control starts the figure's tween; while it moves, PushBlocksUnderFigure looks for a
 * block under it and starts that block's tween, whose end leads to BlockArrived. BuildLevel
 * appends to the block, floor and target lists that the move methods share, so ClearLevel has to
 * run before it. A step d is start minus destination, so objects move by -d.
 */
#include "minigames/set_c/Tipper.h"

#include <algorithm>
#include <cstdint>

#include "core/BaseObject.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kTipperEasing = 20;  // ease_inOutSin
constexpr float kTipperParkedAt = -900.0f;
constexpr int kTipperParkedState = 1;
constexpr int kTipperDroppedState = 2;
constexpr int kTipperFirstDebugKey = 49;  // the keys 1, 2 and 3
constexpr int kTipperDebugLevels = 3;
constexpr float kTipperDotRadius = 3.0f;
constexpr int kTipperDotSegments = 10;
constexpr uint32_t kTipperFloorColour = 0xFFFFFFFFu;
constexpr uint32_t kTipperTargetColour = 0xFFFF0000u;

// Two integers "x|y"; what is missing reads as 0.
engVector TipperPointOf(const std::string& text) {
    // "120|45" gives 120 and 45. Without a bar find returns npos, so the whole text is x and y
    // stays empty. The cast to long cuts off a fraction before the conversion.
    const size_t bar = text.find('|');
    const std::string x = text.substr(0, bar);
    const std::string y = bar == std::string::npos ? std::string() : text.substr(bar + 1);
    return {SetMiniGame::CoordinateOf(static_cast<float>(static_cast<long>(SetMiniGame::NumberOf(x)))),
            SetMiniGame::CoordinateOf(static_cast<float>(static_cast<long>(SetMiniGame::NumberOf(y))))};
}

void TipperMoveBy(CWorldObject* object, const engVector& by) {
    const engVector at = *object->GetPosition();
    object->SetPosition(at.x + by.x, at.y + by.y);
}

bool TipperSame(const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

CTipper::~CTipper() { ClearLevel(); }

std::optional<std::string> CTipper::SaveState() { return SaveEmptyState(); }
bool CTipper::LoadState(const std::string& text) { return LoadEmptyState(text); }

int CTipper::MoveMs() const {
    return addParams.value.empty() ? kDefaultMoveMs : static_cast<int>(NumberOf(addParams.value));
}

void CTipper::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    ClearLevel();
    // The block of the last push belongs to objects a reset has made anew.
    movingBlock = nullptr;
    level = 1;
    paramList = behavior.params;
    addParams = m_SoundParam = mainParams = TParam{};
    FindParamGroup(paramList, "AddParams", addParams);
    FindParamGroup(paramList, "Sounds", m_SoundParam);
    FindParamGroup(paramList, "MainObj", mainParams);
    KeepLoseDialog(restartDialog, addParams.value3, RestartAfterLoseDialog);
    BuildLevel(1);
}

void CTipper::InitGameAgain() { RestartLevel(); }

// Leaves phase alone. After a lost block it is still kBlockArrived, so the next frame runs
// BlockArrived again with the same movingBlock, now back at its start; if that is floor and no
// target, the phase returns to kWaiting.
void CTipper::RestartLevel() {
    ClearLevel();
    BuildLevel(level);
}

void CTipper::ClearLevel() {
    mainEntry.reset();
    blocks.clear();
    floorPoints.clear();
    targetPoints.clear();
    DestroyGameMovie(levelMovie);
}

// False when no group has the number n, or when there are fewer block objects than places.
// BlockArrived takes false as the end: with levels 1 and 2 given, the call for 3 solves the game.
bool CTipper::BuildLevel(int n) {
    const TParam* group = nullptr;
    for (const TParam& candidate : paramList)
        if (candidate.name == "Level" && static_cast<int>(NumberOf(candidate.value)) == n) group = &candidate;
    if (!group) return false;
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(group->value2, objects, this);
    // Objects beyond the list of places stay parked: with five objects and three places, two
    // remain at the parking spot. The state set here also undoes a drop from an earlier try.
    for (CWorldObject* object : objects) {
        object->SetState(kTipperParkedState, false);
        object->SetPosition(kTipperParkedAt, kTipperParkedAt);
    }
    if (objects.size() < group->actions2.size()) return false;
    for (size_t i = 0; i < group->actions2.size(); ++i) {
        const engVector at = TipperPointOf(group->actions2[i]);
        objects[i]->SetPosition(at.x, at.y);
        blocks.push_back(objects[i]);
    }
    for (const engVector& point : group->points) floorPoints.push_back({CoordinateOf(point.x), CoordinateOf(point.y)});
    for (const std::string& target : group->actions) targetPoints.push_back(TipperPointOf(target));
    if (CWorldObject* main = FindObject(mainParams.value)) {
        const engVector at{CoordinateOf(group->vec_val1.x), CoordinateOf(group->vec_val1.y)};
        main->SetPosition(at.x, at.y);
        // mend: as written the base position keeps the last move's destination. A restart at once
        // (no restart dialog) while the figure rested off the floor leaves the phase at 3, and phase
        // 3 stops while the base differs from the figure's place, so the level would wait for ever:
        // with its base on the level's start the next frame finds it on the floor and waits for a
        // click.
        *main->GetBasePosition() = at;
        MainObjectEntry entry;
        entry.main = main;
        for (size_t i = 0; i < mainParams.actions.size(); ++i) {
            CWorldObject* control = FindObject(mainParams.actions[i]);
            if (!control) continue;
            const engVector offset = TipperPointOf(TextAt(mainParams.actions2, static_cast<long>(i)));
            control->SetPosition(at.x + offset.x, at.y + offset.y);
            entry.controls.push_back(control);
        }
        entry.directions = mainParams.points;
        // With fewer than four controls found mainEntry stays empty: the figure has its place, but
        // StartFigureMove returns at once.
        if (entry.controls.size() == kControls) mainEntry = std::move(entry);
    }
    if (CWorldObject* indicator = FindObject(addParams.value2)) indicator->SetState(n, false);
    // The movie goes by the field level, which BlockArrived raises before it builds. Level 3 gives
    // index 1; level 1 gives -1 and so no movie.
    const long movieIndex = static_cast<long>(level) - 2;
    if (movieIndex >= 0 && movieIndex < static_cast<long>(addParams.actions.size()))
        levelMovie = MakeGameMovie(addParams.actions[static_cast<size_t>(movieIndex)]);
    return true;
}

engVector CTipper::ProbeFloorPoint(const engVector& d, CWorldObject* object) {
    if (!object) return {};
    // The object itself is moved for the test and moved back before the return. With d = (100, 0)
    // an object at (300, 200) is tested at (200, 200).
    TipperMoveBy(object, {-d.x, -d.y});
    engVector found;
    for (const engVector& point : floorPoints)
        if (object->BaseObject::ContainsPoint(point)) {
            found = point;
            break;
        }
    TipperMoveBy(object, d);
    return found;
}

// Tries the push with the figure standing in for the block: moved one step it has to touch a block
// for there to be a push, and moved a second step it must touch none. It needs a filled mainEntry
// and leaves the floor out of account.
bool CTipper::IsPushBlocked(const engVector& d) {
    CWorldObject* main = mainEntry->main;
    const engVector start = *main->GetPosition();
    TipperMoveBy(main, {-d.x, -d.y});
    bool movedTwice = false;
    for (CWorldObject* block : blocks) {
        if (!CWorldObject::TestObjectOverObject(main, block, 0.0f, 0.0f)) continue;
        // One step further: where the pushed block would stand.
        TipperMoveBy(main, {-d.x, -d.y});
        movedTwice = true;
        const bool blocked = std::any_of(blocks.begin(), blocks.end(), [main](CWorldObject* other) {
            return CWorldObject::TestObjectOverObject(main, other, 0.0f, 0.0f);
        });
        if (blocked) {
            main->SetPosition(start.x, start.y);
            return true;
        }
        break;
    }
    TipperMoveBy(main, movedTwice ? engVector{2 * d.x, 2 * d.y} : d);
    return false;
}

bool CTipper::DropIntoTarget(CWorldObject* block) {
    if (!block) return false;
    for (auto target = targetPoints.begin(); target != targetPoints.end(); ++target) {
        if (!block->BaseObject::ContainsPoint(*target)) continue;
        block->SetPosition(target->x, target->y);
        // The point is copied before erase makes the iterator invalid, and the return ends the
        // loop for the same reason. As floor, the filled target can carry the figure.
        floorPoints.push_back(*target);
        targetPoints.erase(target);
        return true;
    }
    return false;
}

bool CTipper::ContainsFloorPoint(CWorldObject* object) const {
    return std::any_of(floorPoints.begin(), floorPoints.end(),
                       [object](const engVector& point) { return object->BaseObject::ContainsPoint(point); });
}

void CTipper::CheckResting(CWorldObject* object) {
    if (!object) return;
    if (ContainsFloorPoint(object)) {
        phase = kWaiting;
        return;
    }
    if (loseDialog) loseDialog->Show();
    else RestartLevel();
}

void CTipper::StartFigureMove(const PointerFrame& pointer) {
    if (!pointer.pressed || pointer.overInterface || !pointer.under || !mainEntry) return;
    long index = -1;
    for (size_t i = 0; i < mainEntry->controls.size(); ++i)
        if (mainEntry->controls[i]->GetName() == pointer.under->GetName()) {
            index = static_cast<long>(i);
            break;
        }
    if (index < 0 || index >= static_cast<long>(mainEntry->directions.size())) return;
    engVector d = mainEntry->directions[static_cast<size_t>(index)];
    d = {CoordinateOf(d.x), CoordinateOf(d.y)};
    CWorldObject* main = mainEntry->main;
    const engVector p = ProbeFloorPoint(d, main);
    // (0, 0) means no floor ahead: d stays as configured, and CheckResting judges the figure where
    // it stops. Otherwise d is fitted to end on the point: from (300, 200) with p = (204, 200) it
    // becomes (96, 0).
    if (p.x != 0.0f || p.y != 0.0f) d = *main->GetPosition() - p;
    if (IsPushBlocked(d)) return;
    const int ms = MoveMs();
    const engVector to = *main->GetPosition() - d;
    StartMoveTween(main, d.x, d.y, ms, 1, false, 0, kTipperEasing);
    *main->GetBasePosition() = to;
    for (CWorldObject* control : mainEntry->controls) StartMoveTween(control, d.x, d.y, ms, 1, false, 0, kTipperEasing);
    // The fitted step is kept, because PushBlocksUnderFigure starts from it when it pushes a
    // block.
    moveX = d.x;
    moveY = d.y;
    phase = kFigureMoving;
    PlayDataSoundOnce(m_SoundParam.value, "m_SoundParam.m_Value.c_str()");
}

// Runs on each frame of kFigureMoving. Touching a block sets kBlockMoving, in which UpdateGame no
// longer calls this method, so the push is not started anew on every frame.
void CTipper::PushBlocksUnderFigure() {
    if (!mainEntry) return;
    CWorldObject* main = mainEntry->main;
    const engVector d{moveX, moveY};
    for (CWorldObject* block : blocks) {
        if (!CWorldObject::TestObjectOverObject(main, block, 0.0f, 0.0f)) continue;
        // The block is fitted to a floor point of its own, so its push can differ from the
        // figure's step. With no floor ahead it goes by d and can be lost.
        engVector push = d;
        const engVector p = ProbeFloorPoint(d, block);
        if (p.x != 0.0f || p.y != 0.0f) push = *block->GetPosition() - p;
        // UpdateGame does nothing in kBlockMoving; the callback of this tween takes the phase on
        // to 4, which is kBlockArrived.
        StartMoveTween(block, push.x, push.y, MoveMs(), 1, false, 0, kTipperEasing, MakeSetStateFourCallback(*this));
        movingBlock = block;
        phase = kBlockMoving;
        PlayDataSoundOnce(m_SoundParam.value2, "m_SoundParam.m_Value2.c_str()");
    }
    // The base position holds the destination written by StartFigureMove; while the two differ the
    // figure is still under way.
    if (!TipperSame(*main->GetBasePosition(), *main->GetPosition())) return;
    CheckResting(main);
}

void CTipper::BlockArrived() {
    // Targets are tried before the floor: an unfilled target need not be a floor point, and the
    // block would then count as lost.
    if (!DropIntoTarget(movingBlock)) {
        CheckResting(movingBlock);
        return;
    }
    auto found = std::find(blocks.begin(), blocks.end(), movingBlock);
    if (found == blocks.end()) return;
    CWorldObject* block = *found;
    block->SetState(kTipperDroppedState, false);
    block->layer -= 1;
    block->layerCopy -= 1;
    // Once out of the list the block can neither be pushed nor stand in the way of a push.
    blocks.erase(found);
    phase = kWaiting;
    PlayDataSoundOnce(m_SoundParam.value3, "m_SoundParam.m_Value3.c_str()");
    if (!blocks.empty()) return;
    ClearLevel();
    ++level;
    if (BuildLevel(level)) return;
    Solve();
    phase = kWon;
}

// A closed gate holds back the phases and the level movie together. A playing movie does not hold
// up the game.
void CTipper::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    if (!addParams.value4.empty()) {
        LocationHost& host = GetLocationHost();
        for (int n = 1; n <= kTipperDebugLevels; ++n) {
            if (!host.KeyWentDown(kTipperFirstDebugKey + n - 1)) continue;
            ClearLevel();
            BuildLevel(n);
            level = n;
        }
    }
    if (levelMovie) {
        levelMovie->Update(dt);
        if (levelMovie->IsFinished()) DestroyGameMovie(levelMovie);
    }
    switch (phase) {
        case kWaiting:
            StartFigureMove(pointer);
            break;
        case kFigureMoving:
            PushBlocksUnderFigure();
            break;
        case kBlockArrived:
            BlockArrived();
            break;
        default:
            break;
    }
}

void CTipper::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    if (!addParams.value4.empty()) {
        for (const engVector& at : floorPoints)
            RenderFilledCircle(at.x, at.y, kTipperDotRadius, kTipperFloorColour, kTipperDotSegments);
        for (const engVector& at : targetPoints)
            RenderFilledCircle(at.x, at.y, kTipperDotRadius, kTipperTargetColour, kTipperDotSegments);
    }
    if (levelMovie) {
        // Without the clamp the cast would wrap round: an alpha of 256 would become 0.
        levelMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        levelMovie->Render();
    }
}

/*
 * Moves a world object from node to node of a labyrinth when the player clicks direction buttons,
 * with a chain of linked objects following it. StartMove writes the destination into the base
 * position while a tween changes the position, so the two being equal means that the object has
 * arrived. UpdateGame runs either the idle step, which takes clicks and works the mechanisms, or
 * the moving step, which sends the mover back when it leaves the mask and tests for the goal. A
 * mechanism takes the leading object out of play and hands the lead to the next link. The links
 * are named by the objects' current states, so a change of state can change the chain.
 */
#include "minigames/set_d/LabyrinthMove.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/SpriteHitTest.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/TextUtils.h"
#include "game/GameWorldQueries.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

namespace {
constexpr int kLabyrinthEaseLinear = 1;
constexpr int kLabyrinthEaseInOutSin = 20;
constexpr float kLabyrinthPi = 3.14159265358979f;
// Chains longer than this are taken as a loop of "ChainObject" entries and followed no further.
constexpr int kLabyrinthLongestChain = 1000;

ISoundService* LabyrinthSounds() { return GetMediaServices().sound; }

void LabyrinthStopChannel(SoundChannelHandle& channel) {
    if (!channel) return;
    if (ISoundService* sounds = LabyrinthSounds()) sounds->Stop(channel.get());
    channel.reset();
}

void LabyrinthKeepPlaying(SoundChannelHandle& channel, const std::string& name, const char* label) {
    ISoundService* sounds = LabyrinthSounds();
    // Called in every frame, this starts the sound again only after it has run out, which keeps it
    // going without a looping channel.
    if (!sounds || name.empty() || (channel && sounds->IsPlaying(channel.get()))) return;
    channel = sounds->Play(name, false, label);
}

bool LabyrinthSamePoint(const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }

// The points of the texts, each two numbers joined by "|".
std::vector<engVector> LabyrinthPoints(const std::vector<std::string>& texts) {
    std::vector<engVector> points;
    ParseVector2List(texts, points, "|");
    for (engVector& point : points) {
        point.x = SetMiniGame::CoordinateOf(point.x);
        point.y = SetMiniGame::CoordinateOf(point.y);
    }
    return points;
}

// The entries of the "additional_params" list of the object's current state, in list order.
const std::vector<CParams>& LabyrinthStateEntries(CWorldObject* object) {
    // A lasting empty list lets the function return a reference even for a missing object or
    // state.
    static const std::vector<CParams> kNone;
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    return state ? state->additional_params : kNone;
}

// The value of the entry of that name in the object's current state; none without one.
std::optional<std::string> LabyrinthStateEntry(CWorldObject* object, std::string_view name) {
    const CParams* entry = FindNamedRecord(LabyrinthStateEntries(object), name);
    if (!entry) return std::nullopt;
    return entry->value;
}
}  // namespace

CLabyrinthMove::~CLabyrinthMove() {
    // Both sounds are stopped here so that neither plays on after the game is gone.
    LabyrinthStopChannel(moveChannel);
    LabyrinthStopChannel(mechanismChannel);
}

void CLabyrinthMove::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    mechanismTurning = false;
    returning = false;
    const std::vector<TParam>& groups = behavior.params;
    TParam movePoint, mechanisms, points, buttons;
    FindParamGroup(groups, "MovePoint", movePoint);
    FindParamGroup(groups, "Mechanisms", mechanisms);
    FindParamGroup(groups, "points", points);
    FindParamGroup(groups, "Buttons", buttons);
    // Emptied first, so that a missing group leaves no values from an earlier read.
    controlParams = TParam{};
    FindParamGroup(groups, "Control_Params", controlParams);
    mover = movePoint.value.empty() ? nullptr : FindWorldObjectByName(movePoint.value);
    moveSound = movePoint.value2;
    mechanismSound = mechanisms.value2;
    nodes = LabyrinthPoints(points.actions);
    mechanismNodes = LabyrinthPoints(mechanisms.actions);
    mechanismNames = mechanisms.actions2;
    buttonNames = buttons.actions;
    maskName = FindParamValue(groups, "LabyrinthMask");
    stateLoaded = false;
    finalMoved = false;
    // The objects a reset makes anew from the start snapshot come with no base position: the mover
    // and its links take the places they stand on, so that a move the reset cut short ends there
    // (the phase and the mechanism check stay as they were).
    SettleWhereStanding();
}

// The mover counts as a single point, its position. The object's rotation is undone on the offset
// between the two, and the mask's hot spot then gives the place within the sprite: at a quarter
// turn an offset of 0,10 becomes 10,0, and with a hot spot of 32,32 the pixel tested is 42,32.
bool CLabyrinthMove::IsOverObject(CWorldObject* mover, CWorldObject* object) {
    if (!mover || !object || !mover->GetCurrentState() || !object->GetCurrentState()) return false;
    Sprite* mask = object->GetMaskSprite();
    if (!mask) return false;
    const engVector at = *mover->GetPosition();
    const engVector origin = *object->GetPosition();
    const float r = object->GetRotation();
    const float dx = at.x - origin.x, dy = at.y - origin.y;
    const engVector turned{origin.x + std::cos(r) * dx + std::sin(r) * dy,
                           origin.y + std::cos(r) * dy - std::sin(r) * dx};
    const engVector local{turned.x - origin.x + mask->hotX, turned.y - origin.y + mask->hotY};
    return TestSpritePixelHit(mask, local, 0.0f, 0.0f, false, 0, 0);
}

bool CLabyrinthMove::IsOnPath(CWorldObject* moving) {
    CWorldObject* mask = maskName.empty() ? nullptr : FindWorldObjectByName(maskName);
    if (!mask) return false;
    if (IsOverObject(moving, mask)) return true;
    // The values in the mask's current state name further objects that count as path, and touching
    // one of them is enough. Without a mask object nothing is path, so no move can begin.
    for (const CParams& entry : LabyrinthStateEntries(mask)) {
        CWorldObject* corridor = entry.value.empty() ? nullptr : FindWorldObjectByName(entry.value);
        if (corridor && IsOverObject(moving, corridor)) return true;
    }
    return false;
}

int CLabyrinthMove::ReadDirection(CWorldObject* button) {
    if (!button) return kNoDirection;
    // The word is read before the button changes state, because it belongs to the state the button
    // is in now.
    const std::optional<std::string> word = LabyrinthStateEntry(button, "direction");
    button->IterateState(0, false);
    if (!word) return kNoDirection;
    struct Word {
        const char* text;
        int code, back;
    };
    static constexpr Word kWords[] = {{"up", kUp, kDown}, {"down", kDown, kUp}, {"left", kLeft, kRight},
                                      {"right", kRight, kLeft}};
    for (const Word& known : kWords)
        if (*word == known.text) {
            // The opposite direction is remembered here for StepMoving, which uses it if the move
            // leaves the path.
            backDirection = known.back;
            return known.code;
        }
    return kNoDirection;
}

// Picks the nearest node lying exactly on the same column or row in the wanted direction. From
// 100,200 going up, with nodes at 100,150 and 100,50, it is 100,150. The given point coming back
// means that there is nowhere to go.
engVector CLabyrinthMove::FindNextPoint(int direction, float x, float y) const {
    if (direction == kNoDirection || nodes.empty()) return {x, y};
    float best = kFarthestNode;
    engVector bestPoint{0.0f, 0.0f};
    for (const engVector& node : nodes) {
        if (node.x == x && node.y == y) continue;
        engVector d;
        if (direction == kUp || direction == kDown) {
            if (node.x != x) continue;
            d = direction == kUp ? engVector{x - node.x, y - node.y} : engVector{node.x - x, node.y - y};
        } else if (direction == kLeft || direction == kRight) {
            if (node.y != y) continue;
            d = direction == kLeft ? engVector{x - node.x, y - node.y} : engVector{node.x - x, node.y - y};
        } else {
            continue;
        }
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        if (d.x >= 0.0f && d.y >= 0.0f && length < best) {
            best = length;
            bestPoint = node;
        }
    }
    // The pair 0,0 is the mark for no node found.
    if (bestPoint.x == 0.0f && bestPoint.y == 0.0f) return {x, y};
    return bestPoint;
}

// The distance and the factor times 100 are both cut to whole numbers: 300.7 units at a factor of
// 0.5 give 300 / 50 = 6 steps. A result of 0 is raised to one step's time, so a tween never gets a
// zero duration.
int CLabyrinthMove::MoveDurationMs(float distance) const {
    int steps = static_cast<int>(distance);
    const float speed = NumberOf(controlParams.value2);
    // mend: a factor below 0.01 would divide by 0: the duration then follows the distance alone.
    const int divisor = static_cast<int>(speed * 100.0f);
    if (speed != 0.0f && divisor != 0) steps /= divisor;
    const int ms = steps * kMsPerStep;
    return ms == 0 ? kMsPerStep : ms;
}

bool CLabyrinthMove::StartMove(int direction) {
    if (direction == kNoDirection || !mover) return false;
    engVector at = *mover->GetPosition();
    const int snap = static_cast<int>(NumberOf(controlParams.value));
    // FindNextPoint compares coordinates exactly, so a mover slightly off a node is first taken to
    // stand on it: with a snap of 5, a mover at 103,200 counts as being at 100,200. Only the
    // calculation uses this place; the object itself is not shifted.
    if (snap != 0)
        for (const engVector& node : nodes) {
            const float dx = at.x - node.x, dy = at.y - node.y;
            if (static_cast<float>(snap) > std::fabs(std::sqrt(dx * dx + dy * dy))) at = node;
        }
    const engVector to = FindNextPoint(direction, at.x, at.y);
    if (LabyrinthSamePoint(to, at)) return false;
    const float dx = to.x - at.x, dy = to.y - at.y;
    const int duration = MoveDurationMs(std::sqrt(dx * dx + dy * dy));
    StartMoveToTween(mover, to.x, to.y, duration, 1, false, 0, kLabyrinthEaseLinear);
    *mover->GetBasePosition() = to;
    // The mover's base position must already hold the destination, because the first link reads
    // its own from there.
    MoveChain(mover, static_cast<int>(NumberOf(controlParams.value3)), duration);
    return true;
}

CWorldObject* CLabyrinthMove::NextLinkOf(CWorldObject* link) {
    const std::optional<std::string> name = LabyrinthStateEntry(link, "ChainObject");
    return name && !name->empty() ? FindWorldObjectByName(*name) : nullptr;
}

// Each link takes the base position of the one ahead, which has just been set, so the whole chain
// heads for the mover's destination and only the delays differ. With a "value3" of 200 the links
// set off 200, 400 and 600 ms after the mover.
void CLabyrinthMove::MoveChain(CWorldObject* link, int delayMs, int durationMs) {
    const int step = static_cast<int>(NumberOf(controlParams.value3));
    int delay = delayMs;
    for (int i = 0; link && i < kLabyrinthLongestChain; ++i) {
        CWorldObject* next = NextLinkOf(link);
        if (!next) return;
        const engVector to = *link->GetBasePosition();
        StartMoveToTween(next, to.x, to.y, durationMs, 1, false, delay, kLabyrinthEaseLinear);
        *next->GetBasePosition() = to;
        delay += step;
        link = next;
    }
}

// Stops only the links behind the given object; the caller stops that object itself.
void CLabyrinthMove::StopChain(CWorldObject* link) {
    CWorldObject* next = NextLinkOf(link);
    for (int i = 0; next && i < kLabyrinthLongestChain; ++i) {
        next->StopAllTweens(false);
        next = NextLinkOf(next);
    }
}

CWorldObject* CLabyrinthMove::FindChainEnd(CWorldObject* object) {
    // The links are followed among the objects of the game the mini window runs.
    CBaseGame* running = GetGameWorldQueries().AdditionalGame();
    for (int i = 0; object && i < kLabyrinthLongestChain; ++i) {
        const std::optional<std::string> name = LabyrinthStateEntry(object, "ChainObject");
        CWorldObject* next = running && name && !name->empty() ? running->FindWorldObjectByName(*name) : nullptr;
        if (!next) return object;
        object = next;
    }
    return object;
}

// The last link has the longest delay, so its arrival ends the sound and not the mover's. The
// links may still be travelling when the phase is already idle, which is why StepIdle calls this.
void CLabyrinthMove::StopMoveSoundWhenStill() {
    CWorldObject* end = FindChainEnd(mover);
    if (end && LabyrinthSamePoint(*end->GetPosition(), *end->GetBasePosition())) LabyrinthStopChannel(moveChannel);
}

void CLabyrinthMove::TurnMechanism(CWorldObject* mechanism) {
    // The tween may finish after the game is gone. The callback holds only a weak token and does
    // nothing once that has expired.
    std::weak_ptr<SetMiniGame*> alive = AliveToken();
    for (const CParams& entry : LabyrinthStateEntries(mechanism)) {
        // Here the entry's parameter names the object to turn and its value gives the degrees.
        // Entries whose parameter names no object are skipped.
        CWorldObject* turned = FindWorldObjectByName(entry.parameter);
        if (!turned) continue;
        // The turn is cut to whole radians: 90 degrees turn by 1.
        const float turn = std::trunc(NumberOf(entry.value) * kLabyrinthPi / 180.0f);
        // One flag covers all the turns started here. They share one duration, and the first to
        // finish clears it.
        mechanismTurning = true;
        StartRotationTween(turned, turned->GetRotation() + turn, kMechanismTurnMs, 1, false, 0, kLabyrinthEaseInOutSin,
                           [alive](Event*) {
                               if (std::shared_ptr<SetMiniGame*> self = alive.lock())
                                   static_cast<CLabyrinthMove*>(*self)->mechanismTurning = false;
                           });
    }
}

void CLabyrinthMove::CheckMechanisms() {
    if (!mover || !checkMechanisms) return;
    // Places and names are paired by index, so entries beyond the shorter list are ignored.
    const size_t count = std::min(mechanismNodes.size(), mechanismNames.size());
    for (size_t i = 0; i < count && mover; ++i) {
        if (!LabyrinthSamePoint(*mover->GetPosition(), mechanismNodes[i])) continue;
        // The next link must be fetched before the mover changes state, since the current state is
        // what names it.
        CWorldObject* next = NextLinkOf(mover);
        mover->IterateState(-1, false);
        // With no link left to take the lead the game starts again. The mover is cleared so that
        // nothing uses it until ResolveObjects finds it anew.
        if (!next) {
            RequestReset();
            mover = nullptr;
            return;
        }
        mover = next;
        if (CWorldObject* mechanism = FindWorldObjectByName(mechanismNames[i])) {
            mechanism->IterateState(0, false);
            TurnMechanism(mechanism);
        }
        // The check stays off until the next move starts, so one arrival does not trigger
        // mechanisms in every idle frame.
        checkMechanisms = false;
    }
}

bool CLabyrinthMove::IsAtGoal() const {
    return mover && !nodes.empty() && LabyrinthSamePoint(*mover->GetPosition(), nodes.back());
}

void CLabyrinthMove::StepIdle() {
    StopMoveSoundWhenStill();
    // This may replace or clear the mover, so it comes before the input, which tests the mover
    // again.
    CheckMechanisms();
    if (mechanismTurning) LabyrinthKeepPlaying(mechanismChannel, mechanismSound, "m_srMechanismSound");
    else LabyrinthStopChannel(mechanismChannel);
    const PointerFrame pointer = ReadPointer();
    if (!pointer.pressed || !pointer.under || mechanismTurning || !mover) return;
    if (std::find(buttonNames.begin(), buttonNames.end(), pointer.under->GetName()) == buttonNames.end()) return;
    if (!IsOnPath(mover)) return;
    // ReadDirection resets the button and may change the way back even when no node lies that way
    // and the phase stays idle.
    if (StartMove(ReadDirection(pointer.under))) {
        checkMechanisms = true;
        phase = kMoving;
    }
}

// Making base and position equal marks the mover and its links as arrived, so the next comparison
// ends the move.
void CLabyrinthMove::SettleWhereStanding() {
    CWorldObject* link = mover;
    for (int i = 0; link && i < kLabyrinthLongestChain; ++i) {
        *link->GetBasePosition() = *link->GetPosition();
        link = NextLinkOf(link);
    }
}

void CLabyrinthMove::StepMoving() {
    if (!mover) {
        RequestReset();
        return;
    }
    // The path is not tested on the way back, as the mover is still off it at first and would be
    // turned round again in each frame.
    if (!returning && !IsOnPath(mover)) {
        // The old tweens must end before StartMove adds new ones, or both would pull at the same
        // objects.
        mover->StopAllTweens(false);
        StopChain(mover);
        // With no node to go back to, the move ends where the mover stands.
        if (!StartMove(backDirection)) SettleWhereStanding();
        returning = true;
    }
    if (LabyrinthSamePoint(*mover->GetPosition(), *mover->GetBasePosition())) {
        phase = kIdle;
        returning = false;
    } else {
        LabyrinthKeepPlaying(moveChannel, moveSound, "m_MoveSound");
    }
    // The goal is tested in the frame of arrival, ahead of the mechanisms, which wait for the next
    // idle step.
    if (IsAtGoal()) Solve();
}

void CLabyrinthMove::UpdateGame(float) {
    if (phase == kIdle) StepIdle();
    else if (phase == kMoving) StepMoving();
}

std::optional<std::string> CLabyrinthMove::SaveState() { return SaveNumbers(savedInts); }

bool CLabyrinthMove::LoadState(const std::string& text) {
    std::vector<int> numbers;
    if (!LoadNumbers(text, numbers)) return false;
    // Only the first numbers loaded are kept. A later readable text still returns true but changes
    // nothing.
    if (savedInts.empty()) {
        savedInts = std::move(numbers);
        stateLoaded = true;
    }
    return true;
}

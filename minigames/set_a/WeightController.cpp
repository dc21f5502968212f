/*
 * Runs the weighing puzzle as a machine of phases over objects that it finds by name in the game
 * world. InitGame reads the data groups, then builds the balance, the vat, the scoop and the
 * weights, in that order. Each open update reads the pointer, steps the beam, moves the weights
 * with their pans, tests for the solution and then handles the current phase. Lifting, dropping
 * and pouring change the pans' loads, which the beam answers in a later step. A failure without a
 * dialog frees the balance and the scoop at once, so callers look at those pointers again.
 * SaveState and LoadState share one fixed order of vectors.
 */
#include "minigames/set_a/WeightController.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "minigames/shared/BeepMelody.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/SharedSprites.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kWeighLeftButton = 1;
constexpr float kWeighDegrees = 3.1415927f / 180.0f;
const char* const kWeighStateRoot = "Serialize";
const std::string kWeighNoLevel = "0";

// A whole number of a saved float, held within int (what is no number reads as 0).
int WeighWhole(float value) {
    // Converting a float outside the range of int is undefined, so the limits are tested before
    // the cast. The greatest int rounds up to 2147483648 as a float, which is why the test is >=
    // and not >.
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Text with no leading number gives 0, and anything after the number is ignored: "12x" reads as
// 12.
int WeighInt(const std::string& text) { return std::atoi(text.c_str()); }

bool WeighHasPoint(const std::vector<engVector>& list, size_t index) { return index < list.size(); }

// The tween listener takes a plain function, so the controller is reached by a cast. It holds
// because StartFlightHome passes its own controller to the listener.
void WeighReturned(SetMiniGame& game) { static_cast<CWeightController&>(game).OnBobReturned(); }
void WeighScoopReturned(SetMiniGame& game) { static_cast<CWeightController&>(game).OnScoopReturned(); }

// The data must be the address of a live CWeightController; the cast cannot check it.
void WeighFailDialogClosed(uintptr_t, uintptr_t data) {
    reinterpret_cast<CWeightController*>(data)->OnFailDialogClosed();
}
}  // namespace

// The gauge sprites come from the sprite cache and have to be given back by hand. The balance, the
// scoop and the vat are freed by their owning pointers.
CWeightController::~CWeightController() { ReleaseGauge(); }

// ---- set-up ----

void CWeightController::ReadGroups() {
    // All groups are emptied first, so that one the data does not have keeps nothing from an
    // earlier set-up.
    weightParams = bobsParams = grabberParams = chanParams = additionalParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "Weight", weightParams);
    FindParamGroup(behavior.params, "Bobs", bobsParams);
    FindParamGroup(behavior.params, "Grabber", grabberParams);
    FindParamGroup(behavior.params, "Chan", chanParams);
    FindParamGroup(behavior.params, "AdditionalParams", additionalParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
}

void CWeightController::DeveloperMelody() {
    LocationHost& host = GetLocationHost();
    if (!GetGuiHost().CheatMode() || !host.KeyHeld('S') || !host.KeyHeld('N') || !host.KeyHeld('A')) return;
    melodyChannel = PlayBeepMelody(kDeveloperMelody);
    if (!melodyChannel) CoreLog("CWeightController: the developer melody is not heard: the engine plays no sound");
    // The keys that asked for it do not go on to the game.
    if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
}

// May be called repeatedly: the pointers become null, so a sprite is given back only once. The
// names must still be those the sprites were created with, so MakeGauge calls this before it
// changes them.
void CWeightController::ReleaseGauge() {
    if (gaugeBack) ReleaseCachedSprite(gaugeBackName, gaugeBack);
    if (gaugeFill) ReleaseCachedSprite(gaugeFillName, gaugeFill);
    gaugeBack = gaugeFill = nullptr;
}

void CWeightController::MakeGauge() {
    ReleaseGauge();
    std::vector<std::string> names;
    SplitString(names, additionalParams.value, "|");
    gaugePosition = additionalParams.vec_val1;
    // The text must be "back|fill". With any other count both sprites stay null and
    // RenderInterface draws no gauge.
    if (names.size() != 2) return;
    gaugeBackName = names[0];
    gaugeFillName = names[1];
    if (!CreateSpriteFromResource(gaugeBackName, &gaugeBack, 0, false)) gaugeBack = nullptr;
    if (!CreateSpriteFromResource(gaugeFillName, &gaugeFill, 0, false)) gaugeFill = nullptr;
}

// Needs the weight group and the vertical flag to be read already. If the beam or a pan is not
// found the balance stays null, and UpdateGame then ends the puzzle as finished.
void CWeightController::MakeBalance() {
    balance.reset();
    CWorldObject* beam = FindWorldObjectByName(weightParams.value);
    CWorldObject* leftPan = FindWorldObjectByName(weightParams.value2);
    CWorldObject* rightPan = FindWorldObjectByName(weightParams.value3);
    if (!beam || !leftPan || !rightPan) return;
    balance = std::make_unique<Balance>(leftPan, rightPan, beam, startLeft, startRight);
    // The limits are whole degrees for a turning beam and plain distances for a vertical one: "20"
    // becomes about 0.349 radians in the first case and stays 20 in the second.
    const float unit = vertical ? 1.0f : kWeighDegrees;
    balance->lowerLimit = static_cast<float>(WeighInt(weightParams.value4)) * unit;
    balance->upperLimit = static_cast<float>(WeighInt(weightParams.value5)) * unit;
    balance->vertical = vertical;
    balance->pivot = *beam->GetPosition();
    // The offsets are measured from where the objects stand now, so this has to come before the
    // beam's first step moves the pans.
    balance->leftOffset = *leftPan->GetPosition() - balance->pivot;
    balance->rightOffset = *rightPan->GetPosition() - balance->pivot;
    // Entries 1 and 2 belong to the left and the right pan, as "tag" or "tag:weight". "dust:5"
    // sets the tag and replaces the starting weight by 5, while "dust" alone leaves the weight as
    // it was.
    if (weightParams.actions.size() != 3) return;
    Pan* pans[2] = {&balance->left, &balance->right};
    for (size_t side = 0; side < 2; ++side) {
        std::vector<std::string> parts;
        SplitString(parts, weightParams.actions[side + 1], ":");
        if (parts.empty() || parts.size() > 2) continue;
        pans[side]->hasTag = true;
        pans[side]->tag = parts[0];
        if (parts.size() == 2) pans[side]->weight = WeighInt(parts[1]);
    }
}

void CWeightController::MakeScoopAndVat() {
    chan.reset();
    grabber.reset();
    if (CWorldObject* vat = FindWorldObjectByName(chanParams.value)) {
        vat->hitTest = true;
        chan = std::make_unique<Chan>(vat);
        chan->ReadEntries(chanParams.actions);
    }
    KeepLoseDialog(failDialog, chanParams.value2, WeighFailDialogClosed);
    if (CWorldObject* scoop = FindWorldObjectByName(grabberParams.value)) {
        scoop->hitTest = true;
        grabber = std::make_unique<Grabber>(scoop);
        // The place where the scoop stands at set-up is the one it flies back to after a miss.
        grabber->home = *scoop->GetPosition();
        grabber->ReadEntries(grabberParams.actions);
    }
}

// Index i reads the same place in several parallel lists. A name without an object adds no record.
// The balance must exist before this, since a weight may start on a pan.
void CWeightController::BuildBob(size_t i) {
    const std::string& name = bobsParams.actions[i];
    CWorldObject* object = FindWorldObjectByName(name);
    if (!object) return;
    object->hitTest = true;
    Bob bob;
    bob.object = object;
    bob.name = name;
    const long at = static_cast<long>(i);
    bob.fixed = WeighInt(TextAt(bobsParams.actions2, at)) > 0;
    bob.weight = WeighInt(TextAt(bobsParams.actions3, at));
    // The lists of the weight group keep their first three entries for other uses, so weight 0
    // reads entry 3.
    const size_t start = 3 + i;
    // A point with x above 0 puts the weight on a pan from the start, and y picks the side: (1, 0)
    // is left, (1, 1) is right.
    if (balance && WeighHasPoint(weightParams.points2, start) && weightParams.points2[start].x > 0) {
        const bool left = !(weightParams.points2[start].y > 0);
        Pan& pan = left ? balance->left : balance->right;
        pan.weight = AddWeights(pan.weight, bob.weight);
        // The record's own offsets are still zero here, so PlaceOnPan measures the distance
        // between the weight and the pan as they stand.
        PlaceOnPan(bob, left);
        pan.hasBob = true;
        balance->Kick(balance->kick);
    }
    bob.home = GamePosition() + PointAt(weightParams.points, static_cast<long>(start));
    bob.leftOffset = PointAt(bobsParams.points, at);
    bob.rightOffset = PointAt(bobsParams.points2, at);
    // With a repeated name the first weight stays, as emplace does not overwrite. Pouring uses
    // this map to find the size of one portion.
    weightOfName.emplace(name, bob.weight);
    // A list that is too short falls back to state 0 for resting, 1 for lifted and 2 for lying on
    // a pan.
    auto stateAt = [at](const std::vector<std::string>& list, int fallback) {
        return static_cast<size_t>(at) < list.size() ? WeighInt(list[static_cast<size_t>(at)]) : fallback;
    };
    bob.restingState = stateAt(bobStatesParams.actions, 0);
    bob.liftedState = stateAt(bobStatesParams.actions2, 1);
    bob.onPanState = stateAt(bobStatesParams.actions3, 2);
    bobs.push_back(bob);
}

// Needs a balance. It only changes the weight's record; the callers add the load to the pan and
// set its flags.
void CWeightController::PlaceOnPan(Bob& bob, bool left) {
    const Pan* pan = left ? &balance->left : &balance->right;
    bool named = false;
    for (const Bob& other : bobs) named = named || other.name == bob.name;
    const engVector zero;
    // The offsets from the data count only for a weight already in the list and only when both are
    // non-zero. Otherwise the weight keeps its present distance from the pan.
    if (!named || bob.leftOffset == zero || bob.rightOffset == zero) {
        bob.panOffset = pan->object ? *bob.object->GetPosition() - *pan->object->GetPosition() : zero;
    } else {
        bob.panOffset = left ? bob.leftOffset : bob.rightOffset;
    }
    bob.onPan = true;
    bob.lifting = false;
    bob.onLeft = left;
}

void CWeightController::InitGame() {
    BeginSetUp();
    skipped = false;
    // The carried object and the scoop get their hit test back before the set-up replaces the
    // scoop's record.
    DropCarried();
    LetGoOfScoop();
    DeveloperMelody();
    phase = kIdle;
    ReadGroups();
    // MakeBalance takes the unit of its limits from this flag, so it is set first.
    vertical = additionalParams.value7 == "UpAndDown";
    MakeGauge();
    MakeBalance();
    MakeScoopAndVat();
    bobStatesParams = TParam{};
    FindParamGroup(behavior.params, "BobStates", bobStatesParams);
    // ResetGame and LoadState clear the list and so have the records built from the data. Records
    // that were kept do not add their weights to the pans a second time.
    if (bobs.empty()) {
        weightOfName.clear();
        for (size_t i = 0; i < bobsParams.actions.size(); ++i) BuildBob(i);
    } else {
        // Records kept from a restored text find their objects again by name.
        for (Bob& bob : bobs) {
            bob.object = FindWorldObjectByName(bob.name);
            if (bob.object) bob.object->hitTest = true;
        }
        std::erase_if(bobs, [](const Bob& bob) { return bob.object == nullptr; });
    }
    carryOffset = engVector{};
    levelParams = TParam{};
    FindParamGroup(behavior.params, "LevelSettings", levelParams);
    // With level entries the puzzle is played with the balance and the weights alone, and
    // UpdateGame does not ask for a scoop or a vat.
    levelMode = !levelParams.actions.empty();
}

// ---- helpers ----

CWeightController::Bob* CWeightController::FindBob(const CWorldObject* object) {
    // Matches by name, so with repeated names the first record is found. Null gives null, which
    // lets callers pass an empty `carried`.
    if (!object) return nullptr;
    const std::string name = object->GetName();
    for (Bob& bob : bobs)
        if (bob.object && bob.name == name) return &bob;
    return nullptr;
}

// onLeft keeps its last value after a weight has left the pan, so callers test onPan first.
Pan* CWeightController::PanOf(const Bob& bob) const {
    if (!balance) return nullptr;
    return bob.onLeft ? &balance->left : &balance->right;
}

// Returns a reference, so the fallback is a constant that outlives the call. Before the first or
// past the last level the entry is "0".
const std::string& CWeightController::LevelEntry() const {
    if (levelIndex >= 0 && static_cast<size_t>(levelIndex) < levelParams.actions.size())
        return levelParams.actions[static_cast<size_t>(levelIndex)];
    return kWeighNoLevel;
}

bool CWeightController::LevelTest(const CWorldObject* object) const {
    return object && object->GetName() == LevelEntry();
}

void CWeightController::PlayNamed(const std::string& name) const {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, "m_SoundParam.m_Value.c_str()");
}

void CWeightController::PlayStateSound(CWorldObject* object, const char* parameter) const {
    const std::optional<std::string> name = GetCurrentUnregisteredStateParams(object, parameter);
    if (!name || name->empty()) return;
    ISoundService* sounds = GetMediaServices().sound;
    // A sound that is still playing is not started again on top of itself.
    if (sounds && !sounds->IsPlayingName(*name)) sounds->Play(*name, false, "sound");
}

// StepCarrying turns the hit test off while an object is carried; without this it could not be
// picked up again.
void CWeightController::DropCarried() {
    if (carried) carried->hitTest = true;
    carried = nullptr;
}

void CWeightController::LetGoOfScoop() {
    if (!grabber) return;
    grabber->held = false;
    if (grabber->object) grabber->object->hitTest = true;
}

// ---- the frame ----

void CWeightController::SetBobStates(bool scoopHeld) {
    for (const Bob& bob : bobs) {
        if (!bob.object) continue;
        // The order decides: a fixed weight shows its lifted state while the scoop is held, then
        // lifting goes before lying on a pan, and resting is what remains.
        int state = bob.restingState;
        if (bob.fixed) state = scoopHeld ? bob.liftedState : bob.restingState;
        else if (bob.lifting) state = bob.liftedState;
        else if (bob.onPan) state = bob.onPanState;
        if (bob.object->GetStateIndex() != state) bob.object->SetState(state, false);
    }
}

void CWeightController::BobsFollowPans() {
    for (const Bob& bob : bobs) {
        // A weight in the hand is not on a pan, so it is put back at its home here. StepCarrying
        // moves it to the pointer later in the same update, which is why StepScale has to run
        // before the phases.
        if (!bob.object || *bob.object->GetPosition() == bob.home) continue;
        const Pan* pan = bob.onPan ? PanOf(bob) : nullptr;
        // A weight on a pan follows it; without a balance it stays at its home.
        if (pan && pan->object) bob.object->SetPositionV(*pan->object->GetPosition() + bob.panOffset);
        else bob.object->SetPositionV(bob.home);
    }
}

// Needs a balance, which UpdateGame checks beforehand. It may be gone on return, so UpdateGame
// checks again.
void CWeightController::StepScale() {
    if (!levelMode && chan && chan->AnyOver()) {
        Fail();
        if (!balance) return;
    }
    balance->Step(false);
    if (!levelMode && grabber) grabber->UpdateState();
    SetBobStates(!levelMode && grabber && grabber->held);
    BobsFollowPans();
}

bool CWeightController::IsSolved() const {
    // With three level entries the vertical balance is solved once levelIndex is 3. The max stops
    // a negative index from turning into a huge unsigned number.
    if (levelMode) return vertical && static_cast<size_t>(std::max(levelIndex, 0)) >= levelParams.actions.size();
    return chan && chan->AllReached();
}

void CWeightController::UpdateGame(float) {
    const bool released = GetLocationHost().KeyWentUp(kWeighLeftButton);
    if (!InputGateOpen()) return;
    if ((!levelMode && (!balance || !grabber || !chan)) || (levelMode && !balance)) {
        if (!finishedFlag) NoteMissingData("the balance, the scoop or the vat is missing");
        SetFinished(true);
        MoveFinalObjectOnce();
        return;
    }
    // The pointer is read before the pans move, so `under` tells what lay there before this step.
    const PointerFrame pointer = ReadPointer();
    StepScale();
    if (!balance) return;  // failed without a dialog: the reset comes at the next update
    if (IsSolved()) phase = kSolved;
    // The vertical balance, loaded alike on both pans, moves on through the levels.
    if (vertical && balance->left.weight != 0 && balance->left.weight == balance->right.weight) {
        // This goes on by one level per update as long as both loads are equal; two empty pans do
        // not count.
        if (CWorldObject* level = FindObject(LevelEntry())) {
            level->IterateState(-1, false);
            ++levelIndex;
        }
    }
    switch (phase) {
        case kIdle:
            StepIdle(pointer, released);
            break;
        case kCarrying:
            StepCarrying(pointer, released);
            break;
        case kMissed:
            StartFlightHome();
            break;
        case kSolved:
            // After a skip of the rotating balance's levels, the objects go to their last states
            // one a frame first.
            if (levelMode && !vertical && skipped && !StepFirstPendingObject()) break;
            // RenderInterface draws the gauge only while both sprites exist, so it vanishes from
            // here on.
            ReleaseGauge();
            Solve();
            break;
        case kReturning:
            // The listener normally ends the flight. This also covers a missing object or a tween
            // that was never started, so the phase cannot stay here for good.
            if (!carried || !carried->GetFirstTween()) {
                DropCarried();
                LetGoOfScoop();
                phase = kIdle;
            }
            break;
        default:
            break;
    }
}

// Objects are picked up when the button goes up, and put down when it goes up the next time;
// nothing is dragged with the button held.
void CWeightController::StepIdle(const PointerFrame& pointer, bool released) {
    if (!pointer.under || !released) return;
    if (!levelMode && grabber && pointer.under == grabber->object) {
        grabber->held = true;
        carried = pointer.under;
        // Keeps the point where the object was gripped: with the pointer at (110, 50) and the
        // object at (100, 40) the offset is (10, 10), so it does not jump to the pointer.
        carryOffset = pointer.at - *carried->GetPosition();
        phase = kCarrying;
        return;
    }
    Bob* bob = FindBob(pointer.under);
    // Fixed weights are sources for the scoop and cannot be lifted themselves.
    if (!bob || bob->fixed) return;
    Pan* pan = bob->onPan ? PanOf(*bob) : nullptr;
    // Tested before levelIndex moves on below, because LevelTest compares with the current entry.
    const bool level = LevelTest(bob->object);
    if (levelMode && level && bob->onPan && balance &&
        (balance->left.matched || balance->right.matched) &&
        (balance->left.weight == 0 || balance->right.weight == 0))
        return;  // the level's weight stays until the pans balance
    carried = bob->object;
    if (pan) {
        if (levelMode && level && !balance->left.matched && !balance->right.matched) {
            bob->object->IterateState(-1, false);
            ++levelIndex;
        }
        // The load leaves the pan at the moment of lifting, so a later miss has nothing to take
        // off. The pan's flags are left to the balance's next step, which renews them when the pan
        // is empty.
        pan->weight = AddWeights(pan->weight, -bob->weight);
    }
    PlayStateSound(bob->object, "sound_get");
    carryOffset = pointer.at - *carried->GetPosition();
    bob->onPan = false;
    bob->lifting = true;
    bob->panOffset = engVector{};
    phase = kCarrying;
}

void CWeightController::StepCarrying(const PointerFrame& pointer, bool released) {
    if (!carried) {
        phase = kIdle;
        return;
    }
    cursor = -1;
    SetGameCursor(-1);
    // Without this the pointer would find the carried object itself instead of what lies beneath
    // it, and ReleaseScoop needs the latter.
    carried->hitTest = false;
    // Moved before the release is handled, so the overlap tests use the place where the object was
    // let go.
    carried->SetPositionV(pointer.at - carryOffset);
    if (!released) return;
    if (grabber && carried == grabber->object) ReleaseScoop(pointer);
    else DropBob();
}

void CWeightController::DropBob() {
    Bob* bob = FindBob(carried);
    if (!bob) return;
    for (int side = 0; side < 2 && balance; ++side) {
        Pan& pan = side == 0 ? balance->left : balance->right;
        // A pan holding dust takes no weights. The left pan is tested first and wins when the
        // object touches both.
        if (pan.hasDust || !CWorldObject::TestObjectOverObject(carried, pan.object, pan.object->pivot.x,
                                                               pan.object->pivot.y))
            continue;
        pan.weight = AddWeights(pan.weight, bob->weight);
        if (LevelTest(carried)) pan.matched = true;
        PlaceOnPan(*bob, side == 0);
        pan.hasBob = true;
        // The sign gives the wobble its first direction, opposite for the two sides.
        balance->Kick(side == 0 ? balance->kick : -balance->kick);
        // DropCarried sets `carried` to null, and the sound below still needs the object.
        CWorldObject* dropped = carried;
        DropCarried();
        phase = kIdle;
        if (side == 0) PlayNamed(soundParams.value);
        PlayStateSound(dropped, "sound_set");
        return;
    }
    PlayStateSound(carried, "sound_go");
    bob->onPan = bob->lifting = false;
    phase = kMissed;
}

void CWeightController::StartFlightHome() {
    if (Bob* bob = FindBob(carried)) {
        StartMoveToTween(carried, bob->home.x, bob->home.y, kFlightHomeMs, 1, false, 0, kLinearEasing,
                         MakePhaseListener(*this, kIdle, WeighReturned));
    } else if (!levelMode && grabber && carried && carried == grabber->object) {
        StartMoveToTween(carried, grabber->home.x, grabber->home.y, kFlightHomeMs, 1, false, 0, kLinearEasing,
                         MakePhaseListener(*this, kIdle, WeighScoopReturned));
    }
    // Set even when neither branch started a tween; UpdateGame then finds none and returns to
    // idle.
    phase = kReturning;
}

void CWeightController::OnBobReturned() {
    DropCarried();
    phase = kIdle;
}

void CWeightController::OnScoopReturned() {
    DropCarried();
    LetGoOfScoop();
    phase = kIdle;
}

// ---- the scoop ----

void CWeightController::ReleaseScoop(const PointerFrame& pointer) {
    // The scoop stays in the hand after filling or pouring; only goHome ends the carrying. A
    // weight under the pointer goes before the pans, and a full scoop tries the vat last.
    Grabber& scoop = *grabber;
    Bob* bob = FindBob(pointer.under);
    auto over = [&scoop](const Pan& pan) {
        return pan.object && CWorldObject::TestObjectOverObject(scoop.object, pan.object, 0.0f, 0.0f);
    };
    // `carried` stays set, because StartFlightHome needs it in the next update to see that the
    // scoop is the one to fly.
    auto goHome = [this, &scoop]() {
        scoop.held = false;
        phase = kMissed;
    };
    if (scoop.empty) {
        if (bob) {
            if (!bob->fixed) return goHome();
            scoop.empty = false;
            scoop.held = true;
            scoop.Take(bob->name, bob->weight);
            PlayNamed(soundParams.value2);
            return;
        }
        for (int side = 0; side < 2; ++side) {
            Pan& pan = side == 0 ? balance->left : balance->right;
            if (!over(pan) || !pan.hasDust) continue;
            // Takes the whole heap, so the amount must be read before the pan's weight is set to
            // 0. A heap of several portions can thus be carried in one go.
            scoop.Take(pan.dustName, pan.weight);
            pan.object->SetState(scoop.FirstStep(), false);
            pan.hasDust = false;
            pan.weight = 0;
            if (side == 1) PlayNamed(soundParams.value2);
            return;
        }
        return goHome();
    }
    if (bob) {
        if (!bob->fixed) return;
        // A full scoop held over a source is emptied first: the new portion replaces the old one
        // and is not added to it.
        scoop.Clear();
        scoop.held = true;
        scoop.Take(bob->name, bob->weight);
        return;
    }
    if (over(balance->left)) return PourLeft(scoop.content, scoop.amount);
    if (over(balance->right)) return PourRight(scoop.content, scoop.amount);
    if (chan && CWorldObject::TestObjectOverObject(scoop.object, chan->object, 0.0f, 0.0f)) {
        // Too much is not refused here. StepScale finds a material over its target in the next
        // update and fails the game, unless levels are played.
        chan->Add(scoop.content, scoop.amount);
        PlayNamed(soundParams.value3);
        scoop.Clear();
        return;
    }
    goHome();
}

// `content` refers to the scoop's own string, so everything that uses it must come before Clear.
void CWeightController::PourLeft(const std::string& content, int amount) {
    Grabber& scoop = *grabber;
    Pan& pan = balance->left;
    const int step = scoop.StepOf(content);
    const auto unit = weightOfName.find(content);
    if (!pan.hasBob && balance->right.weight == 0) {
        pan.weight = AddWeights(pan.weight, amount);
        pan.dustName = content;
        pan.hasDust = true;
        if (scoop.HasState(content)) pan.object->SetState(scoop.StateOf(content), false);
        scoop.Clear();
    } else if (pan.hasDust && pan.dustName == content) {
        const int index = pan.object->GetStateIndex();
        // The sum is made in long long so that large steps from the data cannot overflow.
        if (static_cast<long long>(index) + step < pan.object->GetStateCount()) {
            pan.weight = AddWeights(pan.weight, amount);
            // Counts the portions on the pan: 10 with a source weight of 5 gives 2. An unknown or
            // zero source weight counts as 1, which also avoids dividing by zero.
            const int k = unit != weightOfName.end() && unit->second != 0 ? pan.weight / unit->second : 1;
            pan.object->SetState(static_cast<int>(index + static_cast<long long>(step) * k), false);
        }
        // The scoop is emptied even if the pan had no further state and took nothing.
        scoop.Clear();
    }
}

// As in PourLeft, `content` belongs to the scoop. Fail may free the scoop, after which neither
// `content` nor `scoop` may be used.
void CWeightController::PourRight(const std::string& content, int amount) {
    Grabber& scoop = *grabber;
    Pan& pan = balance->right;
    const int step = scoop.StepOf(content);
    const auto unit = weightOfName.find(content);
    if (!pan.hasBob && pan.weight == 0) {
        pan.weight = AddWeights(pan.weight, amount);
        pan.dustName = content;
        pan.hasDust = true;
        if (scoop.HasState(content)) {
            // Only a heap larger than one portion counts as several. An amount of 15 with a source
            // weight of 5 gives k = 3, so the state is the first one plus two steps; an amount of
            // 5 gives k = 1 and the first state.
            const bool byUnit = unit != weightOfName.end() && unit->second > 0 && unit->second < amount;
            const int k = byUnit ? pan.weight / unit->second : 1;
            pan.object->SetState(static_cast<int>(scoop.StateOf(content) + (k - 1LL) * step), false);
        }
        scoop.Clear();
        PlayNamed(soundParams.value3);
    } else if (pan.hasDust && pan.dustName == content) {
        const int index = pan.object->GetStateIndex();
        if (static_cast<long long>(index) + step < pan.object->GetStateCount()) {
            pan.weight = AddWeights(pan.weight, amount);
            pan.object->SetState(index + step, false);
        } else {
            // The right pan must not run over: with 4 states, index 3 and step 1 the next index 4
            // does not exist, so the game fails. With a dialog the scoop is still there and is
            // emptied below.
            Fail();
            if (!grabber) return;  // reset at once
        }
        PlayNamed(soundParams.value3);
        grabber->Clear();
    } else if (pan.hasDust) {
        // Another material is lost: the scoop is emptied and the pan stays as it is. A pan with a
        // weight on it reaches no branch, so the scoop keeps its load.
        PlayNamed(soundParams.value3);
        scoop.Clear();
    }
}

// ---- fail, reset, skip ----

void CWeightController::Fail() {
    // The cast gives null both for no dialog and for one of another type, and either leads to an
    // immediate reset. With a dialog the reset waits for OnFailDialogClosed.
    if (auto* dialog = dynamic_cast<CXDialog*>(failDialog)) {
        dialog->Show();
        return;
    }
    ResetGame();
    RequestReset();
}

void CWeightController::OnFailDialogClosed() {
    ResetGame();
    RequestReset();
    // ResetGame touches neither the phase nor the level, so both are put back here.
    phase = kIdle;
    levelIndex = 0;
}

// Clearing the weights makes the next InitGame build them from the data again. Afterwards the
// balance, the scoop and the vat are null.
void CWeightController::ResetGame() {
    ReleaseGauge();
    DropCarried();
    bobs.clear();
    chan.reset();
    grabber.reset();
    balance.reset();
}

// Unlike ResetGame this keeps the weights' records, and InitGame looks up their objects again.
// LetGoOfScoop needs the scoop's record, so it runs before that is freed.
void CWeightController::OnBeforeReset() {
    DropCarried();
    LetGoOfScoop();
    // The reset makes the objects anew: the scoop and the vat are found again by the set-up.
    grabber.reset();
    chan.reset();
    phase = kIdle;
}

// Only marks the puzzle as solved; the next open update does the work. Further calls do nothing
// until InitGame clears the flag.
void CWeightController::OnSkip() {
    if (skipped) return;
    phase = kSolved;
    skipped = true;
}

// ---- drawing ----

void CWeightController::RenderInterface() {
    CFindObject::RenderInterface();
    if (!gaugeBack || !gaugeFill) return;
    // The game's alpha goes into the top byte over white: 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    RenderSpriteScreen(gaugeBack, gaugePosition.x, gaugePosition.y, 0.0f, 1.0f, 1.0f, &colour);
    // The fill is drawn whole but clipped to rise from the bottom: for a gauge 200 high at a ratio
    // of 0.25 the height is 50 and the clip begins 150 below the top. Without a vat the clip is
    // empty.
    const float height = chan ? chan->FillRatio() * gaugeBack->GetHeight() : 0.0f;
    const float width = chan ? gaugeBack->GetWidth() : 0.0f;
    SetClipRect(engVector{gaugePosition.x, gaugePosition.y + gaugeBack->GetHeight() - height},
                engVector{width, height});
    RenderSpriteScreen(gaugeFill, gaugePosition.x, gaugePosition.y, 0.0f, 1.0f, 1.0f, &colour);
    // Without this the clip would also cut whatever is drawn next.
    ResetClipping();
}

// ---- the state text ----

std::optional<std::string> CWeightController::SaveState() {
    // The order is fixed: three vectors for the balance if there is one, three for each weight,
    // and the level last. Two weights with a balance give 3 + 6 + 1 = 10. Whole numbers above
    // 16777216 may be rounded, as they are stored as floats.
    TSerializeEngVectorArray state;
    std::vector<engVector>& out = state.eng_vec_array;
    if (balance) {
        out.push_back(engVector{static_cast<float>(balance->left.weight), static_cast<float>(balance->right.weight)});
        out.push_back(balance->left.origin);
        out.push_back(balance->right.origin);
    }
    for (const Bob& bob : bobs) {
        out.push_back(engVector{bob.onPan ? 1.0f : 0.0f, bob.onLeft ? 1.0f : 0.0f});
        out.push_back(bob.home);
        out.push_back(bob.panOffset);
    }
    out.push_back(engVector{static_cast<float>(levelIndex), 0.0f});
    // The balance keeps its weights and its target: a game saved while it goes on (the location
    // stores its running games whenever an additional game starts or closes) plays on as it was.
    return SaveObjectToXmlString(state, kWeighStateRoot);
}

bool CWeightController::LoadState(const std::string& text) {
    PuzzleBase::LoadBehavior();
    // With an empty list InitGame builds the weights from the data, and the saved values are then
    // laid over them.
    bobs.clear();
    InitGame();
    TSerializeEngVectorArray state;
    // Empty or unreadable text returns false and leaves the fresh set-up in place.
    if (text.empty() || !LoadObjectFromXmlString(state, text.c_str())) return false;
    const std::vector<engVector>& in = state.eng_vec_array;
    size_t first = 0;
    if (balance) {
        balance->target = 0.0f;
        // MakeBalance passes these on when the set-up runs again, since kept records do not add
        // their weights then.
        startLeft = in.empty() ? 0 : WeighWhole(in[0].x);
        startRight = in.empty() ? 0 : WeighWhole(in[0].y);
        // The pans go to their saved places when the data gives them.
        if (WeighHasPoint(weightParams.points, 1)) balance->left.object->SetPositionV(GamePosition() + weightParams.points[1]);
        if (WeighHasPoint(weightParams.points, 2))
            balance->right.object->SetPositionV(GamePosition() + weightParams.points[2]);
        first = 3;
    }
    // A text too short for the weights drops the records, so the next set-up builds them anew.
    if (in.size() < bobs.size() + 2) {
        bobs.clear();
    } else {
        for (size_t k = 0; k < bobs.size(); ++k) {
            Bob& bob = bobs[k];
            // With a balance, weight 1 starts at 3 + 3 = 6: vector 6 holds its two flags and
            // vector 8 its offset. Vector 7, the saved home, is not read, as the home is worked
            // out from the data again.
            const size_t at = first + 3 * k;
            bob.onPan = at < in.size() && in[at].x != 0.0f;
            bob.onLeft = at < in.size() && in[at].y != 0.0f;
            bob.lifting = false;
            bob.home = GamePosition() + PointAt(weightParams.points, static_cast<long>(3 + k));
            bob.panOffset = at + 2 < in.size() ? in[at + 2] : engVector{};
        }
    }
    // The level is the last vector, so it is found without knowing how many weights were saved.
    levelIndex = in.empty() ? 0 : WeighWhole(in.back().x);
    return true;
}

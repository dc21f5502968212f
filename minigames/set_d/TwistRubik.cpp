/*
 * Runs a slot puzzle in which a click moves values between slots and the picture then catches up.
 * StepClick has MoveValues change the values at once; the phases that follow replay the change,
 * either as two rounds of emitters or as a cross-fade of sprites, and take no clicks until they
 * end. EndMove then releases the control and tests the targets. Values are the real state, while
 * emitters and spriteSlots are only their picture and are rebuilt by InitGame. A saved state must
 * be loaded before InitGame, which keeps the loaded values once and otherwise takes the start
 * list.
 */
#include "minigames/set_d/TwistRubik.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Motion.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "minigames/shared/MiniGameLists.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

// The slot's place, "x|y"; (0, 0) where the list gives none.
engVector TwistRubikPlace(const std::vector<std::string>& places, size_t slot) {
    const std::vector<int> xy = BarSeparatedInts(SetMiniGame::TextAt(places, static_cast<long>(slot)), 2);
    return {xy.size() > 0 ? static_cast<float>(xy[0]) : 0.0f, xy.size() > 1 ? static_cast<float>(xy[1]) : 0.0f};
}

int TwistRubikInt(const std::vector<std::string>& list, long index) {
    return std::atoi(SetMiniGame::TextAt(list, index).c_str());
}

// The values of a start list, taken only when it gives exactly one per slot.
bool TwistRubikStartValues(const std::vector<std::string>& list, long slots, std::vector<int>& out) {
    // On a mismatch the output is left untouched; InitGame has emptied the values by then, so the
    // puzzle starts with no slots filled.
    if (slots < 0 || static_cast<long>(list.size()) != slots) return false;
    out.clear();
    for (const std::string& text : list) out.push_back(std::atoi(text.c_str()));
    return true;
}

void TwistRubikNextState(CWorldObject* object) {
    if (object) object->IterateState(-1, false);
}

// Alpha goes in the top byte over white, so only the opacity changes: 128 gives 0x80FFFFFF. The
// clamp keeps a value outside 0 to 255 from wrapping round in that byte.
uint32_t TwistRubikColour(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }

}  // namespace

CTwistRubik::~CTwistRubik() { DestroyEmitters(); }

// The emitter handles belong to this class, so they are given back here, both on destruction and
// before InitGame makes new ones. Forgetting them afterwards keeps a second call from destroying a
// handle twice.
void CTwistRubik::DestroyEmitters() {
    IParticleService* service = GetMediaServices().particles;
    for (int& emitter : emitters)
        if (service && emitter >= 0) service->DestroyEmitter(emitter);
    emitters.clear();
    if (service && backEmitter >= 0) service->DestroyEmitter(backEmitter);
    backEmitter = -1;
}

int CTwistRubik::MakeEmitter(size_t slot, const std::vector<std::string>& names, int value) {
    IParticleService* service = GetMediaServices().particles;
    // Values count from 1 and the list from 0, so value 3 reads entry 2.
    const std::string& name = TextAt(names, static_cast<long>(value) - 1);
    if (!service || name.empty()) return -1;
    const int emitter = service->CreateEmitter(name);
    if (emitter < 0) return -1;
    service->StartEmitter(emitter);
    const engVector at = TwistRubikPlace(particlesParam.actions2, slot);
    service->SetEmitterPosition(emitter, at.x, at.y, true);
    service->SetEmitterDirectionMode(emitter, static_cast<float>(TwistRubikInt(particlesParam.actions, static_cast<long>(slot))),
                                     false);
    return emitter;
}

void CTwistRubik::PlaceEmitter(size_t slot, const std::vector<std::string>& names, int value) {
    if (slot >= emitters.size()) return;
    int& emitter = emitters[slot];
    IParticleService* service = GetMediaServices().particles;
    // The old emitter goes before the new one is tried, so a value without an effect name leaves
    // the slot empty with a handle of -1.
    if (service && emitter >= 0) service->DestroyEmitter(emitter);
    emitter = MakeEmitter(slot, names, value);
}

CWorldObject* CTwistRubik::Piece(int value) const {
    return FindObject(TextAt(spritesGroup.actions, static_cast<long>(value) - 1));
}

Sprite* CTwistRubik::PieceImage(size_t slot, int value) {
    CWorldObject* piece = Piece(value);
    const TStateRuntime* rt = piece ? piece->GetCurrentStateRuntime() : nullptr;
    if (!rt) return nullptr;
    const std::string& maskValue = TextAt(spritesGroup.actions3, static_cast<long>(slot));
    // The test for empty text matters because atoi turns it into 0, which would otherwise match a
    // slot holding value 0. The returned sprite is borrowed from the piece's current state and
    // must not be deleted here.
    return !maskValue.empty() && std::atoi(maskValue.c_str()) == value ? rt->maskSprite : rt->sprite;
}

void CTwistRubik::InitGame() {
    BeginSetUp();
    particles = particlesParam = particlesBetween = intersectObj = spritesGroup = indicators = skipGroup = TParam{};
    FindParamGroup(behavior.params2, "particles", particles);
    FindParamGroup(behavior.params2, "particles_param", particlesParam);
    FindParamGroup(behavior.params2, "particles_between", particlesBetween);
    FindParamGroup(behavior.params2, "intersect_obj", intersectObj);
    FindParamGroup(behavior.params2, "sprites", spritesGroup);
    FindParamGroup(behavior.params3, "indicators", indicators);
    FindParamGroup(behavior.params3, "Skip", skipGroup);
    const TParam* swap = FindParamGroupPtr(behavior.params2, "SwapPair");
    swapPairs = swap && !swap->value.empty();
    // Must come before new emitters are made, or a restart would lose the old handles and leave
    // their effects running.
    DestroyEmitters();
    // Values from LoadState survive this one set-up; on a restart the list is emptied and read
    // again from the start values.
    if (!stateLoaded) values.clear();
    topObjects.clear();
    changed.clear();
    spriteSlots.clear();
    timer = 0.0f;
    phase = kWaiting;
    clicked = lastHover = nullptr;
    const long slots = std::atoi(particles.value.c_str());
    if (!SpriteMode()) {
        // The loaded values also have to match the slot count in this mode, otherwise no emitters
        // are made.
        if (!stateLoaded) TwistRubikStartValues(particles.actions2, slots, values);
        // A slot whose particle cannot be made keeps no handle: the later ones move down a place.
        if (static_cast<long>(values.size()) == slots)
            for (size_t i = 0; i < values.size(); ++i)
                if (const int emitter = MakeEmitter(i, particles.actions, values[i]); emitter >= 0)
                    emitters.push_back(emitter);
    } else {
        if (!stateLoaded) TwistRubikStartValues(spritesGroup.actions2, slots, values);
        // A slot whose piece is missing gets no record.
        for (size_t i = 0; i < values.size(); ++i) {
            if (!Piece(values[i])) continue;
            SpriteSlot record;
            record.current = PieceImage(i, values[i]);
            record.at = TwistRubikPlace(particlesParam.actions2, i);
            // The data gives degrees, while the records and RenderEx work in radians: 90 becomes
            // about 1.571.
            record.angle = NumberOf(TextAt(particlesParam.actions, static_cast<long>(i))) * kPi / 180.0f;
            spriteSlots.push_back(record);
        }
    }
    const TParam* back = FindParamGroupPtr(behavior.params2, "back_particle");
    IParticleService* service = GetMediaServices().particles;
    if (back && !back->value.empty() && service) {
        backEmitter = service->CreateEmitter(back->value);
        if (backEmitter >= 0) {
            service->StartEmitter(backEmitter);
            service->SetEmitterPosition(backEmitter, CoordinateOf(back->vec_val1.x), CoordinateOf(back->vec_val1.y), true);
        }
    }
    // Cleared once used, so the next InitGame goes back to the start list.
    stateLoaded = false;
    for (const std::string& name : intersectObj.actions2)
        if (CWorldObject* top = FindObject(name)) topObjects.push_back(top);
}

void CTwistRubik::StepHover(CWorldObject* hover) {
    const long highlights = static_cast<long>(intersectObj.actions.size());
    // Switches the highlights named by an object's group. The group is the one StepClick reads as
    // slots, so on a control the same numbers serve both uses. Numbers count from 1, and those
    // beyond the highlight list are passed over.
    auto lightAll = [&](CWorldObject* object, bool on) {
        const TParam* group = FindParamGroupPtr(behavior.params, object->GetName());
        if (!group) return;
        for (const std::string& entry : group->actions) {
            const long u = std::atoi(entry.c_str());
            if (u < 1 || u > highlights) continue;
            CWorldObject* light = FindWorldObjectByName(intersectObj.actions[static_cast<size_t>(u - 1)]);
            if (!light) continue;
            if (on) TwistRubikNextState(light);
            else light->SetState(0, false);
        }
    };
    // Acts only when the pointer comes onto a new object; without the comparison the highlights
    // would move on a state at every update.
    if (hover && highlights > 0 && hover != lastHover) lightAll(hover, true);
    if (lastHover && lastHover != hover) lightAll(lastHover, false);
    lastHover = hover;
}

// Changes the values at once and leaves the changed slots for the later phases to draw. In a
// rotation each listed slot takes the value of the one before it and the first takes the last:
// slots 1, 2, 3 holding 5, 6, 7 end with 7, 5, 6.
void CTwistRubik::MoveValues(const std::vector<std::string>& slots) {
    changed.clear();
    const long n = static_cast<long>(slots.size());
    const long count = static_cast<long>(values.size());
    auto slotAt = [&](long i) { return std::atoi(slots[static_cast<size_t>(i)].c_str()) - 1; };
    auto valid = [&](long slot) { return slot >= 0 && slot < count; };
    if (swapPairs) {
        // Entry i is exchanged with the one half a list further on: for slots 1, 2, 3, 4 the half
        // is 2, so slots 1 and 3 swap, then 2 and 4. The bound on i + h stops the second half from
        // swapping them back.
        const long h = n / 2;
        for (long i = 0; i < n; ++i) {
            changed.push_back(slotAt(i));
            if (i + h < n && valid(slotAt(i)) && valid(slotAt(i + h)))
                std::swap(values[static_cast<size_t>(slotAt(i))], values[static_cast<size_t>(slotAt(i + h))]);
        }
        return;
    }
    // Slots outside the slot list take no part: the others move one place along the list.
    std::vector<long> listed;
    for (long i = 0; i < n; ++i) {
        // Recorded before the range test, so the list can hold slots out of range; StepParticles
        // and UpdateGame test each entry again.
        changed.push_back(slotAt(i));
        if (valid(slotAt(i))) listed.push_back(slotAt(i));
    }
    if (listed.empty()) return;
    std::vector<int> before;
    // A copy is needed because the loop below overwrites slots whose old values later slots still
    // have to receive.
    for (long slot : listed) before.push_back(values[static_cast<size_t>(slot)]);
    for (size_t i = 0; i < listed.size(); ++i) {
        const size_t slot = static_cast<size_t>(listed[i]);
        // The first phase shows the value that is leaving, so it uses before[i]; StepParticles
        // later shows the arriving one from values.
        if (!SpriteMode()) PlaceEmitter(slot, particlesBetween.actions, before[i]);
        // Adding size - 1 instead of subtracting 1 keeps the unsigned index from going below zero:
        // with three slots, i = 0 gives 2 % 3 = 2, the last value.
        values[slot] = before[(i + before.size() - 1) % before.size()];
    }
}

void CTwistRubik::StepClick(const PointerFrame& pointer) {
    if (!pointer.pressed || !pointer.under) return;
    clicked = pointer.under;
    const TParam* group = FindParamGroupPtr(behavior.params, clicked->GetName());
    if (!group || group->actions.empty()) return;
    MoveValues(group->actions);
    phase = SpriteMode() ? kSpritesChange : kParticlesFirst;
    timer = 0.0f;
    TwistRubikNextState(clicked);
}

void CTwistRubik::EndMove() {
    // Undoes the step StepClick gave the control, putting it in state 1 when the move is done.
    if (clicked) clicked->SetState(1, false);
    clicked = nullptr;
    if (CheckSolved()) Solve();
}

void CTwistRubik::StepParticles(float dt) {
    timer += dt;
    const bool first = phase == kParticlesFirst;
    // With "vec_val1" at 0.5,1 the arriving values get their in-between effect once the timer
    // passes 0.5 and their final one when it passes 1 after the reset. Time beyond a limit is
    // dropped, not carried into the next phase.
    if (timer <= (first ? particlesBetween.vec_val1.x : particlesBetween.vec_val1.y)) return;
    timer = 0.0f;
    const std::vector<std::string>& names = first ? particlesBetween.actions2 : particles.actions;
    for (int slot : changed)
        if (slot >= 0 && static_cast<size_t>(slot) < values.size())
            PlaceEmitter(static_cast<size_t>(slot), names, values[static_cast<size_t>(slot)]);
    if (first) {
        phase = kParticlesSecond;
        return;
    }
    // Set before EndMove, so the phase is already back to waiting when Solve runs.
    phase = kWaiting;
    EndMove();
}

void CTwistRubik::StepFade(float dt) {
    bool fading = false;
    for (SpriteSlot& record : spriteSlots) {
        if (!record.incoming) continue;
        fading = true;
        // A false answer means the fade has arrived. From 255 at 500 a second this takes about
        // 0.51 seconds; then the incoming sprite becomes the current one at full alpha.
        if (!ApproachValueLinear(record.alpha, 0.0f, kFadePerSecond, dt)) {
            record.current = record.incoming;
            record.incoming = nullptr;
            record.alpha = 255.0f;
        }
    }
    // A record that finishes in this call still counts as fading, so clicks are taken again only
    // after a further pass finds nothing incoming.
    if (!fading) phase = kWaiting;
}

void CTwistRubik::StepSkip(float dt) {
    const float glide = NumberOf(skipGroup.value), turn = NumberOf(skipGroup.value2);
    bool moving = false;
    for (SpriteSlot& record : spriteSlots) {
        // mend: a speed of 0 or below would never arrive, and the skip waits on it: the piece is
        // placed, or turned, at once.
        if (glide > 0.0f) moving |= MoveTowards(record.at, record.target, glide, &dt);
        else record.at = record.target;
        if (turn <= 0.0f) record.angle = record.targetAngle;
        else if (ApproachAngle(record.angle, record.targetAngle, turn)) moving = true;
    }
    // All the pieces must reach both place and angle before the solve. In particle mode there are
    // no records, so the first call solves straight away.
    if (moving) return;
    phase = kFinished;
    Solve();
}

void CTwistRubik::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (IParticleService* service = GetMediaServices().particles) {
        for (int emitter : emitters)
            if (emitter >= 0) service->UpdateEmitter(emitter, dt);
        if (backEmitter >= 0) service->UpdateEmitter(backEmitter, dt);
    }
    StepHover(pointer.under);
    switch (phase) {
        case kWaiting: StepClick(pointer); break;
        case kParticlesFirst:
        case kParticlesSecond: StepParticles(dt); break;
        case kSpritesChange:
            for (int slot : changed) {
                // Both lengths are tested because spriteSlots can be shorter than values when
                // InitGame found no piece for some value.
                if (slot < 0 || static_cast<size_t>(slot) >= spriteSlots.size() || static_cast<size_t>(slot) >= values.size())
                    continue;
                const int value = values[static_cast<size_t>(slot)];
                if (Piece(value)) spriteSlots[static_cast<size_t>(slot)].incoming = PieceImage(static_cast<size_t>(slot), value);
            }
            phase = kSpritesFade;
            // In sprite mode the move ends here, before the fade, so a solving move calls Solve
            // while the pictures are still changing; particle mode waits until its second phase is
            // over.
            EndMove();
            break;
        case kSpritesFade: StepFade(dt); break;
        case kSkipping: StepSkip(dt); break;
        default: break;
    }
}

bool CTwistRubik::CheckSolved() {
    if (!indicators.actions.empty() || !indicators.actions2.empty()) {
        // At least one indicator is looked at even when "value" is absent or 0.
        const long count = std::max(1, std::atoi(indicators.value.c_str()));
        for (long i = 0; i < count; ++i) {
            CWorldObject* indicator = FindWorldObjectByName(TextAt(indicators.actions, i));
            // Conditions come from the state the indicator is in now, so its lit and unlit states
            // each need their own list. A state with no conditions counts as holding.
            const TStateHidingObjDesc* state = indicator ? indicator->GetCurrentState() : nullptr;
            if (!state) continue;
            bool holds = true;
            for (const auto& entry : state->additional_params) {
                const long slot = std::atoi(entry.parameter.c_str());
                // The slot here counts from 0, unlike the click lists. The range tests come first
                // so that the value is read only for a slot that exists.
                holds &= slot >= 0 && slot < static_cast<long>(values.size()) &&
                         values[static_cast<size_t>(slot)] == std::atoi(entry.value.c_str());
            }
            indicator->SetState(holds ? 1 : 0, false);
        }
    }
    const std::vector<std::string>& targets = particles.actions3;
    // Without this, an empty target list would pass the loop and count as solved after the first
    // move.
    if (targets.empty()) return false;
    for (size_t i = 0; i < targets.size(); ++i)
        if (i >= values.size() || values[i] != std::atoi(targets[i].c_str())) return false;
    return true;
}

void CTwistRubik::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    const int gameAlpha = std::clamp(GetGameAlpha(), 0, 255);
    for (const SpriteSlot& record : spriteSlots) {
        if (!record.current) continue;
        const int alpha = std::min(gameAlpha, static_cast<int>(record.alpha));
        // The colour is set right before each draw because slots holding the same value can share
        // one sprite, and a colour left by another slot would show.
        record.current->SetColor(TwistRubikColour(alpha));
        record.current->RenderEx(record.at.x, record.at.y, record.angle, 1.0f);
        if (!record.incoming) continue;
        // The two alphas add up to 255: with the game fully opaque and the record at 200, the old
        // picture is drawn at 200 and the new one at 55.
        record.incoming->SetColor(TwistRubikColour(255 - alpha));
        record.incoming->RenderEx(record.at.x, record.at.y, record.angle, 1.0f);
    }
    if (IParticleService* service = GetMediaServices().particles) {
        for (int emitter : emitters)
            if (emitter >= 0 && service->IsWorking(emitter)) service->RenderEmitter(emitter);
        if (backEmitter >= 0) service->RenderEmitter(backEmitter);
    }
    // Drawn last so that these objects cover the slots and the effects.
    for (CWorldObject* top : topObjects) top->Render();
}

bool CTwistRubik::Skip() {
    // Has to run first: it rebuilds the records that receive the targets below and sets the phase
    // to waiting, which would undo kSkipping. The pieces therefore glide from the set-up layout,
    // not from where the player left them.
    InitGame();
    // End places and angles are taken only when both lists give one entry per record, so neither
    // can be read past its end.
    if (spriteSlots.size() == skipGroup.actions2.size() && spriteSlots.size() == skipGroup.points.size())
        for (size_t i = 0; i < spriteSlots.size(); ++i) {
            spriteSlots[i].targetAngle = NumberOf(skipGroup.actions2[i]) * kPi / 180.0f;
            spriteSlots[i].target = {CoordinateOf(skipGroup.points[i].x), CoordinateOf(skipGroup.points[i].y)};
        }
    phase = kSkipping;
    return false;
}

// MoveValues has already stored the result of a click, so a save during an animation keeps the
// finished move; the phase itself is not saved.
std::optional<std::string> CTwistRubik::SaveState() { return SaveNumbers(values); }

bool CTwistRubik::LoadState(const std::string& text) {
    stateLoaded = false;
    std::vector<int> loaded;
    if (text.empty() || !LoadNumbers(text, loaded)) return false;
    // Loaded numbers are taken only while no values exist, that is, before InitGame has filled
    // them. Later calls leave the running puzzle as it is and still answer true if the text can be
    // read.
    if (values.empty()) {
        values = loaded;
        stateLoaded = !values.empty();
    }
    return true;
}

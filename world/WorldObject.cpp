// The world object's life, its current-state queries, entering and re-applying a state, the
// messages it obeys and its sounds. State iteration, tweens, the location logic's state actions
// and the saved record live in the WorldObject*.cpp files beside this one.
#include "world/WorldObject.h"

#include <algorithm>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/HandleRecords.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "world/LocationGame.h"
#include "world/WorldObjectLinks.h"

namespace {

// Moves a placed object through the states of its description and starts, stops and frees the
// media they name. InitFromDescription binds the description to its run-time companion and draws
// the first waits. SetState makes an index current and applies its sounds, tasks, position and
// angle, while ApplyState declares the current state's trigger and starts its emitter and tweens.
// The queries clamp the index to the last state, and emitters, players and sprites sit in the
// companion, which several objects may share. OnMessage turns coded messages into flag changes,
// moves and IterateState calls, and ReleaseResources lets everything go.
ISoundService* WorldObjectSound() { return GetMediaServices().sound; }
IParticleService* WorldObjectParticles() { return GetMediaServices().particles; }
IMovieService* WorldObjectMovies() { return GetMediaServices().movies; }

float WorldObjectRandom(float min, float max) {
    Engine* engine = GetCoreEngine();
    // Without an engine the lower limit is the answer, so limits of 2 and 5 give 2.
    return engine ? engine->Random_Float(min, max) : min;
}

// A decimal number of a state text; 0 for an empty or malformed text.
float WorldObjectNumber(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

// The button is hidden and disabled (a null button is ignored).
void HideAndDisableButton(CBaseGui* button) {
    if (!button) return;
    button->SetVisible(false);
    button->SetEnable(false);
}

}  // namespace

CWorldObject::CWorldObject(CBaseGame* owner) : ownerGame(owner) {}

// The location and the stages drop their references before the media go.
CWorldObject::~CWorldObject() {
    WorldObjectLinks::ClearLocationReferences(this);
    WorldObjectLinks::RemoveFromStages(this);
    // Skipped when ReleaseResources has already run. A virtual call from a destructor reaches this
    // class's version, not a derived kind's, so a kind with an override must have released its own
    // part before this point.
    if (!released) ReleaseResources();
    WorldObjectLinks::ForgetTriggerTarget(this);
}

// The counter lives inside the function and is handed out by reference, so all objects share one
// value and callers change it in place.
int& CWorldObject::TotalStateCount() {
    static int count = 0;
    return count;
}

bool& CWorldObject::StateChangedFlag() {
    static bool changed = false;
    return changed;
}

bool& CWorldObject::WrongObjectFlag() {
    static bool wrong = false;
    return wrong;
}

// Takes the description as a plain pointer, so its owner must keep it alive. A missing companion
// is replaced by a fresh one, and Prepare then gives it an entry per state. With a null
// description the companion is stored as given and nothing is prepared.
void CWorldObject::SetDescription(THidingObjectDesc* desc, std::shared_ptr<TDescRuntime> runtime) {
    description = desc;
    descRuntime = std::move(runtime);
    if (!description) return;
    if (!descRuntime) descRuntime = std::make_shared<TDescRuntime>();
    descRuntime->Prepare(*description);
}

// ---- current state ----

int CWorldObject::GetActionTypeIndex(const std::string& name) {
    // The position found is the action type, so the order of ActionTypeNames has to agree with the
    // ActionType values. Null entries in the table are passed over, and an unknown name gives -1.
    for (size_t i = 0; i < ActionTypeNames.size(); ++i)
        if (ActionTypeNames[i] && name == ActionTypeNames[i]) return static_cast<int>(i);
    return -1;
}

// An index past the end answers the last state: with 3 states, index 7 gives states[2]. A negative
// index or an empty list gives null. The pointer goes into the description's vector and is good
// only until that vector changes size.
TStateHidingObjDesc* CWorldObject::GetCurrentState() {
    const int count = GetStateCount();
    if (count == 0 || stateIndex < 0) return nullptr;
    return &description->states[static_cast<size_t>(std::min(stateIndex, count - 1))];
}

const TStateHidingObjDesc* CWorldObject::GetCurrentState() const {
    // The cast lets both overloads share one look-up, which changes no member.
    return const_cast<CWorldObject*>(this)->GetCurrentState();
}

// The slow path of LookUpState: works out both halves of the current state and remembers them with
// the inputs they came from. Answers that lack a half are returned without being remembered, so
// the next call comes here again.
CWorldObject::StateView CWorldObject::LookUpStateAfresh() {
    if (!description || stateIndex < 0) return {};
    const size_t count = description->states.size();
    if (count == 0) return {};
    const size_t index = static_cast<size_t>(stateIndex) < count ? static_cast<size_t>(stateIndex) : count - 1;
    StateView view{&description->states[index], nullptr};
    TDescRuntime* runtime = descRuntime.get();
    if (!runtime) return view;
    // Has to happen before the run-time pointer and the key are taken, because a list that changes
    // its length may move its entries.
    if (runtime->states.size() != count) PrepareRuntime();
    view.rt = &runtime->states[index];
    // The key keeps the raw state index, not the clamped one. With index 5 and 3 states the view
    // shows states[2] while the key holds 5, which is what LookUpState compares with.
    lookUpKey = {description, runtime, description->states.data(), runtime->states.data(), count, stateIndex};
    lookUpView = view;
    return view;
}

void CWorldObject::PrepareRuntime() {
    if (description && descRuntime) descRuntime->Prepare(*description);
}

// The same clamping as GetCurrentState, so both answer for the same state. The companion's list is
// brought to the description's length first, since the index is worked out from the description's
// count.
TStateRuntime* CWorldObject::GetCurrentStateRuntime() {
    const int count = GetStateCount();
    if (count == 0 || stateIndex < 0 || !descRuntime) return nullptr;
    if (descRuntime->states.size() != description->states.size()) descRuntime->Prepare(*description);
    return descRuntime->State(std::min(stateIndex, count - 1));
}

int CWorldObject::GetStateMode() const {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return -1;
    const TStateRuntime* rt = const_cast<CWorldObject*>(this)->GetCurrentStateRuntime();
    // The number stored in the companion spares a name comparison per call; the search by name
    // serves only an object without a companion.
    return rt ? rt->actionType : GetActionTypeIndex(st->mode);
}

// Each getter made here returns a copy of one text of the current state, or an empty string
// without a state, so a caller cannot tell a missing state from an empty text.
#define WORLD_OBJECT_STATE_TEXT(Getter, member)                  \
    std::string CWorldObject::Getter() const {                   \
        const TStateHidingObjDesc* st = GetCurrentState();       \
        return st ? st->member : std::string();                  \
    }
WORLD_OBJECT_STATE_TEXT(GetModeParam, mode_param)
WORLD_OBJECT_STATE_TEXT(GetModeParam2, mode_param2)
WORLD_OBJECT_STATE_TEXT(GetModeParam3, mode_param3)
WORLD_OBJECT_STATE_TEXT(GetModeParam4, mode_param4)
WORLD_OBJECT_STATE_TEXT(GetModeParam5, mode_param5)
WORLD_OBJECT_STATE_TEXT(GetFalseClickDialog, false_inventory_click_dialog)
WORLD_OBJECT_STATE_TEXT(GetInventoryCastObject, inventory_cast_obj)
#undef WORLD_OBJECT_STATE_TEXT

#define WORLD_OBJECT_STATE_FLAG(Getter, member)                  \
    bool CWorldObject::Getter() const {                          \
        const TStateHidingObjDesc* st = GetCurrentState();       \
        return st && st->member;                                 \
    }
WORLD_OBJECT_STATE_FLAG(IsScaleTranslate, scale_translate)
WORLD_OBJECT_STATE_FLAG(IsAutoPlay, auto_play)
WORLD_OBJECT_STATE_FLAG(IsClickPlay, click_play)
WORLD_OBJECT_STATE_FLAG(IsActiveObj, active_obj)
WORLD_OBJECT_STATE_FLAG(IsIterateObj, iterate_obj)
WORLD_OBJECT_STATE_FLAG(IsAcceptObj, accept_obj)
#undef WORLD_OBJECT_STATE_FLAG

bool CWorldObject::GetCursorName(std::string& out) const {
    // Without a state the caller's string keeps its old value. True means only that a state was
    // there; the cursor name may still be empty.
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return false;
    out = st->cursor;
    return true;
}

bool CWorldObject::CurrentStateHasEvent(const std::string& name) {
    const TStateRuntime* rt = GetCurrentStateRuntime();
    if (!rt) return false;
    // Whole names are compared, case included. An "event" text of "open|close" matches "open" or
    // "close", but not "open|close" or "Open".
    return std::find(rt->eventNames.begin(), rt->eventNames.end(), name) != rt->eventNames.end();
}

bool CWorldObject::CurrentStateStopsTrace(const std::string& name) const {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return false;
    return std::find(st->stop_trace_objects.begin(), st->stop_trace_objects.end(), name) !=
           st->stop_trace_objects.end();
}

std::string CWorldObject::GetDragSpriteName() const {
    const TStateHidingObjDesc* st = GetCurrentState();
    // The state's own drag sprite name goes before the description's, which serves the states that
    // name none.
    if (st && !st->drag_sprite.empty()) return st->drag_sprite;
    return description ? description->drag_spt : std::string();
}

Sprite* CWorldObject::GetDragOrMainSprite() {
    const TStateRuntime* rt = GetCurrentStateRuntime();
    if (!rt) return nullptr;
    // Chooses by which sprite is cached in the companion, not by the names in the records.
    return rt->dragSprite ? rt->dragSprite : rt->sprite;
}

Sprite* CWorldObject::GetMaskOrMainSprite() {
    const TStateRuntime* rt = GetCurrentStateRuntime();
    if (!rt) return nullptr;
    return rt->maskSprite ? rt->maskSprite : rt->sprite;
}

Sprite* CWorldObject::GetCurrentSprite(std::string* name) { return GetCurrentSpriteOf(LookUpState(), name); }

// The case order matters: a missing state falls back to the description's sprite, dragging goes
// before the swap state, and the second sprite comes last. When a name is asked for, it is the
// name belonging to the branch that answered.
Sprite* CWorldObject::GetCurrentSpriteNamed(const StateView& v, std::string* name) {
    const TStateHidingObjDesc* st = v.st;
    const TStateRuntime* rt = v.rt;
    if (!st || !rt) {
        if (name && description) *name = description->sprite;
        return descRuntime ? descRuntime->sprite : nullptr;
    }
    if (beingDragged) {
        const std::string dragName = GetDragSpriteName();
        // The location is asked for the drag name first. If the name is empty or the location has
        // no such sprite, the state's cached drag sprite is answered, which may be null.
        if (Sprite* located = dragName.empty() ? nullptr : WorldObjectLinks::LocationSprite(dragName)) {
            if (name) *name = dragName;
            return located;
        }
        if (name) *name = st->sprite_drag;
        return rt->dragSprite;
    }
    // An object in its second state still shows the first sprite when no second sprite is cached,
    // so a swap without a second picture does not make it vanish.
    if (m_bGeneralState || !rt->secondSprite) {
        if (name) *name = st->sprite;
        return rt->sprite;
    }
    if (name) *name = st->sprite_second_state;
    return rt->secondSprite;
}

float CWorldObject::GetCurrentSpriteWidth() {
    Sprite* sprite = GetCurrentSprite(nullptr);
    return sprite ? sprite->GetWidth() : 0.0f;
}

std::string CWorldObject::GetName() const { return description ? description->name : std::string(); }
std::string CWorldObject::GetTypeName() const { return description ? description->type : std::string(); }

// ---- entering and applying a state ----

void CWorldObject::ApplyAngleAndLayer(const TStateHidingObjDesc& st) {
    // An unset angle keeps the present rotation, so an angle of 0 is a real value and turns the
    // object back upright.
    if (st.angle != kUnset) {
        SetRotationWrapped(st.angle);
        SetRotation(st.angle);
    }
    // Here 0 is the mark for "no layer given", so a state cannot ask for layer 0. The z order is
    // 16 bits wide while the two layer members keep the full number, so layers need to stay within
    // that range.
    if (st.layer != 0) {
        layer = st.layer;
        layerCopy = st.layer;
        SetZOrder(static_cast<int16_t>(st.layer));
    }
}

void CWorldObject::ReadScalingFactors(const TStateHidingObjDesc& st) {
    // The two texts default differently: an empty first one reads as 0, an empty second one as 1.
    // "0.5" with an empty second text gives 0.5 and 1.
    scalingFactors[0] = WorldObjectNumber(st.mode_param);
    scalingFactors[1] = st.mode_param2.empty() ? 1.0f : WorldObjectNumber(st.mode_param2);
}

void CWorldObject::PlayLoopSoundsOf(const TStateHidingObjDesc& st) {
    ISoundService* sound = WorldObjectSound();
    if (!sound) return;
    for (const std::string& name : SplitStateList(st.sound_fx)) {
        // A name that is already sounding gets no second channel and adds none to the list. For
        // "rain|wind" with rain playing, only the wind channel is kept for StopLoopSounds.
        if (sound->IsPlayingName(name)) continue;
        SoundChannelHandle channel = PlayStateSound(name, true, "(*it).c_str()");
        if (channel) loopingSounds.push_back(channel);
    }
}

// Makes the index current and applies what the state brings on entry. The index is stored
// unchecked, but only one inside the list has its entry effects applied: with 3 states, index 3
// starts no sound and sets no position, although GetCurrentState then answers states[2].
void CWorldObject::SetState(int index, bool silent) {
    // Read before the index changes, because GetCurrentState works from stateIndex and would
    // otherwise answer the new state.
    previousStateRecord = GetCurrentState();
    previousStateIndex = stateIndex;
    waitCountdown = kUnset;
    stateIndex = index;
    // Resets the hover tweens of the state being left, before the new state's position and angle
    // are set.
    if (previousStateRecord) PlayOverTweens(previousStateRecord, true);

    TStateHidingObjDesc* st = nullptr;
    if (description && index >= 0 && index < GetStateCount()) st = &description->states[static_cast<size_t>(index)];
    if (st) {
        if (st->loop_sound) PlayLoopSoundsOf(*st);
        // A silent entry leaves out the task changes and the achievement; sounds, position, angle
        // and layer are applied either way.
        if (!silent) {
            WorldObjectLinks::ChangeGameTask(st->delete_game_task, false);
            WorldObjectLinks::ChangeGameTask(st->add_game_task, true);
            if (!st->achievement_get.empty()) WorldObjectLinks::AwardStateAchievement(st->achievement_get);
        }
        castMoveTime = st->inventory_cast_move_time;
        if (st->position.x != kUnset || st->position.y != kUnset) {
            SetPosition(st->position.x, st->position.y);
            SetStartPosition(st->position);  // where a hover tween's reset returns to
        }
        ApplyAngleAndLayer(*st);
    }
    WorldObjectLinks::RefreshMoveLocationIndicator();
    // An "Earthquake" state does not stay current: it starts the shake, with its strength read
    // from "mode_param", and moves on at once. IterateState can come back into SetState, so
    // stateIndex may already name a later state when the lines below run.
    if (st && GetStateMode() == ActionEarthquake) {
        WorldObjectLinks::StartScreenShake(WorldObjectNumber(st->mode_param));
        IterateState(-1, false);
    }
    if (CBaseGame* game = WorldObjectLinks::EntryGameOf(this))
        if (ILocationGame* location = WorldObjectLinks::LocationOf(game)) location->SetPlayerSwitchCountdown(0.0f);
    // A description anchor of 0, 0 counts as not given, and the state's anchor then sets the
    // pivot. The state is read again here because the step above may have moved on.
    if (description && description->anchor.x == 0.0f && description->anchor.y == 0.0f)
        if (const TStateHidingObjDesc* cur = GetCurrentState()) SetPivotAbsolute(cur->anchor);
}

// Applies the current state to the object without changing the index. It can run for an index past
// the list, since it works on the clamped state.
void CWorldObject::ApplyState() {
    previousStateIndex = -1;
    TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return;
    // From the current state, the last one for an index past the list, to the last.
    if (description->decorate)
        for (size_t i = static_cast<size_t>(st - description->states.data()); i < description->states.size(); ++i)
            description->states[i].no_hint = true;
    // An override set on this object replaces the state's event parameters; an empty override
    // means the state's own are used.
    WorldObjectLinks::DeclareTrigger(this, st->event, eventParamsOverride.empty() ? st->event_parameters
                                                                                  : eventParamsOverride,
                                     st->event_parameters_any);
    ApplyAngleAndLayer(*st);
    // Three-valued: -1 leaves the object as it is, 0 turns it off and any other number turns it
    // on. This has to come before StartStateParticle, which starts nothing for an inactive object.
    if (st->set_enable != -1) active = st->set_enable != 0;
    const int mode = GetStateMode();
    if (mode == ActionScaling) ReadScalingFactors(*st);
    if (mode == ActionSwapSpriteStatesAuto) ScheduleAutoSwap();
    if (!st->movie.empty() && WorldObjectLinks::HasControlCentre() && WorldObjectLinks::MovieHidesFrame(st->movie)) {
        Msg back = Msg::InitWithCode(75);
        WorldObjectLinks::ProcessControlCentreMessage(back);
        Msg draw = Msg::InitWithCode(74);
        draw.str1 = "alpha";
        WorldObjectLinks::ProcessControlCentreMessage(draw);
    }
    StartStateParticle();
    ApplyStateTweens(st);
}

// Ties the object to its description and prepares the state it stands in. The state count is added
// to the shared total on every successful call, so it is meant to run once per object. Only a null
// description makes it fail.
bool CWorldObject::InitFromDescription(THidingObjectDesc* desc) {
    if (!desc) return false;
    // A companion handed over with the same description is kept; any other gets one of its own.
    if (desc != description || !descRuntime) SetDescription(desc, nullptr);
    TotalStateCount() += GetStateCount();
    // Turns each "mode" text into its number once, so that GetStateMode and the per-frame tests
    // compare integers. The companion must hold an entry for every state by now.
    for (size_t i = 0; i < desc->states.size(); ++i)
        descRuntime->states[i].actionType = GetActionTypeIndex(desc->states[i].mode);
    // Tested without clamping, so an index outside the list draws no waits.
    if (stateIndex >= 0 && stateIndex < GetStateCount()) {
        const TStateHidingObjDesc& st = desc->states[static_cast<size_t>(stateIndex)];
        waitTime = WorldObjectRandom(st.particle_wait_min_limit, st.particle_wait_max_limit);
        TStateRuntime& rt = descRuntime->states[static_cast<size_t>(stateIndex)];
        // Both lengths bound the loop, because the record's list and the companion's list are
        // separate and may differ.
        for (size_t k = 0; k < st.particles_array.size() && k < rt.particles.size(); ++k)
            rt.particles[k].waitTime = WorldObjectRandom(st.particles_array[k].particle_wait_min_limit,
                                                         st.particles_array[k].particle_wait_max_limit);
    }
    skipButton = GetGuiManager().GetDialog(2, "ButtonSkip");
    continueButton = GetGuiManager().GetDialog(2, "ButtonSkipToContinue");
    // Both buttons start hidden; a dialog that was not found comes back null and is ignored by the
    // helper.
    HideAndDisableButton(skipButton);
    HideAndDisableButton(continueButton);
    if (desc->anchor.x == 0.0f && desc->anchor.y == 0.0f)
        if (const TStateHidingObjDesc* cur = GetCurrentState()) SetPivotAbsolute(cur->anchor);
    return true;
}

// Draws the delay until the next automatic swap from a text of two limits: "2 | 5" is stripped to
// "2|5", cut into "2" and "5", and gives a value between them. With fewer than two pieces the
// previous delay stays, and further pieces are ignored.
void CWorldObject::ScheduleAutoSwap() {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return;
    // Each sprite state has its own limits: "mode_param3" while the general state shows,
    // "mode_param2" while the second one does.
    const std::string text = StripStateWhiteSpace(m_bGeneralState ? st->mode_param3 : st->mode_param2);
    const std::vector<std::string> pieces = SplitStateList(text);
    if (pieces.size() < 2) return;
    autoSwapDelay = WorldObjectRandom(WorldObjectNumber(pieces[0]), WorldObjectNumber(pieces[1]));
}

// ---- messages ----

void CWorldObject::ProcessByRunningGame() {
    if (CBaseGame* game = WorldObjectLinks::RunningGame()) WorldObjectLinks::ActionForObjects(game, this);
}

// Carries out a message by its code. The result is 1 for flag, layer, movie and move messages, but
// 0 for the iterating ones even when they did their work, so 0 does not mean that the message was
// ignored.
int CWorldObject::OnMessage(const Msg& msg) {
    switch (msg.code) {
        case 13: visible = true; return 1;
        case 14: visible = false; return 1;
        case 15: active = true; return 1;
        case 16: active = false; return 1;
        case 34:
            layer = msg.int1;
            layerCopy = msg.int1;
            return 1;
        case 36: {
            // A movie reference needs a name; without one nothing is added and the answer is 0.
            if (msg.str1.empty()) return 0;
            auto ref = std::make_unique<CMovieRef>(msg.str1);
            ref->SetOffset({msg.float1, msg.float2});
            ref->Update(0.0f);
            movieRefs.push_back(std::move(ref));
            return 1;
        }
        case 43: {
            if (!msg.str1.empty()) {
                // A name is looked for among the game's objects first and among the interface
                // controls only after that, so an object wins over a control of the same name. If
                // neither is found, the target is the object's present position.
                CWorldObject* other = WorldObjectLinks::FindObjectInGame(ownerGame, msg.str1);
                CBaseGui* control = other ? nullptr : GetGuiManager().FindByUniqueName(msg.str1);
                if (other) moveTarget = *other->GetPosition();
                else if (control) moveTarget = control->GetWorldPosition();
                else moveTarget = *GetPosition();
            } else {
                moveTarget = {static_cast<float>(msg.int1), static_cast<float>(msg.int2)};
            }
            // A speed of 0 or less keeps the one already set, which is 1 at first.
            if (msg.float1 > 0.0f) moveSpeed = msg.float1;
            moving = true;
            return 1;
        }
        case 62:
            ProcessByRunningGame();
            IterateState(-1, false);
            return 0;
        case 63:
        case 64: {
            // A silent request skips the running game's action as well as being passed on to
            // IterateState.
            const bool silent = msg.int2 == 1;
            if (!silent) ProcessByRunningGame();
            // Code 63 names the state itself, code 64 means the last one: with 4 states it asks
            // for index 3. Without any states it passes -1, the value other callers use for moving
            // on.
            IterateState(msg.code == 63 ? msg.int1 : GetStateCount() - 1, silent);
            return 0;
        }
        case 73: {
            ProcessByRunningGame();
            // Counts back from the present index: at state 4 with int1 of 2 the target is 2. A
            // target outside the list is dropped, though the running game has already acted by
            // then.
            const int target = stateIndex - msg.int1;
            if (target >= 0 && target < GetStateCount()) IterateState(target, msg.int2 == 1);
            return 0;
        }
        default: return 0;
    }
}

// ---- particles ----

int CWorldObject::CreateParticle(const std::string& name) {
    IParticleService* particles = WorldObjectParticles();
    // Without a particle service the number is -1, which StartParticle and StopParticle take as
    // having no emitter.
    ownEmitter = particles ? particles->CreateEmitter(name) : -1;
    return ownEmitter;
}

void CWorldObject::StartParticle() {
    IParticleService* particles = WorldObjectParticles();
    if (particles && ownEmitter != -1) particles->StartEmitter(ownEmitter);
}

void CWorldObject::StopParticle() {
    IParticleService* particles = WorldObjectParticles();
    // The emitter number is kept, so StartParticle can start the same emitter again;
    // ReleaseResources is what destroys it.
    if (particles && ownEmitter != -1) particles->StopEmitter(ownEmitter, false);
}

// Begins the emitter cycle of the current state: a wait, then a firing time. Nothing happens
// without a particle name, without the service or while the state's particles are blocked.
void CWorldObject::StartStateParticle() {
    const TStateHidingObjDesc* st = GetCurrentState();
    TStateRuntime* rt = GetCurrentStateRuntime();
    IParticleService* particles = WorldObjectParticles();
    if (!st || !rt || !particles || st->particle.empty() || IsStateParticleBlocked(*st, *rt)) return;
    // The first wait of the cycle; with a wait left the frame update starts the emitter when it ends.
    waitTime = WorldObjectRandom(st->particle_wait_min_limit, st->particle_wait_max_limit);
    if (!active || waitTime > 0.0f) return;
    // Made on first use and kept in the companion, so later cycles start the same emitter. A
    // failed creation leaves -1, and the next call tries again.
    if (rt->emitter == -1) rt->emitter = particles->CreateEmitter(st->particle);
    if (rt->emitter == -1) return;
    // Placed before it starts, so that the first particles appear at the object plus the state's
    // offset.
    particles->SetEmitterPosition(rt->emitter, GetX() + st->particle_pos.x, GetY() + st->particle_pos.y);
    particles->StartEmitter(rt->emitter);
    particles->UpdateEmitter(rt->emitter, 0.0f);
    // Runs the fresh emitter ahead by the given time, so the effect can appear already developed
    // instead of growing from nothing.
    if (st->particle_start_update > 0.0f) particles->UpdateEmitter(rt->emitter, st->particle_start_update);
    fireTime = WorldObjectRandom(st->particle_fire_min_limit, st->particle_fire_max_limit);
}

// ---- the game, movies and moves ----

void CWorldObject::OnFound() { DetachFromInactiveGames(); }

void CWorldObject::DetachFromInactiveGames() { WorldObjectLinks::KillObject(this); }

void CWorldObject::HideUntilControlHidden(CBaseGui* control) {
    if (!control) return;
    // While this pointer is set, IsQuietFrame is false, so the frame update keeps running its
    // steps even if the object has nothing else to do.
    hidingControl = control;
    SetVisible(false);
}

// Ends the object's own movie and undoes what came with it: the buttons, the event listeners and
// the transition block. Without a movie it does nothing, so repeated calls are harmless.
void CWorldObject::EndMovie(bool skipped) {
    if (!movie) return;
    // When the player reports that it dropped a finished part, the call ends here: the movie stays
    // set and the buttons and listeners remain.
    if (movie->DropFinishedPart()) return;
    movie->SetSkipped(skipped);
    HideAndDisableButton(skipButton);
    HideAndDisableButton(continueButton);
    // Listeners are registered under the object's address, so the same address has to be used to
    // remove them.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    if (GetCurrentState()) waitCountdown = -1.0f;
    WorldObjectLinks::ReleaseTransitionBlock(this);
    movie->RequestStop();
    if (IMovieService* movies = WorldObjectMovies()) movies->ReleaseLater(movie);
    movie = nullptr;
}

void CWorldObject::EndMoveAndNotify() {
    // Puts the object exactly on its target, whatever distance is left.
    SetPosition(moveTarget.x, moveTarget.y);
    // Cleared before the trigger fires, so a FinishMove reached from the trigger finds no move and
    // does not report the end twice.
    moving = false;
    WorldObjectLinks::FireTriggerText(4, description, "");
    WorldObjectLinks::RecordTutorialMoveFinished(GetName());
}

void CWorldObject::FinishMove() {
    if (moving) EndMoveAndNotify();
}

// ---- sounds ----

void CWorldObject::RestartLoopSounds() {
    const TStateHidingObjDesc* st = GetCurrentState();
    // Starts the loops only when no channel is held, so that calling it repeatedly does not pile
    // up handles.
    if (st && st->loop_sound && loopingSounds.empty()) PlayLoopSoundsOf(*st);
}

void CWorldObject::StopLoopSounds() {
    if (ISoundService* sound = WorldObjectSound())
        for (const SoundChannelHandle& channel : loopingSounds)
            if (channel) sound->Stop(channel.get());
    // Emptied even without a sound service, which lets RestartLoopSounds start the loops afresh
    // later.
    loopingSounds.clear();
}

void CWorldObject::ApplyLoopSoundVolume(bool frameOpen) {
    if (loopingSounds.empty()) return;
    const TStateHidingObjDesc* st = GetCurrentState();
    ISoundService* sound = WorldObjectSound();
    if (!st || !sound) return;
    // The state carries two volumes, one for while a frame is open and one for without; the caller
    // says which applies.
    const int volume = frameOpen ? st->sound_fx_volume_on_open_frame : st->sound_fx_volume_without_frame;
    for (const SoundChannelHandle& channel : loopingSounds)
        if (channel) sound->SetChannelVolume(channel.get(), volume);
}

void CWorldObject::StopOneShotSounds() {
    ISoundService* sound = WorldObjectSound();
    // Without a sound service the list is left as it is, unlike in StopLoopSounds.
    if (!sound) return;
    for (const SoundChannelHandle& channel : oneShotSounds)
        if (channel) sound->Stop(channel.get());
    oneShotSounds.clear();
    sound->MuteGroup(3);
}

// ---- release ----

void CWorldObject::ReleaseStateMedia() {
    if (!descRuntime) return;
    IParticleService* particles = WorldObjectParticles();
    IMovieService* movies = WorldObjectMovies();
    for (size_t i = 0; i < descRuntime->states.size(); ++i) {
        TStateRuntime& rt = descRuntime->states[i];
        if (particles) {
            if (rt.emitter != -1) particles->DestroyEmitter(rt.emitter);
            if (rt.secondEmitter != -1) particles->DestroyEmitter(rt.secondEmitter);
            for (TParticleRuntime& p : rt.particles)
                if (p.emitter != -1) particles->DestroyEmitter(p.emitter);
        }
        // Marked as gone even without a service. Another object sharing the companion then sees -1
        // and does not destroy the same emitter a second time.
        rt.emitter = rt.secondEmitter = -1;
        for (TParticleRuntime& p : rt.particles) p.emitter = -1;
        // The loop goes over the addresses of the four members, so each one is set to null itself
        // and not just a copy of it.
        for (IMoviePlayer** player : {&rt.movie, &rt.modeParamMovie, &rt.clickAnim, &rt.crossAnim}) {
            if (*player && movies) movies->DestroyMovie(*player);
            *player = nullptr;
        }
        rt.video.reset();
    }
    // The "translate_movie" player this object made is its own movie, ended by EndMovie; a player
    // looked up by the movie's name could be another object's, which would then hold a freed player.
    for (SpecificDialogMovie& m : specificDialogMovies)
        if (movies) movies->DestroyMovie(m.player);
    specificDialogMovies.clear();
}

void CWorldObject::ReleaseSharedSprites() {
    // The sprites belong to the location's resources; the companions only forget them.
    if (!descRuntime) return;
    descRuntime->sprite = nullptr;
    descRuntime->maskSprite = nullptr;
    for (TStateRuntime& rt : descRuntime->states)
        rt.sprite = rt.overSprite = rt.pressSprite = rt.secondSprite = rt.overSecondSprite = rt.maskSprite =
            rt.secondMaskSprite = rt.effectSprite = rt.dragSprite = nullptr;
}

// Lets go of all that the object started. The order counts: the running movie and move are
// finished while the description's media still exist, and the companion is emptied after that.
void CWorldObject::ReleaseResources() {
    ISoundService* sound = WorldObjectSound();
    if (particleSound && sound) sound->Stop(particleSound.get());
    particleSound.reset();
    endSoundPlayed = false;
    // Tells the destructor that the release has been done.
    released = true;
    // One-shot handles are dropped here without a Stop call, while the loops are stopped
    // explicitly at the end.
    oneShotSounds.clear();
    EndMovie(false);
    // Each reference is detached before the list is cleared and the references are destroyed.
    for (std::unique_ptr<CMovieRef>& ref : movieRefs)
        if (ref) ref->Detach();
    if (handedOverMovie) {
        if (IMovieService* movies = WorldObjectMovies()) movies->DestroyMovie(handedOverMovie);
        handedOverMovie = nullptr;
    }
    movieRefs.clear();
    // A move still under way is completed, not abandoned: the object jumps to its target and the
    // end-of-move trigger and tutorial record still happen.
    if (moving) EndMoveAndNotify();
    // Anything the main game still has pending under this object's name, a flight or an inventory
    // move, is settled while the name can still be read.
    if (CBaseGame* main = WorldObjectLinks::MainGame()) {
        WorldObjectLinks::LandFlyingObject(main, GetName());
        WorldObjectLinks::FinishPendingInventory(main, GetName(), ownerGame);
    }
    ReleaseStateMedia();
    ReleaseSharedSprites();
    if (ownedEffect) {
        // The effect is owned through a plain pointer, so it is stopped, deleted and set to null
        // here; a second release then passes it by.
        ownedEffect->Stop();
        delete ownedEffect;
        ownedEffect = nullptr;
    }
    if (IParticleService* particles = WorldObjectParticles()) {
        if (translateEmitter != -1) particles->DestroyEmitter(translateEmitter);
        if (ownEmitter != -1) particles->DestroyEmitter(ownEmitter);
    }
    // Reset whether or not a service was there, so that no later call uses a destroyed emitter's
    // number.
    translateEmitter = ownEmitter = -1;
    scaleEffect.Stop();
    StopLoopSounds();
}

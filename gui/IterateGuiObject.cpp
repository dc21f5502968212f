/*
 * Moves an item through a cycle of Idle, Carried, Dropped and back to Idle. Update picks the item
 * up when its button becomes Pressed and calls Drop on a later left press; Drop asks
 * ApplyAtDropPoint for a taker, and UpdateInput then calls FlyHome until the item is back. Beside
 * this, PeriodicCheck asks IsActive whether the item is wanted and fills the playing slots, which
 * point into the skin-keyed maps; UpdateMedia advances them and Render draws them. Methods that
 * change the look or the skin set checkTimer to 0, so that the next check comes early.
 */
#include "gui/IterateGuiObject.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/LocationRecords.h"
#include "data/Vocabulary.h"
#include "data/WorldObjectRecords.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"

namespace {

constexpr int kIterateMovieStoppedEvent = 25;
constexpr int kIterateMsgSetSkin = 29;
constexpr int kIterateMsgEndFly = 42;
constexpr int kIterateTriggerStateChanged = 4;
// PeriodicCheck reloads checkTimer with this and Update's dt counts it down: with dt 0.25 the
// check runs on every second update, unless something zeroes the timer first.
constexpr float kIterateCheckInterval = 0.5f;
constexpr float kIterateOverlapTolerance = 20;

// Gives null without a movie service or for an empty name, so a map entry can hold a movie name
// and no player; code that uses a player tests it first.
IMoviePlayer* IterateCreateMovie(const std::string& movieName) {
    IMovieService* movies = GetMediaServices().movies;
    return movies && !movieName.empty() ? movies->CreateMovie(movieName) : nullptr;
}

// Takes the pointer by reference so that the owner's field is null afterwards; a second call on
// the same field does nothing.
void IterateDestroyMovie(IMoviePlayer*& player) {
    if (player)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(player);
    player = nullptr;
}

// Two numbers separated by "|"; missing numbers stay 0.
engVector IterateParseVector(const std::string& text) {
    // "12|-3" gives (12, -3) and "7" gives (7, 0); pieces after the second are ignored.
    std::vector<std::string> pieces;
    SplitString(pieces, text, "|");
    engVector v;
    if (!pieces.empty()) v.x = static_cast<float>(std::atof(pieces[0].c_str()));
    if (pieces.size() >= 2) v.y = static_cast<float>(std::atof(pieces[1].c_str()));
    return v;
}

// An open additional game takes precedence, so a drop is tried on its objects and not on those of
// the main game behind it.
CBaseGame* IteratePlayedGame() {
    IGuiHost& host = GetGuiHost();
    CBaseGame* game = host.AdditionalGame();
    return game ? game : host.MainGame();
}

}  // namespace

// Returns a reference, so callers both read and assign the one shared pointer. It does not own the
// item, which is why the destructor has to clear it.
CIterateGuiObject*& DraggedIterateItem() {
    static CIterateGuiObject* item = nullptr;
    return item;
}

CIterateGuiObject::CIterateGuiObject() = default;

CIterateGuiObject::~CIterateGuiObject() {
    // The listener was registered with this object's address, and OnMovieStoppedNote casts that
    // address back; left registered, it would call into a deleted item.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    if (DraggedIterateItem() == this) {
        DraggedIterateItem() = nullptr;
        // The carried sprite belongs to resources that go with the layout: never leave it on the cursor.
        IGuiHost& host = GetGuiHost();
        // The attachment is cleared only while it is still this item's sprite, so that one set by
        // somebody else stays on the cursor.
        if (attachedSprite && host.CursorAttachment() == attachedSprite) host.SetCursorAttachment(nullptr, {});
    }
    DestroyMedia();
}

// Frees the emitter and all players, and leaves the item as if none had been loaded: id -1, empty
// maps, null slots. Used by the destructor and by CopyFrom before it builds new media.
void CIterateGuiObject::DestroyMedia() {
    if (activationEmitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(activationEmitter);
    activationEmitter = -1;
    for (AnimationMap* map : {&activationAnims, &activationHoverAnims, &idleAnims, &hoverAnims}) {
        for (auto& [skin, entry] : *map) IterateDestroyMovie(entry.player);
        map->clear();
    }
    // The slots point at entries inside the maps just cleared, so they must not outlive them.
    playingActivation = playingIdle = playingHover = playingActivationHover = nullptr;
    IterateDestroyMovie(fakeAnimation);
}

// ---- copying ----


void CIterateGuiObject::CopyFrom(const CIterateGuiObject& s) {
    // The playing slots and attachedSprite are not taken over: the slots would point into the
    // source's maps, and the cursor attachment stays the business of the source.
    CBaseGui::CopyFrom(s);
    CopyButtonSettings(s);
    grabOffset = s.grabOffset;
    homePosition = s.homePosition;
    dropPosition = s.dropPosition;
    coefFly = s.coefFly;
    idleCountdown = s.idleCountdown;
    checkTimer = s.checkTimer;
    hovered = s.hovered;
    renderEmitterUnder = s.renderEmitterUnder;
    emitterOffsetX = s.emitterOffsetX;
    emitterOffsetY = s.emitterOffsetY;
    dragSpt = s.dragSpt;
    disabledCursor = s.disabledCursor;
    hiddenUntilMovie = s.hiddenUntilMovie;
    fakePosition = s.fakePosition;
    checkSavedScenes = s.checkSavedScenes;
    active = s.active;
    dragState = s.dragState;
    // Players and the emitter are owned: the copy makes its own of the same names.
    DestroyMedia();
    auto copyMap = [](const AnimationMap& from, AnimationMap& to) {
        // Only the name and the offset are copied; the new player starts on its own, independent
        // of how far the source's movie has run.
        for (const auto& [skin, entry] : from) to[skin] = {entry.movieName, entry.offset, IterateCreateMovie(entry.movieName)};
    };
    copyMap(s.activationAnims, activationAnims);
    copyMap(s.activationHoverAnims, activationHoverAnims);
    copyMap(s.idleAnims, idleAnims);
    copyMap(s.hoverAnims, hoverAnims);
    // The emitter is recreated from the source's parameter and not started here; PeriodicCheck
    // starts it when the copy is idle and wanted.
    if (s.activationEmitter != -1)
        if (IParticleService* particles = GetMediaServices().particles)
            activationEmitter = particles->CreateEmitter(s.GetParamValue("activation_emitter"));
}

CBaseGui* CIterateGuiObject::Clone() {
    auto* copy = new CIterateGuiObject();
    copy->CopyFrom(*this);
    CopyChildrenTo(copy);
    return copy;
}

// ---- set-up ----

bool CIterateGuiObject::LoadParams() {
    CButton::LoadParams();
    idleCountdown = static_cast<float>(std::atof(GetParamValue("idle_anim_deley").c_str()));
    // The position at load time is the home that FlyHome and the end-fly message return the item
    // to.
    homePosition = GetScreenPosition(true);
    // An absent parameter keeps the default of 5; the same pattern below leaves the other fields
    // untouched.
    if (const std::string v = GetParamValue("coef_fly"); !v.empty()) coefFly = static_cast<float>(std::atof(v.c_str()));
    // Any non-empty value counts, even "0". It restricts IsActive to the running games, which
    // spares loading saved scenes at each check.
    if (!GetParamValue("min_check").empty()) checkSavedScenes = false;
    if (const std::string v = GetParamValue("activation_emitter"); !v.empty())
        if (IParticleService* particles = GetMediaServices().particles) {
            // Loading the parameters again replaces the emitter, so the earlier one is destroyed
            // first.
            if (activationEmitter != -1) particles->DestroyEmitter(activationEmitter);
            activationEmitter = particles->CreateEmitter(v);
        }
    renderEmitterUnder = GetParamValue("activation_emitter_render_under") == "1";
    if (const std::string v = GetParamValue("activation_emitter_offset_x"); !v.empty())
        emitterOffsetX = static_cast<float>(std::atoi(v.c_str()));
    if (const std::string v = GetParamValue("activation_emitter_offset_y"); !v.empty())
        emitterOffsetY = static_cast<float>(std::atoi(v.c_str()));
    if (const std::string v = GetParamValue("drag_spt"); !v.empty()) dragSpt = v;
    if (const std::string v = GetParamValue("disabled_cursor"); !v.empty()) disabledCursor = v;
    // Gives PeriodicCheck its starting value: the masks are swapped only when a later answer
    // differs from this one.
    active = IsActive();
    LoadAnimations();
    GetEventManager().AddListener(1, kIterateMovieStoppedEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                  &CIterateGuiObject::OnMovieStoppedNote, true);
    return true;
}

void CIterateGuiObject::LoadAnimations() {
    const std::pair<const char*, AnimationMap*> kinds[] = {{"activation_anim", &activationAnims},
                                                           {"activation_intersect_anim", &activationHoverAnims},
                                                           {"idle_anim", &idleAnims},
                                                           {"intersect_anim", &hoverAnims}};
    // The upper bound is included: with a skin count of 2 the suffixes _0, _1 and _2 are all
    // tried.
    for (int skin = 0; skin <= GetSkinCount(); ++skin)
        for (const auto& [prefix, map] : kinds) {
            const std::string number = std::to_string(skin);
            const std::string movieName = GetParamValue(std::string(prefix) + "_" + number);
            // No entry is made for a missing movie, so an empty map means that no skin has this
            // animation; PeriodicCheck relies on that.
            if (movieName.empty()) continue;
            IterateAnimation& entry = (*map)[skin];
            entry.movieName = movieName;
            // On a repeated load the entry already has a player, which is released before being
            // replaced. The entry itself stays where it is in the map, so a slot pointing at it
            // remains valid.
            IterateDestroyMovie(entry.player);
            entry.player = IterateCreateMovie(movieName);
            entry.offset = IterateParseVector(GetParamValue(std::string(prefix) + "_offset_" + number));
        }
}

// Static bridge from the event manager to the object: self is the address given to AddListener,
// and a null movie name becomes an empty string.
void CIterateGuiObject::OnMovieStoppedNote(EventSender, uintptr_t self) {
    const char* movieName = GetEventManager().GetMessageParam(0);
    reinterpret_cast<CIterateGuiObject*>(self)->OnMovieStopped(movieName ? movieName : "");
}

void CIterateGuiObject::OnMovieStopped(const std::string& movieName) {
    // Every stopped movie is reported here; only the one that ApplyAtDropPoint noted when it hid
    // the item brings the item back.
    if (hiddenUntilMovie.empty() || movieName != hiddenUntilMovie) return;
    SetVisible(true);
    hiddenUntilMovie.clear();
}

// ---- queries ----

bool CIterateGuiObject::StateNamesItem(const TStateHidingObjDesc& state) const {
    // A required skin of -1 fits any skin; a required skin of 2 rejects the item while currentSkin
    // is 1.
    if (state.iterate_gui_item_skin != -1 && state.iterate_gui_item_skin != currentSkin) return false;
    // Without this an unnamed item would match every state whose iterate_gui_item is empty too.
    if (uniqueName.empty()) return false;
    // The single name counts only when the list is empty; once a list exists, iterate_gui_item is
    // ignored.
    if (state.iterate_gui_item_list.empty()) return state.iterate_gui_item == uniqueName;
    for (const TIterateGuiItemCast& entry : state.iterate_gui_item_list)
        if (entry.ctrl_cast == uniqueName) return true;
    return false;
}

CWorldObject* CIterateGuiObject::FindWaitingObject(CBaseGame* game) {
    // Null is a normal argument, as IsActive passes the additional game without testing it.
    if (!game) return nullptr;
    IGuiHost& host = GetGuiHost();
    for (CWorldObject* object : host.GameObjects(game))
        if (const TStateHidingObjDesc* state = host.WorldObjectCurrentState(object); state && StateNamesItem(*state))
            return object;
    return nullptr;
}

// Looks for a waiting object in the running games first and, only if there is none, in the saved
// scenes of the mini-window subgames. The order matters for cost, since each saved scene has to be
// loaded.
bool CIterateGuiObject::IsActive() {
    IGuiHost& host = GetGuiHost();
    const TGame* mainDesc = host.MainGameDesc();
    if (!host.HasControlCentre() || !host.MainGame() || !mainDesc) return false;
    if (FindWaitingObject(host.MainGame()) || FindWaitingObject(host.AdditionalGame())) return true;
    if (!checkSavedScenes) return false;
    const int openGame = host.GameNumber(host.AdditionalGame());
    for (const TSubGameDesc& sub : mainDesc->subgames) {
        // The open subgame was already searched through its live objects, whose states are the
        // current ones.
        if (!sub.mini_window || sub.game == openGame) continue;
        std::vector<GuiSavedSceneObject> saved;
        host.LoadSavedGameScenes(sub.game, &saved);
        for (const GuiSavedSceneObject& object : saved) {
            const THidingObjectDesc* desc = host.GlobalObjectDescription(object.name);
            // A saved object may have no description, or a state number outside the described
            // states; such an entry is passed over, since the number is used as an index below.
            if (!desc || object.state < 0 || object.state >= static_cast<int>(desc->states.size())) continue;
            if (StateNamesItem(desc->states[static_cast<size_t>(object.state)])) return true;
        }
    }
    return false;
}

Sprite* CIterateGuiObject::GetDragSprite() {
    // A configured drag sprite is not replaced by the current frame when it cannot be had: the
    // result is then null, and ApplyAtDropPoint refuses the drop.
    if (!dragSpt.empty()) return resources ? resources->GetSprite(dragSpt) : nullptr;
    return GetCurrentFrameSprite();
}

bool CIterateGuiObject::IsMouseOver() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return ContainsPoint(mouse);
}

// ---- animations and the emitter ----

IterateAnimation* CIterateGuiObject::StartAnimationForSkin(AnimationMap& map) {
    // Null when the current skin has no entry or no player. The slot then stays empty, so callers
    // that test it will try again later.
    auto found = map.find(currentSkin);
    if (found == map.end() || !found->second.player) return nullptr;
    found->second.player->Reset(false);
    return &found->second;
}

// Pauses the sounds and empties the caller's slot, hence the reference to a pointer. The player
// stays in its map and is reset on the next start.
void CIterateGuiObject::StopAnimation(IterateAnimation*& slot) {
    if (slot && slot->player) slot->player->PauseLayerSounds();
    slot = nullptr;
}

void CIterateGuiObject::RenderAnimation(IterateAnimation* entry, const engVector& at) {
    if (entry && entry->player) entry->player->RenderAt(at + entry->offset, nullptr);
}

// True also guarantees that the particle service exists, so callers use it afterwards without
// another test.
bool CIterateGuiObject::EmitterWorking() {
    IParticleService* particles = GetMediaServices().particles;
    return particles && activationEmitter != -1 && particles->IsWorking(activationEmitter);
}

void CIterateGuiObject::StopEmitter() {
    if (IParticleService* particles = GetMediaServices().particles; particles && activationEmitter != -1)
        particles->StopEmitter(activationEmitter, true);
}

void CIterateGuiObject::ClearPlayingAnimation() {
    // Drops what no longer fits the activity: the emitter and activation animation when nothing
    // waits for the item, the idle animation when something does.
    if (!active) {
        if (EmitterWorking()) StopEmitter();
        playingActivation = nullptr;
    } else {
        playingIdle = nullptr;
    }
}

// ---- input and frame ----

void CIterateGuiObject::SetEnable(bool enable) {
    const bool wasEnabled = IsEnabled();
    if (disabledDialog) {
        // While disabledDialog is set, the wish is only recorded in logicalEnable and the control
        // itself stays enabled.
        logicalEnable = enable;
        enable = true;
    }
    CBaseGui::SetEnable(enable);
    // Enabling an item that is already enabled leaves its look alone, so a Hover or Pressed state
    // survives; the other cases set Normal or Disabled.
    if (!wasEnabled || !enable) SetButtonState(enable ? Normal : Disabled);
}

void CIterateGuiObject::SetButtonState(int state) {
    // CButton's own calls do not pass through here, which is why Update compares the look before
    // and after CButton::Update.
    CButton::SetButtonState(state);
    OnLookChanged(state);
}

// Entering Hover starts the hover animation that fits the activity and stops the other three; any
// other look ends both hover animations. An animation already in its slot is not restarted.
void CIterateGuiObject::OnLookChanged(int state) {
    if (state == Hover) {
        if (!active && !playingHover) {
            playingHover = StartAnimationForSkin(hoverAnims);
            StopAnimation(playingIdle);
            StopAnimation(playingActivation);
            StopAnimation(playingActivationHover);
        } else if (active && !playingActivationHover) {
            playingActivationHover = StartAnimationForSkin(activationHoverAnims);
            StopAnimation(playingIdle);
            StopAnimation(playingActivation);
            StopAnimation(playingHover);
        }
    } else {
        StopAnimation(playingHover);
        StopAnimation(playingActivationHover);
    }
    // Makes the next PeriodicCheck run at once, so that an activation animation stopped by
    // hovering resumes without waiting for the interval.
    checkTimer = 0;
}

void CIterateGuiObject::UpdateInput(float dt) {
    CButton::UpdateInput(dt);
    IGuiHost& host = GetGuiHost();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    // Kept for Render, which shows the disabled cursor from it.
    hovered = ContainsPoint(mouse);
    const bool released = host.LeftButtonReleased();
    switch (dragState) {
    case Idle:
        // Hidden and disabled items still answer a click, each with its own text.
        if (!IsVisible() && hovered && released)
            if (const std::string text = GetParamValue("bbt_wrong_text"); !text.empty()) host.OpenHintDialogByName(text);
        if (!IsEnabled() && hovered && released)
            if (const std::string text = GetParamValue("disabled_bbt"); !text.empty()) host.OpenHintDialogByName(text);
        break;
    case Dropped:
        // Drop disabled the item, which set the Disabled look; this keeps it Pressed during the
        // flight, until FlyHome sets Normal on arrival.
        SetButtonState(Pressed);
        FlyHome();
        break;
    case Carried:
        StopEmitter();
        // Repeated on each pass, so that hiding or disabling the item from elsewhere does not last
        // while it is being carried.
        SetVisible(true);
        SetEnable(true);
        break;
    default:
        break;
    }
}

void CIterateGuiObject::Update(float dt) {
    // The request made further down is served in the same frame; this handles one that already
    // stands when the frame begins.
    if (dragState == DropRequested) Drop();
    const int lookBefore = buttonState;
    CButton::Update(dt);
    // The button changes its look without asking the item: follow it here.
    if (buttonState != lookBefore) OnLookChanged(buttonState);
    IGuiHost& host = GetGuiHost();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    if (dragState == Idle && buttonState == Pressed) {
        // Keeps the grip point. Item at (300, 200) and mouse at (310, 205) give (-10, -5); a drop
        // with the mouse at (500, 400) then puts the item at (490, 395).
        grabOffset = position - mouse;
        dragState = Carried;
        StopEmitter();
        if (playingActivation && playingActivation->player) playingActivation->player->PauseLayerSounds();
        // Remembered so that Drop and the destructor can tell whether the cursor still shows this
        // item's sprite.
        attachedSprite = GetDragSprite();
        host.SetCursorAttachment(attachedSprite, grabOffset);
        DraggedIterateItem() = this;
    } else if (dragState == Carried) {
        // Not in the frame of the pick-up: the press that picked the item up is no drop.
        CButton::SetButtonState(Pressed);
        StopEmitter();
        if (host.LeftButtonPressed()) {
            dragState = DropRequested;
            Drop();
        }
    }
    // Below a shown mini window the animations and checks stand still, while picking up and
    // dropping above have already been handled.
    if (host.MiniWindowInterfaceShown()) return;
    UpdateMedia(dt);
    PeriodicCheck(dt);
}

void CIterateGuiObject::UpdateMedia(float dt) {
    if (EmitterWorking()) GetMediaServices().particles->UpdateEmitter(activationEmitter, dt);
    // Holds the addresses of the slots, not their values, so that StopAnimation can empty the
    // member itself.
    for (IterateAnimation** slot : {&playingActivation, &playingActivationHover, &playingHover, &playingIdle}) {
        if (!*slot || !(*slot)->player) continue;
        (*slot)->player->Update(dt);
        if (!(*slot)->player->IsFinished()) continue;
        StopAnimation(*slot);
        // PeriodicCheck follows in the same Update, so a finished activation animation can start
        // again without a gap.
        checkTimer = 0;
    }
    if (fakeAnimation) {
        fakeAnimation->Update(dt);
        if (const std::string text = GetParamValue("bbt_fake_text"); !text.empty())
            GetGuiHost().OpenHintDialogByName(text);
        if (fakeAnimation->IsFinished()) {
            // This player is made anew for a refused drop and belongs to no map, so it is
            // destroyed at its end and not kept for reuse.
            IterateDestroyMovie(fakeAnimation);
            checkTimer = 0;
        }
    }
}

void CIterateGuiObject::PeriodicCheck(float dt) {
    checkTimer -= dt;
    if (checkTimer > 0) return;
    // The activity is asked anew at every check; the masks change places when it changed.
    const bool nowActive = IsActive();
    if (alternativeMaskSprite && nowActive != active) std::swap(maskSprite, alternativeMaskSprite);
    active = nowActive;
    checkTimer = kIterateCheckInterval;
    // With neither an emitter nor activation or idle animations there is nothing to start from
    // here; hover animations still start through OnLookChanged.
    if (activationEmitter == -1 && activationAnims.empty() && idleAnims.empty()) return;
    if (!active) {
        if (!playingHover && buttonState == Hover) playingHover = StartAnimationForSkin(hoverAnims);
        if (!playingHover && !playingIdle) {
            idleCountdown -= dt;
            if (idleCountdown < 0) {
                playingIdle = StartAnimationForSkin(idleAnims);
                // UpdateMedia has already run in this frame, so without this call Render would
                // draw a player that has had no Update since its Reset. The starts below do the
                // same.
                if (playingIdle) playingIdle->player->Update(0);
                idleCountdown = static_cast<float>(std::atof(GetParamValue("idle_anim_deley").c_str()));
            }
        }
        if (EmitterWorking()) StopEmitter();
        if (playingActivation && playingActivation->player) playingActivation->player->PauseLayerSounds();
        playingActivation = nullptr;
        return;
    }
    IParticleService* particles = GetMediaServices().particles;
    // Started only when not yet working, and never while the item is carried or flying. The
    // position is set just at the start, which is enough because an idle item rests at its place.
    if (dragState == Idle && particles && activationEmitter != -1 && !particles->IsWorking(activationEmitter)) {
        particles->StartEmitter(activationEmitter);
        particles->SetEmitterPosition(activationEmitter, position.x + emitterOffsetX, position.y + emitterOffsetY, true);
    }
    if (buttonState == Hover) {
        // Leaving early keeps the running animation from being reset to its beginning at every
        // check.
        if (playingActivationHover) return;
        playingActivationHover = StartAnimationForSkin(activationHoverAnims);
        if (playingActivationHover) playingActivationHover->player->Update(0);
        StopAnimation(playingIdle);
        StopAnimation(playingHover);
        StopAnimation(playingActivation);
    } else {
        if (playingActivation) return;
        playingActivation = StartAnimationForSkin(activationAnims);
        if (playingActivation) playingActivation->player->Update(0);
        StopAnimation(playingIdle);
        StopAnimation(playingHover);
        StopAnimation(playingActivationHover);
    }
}

// ---- the drop and the way home ----

void CIterateGuiObject::Drop() {
    if (playingActivation && playingActivation->player) playingActivation->player->PauseLayerSounds();
    IGuiHost& host = GetGuiHost();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    // Sets the item's own state before anything else reacts: the position must be the drop point
    // before ApplyAtDropPoint, since OverlapsObject tests from there.
    SetEnable(false);
    position = grabOffset + mouse;
    dragState = Dropped;
    dropPosition = position;
    const bool accepted = ApplyAtDropPoint();
    if (attachedSprite && host.CursorAttachment() == attachedSprite) host.SetCursorAttachment(nullptr, {});
    attachedSprite = nullptr;
    if (DraggedIterateItem() == this) DraggedIterateItem() = nullptr;
    if (!accepted) {
        if (const std::string fake = GetParamValue("fake_animation"); !fake.empty()) {
            // A fake animation from an earlier refusal may still be running; it gives way to the
            // new one.
            IterateDestroyMovie(fakeAnimation);
            fakeAnimation = IterateCreateMovie(fake);
            fakePosition = {static_cast<float>(std::atof(GetParamValue("fake_animation_x").c_str())),
                            static_cast<float>(std::atof(GetParamValue("fake_animation_y").c_str()))};
            if (fakeAnimation) {
                fakeAnimation->Reset(false);
                fakeAnimation->Update(0);
            }
        }
        return;
    }
    // Applies to an accepted drop only: the item is put home directly and FlyHome called at once.
    // After a refusal the item flies back step by step, whatever return_type says.
    if (GetParamValue("return_type") == "instant") {
        position = homePosition;
        FlyHome();
    }
}

bool CIterateGuiObject::OverlapsObject(Sprite* sprite, CWorldObject* object) {
    IGuiHost& host = GetGuiHost();
    return TestSpritesOverlap(sprite, position, host.WorldObjectActiveSprite(object), host.WorldObjectPosition(object),
                              kIterateOverlapTolerance, 0, 0, false);
}

// First offers the item to each object whose state names it; the first one that also overlaps
// takes it and ends the search. If none does, the topmost object under the item may react, but the
// result stays false, so Drop still treats the drop as refused.
bool CIterateGuiObject::ApplyAtDropPoint() {
    IGuiHost& host = GetGuiHost();
    CBaseGame* game = IteratePlayedGame();
    Sprite* sprite = GetDragSprite();
    if (!sprite || !game) return false;
    // A copy of the list, so the calls made on the host below do not disturb the iteration.
    const std::vector<CWorldObject*> objects = host.GameObjects(game);
    for (CWorldObject* object : objects) {
        const TStateHidingObjDesc* state = host.WorldObjectCurrentState(object);
        if (!state) continue;
        if (state->iterate_gui_item_skin != -1 && state->iterate_gui_item_skin != currentSkin) continue;
        bool accepted = false;
        if (state->iterate_gui_item_list.empty()) {
            accepted = !uniqueName.empty() && state->iterate_gui_item == uniqueName && OverlapsObject(sprite, object);
        } else {
            bool decided = false;
            for (const TIterateGuiItemCast& entry : state->iterate_gui_item_list) {
                if (uniqueName.empty() || entry.ctrl_cast != uniqueName) continue;
                // Overlap is tested once, at the first entry with this item's name. For a list A,
                // B, A and item A, the first entry decides; the third skips the test and only
                // queues its own object. A failed test ends the loop before anything is queued.
                if (!decided) {
                    decided = true;
                    accepted = OverlapsObject(sprite, object);
                    if (!accepted) break;
                }
                if (!entry.object.empty()) host.AddToNeedIterate(game, entry.n, entry.object, 0, false, true);
            }
        }
        if (!accepted) continue;
        host.ActionForObjects(game, object);
        host.IterateWorldObject(object, -1, false);
        return true;
    }
    // Nobody took the item: the topmost object under it may react to it.
    std::vector<std::pair<int, CWorldObject*>> layered;
    // Walked from the back because the stable sort keeps this order within a layer, so later
    // objects come first. A on layer 1, B on 2 and C on 1 are collected as C, B, A and sorted to
    // B, C, A.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (host.WorldObjectCurrentState(*it) && host.WorldObjectActiveSprite(*it)) {
            const THidingObjectDesc* desc = host.WorldObjectDescription(*it);
            layered.emplace_back(desc ? desc->layer : 1, *it);
        }
    std::stable_sort(layered.begin(), layered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [layer, object] : layered) {
        if (!OverlapsObject(sprite, object)) continue;
        std::string hidingMovie;
        host.ShowSpecificDialog(object, uniqueName, &hidingMovie);
        if (!hidingMovie.empty()) {
            SetVisible(false);
            // OnMovieStopped compares against this name and shows the item again when that movie
            // stops.
            hiddenUntilMovie = hidingMovie;
        }
        // Only the topmost overlapping object is asked, even if it shows nothing.
        break;
    }
    return false;
}

void CIterateGuiObject::FlyHome() {
    engVector moved = position;
    // True means still on the way: the step is stored and the next UpdateInput continues. False
    // means arrival, and the rest restores the idle item. The step size comes from coefFly, not
    // from the frame time.
    if (MoveTowards(moved, homePosition, coefFly)) {
        position = moved;
        return;
    }
    // Drop paused these sounds; they go on only if the item is still wanted.
    if (active && playingActivation && playingActivation->player) playingActivation->player->ResumeLayerSounds();
    SetButtonState(Normal);
    SetEnable(true);
    // Set before the trigger fires, so that whatever reacts to it already finds the item idle.
    dragState = Idle;
    GetGuiHost().FireObjectTrigger(kIterateTriggerStateChanged, name, "");
    ClearPlayingAnimation();
    position = moved;
}

// ---- messages and drawing ----

bool CIterateGuiObject::OnMessage(const Msg& message) {
    const bool handled = CBaseGui::OnMessage(message);
    if (message.code == kIterateMsgSetSkin) {
        // The slots hold entries of the previous skin. Emptying them and zeroing the timer lets
        // the next check choose by the current skin.
        StopAnimation(playingActivation);
        StopAnimation(playingActivationHover);
        StopAnimation(playingHover);
        StopAnimation(playingIdle);
        checkTimer = 0;
        return handled;
    }
    if (message.code == kIterateMsgEndFly && dragState == Dropped) {
        // Cuts the flight short by placing the item at home. dragState stays Dropped, so the next
        // UpdateInput still calls FlyHome, which enables the item and fires the trigger.
        position = homePosition;
        SetButtonState(Normal);
        ClearPlayingAnimation();
        return true;
    }
    return handled;
}

void CIterateGuiObject::Render() {
    IGuiHost& host = GetGuiHost();
    // While carried, the item is seen through the sprite attached to the cursor, so nothing is
    // drawn at its own position.
    if (dragState == Carried) {
        host.SetGameCursor(-1, 0, false);
        return;
    }
    IParticleService* particles = GetMediaServices().particles;
    if (renderEmitterUnder && dragState == Idle && EmitterWorking()) particles->RenderEmitter(activationEmitter);
    // A running activation, idle, hover or fake animation takes the place of the button picture.
    const bool animationShown = ((playingActivation || playingIdle) && dragState == Idle) || playingHover || fakeAnimation;
    if (fakeAnimation) fakeAnimation->RenderAt(fakePosition, nullptr);
    if (!animationShown) CButton::Render();
    // Relies on the order of the button states, as it accepts the whole range from Hover to
    // PressedHover. The disabled cursor comes after it and so has the last word.
    if (!cursor.empty() && buttonState >= Hover && buttonState <= PressedHover && dragState != Dropped)
        host.SetGameCursor(FindGameCursorIndex(cursor), 0, false);
    if (hovered && buttonState == Disabled && !disabledCursor.empty())
        host.SetGameCursor(FindGameCursorIndex(disabledCursor), 0, false);
    if (host.MiniWindowInterfaceShown()) return;
    if (!renderEmitterUnder && dragState == Idle && EmitterWorking()) particles->RenderEmitter(activationEmitter);
    // During the flight home only the button picture or the fake animation is drawn; the skin
    // animations wait until the item is idle.
    if (dragState != Idle) return;
    for (IterateAnimation* entry : {playingActivation, playingActivationHover, playingIdle, playingHover})
        RenderAnimation(entry, position);
    if (buttonState == Hover) RenderAnimation(playingActivationHover, position);
}

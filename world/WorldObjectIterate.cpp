// Moving a world object on from its current state: the exit actions of the state being left, the
// choice of the next state, entering it and announcing the change.
#include <cstdlib>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "engine/files/NameReport.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiMessages.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/LocationGame.h"
#include "world/SpriteEffect.h"
#include "world/WorldObject.h"
#include "world/WorldObjectLinks.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kIterateControlMessageType = 0;
constexpr int kIterateControlMessageCode = 1;
constexpr int kIterateGameEventType = 1;
constexpr int kIterateGameEventCode = 34;
constexpr int kIterateFrameGameType = 65;

// Null without a current profile, which each caller has to allow for. The pointer leads into the
// profile and is fetched anew for each use instead of being stored.
TSaveLocation* IterateActiveSaveLocation() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// Feeds the object's state messages to the GUI's delivery.
class StateMessageSource : public IGuiMessageWorldObject {
public:
    // Holds only a reference, so it must not outlive the object; SendCurrentStateMessages keeps it
    // on the stack for one delivery.
    explicit StateMessageSource(CWorldObject& object) : object_(object) {}
    std::vector<Msg>* CurrentStateMessages() override {
        // The state is looked up at each call, so the messages are those of whichever state is
        // current when the delivery asks.
        TStateHidingObjDesc* st = object_.GetCurrentState();
        return st ? &st->messages : nullptr;
    }
    bool InActiveGameOrNone() override { return true; }
    bool OnMessage(const Msg& message) override { return object_.OnMessage(message) != 0; }

private:
    CWorldObject& object_;
};

// The data value is the object pointer that RunExitActions registered with the listener, so the
// object must still exist when the press arrives. The continue handler relies on the same.
void IterateSkipButtonPressed(EventSender, uintptr_t data) {
    reinterpret_cast<CWorldObject*>(data)->OnSkipButton();
}

void IterateContinueButtonPressed(EventSender, uintptr_t data) {
    reinterpret_cast<CWorldObject*>(data)->OnSkipToContinueButton();
}

// Pieces "name[:count]" of a resource text (white space removed); the count is 1 when absent.
std::vector<std::pair<std::string, int>> IterateResourcePieces(const std::string& text) {
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& piece : SplitStateList(StripStateWhiteSpace(text))) {
        const std::vector<std::string> parts = SplitStateList(piece, ":");
        if (parts.empty()) continue;
        // "gem:3" gives 3 and "gem" gives 1, while a count that is not a number gives 0.
        const int count = parts.size() > 1 ? std::atoi(parts[1].c_str()) : 1;
        out.emplace_back(parts[0], count);
    }
    return out;
}

}  // namespace

// Type 1 shows the skip button, 2 the continue button, 3 both, and any other value hides both.
// Visibility and enabling change together so that a hidden button is not left enabled. Without a
// transition movie nothing changes.
void CWorldObject::ShowMovieButtons(int type) {
    if (!movie) return;
    const bool skip = type == 1 || type == 3;
    const bool cont = type == 2 || type == 3;
    if (skipButton) {
        skipButton->SetVisible(skip);
        skipButton->SetEnable(skip);
    }
    if (continueButton) {
        continueButton->SetVisible(cont);
        continueButton->SetEnable(cont);
    }
}

void CWorldObject::OnSkipButton() { EndMovie(true); }

// Does not end the movie as the skip button does; it lets the movie go on to its next timed layer.
void CWorldObject::OnSkipToContinueButton() {
    if (!movie) return;
    movie->SetContinue(true);
    movie->StartNextTimedLayer();
}

// The two lists are always opposites: the first is visible while m_bGeneralState is true, the
// second while it is false. IterateState sets the flag to true before the entry steps, so a newly
// entered state shows its first list. Names not found in the main game are passed over.
void CWorldObject::ApplySwapStateObjects() {
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return;
    CBaseGame* main = WorldObjectLinks::MainGame();
    for (const std::string& name : st->swap_state_object.first)
        if (CWorldObject* other = WorldObjectLinks::FindObjectInGame(main, name)) other->SetVisible(m_bGeneralState);
    for (const std::string& name : st->swap_state_object.second)
        if (CWorldObject* other = WorldObjectLinks::FindObjectInGame(main, name)) other->SetVisible(!m_bGeneralState);
}

void CWorldObject::AnnounceResource(const std::string& name, int count) {
    WorldObjectLinks::AnnounceObtainedResource(name, count);
}

// Takes the state being left, not the one being entered. Without a save record the counters are
// not stored, but achievements are still counted and each piece is still announced.
void CWorldObject::AddResources(const TStateHidingObjDesc& old) {
    TSaveLocation* record = IterateActiveSaveLocation();
    if (record) record->AddCounters(old.add_resource, old.save_resource);
    WorldObjectLinks::CountAchievementResource(old.add_resource);
    if (old.save_resource) WorldObjectLinks::AddSavedResource(GetName());
    for (const auto& [name, count] : IterateResourcePieces(old.add_resource)) AnnounceResource(name, count);
}

void CWorldObject::OpenExtras(const std::string& text) {
    for (const auto& [name, count] : IterateResourcePieces(text)) WorldObjectLinks::OpenExtra(name, count);
}

// Runs before SetState, while the left state is still the current one. A silent change still stops
// sounds and lets go of movies, but plays no leave tweens, transition movie or exit sounds, gives
// no resources or extras and sends no messages. Blackout, next scenes, particles and music are
// applied either way.
void CWorldObject::RunExitActions(const TStateHidingObjDesc& old, int oldIndex, bool silent) {
    ISoundService* sound = GetMediaServices().sound;
    IMovieService* movies = GetMediaServices().movies;
    TStateRuntime* rt = descRuntime ? descRuntime->State(oldIndex) : nullptr;

    // Must come before the leave tweens, which it would otherwise stop as soon as they started.
    StopAllTweens(false);
    if (!silent) PlayLeaveTweens(&old);
    if (!old.translate_bbt.empty()) GetGuiHost().OpenHintDialogByName(old.translate_bbt);
    if (sound)
        for (const SoundChannelHandle& channel : loopingSounds) {
            if (!channel) continue;
            // The fade is kept for visible changes; a silent one cuts the sound at once.
            if (old.sound_fx_release_with_fade && !silent) sound->FadeOutAndStop(channel.get());
            else sound->Stop(channel.get());
        }
    loopingSounds.clear();
    if (rt && rt->modeParamMovie) {
        if (movies) movies->ReleaseLater(rt->modeParamMovie);
        // The pointer is cleared along with the deferred release, so that PlayModeMovie creates a
        // new movie if this state is entered again and never touches the released one.
        rt->modeParamMovie = nullptr;
    }
    if (sound)
        for (const std::string& name : SplitStateList(old.kill_sounds)) sound->StopName(name);
    if (rt && rt->movie) {
        // The state's own movie is not released here but moves to handedOverMovie. Clearing the
        // runtime pointer keeps it from being held in two places.
        handedOverMovie = rt->movie;
        rt->movie = nullptr;
    }
    // Any earlier transition movie has to be ended first, because the same member takes the new
    // one just below.
    EndMovie(false);
    if (!silent && !old.translate_movie.empty() && movies) {
        movie = movies->CreateMovie(old.translate_movie);
        if (movie) movie->PrepareLayerSounds();
    }
    if (movie) {
        movie->Reset(false);
        movie->Update(0.0f);
        // Has to precede the listener set-up, which looks at whether the skip button is visible.
        ShowMovieButtons(old.show_button_movie);
        const uintptr_t self = reinterpret_cast<uintptr_t>(this);
        // The skip listener is added for a visible skip button or for a movie whose current layer
        // is of kind 2, even if the button itself is hidden.
        if ((skipButton && skipButton->IsVisibleInTree(true)) || movie->CurrentLayerKind() == 2)
            GetEventManager().AddListener(kIterateControlMessageType, kIterateControlMessageCode,
                                          reinterpret_cast<EventSender>(skipButton), self, IterateSkipButtonPressed,
                                          true);
        if (continueButton)
            GetEventManager().AddListener(kIterateControlMessageType, kIterateControlMessageCode,
                                          reinterpret_cast<EventSender>(continueButton), self,
                                          IterateContinueButtonPressed, true);
        if (!description->skip_trans_blocking) WorldObjectLinks::TakeTransitionBlock(this);
        // Hint particles and found flags are cleared in the additional game as well as the main
        // one, since either may be absent or present during the transition.
        for (CBaseGame* game : {WorldObjectLinks::MainGame(), WorldObjectLinks::AdditionalGame()}) {
            if (!game) continue;
            WorldObjectLinks::FadeOutHintParticles(game);
            if (ILocationGame* location = WorldObjectLinks::LocationOf(game)) location->ResetFoundFlags(true);
        }
    }
    if (!old.translate_particle.empty()) {
        if (IParticleService* particles = GetMediaServices().particles) {
            // An emitter number of -1 means none. The previous transition emitter is destroyed
            // before its number is overwritten, or nothing could reach it any more.
            if (translateEmitter != -1) particles->DestroyEmitter(translateEmitter);
            translateEmitter = particles->CreateEmitter(old.translate_particle);
            translateEmitterOffset = old.translate_particle_offset;
            if (translateEmitter != -1) {
                particles->SetEmitterPosition(translateEmitter, GetX() + translateEmitterOffset.x,
                                              GetY() + translateEmitterOffset.y);
                particles->StartEmitter(translateEmitter);
            }
        }
    }
    // 256 stands for no change of the blackout, so 0 remains usable as a real value.
    if (old.set_game_blackout != 256 && WorldObjectLinks::HasControlCentre())
        WorldObjectLinks::SetBlackout(static_cast<float>(old.set_game_blackout));
    CBaseGame* additional = WorldObjectLinks::AdditionalGame();
    const bool frameGame = additional && WorldObjectLinks::GameType(additional) == kIterateFrameGameType;
    // The non-looping sounds of a state are played as it is left. They are held back while the
    // additional game is of the frame type.
    if (!silent && !old.loop_sound && !frameGame && sound)
        for (const std::string& name : SplitStateList(old.sound_fx)) {
            SoundChannelHandle channel = PlayStateSound(name, false, "sound_fx.c_str()");
            // Kept so that StopOneShotSounds can still reach them after the state has changed.
            if (channel) oneShotSounds.push_back(channel);
        }
    if (TSaveLocation* record = IterateActiveSaveLocation()) {
        // -1 leaves the stored next scene of that player as it was.
        if (old.set_player1_scene != -1) record->m_nSlot0NextGame = old.set_player1_scene;
        if (old.set_player2_scene != -1) record->m_nSlot1NextGame = old.set_player2_scene;
    }
    if (!silent && !old.add_resource.empty()) AddResources(old);
    if (!silent && !old.extra_content_open.empty()) OpenExtras(old.extra_content_open);
    if (!old.play_music.empty() && sound) sound->PlayBackMusic(old.play_music);
    // Comes last but still before the state index moves, so these are the messages of the state
    // being left.
    if (!silent) SendCurrentStateMessages();
}

void CWorldObject::SendCurrentStateMessages() {
    // The names the messages carry (a cut scene's movie) are the object's description's.
    const NamingFile namedIn(GetWorldObjectRegistry().DescriptionFile(description));
    StateMessageSource source(*this);
    SendMessages(&source);
}

// Called by IterateState before the change, so the sprite for the effect is that of the clicked
// state. The early return on an empty mode_param3 skips only the last report; automatic finding
// and the effect come before it.
void CWorldObject::ReportClickFound(const TStateHidingObjDesc& cur) {
    CBaseGame* main = WorldObjectLinks::MainGame();
    ILocationGame* location = WorldObjectLinks::LocationOf(main);
    if (cur.xo_auto_finding && location) location->ProcessFound(this, true, 0, 0);
    const TStateRuntime* rt = GetCurrentStateRuntime();
    if (description && description->type_accept_effect == 2 && rt && rt->sprite) {
        // The object owns this raw pointer, so the old effect must be stopped and deleted before a
        // new one takes its place.
        if (ownedEffect) {
            ownedEffect->Stop();
            delete ownedEffect;
        }
        ownedEffect = new CParticleEffect(rt->sprite, description->accept_particle, description->delta_accept_particle);
        ownedEffect->position = *GetPosition();
    }
    if (cur.mode_param3.empty()) return;
    // A name on the main game's list goes through the location's found handling; any other object
    // is reported as found on its own.
    if (main && WorldObjectLinks::NamesToFindHold(main, GetName())) {
        if (location) location->ProcessFound(this, true, 0, 0);
    } else {
        WorldObjectLinks::OnObjectFound(this);
    }
}

// In state 2 with jump_to_state 5, a normal change gives 5 and a silent one gives 3. The result is
// not checked against the number of states here.
int CWorldObject::NextStateIndex(bool silent) const {
    const TStateHidingObjDesc* cur = GetCurrentState();
    if (cur && cur->jump_to_state != -1 && !silent) return cur->jump_to_state;
    return stateIndex + 1;
}

// A state of -1 means the next one as NextStateIndex chooses it; any other value, 0 included, is
// taken as given. The order is fixed: exit actions, click report, SetState, save, triggers and
// event, then the entry steps.
void CWorldObject::IterateState(int state, bool silent) {
    // Triggers and messages sent from here can lead to further state changes, so the depth is
    // limited. The refusal returns before the counter is raised, which keeps raising and lowering
    // in balance.
    if (iterateDepth >= kMaxIterateDepth) {
        CoreLog("World object %s: state changes nested %d deep; the change to %d stops here", GetName().c_str(),
                kMaxIterateDepth, state);
        return;
    }
    ++iterateDepth;
    iterating = true;
    IParticleService* particles = GetMediaServices().particles;
    ISoundService* sound = GetMediaServices().sound;

    TStateHidingObjDesc* old = GetCurrentState();
    TStateRuntime* oldRt = GetCurrentStateRuntime();
    // An emitter that is still working is stopped gently and moved to the dying list with its
    // offset, so its particles can fade after the state is gone. Setting the number to -1 takes it
    // away from the old runtime state.
    if (old && oldRt && particles && oldRt->emitter != -1 && !old->particle_fast_stop &&
        particles->IsWorking(oldRt->emitter)) {
        particles->StopEmitter(oldRt->emitter, false);
        dyingEmitters.push_back({oldRt->emitter, old->particle_pos.x, old->particle_pos.y});
        oldRt->emitter = -1;
    }
    TSaveLocation* record = IterateActiveSaveLocation();
    if (old && !old->color_id_reset.empty() && record) record->m_setFlaggedTextKeys.insert(old->color_id_reset);
    if (description) GetProfileQueries().WriteSaveTrace("CWorldObject::IterateState object=" + description->name);
    if (particleSound && sound) sound->Stop(particleSound.get());
    particleSound.reset();
    if (description) {
        WorldObjectLinks::SetTutorialLastIterated(description->type);
        if (old && old->hide_tool_bar) WorldObjectLinks::CloseToolbarInventory();
    }

    const int oldIndex = stateIndex;
    if (old && stateIndex >= 0 && stateIndex < GetStateCount()) RunExitActions(*old, oldIndex, silent);
    // With kill_sound_state 3, leaving state 2 keeps the one-shot sounds and leaving state 3 or
    // later stops them. Since the exit actions have already run, that includes the sounds they
    // have just started.
    if (description && description->kill_sound_state != -1 && description->kill_sound_state <= stateIndex)
        StopOneShotSounds();

    // Read again because the exit messages are delivered to this object's OnMessage and may have
    // had an effect on it.
    TStateHidingObjDesc* cur = GetCurrentState();
    bool saveGame = false;
    if (cur && !silent) {
        if (GetStateMode() == ActionClick) ReportClickFound(*cur);
        // The flag belongs to the state being left and must be read before SetState; the save
        // itself waits until after it, so that it is made with the new state in place.
        saveGame = cur->save_game;
    }
    const int next = state != -1 ? state : NextStateIndex(silent);

    SetState(next, silent);
    StateChangedFlag() = true;
    ApplyStateTweens(GetCurrentState());
    m_bGeneralState = true;
    if (saveGame && WorldObjectLinks::HasControlCentre()) WorldObjectLinks::SaveGameNow();
    if (!silent && description) {
        // Fired after SetState, so listeners get the new index.
        WorldObjectLinks::FireTriggerInt(2, description, stateIndex);
        WorldObjectLinks::FireTriggerInt(3, description, stateIndex);
        CEventManager& events = GetEventManager();
        // The parameter must be pushed before the message that carries it is sent.
        events.PushMessageParam(description->name);
        events.SendMessage(kIterateGameEventType, kIterateGameEventCode, static_cast<EventSender>(-1));
    }
    RunEntryFollowUps(silent, saveGame);
    iterating = false;
    --iterateDepth;
}

// Works on whichever state is current after the triggers have fired and does nothing if there is
// none. Swapped visibility, trigger set-up and the player change also happen on a silent entry.
void CWorldObject::RunEntryFollowUps(bool silent, bool) {
    TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return;
    // This writes into the state description, so the setting stays after the object moves on.
    if (description && description->decorate) st->no_hint = true;
    // -1 leaves the object's active flag alone, 0 clears it and any other value sets it.
    if (st->set_enable != -1) active = st->set_enable != 0;
    // The old triggers are removed before the new state's are declared; the other way round would
    // drop the new ones too.
    WorldObjectLinks::DisarmTriggers(this);
    WorldObjectLinks::DeclareTrigger(this, st->event, st->event_parameters, st->event_parameters_any);
    eventParamsOverride.clear();
    const int mode = GetStateMode();
    if (mode == ActionScaling) ReadScalingFactors(*st);
    if (mode == ActionSwapSpriteStates) ApplySwapStateObjects();
    if (mode == ActionSwapSpriteStatesAuto) ScheduleAutoSwap();
    if (mode == ActionActiveDrag && st->active_drag_auto_use && !silent) {
        CBaseGame* running = WorldObjectLinks::RunningGame();
        // The press effects are played only when the object belongs to the game now running.
        if (running && running == ownerGame)
            if (ILocationGame* location = WorldObjectLinks::LocationOf(running)) location->PlayDragPressEffects(this);
    }
    if (!silent) {
        CBaseGame* main = WorldObjectLinks::MainGame();
        if (main && WorldObjectLinks::IsHiddenObjectMode(main)) WorldObjectLinks::RefreshFindListBox(main);
    }
    if (st->auto_play && mode == ActionNextLocationStart && !silent) WorldObjectLinks::StartNextLevelMove(1);
    // A switch to the other player already pending is not overtaken by a second one.
    if (st->auto_change_player != -1 && GetProfileQueries().CurrentProfile() && !GetProfileQueries().ReplayMode() &&
        !WorldObjectLinks::PlayerSwitchPending())
        WorldObjectLinks::ChangePlayer(st->auto_change_player);
}

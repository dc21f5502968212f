// The world object's frame update: the mouse-following state, the click-animation fade, the
// object's movie with its skip and pause rules, the state's cached players, the emitter cycles with
// their loop and end sounds, the dying emitters, a "Scaling" state, paused loop sounds while a
// mini window is open, the move toward a target and the loop-sound volume.
#include <algorithm>
#include <string>

#include "core/CoreEngine.h"
#include "core/HandleRecords.h"
#include "core/Motion.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine.h"
#include "engine/video/AVIObject.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "world/WorldObject.h"
#include "world/WorldObjectLinks.h"

namespace {

float UpdateRandom(float min, float max) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(min, max) : min;
}

bool UpdateLeftButtonDown() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_GetKeyState(KEY_LBUTTON);
}

// The name of the top dialog of the interface's modal stack; empty without one.
std::string UpdateTopModalName() {
    const std::list<CBaseGui*>& modal = GetGuiManager().ModalList();
    return modal.empty() || !modal.back() ? std::string() : modal.back()->name;
}

bool UpdateMovieHeldByDialog() {
    const std::string top = UpdateTopModalName();
    return top == "menu_dialog" || top == "notepad_dialog" || top == "setting_dialog";
}

// The point lies inside the game's "clip_params" rectangle (x, y, width, height; the left and top
// edges inside, the right and bottom ones outside); false without a game.
bool UpdateInsideClip(CBaseGame* game, const engVector& p) {
    const TGame* record = game ? game->GetDescription() : nullptr;
    if (!record) return false;
    const TRECT& clip = record->clip_params;
    return p.x >= float(clip.left) && p.x < float(clip.left + clip.right) && p.y >= float(clip.top) &&
           p.y < float(clip.top + clip.bottom);
}

// Advances the player; true when it has finished.
bool UpdatePlayer(IMoviePlayer* player, float dt) {
    if (!player) return false;
    player->Update(dt);
    return player->IsFinished();
}

void UpdateDestroyPlayer(IMoviePlayer*& player) {
    if (player)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(player);
    player = nullptr;
}

}  // namespace

bool CWorldObject::IsStateParticleBlocked(const TStateHidingObjDesc& st, const TStateRuntime& rt) {
    IParticleService* particles = GetMediaServices().particles;
    CBaseGame* additional = WorldObjectLinks::AdditionalGame();
    bool mine = !additional;
    if (!mine) {
        const std::vector<CWorldObject*> objects = WorldObjectLinks::ObjectsOfGame(additional);
        mine = std::find(objects.begin(), objects.end(), this) != objects.end();
    }
    // The count is asked only when it decides: an object of the running game never needs it.
    if (!mine && !(particles && particles->CountEmitters(st.particle) > 1)) return true;
    if (rt.actionType == ActionSwapSpriteStates && !m_bGeneralState) return true;
    if (rt.emitter == -1) return false;
    return !(particles && particles->IsParticleShown(st.particle));
}

void CWorldObject::UpdateSteps(float dt, StateView view) {
    IParticleService* particles = GetMediaServices().particles;
    ISoundService* sound = GetMediaServices().sound;
    CBaseGame* additional = WorldObjectLinks::AdditionalGame();

    // The mouse and a state that follows it. The mouse is read only by the steps that use it;
    // it does not move during the frame update. Over the additional game's window the object
    // stands in for the game cursor.
    if (const TStateHidingObjDesc* st = view.st; st && st->auto_mouse) {
        const engVector mouse = WorldObjectLinks::GameMousePos();
        const engVector delta = description ? description->drag_delta : engVector();
        SetPosition(mouse.x - delta.x, mouse.y - delta.y);
        if (UpdateInsideClip(additional, mouse)) WorldObjectLinks::ClearGameCursor();
    }

    // The developer switch that ends object movies.
    if (movie && GetGuiHost().DebugEndObjectMovies()) EndMovie(false);

    // Own tweens and the children that are no world objects (a world object hung under
    // another is updated by the registry like every other: a second update here would run its
    // tweens twice as fast); a hiding control that went away.
    if (!tweens.empty()) UpdateTweens(dt);
    children.for_each_safe([&](const intrusive_ptr<BaseObject>& child) {
        if (child->parent == this && !dynamic_cast<CWorldObject*>(child.get())) child->Update(dt);
    });
    if (hidingControl && !hidingControl->IsVisibleInTree(true)) {
        SetVisible(true);
        hidingControl = nullptr;
    }

    // The click-animation fade.
    if (clickAnimAlpha > 0.0f && clickAnimAlpha < 255.0f) {
        const float rate = GameParams().click_anim_alpha_change_factor;
        if (clickAnimFadeMode == 0) {
            ApproachValueLinear(clickAnimAlpha, 255.0f, rate, dt);
            if (clickAnimAlpha >= 255.0f) {
                clickAnimAlpha = 255.0f;
                clickAnimFadeMode = 1;
            }
        } else if (clickAnimFadeMode == 2) {
            ApproachValueLinear(clickAnimAlpha, 0.0f, rate, dt);
            if (clickAnimAlpha <= 0.0f) {
                clickAnimFadeMode = 1;
                if (TStateRuntime* rt = GetCurrentStateRuntime()) {
                    for (IMoviePlayer** player : {&rt->clickAnim, &rt->crossAnim})
                        if (*player && (*player)->IsFinished()) {
                            UpdateDestroyPlayer(*player);
                            clickAnimAlpha = -1.0f;
                        }
                }
            }
        }
    }

    // The object's movie.
    if (movie) {
        if (UpdateLeftButtonDown() && movie->CanSkipCurrentPart() && continueButton &&
            continueButton->IsVisibleInTree(true) && !continueButton->ContainsPoint(WorldObjectLinks::GameMousePos()))
            movie->StartNextTimedLayer();
        if (!UpdateMovieHeldByDialog()) movie->Update(dt);
        if (movie->IsFinished()) EndMovie(false);
        view = LookUpState();  // the end of the movie may have moved the state on
    }

    TStateHidingObjDesc* st = view.st;
    TStateRuntime* rt = view.rt;
    if (st && rt) {
        // The state's cached players.
        if (rt->movie && UpdatePlayer(rt->movie, dt)) UpdateDestroyPlayer(rt->movie);
        if (rt->modeParamMovie && !rt->modeParamMovie->IsFinished() && UpdatePlayer(rt->modeParamMovie, dt) &&
            rt->movie)
            rt->movie->ResumeLayerSounds();
        if (rt->clickAnim && UpdatePlayer(rt->clickAnim, dt)) clickAnimAlpha = -1.0f;
        if (rt->crossAnim && UpdatePlayer(rt->crossAnim, dt)) UpdateDestroyPlayer(rt->crossAnim);
        if (rt->video) rt->video->Update(dt);
        // Each specific-dialog entry's movie; an ended one releases its entry.
        std::vector<SpecificDialog*> ended;
        ForEachSpecificDialogMovie(*st, [&](SpecificDialog& entry, IMoviePlayer* player) {
            if (UpdatePlayer(player, dt)) ended.push_back(&entry);
        });
        for (SpecificDialog* entry : ended) {
            ReleaseSpecificDialog(*entry);
            if (!entry->path_dlg_after_movie.empty()) GetGuiHost().OpenHintDialogByName(entry->path_dlg_after_movie);
        }

        // Making the state emitter.
        if (particles && !st->particle.empty() && rt->emitter == -1 && !HasPendingSwap() &&
            !IsStateParticleBlocked(*st, *rt)) {
            rt->particleFlag = particles->HidesOnActiveHint(st->particle);
            rt->emitter = particles->CreateEmitter(st->particle);
            if (rt->emitter != -1) {
                particles->StopEmitter(rt->emitter, true);
                waitTime = UpdateRandom(st->particle_wait_min_limit, st->particle_wait_max_limit);
            }
        }
    }

    // Dying emitters.
    if (particles) {
        for (size_t i = 0; i < dyingEmitters.size();) {
            if (!particles->IsWorking(dyingEmitters[i].emitter)) {
                particles->DestroyEmitter(dyingEmitters[i].emitter);
                dyingEmitters.erase(dyingEmitters.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            particles->UpdateEmitter(dyingEmitters[i].emitter, dt);
            ++i;
        }
    }

    if (st && rt && particles) {
        // The state emitter cycle.
        if (rt->emitter != -1) {
            bool working = particles->IsWorking(rt->emitter);
            if (!working && waitTime <= 0.0f) {
                particles->StartEmitter(rt->emitter);
                if (st->particle_start_update > 0.0f) {
                    particles->UpdateEmitter(rt->emitter, 0.0f);
                    particles->UpdateEmitter(rt->emitter, st->particle_start_update);
                }
                fireTime = UpdateRandom(st->particle_fire_min_limit, st->particle_fire_max_limit);
            } else if (working && !active) {
                particles->StopEmitter(rt->emitter, false);
            }
            waitTime -= dt;
            working = particles->IsWorking(rt->emitter);
            if (sound) {
                if (st->particle_fx_sound.empty()) {
                    if (particleSound) sound->Stop(particleSound.get());
                    particleSound.reset();
                    endSoundPlayed = false;
                } else {
                    if (fireTime > 0.2f && !particleSound) {
                        particleSound = sound->Play(st->particle_fx_sound, true, "state.m_ParticleFXSound.c_str()");
                        endSoundPlayed = false;
                    }
                    if (particleSound && !endSoundPlayed && fireTime < 0.15f) {
                        if (!st->particle_fx_sound_end.empty())
                            sound->Play(st->particle_fx_sound_end, false, "state.m_ParticleFXSoundEnd.c_str()");
                        endSoundPlayed = true;
                    } else if (particleSound && endSoundPlayed && fireTime < 0.1f) {
                        sound->Stop(particleSound.get());
                        particleSound.reset();
                    }
                }
            }
            if (active && working) {
                fireTime -= dt;
                if (fireTime <= 0.0f) {
                    waitTime = UpdateRandom(st->particle_wait_min_limit, st->particle_wait_max_limit);
                    if (waitTime > 0.0f) particles->StopEmitter(rt->emitter, false);
                }
            }
            particles->UpdateEmitter(rt->emitter, dt);
        }

        // "particles_array".
        for (size_t k = 0; k < st->particles_array.size() && k < rt->particles.size(); ++k) {
            const TObjectParticles& entry = st->particles_array[k];
            TParticleRuntime& prt = rt->particles[k];
            if (prt.emitter == -1) continue;
            const bool working = particles->IsWorking(prt.emitter);
            if (!working && active && prt.waitTime <= 0.0f) {
                particles->StartEmitter(prt.emitter);
                prt.fireTime = UpdateRandom(entry.particle_fire_min_limit, entry.particle_fire_max_limit);
            } else if (working && !active) {
                particles->StopEmitter(prt.emitter, false);
            }
            prt.waitTime -= dt;
            if (active && particles->IsWorking(prt.emitter)) {
                prt.fireTime -= dt;
                if (prt.fireTime <= 0.0f) {
                    prt.waitTime = UpdateRandom(entry.particle_wait_min_limit, entry.particle_wait_max_limit);
                    if (prt.waitTime > 0.0f) particles->StopEmitter(prt.emitter, false);
                }
            }
            particles->UpdateEmitter(prt.emitter, dt);
        }

        // The second-state emitter.
        if (!st->particle_second_state.empty() && rt->secondEmitter == -1)
            rt->secondEmitter = particles->CreateEmitter(st->particle_second_state);
        if (rt->secondEmitter != -1 && particles->IsWorking(rt->secondEmitter))
            particles->UpdateEmitter(rt->secondEmitter, dt);
    }

    // A "Scaling" state has the main game process the object, hands it on and updates it once
    // more for the new state, which may be "Scaling" again. The chain stops at a new index past
    // the last state (the last state, shown again, would hand on without end) and after one pass
    // through the states (a loop of "jump_to_state"). The rest of this update ran in the extra one.
    const bool chainGoesOn =
        scalingDepth == 0 || (stateIndex >= 0 && stateIndex < GetStateCount() && scalingDepth <= GetStateCount());
    if (st && rt && rt->actionType == ActionScaling && chainGoesOn) {
        if (CBaseGame* main = WorldObjectLinks::MainGame()) WorldObjectLinks::ActionForObjects(main, this);
        IterateState(-1, false);
        ++scalingDepth;
        Update(dt);
        --scalingDepth;
        return;
    }

    // Loop sounds paused while a mini window is open.
    if (st && sound && st->sound_fx_pause_on_open_frame) {
        for (const SoundChannelHandle& channel : loopingSounds) {
            if (!channel) continue;
            if (additional && !sound->IsPaused(channel.get())) sound->Pause(channel.get());
            else if (!additional && sound->IsPaused(channel.get())) sound->Resume(channel.get());
        }
    }

    // The translate emitter.
    if (particles && translateEmitter != -1) {
        particles->UpdateEmitter(translateEmitter, dt);
        if (!particles->IsWorking(translateEmitter)) particles->DestroyEmitter(translateEmitter);
    }

    // Movie references.
    for (size_t i = 0; i < movieRefs.size();) {
        CMovieRef* ref = movieRefs[i].get();
        if (ref) ref->Update(dt);
        if (!ref || !ref->IsPlaying()) {
            if (ref) {
                if (IMoviePlayer* player = ref->Detach())
                    if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(player);
            }
            movieRefs.erase(movieRefs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }

    // The move toward a target.
    if (moving) {
        engVector position = *GetPosition();
        if (!MoveTowards(position, moveTarget, moveSpeed, &dt)) EndMoveAndNotify();
        else SetPosition(position.x, position.y);
    }

    // The looping sounds take the state's volume for an open mini window or for none.
    if (!loopingSounds.empty()) ApplyLoopSoundVolume(additional != nullptr);
}

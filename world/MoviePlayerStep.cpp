// The movie's per-frame script: first-step effects, layer times, fades, affine behaviours,
// clicks to continue, the end of the movie and the undoing of its effects.
#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "core/Stage.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "data/Vocabulary.h"
#include "engine/media/SoundManager.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "gui/Button.h"
#include "engine/text/TextMacros.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/TextBox.h"
#include "world/AnimationManager.h"
#include "world/MovieHost.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/ParticleManager.h"

namespace {

constexpr int kMovieInterfaceLayer = 2;
// How long the mouse has to rest before TrackMouseIdle hides the cursor.
constexpr float kMovieMouseIdleSeconds = 2.0f;
constexpr float kMovieTopVideoMargin = 0.5f;
constexpr int kMovieEventStarted = 24;
constexpr int kMovieEventStopped = 25;
constexpr int kMovieEventFinished = 26;
constexpr int kMovieEventCutSceneStopped = 40;

// The movie name is pushed first, as the parameter that goes with the message; sending before
// pushing would let the message go out without it.
void SendMovieEvent(int id, const std::string& movieName) {
    GetEventManager().PushMessageParam(movieName);
    GetEventManager().SendMessage(1, id, kAnySender);
}

// The shared movie steps reach the game and the layers' text boxes through this.
class MovieStepBridge : public IMovieStepHooks {
public:
    bool HasLocationController() override { return GetMovieHost().HasControlCentre(); }
    void StopProfileSound(const std::string& entry) override { GetMovieHost().StopProfileSound(entry); }
    void SetLayerText(MovieLayerRoles& role, const std::string& textKey) override {
        // A missing player, a role without a layer and a layer without a text box all leave the
        // text unchanged.
        CLayer* layer = player ? player->LayerOf(role) : nullptr;
        if (layer && layer->textBox) layer->textBox->SetText(ExpandTextMacros(GetLocalization().GetText(textKey.c_str())));
    }
    CMoviePlayer* player = nullptr;
};

// A single bridge serves all movies, so it has to be pointed at the calling player before each
// call into the shared steps. Without that, SetLayerText would look for the layer in the movie
// that used the bridge last.
MovieStepBridge& StepBridgeFor(CMoviePlayer* player) {
    static MovieStepBridge bridge;
    bridge.player = player;
    SetMovieStepHooks(&bridge);
    return bridge;
}

// The fade steps move alpha × 10 at the layer's speed.
void MoveMovieAlpha(float& alpha, float target, float speed, float dt) {
    // Both ends are scaled alike, so a move of 50 units changes alpha by 5. MoveTowards gets the
    // address of this function's own copy of dt, so the caller's value cannot change.
    engVector point{alpha * 10.0f, 0};
    MoveTowards(point, {target * 10.0f, 0}, speed, &dt);
    alpha = point.x / 10.0f;
}

CBaseGui* MovieSkipButton() { return GetGuiManager().GetDialog(kMovieInterfaceLayer, "ButtonSkip"); }

bool MovieLeftButtonReleased() { return GetMovieHost().LeftButtonReleased(); }

}  // namespace

bool CMoviePlayer::IsSkipButtonHovered() {
    // The cast gives null both for a missing control and for one that is no CButton, and either
    // counts as not hovered.
    auto* skip = dynamic_cast<CButton*>(MovieSkipButton());
    return skip && skip->IsVisible() && skip->GetButtonState() > CButton::Normal;
}

bool CMoviePlayer::StartNextTimedLayer(const char* textKey) {
    StepBridgeFor(this);
    // The leading :: selects the free function of the same name, which the member would otherwise
    // hide.
    return ::StartNextTimedLayer(roles, textKey);
}

// Entry point for a movie run on its own. A nested movie is advanced through Step by its owner, so
// the change of timer and the player fade below are not applied to it on that path.
void CMoviePlayer::Update(float dt) {
    if (record && record->always_play)
        if (Engine* engine = GetCoreEngine()) dt = engine->Timer_GetDelta(1);
    if (!playing) return;
    // A negative coefficient means no player fade and leaves playerAlpha as it is.
    if (record && record->common_alpha_coeff >= 0) ApproachValueLinear(playerAlpha, 255.0f, record->common_alpha_coeff, dt);
    Step(dt);
}

// Advances the nested movie first, then this one. The first-step effects come before the main
// block, since the main block relies on the flags and globals they set, such as the top video.
void CMoviePlayer::Step(float dt) {
    if (!record) return;
    if (!nested.empty()) {
        CMoviePlayer* front = nested.front();
        front->Step(dt);
        if (front->finished) {
            // The order matters. The movie leaves the queue while the local pointer still holds
            // it, its listeners are removed by its address while it still exists, and then it is
            // destroyed. The owner is told last, when the queue no longer contains it.
            nested.pop_front();
            GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(front));
            Manager().Destroy(front);
            OnAnswerMovieFinished();
        }
    }
    if (!started) FirstStep(dt);
    MovieGlobals& g = GetMovieGlobals();
    // The top video gives up its place shortly before its end, so that other movies may run again:
    // with an end time of 10 this happens once playTime is past 9.5.
    if (g.topVideo == this && roles.playTime > roles.endTime - kMovieTopVideoMargin) g.topVideo = nullptr;
    // While a game starts playing outside a replay, every movie runs beside the top video.
    bool gameStarting = GameStartHold() && !GetMovieHost().LocationReplay();
    bool mayRun = !g.topVideo || g.topVideo == this || gameStarting;
    // A finished movie is stepped again only if it repeats. MainBlock clears the finished flag at
    // its start and sets it anew when the end is reached.
    if (mayRun && (!finished || IsRepeating())) MainBlock(dt);
    // A repeating movie that has just reached its end is reset within the same step, so no frame
    // passes with it finished.
    if (finished && IsRepeating()) Reset(false);
}

// Applies the effects that last as long as the movie. What it hides is noted in member flags,
// which DoStop reads to decide what to bring back.
void CMoviePlayer::FirstStep(float dt) {
    started = true;
    IMovieHost& host = GetMovieHost();
    const TTarvexMovie& r = *record;
    interfaceHidden = r.hide_gui_element;
    inventoryUsable = r.can_operate_with_hide_gui;
    namedControlHidden = !r.hide_gui_element_by_name.empty();
    if (!r.hide_gui_element) {
        if (namedControlHidden)
            if (CBaseGui* c = GetGuiManager().FindControl(kMovieInterfaceLayer, r.hide_gui_element_by_name.c_str()))
                c->SetVisible(false);
    } else {
        if (host.HasControlCentre()) host.ShowMiniWindowInterface(false);
        if (!r.can_operate_with_hide_gui) host.CloseInventoryPanel(dt);
    }
    if (CBaseGui* skip = MovieSkipButton()) {
        // Action 2 hides the skip button for now, and MainBlock shows it once delay_skip has
        // passed. Action 1 offers it from the first step; other values leave it as it was.
        if (r.button_skip_action == 2) skip->SetVisible(false);
        else if (r.button_skip_action == 1) {
            skip->SetVisible(true);
            skip->SetEnable(true);
        }
    }
    if ((r.cut_scene && !r.activate_bbt.empty()) || r.no_bbt) host.SetHintDialogsState(1);
    ApplyStartSound();
    gameObjectTestDisabled = r.disable_game_object_test;
    host.FireTrigger(0, name, "");
    SendMovieEvent(kMovieEventStarted, name);
    // DoStop clears the flag under the same three conditions. Change both places together, or the
    // flag would outlive the movie or be cleared by one that never set it.
    if (r.cut_scene || r.top_video || r.hide_gui_element) GetMovieGlobals().cutScene = true;
    if (r.top_video) GetMovieGlobals().topVideo = this;
}

void CMoviePlayer::ApplyStartSound() {
    const TTarvexMovie& r = *record;
    IMovieHost& host = GetMovieHost();
    SoundManager& sounds = GetSoundManager();
    int volume = 0;
    if (!r.cut_scene) {
        // The percentage is capped at 100 so that the level cannot go below zero. A volume of 80
        // reduced by 25 gives 80 - 80 * 25 / 100 = 60.
        int percent = static_cast<int>(std::min(r.volume_back_music_reduce.value, 100u));
        if (percent != 0 && host.ProfileMusicVolume(&volume)) {
            // RestoreMusicAtStop tests whether this pointer is set to know that the music was
            // reduced, so it is filled only when the reduction takes place.
            savedMusicVolume = std::make_unique<int>(volume);
            int level = volume - volume * percent / 100;
            sounds.SetMusicReduce(2, &level, r.volume_back_music_reduce.reduce_speed);
        }
    } else if (!r.continue_music) {
        // A cut scene brings the music down to zero instead of by a percentage, unless it asks for
        // the music to continue.
        int level = 0;
        sounds.SetMusicReduce(2, &level, -1.0f);
        sounds.SetReduceTime(3600.0f);
    }
    // Muted sounds keep their volumes to get them back at the stop.
    mutedChannels.clear();
    for (const std::string& s : r.mute_sounds)
        for (const SoundChannelPtr& channel : sounds.PlayingChannels(s)) {
            // The volume is read before it is set to 0; the other way round, 0 would be saved and
            // given back at the stop.
            mutedChannels.emplace_back(channel, sounds.GetChannelVolume(channel));
            sounds.SetChannelVolume(channel, 0);
            sounds.PauseChannel(channel);
        }
    // Killed sounds are not noted anywhere, so unlike the muted ones they do not come back when
    // the movie stops.
    for (const std::string& s : r.kill_sounds) sounds.StopByName(s);
    // Works like the music reduction, but for cut scenes as well as for other movies.
    int percent = static_cast<int>(std::min(r.volume_surround_sound_reduce.value, 100u));
    if (percent != 0 && host.ProfileSoundVolume(&volume)) {
        savedSoundVolume = std::make_unique<int>(volume);
        int level = volume - volume * percent / 100;
        sounds.SetSoundReduce(2, &level, r.volume_surround_sound_reduce.reduce_speed);
    }
    if (r.cut_scene && !r.start_music_after_start.empty()) {
        // A negative fade means that none was given and the general pause between sounds is used.
        // Zero is a real value and is kept.
        float fade = r.start_music_after_start_fade >= 0 ? r.start_music_after_start_fade : GameParams().pause_between_sound;
        sounds.SetReduceTime(0.0f);
        sounds.PlayBackMusic(r.start_music_after_start, fade, true, true, false);
        sounds.ApplyReduce();
    }
}

void CMoviePlayer::TrackMouseIdle(float dt) {
    const TTarvexMovie& r = *record;
    if (!started || finished || !(r.cut_scene || r.top_video || r.hide_gui_element)) return;
    IMovieHost& host = GetMovieHost();
    // An open menu dialog freezes the idle time: it neither grows nor starts again from zero.
    if (host.MenuDialogVisible()) return;
    Engine* engine = GetCoreEngine();
    engVector mouse;
    if (engine) engine->Input_GetMousePos(&mouse.x, &mouse.y);
    // Any movement starts the count again, so the rest has to be unbroken: 1.5 seconds, a small
    // move and 1 more second do not reach the limit of 2.
    if (mouse != lastMouse) {
        mouseIdle = 0;
        lastMouse = mouse;
        return;
    }
    mouseIdle += dt;
    if (mouseIdle >= kMovieMouseIdleSeconds) host.ShowCursor(false);
}

// Runs the movie's clock, then its end, then its layers, then the clicks. A false result means
// that a click was dealt with in this step.
bool CMoviePlayer::MainBlock(float dt) {
    MovieGlobals& g = GetMovieGlobals();
    // The flag is shared by all movies, so it is joined with the present value: a movie that does
    // not ask for it must not clear it for one that does.
    g.hideCloseButton = g.hideCloseButton || record->hide_button_close;
    roles.playTime += dt;
    finished = false;
    if (record->button_skip_action == 2 && roles.playTime >= GameParams().delay_skip)
        if (CBaseGui* skip = MovieSkipButton()) {
            skip->SetEnable(true);
            skip->SetVisible(true);
        }
    TrackMouseIdle(dt);
    if (roles.playTime >= roles.endTime) {
        // With the limit at 0, LayerDrawAlpha returns 0 whatever the layers' own alphas are.
        alphaLimit = 0;
        finished = true;
        // DoStop sends its stopped event before the finished event goes out, so listeners get them
        // in that order.
        DoStop();
        SendMovieEvent(kMovieEventFinished, name);
    }
    bool clickCursor = false;
    // Each layer may raise clickCursor, which is why the click is examined after the loop. One
    // live layer with a known cursor is enough to let a release of the left button move the movie
    // on.
    for (size_t i = 0; i < layers.size(); ++i) StepLayer(i, dt, &clickCursor);
    if (clickCursor && MovieLeftButtonReleased()) {
        g.SetClickConsumed();
        roles.skipping = true;
        StartNextTimedLayer();
        return false;
    }
    return ClickToContinueStep(dt);
}

// Clicks that move a movie on while one of its click-to-continue layers lives: the button, a
// typing text shown whole, or any other release of the left button.
bool CMoviePlayer::ClickToContinueStep(float dt) {
    // With no layer waiting for a click there is nothing to do, and clicks are left to others.
    if (roles.countedLayers <= 0) return true;
    MovieGlobals& g = GetMovieGlobals();
    bool released = MovieLeftButtonReleased();
    if (clickButton) {
        clickButton->Update(dt);
        engVector mouse;
        GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
        // The button comes before the test for typing text, so pressing it moves on even while a
        // text is still being typed.
        if (released && clickButton->ContainsPoint(mouse)) {
            g.SetClickConsumed();
            roles.skipping = true;
            StartNextTimedLayer();
            return false;
        }
    }
    CLayer* typing = nullptr;
    for (size_t i = 0; i < layers.size(); ++i)
        if (roles.layers[i].timed && !roles.layers[i].ended && layers[i]->parent != 0 && layers[i]->IsTyping())
            typing = layers[i].get();
    // While a text is typing and the button has not been released, the scene click stays pending.
    // It is taken once there is a release or no text is typing any more.
    if (g.sceneClick && (released || !typing)) {
        if (Engine* engine = GetCoreEngine()) engine->Input_ClearKeys();
        g.sceneClick = false;
        return false;
    }
    if (!released || g.ClickConsumed() || g.sceneClick) return true;
    if (typing) {
        auto* box = static_cast<CTextBox*>(typing->textBox);
        // A clock far beyond a tiny effect time puts the typing effect past its end, so the whole
        // text shows. This release does not move the movie on; another one is needed for that.
        box->effectTime = 0.0001f;
        box->effectClock = 9999.0f;
        return false;
    }
    g.SetClickConsumed();
    roles.skipping = true;
    StartNextTimedLayer();
    return false;
}

// A layer is in one of three states: live (timed and not ended) runs its media and script, ended
// fades out, and anything else waits for its start time.
void CMoviePlayer::StepLayer(size_t i, float dt, bool* clickCursor) {
    CLayer& layer = *layers[i];
    MovieLayerRoles& role = roles.layers[i];
    IMovieHost& host = GetMovieHost();
    RestartTweens(&layer, layer.tweensLoop);
    layer.UpdateTweens(dt);
    if (role.timed && !role.ended) {
        if (!layer.startGlobalMusic.empty() && host.HasControlCentre()) host.StartProfileSound(layer.startGlobalMusic);
        // Makes the sounds start once per layer. StartLayer marks the layer as live further down
        // in this function, so they start on the step after it.
        if (!layer.soundStarted) {
            layer.soundStarted = true;
            role.sound.Start();
            if (!layer.globalSoundName.empty()) layer.globalSound.Start();
        }
    }
    if (layer.emitter >= 0) GetParticleManager().UpdateEmitter(dt, &layer.emitter);
    if (!layer.animationName.empty() && layer.animation < 0) {
        CAnimationManager& animations = GetAnimationManager();
        layer.animation = animations.CreateAnimation(layer.animationName.c_str());
        animations.PlayAnimation(layer.animation, true, false, false);
        animations.SetAnimationLoop(layer.animation, layer.animLoop);
    }
    if (layer.video.IsReleased()) role.timed = false;
    if (role.timed && !role.ended) {
        if (layer.animation >= 0) GetAnimationManager().UpdateAnimation(layer.animation, dt);
        if (auto* box = dynamic_cast<CTextBox*>(layer.textBox)) box->UpdateInput(dt);
        StepLayerVideo(i, dt);
        layer.dialog.Layout(dt);
        RunLayerScript(i, dt, clickCursor);
    } else if (role.ended) {
        // Render goes on drawing the ended layer while this brings its alpha down.
        MoveMovieAlpha(layer.alpha, 0.0f, layer.fadeOut, dt);
    } else {
        role.elapsed += dt;
        // With a start time of 1.5 and steps of 0.5 the layer starts on the third step. Its script
        // runs in that same step, so the fade-in does not lose a frame.
        if (role.elapsed >= role.startTime) {
            StartLayer(i, dt);
            RunLayerScript(i, dt, clickCursor);
        }
    }
}

void CMoviePlayer::StepLayerVideo(size_t i, float dt) {
    CLayer& layer = *layers[i];
    if (!layer.video.IsOpened()) return;
    if (!layer.video.IsEnded()) {
        layer.video.Update(dt);
        return;
    }
    // A video that does not loop stays ended.
    if (!layer.loop) return;
    // Both limits unset means a loop without pauses, which StartLayer has already switched on in
    // the video itself.
    if (layer.videoPauseMin == 9999.0f && layer.videoPauseMax == 9999.0f) {
        layer.video.Update(dt);
        return;
    }
    // A timer at or below zero means that no pause is running yet. A length is drawn between the
    // two limits and counted down from the next step on. After the restart the timer is again at
    // or below zero, so the next end draws a new length.
    if (layer.videoPauseTimer <= 0) {
        Engine* engine = GetCoreEngine();
        layer.videoPauseTimer = engine ? engine->Random_Float(layer.videoPauseMin, layer.videoPauseMax) : 0.0f;
        return;
    }
    layer.videoPauseTimer -= dt;
    if (layer.videoPauseTimer > 0) return;
    if (layer.videoPauseMin != 0 || layer.videoPauseMax != 0) roles.layers[i].sound.PlayOnce();
    layer.video.Restart();
    layer.video.Update(0);
}

void CMoviePlayer::StartLayer(size_t i, float dt) {
    CLayer& layer = *layers[i];
    MovieLayerRoles& role = roles.layers[i];
    if (!layer.videoName.empty()) {
        layer.video.Open(layer.videoName);
        if (layer.videoHotSpot.x != 9999.0f || layer.videoHotSpot.y != 9999.0f) layer.video.SetHotSpot(layer.videoHotSpot);
        // A loop with pauses is not given to the video, because StepLayerVideo has to see it end
        // in order to time the pause.
        if (layer.loop && layer.videoPauseMin == 9999.0f && layer.videoPauseMax == 9999.0f) layer.video.SetLoop(true);
        layer.video.SetMaskSprite(layer.maskSprite.get());
        layer.video.Play();
    }
    BuildTweenQueues(&layer, layer.tweensPlay);
    if (layer.video.IsOpened()) layer.video.Update(dt);
    // From here on StepLayer treats the layer as live and the render functions draw it.
    role.timed = true;
    if (!layer.startGlobalMusic.empty() && GetMovieHost().HasControlCentre())
        GetMovieHost().StartProfileSound(layer.startGlobalMusic);
    // ClickToContinueStep and RenderClickButton do nothing until this count is above zero.
    if (layer.clickToContinue) ++roles.countedLayers;
}

void CMoviePlayer::RunLayerScript(size_t i, float dt, bool* clickCursor) {
    CLayer& layer = *layers[i];
    MovieLayerRoles& role = roles.layers[i];
    if (layer.fastAlpha) layer.alpha = layer.maxAlpha;
    else MoveMovieAlpha(layer.alpha, layer.maxAlpha, layer.fadeIn, dt);
    // Time since the layer's start: at a movie time of 7 a layer that starts at 5 is at 2, and one
    // with a duration of 2 ends in that step.
    role.offsetTime = roles.playTime - role.startTime;
    if (role.offsetTime >= role.duration) {
        StepBridgeFor(this);
        EndLayer(roles, role);
        return;
    }
    if (!layer.cursorName.empty() && FindGameCursorIndex(layer.cursorName) != -1) *clickCursor = true;
    // A looping layer starts over once all its behaviours are finished. With no behaviours
    // RunBehaviours returns true at once, so such a layer is put back to its loop positions on
    // each step.
    if (!RunBehaviours(layer, dt) || !layer.loop) return;
    layer.scriptRotation = 0;
    layer.scriptScale = 1.0f;
    layer.spritePos = layer.loopSprite;
    layer.emitterPos = layer.loopEmitter;
    layer.animPos = layer.loopAnim;
    for (CLayerBehaviour& b : layer.behaviours) {
        // Clearing started matters as much as clearing finished: it makes the delay count again
        // and the start values be taken anew.
        b.started = b.finished = false;
        b.wait = b.elapsed = 0;
    }
}

namespace {

// One position of a "move" step: a straight line from start to target by the progress p
// (percent); a step whose target is its start leaves the position there.
engVector MovieMoveStep(const engVector& start, const engVector& target, float p) {
    engVector d = target - start;
    float length2 = d.x * d.x + d.y * d.y;
    // Equal points have no direction, and the inverse root of zero must not be taken.
    if (length2 <= 0) return start;
    float length = std::sqrt(length2);
    // From (0, 0) to (30, 40) the length is 50; at 50 percent the factor is 25 / 50, which gives
    // (15, 20). Progress above 100 goes past the target, and FinishBehaviour corrects that at the
    // end of the step.
    return start + d * (length / 100.0f * p) * MovieInvSqrt(length2);
}

}  // namespace

// Runs the layer's steps in list order and returns true when none is left to do, which
// RunLayerScript takes as the sign to loop.
bool CMoviePlayer::RunBehaviours(CLayer& layer, float dt) {
    bool moveFree = true, rotateFree = true, scaleFree = true, allFinished = true;
    for (CLayerBehaviour& b : layer.behaviours) {
        if (b.finished) continue;
        if (!b.started) {
            b.wait += dt;
            if (b.wait < b.delay) {
                allFinished = false;  // a step still to come keeps a looping script from restarting
                continue;
            }
            b.started = true;
            // Start values are taken when the delay is over, not when the layer starts, so a step
            // begins from wherever earlier steps have left the layer.
            b.startSprite = layer.spritePos;
            b.startEmitter = layer.emitterPos;
            b.startAnim = layer.animPos;
            b.startRotation = layer.scriptRotation;
            b.startScale = layer.scriptScale;
            b.startAlpha = layer.alpha;
            // The time beyond the delay is kept: with a delay of 1 and steps of 0.4 the wait
            // reaches 1.2, and the behaviour begins 0.2 seconds in.
            b.elapsed = b.wait - b.delay;
        } else {
            b.elapsed += dt;
        }
        // A step of no duration is at its end at once (no division by zero).
        float p = b.duration > 0 ? b.elapsed / b.duration * 100.0f : 100.0f;
        // An unfinished move holds back later moves in the list, and rotate does the same for its
        // own kind, while steps of different kinds may run side by side. An unfinished scale holds
        // back later scale and alpha steps.
        bool blocked = (b.type == "move" && !moveFree) || (b.type == "rotate" && !rotateFree) ||
                       ((b.type == "scale" || b.type == "alpha") && !scaleFree);
        if (blocked) {
            b.wait = b.delay;
            allFinished = false;
            continue;
        }
        if (b.type == "move") {
            layer.spritePos = MovieMoveStep(b.startSprite, b.targetSprite, p);
            layer.emitterPos = MovieMoveStep(b.startEmitter, b.targetEmitter, p);
            layer.animPos = MovieMoveStep(b.startAnim, b.targetAnim, p);
        } else if (b.type == "rotate") {
            layer.scriptRotation = b.startRotation + (b.targetRotation - b.startRotation) / 100.0f * p;
        } else if (b.type == "scale") {
            layer.scriptScale = b.startScale + (b.targetScale - b.startScale) / 100.0f * p;
        } else if (b.type == "alpha") {
            layer.alpha = b.startAlpha + (b.targetAlpha - b.startAlpha) / 100.0f * p;
        }
        if (b.elapsed >= b.duration) FinishBehaviour(layer, b);
        // A step that has just finished does not claim its kind, so the next one of that kind can
        // run within the same frame.
        if (b.finished) continue;
        allFinished = false;
        if (b.type == "move") moveFree = false;
        else if (b.type == "rotate") rotateFree = false;
        else if (b.type == "scale") scaleFree = false;
    }
    return allFinished;
}

void CMoviePlayer::FinishBehaviour(CLayer& layer, CLayerBehaviour& b) {
    if (b.type == "move") {
        for (CLayerBehaviour& other : layer.behaviours) {
            other.startSprite = layer.spritePos;
            other.startEmitter = layer.emitterPos;
            other.startAnim = layer.animPos;
            layer.spritePos = b.targetSprite;
            layer.emitterPos = b.targetEmitter;
            layer.animPos = b.targetAnim;
        }
    } else if (b.type == "rotate") {
        // A step ends on its target, not one frame's overshoot past it.
        layer.scriptRotation = b.targetRotation;
        // The exact target is handed on as the start value: after a turn that ends at 90, the
        // other steps hold 90 and not the overshoot.
        for (CLayerBehaviour& other : layer.behaviours) other.startRotation = layer.scriptRotation;
    } else if (b.type == "scale") {
        layer.scriptScale = b.targetScale;
        for (CLayerBehaviour& other : layer.behaviours) other.startScale = layer.scriptScale;
    } else if (b.type == "alpha") {
        layer.alpha = b.targetAlpha;
        for (CLayerBehaviour& other : layer.behaviours) other.baseAlpha = layer.alpha;
    }
    b.finished = true;
}

void CMoviePlayer::StopLayerSounds() {
    ISoundService* sounds = GetMediaServices().sound;
    for (size_t i = 0; i < layers.size(); ++i) {
        // Both channels end with the movie: faded out when the layer's sound asks for a fade and
        // its group is not muted, else cut at once.
        CSoundRef& sound = roles.layers[i].sound;
        // Without a sound service nothing counts as muted. The channel pointers are tested first
        // because a layer may have one channel, both or none.
        const bool muted = sounds && ((sound.channel && sounds->IsMuted(sound.channel.get())) ||
                                      (sound.secondChannel && sounds->IsMuted(sound.secondChannel.get())));
        const int mode = sound.flags[1] && !muted ? 1 : 0;
        sound.Stop(mode);
        sound.StopSecondChannel(mode);
        // A layer's global sound is cut only when the movie has run past its end; if the movie is
        // stopped earlier, the sound plays on.
        if (roles.playTime > roles.endTime) {
            layers[i]->globalSound.Stop(0);
            layers[i]->globalSound.StopSecondChannel(0);
        }
    }
}

void CMoviePlayer::StopLayerGlobalSounds() {
    IMovieHost& host = GetMovieHost();
    if (!host.HasControlCentre()) return;
    for (auto& layer : layers)
        if (!layer->stopGlobalMusic.empty()) host.StopProfileSound(layer->stopGlobalMusic);
}

// Undoes the effects of FirstStep. Each flag is cleared together with the effect it stands for, so
// a second call does not undo anything twice.
void CMoviePlayer::DoStop(bool notify) {
    IMovieHost& host = GetMovieHost();
    MovieGlobals& g = GetMovieGlobals();
    StopLayerSounds();
    g.hideCloseButton = false;
    hideCloseButton = false;
    inventoryUsable = false;
    if (hideFrame) {
        if (host.HasControlCentre()) host.RestoreLocationFrame();
        hideFrame = false;
    }
    if (interfaceHidden) {
        // Another movie may still need the interface hidden, so it comes back only when none does.
        // This movie's own flag is cleared in either case.
        if (!host.OtherMovieHidesInterface(this)) host.ShowMiniWindowInterface(true);
        interfaceHidden = false;
    }
    if (namedControlHidden) {
        if (CBaseGui* c = GetGuiManager().FindControl(kMovieInterfaceLayer, record->hide_gui_element_by_name.c_str()))
            c->SetVisible(true);
        namedControlHidden = false;
    }
    if (g.topVideo == this) g.topVideo = nullptr;
    StopLayerGlobalSounds();
    // A movie whose first step never ran has changed no sounds and sent no start event, so this
    // part is skipped.
    if (started && record) {
        const TTarvexMovie& r = *record;
        if (!r.activate_bbt.empty()) host.OpenHintDialogByName(r.activate_bbt);
        if (r.cut_scene || r.top_video || r.hide_gui_element) g.cutScene = false;
        SoundManager& sounds = GetSoundManager();
        // The muted channels get their volumes back and play on (left paused they would stay
        // silent for good).
        for (const auto& [channel, volume] : mutedChannels) {
            sounds.SetChannelVolume(channel, volume);
            if (sounds.IsChannelPaused(channel)) sounds.ResumeChannel(channel);
        }
        mutedChannels.clear();
        RestoreMusicAtStop();
        if (savedSoundVolume) sounds.SetSoundReduce(1, nullptr, r.volume_surround_sound_reduce.restore_speed);
        // Passing notify as false stops the movie silently. The stopNotified flag keeps the
        // trigger and the events from being sent twice.
        if (notify && !stopNotified) {
            stopNotified = true;
            host.FireTrigger(1, name, "");
            host.SetLastStoppedMovie(name);
            SendMovieEvent(kMovieEventStopped, name);
            if (r.cut_scene) SendMovieEvent(kMovieEventCutSceneStopped, name);
        }
        started = false;
    }
    // Has to come last, because the restoring above tests both pointers to learn whether a volume
    // was reduced.
    savedMusicVolume.reset();
    savedSoundVolume.reset();
}

// A plain movie restores the music only if it had reduced it. A cut scene starts its end music if
// it names one, else restores the old music, unless that was left playing all along.
void CMoviePlayer::RestoreMusicAtStop() {
    const TTarvexMovie& r = *record;
    SoundManager& sounds = GetSoundManager();
    bool restore = false;
    if (!r.cut_scene) {
        restore = savedMusicVolume != nullptr;
    } else if (!r.start_music_after_end.empty()) {
        sounds.SetReduceTime(0.0f);
        sounds.PlayBackMusic(r.start_music_after_end, GameParams().pause_between_sound, true, true, false);
    } else if (!r.continue_music) {
        sounds.SetReduceTime(GameParams().pause_between_sound);
        restore = true;
    }
    if (r.cut_scene) sounds.ApplyReduce();
    // While another cut scene is playing the music stays reduced.
    if (restore && !Manager().OtherCutScenePlaying(this))
        sounds.SetMusicReduce(1, nullptr, r.volume_back_music_reduce.restore_speed);
}

// Moves the clocks without starting or ending any layer. After a seek to 6, a live layer that
// starts at 4 is at 2, and a waiting one is started by its next StepLayer call, as its elapsed
// time is already past 4.
void CMoviePlayer::SeekTo(float seconds) {
    roles.playTime = seconds;
    for (MovieLayerRoles& role : roles.layers) {
        role.elapsed = seconds;
        if (role.timed) role.offsetTime = seconds - role.startTime;
    }
    // Uses the same inclusive test as MainBlock, so a seek to exactly the end counts as finished,
    // and a seek back clears the flag.
    finished = seconds >= roles.endTime;
}

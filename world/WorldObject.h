// A world object: a display node placed in a location or a mini-game whose look and behaviour come
// from the current one of its description's states. It holds the state index and everything the
// states start (emitters, sound channels, movie players, a video) and defines the operations the
// object kinds (sprite, animated, match-3, movie) override.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseObject.h"
#include "core/MediaServices.h"
#include "data/CommonRecords.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "world/SpriteEffect.h"
#include "world/StateRuntime.h"

class CBaseGame;
class CBaseGui;
class CMovieRef;
class CObjectActionGame;
class ILocationGame;
class Sprite;

// An interrupted state emitter that still shows its last particles.
struct DyingEmitter {
    int emitter = -1;
    float x = 0, y = 0;
};

class CWorldObject : public BaseObject {
public:
    // Action types the object itself acts on (positions in ActionTypeNames).
    enum ActionType {
        ActionToInventory = 0,
        ActionClick = 1,
        ActionActiveDrag = 3,
        ActionNextLocationStart = 9,
        ActionSwapSpriteStates = 10,
        ActionSwapSpriteStatesAuto = 11,
        ActionMoviePlay = 15,
        ActionAviPlay = 17,
        ActionEarthquake = 23,
        ActionScaling = 47,
    };
    // 999999: an unset position, angle or countdown.
    static constexpr float kUnset = 999999.0f;
    // Deepest nesting of IterateState (through "Earthquake" and triggers) before it refuses. mend:
    // as written a state whose entry iterates the object again (an "Earthquake" chain that comes
    // back to itself, a trigger that fires its own object) recurses until the stack runs out; real
    // chains nest a few deep, far below this.
    static constexpr int kMaxIterateDepth = 16;

    explicit CWorldObject(CBaseGame* owner = nullptr);
    ~CWorldObject() override;
    CWorldObject(const CWorldObject&) = delete;
    CWorldObject& operator=(const CWorldObject&) = delete;

    // Display node operations.
    bool ContainsPoint(const engVector& p) override { return false; }
    void ReleaseResources() override;
    void Render() override {}
    // The frame update: a quiet object (IsQuietFrame) has nothing to do.
    void Update(float dt) override { UpdateAndLookUp(dt); }
    void DrawSelf(const CRenderContext* ctx) override {}

    // The object's own operations, in slot order.
    virtual void OnFound();
    virtual bool PlayMovie(const std::string& name) { return false; }
    virtual bool InitFromDescription(THidingObjectDesc* desc);
    virtual void StartScaleEffect() {}
    virtual bool IsSpriteObject() { return false; }
    virtual engVector* GetBasePosition() { return &moveTarget; }
    virtual THidingObjectDesc* GetDescription() { return description; }
    virtual bool IsVisible() { return visible; }
    virtual bool IsEnabled() { return enabled; }
    virtual float GetKindValue1() { return 0.0f; }
    virtual float GetKindValue2() { return 0.0f; }
    virtual void GetMovieName(std::string& out) {}
    virtual void DetachFromInactiveGames();
    virtual void ApplyState();
    virtual int CreateParticle(const std::string& name);
    virtual void StartParticle();
    virtual void SetKindValue2(float value) {}
    virtual void SetKindValue1(float value) {}
    virtual void OnStateSwap(bool playSound) {}
    virtual void ScheduleAutoSwap();
    virtual void ApplyVisibilityObjects() {}
    virtual void SetVisible(bool v) { visible = v; }
    virtual void SetEnabled(bool e) { enabled = e; }
    virtual void SetKindParameter(float value) {}
    virtual void IterateState(int state, bool silent);
    // Delivers the current state's "messages" through the interface's message delivery.
    void SendCurrentStateMessages();
    virtual bool HasPendingSwap() { return false; }
    virtual void ClearPendingSwap() {}
    virtual int OnMessage(const Msg& msg);

    // The current state (index clamped to the last state; none without states).
    TStateHidingObjDesc* GetCurrentState();
    const TStateHidingObjDesc* GetCurrentState() const;
    TStateRuntime* GetCurrentStateRuntime();
    int GetStateCount() const { return description ? static_cast<int>(description->states.size()) : 0; }
    int GetStateIndex() const { return stateIndex; }
    // The state IterateState(-1, silent) moves on to: the current state's "jump_to_state" when it
    // gives one (not for a silent move), else the next index.
    int NextStateIndex(bool silent = false) const;
    int GetStateMode() const;
    std::string GetModeParam() const;
    std::string GetModeParam2() const;
    std::string GetModeParam3() const;
    std::string GetModeParam4() const;
    std::string GetModeParam5() const;
    bool GetCursorName(std::string& out) const;
    std::string GetFalseClickDialog() const;
    std::string GetInventoryCastObject() const;
    bool IsScaleTranslate() const;
    bool IsAutoPlay() const;
    bool IsClickPlay() const;
    bool IsActiveObj() const;
    bool IsIterateObj() const;
    bool IsAcceptObj() const;
    bool CurrentStateHasEvent(const std::string& name);
    bool CurrentStateStopsTrace(const std::string& name) const;
    std::string GetDragSpriteName() const;
    Sprite* GetDragOrMainSprite();
    Sprite* GetMaskOrMainSprite();
    Sprite* GetCurrentSprite(std::string* name);
    float GetCurrentSpriteWidth();
    std::string GetName() const;
    std::string GetTypeName() const;
    void StopParticle();
    static int GetActionTypeIndex(const std::string& name);

    // Entering a state and the operations around it.
    void SetState(int index, bool silent);
    void HideUntilControlHidden(CBaseGui* control);
    void EndMovie(bool skipped);
    void FinishMove();
    void RestartLoopSounds();
    void StopLoopSounds();
    void ApplyLoopSoundVolume(bool frameOpen);
    void StopOneShotSounds();
    // The state emitter and the emitter cycle of the current state.
    void StartStateParticle();

    // State iteration helpers.
    void ApplySwapStateObjects();
    void ShowMovieButtons(int type);
    void OnSkipButton();
    void OnSkipToContinueButton();
    void AnnounceResource(const std::string& name, int count);

    // State tweens.
    void ApplyStateTweens(const TStateHidingObjDesc* state);
    void PlayLeaveTweens(const TStateHidingObjDesc* state);
    void PlayOverTweens(const TStateHidingObjDesc* state, bool reset);

    // State actions for the location logic.
    // Plays a sound the object's states name (`label` is the sound log's tag); a name the sound list
    // lacks is reported with the object's description file. Null for an empty name or without a
    // sound service.
    SoundChannelHandle PlayStateSound(const std::string& name, bool loop, const char* label);
    // The movie of the name in `cached` unless one is there; a name the movie list lacks is named
    // once with the object's description file.
    IMoviePlayer* MakeStateMovie(IMoviePlayer*& cached, const std::string& name);
    // The current state's "click_sprite_sound" once; its channel is not kept.
    void PlayClickSound();
    void PlayClickAnimation();
    int PlayCrossAnimation();
    void PlayModeMovie();
    void PlayStateVideo(bool loop);
    SpecificDialog* FindSpecificDialog(const std::string& name);
    void OpenWrongObjectDialog(const std::string& name);
    static bool TestObjectOverObject(CWorldObject* p, CWorldObject* q, float dx, float dy);
    static void CopyMovieLayerPlacement(IMoviePlayer* source, IMoviePlayer* target);
    static bool HasCollectibleAhead(const std::vector<TStateHidingObjDesc>& states, int first);
    void RefireStateEvents(CBaseGame* game);

    // The description and its run-time companion (sprites, players and emitters of the states).
    void SetDescription(THidingObjectDesc* desc, std::shared_ptr<TDescRuntime> runtime = nullptr);
    TDescRuntime* GetDescRuntime() { return descRuntime.get(); }
    CBaseGame* GetOwnerGame() const { return ownerGame; }

    // Counter of all states of all initialised objects; the flag that an object changed state,
    // read and cleared by the location logic.
    static int& TotalStateCount();
    static bool& StateChangedFlag();
    // The wrong-object dialog flag, cleared by the location update.
    static bool& WrongObjectFlag();

    // The current state and its run-time side, looked up once for a whole update or draw and handed
    // to the queries below (a hot path: every object of a location runs it every frame).
    struct StateView {
        TStateHidingObjDesc* st = nullptr;
        TStateRuntime* rt = nullptr;
    };

    // What every frame update and draw of a quiet object reads, kept together at the front of
    // the object so that a frame touches few of its cache lines.
    bool beingDragged = false;
    bool m_bGeneralState = true;
    bool visible = true;
    bool enabled = true;
    bool active = true;
    bool pressed = false;
    bool hitTest = true;
    bool skipDraw = false;
    bool drawDescriptionSprite = false;
    bool modeMovieDrawn = false;
    bool moving = false;
    // Nesting of the extra updates of a chain of "Scaling" states within one frame.
    int scalingDepth = 0;
    int stateIndex = 0;
    int effectMode = 0;
    int visibilityFade = 0;
    int translateEmitter = -1;
    int ownEmitter = -1;
    float clickAnimAlpha = -1.0f;
    THidingObjectDesc* description = nullptr;
    // Run-time companion of the description (shared by the objects of one description).
    std::shared_ptr<TDescRuntime> descRuntime;
    // The last answer of LookUpState and the inputs it was worked out from.
    struct StateLookUpKey {
        const THidingObjectDesc* desc = nullptr;
        const TDescRuntime* runtime = nullptr;
        const TStateHidingObjDesc* stBegin = nullptr;
        const TStateRuntime* rtBegin = nullptr;
        size_t stCount = 0;
        int index = 0;
    };
    StateLookUpKey lookUpKey;
    StateView lookUpView;
    CBaseGui* hidingControl = nullptr;
    IMoviePlayer* movie = nullptr;
    IMoviePlayer* handedOverMovie = nullptr;
    // The movies of specific-dialog entries while they play, one per entry.
    struct SpecificDialogMovie {
        SpecificDialog* entry = nullptr;
        IMoviePlayer* player = nullptr;
    };
    std::vector<SpecificDialogMovie> specificDialogMovies;
    CScaleFadeEffect* ownedEffect = nullptr;
    std::vector<DyingEmitter> dyingEmitters;
    std::vector<SoundChannelHandle> loopingSounds;
    std::vector<std::unique_ptr<CMovieRef>> movieRefs;

    float alphaFactor = 1.0f;
    // Added to the drawn quad's corners (top left, top right, bottom right, bottom left), design units.
    std::array<engVector, 4> cornerOffsets{};
    bool HasCornerOffsets() const {
        for (const engVector& offset : cornerOffsets)
            if (offset.x != 0.0f || offset.y != 0.0f) return true;
        return false;
    }
    engVector translateEmitterOffset;
    CBaseGui* skipButton = nullptr;
    CBaseGui* continueButton = nullptr;
    bool released = false;
    SoundChannelHandle particleSound;
    TStateHidingObjDesc* previousStateRecord = nullptr;
    engVector basePosition;
    bool fixedScale = false;
    int clickAnimFadeMode = 1;
    std::string eventParamsOverride;
    bool manualRender = false;
    CWorldObject* partner = nullptr;
    bool iterating = false;
    std::vector<THOObject> childRecords;
    float waitCountdown = kUnset;
    float autoSwapDelay = 0.0f;
    int previousStateIndex = -1;
    float castMoveTime = 0.0f;
    CBaseGame* ownerGame = nullptr;
    std::string gameText;
    int clickType = 0;
    engVector animationOffset;
    int objectType = -1;
    bool hidden = false;
    int layer = 0;
    int secondLayer = 0;
    int layerCopy = -1;
    CScaleEffect scaleEffect{nullptr, 0.0f, 0.0f};
    int hideType = 0;
    bool loop = false;
    int receiverMutex = 0;
    int hideMutexSecret = 0;
    int hideObjectMutex = 0;
    float timeSecretLast = 0.0f;
    int bonusScore = 0;
    int creationLayer = 0;
    CObjectActionGame* actionGame = nullptr;
    float waitTime = 0.0f;
    float fireTime = 0.0f;
    bool endSoundPlayed = false;
    std::vector<SoundChannelHandle> oneShotSounds;
    float scalingFactors[2] = {1.0f, 1.0f};
    engVector moveTarget;
    float moveSpeed = 1.0f;

    // The player of the entry's movie; null while none plays.
    IMoviePlayer* SpecificDialogPlayer(const SpecificDialog* entry) const {
        for (const SpecificDialogMovie& m : specificDialogMovies)
            if (m.entry == entry) return m.player;
        return nullptr;
    }
    // Calls fn(entry, player) for the state's "specific_dlg" and each "specific_dlg_list" entry
    // whose movie plays, in that order.
    template <class Fn>
    void ForEachSpecificDialogMovie(TStateHidingObjDesc& st, Fn&& fn) {
        if (specificDialogMovies.empty()) return;
        if (IMoviePlayer* player = SpecificDialogPlayer(&st.specific_dlg)) fn(st.specific_dlg, player);
        for (SpecificDialog& entry : st.specific_dlg_list)
            if (IMoviePlayer* player = SpecificDialogPlayer(&entry)) fn(entry, player);
    }
    // The entry's movie has ended: its player goes, the objects it hid come back.
    void ReleaseSpecificDialog(SpecificDialog& entry);
    // Nesting depth of IterateState on this object.
    int iterateDepth = 0;

    // ---- frame update and state media drawing (WorldObjectUpdate.cpp, WorldObjectMedia.cpp) ----
    // True when the frame update has nothing to do for the state looked up: every step of
    // UpdateSteps is guarded by one of these (no tween, child, hiding control, click-animation
    // fade, move, movie, player, video, emitter, movie reference or loop sound of the object or its
    // state, no state that follows the mouse and no "Scaling" one). The state's parts are tested
    // only with both halves of the state present.
    bool IsQuietFrame(const StateView& view) const {
        const TStateHidingObjDesc* st = view.st;
        const TStateRuntime* rt = view.rt;
        if (!st || !rt) return false;
        const bool fading = clickAnimAlpha > 0.0f && clickAnimAlpha < 255.0f;
        // The lists' tests first, so that the combined test below reads only values.
        const bool noLists = tweens.empty() && children.empty() && dyingEmitters.empty() && movieRefs.empty() &&
                             loopingSounds.empty();
        const bool noStateLists =
            st->particle.empty() && st->particles_array.empty() && st->particle_second_state.empty();
        const bool objectQuiet = noLists & !hidingControl & !fading & !movie & specificDialogMovies.empty() &
                                 (translateEmitter == -1) & !moving;
        const bool stateQuiet = noStateLists & !st->auto_mouse & !rt->movie & !rt->modeParamMovie & !rt->clickAnim &
                                !rt->crossAnim & !rt->video & (rt->emitter == -1) & (rt->secondEmitter == -1) &
                                (rt->actionType != ActionScaling);
        return objectQuiet & stateQuiet;
    }
    // The steps of the frame update, from the state looked up at its start.
    void UpdateSteps(float dt, StateView view);
    // The frame update, answering the state looked up after it (the one the kinds' own updates
    // go on with): the one before it while the object was quiet.
    StateView UpdateAndLookUp(float dt) {
        const StateView view = LookUpState();
        if (IsQuietFrame(view)) return view;
        UpdateSteps(dt, view);
        return LookUpState();
    }
    // True when the state's emitter must not be made or started now.
    bool IsStateParticleBlocked(const TStateHidingObjDesc& st, const TStateRuntime& rt);
    void DrawStateMedia(const CRenderContext* ctx);
    void DrawStateMediaAt(const engVector& position, const uint8_t* alpha);
    // The common end of both: the video moved by "mode_delta", the object's movie's skip buttons
    // and the movie references drawn at the design position.
    void DrawStateMediaTail(const CRenderContext& ctx, const TStateHidingObjDesc& st, const TStateRuntime& rt,
                            const engVector* designPosition);
    // What the sprite kind and the location logic take as the object's images and sounds.
    Sprite* GetActiveSpriteState();
    // The over second sprite while the second sprite state shows and the state names one, else the
    // over sprite; null without a state.
    Sprite* GetOverSprite();
    Sprite* GetMaskSprite();
    Sprite* GetDragObjectSprite();
    // The current state's "over_sprite_sound"; empty without a state.
    void GetOverSound(std::string& out);
    bool IsHighlightable();
    engVector GetMaskPos();
    // Answers as GetCurrentState and GetCurrentStateRuntime would. The answer depends on nothing but
    // the description, the state index, the runtime companion and where the two state lists lie and
    // how long they are; while all of these are as they were at the last look-up, that answer is
    // given again without the arithmetic (the frame update, the sprite update and the draw of one
    // object each ask for it).
    [[gnu::always_inline]] StateView LookUpState() {
        const THidingObjectDesc* desc = description;
        const TDescRuntime* runtime = descRuntime.get();
        if (desc && runtime && desc == lookUpKey.desc && runtime == lookUpKey.runtime &&
            stateIndex == lookUpKey.index && desc->states.data() == lookUpKey.stBegin &&
            desc->states.size() == lookUpKey.stCount && runtime->states.data() == lookUpKey.rtBegin &&
            runtime->states.size() == lookUpKey.stCount) [[likely]]
            return lookUpView;
        return LookUpStateAfresh();
    }
    StateView LookUpStateAfresh();
    // Gives the run-time companion one entry per state of the description (it gained or lost some).
    void PrepareRuntime();
    // The sprite the state shows (its name in `name` when given): the second sprite state's while
    // that shows, the drag sprite while dragged, the description's own without a state. The plain
    // case, asked without a name, is answered inline.
    Sprite* GetCurrentSpriteOf(const StateView& v, std::string* name) {
        if (!name && v.st && v.rt && !beingDragged && (m_bGeneralState || !v.rt->secondSprite)) return v.rt->sprite;
        return GetCurrentSpriteNamed(v, name);
    }
    Sprite* GetCurrentSpriteNamed(const StateView& v, std::string* name);
    Sprite* GetActiveSpriteStateOf(const StateView& v);
    Sprite* GetOverSpriteOf(const StateView& v) {
        if (!v.st || !v.rt) return nullptr;
        if (!m_bGeneralState && !v.st->over_sprite_second_state.empty()) return v.rt->overSecondSprite;
        return v.rt->overSprite;
    }
    engVector GetMaskPosOf(const StateView& v) {
        if (!v.st) return {};
        return m_bGeneralState ? v.st->mask_pos : v.st->mask_second_state_pos;
    }
    // Most objects show nothing beside their sprite: without a player, an emitter, a movie, a
    // video or a movie reference every step of DrawStateMediaSteps draws and changes nothing. One
    // test lets them go.
    void DrawStateMediaOf(const CRenderContext* ctx, const StateView& v) {
        const TStateHidingObjDesc* st = v.st;
        const TStateRuntime* rt = v.rt;
        if (!ctx || !st || !rt) return;
        const bool noLists =
            dyingEmitters.empty() && st->particles_array.empty() && st->movie.empty() && movieRefs.empty();
        const bool none = noLists && !rt->crossAnim && !rt->clickAnim && !rt->modeParamMovie && !modeMovieDrawn &&
                          rt->emitter == -1 && rt->secondEmitter == -1 && translateEmitter == -1 && !rt->movie &&
                          specificDialogMovies.empty() && !movie && !rt->video;
        if (!none) DrawStateMediaSteps(ctx, v);
    }
    // The state media of a state with both halves present, drawn in context.
    void DrawStateMediaSteps(const CRenderContext* ctx, const StateView& v);
    // Hidden by the control centre while the mini window of the game it opens is open
    // ("hide_in_open_frame"); shown again when that window's close is requested.
    bool hiddenWhileFrameOpen = false;

protected:
    void ReleaseStateMedia();
    void ReleaseSharedSprites();
    void ApplyAngleAndLayer(const TStateHidingObjDesc& st);
    void ReadScalingFactors(const TStateHidingObjDesc& st);
    void PlayLoopSoundsOf(const TStateHidingObjDesc& st);
    void RunExitActions(const TStateHidingObjDesc& old, int oldIndex, bool silent);
    void RunEntryFollowUps(bool silent, bool saveGame);
    void ReportClickFound(const TStateHidingObjDesc& cur);
    void AddResources(const TStateHidingObjDesc& old);
    void OpenExtras(const std::string& text);
    void ProcessByRunningGame();
    void EndMoveAndNotify();

public:
    // ---- weak references (the hint particle's target) ----
    // A token that lives exactly as long as the object: whoever keeps a weak_ptr to it learns that
    // the object was freed without reading the object.
    std::weak_ptr<void> LifeToken() {
        if (!lifeToken) lifeToken = std::make_shared<char>(0);
        return lifeToken;
    }

private:
    std::shared_ptr<void> lifeToken;
};

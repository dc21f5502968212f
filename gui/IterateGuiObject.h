// The iterate-state button: an interface item the player picks up, carries over the location and
// drops on a world object; when the object's current state waits for exactly this item (by its
// "unique_name"), the object moves to its next state. Around that it plays skin-keyed animations
// (activation while an object waits for it, idle, hover), an optional emitter while it is wanted
// and a fake animation after a refused drop, gives hint texts and flies home after every drop.
#pragma once
#include <map>
#include <string>

#include "core/EventManager.h"
#include "gui/Button.h"

class CBaseGame;
class CIterateGuiObject;
class CWorldObject;
class IMoviePlayer;
class Sprite;
struct TStateHidingObjDesc;

// The one interface item the player carries; null when none.
CIterateGuiObject*& DraggedIterateItem();

// One entry of the four skin-keyed animation maps.
struct IterateAnimation {
    std::string movieName;
    engVector offset;               // added to the control position when drawn
    IMoviePlayer* player = nullptr;  // owned through the movie service
};

class CIterateGuiObject : public CButton {
public:
    enum DragState { Idle = 0, Carried = 1, DropRequested = 2, Dropped = 3 };
    using AnimationMap = std::map<int, IterateAnimation>;

    CIterateGuiObject();
    ~CIterateGuiObject() override;

    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    bool IsDragActive() const { return dragState == Carried || dragState == Dropped; }
    bool IsMouseOver() override;
    bool IsIdleOrCarried() const { return dragState == Idle || dragState == Carried; }
    void SetEnable(bool enable) override;
    void UpdateInput(float dt) override;
    bool OnMessage(const Msg& message) override;
    // CButton's look change, then the hover animations of the item.
    void SetButtonState(int state);
    bool SwapStateWith(CBaseGui* other, int state) override {
        CButton::SwapStateWith(other, state);
        return true;
    }

    void CopyFrom(const CIterateGuiObject& source);
    // Some world object now waits for this item.
    bool IsActive();
    // The first object of the game whose current state names this item.
    CWorldObject* FindWaitingObject(CBaseGame* game);
    // Whether a state names this item (skin condition and name list).
    bool StateNamesItem(const TStateHidingObjDesc& state) const;
    Sprite* GetDragSprite();
    IterateAnimation* StartAnimationForSkin(AnimationMap& map);
    static void StopAnimation(IterateAnimation*& slot);
    static void RenderAnimation(IterateAnimation* entry, const engVector& at);
    void Drop();
    bool ApplyAtDropPoint();
    void FlyHome();
    void ClearPlayingAnimation();
    void LoadAnimations();
    void OnMovieStopped(const std::string& movieName);

    engVector grabOffset;
    engVector homePosition;
    engVector dropPosition;
    float coefFly = 5.0f;               // "coef_fly"
    float idleCountdown = 0;            // reloaded from "idle_anim_deley"
    float checkTimer = 0.5f;
    int activationEmitter = -1;         // "activation_emitter"
    bool hovered = false;
    bool renderEmitterUnder = false;    // "activation_emitter_render_under"
    float emitterOffsetX = 0, emitterOffsetY = 0;  // "activation_emitter_offset_x", "_y"
    std::string dragSpt;                // "drag_spt"
    std::string disabledCursor;         // "disabled_cursor"
    AnimationMap activationAnims;       // "activation_anim_%d"
    AnimationMap activationHoverAnims;  // "activation_intersect_anim_%d"
    AnimationMap idleAnims;             // "idle_anim_%d"
    AnimationMap hoverAnims;            // "intersect_anim_%d"
    IterateAnimation* playingActivation = nullptr;
    IterateAnimation* playingIdle = nullptr;
    IterateAnimation* playingHover = nullptr;
    IterateAnimation* playingActivationHover = nullptr;
    std::string hiddenUntilMovie;
    IMoviePlayer* fakeAnimation = nullptr;  // "fake_animation", owned
    engVector fakePosition;             // "fake_animation_x", "fake_animation_y"
    bool checkSavedScenes = true;       // cleared by "min_check"
    bool active = false;
    int dragState = Idle;
    Sprite* attachedSprite = nullptr;   // what this item put on the cursor, not owned

private:
    static void OnMovieStoppedNote(EventSender sender, uintptr_t self);
    void UpdateMedia(float dt);
    void PeriodicCheck(float dt);
    void OnLookChanged(int state);
    void StopEmitter();
    bool EmitterWorking();
    void DestroyMedia();
    bool OverlapsObject(Sprite* sprite, CWorldObject* object);
};

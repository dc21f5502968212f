// The base of every interface control and dialog: a display node with animation states that adds
// a name, id and GUI type, the enabled and visible flags, two positions to move between, sounds,
// particles, movies, tween templates, skins, text and font, style words, free string parameters,
// actions, messages and an optional child list (its child interface). A control holds one count
// on itself from construction; its owner releases it (Release) and then deletes it (DeleteControl).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/AnimObject.h"
#include "core/HandleRecords.h"
#include "core/TweenTransform.h"
#include "data/CommonRecords.h"
#include "data/LocationRecords.h"

class CInterface;
struct TweensPool;

// One skin: the sprite of each animation state and the mask sprite.
struct GuiSkin {
    std::vector<std::string> spriteNames;
    std::string maskSprite;
};

// An own or played movie of a control: the player with its draw layer and play type.
struct GuiMovieEntry {
    CMovieRef ref;
    bool beforeDraw = false;
    int playType = 0;
    bool keep = false;  // a played movie that stays listed after it stops
};

// Notifications a control posts on the message hub (channel 0, code, the control).
constexpr int kGuiNoteAtBasePosition = 25;
constexpr int kGuiNoteAtSecondPosition = 26;

using GuiDrawHook = std::function<void(class CBaseGui*)>;

// Style flag values of SetStyleFlags.
constexpr uint64_t kGuiStyleMultiline = 1;
constexpr uint64_t kGuiStyleEdit = 2;  // also "BXS_OPENINTERSECTMOUSE"

class CBaseGui : public CAnimObject {
public:
    CBaseGui();
    ~CBaseGui() override;
    CBaseGui(const CBaseGui&) = delete;
    CBaseGui& operator=(const CBaseGui&) = delete;

    // Gives up the control's own count: it is deleted now, or when the last counted reference to it
    // (a clone's link to its source) goes. Null is accepted.
    static void DeleteControl(CBaseGui* control);

    // Display node operations of the control.
    void SetPosition(float x, float y) override;  // also the start position
    void SetPositionV(const engVector& v) override { SetPosition(v.x, v.y); }
    void Render() override;
    void SetAlpha(uint8_t a) override;
    using CAnimObject::SetScale;
    virtual void SetScale(float s);
    virtual void SetScaleXY(const engVector& s);
    void Update(float dt) override;

    // Set-up, copying and release.
    virtual bool LoadParams();
    virtual void CopyChildrenTo(CBaseGui* clone);
    virtual CBaseGui* Clone() { return nullptr; }
    virtual void CloneWithName(const char* name, CBaseGui** clone);
    virtual int GetMutexGroup() { return 0; }
    virtual int GetRenderPriority() { return renderPriority; }
    virtual bool GetDialogFlag() { return dialogFlag; }
    virtual bool IsRenderOverScene() { return renderOverScene; }
    virtual bool ShouldRenderChild(CBaseGui* child) { return true; }
    virtual void OnChildRendered(CBaseGui* child);
    virtual void OnLayoutReset() {}
    virtual void DestroyChildren();
    virtual void OnChar(int character);
    virtual void OnKeyDown(int key);
    virtual bool IsHeldOpen() { return false; }
    virtual bool IsBusy() { return false; }
    virtual bool HitTest(bool byRect);
    virtual bool IsMouseOver() { return false; }
    virtual bool IsHitTestable() { return true; }
    virtual void RenderIntersectMovie();
    virtual void UpdateIntersectMovie(float dt);
    virtual void SetRenderPriority(int priority) { renderPriority = priority; }
    virtual void SetDialogFlag(bool flag) { dialogFlag = flag; }
    virtual void SetRenderOverScene(bool flag) { renderOverScene = flag; }
    virtual void SetVisible(bool v) { BaseObject::SetVisible(v); }
    virtual void SetEnable(bool e) { enabled = e; }
    virtual const std::wstring& GetText() { return text; }
    virtual void SetText(const std::wstring& t) { text = t; }
    virtual void SetTextColorHex(const std::string& hex) {}
    virtual void SetTextColor(uint32_t colour) {}
    virtual const std::string& GetFont() { return font; }
    virtual void SetFont(const std::string& f) { font = f; }
    virtual void SetAlign(int vertical, int horizontal);
    virtual void SetTextAlignment(int alignment) {}
    virtual void SetStyle(const std::string& style);
    virtual int GetVerticalAlign() { return verticalAlign; }
    virtual int GetHorizontalAlign() { return horizontalAlign; }
    virtual bool BindWorldObject(const std::string& name) { return false; }
    virtual void UpdateInput(float dt);
    virtual int IsHighlighted() { return 0; }
    virtual void LoadChildElement(const pugi::xml_node& element) {}
    // Applies a skin (children first when withChildren is set); false when the control lacks it.
    virtual bool SetSubState(int skin, bool withChildren);
    // The default handling of the named messages; true for the codes the base handled.
    virtual bool OnMessage(const Msg& message);
    // Records a change in the saved game's GUI-state entry of a control listed in
    // "save_gui_objects" (nothing without a current profile).
    void SaveGuiState(int code, const Msg* message);
    // "GBM_PLAYMOVIE": a played movie at an offset, optionally hiding the own movies meanwhile.
    bool PlayMessageMovie(const Msg& message);
    // "GBM_STOPMOVIE": the first played movie of that name is asked to stop.
    void StopMessageMovie(const std::string& movieName);
    virtual void SetStyleFlags(const std::string& style);
    virtual void OnAttachedMoved(const engVector& position) {}
    virtual void OnDialogShown(CBaseGui* dialog);
    virtual void OnDialogClosed(CBaseGui* dialog);
    virtual bool ShowsNormalLook() { return true; }
    virtual bool IsHovered();
    virtual bool IsHoverLook() { return false; }

    // Frame work (movies, particles, clip, positions, fades, tweens, sounds, notifications).
    void RenderMovies(bool beforeDraw);
    void UpdateMovies(float dt);
    void RenderParticlesUnder();
    void RenderParticles(const engVector& at);
    void BeginRenderClip();
    void EndRenderClip();
    void SwitchPosition(bool toSecond, bool now);
    engVector GetSecondPositionOffset() const { return position - (basePosition + secondOffset); }
    bool IsAtSecondPosition() const;
    bool IsRootSwitching();
    engVector GetParentOffset();
    engVector GetScreenPosition(bool withParents);
    void FadeVisible(bool show, bool keepAlpha);
    void StartTemplateTweens(bool over);
    void StartLoopTweens(const std::vector<TweenTransformList>& queues);
    void PlayRandomSound();
    void SendGuiMessage(int code);
    // The sprite the hit tests use: the current state's own sprite, else the current frame.
    Sprite* GetHitSprite();

    // Copying and release.
    void CopyFrom(const CBaseGui& source);
    virtual bool SwapStateWith(CBaseGui* other, int state);
    // Gives back media, children, the registry entry, the focus, a place in the modal list and
    // the message-hub registrations made with the control as listener; then clears the states.
    virtual void Release();
    // Stops every sound of the sound set and clears its name, so it cannot play again.
    void StopSoundList();

    // String parameters.
    void SetParamValue(const char* name, const char* value);
    std::string GetParamValue(const std::string& name) const;
    // A parameter that names sounds of the sound list (one, or several split by ";"): each name
    // the list lacks is named once in the game log with the layout file of the control.
    std::string GetSoundParam(const std::string& name) const;

    // Children.
    CInterface* GetChildInterface();
    // The control names a layout file ("ext_path") that could not be read: a screen or dialog with
    // nothing to show and no control that closes it, which therefore does not open.
    bool LayoutUnread();
    int GetControlIdByName(const char* name);
    CBaseGui* GetControlById(int id);
    CBaseGui* GetControl(const char* name);
    CBaseGui* FindChild(const std::string& name, bool recursive);
    void CollectChildrenOfType(int type, std::vector<CBaseGui*>& out);
    CBaseGui* GetRootControl();
    bool IsVisibleInTree(bool withParents);

    // Movies.
    void AddMovie(IMoviePlayer* player, bool beforeDraw);
    IMoviePlayer* FindMovie(const std::string& name);
    // The first played movie whose player's movie name is exactly the name; null when none.
    GuiMovieEntry* FindPlayedMovie(const std::string& name);
    void ClearPlayedMovies();
    void ClearMovies();

    // Plain accessors.
    bool IsEnabled() const { return enabled; }
    // The order value a dialog is given before it is shown above the others (the in-game menu
    // takes 10 more than the topmost open dialog's).
    void SetOrder(int value) { order = value; }
    int GetOrder() const { return order; }
    float GetGuiRotation() const { return guiRotation; }
    void SetGuiRotation(float r) { guiRotation = r; }
    void SetUserCallback(GuiDrawHook hook) { postDrawHook = std::move(hook); }
    void SetHiddenByBox(bool hidden) { hiddenByBox = hidden; }
    int GetSkinCount() const { return static_cast<int>(skins.size()); }

    // CActionHolder answers of a control.
    int GetOwnerSkin() const override { return currentSkin; }
    void SetOwnerSkin(int skin) override { SetSubState(skin, false); }
    // The played movies of that name that are still running.
    int CountOwnerMovies(const std::string& movieName) const override;
    // "PlayMovie" and "StopMovie" actions reach the control as "GBM_PLAYMOVIE" / "GBM_STOPMOVIE".
    void OwnerPlayMovie(const ActionMovieRequest& request) override;
    void OwnerStopMovie(const std::string& movieName) override;

    // --- data of the control (see the layout format) ---
    int switchState = 0;                    // 0 idle, 1 to the second position, 2 back
    CInterface* childInterface = nullptr;   // cache, found by childInterfaceId
    CBaseGui* parentControl = nullptr;      // owner of the interface that holds this control
    bool paramsApplied = true;              // false: the next Update calls LoadParams first
    bool dialogFlag = false;
    bool renderOverScene = false;
    float parallaxFactor = 0;               // "mouse_move_parallax_factor"
    intrusive_ptr<CBaseGui> cloneSource;    // the control this one was cloned from (counted)
    std::vector<TweenTransformList> loopTweensNormal;  // "tweens_loop_norm"
    std::vector<TweenTransformList> loopTweensOver;    // "tweens_loop_over"
    bool lastLook = true;
    engVector inspectorPosition{9999, 9999};  // 9999, 9999: unset
    engVector basePosition;
    TSoundArray soundSet;                   // "sounds"
    std::vector<CSoundRef> soundChannels;   // playing channels, by the index of soundSet.sounds
    std::string name;
    std::string uniqueName;
    std::string layoutFile;                 // the layout file it was read from; what reports name
    int gameType = 0;                       // "game_type"
    std::map<std::string, std::string> params;  // string parameters
    std::vector<std::string> spriteNames;   // "sprites"
    std::string maskSpriteName;             // "sprite_maska" / "mask_sprite"
    int guiType = 0;                        // GuiTypeNames index of "type"
    int id = -1;
    bool enabled = true;
    int order = 0;
    bool manualRender = false;
    int childInterfaceId = -1;              // -1: no children
    int serial = -1;
    bool manualUpdate = false;
    bool tutorialIgnore = false;
    int timerId = 0;                        // "timer_update_id"
    float fadeAlpha = 255;
    std::string cursor;
    float cursorAngle = 0;                  // radians
    engVector secondOffset;                 // "delta_second"
    float switchSpeed = 10000;              // "coeff_int_second"
    std::vector<CParticleRef> particles;        // "particles" / "instance"
    std::vector<CParticleRef> particlesUnder;   // "particles_under"
    std::vector<CParticleRef> particlesManual;  // "particles" / "instance_manual"
    std::string tooltip;
    int mapLevel = -1;                      // "map_level"
    GuiDrawHook postDrawHook;
    engVector tweenPivot;
    TweensPool* tweenTemplate = nullptr;      // "TweenTemplate", not owned
    TweensPool* tweenOverTemplate = nullptr;  // "TweenOverTemplate", not owned
    int fadeState = 0;                      // 0 none, 1 in, 2 out
    int animationId = -1;                   // "gui_anim"
    engVector animationOffset;              // "anim_delta_x", "anim_delta_y"
    float animationAlpha = 0;
    int renderPriority = -1;
    float visibleFadeSpeed = 10000;         // "coeff_visible_speed"
    engVector lockOffset;                   // "lock_delta"
    std::vector<std::unique_ptr<GuiMovieEntry>> ownMovies;  // "movies"
    std::string intersectMovieName;
    IMoviePlayer* intersectMovie = nullptr; // owned through the movie service
    bool intersectRenderOnly = false;
    bool intersectEnable = false;
    bool hiddenByBox = false;
    std::map<int, GuiSkin> skins;
    int currentSkin = 0;
    std::vector<Msg> messages;              // "messages"
    std::vector<CParams> additionalParams;  // "additional_params"
    std::vector<std::unique_ptr<GuiMovieEntry>> playedMovies;
    IMoviePlayer* hidingMovie = nullptr;    // not owned
    uint64_t styleFlags = 0;
    int horizontalAlign = 0;                // 0 left, 1 centre, 2 right
    int verticalAlign = 0;                  // 0 top, 1 centre, 2 bottom
    float guiRotation = 0;                  // "rotation": a plain value for the control's users
    std::string font;
    std::wstring text;
    BaseObject* attachedObject = nullptr;   // not owned
    engVector clipPosition{9999, 9999};     // "render_clip_pos"
    engVector clipSize{9999, 9999};         // "render_clip_size"
    bool moviesAdvance = true;
    GuiMovieEntry* lastDrawnMovie = nullptr;  // not owned
    engVector guiScale{1, 1};               // the control scale its parent hands down

private:
    void StepSwitch(float dt);
    void StepFade();
    void SyncSoundChannels();
    bool MovieDrawAllowed(const GuiMovieEntry& entry);
    void CopyDisplaySettings(const CBaseGui& source);
    void CopyMovieListFrom(const CBaseGui& source);
};

// False for null or empty and for exactly "false", "False", "FALSE" and "0"; true otherwise.
bool ParseBool(const char* text);

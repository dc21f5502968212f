// The base of every dialog: it opens and closes with an effect (alpha fade, growth from its centre,
// growth while flying from the pointer), darkens the screen behind itself, plays its sounds and
// back music, starts its particles, closes on OK, Cancel or a click, takes its place in the modal
// list while it is open and tells the game how it closed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "gui/BaseGui.h"

class Sprite;

class CXDialog : public CBaseGui {
public:
    // Interface messages (channel 0, the dialog as sender).
    static constexpr int kDialogShown = 8;
    static constexpr int kDialogClosedWithResult = 9;
    static constexpr int kDialogClosedWithoutResult = 10;
    static constexpr int kDialogClosed = 11;
    // World-object triggers with the dialog's name.
    static constexpr int kTriggerDialogShown = 13;
    static constexpr int kTriggerDialogClosed = 14;
    // WaitingToClose: the pause before closing runs; close requests are ignored meanwhile.
    enum DialogState { Opening = 0, Shown = 1, Closing = 2, Closed = 3, WaitingToClose = 4 };
    // Open and close effects.
    enum Effect { EffectNone = 0, EffectGrow = 1, EffectFly = 2 };
    // The most emitters one dialog makes ("density_particle" is a count from data).
    static constexpr int kMaxEmitters = 32;

    CXDialog();
    ~CXDialog() override;

    bool LoadParams() override;
    void Render() override;
    void Update(float dt) override;
    // The layout's input pass: the dialog's transition.
    void UpdateInput(float dt) override { UpdateTransition(dt); }
    void Release() override;
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;

    // The operations a dialog adds, in the order of the dialog family.
    virtual void CloseAfterPause(bool result, bool readPause);
    // Closes with the result (any non-zero code is true).
    virtual void Close(int result);
    virtual bool ShowByCommand(const std::string& command);
    virtual void Show();
    // Dialogs that show without entering the modal list answer true.
    virtual bool IsModeless() { return false; }
    // The point lies in the frame's rectangle (the first "BackGround" child). The name differs from
    // the display node's own-rectangle test, which callers of every control keep using.
    virtual bool FrameContainsPoint(const engVector& point);
    // Show plays "splash_apear" only when this answers true.
    virtual bool PlaysSplashSound() { return true; }
    // While the visible top dialog answers true the scene behind the dialogs is darkened.
    virtual bool FadesToBlackScreen() { return fadeToBlackScreen; }
    // A press outside the frame may close the dialog (the location's "Get_Object").
    virtual bool AllowsOutsideClickClose() { return true; }
    // The frame child's bounds; `out` stays as it was without a child layout or a frame.
    virtual void GetFrameRect(IntRect& out);
    // The frame step of the transition (the layout's input pass runs it for every dialog).
    virtual void UpdateTransition(float dt);

    // The click rules of a frame with a click: focus inside, close on a click outside and on any
    // click; true when the close on any click was asked.
    bool ApplyClickRules(float dt);
    // Visible, alpha exactly 255 and scale exactly 100 percent.
    bool IsFullyShown();
    void RenderBlackout();
    // Moves the dialog as its effect needs (the position before goes to `saved`).
    void ApplyEffectOffset(engVector& saved);
    void FinishOpening();
    void FinishClose();
    void ApplyPauseSounds(bool opening);
    void ApplyPlaySounds(bool opening);
    static void RestartVisibleChildren(CInterface* layout);
    CBaseGui* GetOkControl() { return GetControlById(okId); }
    // Copies every dialog member of `other`; emitters and channels are this dialog's own.
    void CopyDialogParams(const CXDialog& other);
    // Click listeners of the OK and Cancel controls (the dialog is the listener's data).
    static void OnOkClicked(uintptr_t sender, uintptr_t dialog);
    static void OnCancelClicked(uintptr_t sender, uintptr_t dialog);

    // --- set by the layout ---
    int okId = -1;      // "ok_id"
    int cancelId = -1;  // "cancel_id"
    bool fadeToBlackScreen = true;
    int openEffect = EffectNone;  // "effect_active"
    bool openAlphaOnly = false;   // the open effect also drives the alpha
    bool openOversize = false;    // the opening overshoots to 120 percent and settles at 100
    int closeEffect = EffectNone;  // "effect_deactive"
    bool closeAlphaOnly = false;
    std::string particleName;      // "particle"
    float particleTime = 0;        // seconds the emitters emit after opening
    engVector particleOffset;      // "particle_delta_x", "particle_delta_y"
    bool closeOnClick = false;
    bool cursorArrow = false;      // the arrow at the pointer while a click outside would close
    bool closeOnAnyClick = false;
    std::string dataFile;
    std::string m_srSoundOpenDialog;
    std::string m_srSoundCloseDialog;
    std::string backMusic;
    std::string pauseSounds, pauseExitSounds, playSounds;  // names separated by ";"
    int blackout = 0;              // blackout alpha 0-255; "black_alpha_frames" at first
    float pauseBeforeClosing = 0;  // seconds
    // "render_before_black_blender": no render pass reads it yet.
    bool renderBeforeBlackBlender = false;

    // --- run-time state ---
    int dialogState = Closed;
    int pauseState = WaitingToClose;  // exchanged with the state while the pause runs
    float scalePercent = 100;
    float dialogAlpha = 255;
    engVector flightPoint;         // (-1, -1): unset
    bool result = false;
    std::vector<int> emitters;
    engVector lastPosition;
    float particleAlpha = 0;
    float particleTimer = 0;       // seconds the emitters still emit
    bool hovered = false;
    int cursorAnimation = -1;
    std::string savedBackMusic;
    std::vector<SoundChannelHandle> playedChannels;
    std::unique_ptr<Sprite> blackoutSprite;
    bool blackoutDrawn = false;    // in this frame

protected:
    // Gives back the emitters, the cursor animation and the played channels (idempotent).
    void ReleaseDialogMedia();

private:
    void ReadEffectKeys();
    // "density_particle" as a number of emitters: at least one, at most kMaxEmitters (logged).
    int EmitterCount(int density);
    void MakeEmitters(int count);
    void ReadRemainingKeys();
    void RegisterButtonListeners();
    void StepOpening();
    void StepClosing(float dt);
    void StartEffect(int effect, bool alphaOnly);
    void StepParticles(float dt);
    void RenderEmitters();
    void RenderDebugNames();
    void RenderCursorArrow();
    // The scale factor the effect has reached (1 at full size).
    float EffectScale() const { return guiScale.x * scale.x; }
};

// The click listener several dialogs share: the dialog (the listener's data) closes with true.
void CloseOnClick(uintptr_t sender, uintptr_t dialog);

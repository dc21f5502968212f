// The one dialog that shows a cut scene: a declared movie played full screen inside a dialog of
// the current layout, with the layout's "ButtonSkip" (drops the movie's stacked part, else closes)
// and "ButtonSkipToContinue" (starts the movie's next timed layer). The movie's end closes it with
// code 1; closing sends the dialog's closed event (11), which the flow listens to.
#pragma once
#include <functional>
#include <cstdint>
#include <string>

#include "gui/XDialog.h"

class IMoviePlayer;
using EventSenderValue = uintptr_t;

class CCutSceneDialog : public CXDialog {
public:
    CCutSceneDialog();
    ~CCutSceneDialog() override;

    // The existing dialog, else a new one (loaded); GetInstance answers the existing one only.
    static CCutSceneDialog* Instance();
    static CCutSceneDialog* GetInstance();
    static bool IsMovieDeclared(const std::string& name);

    // Replaces the movie; false (no movie) when the movie manager makes none of the name.
    bool SetMovie(const std::string& name);
    void SetEndEffect(const std::string& effect) { endEffect_ = effect; }
    const std::string& EndEffect() const { return endEffect_; }
    bool IsEndEffectNone() const { return endEffect_ == "none"; }
    bool HasMovie() const { return movie_ != nullptr; }
    void OnSkip();
    void OnSkipToContinue();

    void Render() override;
    void Update(float dt) override;
    void Close(int result) override;
    void Show() override;

    // The flow's phase listens to the closed event through this until it lets go.
    void ListenToClose(std::function<void()> onClosed);
    void StopListeningToClose();

    int LayoutIndex() const { return layoutIndex_; }

private:
    void DestroyMovie();
    void HideButtons();

    int layoutIndex_ = -1;
    IMoviePlayer* movie_ = nullptr;
    std::string endEffect_;
    CBaseGui* skipButton_ = nullptr;
    CBaseGui* continueButton_ = nullptr;
    std::function<void()> onClosed_;
    static void OnClosedEvent(EventSenderValue sender, uintptr_t dialog);
};

// What the flow's hooks ask (flow/PlayHost.h): the cut scene of "GBM_PLAYCUTSCENE" (null and one log
// line for an undeclared movie), the opening phase's cut scene with its end effect and closed
// listener, and whether the current cut scene's end effect is "none" (false without one).
CCutSceneDialog* ShowCutSceneOfMessage(const std::string& movie);
CCutSceneDialog* ShowPhaseCutSceneDialog(const std::string& movie, const std::string& endEffect,
                                         std::function<void()> onClosed);
void DropPhaseCutSceneDialog(CCutSceneDialog* dialog);
bool CurrentCutSceneEndEffectNone(bool* none);
// The dialog is the current cut-scene dialog and still plays (opening or shown): a dialog played
// out, skipped or closed, or one its layout took away, does not.
bool CutSceneDialogRunning(const CCutSceneDialog* dialog);

// The help pages: full pictures listed in the help page file, paged with "button_next" and
// "button_prev" or by themselves after a fixed time (on the timer that runs while the game timer
// is paused, and only while the window has the focus), optionally cross-faded, with an optional
// scripted credits movie over the picture that closes the dialog when it ends.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"

class IMoviePlayer;
class ResourceManager;

class CHelpDialog : public CXDialog {
public:
    CHelpDialog();
    ~CHelpDialog() override;
    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    // The dialog's own delta is not used: the pages run on timer 1.
    void Update(float dt) override;
    bool LoadParams() override;
    // "MainBackGround" fades in while the previous page, drawn over it, fades out.
    bool ShouldRenderChild(CBaseGui* child) override;
    void OnChildRendered(CBaseGui* child) override;
    // Whatever result is asked, the help closes with true; its credits movie goes with it.
    void Close(int result) override;
    void Show() override;

    void LoadHelpPages(const std::string& path);
    void ShowHelpPage();
    void UpdateButtons();
    // Ignored while a change still fades or without pages; past the last page the help closes.
    void ChangePage(bool forward);
    static void OnNextClicked(uintptr_t sender, uintptr_t dialog);
    static void OnPrevClicked(uintptr_t sender, uintptr_t dialog);

    static constexpr float kDefaultFadeSpeed = 250;  // alpha per second

    // --- read from the help page file ---
    std::unique_ptr<ResourceManager> helpResources;  // made once, from "resources"
    std::vector<Sprite*> pages;                       // the help resources' sprites
    float pageTime = 0;                               // "time_update"; 0: no automatic paging
    bool crossFade = false;                           // "alpha"
    float fadeSpeed = kDefaultFadeSpeed;              // "coef_alpha"

    // --- run-time state ---
    CBlackBlender blender;              // drawn after the dialog, never started by it
    int pageIndex = 0;
    Sprite* previousPicture = nullptr;  // the page fading out
    float pageAlpha = 0;                // of the previous picture: 255 when a change starts
    float timeLeft = 0;                 // until the next automatic change
    IMoviePlayer* creditsMovie = nullptr;

private:
    void DestroyCreditsMovie();
};

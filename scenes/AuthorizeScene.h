// The main menu (scene kind 1): on the first visit of a run the branding logos and the opening
// movie, then the menu of interface layer 1 with its music, faded through the menu's own black
// blender. The logo folder is checked to lie inside the game folder and lists only pictures.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseObject.h"
#include "core/BlackBlender.h"
#include "core/ScrollingStrip.h"
#include "core/TweenTransform.h"
#include "engine/util/engVector.h"
#include "scenes/BaseScene.h"
#include "scenes/DifficultyPresets.h"

class CBaseGui;
class IMoviePlayer;
class Profile;
class Sprite;
struct SceneGraphNode;

// A control of the menu that moves in before play: its record and where it stood at load.
struct MenuStartAnimation {
    CBaseGui* control = nullptr;
    engVector position;
    int defaultAlpha = 255;
    std::string sound;
    std::vector<TweenTransformList> queues;
};

class CAuthorizeScene : public CBaseScene, public CBlackBlender {
public:
    enum MenuState { kStateLogos = 0, kStateOpeningMovie = 1, kStateMenu = 2 };
    enum LogoStep { kLogoStart = 1, kLogoShowing = 2, kLogoDone = 4 };
    enum LogoPhase { kLogoFadeIn = 0, kLogoFadeOut = 1, kLogoHold = 2 };

    CAuthorizeScene();
    ~CAuthorizeScene() override;

    bool Create(const char* script) override;
    void Update(float dt) override;
    void RenderSceneLayer() override;
    void RenderFadeLayer() override;
    void RenderFrontLayer() override;
    void Release() override;

    void ShowSkipButtons(bool show);
    void EnterLocationScene();
    // "ButtonSkip": the new game is asked for; on the menu the pending action runs at once.
    void OnSkipButton();
    // "ButtonSkipToContinue": while the developer skip switch is set, the movie's next timed layer.
    void OnSkipToContinueButton();
    void WireSkipButton();
    void RunPendingAction();
    // The menu's buttons get their click listeners (scene-scoped; they go at the scene switch).
    void WireMenuButtons();
    void WireDarkMoment();

    // The play logic behind the buttons.
    // The current profile; without one a line says once that "Play" starts nothing.
    Profile* PlayingProfile();
    void OnPlayButton();
    void CastPlay();
    void CastFreePlay();
    // A replay asked for through the extras' play request: the replay flags (the player's and the
    // flow's) are set, then play starts as free play.
    void StartReplayFromMainMenu();
    void StartNewGame(int keepFlag);
    void OpenDifficultyDialog();
    // A difficulty button of "offer_dialog" (3 custom): a check box is ticked and remembered, a
    // plain button applies its kind at once. "button_ok" applies the ticked kind.
    void OnDifficultyChoice(int kind);
    void OnDifficultyOk();
    void WireDifficultyDialog();
    // A new story on the same profile: name, options and the record's lasting parts are kept; the
    // new profile's files are written before they take the old one's place.
    void RestartAndCastPlay();
    // The confirm dialog's buttons (shown when "Play" finds a saved story).
    void WireConfirmDialog();
    void WireExtraConfirmDialog();
    // "button_new_game_extra": the bonus chapter restarts, after the query dialog when there is one.
    void OnConfirmNewExtra();
    // The query dialog's confirming control: the story or the bonus chapter restarts.
    void OnQueryConfirmed();
    // "button_new_game" of the named confirm dialog: the story restarts, after that dialog's query
    // dialog when there is one.
    void OnConfirmNewGame(const char* confirmName);
    void CloseConfirmDialogs(int result);
    // The bonus chapter on the profile's twin, fresh or continued.
    void CastPlayExtraContent();
    void RestartAndCastPlayExtra();

    // Profile hooks. The twin (name + ".extra") of a main profile gives its kept table (at the
    // larger value) and its counters back; the main profile's game is saved.
    static void MergeExtraProfile(Profile* main);
    // A current twin hands over to its main profile; without one it is logged, nothing is selected
    // and false comes back (the menu is made all the same). A current main profile takes its
    // twin's progress.
    static bool ReturnToMainProfile();
    // "name_welcome" shows the current profile's name; its options apply; free play opens once
    // the story or the bonus chapter on the profile's twin is finished.
    static void RefreshWelcome();
    static bool StoryOrBonusFinished(Profile* profile);
    void ApplyDifficulty(int kind);
    // The menu darkens from its present alpha; the dark moment runs the pending action.
    void FadeOut() { Start(false, false, true); }
    bool HoldsEscape() override { return CBlackBlender::state == CBlackBlender::Darkening; }
    static bool FreePlay() { return s_freePlay_; }
    void SetPendingAction(int action) { pendingAction_ = action; }
    void PlayMenuMusic();
    static void SetMenuButtonsEnabled(bool enabled);

    // Start-up switches: "no_branding" on the command line skips the logos; single-profile mode
    // names the first profile from the new-profile dialog.
    static void SetBrandingOff(bool off) { s_brandingOff_ = off; }
    // The developer skip switch (a cheat-mode key sets it for one frame): it cuts a menu movie
    // short. The shell hands over its flag; without one the switch is never set.
    static void SetDeveloperSkipSwitch(bool* flag) { s_developerSkip_ = flag; }
    static bool DeveloperSkip() { return s_developerSkip_ && *s_developerSkip_; }
    static void SetSingleProfileMode(bool on) { s_singleProfile_ = on; }
    // Set when the menu is made, cleared once the profile's options have been applied with the
    // sound settings loaded: the back music then resumes.
    static bool ResumePending() { return s_resumePending_; }
    static void ClearResumePending() { s_resumePending_ = false; }
    static int& PlayMode();

    // Dialogs of the menu: the scene-scoped listeners of the dialogs' closing messages.
    void WireSceneDialogs();
    // "setting_dialog" of the menu shows the profile's new difficulty (the dialog's own text,
    // through the play host).
    void RefreshSettingPlayMode();
    // A profile was chosen, made or edited: the welcome, the options, "Play" and "FreePlay".
    void OnProfileChanged();
    // Single-profile mode: "button_ok" of "new_profile_dialog" makes the profile it names.
    void OnNewProfileOk();
    // After the opening: damaged profiles, else a missing profile, else a missing sound device,
    // each shown by its dialog when the layout has it.
    void OpenStartupDialog();
    static bool NewProfileNeeded();
    static void OpenNewProfileDialog();
    // "FreePlay" opens once the story or the bonus chapter is finished ("inventory_type" 2: always).
    static void RefreshFreePlay(Profile* profile);
    // The custom difficulty record to and from "CustomDifficlutyDialog"'s controls.
    void ShowCustomDifficulty();
    void OnCustomDifficultyClosed();
    // The menu fades in from black again (a dialog that took the whole screen closed).
    void FadeIn() { Start(true, true, false); }

    // The menu's own files. Missing files leave their feature empty.
    bool LoadHistoryPages(const std::string& path);
    void BuildControlGraph(const std::string& path);
    BaseObject* GraphRoot() const { return graphRoot_.get(); }
    void LoadStartAnimations(const std::string& path);
    void PlayStartAnimations();
    // Free play, or no first movie holding the menu and every start animation finished.
    bool CanLeaveMenu();
    // The first movie comes before a new story when "first_movie" names one.
    bool FirstMovieWanted() const;
    void PlayFirstMovie();
    // The screen background from the main resources ("spt_default_back", "tex_back_default").
    void SetUpMenuBackground();
    // The current profile's saved interface states applied to the controls of layout 1 that
    // exist; answers how many were applied.
    int ApplySavedInterfaceStates();

    // The folder of the logos inside the game folder: "branding" for an empty name; false (with a
    // log line) for an absolute name or one that climbs out with "..".
    static bool LogoFolder(const std::string& name, std::string* folder);
    // The picture files of a folder in name order; folders, "." and ".." and files that do not
    // load as textures are left out. Answers how many logos were queued. A folder that cannot be
    // listed is named in the game log, but for a missing one of the default name (no logos).
    int QueueLogos(const std::string& folder);
    // The logos are shown once a run; tests start a new run (free play off).
    static void ResetRun();

    int MenuState() const { return menuState_; }
    IMoviePlayer* CurrentMovie() const { return movie_; }
    // Whether Create read the menu's layout; a menu without it has no button to go on with, which
    // the program's start takes for a start that cannot go on.
    bool MenuLayoutRead() const { return menuLayoutRead_; }

protected:
    // A left mouse button released in this frame.
    virtual bool LeftButtonReleased();
    // A logo sprite enters the queue (the queue owns it and its texture).
    void QueueLogo(std::unique_ptr<Sprite> logo);

private:
    void StartLogosOrMovie();
    void UpdateMenu(float dt);
    void UpdateLeaving(float dt);
    void ReopenExtrasDialogs();
    void RenderLeavingCover();
    // After "delay_skip" seconds of a movie the skip buttons show, drawn over it.
    void RenderSkipButtons();
    void AttachGraphNode(const SceneGraphNode& node, BaseObject* parent);
    void ReleaseControlGraph();
    void DestroyFirstMovie();
    bool StartIntroMovie();
    void EnterExtraContent();
    void StartOpeningMovie();
    void UpdateLogos(float dt);
    void UpdateOpeningMovie(float dt);
    void FinishOpening();
    void DestroyMovie();
    // The current movie has played to its end or was cut short by the developer skip switch.
    bool MovieFinished() const;
    static void FreeLogo(std::unique_ptr<Sprite>& logo);

    static void ShowMenuDialog(const char* name);

    static bool s_logosShown_;
    static bool s_freePlay_;
    static bool s_brandingOff_;
    static bool* s_developerSkip_;
    static bool s_singleProfile_;
    static bool s_resumePending_;

    std::vector<std::string> historyPages_;
    IMoviePlayer* movie_ = nullptr;  // the opening or the intro movie
    float movieTime_ = 0;            // seconds the current movie has run
    bool newGameRequest_ = false;
    bool movieCutShort_ = false;     // the developer skip switch flagged the movie as finished
    bool moviePlaying_ = false;
    bool leaving_ = false;
    float logoAlpha_ = 255;
    bool noFade_ = false;
    float skipDelay_ = 0;
    bool skipButtonsShown_ = false;
    int chosenDifficulty_ = 0;
    CustomDifficulty customDifficulty_;
    int menuState_ = kStateMenu;
    int pendingAction_ = -1;
    int logoStep_ = kLogoStart;
    float logoHold_ = 0;
    std::vector<std::unique_ptr<Sprite>> logos_;  // each on its own texture
    int logoPhase_ = kLogoFadeIn;
    bool menuLayoutRead_ = false;
    ScrollingStrip strip_;
    float fadeValue_ = 255;        // 0: the menu is under black
    CBlackBlender leavingCover_;  // draws that black
    std::vector<MenuStartAnimation> startAnimations_;
    IMoviePlayer* firstMovie_ = nullptr;
    float firstMovieTime_ = 0;  // seconds left
    intrusive_ptr<BaseObject> graphRoot_;
    struct GraphMember {
        CBaseGui* control;
        bool manualRender;  // as it was before it joined the graph
    };
    std::vector<GraphMember> graphMembers_;
};


// The extras browser controls of the menu layouts: one category of the extras manager shown item
// by item in a main image, with a "%d / %d" counter, a left and a right arrow and one action
// button. The five classes share ExtrasBrowser and differ in their group, whether the index is an
// item's id or its position, their action, and whether they draw the items' text boxes.
#pragma once
#include <string>

#include "core/MediaServices.h"
#include "gui/BaseGui.h"

class GuiResources;
struct ExtraElement;
struct ExtraGroup;

// The named sprite stretched over the image's layout rectangle and placed at `at`; an unknown name
// or a sprite without size leaves the image empty. Nothing without an image or resources.
void StretchExtrasImage(CBaseGui* image, GuiResources* resources, const std::string& spriteName, const engVector& at);

class ExtrasBrowser : public CBaseGui {
public:
    bool LoadParams() override;
    void OnDialogShown(CBaseGui* dialog) override;

    void ShowElement(int index);
    void ShowPrevious();
    void ShowNext();
    // The named sprite stretched to the main image's layout rectangle; an unknown name or a sprite
    // without size leaves the image empty.
    void SetMainImage(const std::string& spriteName);
    // The base drawing, then the text boxes of the shown item (overlay classes only).
    void RenderOverlay();

    // What the class is.
    virtual int GroupType() const = 0;
    virtual bool IndexIsId() const = 0;
    virtual const char* ActionKey() const = 0;
    // The action button's click.
    virtual void OnAction() {}

    ExtraGroup* Group() const;
    // The item of the index, by id or by position; null when none.
    ExtraElement* FindIndexed(ExtraGroup& group, int index) const;

    GuiResources* resources = nullptr;
    CBaseGui* mainImage = nullptr;
    CBaseGui* btnLeft = nullptr;
    CBaseGui* btnRight = nullptr;
    CBaseGui* btnAction = nullptr;
    CBaseGui* counterText = nullptr;
    int currentIndex = 0;
    engVector imagePosition;

protected:
    // The classes' own keys, read after the shared ones.
    virtual void LoadExtraParams() {}
    // The opening state's steps 1 to 4: false without the group.
    bool ShowOpeningElement(ExtraGroup*& group);
    void CopyBrowserTo(ExtrasBrowser& copy) const;
};

// "ET_CUTSCENES", by id, overlay drawn. The action plays the shown item's "movie_name" over the
// parent dialog, drawn by the dialog's "video_render_ctrl_name" control; meanwhile the dialog's
// other controls are disabled and its "video_skip_ctrl_name" control, shown, ends the movie. At most
// one cut-scene plays in the program.
class CExtraCutscenesCtrl : public ExtrasBrowser {
public:
    CBaseGui* Clone() override;
    void Render() override { RenderOverlay(); }
    void UpdateInput(float dt) override;
    void OnDialogShown(CBaseGui* dialog) override;
    void OnDialogClosed(CBaseGui* dialog) override;
    // Ends a movie this control plays and forgets the skip control of its dialog.
    void Release() override;
    int GroupType() const override { return 8; }
    bool IndexIsId() const override { return true; }
    const char* ActionKey() const override { return "btn_play_cutscene_name"; }
    void OnAction() override { PlayCutscene(); }

    void PlayCutscene();
    void StopCutscene();
    // The video render control's drawing callback.
    void RenderCutscene();

    // The program's playing cut-scene (null when none) and the skip control of the dialog that
    // plays it.
    static IMoviePlayer*& CurrentMovie();
    static CBaseGui*& SkipControl();

    CBaseGui* videoRender = nullptr;
    // The skip control this control's dialog registered; the movie this control started last.
    CBaseGui* skipControl = nullptr;
    IMoviePlayer* startedMovie = nullptr;

protected:
    void LoadExtraParams() override;

private:
    // The parent dialog's controls: the skip control shown and the others disabled, or the reverse.
    void LockDialogForMovie(bool playing);
};

// The two picture browsers keep their confirmation dialog ("…_confirm_dialog_name"): the action
// shows it when there is one and saves the shown picture when it closes with a positive result;
// without one the action saves at once.
class ExtrasPictureBrowser : public ExtrasBrowser {
public:
    void OnAction() override;
    // The confirmation dialog closed with a positive result.
    void OnConfirmed() { SavePicture(); }
    // The shown item's picture copied into the player's "Exports/"; false when nothing was written.
    bool SavePicture();
    CBaseGui* confirmDialog = nullptr;

protected:
    void LoadExtraParams() override;
    virtual const char* ConfirmKey() const = 0;
};

class CExtraConceptArtCtrl : public ExtrasPictureBrowser {
public:
    CBaseGui* Clone() override;
    int GroupType() const override { return 2; }
    bool IndexIsId() const override { return false; }
    const char* ActionKey() const override { return "btn_save_concept_name"; }
    void SaveConceptArt() { SavePicture(); }

protected:
    const char* ConfirmKey() const override { return "save_concept_confirm_dialog_name"; }
};

class CExtraWallpapersCtrl : public ExtrasPictureBrowser {
public:
    CBaseGui* Clone() override;
    int GroupType() const override { return 1; }
    bool IndexIsId() const override { return false; }
    const char* ActionKey() const override { return "btn_set_wallpaper_name"; }
    // The picture is saved for the player; the desktop is left as it is.
    void SetWallpaper() { SavePicture(); }

protected:
    const char* ConfirmKey() const override { return "set_wallpaper_confirm_dialog_name"; }
};

// The two game browsers open on the game played last in this run, when there is one.
class ExtrasGameBrowser : public ExtrasBrowser {
public:
    void Render() override { RenderOverlay(); }
    void OnDialogShown(CBaseGui* dialog) override;
    void OnAction() override { Play(); }
    // Fills the replay request from the shown item and leaves the menu for it; only in the menu.
    virtual void Play() = 0;
    virtual int& RememberedIndex() const = 0;

protected:
    // In the main menu, an element with "location", "sublocation" and "game_n" fills the replay
    // request (a mini-game's "parent_game" too, when it has one), remembers the index and leaves
    // the menu; false otherwise.
    bool AskForReplay(const ExtraElement& element, int state);
};

// "ET_PUZZLES" by position: a mini-game and the game that hosts it.
class CExtraMinigamesCtrl : public ExtrasGameBrowser {
public:
    CBaseGui* Clone() override;
    int GroupType() const override { return 5; }
    bool IndexIsId() const override { return false; }
    const char* ActionKey() const override { return "btn_play_name"; }
    void Play() override { PlayMinigame(); }
    void PlayMinigame();
    int& RememberedIndex() const override;
};

// "ET_FREE_SEARCH" by id: a hidden-object scene.
class CExtraHiddenObjectsCtrl : public ExtrasGameBrowser {
public:
    CBaseGui* Clone() override;
    int GroupType() const override { return 4; }
    bool IndexIsId() const override { return true; }
    const char* ActionKey() const override { return "btn_play_name"; }
    void Play() override { PlayScene(); }
    void PlayScene();
    int& RememberedIndex() const override;
};

// The replay of an extras item from the main menu: an element with "location", "sublocation" and
// "game_n" fills the replay request with the state (its "parent_game" too when asked and present;
// without one the request keeps its earlier parent game), takes the return dialogs ("a | b"; empty
// keeps the list) and leaves the menu. False outside the main menu or without the three values.
bool RequestExtraReplay(const ExtraElement& element, int state, bool withParentGame, const std::string& returnDialogs);

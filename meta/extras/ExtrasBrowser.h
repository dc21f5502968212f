// The extras browser controls of the menu layouts: one category of the extras manager shown item
// by item in a main image, with a "%d / %d" counter, a left and a right arrow and one action
// button. The five classes share ExtrasBrowser and differ in their group, whether the index is an
// item's id or its position, their action, and whether they draw the items' text boxes.
#pragma once
#include <string>

#include "gui/BaseGui.h"

class GuiResources;
struct ExtraElement;
struct ExtraGroup;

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

// "ET_CUTSCENES", by id, overlay drawn; "video_render_ctrl_name" in the parent dialog.
class CExtraCutscenesCtrl : public ExtrasBrowser {
public:
    CBaseGui* Clone() override;
    void Render() override { RenderOverlay(); }
    void OnDialogShown(CBaseGui* dialog) override;
    int GroupType() const override { return 8; }
    bool IndexIsId() const override { return true; }
    const char* ActionKey() const override { return "btn_play_cutscene_name"; }
    CBaseGui* videoRender = nullptr;

protected:
    void LoadExtraParams() override;
};

// The two picture browsers keep their confirmation dialog ("…_confirm_dialog_name").
class ExtrasPictureBrowser : public ExtrasBrowser {
public:
    CBaseGui* confirmDialog = nullptr;

protected:
    void LoadExtraParams() override;
    virtual const char* ConfirmKey() const = 0;
    // The confirmation dialog closed with a positive result.
    virtual void OnConfirmed() {}
};

class CExtraConceptArtCtrl : public ExtrasPictureBrowser {
public:
    CBaseGui* Clone() override;
    int GroupType() const override { return 2; }
    bool IndexIsId() const override { return false; }
    const char* ActionKey() const override { return "btn_save_concept_name"; }

protected:
    const char* ConfirmKey() const override { return "save_concept_confirm_dialog_name"; }
};

class CExtraWallpapersCtrl : public ExtrasPictureBrowser {
public:
    CBaseGui* Clone() override;
    int GroupType() const override { return 1; }
    bool IndexIsId() const override { return false; }
    const char* ActionKey() const override { return "btn_set_wallpaper_name"; }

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

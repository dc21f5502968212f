// The extras menu ("extra_dialog" of the main menu): a button per category, a picture frame
// ("image"), arrows to browse a category's items, "%d / %d" counters and each category's action
// button, all filled from the extras manager's current groups; the items' overlays (sprites, text
// boxes, named controls) are drawn over its own controls. The action buttons and the music panels
// of category 3 do their work in the extras actions; here they are found and listened to.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "core/MediaServices.h"
#include "gui/XDialog.h"

class GuiResources;
struct ExtraGroup;

class CExtraDialog : public CXDialog, public CBlackBlender {
public:
    static constexpr int kCategoryCount = 8;  // categories 0-7 have views and buttons
    static constexpr int kCounterCount = 6;

    CExtraDialog() = default;
    ~CExtraDialog() override;
    CBaseGui* Clone() override;

    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    bool ShouldRenderChild(CBaseGui* child) override;
    void OnChildRendered(CBaseGui* child) override;
    void Close(int result) override;
    void Show() override;

    void SelectCategory(int category);
    void ShowElement(int position);
    // The named sprite of the dialog's resources scaled into the frame and centred on it; an unknown
    // name, or a sprite without size, leaves the frame empty.
    void ShowPicture(const std::string& spriteName);
    void ShowPrevious();
    void ShowNext();

    // The category a "marker" value opens (1 for anything not in the list).
    static int CategoryOfMarker(const std::string& marker);

    // What the action buttons ask for; the extras actions answer them.
    virtual void PlayGame(CBaseGui* button);
    virtual void PlayBonusChapter();
    // "btn_set" / "btn_save": the confirmation dialog of the layout when it has one, else the save.
    void OnSetClicked();
    void OnSaveClicked();
    virtual void SetWallpaper();
    virtual void SaveConceptArt();
    virtual void OpenNeighbour(const std::string& buttonName);
    virtual void OnConfirmation(const std::string& dialogName);
    virtual void UpdateTrack();

    GuiResources* resources = nullptr;
    int currentCategory = -1;
    int currentPosition = -1;
    CBaseGui* btnLeft = nullptr;
    CBaseGui* btnRight = nullptr;
    CBaseGui* btnSet = nullptr;
    CBaseGui* btnSave = nullptr;
    CBaseGui* btnPlayExtraGameplay = nullptr;
    CBaseGui* btnPlayExtraGameplay2 = nullptr;
    CBaseGui* btnPlayFreeSearch = nullptr;
    CBaseGui* btnPlayPuzzle = nullptr;
    CBaseGui* btnPlayMosaic = nullptr;
    CBaseGui* image = nullptr;
    // "wallpapers_text_count", "minigame_text_count", "hidden_text_count", "concept_text_count",
    // "mosaica_text_count", "objects_text_count".
    std::array<CBaseGui*, kCounterCount> counters{};
    std::vector<CBaseGui*> musicPanels;  // owned
    SoundChannelHandle playingChannel;
    CBaseGui* pendingSaveButton = nullptr;
    IMoviePlayer* animation = nullptr;
    engVector animationPosition;
    // The picture frame as the layout placed it (relative to the dialog).
    engVector framePosition;
    engVector frameSize;

private:
    void ShowView(int category, bool shown);
    void ShowListView(int category, bool shown);
    void ShowGameView(int category, bool shown);
    void ShowMosaicView(bool shown);
    void ShowChapterView(bool shown);
    // Closed: the closed picture; open without items: the open picture; else the first item (after
    // putting the open ones first when asked). False for a missing or closed group.
    bool ShowGroupStart(ExtraGroup* group, bool enabledFirst);
    CBaseGui* ActionButton(int category) const;
    CBaseGui* Counter(int category) const;
    CBaseGui* CounterNamed(const char* name) const;
    void RenderOverlays();
    void RenderOverlayControl(CBaseGui* control, const engVector& origin);
    void RegisterListeners();
};

// The extras menu ("extra_dialog" of the main menu): a button per category, a picture frame
// ("image"), arrows to browse a category's items, "%d / %d" counters and each category's action
// button, all filled from the extras manager's current groups; the items' overlays (sprites, text
// boxes, named controls) are drawn over its own controls. The action buttons and the music panels
// of category 3 do their work in the extras actions; here they are found and listened to. The music
// panels are copies of the child "music_element_panel" that the dialog keeps, updates and draws
// itself, over its own controls.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "core/MediaServices.h"
#include "engine/media/SoundChannel.h"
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
    // The music panels' buttons: one track at a time over the paused back music, with the item's
    // animation while it plays and the music group's idle animation otherwise.
    void PlayTrack(CBaseGui* button);
    void StopTrack(CBaseGui* button);
    // The layout's "save_music_confirm_dialog" showing the export path when it has one (its
    // confirmation saves), else the save at once.
    void OnSaveTrackClicked(CBaseGui* button);
    // The track's own sound file copied into "Exports/" under its "save_filename".
    bool SaveTrack(CBaseGui* button);
    // The music data group's "anim_name" movie as the dialog's animation; the earlier one goes first.
    void StartIdleAnimation();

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
    // While a track plays, currentPosition holds the playing item's id.
    SoundChannelPtr playingChannel;
    CBaseGui* pendingSaveButton = nullptr;
    IMoviePlayer* animation = nullptr;
    engVector animationPosition;
    // The picture frame as the layout placed it (relative to the dialog).
    engVector framePosition;
    engVector frameSize;

    // The panel buttons' listener, apart from the dialog's own registrations so that they go at
    // once with their panels.
    struct TrackButtons {
        CExtraDialog* owner;
    };

private:
    void ShowMusicView(bool shown);
    void DeleteMusicPanels();
    void DestroyAnimation();
    // The music panels moved by the dialog's child origin while the call runs.
    template <typename Step>
    void ForEachShownPanel(Step step);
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

    TrackButtons trackButtons_{this};
};

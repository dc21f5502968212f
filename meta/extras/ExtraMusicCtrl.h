// The extras' music page: one panel per track of the music group, copied from the layout's
// "music_element_panel" as "music_element_panel_<id>" whenever its dialog opens, each with a
// title, play, stop and save buttons and a progress bar; one track plays at a time over the paused
// back music, and a track is saved into the player's "Exports/". The panel helpers below serve the
// extras dialog's own music panels too.
#pragma once
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/media/SoundChannel.h"
#include "gui/BaseGui.h"

class CInterface;
class GuiResources;
struct ExtraElement;

// What a track panel's "ButtonPlay", "ButtonStop" and "ButtonSave" call on a click, with the
// listener given to MakeTrackPanel.
struct TrackPanelCallbacks {
    HubCallback play;
    HubCallback stop;
    HubCallback save;
};
// A visible copy of the panel template for an item, named "<template>_<id>" and placed at
// ("pos_x", "pos_y") when both are given; its "Title" gets the item's localised "title", its three
// buttons the item's id in "extra_element_id_param", enabled when the item is, "ButtonStop"
// hidden, each listened to; the progress bar at 0. Null when the template cannot be copied.
CBaseGui* MakeTrackPanel(CBaseGui* model, const ExtraElement& element, uintptr_t listener, const TrackPanelCallbacks& callbacks);
// Deletes the panels from last to first, with their button registrations under the listener; each
// leaves the interface's control list first when one is given.
void DeleteTrackPanels(std::vector<CBaseGui*>& panels, CInterface* children, uintptr_t listener);
// The music item a panel button stands for: the item at the position the button's
// "extra_element_id_param" holds in the music group's list; null without one.
ExtraElement* FindTrackElement(CBaseGui* button);
// The export path a track is saved under, shown in the save confirmation's "save_music_to_path"
// when the item has a "music_name".
void ShowTrackSavePath(CBaseGui* confirmation, const ExtraElement* element);
// The bytes of the item's sound file (of its ".mp3" twin when asked) copied into "Exports/" under
// its "save_filename"; false (logged) when any of them is missing or refused.
bool SaveTrackFile(const ExtraElement* element, bool mp3Twin);

// The panel of an item's id: the first whose name ends with "_" and the id.
CBaseGui* FindTrackPanel(const std::vector<CBaseGui*>& panels, int id);
// A panel at rest: "ButtonPlay" shown, "ButtonStop" hidden, the progress bar at 0.
void RestTrackPanel(CBaseGui* panel);
// The progress bar of the playing id's panel follows the channel (per cent of its length); true
// when the track has reached its end, the panel then at rest. A panel without a progress bar never
// notices the end.
bool FollowTrackProgress(const std::vector<CBaseGui*>& panels, int playingId, ref_counter* channel);
// The item's "music_name" started at the player's music volume, the back music paused; null
// without a name, a profile or a channel.
SoundChannelPtr StartTrackChannel(const ExtraElement* element);
// The playing look of a track: the pressed "ButtonPlay" hidden, the panel's "ButtonStop" shown.
void ShowTrackPlaying(CBaseGui* playButton, CBaseGui* panel);
// A stopped track: its channel stopped and dropped, the back music resumed.
void StopTrackChannel(SoundChannelPtr& channel);
// The end of a music view: a held channel stopped and dropped and the back music made current
// again; without a held track (one that ended by itself) the back music stays as it is.
void EndTrackView(SoundChannelPtr& channel);
// The ".mp3" twin of a sound file: the name up to its last "." (in the file name) and ".mp3".
std::string TrackTwinFile(const std::string& soundFile);

class CExtraMusicCtrl : public CBaseGui {
public:
    static constexpr const char* kPanelTemplate = "music_element_panel";
    static constexpr const char* kConfirmDialog = "save_music_confirm_dialog";

    CExtraMusicCtrl() = default;
    ~CExtraMusicCtrl() override;
    CBaseGui* Clone() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void Release() override;
    void OnDialogShown(CBaseGui* dialog) override { BuildPanels(); }
    void OnDialogClosed(CBaseGui* dialog) override { RemovePanels(); }

    void BuildPanels();
    // Stops the track (the back music made current again when one was held, or when a track that
    // ended by itself had paused it), then deletes the panels.
    void RemovePanels();
    ExtraElement* FindElement(CBaseGui* button) const { return FindTrackElement(button); }
    CBaseGui* FindPanel(int id) const { return FindTrackPanel(panels, id); }
    // Null: only the playing track stops.
    void PlayMusic(CBaseGui* button);
    void StopMusic(CBaseGui* button);
    void UpdateProgress();
    void AskSaveMusic(CBaseGui* button);
    // The track's ".mp3" twin copied into "Exports/" under its "save_filename".
    bool SaveMusic(CBaseGui* button);

    GuiResources* resources = nullptr;
    CBaseGui* mainImage = nullptr;
    int playingId = -1;
    std::vector<CBaseGui*> panels;  // owned; also listed as children
    SoundChannelPtr channel;
    CBaseGui* pendingSaveButton = nullptr;

    // The panel buttons' listener, apart from the control's own registrations so that they go at
    // once with their panels.
    struct PanelButtons {
        CExtraMusicCtrl* owner;
    };

private:
    void DeletePanels();
    // The held track stopped and dropped, its panel at rest.
    void StopHeldTrack();
    PanelButtons buttons_{this};
};

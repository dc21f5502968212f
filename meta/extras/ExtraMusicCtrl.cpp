// The extras' music page; see ExtraMusicCtrl.h.
#include "meta/extras/ExtraMusicCtrl.h"

#include <cstdlib>
#include <optional>

#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/GameLog.h"
#include "engine/media/SoundManager.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/StatusCheck.h"
#include "gui/XDialog.h"
#include "meta/extras/ExtrasBrowser.h"
#include "meta/extras/ExtrasExport.h"
#include "meta/extras/ExtrasManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
constexpr int kTrackClickNote = 1;
constexpr int kTrackConfirmedNote = 9;
// MakeTrackPanel writes the item's id under this name on each of the panel's buttons, and
// FindTrackElement reads it back to learn which track a click belongs to.
constexpr const char* kTrackIdParam = "extra_element_id_param";
constexpr const char* kTrackProgress = "music_progress_status_check";

void TrackShow(CBaseGui* control, bool shown) {
    if (control) control->SetVisible(shown);
}

// Does nothing when the panel is null or has no progress bar, so callers need not test for either.
void TrackProgressTo(CBaseGui* panel, float value) {
    if (auto* bar = panel ? dynamic_cast<CStatusCheck*>(panel->GetControl(kTrackProgress)) : nullptr) bar->SetValue(value);
}

// The panel buttons register with the address of the PanelButtons member and not of the control.
// Deleting the panels can then remove their listeners without losing the control's own listener on
// the confirmation dialog.
CExtraMusicCtrl* TrackOwner(uintptr_t data) { return ListenerOf<CExtraMusicCtrl::PanelButtons>(data)->owner; }
CBaseGui* TrackButton(EventSender sender) { return reinterpret_cast<CBaseGui*>(sender); }
void TrackPlayClicked(EventSender sender, uintptr_t data) { TrackOwner(data)->PlayMusic(TrackButton(sender)); }
void TrackStopClicked(EventSender sender, uintptr_t data) { TrackOwner(data)->StopMusic(TrackButton(sender)); }
void TrackSaveClicked(EventSender sender, uintptr_t data) { TrackOwner(data)->AskSaveMusic(TrackButton(sender)); }
// Here the data is the control itself, as registered in LoadParams. The button to save is the one
// AskSaveMusic left pending.
void TrackSaveConfirmed(EventSender, uintptr_t data) {
    auto* control = ListenerOf<CExtraMusicCtrl>(data);
    control->SaveMusic(control->pendingSaveButton);
}

// False leaves the value untouched, which lets the caller ask for two numbers and act only when
// both are given.
bool TrackReadInt(const ExtraElement& element, const char* name, int& value) {
    const std::optional<std::string> text = element.GetParam(name);
    if (!text) return false;
    value = std::atoi(text->c_str());
    return true;
}

// Resumes the back music a track paused, as the current back music again.
void TrackResumeBackMusic() {
    SoundManager& sound = GetSoundManager();
    if (SoundChannelPtr back = sound.GetBackMusic()) sound.SwitchBackMusic(back);
}
}  // namespace

// ---- the panel helpers ----

SoundChannelPtr StartTrackChannel(const ExtraElement* element) {
    // A null element is allowed and gives a null channel, so a caller that gets a channel may use
    // the element without testing it.
    const std::optional<std::string> music = element ? element->GetParam("music_name") : std::nullopt;
    // The profile is required because the track plays at its music volume.
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!music || !profile) return nullptr;
    SoundManager& sound = GetSoundManager();
    SoundChannelPtr channel = sound.CreateChannel(*music, false, profile->m_Options.m_nMusicVolume, true, "");
    if (!channel) return nullptr;
    // The back music is paused only once the track's channel exists; a track that cannot be
    // created leaves it playing.
    if (SoundChannelPtr back = sound.GetBackMusic()) sound.PauseChannel(back);
    return channel;
}

// Play and stop take each other's place: the clicked button is hidden and the panel's stop button
// appears. RestTrackPanel is the reverse.
void ShowTrackPlaying(CBaseGui* playButton, CBaseGui* panel) {
    TrackShow(playButton, false);
    TrackShow(panel ? panel->GetControl("ButtonStop") : nullptr, true);
}

// Clears the caller's own pointer through the reference, then lets the paused back music continue.
// The channel must be tested by the caller.
void StopTrackChannel(SoundChannelPtr& channel) {
    SoundManager& sound = GetSoundManager();
    sound.Stop(channel);
    channel = nullptr;
    if (SoundChannelPtr back = sound.GetBackMusic()) sound.ResumeChannel(back);
}

void EndTrackView(SoundChannelPtr& channel) {
    // Only a held track gives the back music back; one that ended by itself left it paused.
    if (!channel) return;
    GetSoundManager().Stop(channel);
    channel = nullptr;
    TrackResumeBackMusic();
}

// Panels are found by the end of their name, as MakeTrackPanel composes it. The underscore belongs
// to the match: id 1 looks for "_1" and so passes over a panel ending in "_11". Null when no panel
// fits.
CBaseGui* FindTrackPanel(const std::vector<CBaseGui*>& panels, int id) {
    const std::string ending = "_" + std::to_string(id);
    for (CBaseGui* panel : panels)
        if (panel->name.size() >= ending.size() && panel->name.compare(panel->name.size() - ending.size(), ending.size(), ending) == 0)
            return panel;
    return nullptr;
}

// Puts a panel in its idle state with play shown, stop hidden and the bar at 0. Null is accepted,
// so the result of FindTrackPanel can be passed directly.
void RestTrackPanel(CBaseGui* panel) {
    if (!panel) return;
    TrackShow(panel->GetControl("ButtonPlay"), true);
    TrackShow(panel->GetControl("ButtonStop"), false);
    TrackProgressTo(panel, 0);
}

// Called on each update while a track plays. True means the track has just ended and its panel is
// already back at rest; the caller must then drop its channel and its playing id, or the same end
// would be reported again.
bool FollowTrackProgress(const std::vector<CBaseGui*>& panels, int playingId, ref_counter* channel) {
    CBaseGui* panel = FindTrackPanel(panels, playingId);
    auto* bar = panel ? dynamic_cast<CStatusCheck*>(panel->GetControl(kTrackProgress)) : nullptr;
    // A panel without a progress bar is not followed, so its track's end is not reported either.
    if (!bar) return false;
    auto* sound = dynamic_cast<SoundChannel*>(channel);
    // The channel comes as a plain ref_counter; one that is no SoundChannel gives -1, which never
    // counts as ended.
    float progress = sound ? GetSoundManager().GetChannelProgress(SoundChannelPtr(sound)) : -1.0f;
    const bool ended = progress >= 100;
    if (ended) {
        RestTrackPanel(panel);
        // The bar is set once more below, so without this the final 100 would overwrite the 0 that
        // RestTrackPanel has just put there.
        progress = 0;
    }
    bar->SetValue(progress);
    return ended;
}

// Clones the model for one track and fills in place, title and buttons. The listener value must be
// the one later given to DeleteTrackPanels, which removes the clicks by it. Null when the clone
// fails.
CBaseGui* MakeTrackPanel(CBaseGui* model, const ExtraElement& element, uintptr_t listener, const TrackPanelCallbacks& callbacks) {
    const std::string id = std::to_string(element.id);
    const std::string name = model->name + "_" + id;
    CBaseGui* panel = nullptr;
    model->CloneWithName(name.c_str(), &panel);
    if (!panel) return nullptr;
    // FindTrackPanel depends on this name: a model "panel" and id 4 give "panel_4".
    panel->name = name;
    int x = 0, y = 0;
    // Both coordinates are needed; with only one the panel keeps the place it got from the model.
    if (TrackReadInt(element, "pos_x", x) && TrackReadInt(element, "pos_y", y))
        panel->SetPosition(static_cast<float>(x), static_cast<float>(y));
    const std::optional<std::string> title = element.GetParam("title");
    if (CBaseGui* text = panel->GetControl("Title"); title && text) text->SetText(GetLocalization().GetText(title->c_str()));
    const std::pair<const char*, HubCallback> kinds[] = {
        {"ButtonPlay", callbacks.play}, {"ButtonStop", callbacks.stop}, {"ButtonSave", callbacks.save}};
    CEventManager& hub = GetEventManager();
    for (const auto& [kind, callback] : kinds) {
        CBaseGui* button = panel->GetControl(kind);
        if (!button) continue;
        // Nothing plays on a new panel, so the stop button starts hidden while play and save are
        // visible.
        button->SetVisible(std::string(kind) != "ButtonStop");
        // A track that is not unlocked still gets its panel, but its buttons are disabled.
        button->SetEnable(element.enabled);
        button->SetParamValue(kTrackIdParam, id.c_str());
        // Each button is the sender of its own clicks, which is how the callback can turn the
        // sender back into the button.
        hub.AddListener(0, kTrackClickNote, reinterpret_cast<EventSender>(button), listener, callback, true);
    }
    TrackProgressTo(panel, 0);
    panel->SetVisible(true);
    return panel;
}

// Pass the children interface when the panels were also put in its control list, as the music page
// does; the dialog passes null. With no panels the listeners are left alone, since they are
// registered together with the panels.
void DeleteTrackPanels(std::vector<CBaseGui*>& panels, CInterface* children, uintptr_t listener) {
    if (panels.empty()) return;
    // The listeners go first because they refer to the buttons by address, and those are destroyed
    // below.
    GetEventManager().RemoveListenersOf(listener);
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        CBaseGui* panel = *it;
        // Without this the parent's list would keep a pointer to a deleted panel.
        if (children) children->ForgetControl(panel);
        // The panel's children are destroyed first, then the panel is released, and only then is
        // it deleted.
        panel->DestroyChildren();
        panel->Release();
        CBaseGui::DeleteControl(panel);
    }
    panels.clear();
}

ExtraElement* FindTrackElement(CBaseGui* button) {
    ExtraGroup* group = button ? GetExtrasManager().GetGroup(ET_MUSIC, false) : nullptr;
    if (!group) return nullptr;
    const std::string text = button->GetParamValue(kTrackIdParam);
    // The number is a position in the group's list (the data numbers its tracks 0, 1, 2, ...).
    const auto position = static_cast<unsigned>(std::atoi(text.c_str()));
    // A negative number turns into a very large unsigned one and fails this test like any other
    // position past the end.
    return position < group->elements.size() ? &group->elements[position] : nullptr;
}

// Shows where the file will go before the player confirms: the export folder followed by the
// item's save name. The text is left alone for an item without music.
void ShowTrackSavePath(CBaseGui* confirmation, const ExtraElement* element) {
    CBaseGui* path = confirmation ? confirmation->GetControl("save_music_to_path") : nullptr;
    if (path && element && element->GetParam("music_name")) path->SetText(ToWide(ExtrasExportFolder() + element->save_filename));
}

// Reads the track's game file whole into memory and writes it under the item's save name. With
// mp3Twin the file of the same name ending in ".mp3" is read instead. False when the item has no
// music, the sound names no file, or reading fails.
bool SaveTrackFile(const ExtraElement* element, bool mp3Twin) {
    const std::optional<std::string> music = element ? element->GetParam("music_name") : std::nullopt;
    if (!music) return false;
    const std::string file = GetSoundManager().GetSoundFileName(*music);
    if (file.empty()) {
        LogGame("Extras track: the sound \"%s\" of item %d names no file; nothing is saved", music->c_str(), element->id);
        return false;
    }
    std::string bytes;
    if (!ReadExtrasGameFile(mp3Twin ? TrackTwinFile(file) : file, bytes, "Extras track")) return false;
    return WriteExportFile(ExtrasExportFolder(), element->save_filename, bytes);
}

std::string TrackTwinFile(const std::string& soundFile) {
    const size_t slash = soundFile.find_last_of('/');
    const size_t dot = soundFile.rfind('.');
    // A dot counts as the start of an extension only after the last slash: "music/theme.ogg" gives
    // "music/theme.mp3", while "v1.2/theme" keeps its folder and gives "v1.2/theme.mp3".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? soundFile.substr(0, dot) : soundFile) + ".mp3";
}

// ---- the control ----

CExtraMusicCtrl::~CExtraMusicCtrl() {
    // Only the reference is dropped here; stopping a track that still plays is the work of
    // Release.
    channel = nullptr;
    DeletePanels();
}

CBaseGui* CExtraMusicCtrl::Clone() {
    auto* copy = new CExtraMusicCtrl();
    copy->CopyFrom(*this);
    copy->resources = resources;
    CopyChildrenTo(copy);
    return copy;
}

bool CExtraMusicCtrl::LoadParams() {
    CBaseGui::LoadParams();
    if (CInterface* children = GetChildInterface(); children && children->resources) resources = children->resources;
    // The image is looked up among this control's children; without the parameter mainImage keeps
    // its earlier value.
    if (const std::string image = GetParamValue("main_image_ctrl_name"); !image.empty()) mainImage = GetControl(image.c_str());
    CGuiManager& gui = GetGuiManager();
    // Registered for the control itself, so the listener outlives each rebuild of the panels.
    ListenToControl(gui.GetDialog(gui.currentLayer, kConfirmDialog), kTrackConfirmedNote, this, &TrackSaveConfirmed);
    return true;
}

void CExtraMusicCtrl::Update(float dt) {
    CBaseGui::Update(dt);
    UpdateProgress();
}

void CExtraMusicCtrl::Release() {
    // The track is stopped before the panels go, since StopHeldTrack still sets its panel back to
    // rest.
    StopHeldTrack();
    DeletePanels();
    CBaseGui::Release();
}

void CExtraMusicCtrl::BuildPanels() {
    ExtraGroup* group = GetExtrasManager().GetGroup(ET_MUSIC, false);
    if (!group) return;
    // A locked group shows its replacement picture and gets no panels.
    if (!group->enabled) {
        StretchExtrasImage(mainImage, resources, group->disabled_image_spt_name, mainImage ? mainImage->position : engVector{});
        return;
    }
    CBaseGui* model = GetControl(kPanelTemplate);
    CInterface* children = GetChildInterface();
    if (!model || !children) return;
    // Earlier panels are removed first, so building the page again does not double them or their
    // listeners.
    DeletePanels();
    const TrackPanelCallbacks callbacks{&TrackPlayClicked, &TrackStopClicked, &TrackSaveClicked};
    for (const ExtraElement& element : group->elements) {
        CBaseGui* panel = MakeTrackPanel(model, element, reinterpret_cast<uintptr_t>(&buttons_), callbacks);
        if (!panel) continue;
        panels.push_back(panel);
        // Each panel is held in two lists, and this is why DeletePanels hands the children
        // interface on.
        children->controls.push_back(panel);
    }
}

// Stops the track but does not resume the back music. PlayMusic uses it when one track replaces
// another, where the back music has to stay paused.
void CExtraMusicCtrl::StopHeldTrack() {
    if (!channel) return;
    GetSoundManager().Stop(channel);
    channel = nullptr;
    // The panel is found through playingId, so the id may be cleared only afterwards.
    RestTrackPanel(FindPanel(playingId));
    playingId = -1;
}

// Unlike StopHeldTrack this gives the back music back, through EndTrackView, if a track was still
// held. The panel is put to rest before the panels are deleted.
void CExtraMusicCtrl::RemovePanels() {
    if (channel) {
        RestTrackPanel(FindPanel(playingId));
        playingId = -1;
    }
    EndTrackView(channel);
    DeletePanels();
}

void CExtraMusicCtrl::DeletePanels() {
    // The pending button is a child of one of these panels; kept any longer, it would point at a
    // deleted control when a confirmation arrives.
    pendingSaveButton = nullptr;
    DeleteTrackPanels(panels, GetChildInterface(), reinterpret_cast<uintptr_t>(&buttons_));
}

void CExtraMusicCtrl::PlayMusic(CBaseGui* button) {
    // At most one track is held, so the earlier one is stopped and its panel reset before the new
    // one starts.
    if (playingId != -1) StopHeldTrack();
    ExtraElement* element = FindElement(button);
    channel = StartTrackChannel(element);
    // A channel exists only for a found item, so the element is not null from here on.
    if (!channel) return;
    ShowTrackPlaying(button, FindPanel(element->id));
    playingId = element->id;
}

// Ends the track and resumes the back music. The panel to reset is taken from the clicked button's
// item and not from playingId, which is already cleared by then.
void CExtraMusicCtrl::StopMusic(CBaseGui* button) {
    if (!channel) return;
    StopTrackChannel(channel);
    playingId = -1;
    const ExtraElement* element = FindElement(button);
    CBaseGui* panel = element ? FindPanel(element->id) : nullptr;
    if (!panel) return;
    TrackShow(button, false);
    TrackShow(panel->GetControl("ButtonPlay"), true);
    TrackProgressTo(panel, 0);
}

void CExtraMusicCtrl::UpdateProgress() {
    // Both are needed: the channel to ask for progress and the id to find the panel.
    if (!channel || playingId == -1) return;
    if (!FollowTrackProgress(panels, playingId, channel.get())) return;
    // The end of a track leaves the back music paused until the page stops or closes.
    channel = nullptr;
    playingId = -1;
}

void CExtraMusicCtrl::AskSaveMusic(CBaseGui* button) {
    // Set before the dialog opens, because TrackSaveConfirmed has only this to tell which track
    // was meant.
    pendingSaveButton = button;
    CGuiManager& gui = GetGuiManager();
    auto* dialog = dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, kConfirmDialog));
    // A layout without the confirmation dialog saves at once.
    if (!dialog) {
        SaveMusic(button);
        return;
    }
    ShowTrackSavePath(dialog, FindElement(button));
    dialog->Show();
}

// The page saves the ".mp3" twin of the sound, whereas the extras dialog saves the sound's own
// file through the same helper.
bool CExtraMusicCtrl::SaveMusic(CBaseGui* button) { return SaveTrackFile(FindElement(button), true); }

// The extras menu's pictures saved for the player and its music view: the track panels, the playing
// track over the paused back music, the animations and the saved tracks; see ExtraDialog.h.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/MediaServices.h"
#include "dialogs/DialogHelpers.h"
#include "engine/media/SoundManager.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "meta/extras/ExtraDialog.h"
#include "meta/extras/ExtraMusicCtrl.h"
#include "meta/extras/ExtrasExport.h"
#include "meta/extras/ExtrasManager.h"

namespace {
// The item at the dialog's position when the category is shown; null otherwise.
const ExtraElement* MediaShownElement(const CExtraDialog& dialog, int category) {
    if (dialog.currentCategory != category) return nullptr;
    const ExtraGroup* group = GetExtrasManager().GetGroup(category, false);
    if (!group || static_cast<unsigned>(dialog.currentPosition) >= group->elements.size()) return nullptr;
    return &group->elements[static_cast<size_t>(dialog.currentPosition)];
}

// The "anim_name" movie of a group or an item as the dialog's animation (the caller destroyed the
// earlier one), at ("anim_pos_x", "anim_pos_y") read as integers when both are given, else at
// (0, 0), advanced once by 0.
template <typename Source>
void MediaStartAnimation(CExtraDialog& dialog, const Source& source) {
    IMovieService* movies = GetMediaServices().movies;
    const std::optional<std::string> name = source.GetParam("anim_name");
    if (!movies || !name || name->empty()) return;
    dialog.animation = movies->CreateMovie(*name);
    if (!dialog.animation) return;
    const std::optional<std::string> x = source.GetParam("anim_pos_x"), y = source.GetParam("anim_pos_y");
    dialog.animationPosition = x && y ? engVector{static_cast<float>(std::atoi(x->c_str())), static_cast<float>(std::atoi(y->c_str()))}
                                      : engVector{};
    dialog.animation->Update(0);
}

CExtraDialog* MediaTrackOwner(uintptr_t data) { return ListenerOf<CExtraDialog::TrackButtons>(data)->owner; }
CBaseGui* MediaTrackButton(EventSender sender) { return reinterpret_cast<CBaseGui*>(sender); }
void MediaPlayClicked(EventSender sender, uintptr_t data) { MediaTrackOwner(data)->PlayTrack(MediaTrackButton(sender)); }
void MediaStopClicked(EventSender sender, uintptr_t data) { MediaTrackOwner(data)->StopTrack(MediaTrackButton(sender)); }
void MediaSaveClicked(EventSender sender, uintptr_t data) { MediaTrackOwner(data)->OnSaveTrackClicked(MediaTrackButton(sender)); }

void MediaShow(CBaseGui* control, bool shown) {
    if (control) control->SetVisible(shown);
}
}  // namespace

namespace {
// "btn_set" and "btn_save": only in their category; the layout's confirmation dialog when it has
// one (its confirmation saves), else the picture at once.
void MediaSaveOrConfirm(CExtraDialog& dialog, int category, const char* confirmation, void (CExtraDialog::*save)()) {
    if (dialog.currentCategory != category) return;
    CGuiManager& gui = GetGuiManager();
    if (auto* confirm = dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, confirmation))) {
        confirm->Show();
        return;
    }
    (dialog.*save)();
}
}  // namespace

void CExtraDialog::OnSetClicked() {
    MediaSaveOrConfirm(*this, ET_WALLPAPERS, "set_wallpaper_confirm_dialog", &CExtraDialog::SetWallpaper);
}

void CExtraDialog::OnSaveClicked() {
    MediaSaveOrConfirm(*this, ET_CONCEPT_ART, "save_concept_confirm_dialog", &CExtraDialog::SaveConceptArt);
}

void CExtraDialog::SetWallpaper() {
    // The picture is saved for the player; the desktop is left as it is.
    if (const ExtraElement* element = MediaShownElement(*this, ET_WALLPAPERS)) ExportExtraPicture(resources, *element);
}

void CExtraDialog::SaveConceptArt() {
    if (const ExtraElement* element = MediaShownElement(*this, ET_CONCEPT_ART)) ExportExtraPicture(resources, *element);
}

// ---- the music view ----

void CExtraDialog::DestroyAnimation() {
    if (animation)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(animation);
    animation = nullptr;
}

void CExtraDialog::StartIdleAnimation() {
    DestroyAnimation();
    // The music data group, whichever group the player's state holds now.
    if (const ExtraGroup* group = GetExtrasManager().GetGroup(ET_MUSIC, true)) MediaStartAnimation(*this, *group);
}

void CExtraDialog::DeleteMusicPanels() {
    pendingSaveButton = nullptr;
    DeleteTrackPanels(musicPanels, nullptr, reinterpret_cast<uintptr_t>(&trackButtons_));
}

void CExtraDialog::ShowMusicView(bool shown) {
    for (CBaseGui* counter : counters) MediaShow(counter, false);
    DeleteMusicPanels();
    if (!shown) {
        DestroyAnimation();
        EndTrackView(playingChannel);
        return;
    }
    currentPosition = -1;
    StartIdleAnimation();
    ExtraGroup* group = GetExtrasManager().GetGroup(ET_MUSIC, false);
    if (!group) return;
    if (!group->enabled) {
        ShowPicture(group->disabled_image_spt_name);
        return;
    }
    CBaseGui* model = GetControl("music_element_panel");
    if (!model) return;
    const TrackPanelCallbacks callbacks{&MediaPlayClicked, &MediaStopClicked, &MediaSaveClicked};
    for (const ExtraElement& element : group->elements)
        if (CBaseGui* panel = MakeTrackPanel(model, element, reinterpret_cast<uintptr_t>(&trackButtons_), callbacks))
            musicPanels.push_back(panel);
}

void CExtraDialog::PlayTrack(CBaseGui* button) {
    DestroyAnimation();
    SoundManager& sound = GetSoundManager();
    if (playingChannel && currentPosition != -1) {
        sound.Stop(playingChannel);
        playingChannel = nullptr;
        RestTrackPanel(FindTrackPanel(musicPanels, currentPosition));
        currentPosition = -1;
    }
    const ExtraElement* element = FindTrackElement(button);
    playingChannel = StartTrackChannel(element);
    if (!playingChannel) return;
    ShowTrackPlaying(button, FindTrackPanel(musicPanels, element->id));
    currentPosition = element->id;
    MediaStartAnimation(*this, *element);
}

void CExtraDialog::StopTrack(CBaseGui* button) {
    if (!playingChannel) return;
    StopTrackChannel(playingChannel);
    currentPosition = -1;
    StartIdleAnimation();
    const ExtraElement* element = FindTrackElement(button);
    CBaseGui* panel = element ? FindTrackPanel(musicPanels, element->id) : nullptr;
    if (!panel) return;
    MediaShow(button, false);
    RestTrackPanel(panel);
}

void CExtraDialog::UpdateTrack() {
    if (!playingChannel || currentPosition == -1) return;
    if (!FollowTrackProgress(musicPanels, currentPosition, playingChannel.get())) return;
    // The end of a track leaves the back music paused.
    playingChannel = nullptr;
    currentPosition = -1;
    StartIdleAnimation();
}

void CExtraDialog::OnSaveTrackClicked(CBaseGui* button) {
    pendingSaveButton = button;
    CGuiManager& gui = GetGuiManager();
    auto* confirm = dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, "save_music_confirm_dialog"));
    if (!confirm) {
        SaveTrack(button);
        return;
    }
    ShowTrackSavePath(confirm, FindTrackElement(button));
    confirm->Show();
}

bool CExtraDialog::SaveTrack(CBaseGui* button) {
    // The button is one of the current panels; a pending one gone with its panel saves nothing.
    if (!button || std::none_of(musicPanels.begin(), musicPanels.end(),
                                [button](CBaseGui* panel) { return panel->GetControl("ButtonSave") == button; }))
        return false;
    return SaveTrackFile(FindTrackElement(button), false);
}

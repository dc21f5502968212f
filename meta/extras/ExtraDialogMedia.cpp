// The extras menu's pictures saved for the player and the progress of its playing track; see
// ExtraDialog.h.
#include <cstdlib>
#include <optional>

#include "core/MediaServices.h"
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

// The music data group's "anim_name" movie as the dialog's animation, at ("anim_pos_x",
// "anim_pos_y") when both are given, else at (0, 0), advanced once by 0. The earlier animation
// goes first.
void MediaStartIdleAnimation(CExtraDialog& dialog) {
    IMovieService* movies = GetMediaServices().movies;
    if (!movies) return;
    if (dialog.animation) movies->DestroyMovie(dialog.animation);
    dialog.animation = nullptr;
    const ExtraGroup* group = GetExtrasManager().GetGroup(ET_MUSIC, true);
    const std::optional<std::string> name = group ? group->GetParam("anim_name") : std::nullopt;
    if (!name || name->empty()) return;
    dialog.animation = movies->CreateMovie(*name);
    if (!dialog.animation) return;
    const std::optional<std::string> x = group->GetParam("anim_pos_x"), y = group->GetParam("anim_pos_y");
    dialog.animationPosition = x && y ? engVector{static_cast<float>(std::atoi(x->c_str())), static_cast<float>(std::atoi(y->c_str()))}
                                      : engVector{};
    dialog.animation->Update(0);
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

void CExtraDialog::UpdateTrack() {
    // While a track plays, the dialog's position is the playing item's id.
    if (!playingChannel || currentPosition == -1) return;
    if (!FollowTrackProgress(musicPanels, currentPosition, playingChannel.get())) return;
    playingChannel = nullptr;
    currentPosition = -1;
    MediaStartIdleAnimation(*this);
}

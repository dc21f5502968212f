// The extras' mosaic; see ExtraMosaicCtrl.h.
#include "meta/extras/ExtraMosaicCtrl.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/XDialog.h"
#include "meta/extras/ExtrasManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
constexpr int kMosaicPlayParticle = 40;  // "GBM_PLAY_PARTICLE_MANUAL"
constexpr int kMosaicVisible = 13;       // "GBM_VISIBLE"
constexpr int kMosaicHide = 14;          // "GBM_HIDE"
constexpr int kMosaicEnable = 15;        // "GBM_ENABLE"
constexpr int kMosaicDisable = 16;       // "GBM_DISABLE"
// The guiType the parent must have, besides being a CXDialog, before Update closes it.
constexpr int kMosaicDialogType = 2;

// The text without white space, cut at ":" into its non-empty parts.
std::vector<std::string> MosaicResourceParts(const std::string& text) {
    // One empty part stands ready so that back() is valid for the first character. "gold : 5"
    // becomes "gold" and "5".
    std::vector<std::string> parts(1);
    for (unsigned char c : text) {
        if (std::isspace(c)) continue;
        if (c == ':') parts.emplace_back();
        else parts.back().push_back(static_cast<char>(c));
    }
    // Stray colons therefore do not shift the parts: ":gold::5" still gives "gold" and "5".
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    return parts;
}

// Entries without a player count as ended, and so does a control that has no played movies.
bool MosaicMoviesRunning(const CBaseGui& control) {
    for (const auto& entry : control.playedMovies)
        if (entry->ref.player && !entry->ref.player->IsFinished()) return true;
    return false;
}

// The two messages arrive in the order given, so a control is disabled before it is hidden and
// enabled before it is made visible. An empty or unknown name is ignored.
void MosaicSend(const std::string& name, int first, int second) {
    if (name.empty()) return;
    CGuiManager& gui = GetGuiManager();
    CBaseGui* control = gui.FindControl(gui.currentLayer, name.c_str());
    if (!control) return;
    control->OnMessage(Msg::InitWithCode(first));
    control->OnMessage(Msg::InitWithCode(second));
}
}  // namespace

CBaseGui* CExtraMosaicCtrl::Clone() {
    auto* copy = new CExtraMosaicCtrl();
    copy->CopyFrom(*this);
    // The resources are shared with the original. The watched pointer is not set here, since a
    // copy has not run its own final action.
    copy->resources = resources;
    CopyChildrenTo(copy);
    return copy;
}

bool CExtraMosaicCtrl::LoadParams() {
    CBaseGui::LoadParams();
    if (CInterface* children = GetChildInterface(); children && children->resources) resources = children->resources;
    return true;
}

void CExtraMosaicCtrl::Update(float dt) {
    CBaseGui::Update(dt);
    // Null until StartFinalAction has run an action, so the dialog is not closed merely because no
    // movie is playing yet.
    if (!watched || MosaicMoviesRunning(*watched)) return;
    if (auto* dialog = dynamic_cast<CXDialog*>(parentControl); dialog && parentControl->guiType == kMosaicDialogType)
        dialog->Close(1);
}

// Brings the pieces in line with the group's items and then tests the resource for the final
// action. A missing group skips only the first part.
void CExtraMosaicCtrl::RefreshPieces() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    ExtraGroup* group = GetExtrasManager().GetGroup(ET_MOSAIC_IMAGE, false);
    if (group) {
        for (const ExtraElement& element : group->elements) {
            const std::optional<std::string> pieceName = element.GetParam("enable_ctrl");
            CBaseGui* piece = pieceName && !pieceName->empty() ? GetControl(pieceName->c_str()) : nullptr;
            if (!piece) continue;
            piece->SetEnable(element.enabled);
            if (!element.enabled) continue;
            // The mark that a piece has had its particle is a saved counter named after the piece:
            // "piece_3" uses "piece_3_particle_played".
            const std::string counter = *pieceName + "_particle_played";
            // Without a profile there is nowhere to keep the mark, so the particle plays at each
            // refresh.
            if (profile) {
                TSaveLocation& saved = profile->GetActiveSaveLocation();
                if (saved.GetCounter(counter, true) != 0) continue;
                saved.AddCounters(counter, false);
            }
            piece->OnMessage(Msg::InitWithStrings(kMosaicPlayParticle, piece->GetParamValue("on_enable_particle"), ""));
        }
    }
    const std::vector<std::string> parts = MosaicResourceParts(GetParamValue("kill_me_start_movie_when_have_resource"));
    if (parts.size() < 2 || !profile) return;
    const int needed = std::atoi(parts[1].c_str());
    // With "shard:12" a counter of 11 stops here and 12 goes on to the final action. An amount
    // that is not a number reads as 0.
    if (profile->GetActiveSaveLocation().GetCounter(parts[0], true) < needed) return;
    StartFinalAction();
    profile->SaveOrLoadGame(false);
}

void CExtraMosaicCtrl::StartFinalAction() {
    // Only the first action is run. Without one, watched stays null and Update leaves the dialog
    // open, though the two controls below are still switched.
    if (!actions.empty()) {
        RunAction(actions.front());
        watched = this;
    }
    MosaicSend(GetParamValue("kill_me_hide_ctrl_when_have_resource"), kMosaicDisable, kMosaicHide);
    MosaicSend(GetParamValue("kill_me_show_ctrl_when_have_resource"), kMosaicEnable, kMosaicVisible);
}

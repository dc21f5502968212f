/*
 * Answers the movie players' questions by passing them on to the GUI host, the global control
 * centre, the profile manager or the tutorial's record. No state is kept here: each call looks its
 * target up afresh, so a changed profile or location takes effect at the next call. The functions
 * that use the control centre pointer directly do nothing while it is null.
 */
#include "world/MovieHostAnswers.h"

#include "core/TutorialEvents.h"
#include "data/CommonRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "gui/GuiHost.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
constexpr int kMovieMsgDrawFrame = 74;     // GM_DRAW_FRAME
constexpr int kMovieMsgSetBackAlpha = 75;  // GM_SET_BACK_ALPHA
}  // namespace

bool MovieControlCentreExists() { return GetGuiHost().HasControlCentre(); }

void MovieShowMiniWindowInterface(bool on) {
    if (g_pGameControlCenter) g_pGameControlCenter->ShowMiniWindowInterface(on);
}

void MovieStartProfileSound(const std::string& entry) {
    if (g_pGameControlCenter) g_pGameControlCenter->StartProfileSound(entry);
}

void MovieStopProfileSound(const std::string& entry) {
    if (g_pGameControlCenter) g_pGameControlCenter->StopProfileSound(entry);
}

void MovieOpenHintDialog(const std::string& name) { GetGuiHost().OpenHintDialogByName(name); }

void MovieFireTrigger(int kind, const std::string& name, const std::string& text) {
    GetGuiHost().FireWorldTrigger(kind, name, text);
}

void MovieRestoreLocationFrame() {
    // The back alpha message goes first, then the frame message, which also carries "alpha" in
    // str1.
    Msg alpha = Msg::InitWithFloats(kMovieMsgSetBackAlpha, -1.0f, 0.0f);
    alpha.name = "ENGINE";
    GetGuiHost().ProcessControlCentreMessage(alpha);
    Msg frame = Msg::InitWithFloats(kMovieMsgDrawFrame, -1.0f, 0.0f);
    frame.name = "ENGINE";
    frame.str1 = "alpha";
    GetGuiHost().ProcessControlCentreMessage(frame);
}

bool MovieProfileMusicVolume(int* volume) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    // On false the out value is left untouched, so a caller must test the result or preset its
    // variable.
    if (!profile || !volume) return false;
    *volume = profile->m_Options.m_nMusicVolume;
    return true;
}

bool MovieProfileSoundVolume(int* volume) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile || !volume) return false;
    *volume = profile->m_Options.m_nSoundVolume;
    return true;
}

void MovieRecordStopped(const std::string& name) { TutorialRecordMovieEnd(name); }

// The cursor of a movie layer is shown and becomes the current main game's cursor.
void MovieSetGameCursor(int index) {
    GetGuiHost().ShowGameCursor(index);
    // The cast gives null for no main game or one of another class; then just the shown cursor
    // changes.
    if (auto* location = dynamic_cast<CFindObject*>(g_pMainGame)) location->cursor = index;
}

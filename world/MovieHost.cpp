#include "world/MovieHost.h"

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "core/TutorialEvents.h"
#include "data/CommonRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "gui/GuiHost.h"

bool IMovieHost::HasControlCentre() { return GetGuiHost().HasControlCentre(); }

void IMovieHost::ShowMiniWindowInterface(bool on) {
    if (g_pGameControlCenter) g_pGameControlCenter->ShowMiniWindowInterface(on);
}

void IMovieHost::StartProfileSound(const std::string& entry) {
    if (g_pGameControlCenter) g_pGameControlCenter->StartProfileSound(entry);
}

void IMovieHost::StopProfileSound(const std::string& entry) {
    if (g_pGameControlCenter) g_pGameControlCenter->StopProfileSound(entry);
}

void IMovieHost::OpenHintDialogByName(const std::string& name) { GetGuiHost().OpenHintDialogByName(name); }

void IMovieHost::FireTrigger(int kind, const std::string& name, const std::string& text) {
    GetGuiHost().FireWorldTrigger(kind, name, text);
}

namespace {
constexpr int kMovieMsgDrawFrame = 74;    // GM_DRAW_FRAME
constexpr int kMovieMsgSetBackAlpha = 75;  // GM_SET_BACK_ALPHA
}  // namespace

void IMovieHost::RestoreLocationFrame() {
    Msg alpha = Msg::InitWithFloats(kMovieMsgSetBackAlpha, -1.0f, 0.0f);
    alpha.name = "ENGINE";
    GetGuiHost().ProcessControlCentreMessage(alpha);
    Msg frame = Msg::InitWithFloats(kMovieMsgDrawFrame, -1.0f, 0.0f);
    frame.name = "ENGINE";
    frame.str1 = "alpha";
    GetGuiHost().ProcessControlCentreMessage(frame);
}

bool IMovieHost::ProfileMusicVolume(int* volume) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile || !volume) return false;
    *volume = profile->m_Options.m_nMusicVolume;
    return true;
}

bool IMovieHost::ProfileSoundVolume(int* volume) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile || !volume) return false;
    *volume = profile->m_Options.m_nSoundVolume;
    return true;
}

void IMovieHost::SetLastStoppedMovie(const std::string& name) { TutorialRecordMovieEnd(name); }

void IMovieHost::SetGameCursor(int index) { GetGuiHost().ShowGameCursor(index); }

bool IMovieHost::LeftButtonReleased() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyUp(1);
}

namespace {
IMovieHost*& InstalledMovieHost() {
    static IMovieHost* host = nullptr;
    return host;
}
}  // namespace

IMovieHost& GetMovieHost() {
    static IMovieHost fallback;
    return InstalledMovieHost() ? *InstalledMovieHost() : fallback;
}

void SetMovieHost(IMovieHost* host) { InstalledMovieHost() = host; }

MovieGlobals& GetMovieGlobals() {
    static MovieGlobals globals;
    return globals;
}

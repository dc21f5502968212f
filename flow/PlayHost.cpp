// The installable play host; see PlayHost.h.
#include "flow/PlayHost.h"

#include <utility>

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/LocationLookupsMovies.h"
#include "world/MoviePlayer.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
PlayHost g_defaultPlayHost;
PlayHost* g_playHost = &g_defaultPlayHost;

ErrorBoxShower& ErrorBoxShowerSlot() {
    static ErrorBoxShower shower;
    return shower;
}
}  // namespace

PlayHost& GetPlayHost() { return *g_playHost; }

void SetPlayHost(PlayHost* host) { g_playHost = host ? host : &g_defaultPlayHost; }

bool PlayHost::OpenInGameMenuByEscape() {
    if (!g_pGameControlCenter) return false;
    g_pGameControlCenter->OnMenuButton(nullptr);
    return true;
}

void SetErrorBoxShower(ErrorBoxShower shower) { ErrorBoxShowerSlot() = std::move(shower); }

void PlayHost::ShowErrorBox(const std::string& caption, const std::string& text) {
    if (ErrorBoxShowerSlot()) ErrorBoxShowerSlot()(caption, text);
}

bool PlayHost::InterruptingMoviePlaying(std::string* name) {
    const CMoviePlayer* player = FindInterruptingMovie();
    if (player && name) *name = player->name;
    return player != nullptr;
}

const CPropertyGuiControl* PlayHost::StoredInterfaceState(const std::string& control) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return nullptr;
    const auto& states = profile->GetActiveSaveLocation().m_mapGuiStates;
    auto it = states.find(control);
    return it == states.end() ? nullptr : &it->second;
}

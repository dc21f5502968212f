// The main menu's profile hooks: the bonus chapter's twin merged back into its main profile, and
// the welcome text with the free-play button; see AuthorizeScene.h.
#include <string>

#include "engine/files/GameLog.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"

namespace {
// Keeps a main profile and its bonus chapter twin, told apart by a name ending, in step when the
// menu is entered or refreshed. ReturnToMainProfile leads from the twin back to its main profile
// and uses MergeExtraProfile to carry progress over. RefreshWelcome then shows the current profile
// and opens free play if either of the two has finished.
constexpr int kAuthorizeProfileLayer = 1;
constexpr const wchar_t* kAuthorizeTwinEnding = L".extra";

bool AuthorizeIsTwinName(const std::wstring& name) {
    const std::wstring ending = kAuthorizeTwinEnding;
    // "abc.extra" has 9 characters and the ending 6, so the comparison starts at index 3 and
    // matches. A name that is just ".extra" is not a twin, as nothing would be left for the main
    // name.
    return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}
}  // namespace

void CAuthorizeScene::MergeExtraProfile(Profile* main) {
    // A twin is refused as target, since progress flows only from twin to main.
    if (!main || AuthorizeIsTwinName(main->m_wsName)) return;
    Profile* twin = GetProfileManager().FindExtraProfile(main->m_wsName);
    if (!twin) return;
    const TSaveLocation& from = twin->GetActiveSaveLocation();
    TSaveLocation& to = main->GetActiveSaveLocation();
    // The greater value stays: 3 in the main profile and 5 in the twin give 5, while 7 and 5 leave
    // 7. Merging again therefore changes nothing.
    for (const auto& [key, value] : from.m_mapNamedValues) {
        auto [it, added] = to.m_mapNamedValues.emplace(key, value);
        if (!added && it->second < value) it->second = value;
    }
    // Counters are not compared: the twin's value replaces the main profile's.
    for (const auto& [key, counter] : from.m_mapCounters) to.m_mapCounters[key] = counter;
    main->SaveOrLoadGame(false);
}

// False only when a twin has no main profile; having no current profile at all counts as success.
bool CAuthorizeScene::ReturnToMainProfile() {
    ProfileManager& profiles = GetProfileManager();
    Profile* current = profiles.GetCurrentProfile();
    if (!current) return true;
    if (!AuthorizeIsTwinName(current->m_wsName)) {
        MergeExtraProfile(current);
        return true;
    }
    Profile* main = profiles.FindPairedProfile(current);
    if (!main) {
        // Without its main profile the twin cannot hand over: the menu goes on all the same (the
        // profile manager answers its own choice of current profile).
        std::string name(current->m_wsName.begin(), current->m_wsName.end());
        LogGame("Profile %s: its main profile is missing; no profile is selected", name.c_str());
        profiles.SelectProfile(L"");
        return false;
    }
    main->m_Options = current->m_Options;
    MergeExtraProfile(main);
    profiles.SelectProfile(main->m_wsName);
    return true;
}

void CAuthorizeScene::RefreshWelcome() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (CBaseGui* welcome = GetGuiManager().FindControl(kAuthorizeProfileLayer, "name_welcome"))
        welcome->SetText(profile ? profile->m_wsName : std::wstring());
    // Without a profile the welcome text is emptied, and the free-play button keeps its state.
    if (!profile) return;
    ApplyProfileOptions(profile);
    if (CBaseGui* freePlay = GetGuiManager().FindControl(kAuthorizeProfileLayer, "FreePlay"))
        freePlay->SetEnable(StoryOrBonusFinished(profile));
}

bool CAuthorizeScene::StoryOrBonusFinished(Profile* profile) {
    if (!profile) return false;
    if (profile->GetActiveSaveLocation().m_bGameFinished) return true;
    Profile* twin = GetProfileManager().FindExtraProfile(profile->m_wsName);
    return twin && twin->GetActiveSaveLocation().m_bGameFinished;
}

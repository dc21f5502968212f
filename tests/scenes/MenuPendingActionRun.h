// What the main menu's pending action does when it runs, as the menu's dark moment runs it: whether
// the menu handed over to play (game event 32: the play and the bonus chapter send it) and the
// profile that is current afterwards (the bonus chapter plays on the main profile's twin). The
// profile that was current before is made current again, so the test goes on from where it was.
#pragma once
#include <cstdint>
#include <string>

#include "core/EventManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/AuthorizeScene.h"

struct MenuPendingActionRun {
    bool handedOver = false;
    std::wstring profile;  // empty: no current profile
};

inline MenuPendingActionRun RunMenuPendingAction(CAuthorizeScene& menu) {
    ProfileManager& profiles = GetProfileManager();
    const Profile* before = profiles.GetCurrentProfile();
    const std::wstring beforeName = before ? before->m_wsName : std::wstring();
    MenuPendingActionRun run;
    const HubCallback heard = [](EventSender, uintptr_t data) { *reinterpret_cast<bool*>(data) = true; };
    const auto flag = reinterpret_cast<uintptr_t>(&run.handedOver);
    GetEventManager().AddListener(1, 32, kAnySender, flag, heard);
    menu.RunPendingAction();
    GetEventManager().RemoveSingleListener(1, 32, kAnySender, flag, heard);
    const Profile* after = profiles.GetCurrentProfile();
    run.profile = after ? after->m_wsName : std::wstring();
    if (run.profile != beforeName && !beforeName.empty()) profiles.SelectProfile(beforeName);
    return run;
}

// The extras' seams of the program's services: the data read at start-up, the manager's frame step
// and the profile code's hooks that rebuild the manager's groups from a profile or store the data's
// groups into a new one.
#include "app/GameServices.h"
#include "meta/extras/ExtrasManager.h"
#include "player/PlayerHost.h"

void GameServices::InstallExtras() {
    PlayerHost& host = GetPlayerHost();
    host.loadExtrasProfileState = [](Profile& profile) { GetExtrasManager().LoadFromProfile(profile); };
    host.storeExtrasProfileState = [](Profile& profile) { GetExtrasManager().InitProfile(profile); };
}

void GameServices::LoadExtras() { GetExtrasManager().Init(); }
void GameServices::UpdateExtras(float) { GetExtrasManager().Update(); }

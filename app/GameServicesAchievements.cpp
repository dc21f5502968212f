// The achievements' seams of the program's services: the list, the popup queue and the tracker at
// start-up, in the frame, under the developer's V and at the stop, and the list's reload when a
// profile is made.
#include "app/GameServices.h"
#include "flow/AchievementList.h"
#include "meta/MetaClasses.h"
#include "meta/achievements/AchievementManager.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "player/PlayerHost.h"

namespace {
// A new profile reloads the list: popups on screen show pictures of the old one and go first. A
// profile made before the start-up has read the list (the first start's default player) leaves
// it to the start-up, so a broken list is named once.
void ReloadAchievementList() {
    if (GetAchievementList().Generation() == 0) return;
    if (AchievementPopupManager* popups = AchievementPopupManagerIfAlive()) popups->CloseShownPopups();
    GetAchievementList().Load();
}
}  // namespace

void GameServices::InstallAchievements() {
    RegisterMetaClasses();
    GetPlayerHost().loadAchievements = ReloadAchievementList;
}

void GameServices::LoadAchievements() {
    GetAchievementList().Load();
    GetAchievementPopupManager().Init();
    GetAchievementManager().LoadDescriptions();
}

void GameServices::UpdateAchievementPopups(float dt) { GetAchievementPopupManager().Update(dt); }
void GameServices::UpdateAchievementClock(float dt) { GetAchievementManager().AdvanceClock(dt); }
void GameServices::AchievementDeveloperAction() { GetAchievementList().AwardAll(); }
void GameServices::RemoveAchievementListeners() { GetAchievementManager().DropListeners(); }
void GameServices::DeleteAchievementResources() { GetAchievementList().Release(); }

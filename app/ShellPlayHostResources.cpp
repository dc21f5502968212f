// The program's answers to location play about obtained resources and collection items: they
// reach the meta-game's announce walk and popup queue.
#include "app/ShellPlayHost.h"
#include "hud/maps/MapHooks.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/extras/ExtrasManager.h"
#include "meta/pets/PetsDialog.h"
#include "meta/shop/ResourceAnnounce.h"

namespace {
// The notebook page a world object adds shows as the universal popup's notes look.
constexpr int kNotebookPagePopup = 1;
}  // namespace

void ShellPlayHost::AnnounceResource(const std::string& name, int count) {
    AnnounceObtainedResource(name, count, DefaultAnnounceTargets());
}

// The collection views' answer and the chapter map's extras join in one answer.
bool ShellPlayHost::CollectionListsName(const std::string& name) {
    return CollectionDialogsListName(name, DefaultAnnounceTargets()) || hud::MapShowsExtra(name);
}

void ShellPlayHost::ShowCollectedPopup(const std::string& text, int kind) {
    GetAchievementPopupManager().PostUniversalAchievement(text, kind);
}

void ShellPlayHost::PostUniversalPopup(const std::string& text) {
    GetAchievementPopupManager().PostUniversalAchievement(text, kNotebookPagePopup);
}

void ShellPlayHost::DeveloperGiveResources() { GiveDeveloperResources(); }

// The developer's pets key refreshes the bonus chapter's record once the pets are given.
void ShellPlayHost::DeveloperGivePets() {
    if (GiveDeveloperPets()) RecordMainGameEnd();
}

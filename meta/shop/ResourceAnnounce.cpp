/*
 * Routes an obtained resource's name to the first popup or dialog that recognises it, and hands
 * out developer amounts. AnnounceObtainedResource holds the order of the questions and puts each
 * one to a ResourceAnnounceTargets. The default methods look their dialog up by name at every call
 * and keep no pointer, so a query and the action after it each cope with a missing dialog on their
 * own. Popups are posted to the achievement popup manager, while dialog pages are opened directly.
 */
#include "meta/shop/ResourceAnnounce.h"

#include <algorithm>

#include "data/GameParamsGlobal.h"
#include "dialogs/CollectionInfoDialog.h"
#include "dialogs/DossierDialog.h"
#include "dialogs/GlobalHelpDialog.h"
#include "dialogs/TaskDialog.h"
#include "flow/GuiLookup.h"
#include "gui/GuiManager.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "meta/pets/PetsDialog.h"
#include "meta/shop/CollectionDialog.h"
#include "meta/shop/MechanismDialog.h"
#include "meta/shop/UniversalAchievementDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
constexpr int kAnnounceLocationLayer = 2;
// The popup kinds line up with the cases of CUniversalAchievementDialog::TargetDialogName, where 2
// and 3 lead to the notepad, 6 to the first collection view and 7 to the second. Renumbering one
// side alone would break that match.
constexpr int kDossierPopup = 2;
constexpr int kMechanismPopup = 3;
constexpr int kCollectionView1Popup = 6;
constexpr int kCollectionView2Popup = 7;
constexpr int kDeveloperAmount = 100;

// Null when the object under the name is not a T; a null lookup passes through the cast unchanged,
// so callers test one pointer for both cases.
template <class T>
T* LocationDialog(const char* name) {
    return dynamic_cast<T*>(GetGuiManager().GetDialog(kAnnounceLocationLayer, name));
}

bool ListedResource(const std::string& name) {
    const auto& list = GameParams().resource_count;
    return std::any_of(list.begin(), list.end(), [&name](const CBuyResource& r) { return r.name == name; });
}

// Step 4's dossier and notepad pages; false when none of them knows the name.
bool AnnounceNotepadEntry(const std::string& name, ResourceAnnounceTargets& targets) {
    // Read before the notepad is opened, so the popup decision below rests on the button as it was
    // beforehand.
    const bool buttonVisible = targets.NotepadButtonVisible();
    // A dossier dialog that is present decides this step alone: when it lacks the name, the
    // notepad is not tried and the caller goes on to the collection album.
    if (targets.DossierDialogExists()) {
        if (!targets.DossierDialogHas(name)) return false;
        targets.DossierDialogShow(name);
        return true;
    }
    if (!targets.NotepadExists()) return false;
    // Dossiers are asked before mechanisms, so a name found in both opens its dossier page and is
    // posted as kind 2, not 3.
    for (const auto& [section, kind] : {std::pair{NotepadDossiers, kDossierPopup}, std::pair{NotepadMechanisms, kMechanismPopup}}) {
        const bool has = section == NotepadDossiers ? targets.NotepadHasDossier(name) : targets.NotepadHasMechanism(name);
        if (!has) continue;
        targets.NotepadOpenAt(section, name);
        // The page is opened either way; the popup is added only while the notepad button can be
        // seen.
        if (buttonVisible) targets.PostUniversalAchievement(name, kind);
        return true;
    }
    return false;
}
}  // namespace

bool ResourceAnnounceTargets::PetsDialogHasPet(const std::string& name) { return LocationPetsDialogHasPet(name); }

void ResourceAnnounceTargets::PostPetObtained(const std::string& name) { GetAchievementPopupManager().PostPetObtained(name); }

void ResourceAnnounceTargets::PostResourceObtained(const std::string& name, int count) {
    GetAchievementPopupManager().PostResourceObtained(name, count);
}

// The leading :: reaches the free function that reads the universal popup's item table. Without it
// the call would resolve to this method and recurse without end.
bool ResourceAnnounceTargets::IsUniversalItem(const std::string& name) { return ::IsUniversalItem(name); }

void ResourceAnnounceTargets::PostUniversalAchievement(const std::string& name, int kind) {
    GetAchievementPopupManager().PostUniversalAchievement(name, kind);
}

bool ResourceAnnounceTargets::TaskDialogRecords(const std::string& name, int count) {
    return AnnounceToTaskJournal(name, static_cast<float>(count));
}

// A missing button counts as a hidden one.
bool ResourceAnnounceTargets::NotepadButtonVisible() {
    CBaseGui* button = FindGuiObject("NotepadBtn");
    return button && button->IsVisible();
}

bool ResourceAnnounceTargets::DossierDialogExists() { return LocationDialog<CDossierDialog>("DossierDialog") != nullptr; }

bool ResourceAnnounceTargets::DossierDialogHas(const std::string& name) {
    CDossierDialog* dialog = LocationDialog<CDossierDialog>("DossierDialog");
    return dialog && dialog->HasEntry(name);
}

void ResourceAnnounceTargets::DossierDialogShow(const std::string& name) {
    if (CDossierDialog* dialog = LocationDialog<CDossierDialog>("DossierDialog")) dialog->ShowEntry(name);
}

bool ResourceAnnounceTargets::NotepadExists() { return FindNotepadDialog() != nullptr; }

bool ResourceAnnounceTargets::NotepadHasDossier(const std::string& name) {
    CGlobalHelpDialog* notepad = FindNotepadDialog();
    return notepad && notepad->HasDossier(name);
}

bool ResourceAnnounceTargets::NotepadHasMechanism(const std::string& name) {
    CGlobalHelpDialog* notepad = FindNotepadDialog();
    return notepad && notepad->HasMechanism(name);
}

// The section is opened first and the entry selected in it afterwards. Any section other than
// NotepadDossiers is treated as the mechanism one.
void ResourceAnnounceTargets::NotepadOpenAt(int section, const std::string& name) {
    CGlobalHelpDialog* notepad = FindNotepadDialog();
    if (!notepad) return;
    notepad->OpenSection(section);
    if (section == NotepadDossiers)
        notepad->SelectDossier(name);
    else
        notepad->SelectMechanism(name);
}

// All three conditions must hold. An album that lists the page but has showGetDialog off declines
// the name, which then goes on to the mechanism dialog.
bool ResourceAnnounceTargets::CollectionDialogTakes(const std::string& name) {
    CCollectionDialog* album = LocationDialog<CCollectionDialog>("CollectionDialog");
    return album && album->HasPage(name) && album->showGetDialog;
}

void ResourceAnnounceTargets::CollectionDialogSelect(const std::string& name) {
    if (CCollectionDialog* album = LocationDialog<CCollectionDialog>("CollectionDialog")) {
        // Set before OpenCollection, so the name is already in place while the album opens.
        album->requestedName = name;
        album->OpenCollection(name);
    }
}

bool ResourceAnnounceTargets::MechanismDialogHas(const std::string& name) {
    CMechanismDialog* dialog = LocationDialog<CMechanismDialog>("MechanismDialog");
    return dialog && dialog->HasMechanism(name);
}

void ResourceAnnounceTargets::MechanismDialogShow(const std::string& name) {
    if (CMechanismDialog* dialog = LocationDialog<CMechanismDialog>("MechanismDialog")) dialog->ShowMechanism(name);
}

// Any view other than 1 is looked up as the second collection dialog.
bool ResourceAnnounceTargets::CollectionInfoHas(int view, const std::string& name) {
    auto* page = LocationDialog<CCollectionInfoDialog>(view == 1 ? "CollectionInfo_dialog" : "CollectionInfo_dialog2");
    return page && page->HasItem(name);
}

// Built on the first call and shared by its callers; the class has no data members, so nothing
// carries over from one announcement to the next.
ResourceAnnounceTargets& DefaultAnnounceTargets() {
    static ResourceAnnounceTargets targets;
    return targets;
}

void AnnounceObtainedResource(const std::string& name, int count, ResourceAnnounceTargets& targets) {
    if (targets.PetsDialogHasPet(name)) {
        targets.PostPetObtained(name);
        return;
    }
    // With old_resource_obtain off, a listed resource gets no resource popup at this step and goes
    // on through the later ones.
    if (GameParams().old_resource_obtain && ListedResource(name)) {
        targets.PostResourceObtained(name, count);
        return;
    }
    if (targets.IsUniversalItem(name)) {
        // Kind 9 has no fixed button parameter in the universal popup; the item's own button_name
        // picks the button.
        targets.PostUniversalAchievement(name, 9);
        return;
    }
    // The journal's answer is not used: a name it records still goes on to the notepad, album,
    // mechanism and collection steps.
    targets.TaskDialogRecords(name, count);
    if (AnnounceNotepadEntry(name, targets)) return;
    if (targets.CollectionDialogTakes(name))
        targets.CollectionDialogSelect(name);
    else if (targets.MechanismDialogHas(name))
        targets.MechanismDialogShow(name);
    else if (targets.CollectionInfoHas(1, name))
        targets.PostUniversalAchievement(name, kCollectionView1Popup);
    else if (targets.CollectionInfoHas(2, name))
        targets.PostUniversalAchievement(name, kCollectionView2Popup);
}

bool CollectionDialogsListName(const std::string& name, ResourceAnnounceTargets& targets) {
    CCollectionDialog* album = LocationDialog<CCollectionDialog>("CollectionDialog");
    return (album && album->HasPage(name)) || targets.CollectionInfoHas(1, name) || targets.CollectionInfoHas(2, name);
}

// Does nothing without a current profile. The popup is posted directly, so the order of
// AnnounceObtainedResource and its old_resource_obtain switch play no part here.
void GiveDeveloperResources() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    for (const CBuyResource& resource : GameParams().resource_count) {
        // The counter is passed as text, so a resource named "coin" goes in as "coin : 100".
        profile->GetActiveSaveLocation().AddCounters(resource.name + " : " + std::to_string(kDeveloperAmount), false);
        GetAchievementPopupManager().PostResourceObtained(resource.name, kDeveloperAmount);
    }
}

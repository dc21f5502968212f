// How an obtained resource is announced: the first of the pets popup, the resource popup, the
// universal popup, the task journal with the dossier and notepad pages, the collection album,
// the mechanism pop-up and the two collection views that knows the name takes it. Each dialog is
// asked through a target below, so a missing dialog (or one of a later group not made yet) skips
// its step.
#pragma once
#include <string>

class ResourceAnnounceTargets {
public:
    virtual ~ResourceAnnounceTargets() = default;
    // "PetsDialog" of the location layer lists the name.
    virtual bool PetsDialogHasPet(const std::string& name);
    virtual void PostPetObtained(const std::string& name);
    virtual void PostResourceObtained(const std::string& name, int count);
    // The universal popup's item list holds the name as a universal item.
    virtual bool IsUniversalItem(const std::string& name);
    virtual void PostUniversalAchievement(const std::string& name, int kind);
    // "task_dialog" classifies the name as a task and records the count.
    virtual bool TaskDialogRecords(const std::string& name, int count);
    virtual bool NotepadButtonVisible();
    // "DossierDialog": whether it is there, whether it knows the name, and showing the name.
    virtual bool DossierDialogExists();
    virtual bool DossierDialogHas(const std::string& name);
    virtual void DossierDialogShow(const std::string& name);
    // "notepad_dialog": whether it is there, its dossier and mechanism pages, and opening one.
    virtual bool NotepadExists();
    virtual bool NotepadHasDossier(const std::string& name);
    virtual bool NotepadHasMechanism(const std::string& name);
    virtual void NotepadOpenAt(int section, const std::string& name);
    // "CollectionDialog" lists the page and opens at once when a page's resource is obtained.
    virtual bool CollectionDialogTakes(const std::string& name);
    virtual void CollectionDialogSelect(const std::string& name);
    virtual bool MechanismDialogHas(const std::string& name);
    virtual void MechanismDialogShow(const std::string& name);
    // "CollectionInfo_dialog" (view 1) or "CollectionInfo_dialog2" (view 2) lists the name.
    virtual bool CollectionInfoHas(int view, const std::string& name);
};

// The targets of the location layer's real dialogs.
ResourceAnnounceTargets& DefaultAnnounceTargets();

// One obtained resource and its count announced.
void AnnounceObtainedResource(const std::string& name, int count, ResourceAnnounceTargets& targets);
// The collection album or a collection view lists the name.
bool CollectionDialogsListName(const std::string& name, ResourceAnnounceTargets& targets);
// Developer help: every resource of "resource_count" grows by 100 and is announced by its popup.
void GiveDeveloperResources();

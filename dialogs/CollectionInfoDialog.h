// A page of collection items, one button each ("CollectionInfo_dialog", "CollectionInfo_dialog2"):
// a button is enabled once the saved game holds at least one of its item; a collected item plays an
// idle movie on its button now and then and a looping ambient sound while the page is open, and a
// click opens its detail panel (texts and a picture) or a dialog. The announce walk asks which page
// lists an item.
#pragma once
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/MediaServices.h"
#include "gui/XDialog.h"

class ResourceManager;

// One "object" of the data file as written.
struct CollectionInfoRecord {
    std::string name;
    std::string parentButtonName;
    std::string dialogName, textCtrl, textToken, textCtrl2, textToken2, imageCtrl, imageName, tooltip;
    std::string idleMovie;
    int stateAnim = 0;
    float delayMin = 0, delayMax = 0;
    std::string envSound;
};
// The named objects of the root "objects"; nothing without that root.
std::vector<CollectionInfoRecord> ReadCollectionInfoObjects(const pugi::xml_document& doc);

struct CollectionInfoEntry {
    CollectionInfoRecord data;
    CBaseGui* button = nullptr;
    CBaseGui* panel = nullptr;
    int savedState = 0;
    CBaseGui* textCtrl = nullptr;
    CBaseGui* textCtrl2 = nullptr;
    CBaseGui* imageCtrl = nullptr;
    float countdown = 0;
    bool playing = false;
    SoundChannelHandle envChannel;
};

class CCollectionInfoDialog : public CXDialog {
public:
    ~CCollectionInfoDialog() override;
    CBaseGui* Clone() override;
    // Drops the movie-stop registration first.
    void Release() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Stops the items and closes the panel; the dialog closes with true whatever is asked.
    void Close(int result) override;
    void Show() override;

    // "ok_id"'s control closes the panel first; its key is emptied so the base does not bind it.
    void TakeOkButton();
    void OnOk();
    void ReadObjects();
    void RefreshItems();
    void StopItems();
    void HandleClicks();
    void StepIdleMovies(float dt);
    void OnMovieEnded(const std::string& movieName);
    void ClosePanel();
    bool HasItem(const std::string& name) const;

    std::vector<CollectionInfoEntry> entries;  // in the order of the dialog's controls
    CBaseGui* openPanel = nullptr;
    ResourceManager* pictures = nullptr;  // the child layout's resources, not owned

private:
    bool MouseOver(CBaseGui* button);
    void OpenEntry(CollectionInfoEntry& entry);
    float NewCountdown(const CollectionInfoRecord& data);
    bool listeningForMovies = false;
};

// The player's notepad ("notepad_dialog" in the location interface): four sections (notes pages
// found in the order found, dossiers, objects with their found parts, mechanisms) browsed with a
// next and a previous button and switched with section buttons; it opens and closes with
// animations drawn in its place and closes only through its own OK or notepad button.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "core/HandleRecords.h"
#include "dialogs/NotepadFiles.h"
#include "gui/XDialog.h"

class ITextFont;
class ResourceManager;
class Sprite;
class TSaveLocation;

enum NotepadSection { NotepadNotes = 0, NotepadDossiers = 1, NotepadObjects = 2, NotepadMechanisms = 3 };

// One notes page.
struct NotepadPage {
    Sprite* sprite = nullptr;  // of the pages resource set
    CTextBlock staticText;     // drawn over the picture; empty by default
    std::string title;         // localisation tokens
    std::string text;
};

// One dossier or mechanism; found when the counter of its name is not 0.
struct NotepadEntry {
    std::string name;
    Sprite* blockedSprite = nullptr;
    Sprite* activeSprite = nullptr;
    bool found = false;
    std::string title;         // dossiers only
    std::string text;          // dossiers only
    bool placeholder = false;  // leaves the list once two entries are found (dossiers only)
};

struct NotepadSubobject {
    std::string name;  // a world object's name
    Sprite* visibleSprite = nullptr;
    Sprite* invisibleSprite = nullptr;
    float x = 0, y = 0;  // design coordinates
    bool found = false;
};

struct NotepadObject {
    std::vector<NotepadSubobject> parts;
};

class CGlobalHelpDialog : public CXDialog {
public:
    enum AnimationState { NoAnimation = 0, OpeningAnimation = 1, ClosingAnimation = 2 };
    static constexpr float kTurnLock = 255;
    static constexpr float kTurnLockFall = 500;  // per second

    CGlobalHelpDialog();
    ~CGlobalHelpDialog() override;
    CBaseGui* Clone() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Acts only once the player's OK or notepad button asked for it (close now).
    void Close(int result) override;
    void Show() override;
    // The three backgrounds are drawn by the notepad itself, in its section's order.
    bool ShouldRenderChild(CBaseGui* child) override;

    void OpenSection(int newSection);
    void Refresh();
    void UpdatePicture();
    void UpdateTexts();
    void TurnPage(bool forward);
    // After the game flow set the notepad button flag: "button_notepad" shows or hides by the flag
    // (its enabled state stays); answers the button, null when the layout has none.
    CBaseGui* ApplyNotepadButtonVisibility();
    static void OnNextClicked(uintptr_t sender, uintptr_t dialog);
    static void OnPrevClicked(uintptr_t sender, uintptr_t dialog);
    static void OnCloseClicked(uintptr_t sender, uintptr_t dialog);
    static void OnNotesClicked(uintptr_t sender, uintptr_t dialog);
    static void OnDossiersClicked(uintptr_t sender, uintptr_t dialog);
    static void OnObjectsClicked(uintptr_t sender, uintptr_t dialog);
    static void OnMechanismsClicked(uintptr_t sender, uintptr_t dialog);
    void CloseClicked();

    // --- the contents (GlobalHelpContents.cpp) ---
    bool LoadPages(const std::string& path);
    bool LoadDossiers(const std::string& path);
    bool LoadMechanisms(const std::string& path);
    bool LoadObjects(const std::string& path);
    void RefreshDossiers();
    void RefreshMechanisms();
    bool HasDossier(const std::string& entryName) const;
    bool HasMechanism(const std::string& entryName) const;
    void SelectDossier(const std::string& entryName);
    void SelectMechanism(const std::string& entryName);
    void SetSubobjectFound(const std::string& partName);
    void SaveObjectFlags();
    void RestoreObjectFlags();
    int GetPageCount() const { return static_cast<int>(pages.size()); }
    // The first pages of "pages_notebook_first" leave both id lists once the player found more.
    static void TakeOutFirstPages(TSaveLocation& save);
    // The notes page at position k of the current id list; null when there is none.
    const NotepadPage* NotesPageAt(int k);

    // --- contents, read from the data files ---
    // The objects hold the set that resolved their sprites as long as they use them, so a pages
    // file read after the objects never leaves them pointing into a freed set.
    std::shared_ptr<ResourceManager> pagesResources;
    std::unique_ptr<ResourceManager> dossierResources;
    std::unique_ptr<ResourceManager> mechanismResources;
    std::shared_ptr<ResourceManager> objectsResources;
    std::map<std::string, std::shared_ptr<ITextFont>> pageFonts;  // the static texts' fonts
    std::vector<NotepadPage> pages;
    std::vector<NotepadObject> objects;
    std::vector<NotepadEntry> dossiers;
    std::vector<NotepadEntry> mechanisms;
    std::string notesButtonName;
    std::string dossierButtonName;
    std::string objectsButtonName;  // no file names one
    std::string mechanismButtonName;

    // --- run-time state ---
    CBlackBlender blender;  // cleared at load, never started by the notepad
    int currentPage = 0;    // position in the current id list
    float turnLock = 0;
    int pagesSeen = 0;      // length of the current id list at the last close
    int section = NotepadNotes;
    int lastDrawnSection = -1;
    bool previousEnabled = false;
    bool nextEnabled = false;
    int currentObject = 0;
    int openingAnimation = -1;
    int closingAnimation = -1;
    bool closeNow = false;
    int currentDossier = -1;
    bool showBlockedDossiers = true;
    int currentMechanism = -1;
    bool showBlockedMechanisms = true;
    int animationState = NoAnimation;
    bool notepadButtonShown = false;  // the notepad button flag
    bool hasNotepadButton = false;

private:
    bool LoadEntryList(const std::string& path, NotepadEntryKind kind, std::vector<NotepadEntry>& list,
                       std::unique_ptr<ResourceManager>& resources, std::string& buttonName);
    // Next or previous: the next object, or a page turn; then the texts and the page sound.
    void Browse(bool forward);
    // Plays the animation from its start in that animation state; false without the animation.
    bool PlayFromStart(int animation, int state);
    void RegisterListeners();
    void DrawBackground(const char* controlName);
    void DrawObjectParts();
    void ShowCounter(int position, int count);
    // Next and previous over a dossier or mechanism list (all entries or only the found ones).
    void EntryButtons(const std::vector<NotepadEntry>& entries, int current, bool showBlocked);
    void TurnEntry(const std::vector<NotepadEntry>& entries, int& current, bool showBlocked, bool forward);
    void StopAnimations();
    void ReleaseContents();
};

// "notepad_dialog" of the location interface (layout 2); null without one.
CGlobalHelpDialog* FindNotepadDialog();

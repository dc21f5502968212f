// The notification popups of achievements, obtained resources, pets and collection items: named
// copies of template dialogs of the current interface layer, shown at once when they may be, else
// queued; stacked in two stacks (0: achievements, pets and collection items; 1: resources), slid
// or placed in their slots, retired when their life is over and deleted at the next frame.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct AchievementEntry;
class CBaseGui;
class CXDialog;

class AchievementPopupManager {
public:
    static constexpr int kAchievementStack = 0;
    static constexpr int kResourceStack = 1;
    static constexpr float kSlideSpeed = 800;   // design units per second
    static constexpr float kRetryDelay = 1;     // seconds between attempts of a refused achievement

    struct PopupStack {
        int counter = 0;                // numbers the copies made for the stack
        std::vector<CXDialog*> shown;   // in stacking order
        bool sliding = false;           // popups still moving up to their slots
        int maxVisible = 2;
    };
    struct NameCount {
        std::string name;
        int count = 0;
    };
    // A waiting notification. An achievement is kept by its list name, looked up when it is shown:
    // the list may be loaded again meanwhile, and a name no longer in it leaves the queue.
    struct QueuedPopup {
        bool achievement = false;
        std::string name;   // the achievement's, or the pet's or collection item's
        int kind = 0;       // the collection item's look 1-9; 0 a pet
        float delay = 0;    // seconds before the first attempt
    };

    AchievementPopupManager();
    ~AchievementPopupManager();
    AchievementPopupManager(const AchievementPopupManager&) = delete;
    AchievementPopupManager& operator=(const AchievementPopupManager&) = delete;

    // Stack limits from the game parameters; the scene-created and movie listeners.
    void Init();
    // Once per frame, before the root stage.
    void Update(float dt);

    void PostAchievement(const AchievementEntry* entry);
    void PostPetObtained(const std::string& name);
    void PostUniversalAchievement(const std::string& name, int kind);
    void PostResourceObtained(const std::string& name, int count);

    // A shown popup, or null when it may not show now or the layer has no template.
    CXDialog* ShowAchievement(const AchievementEntry& entry);
    // Refused while any stack shows a popup or a scripted movie plays; a copy that does not open
    // (no pet table) is closed at once and the notice counts as shown.
    bool ShowPetObtained(const std::string& name);
    // Refused while any stack shows a popup or a scripted movie plays; a copy that does not open
    // (no popup descriptions) is closed at once and the notice counts as shown.
    bool ShowResource(const std::string& name, int count);
    // Refused while stack 0 is full, a scripted movie plays or the kind is not 1-9; a shown item's
    // name joins universalShown, a copy that does not open is closed at once.
    bool ShowUniversalAchievement(const std::string& name, int kind);

    // Every popup goes (sliding ones slide out first) and the queues are emptied.
    void HideAll();
    // Every popup closes at once, the queues are emptied and closed popups are deleted now.
    void ClearAll();
    // Every stack arranges its popups again (the players' interface states changed).
    void RefreshAll();
    // Every shown popup closes and is deleted at once, the queues kept: the achievement list is
    // about to be loaded again, and the pictures they show go with the old one.
    void CloseShownPopups();
    // A popup whose life is over asks to go.
    void DismissPopup(CXDialog* popup);
    void ClosePopup(CXDialog* popup);
    // A popup is being deleted: no stack or deletion list keeps it.
    void RemovePopup(CXDialog* popup);
    bool IsMouseOverPopup();
    void ArrangeStack(PopupStack& stack, float dt);

    static void OnSceneCreated(uintptr_t sender, uintptr_t manager);
    static void OnMovieStarted(uintptr_t sender, uintptr_t manager);
    static void OnMovieStopped(uintptr_t sender, uintptr_t manager);
    static void OnPopupBackHome(uintptr_t sender, uintptr_t manager);

    std::map<int, PopupStack> stacks;
    std::vector<NameCount> resourceQueue;  // oldest first
    bool movieActive = false;              // a scripted movie plays
    bool holdThisFrame = true;             // nothing leaves the queues this frame
    std::vector<QueuedPopup> queue;        // oldest first
    std::set<CXDialog*> pendingDeletion;   // closed, deleted at the next update
    float slideSpeed = kSlideSpeed;
    std::vector<std::string> universalShown;
    // Whether the task journal ("task_dialog") has pending task entries; the journal's class
    // answers once it exists (none: it has none).
    bool (*taskEntriesPending)(CBaseGui* taskDialog) = nullptr;

private:
    // A copy of the template made, placed, filled by `fill`, shown and listed in the stack.
    template <class Fill>
    CXDialog* MakePopup(const char* templateName, int stackKey, Fill fill);
    // The task journal holds the queues while it has pending entries or shows its state panel.
    bool TaskDialogPending();
    bool TaskDialogHolds();
    void RunAchievementQueue(float dt);
    void RunResourceQueue();
    void DeletePendingPopups();
};

AchievementPopupManager& GetAchievementPopupManager();
// The manager while it exists; null once it has been destroyed at exit (popups deleted later
// must not reach it).
AchievementPopupManager* AchievementPopupManagerIfAlive();

// A popup with a second position ("delta_second") slides in and out; the others appear in place.
bool PopupHasSecondPosition(CBaseGui* popup);

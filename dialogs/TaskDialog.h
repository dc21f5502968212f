// The task journal "task_dialog": a panel of the location's interface that slides in from its task
// button, darkens the scene and, after its opening movie and hold time, shows one of three page
// groups (the tasks, the collections of the notes group, the status pages) turned by two arrows.
// World objects announce tasks to it; an announcement may open it or queue the task for the task
// panel, a dialog that shows the task's texts for a while and hands iteration requests to the game.
// It is not on the modal stack: it counts as open while visible and enabled.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BlackBlender.h"
#include "dialogs/TaskJournalData.h"
#include "gui/BackGround.h"

class CXDialog;
class IMoviePlayer;
class ResourceManager;
class TSaveLocation;

class CTaskDialog : public CBackGround, public CBlackBlender {
public:
    // Page groups.
    static constexpr int kGroupByLayout = 1;
    static constexpr int kGroupTasks = 2;
    static constexpr int kGroupNotes = 3;
    static constexpr int kGroupStatus = 4;
    // ClassifyResourceName's answers.
    static constexpr int kResourceTask = 2;
    static constexpr int kResourceCollection = 3;
    // Control types the pages use.
    static constexpr int kTypePlain = 0;
    static constexpr int kTypeButton = 1;
    static constexpr int kTypeTextBox = 15;
    static constexpr const char* kCollectionsPath = "Data/Gui/Dialogs/Task_Dialog/collections.xml";
    static constexpr const char* kDelayedShowName = "show_task_dialog_with_delay";

    CTaskDialog();
    ~CTaskDialog() override;
    CBaseGui* Clone() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void OnChildRendered(CBaseGui* child) override;  // the journal's AfterChildRender
    void UpdateInput(float dt) override;

    // --- opening and closing ---
    void OpenInGroup(int group);
    void Open();
    void OnPositionReached(bool back);
    void SlideBack();

    // --- data ---
    bool LoadTasks(const std::string& path);
    bool LoadCollections(const std::string& path);
    const TTaskDialogTask* FindTask(const std::string& name) const;
    int GetTaskState(const TTaskDialogTask& task) const;

    // --- pages ---
    void ClearPage();
    void ShowTasks(int page);
    void ShowCollections();
    void ShowCollectionPage(int index);
    void ShowStatusPages();
    void ShowStatusPage(int index);

    // --- announcements and the task panel ---
    int ClassifyResourceName(const std::string& name) const;
    void OnStateResource(const std::string& name, float delay);
    void PumpTaskPanel();
    void ShowTaskPanel(const std::string& name, int state);
    void StartNextReceivedAnimation();

    // --- data of the journal (the tasks, collections and status pages files) ---
    int sortMode = 0;
    int pageSize = -1;
    std::vector<TTaskDialogTask> tasks;
    std::unique_ptr<ResourceManager> taskResources;
    std::string openMovieNames[2];
    std::string receivedMovieNames[2];
    bool strikeOut = false;
    Sprite* checkSprite = nullptr;    // the layout's
    Sprite* checkOnSprite = nullptr;  // the layout's
    bool waitForTaskButton = false;
    std::vector<TTaskDialogCollection> collections;
    std::vector<TTaskDialogStatesPage> statusPages;
    std::string playerTextNames[2];
    std::string titleName;
    std::string titleTokens[2];
    std::string panelName;  // "task_state_panel_name"

    // --- run-time state ---
    bool openedByTaskChange = false;
    int group = kGroupTasks;
    int taskPage = 0;
    std::map<int, const TTaskDialogTask*> slotTasks;
    std::string lastChangeKey;  // "name|state" of the last announcement
    IMoviePlayer* openMovie = nullptr;      // the movie service's
    IMoviePlayer* overrideMovie = nullptr;  // the movie service's
    std::vector<std::string> overrideShown;
    std::map<CBaseGui*, IMoviePlayer*> stateImageMovies;  // received animations by slot control
    float holdTimer = 0;
    bool blackoutOn = false;
    float blackoutAlpha = 125;
    float blackoutSpeed = 62.5f;
    bool showPending = false;
    int bonus = 0;
    bool arrowCursor = false;
    int arrowAnimation = -1;
    int collectionPage = 0;
    int statusPage = -1;
    // The task panel.
    std::string panelTaskName;
    int panelState = 0;
    CXDialog* taskPanel = nullptr;
    float panelTimer = 0;
    std::list<std::pair<std::string, int>> panelQueue;
    bool panelTextFaded = false;  // the panel's text faded out since it was last shown

private:
    void RegisterListeners();
    void ApplyHeader(const TaskFileHeader& header);
    void ResolveCollectionParts();
    void UpdateOpenMovies(float dt);
    void UpdateShowPending(float dt);
    void UpdatePlayerTexts();
    void UpdateOutsideClick();
    void StartOverrideAnimation();
    void DestroyMovie(IMoviePlayer*& movie);
    void DestroyStateImageMovies();
    void SetTabs(int activeGroup);
    void SetTitle(int tokenIndex);
    void ShowTaskInSlot(int slot, const TTaskDialogTask& task);
    void ClearStatusState(const TTaskDialogStatesPage& page, const TTaskDialogPage& state);
    std::vector<const TTaskDialogTask*> ListedTasks() const;
    void UpdateTaskPanel(float dt);
    void HandOverIterations(const std::string& name, int state);
    bool PanelDue(float dt);
    CBaseGui* PanelTextBox();
};

// The journal's test of itself that the rest of the game applies to "task_dialog".
bool IsVisibleAndEnabled(const CBaseGui* control);

// Hands each "object:step;game|skip" text to the running location game (the additional game when
// one runs, else the main game) as a deferred iteration; nothing without a game control centre or
// a running game. A text without the separators is skipped with a log line.
void RequestIterations(const std::vector<std::string>& requests);
void RequestIteration(const std::string& request);

// Whether the control is a journal with announcements waiting for its task panel.
bool TaskJournalHasPendingEntries(CBaseGui* journal);

// The saved state the journal reads: the current profile's active one, null without a profile.
TSaveLocation* TaskJournalSaveLocation();

// The announce walk's task step: "task_dialog" (when it is a journal and knows the name as a task
// or the delayed show) takes the announcement with the number.
bool AnnounceToTaskJournal(const std::string& name, float number);

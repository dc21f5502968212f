// The task journal's announcements: tasks announced by the states of world objects open the
// journal or queue the task for the task panel, which shows the task's texts and pictures for its
// state, closes by its lifetime or its text's fade, and hands iteration requests to the game; the
// received animations over the task list and the override animation played once per task.
#include <algorithm>
#include <cstdlib>

#include "core/MediaServices.h"
#include "core/TutorialEvents.h"
#include "dialogs/TaskDialog.h"
#include "engine/files/GameLog.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "game/TutorialManager.h"
#include "gui/GuiHost.h"
#include "gui/TextBox.h"
#include "gui/XDialog.h"
#include "player/SaveLocation.h"

namespace {

// StartOverrideAnimation takes this form apart again at the bar, so a name that holds a bar itself
// would not come back as two parts.
std::string ChangeKey(const std::string& name, int state) { return name + "|" + std::to_string(state); }

// State n is bit n: a mask of 6 covers states 1 and 2. The range test keeps the shift inside a
// positive int and makes a negative state answer false.
bool HasBit(int mask, int state) { return state >= 0 && state < 31 && (mask & (1 << state)) != 0; }

CTextBox* PanelChildTextBox(CBaseGui* child) {
    return child && child->guiType == CTaskDialog::kTypeTextBox ? dynamic_cast<CTextBox*>(child) : nullptr;
}

}  // namespace

// Tasks are tried first, so a name shared by a task and a collection counts as a task.
int CTaskDialog::ClassifyResourceName(const std::string& name) const {
    if (name == kDelayedShowName || FindTask(name)) return kResourceTask;
    for (const TTaskDialogCollection& c : collections)
        if (c.name == name) return kResourceCollection;
    return 0;
}

void CTaskDialog::OnStateResource(const std::string& name, float delay) {
    if (name == kDelayedShowName) {
        OpenInGroup(kGroupTasks);
        SwitchPosition(true, true);
        holdTimer = delay;
        showPending = true;
        DestroyMovie(openMovie);
        return;
    }
    if (ClassifyResourceName(name) != kResourceTask) return;
    const TTaskDialogTask* task = FindTask(name);
    if (!task) return;
    const int state = GetTaskState(*task);
    // The two masks are tested apart, so one announcement can both open the journal and queue the
    // task.
    if (HasBit(task->dialogMask, state)) {
        lastChangeKey = ChangeKey(name, state);
        OpenInGroup(kGroupTasks);
        openedByTaskChange = true;
    }
    if (HasBit(task->panelMask, state)) {
        // The state is stored as it is now, and the panel later shows this state's texts even if
        // the task has moved on. The same name with another state is a separate entry.
        const auto entry = std::make_pair(name, state);
        if (std::find(panelQueue.begin(), panelQueue.end(), entry) == panelQueue.end()) panelQueue.push_back(entry);
    }
}

void CTaskDialog::StartOverrideAnimation() {
    std::vector<std::string> parts;
    SplitAndTrimString(parts, lastChangeKey, "|", true);
    if (parts.size() != 2) return;
    const TTaskDialogTask* task = FindTask(parts[0]);
    if (!task) return;
    const auto entry = task->overrideAnimations.find(std::atoi(parts[1].c_str()));
    if (entry == task->overrideAnimations.end() || entry->second.empty()) return;
    // overrideShown holds names without states, so a task that played its animation for state 1
    // gets none for state 2.
    if (std::find(overrideShown.begin(), overrideShown.end(), parts[0]) != overrideShown.end()) return;
    IMovieService* movies = GetMediaServices().movies;
    if (!overrideMovie && movies) overrideMovie = movies->CreateMovie(entry->second);
    if (overrideMovie) overrideMovie->Reset(false);
    overrideShown.push_back(parts[0]);
}

void CTaskDialog::PumpTaskPanel() {
    // One entry is shown per call, and only while the panel is hidden and no tutorial is active;
    // until then the queue keeps its order.
    if (panelQueue.empty() || !taskPanel || taskPanel->IsVisibleInTree(true) || GetTutorialManager().IsActive()) return;
    panelTimer = 0;
    const auto [name, state] = panelQueue.front();
    ShowTaskPanel(name, state);
    panelTaskName = name;
    panelState = state;
    panelQueue.pop_front();
}

void CTaskDialog::ShowTaskPanel(const std::string& name, int state) {
    const TTaskDialogTask* task = FindTask(name);
    if (!taskPanel || !task) return;
    std::vector<CBaseGui*> boxes;
    taskPanel->CollectChildrenOfType(CTaskDialog::kTypeTextBox, boxes);
    // Every text box is emptied first, so one without an entry for this state does not show the
    // text of the task before.
    for (CBaseGui* child : boxes)
        if (CTextBox* box = PanelChildTextBox(child)) box->ClearText();
    if (auto texts = task->panelTexts.find(state); texts != task->panelTexts.end())
        for (const TTextBoxParams& params : texts->second)
            if (CTextBox* box = PanelChildTextBox(taskPanel->GetControl(params.ctrl_name.c_str())))
                box->ApplyTextBoxParams(params);
    if (auto pictures = task->panelPictures.find(state); pictures != task->panelPictures.end())
        for (const TBackgroundCtrlParams& params : pictures->second) {
            CBaseGui* control = taskPanel->GetControl(params.ctrl_name.c_str());
            if (control && control->guiType == CTaskDialog::kTypePlain) control->SetSpriteByName(params.image_spt, true);
        }
    const std::string sound = taskPanel->GetParamValue(state == 1 ? "sound_achieved" : state == 2 ? "sound_completed" : "");
    if (ISoundService* service = GetMediaServices().sound; service && !sound.empty() && (state == 1 || state == 2))
        service->Play(sound, false, sound.c_str());
    if (taskPanel->secondOffset.x != 0 || taskPanel->secondOffset.y != 0) taskPanel->SwitchPosition(true, false);
    lastChangeKey = ChangeKey(name, state);
    // Arms the fade test of UpdateTaskPanel for this showing.
    panelTextFaded = false;
    taskPanel->Show();
    TutorialRecordTaskDone(lastChangeKey);
}

CBaseGui* CTaskDialog::PanelTextBox() {
    CInterface* children = taskPanel ? taskPanel->GetChildInterface() : nullptr;
    if (!children) return nullptr;
    // Goes backwards, so with several text boxes the last in the control list decides when the
    // panel's text counts as faded.
    for (auto it = children->controls.rbegin(); it != children->controls.rend(); ++it)
        if ((*it)->guiType == CTaskDialog::kTypeTextBox) return *it;
    return nullptr;
}

// Whether the lifetime has run out for a task in one of its auto-close states; the timer
// restarts for a task in another state.
bool CTaskDialog::PanelDue(float dt) {
    const std::string lifetime = taskPanel->GetParamValue("task_panel_lifetime");
    if (lifetime.empty() || !taskPanel->IsVisibleInTree(true)) return false;
    bool due = false;
    // The timer is compared before dt is added and must exceed the lifetime: with a lifetime of 5
    // and steps of 0.5, the twelfth call sees 5.5 and is the first one due. A name that matches no
    // task leaves due true.
    if (static_cast<float>(std::atof(lifetime.c_str())) < panelTimer) {
        due = true;
        for (const TTaskDialogTask& task : tasks) {
            if (task.resourceName != panelTaskName) continue;
            const auto& states = task.autoCloseStates;
            // The task's present state decides here, not the panelState it was shown with.
            due = std::find(states.begin(), states.end(), GetTaskState(task)) != states.end();
        }
        if (!due) panelTimer = 0;
    }
    panelTimer += dt;
    return due;
}

void CTaskDialog::UpdateTaskPanel(float dt) {
    if (waitForTaskButton) {
        // Announcements are thrown away, not held back, until TaskBtn is visible and enabled; the
        // queue is emptied in that last pass as well.
        panelQueue.clear();
        if (IsVisibleAndEnabled(GetGuiHost().FindGuiObject("TaskBtn"))) waitForTaskButton = false;
    }
    PumpTaskPanel();
    if (!taskPanel) return;
    auto* box = dynamic_cast<CTextBox*>(PanelTextBox());
    bool due = PanelDue(dt);
    // While the text effect runs the timer is held at 0, so the lifetime counts from the end of
    // the effect.
    if (box && box->runningEffect != 0) {
        due = false;
        panelTimer = 0;
    }
    if (box && box->textAlpha < 1 && !panelTextFaded) {
        panelTextFaded = true;
        TutorialRecordDialogClosed(panelName);
        taskPanel->Close(1);
        // The handover follows directly, so result is cleared after Close to keep a result left by
        // this closing from leading to another handover at the end of the method.
        taskPanel->result = false;
        HandOverIterations(panelTaskName, panelState);
    }
    if (due) taskPanel->Close(1);
    if (taskPanel->result) {
        panelTimer = 0;
        HandOverIterations(panelTaskName, panelState);
        taskPanel->result = false;
    }
}

void CTaskDialog::HandOverIterations(const std::string& name, int state) {
    const TTaskDialogTask* task = FindTask(name);
    if (!task) return;
    if (auto objects = task->iteratedObjects.find(state); objects != task->iteratedObjects.end())
        RequestIterations(objects->second);
}

bool TaskJournalHasPendingEntries(CBaseGui* control) {
    auto* journal = dynamic_cast<CTaskDialog*>(control);
    return journal && !journal->panelQueue.empty();
}

void RequestIterations(const std::vector<std::string>& requests) {
    for (const std::string& request : requests) RequestIteration(request);
}

void RequestIteration(const std::string& text) {
    TaskIterationRequest request;
    // The text is parsed first, so a malformed request is logged even when no game runs.
    if (!ParseIterationRequest(text, request)) {
        LogGame("Task iteration request \"%s\": it lacks one of \":\", \";\", \"|\"", text.c_str());
        return;
    }
    if (!g_pGameControlCenter) return;
    if (!(g_pAdditionalGame ? g_pAdditionalGame : g_pMainGame)) return;
    CBaseGame::AddToNeedIterate(request.game, request.object, request.step, request.skip, true);
}

void CTaskDialog::StartNextReceivedAnimation() {
    TSaveLocation* save = TaskJournalSaveLocation();
    if (!save) return;
    // The map runs by rising slot number, and the method stops at the first movie it can start, so
    // one call starts at most one animation.
    for (const auto& [slot, task] : slotTasks) {
        const std::string counter = task->resourceName + "_anim";
        if (GetTaskState(*task) != 1 || save->GetCounter(counter, true) != 0) continue;
        // The counter is written before the movie is created: a task counts as played even when no
        // movie comes of it, and the search goes on to the next slot.
        save->AddCounters(counter + ":1", false);
        CBaseGui* image = GetControl(("task_state_image_" + std::to_string(slot)).c_str());
        IMovieService* movies = GetMediaServices().movies;
        IMoviePlayer* movie = image && movies ? movies->CreateMovie(receivedMovieNames[g_nCurrentPlayer != 0 ? 1 : 0]) : nullptr;
        if (!movie) continue;
        movie->Reset(false);
        stateImageMovies[image] = movie;
        return;
    }
}

/*
 * Runs a journal dialog that slides in, waits out a hold time, shows pages of tasks, notes or
 * status, and slides back. LoadParams reads the data and registers the listeners, whose small
 * callbacks turn hub events into calls on the journal. Opening passes from OpenInGroup through
 * Open to SwitchPosition, and UpdateShowPending fills in the page once the hold timer has run out.
 * Closing starts with SlideBack and ends in OnPositionReached, which hides the journal and brings
 * the task button back. The group field decides which pages the arrows turn, and the movies are
 * released through DestroyMovie.
 */
#include "dialogs/TaskDialog.h"

#include <cstdlib>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/TutorialEvents.h"
#include "data/CommonRecords.h"
#include "dialogs/DialogHelpers.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "game/BaseGame.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "xml/XmlFiles.h"

namespace {

// Notes are listened for with type 0 and one particular sender; the movie event uses type 1 and
// any sender.
constexpr int kNoteClick = 0;
constexpr int kNoteDialogClosed = 11;
constexpr int kEventMovieEnded = 24;
constexpr int kMsgVisible = 13, kMsgHide = 14, kMsgEnable = 15, kMsgDisable = 16;
constexpr int kMsgPlayParticleManual = 40, kMsgStopParticleManual = 41;
constexpr int kArrowCursor = 5;
constexpr float kArrowCursorAngle = 3.14f;
constexpr int kLeftButton = 1;

CTaskDialog* Journal(uintptr_t data) { return ListenerOf<CTaskDialog>(data); }

void OnTaskButton(EventSender, uintptr_t data) {
    // A click while the journal is visible is ignored, since opening again would clear the page
    // and restart the hold timer.
    if (!Journal(data)->IsVisible()) Journal(data)->OpenInGroup(CTaskDialog::kGroupByLayout);
}
void OnTasksTab(EventSender, uintptr_t data) {
    // The group is set before the pages are shown because the arrow buttons and the background's
    // state follow it.
    Journal(data)->group = CTaskDialog::kGroupTasks;
    Journal(data)->ShowTasks(-1);
}
void OnNotesTab(EventSender, uintptr_t data) {
    Journal(data)->group = CTaskDialog::kGroupNotes;
    Journal(data)->ShowCollections();
}
void OnStatusTab(EventSender, uintptr_t data) {
    Journal(data)->group = CTaskDialog::kGroupStatus;
    Journal(data)->ShowStatusPages();
}
// The step is added to the page counter of the current group. The sum is passed on unclamped, so
// the show method receives it as it is.
void TurnPage(CTaskDialog* journal, int step) {
    switch (journal->group) {
    case CTaskDialog::kGroupNotes: journal->ShowCollectionPage(journal->collectionPage + step); break;
    case CTaskDialog::kGroupStatus: journal->ShowStatusPage(journal->statusPage + step); break;
    case CTaskDialog::kGroupTasks: journal->ShowTasks(journal->taskPage + step); break;
    default: break;
    }
}
void OnLeftArrow(EventSender, uintptr_t data) { TurnPage(Journal(data), -1); }
void OnRightArrow(EventSender, uintptr_t data) { TurnPage(Journal(data), 1); }
void OnCloseButton(EventSender, uintptr_t data) { Journal(data)->SlideBack(); }
// The base position is where the journal rests when closed, the second one where it stands open.
void OnAtBase(EventSender, uintptr_t data) { Journal(data)->OnPositionReached(true); }
void OnAtSecond(EventSender, uintptr_t data) { Journal(data)->OnPositionReached(false); }
void OnPanelClosed(EventSender, uintptr_t data) { Journal(data)->PumpTaskPanel(); }

// A cut-scene movie that ends while the journal is open slides it back at once.
void OnMovieEnded(EventSender, uintptr_t data) {
    CTaskDialog* journal = Journal(data);
    const char* name = GetEventManager().GetMessageParam(0);
    if (!journal->IsVisible() || !name) return;
    CMoviePlayer* movie = GetMovieManager().Find(name);
    // Only movies whose record is marked as a cut scene close the journal. The second argument
    // makes it jump back at once, where SlideBack passes false.
    if (movie && movie->record && movie->record->cut_scene) journal->SwitchPosition(false, true);
}

void Listen(int type, int id, EventSender sender, CTaskDialog* journal, HubCallback callback) {
    // The journal's address is both the data handed to the callback and the key by which
    // LoadParams checks for listeners and the destructor removes them.
    GetEventManager().AddListener(type, id, sender, reinterpret_cast<uintptr_t>(journal), callback, true);
}

EventSender SenderOf(CBaseGui* control) { return reinterpret_cast<EventSender>(control); }

Profile* CurrentProfile() { return GetProfileManager().GetCurrentProfile(); }

// Manual emitters take precedence over ordinary ones. An empty result means there is nothing to
// start or stop; the control itself must not be null.
std::string FirstParticleName(CBaseGui* control) {
    if (!control->particlesManual.empty()) return control->particlesManual.front().emitterName;
    if (!control->particles.empty()) return control->particles.front().emitterName;
    return {};
}

}  // namespace

bool IsVisibleAndEnabled(const CBaseGui* control) { return control && control->IsVisible() && control->IsEnabled(); }

// Null when no profile is current, which GetTaskState turns into state 0.
TSaveLocation* TaskJournalSaveLocation() {
    Profile* profile = CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

CTaskDialog::CTaskDialog() = default;

CTaskDialog::~CTaskDialog() {
    DestroyMovie(openMovie);
    DestroyMovie(overrideMovie);
    DestroyStateImageMovies();
    // The event hub keeps this object's raw address, so its listeners must be gone before the
    // memory is; a later event would otherwise call into a destroyed journal.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    GetGuiHost().ReleaseAnimation(arrowAnimation, true);
}

CBaseGui* CTaskDialog::Clone() {
    auto* copy = new CTaskDialog();
    copy->CopyFrom(*this);
    CopyChildrenTo(copy);
    return copy;
}

// ---- data ----

bool CTaskDialog::LoadTasks(const std::string& path) {
    // Cleared before reading, so a failed load leaves no tasks rather than those of an earlier
    // file.
    tasks.clear();
    std::string text, reason;
    if (path.empty() || !ReadGameFileText(path.c_str(), &text)) {
        LogGame("Tasks file %s: it cannot be read", path.c_str());
        return false;
    }
    TaskFileHeader header;
    // Parsing fills locals, and the header is applied only after the whole text has parsed; a
    // malformed file changes no other setting.
    std::vector<TTaskDialogTask> read;
    if (!ParseTaskFile(text, header, read, &reason)) {
        LogGame("Tasks file %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    ApplyHeader(header);
    tasks = std::move(read);
    return true;
}

void CTaskDialog::ApplyHeader(const TaskFileHeader& header) {
    // Replaced on each successful load, whereas the check marks below come from the dialog's own
    // resources and are kept.
    taskResources = std::make_unique<ResourceManager>(header.resources.c_str());
    // Two names each, one per player: Open takes entry 0 when g_nCurrentPlayer is 0 and entry 1
    // otherwise.
    for (int i = 0; i < 2; ++i) {
        openMovieNames[i] = header.openMovies[i];
        receivedMovieNames[i] = header.receivedMovies[i];
    }
    waitForTaskButton = header.waitForTaskButton;
    strikeOut = header.strikeOut;
    // The first sprites found stay for the journal's life.
    if (resources && !checkSprite && !header.checkSprite.empty()) checkSprite = resources->GetSprite(header.checkSprite);
    if (resources && !checkOnSprite && !header.checkOnSprite.empty())
        checkOnSprite = resources->GetSprite(header.checkOnSprite);
    // A header without a page size leaves the present one. The value -1 has a meaning of its own
    // in GetTaskState.
    if (header.pageSize) pageSize = *header.pageSize;
    sortMode = header.sortMode;
}

bool CTaskDialog::LoadCollections(const std::string& path) {
    // Collections are read once; unlike the tasks, they stay as they are when the parameters are
    // read again.
    if (!collections.empty()) return true;
    std::string text, reason;
    if (!ReadGameFileText(path.c_str(), &text)) {
        LogGame("Collections file %s: it cannot be read", path.c_str());
        return false;
    }
    // Parsed into a local first, so a faulty file leaves the names, tokens and collections
    // untouched.
    TaskCollectionsFile file;
    if (!ParseTaskCollections(text, file, &reason)) {
        LogGame("Collections file %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        playerTextNames[i] = file.playerTextNames[i];
        titleTokens[i] = file.titleTokens[i];
    }
    titleName = file.titleName;
    collections = std::move(file.collections);
    // Runs after the move because it writes the control and sprite pointers into the stored
    // collections.
    ResolveCollectionParts();
    return true;
}

// Turns the names from the file into pointers. An empty name gives null without a lookup.
void CTaskDialog::ResolveCollectionParts() {
    for (TTaskDialogCollection& c : collections) {
        for (TTaskDialogCollectionText& t : c.texts) t.control = t.ctrlName.empty() ? nullptr : GetControl(t.ctrlName.c_str());
        for (TTaskDialogCollectionImage& image : c.images) {
            CBaseGui* control = image.ctrlName.empty() ? nullptr : GetControl(image.ctrlName.c_str());
            // Only a plain control can carry a collection image; one of another type is treated as
            // missing.
            image.control = control && control->guiType == kTypePlain ? control : nullptr;
            image.sprite = resources && !image.spriteName.empty() ? resources->GetSprite(image.spriteName) : nullptr;
        }
    }
}

// The first task of that name wins. The pointer leads into the tasks vector, so it must not be
// kept across LoadTasks.
const TTaskDialogTask* CTaskDialog::FindTask(const std::string& name) const {
    for (const TTaskDialogTask& task : tasks)
        if (task.resourceName == name) return &task;
    return nullptr;
}

int CTaskDialog::GetTaskState(const TTaskDialogTask& task) const {
    const TSaveLocation* save = TaskJournalSaveLocation();
    if (!save) return 0;
    const int state = save->GetCounter(task.resourceName, true);
    // Unless the page size is -1, state 3 is reported as 2. With page size 4 a counter of 3 gives
    // 2 and a counter of 1 stays 1; with page size -1 the 3 stays 3.
    return pageSize != -1 && state == 3 ? 2 : state;
}

// ---- set-up ----

bool CTaskDialog::LoadParams() {
    CBackGround::LoadParams();
    ClearAlpha();
    // The result is not checked: without a readable task file the journal still sets itself up,
    // only with no tasks.
    LoadTasks(GetParamValue("data_file"));
    LoadTaskStatePages(statusPages, GetParamValue("state_pages_data_file").c_str(), "data");
    LoadCollections(kCollectionsPath);
    // The parameters may be read again; the clicks must not be heard twice.
    const bool listening = GetEventManager().HasListenersOf(reinterpret_cast<uintptr_t>(this));
    if (!listening) RegisterListeners();
    // The value -1 marks an arrow animation not yet created, so reading the parameters again does
    // not make a second one.
    if (arrowAnimation == -1) {
        arrowAnimation = GetGuiHost().CreateAnimation("translate_arrow");
        GetGuiHost().PlayAnimation(arrowAnimation, true);
    }
    panelName = GetParamValue("task_state_panel_name");
    taskPanel = panelName.empty() ? nullptr : dynamic_cast<CXDialog*>(GetGuiHost().FindGuiObject(panelName));
    // The listening flag was taken before RegisterListeners ran, so it is still false on the first
    // pass. Asking the hub again here would find the listeners just added and leave the panel
    // unheard.
    if (taskPanel && !listening) Listen(0, kNoteDialogClosed, SenderOf(taskPanel), this, &OnPanelClosed);
    return true;
}

void CTaskDialog::RegisterListeners() {
    // The task button is looked up among all GUI objects, while the tabs and arrows below are the
    // journal's own controls.
    if (CBaseGui* button = GetGuiHost().FindGuiObject("TaskBtn")) Listen(0, kNoteClick, SenderOf(button), this, &OnTaskButton);
    const std::pair<const char*, HubCallback> children[] = {
        {"TaskBtnSwitch", &OnTasksTab}, {"NotesBtnSwitch", &OnNotesTab}, {"StatusBtnSwitch", &OnStatusTab},
        {"LeftTaskBtn", &OnLeftArrow},  {"RightTaskBtn", &OnRightArrow}, {"CloseBtn", &OnCloseButton}};
    // Children the layout does not have are skipped, so a journal may lack a tab or an arrow.
    for (const auto& [childName, callback] : children)
        if (CBaseGui* child = GetControl(childName)) Listen(0, kNoteClick, SenderOf(child), this, callback);
    // Here the journal is both sender and listener: it hears of the end of its own slides.
    Listen(0, kGuiNoteAtBasePosition, SenderOf(this), this, &OnAtBase);
    Listen(0, kGuiNoteAtSecondPosition, SenderOf(this), this, &OnAtSecond);
    Listen(1, kEventMovieEnded, kAnySender, this, &OnMovieEnded);
}

// ---- opening and closing ----

void CTaskDialog::OpenInGroup(int requested) {
    // The layout can name the tasks or the notes group. With another value or none, the group used
    // last stays.
    if (requested == kGroupByLayout) {
        const std::string layoutGroup = GetParamValue("default_group");
        if (layoutGroup == "EG_TASKS") group = kGroupTasks;
        else if (layoutGroup == "EG_NOTES") group = kGroupNotes;
    } else {
        group = requested;
    }
    StartOverrideAnimation();
    Open();
}

void CTaskDialog::Open() {
    if (LayoutUnread()) return;
    SetVisible(true);
    SetEnable(true);
    // An object still being dragged is let go before the journal covers the scene. The additional
    // game takes precedence over the main one when both exist.
    if (GetDraggedObject()) {
        CBaseGame* game = g_pAdditionalGame ? g_pAdditionalGame : g_pMainGame;
        if (game) game->CancelDrag();
    }
    CBaseGui* button = GetGuiHost().FindGuiObject("TaskBtn");
    if (button) {
        // The button's state is recorded before it is hidden at the end of this method; recorded
        // later, it would count as hidden.
        button->SaveGuiState(button->IsVisible() ? kMsgVisible : kMsgHide, nullptr);
        button->SaveGuiState(button->IsEnabled() ? kMsgEnable : kMsgDisable, nullptr);
    }
    ClearPage();
    // An unset parameter reads as 0: no blackout, and a hold time of 0, which runs out at the
    // first frame with a positive time step.
    blackoutOn = std::atoi(GetParamValue("black_blender").c_str()) != 0;
    blackoutAlpha = static_cast<float>(std::atof(GetParamValue("render_black_coeff").c_str()));
    blackoutSpeed = static_cast<float>(std::atof(GetParamValue("render_black_speed").c_str()));
    holdTimer = static_cast<float>(std::atof(GetParamValue("hold_timer").c_str()));
    showPending = true;
    arrowCursor = false;
    if (Profile* profile = CurrentProfile()) bonus = IsExtraProfileName(profile->m_wsName) ? 1 : 0;
    IMovieService* movies = GetMediaServices().movies;
    // A movie left from an earlier opening is used again, and the reset below starts it from the
    // beginning.
    if (!openMovie && movies) openMovie = movies->CreateMovie(openMovieNames[g_nCurrentPlayer != 0 ? 1 : 0]);
    if (openMovie) openMovie->Reset(false);
    SwitchPosition(true, false);
    if (button) button->SetVisible(false);
}

void CTaskDialog::SlideBack() { SwitchPosition(false, false); }

void CTaskDialog::OnPositionReached(bool back) {
    CBaseGui* closeButton = GetGuiHost().FindGuiObject("CloseBtn");
    // Arrival at the open position only brings out the close button; everything after this branch
    // belongs to closing.
    if (!back) {
        if (closeButton) closeButton->SetVisible(true);
        return;
    }
    SetVisible(false);
    SetEnable(false);
    if (closeButton) closeButton->SetVisible(false);
    CBaseGui* button = GetGuiHost().FindGuiObject("TaskBtn");
    if (button) button->SetVisible(true);
    // When a task change opened the journal, its closing enables the task button and starts the
    // button's particle effect, if it has one. UpdateShowPending stops that effect at the next
    // opening.
    if (openedByTaskChange && button) {
        button->OnMessage(Msg::InitWithCode(kMsgEnable));
        if (const std::string particle = FirstParticleName(button); !particle.empty())
            button->OnMessage(Msg::InitWithStrings(kMsgPlayParticleManual, particle, ""));
    }
    TutorialRecordDialogClosed("task_dialog");
    // Cleared last, because the branch above still reads it.
    openedByTaskChange = false;
}

// Takes the pointer by reference and leaves it null in each case, so a second call on the same
// movie does nothing.
void CTaskDialog::DestroyMovie(IMoviePlayer*& movie) {
    if (movie && GetMediaServices().movies) GetMediaServices().movies->DestroyMovie(movie);
    movie = nullptr;
}

void CTaskDialog::DestroyStateImageMovies() {
    // Each entry is bound by reference, so its stored pointer is nulled before the container is
    // emptied.
    for (auto& [control, movie] : stateImageMovies) DestroyMovie(movie);
    stateImageMovies.clear();
}

// ---- each frame ----

void CTaskDialog::UpdateInput(float dt) {
    // Movies are advanced before the pending page is looked at, and both come before the base
    // class handles input.
    UpdateTaskPanel(dt);
    UpdateOpenMovies(dt);
    if (showPending) UpdateShowPending(dt);
    CBackGround::UpdateInput(dt);
    // The darkening moves gradually towards its target while the journal is open, but drops to 0
    // at once when it is hidden or disabled.
    if (blackoutOn && IsVisibleAndEnabled(this)) ApproachAlpha(blackoutAlpha, blackoutSpeed);
    else CBlackBlender::alpha = 0;
    CBlackBlender::Update(dt);
}

void CTaskDialog::UpdateOpenMovies(float dt) {
    // An override movie replaces the opening one: while both exist, an unfinished opening movie is
    // destroyed instead of advanced. DestroyMovie nulls the pointer, which the tests below rely
    // on.
    if (openMovie && !openMovie->IsFinished()) {
        if (overrideMovie) DestroyMovie(openMovie);
        else openMovie->Update(dt);
    }
    if (overrideMovie && !overrideMovie->IsFinished()) overrideMovie->Update(dt);
    // Finished movies are released here, so UpdateOutsideClick can take a remaining pointer as a
    // movie still in progress. An opening movie that had finished beside an override goes one
    // update after the override.
    if (openMovie && openMovie->IsFinished() && !overrideMovie) DestroyMovie(openMovie);
    if (overrideMovie && overrideMovie->IsFinished()) DestroyMovie(overrideMovie);
}

void CTaskDialog::UpdateShowPending(float dt) {
    holdTimer -= dt;
    if (GetGuiHost().DebugEndObjectMovies()) {  // cheat mode with the skip key held
        DestroyMovie(openMovie);
        DestroyMovie(overrideMovie);
        holdTimer = 0;
    }
    // The timer has to fall below 0: a hold of 0.5 with steps of 0.2 goes 0.3, 0.1, -0.1 and lets
    // the page through on the third call.
    if (holdTimer >= 0) return;
    // Makes the steps below run once for each opening.
    showPending = false;
    TutorialRecordDialogShown("task_dialog");
    if (group == kGroupTasks) ShowTasks(-1);
    else if (group == kGroupNotes) ShowCollections();
    if (CBaseGui* button = GetGuiHost().FindGuiObject("TaskBtn")) {
        button->SetVisible(false);
        if (const std::string particle = FirstParticleName(button); !particle.empty())
            button->OnMessage(Msg::InitWithStrings(kMsgStopParticleManual, particle, ""));
    }
}

void CTaskDialog::Update(float dt) {
    UpdatePlayerTexts();
    UpdateOutsideClick();
    if (arrowCursor) GetGuiHost().UpdateAnimation(arrowAnimation, dt);
    // Only the first entry is advanced, so the movies over task images play one after another.
    // OnChildRendered removes the finished one, and the next entry then moves up.
    if (!stateImageMovies.empty()) stateImageMovies.begin()->second->Update(dt);
    CBackGround::Update(dt);
}

void CTaskDialog::UpdatePlayerTexts() {
    CBaseGui* first = playerTextNames[0].empty() ? nullptr : GetControl(playerTextNames[0].c_str());
    CBaseGui* second = playerTextNames[1].empty() ? nullptr : GetControl(playerTextNames[1].c_str());
    Profile* profile = CurrentProfile();
    // In an extra profile both texts are hidden. Otherwise exactly one is wanted: the first for
    // player 0, the second for any other. Without a profile the player number alone decides.
    const bool bonusChapter = profile && IsExtraProfileName(profile->m_wsName);
    if (first) first->SetVisible(!bonusChapter && g_nCurrentPlayer == 0);
    if (second) second->SetVisible(!bonusChapter && g_nCurrentPlayer != 0);
}

void CTaskDialog::UpdateOutsideClick() {
    auto* main = dynamic_cast<CBackGround*>(GetControl("MainTaskBackGround"));
    if (!main || main->guiType != kTypePlain) return;
    // State 1 is the notes look of the background and state 0 serves the other groups; a
    // background with a single state is left alone.
    if (main->states.size() > 1) main->SetState(group == kGroupNotes ? 1 : 0);
    float x = 0, y = 0;
    GetGuiHost().GetMousePos(&x, &y);
    // Inside the journal's background the ordinary cursor applies and a press is no request to
    // close.
    if (main->HitTestPoint(x, y)) {
        arrowCursor = false;
        return;
    }
    // While an opening or override movie exists, a press outside does not close the journal.
    if (openMovie || overrideMovie) return;
    arrowCursor = true;
    if (!GetGuiHost().LeftButtonPressed() || !IsVisibleAndEnabled(this)) return;
    // The closing sound is optional: without a name or a sound service the journal slides back
    // silently.
    if (const std::string sound = GetSoundParam("sound_close"); !sound.empty())
        if (ISoundService* service = GetMediaServices().sound) service->Play(sound, false, sound.c_str());
    SlideBack();
}

void CTaskDialog::Render() {
    CBlackBlender::Render();
    // The journal itself stays undrawn during the hold time, leaving only the darkening and the
    // movies. Movies come after it and so lie on top.
    if (holdTimer <= 0) CBackGround::Render();
    const engVector origin{0, 0};
    if (openMovie && !openMovie->IsFinished()) openMovie->RenderAt(origin, nullptr);
    if (overrideMovie && !overrideMovie->IsFinished()) overrideMovie->RenderAt(origin, nullptr);
    const auto& modal = GetGuiManager().ModalList();
    // When a modal dialog is listed, the journal gives up the arrow cursor, so it does not claim
    // the cursor above that dialog.
    if (!modal.empty() && modal.front()) arrowCursor = false;
    if (CurrentProfile() && arrowCursor) GetGuiHost().SetGameCursor(kArrowCursor, kArrowCursorAngle, true);
}

void CTaskDialog::OnChildRendered(CBaseGui* child) {
    CBackGround::OnChildRendered(child);
    bool removed = false;
    // The iterator moves on by itself only for entries that stay; erase returns the next one, so
    // no entry is skipped or used after its removal.
    for (auto it = stateImageMovies.begin(); it != stateImageMovies.end();) {
        if (it->first != child) {
            ++it;
            continue;
        }
        IMoviePlayer* movie = it->second;
        // Drawn after the base class call, so the movie lies over the child it belongs to, at that
        // child's position.
        movie->RenderAt(child->position, nullptr);
        if (!movie->IsFinished()) {
            ++it;
            continue;
        }
        DestroyMovie(it->second);
        it = stateImageMovies.erase(it);
        removed = true;
    }
    // The next animation starts only after the loop, so whatever it changes in the container
    // cannot disturb the iteration.
    if (removed) StartNextReceivedAnimation();
}

// ---- the announce walk's step ----

bool AnnounceToTaskJournal(const std::string& name, float number) {
    auto* journal = dynamic_cast<CTaskDialog*>(GetGuiHost().FindGuiObject("task_dialog"));
    // False tells the caller that the journal did not take the name, either because there is no
    // journal or because the name is not classed as a task. True means OnStateResource has
    // received the new number.
    if (!journal || journal->ClassifyResourceName(name) != CTaskDialog::kResourceTask) return false;
    journal->OnStateResource(name, number);
    return true;
}

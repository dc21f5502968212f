// The task journal's pages: the task list with its slots and paging, the collections of the notes
// group and the status pages, with the tabs, the title and the arrows.
#include <algorithm>
#include <string>

#include "core/MediaServices.h"
#include "dialogs/TaskDialog.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "gui/Button.h"
#include "gui/Interface.h"
#include "gui/TextBox.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"

namespace {

constexpr int kPressedLook = 2;
constexpr int kLastSlot = 9;  // slots are filled from 1; page sizes above this count as it

bool IsPlain(const CBaseGui* control) { return control && control->guiType == CTaskDialog::kTypePlain; }
CTextBox* AsTextBox(CBaseGui* control) {
    return control && control->guiType == CTaskDialog::kTypeTextBox ? dynamic_cast<CTextBox*>(control) : nullptr;
}

// Puts the slot number in place of "%d": "task_name_%d" with slot 3 becomes "task_name_3". The
// pattern must contain "%d", since replace throws std::out_of_range for the position a failed find
// returns.
std::string SlotName(const char* pattern, int slot) {
    std::string out = pattern;
    out.replace(out.find("%d"), 2, std::to_string(slot));
    return out;
}

void HideWithText(CBaseGui* control) {
    if (!control) return;
    control->SetText(L"");
    control->SetVisible(false);
}

void HidePicture(CBaseGui* control) {
    if (!IsPlain(control)) return;
    control->ClearStates();
    control->SetVisible(false);
}

// The sprite of the layout's resources at its first state and frame, shown; an unknown name
// changes nothing and answers false.
bool ShowSprite(CBaseGui* control, Sprite* sprite) {
    if (!control || !sprite) return false;
    control->SetSprite(sprite);
    control->SetVisible(true);
    return true;
}

Sprite* LayoutSprite(const CBaseGui* journal, const std::string& name) {
    return journal->resources && !name.empty() ? journal->resources->GetSprite(name) : nullptr;
}

void SetEnabled(CBaseGui* control, bool on) {
    if (control) control->SetEnable(on);
}

// Both arrows stay visible while a group is paged; the end of the list shows as a disabled arrow,
// not a missing one. ClearPage is what hides them.
void ShowArrows(CBaseGui* left, CBaseGui* right, bool leftOn, bool rightOn) {
    for (CBaseGui* arrow : {left, right})
        if (arrow) arrow->SetVisible(true);
    SetEnabled(left, leftOn);
    SetEnabled(right, rightOn);
}

int CounterOrder(const std::string& name) {
    const TSaveLocation* save = TaskJournalSaveLocation();
    return save ? save->GetCounterExtra(name) : 0;
}

int SavedCount(const std::string& name) {
    const TSaveLocation* save = TaskJournalSaveLocation();
    return save ? save->GetCounter(name, true) : 0;
}

bool ExtraProfile() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile && IsExtraProfileName(profile->m_wsName);
}

// The status page's state shown, null when its index is outside the states.
const TTaskDialogPage* ShownState(const TTaskDialogStatesPage& page) {
    // default_state comes from a saved count in ShowStatusPages, so it can lie past the last
    // state; the range test turns that into a page without content instead of a read outside the
    // vector.
    const int index = page.default_state;
    return index >= 0 && index < static_cast<int>(page.states.size()) ? &page.states[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void TTaskDialogCollection::ShowTexts(bool show) {
    for (const TTaskDialogCollectionText& t : texts) {
        CBaseGui* control = t.control;
        if (!control) continue;
        if (!show) {
            control->SetText(L"");
            control->SetRotation(0);
            control->SetVisible(false);
            continue;
        }
        control->SetFont(t.font);
        control->SetStyleFlags(t.style);
        control->SetPosition(t.x, t.y);
        control->SetScale(t.controlScale);
        // The casts cut the fraction off: a width of 120.7 becomes 120.
        control->SetSize(static_cast<float>(static_cast<int>(t.width)), static_cast<float>(static_cast<int>(t.height)));
        if (CTextBox* box = AsTextBox(control)) box->SetTextScale(t.textScale);
        // The control may still carry the angle of a text shown before, so it is set upright for
        // the new text and turned to its own angle afterwards.
        control->SetRotation(0);
        control->SetText(GetLocalization().GetText(t.textToken.c_str()));
        control->SetRotation(t.angle);
        control->SetVisible(true);
    }
}

void TTaskDialogCollection::ShowImages(bool show) {
    for (const TTaskDialogCollectionImage& image : images) {
        CBaseGui* control = image.control;
        if (!control) continue;
        if (!show) {
            HidePicture(control);
            continue;
        }
        control->SetPosition(image.x, image.y);
        if (image.sprite) control->SetSprite(image.sprite);
        control->SetVisible(true);
    }
}

// The show methods of the three groups start here, so a page begins with the controls of every
// group emptied, whichever was open before. It reads collections, statusPages and each
// default_state to find the controls, so it has to run before those are changed or cleared;
// controls of an entry already removed would be missed.
void CTaskDialog::ClearPage() {
    // slotTasks holds pointers into tasks, so it must not outlive a change that moves or removes
    // the tasks.
    slotTasks.clear();
    DestroyStateImageMovies();
    for (TTaskDialogCollection& c : collections) {
        c.ShowTexts(false);
        c.ShowImages(false);
    }
    for (const TTaskDialogStatesPage& page : statusPages)
        if (const TTaskDialogPage* state = ShownState(page)) ClearStatusState(page, *state);
    for (const char* arrow : {"LeftTaskBtn", "RightTaskBtn"})
        if (CBaseGui* control = GetControl(arrow)) control->SetVisible(false);
    if (CBaseGui* groupImage = GetControl("task_group_image")) groupImage->ClearStates();
    for (int slot = 0; slot <= kLastSlot; ++slot) {
        HideWithText(GetControl(SlotName("task_name_%d", slot).c_str()));
        HideWithText(GetControl(SlotName("task_description_%d", slot).c_str()));
        HidePicture(GetControl(SlotName("task_state_image_%d", slot).c_str()));
        HidePicture(GetControl(SlotName("task_image_%d", slot).c_str()));
    }
}

void CTaskDialog::ClearStatusState(const TTaskDialogStatesPage&, const TTaskDialogPage& state) {
    for (const TTextBoxParams& t : state.text_list) HideWithText(GetControl(t.ctrl_name.c_str()));
    for (const TVideoParams& v : state.video_list)
        if (CBaseGui* control = GetControl(v.ctrl_name.c_str())) {
            control->ClearMovies();
            control->SetVisible(true);
        }
    for (const TBackgroundCtrlParams& b : state.image_list) HidePicture(GetControl(b.ctrl_name.c_str()));
}

void CTaskDialog::SetTitle(int tokenIndex) {
    if (CBaseGui* title = titleName.empty() ? nullptr : GetControl(titleName.c_str()))
        title->SetText(GetLocalization().GetText(titleTokens[tokenIndex].c_str()));
}

// The active group's tab is disabled and pressed and comes after the other of the tasks and notes
// tabs in the control list; the other tabs are enabled.
void CTaskDialog::SetTabs(int activeGroup) {
    // The tabs stand in the order of the group constants, so activeGroup - kGroupTasks is the
    // index: kGroupNotes (3) gives 1. The method takes the groups 2 to 4; kGroupByLayout (1) would
    // give -1 at the swap below.
    CBaseGui* tabs[3] = {GetControl("TaskBtnSwitch"), GetControl("NotesBtnSwitch"), GetControl("StatusBtnSwitch")};
    for (int i = 0; i < 3; ++i) {
        CBaseGui* tab = tabs[i];
        if (!tab) continue;
        const bool active = i == activeGroup - kGroupTasks;
        tab->SetEnable(!active);
        if (active && tab->guiType == CTaskDialog::kTypeButton)
            if (auto* button = dynamic_cast<CButton*>(tab)) button->SetButtonState(kPressedLook);
    }
    if (activeGroup == kGroupStatus || !tabs[0] || !tabs[1]) return;
    CInterface* list = GetChildInterface();
    if (!list) return;
    CBaseGui* active = tabs[activeGroup - kGroupTasks];
    CBaseGui* other = tabs[activeGroup == kGroupTasks ? 1 : 0];
    if (list->IndexOf(active) < list->IndexOf(other)) list->SwapControls(active, other);
}

// Tasks in state 1 are open, those in state 2 completed, and other states are left out. With
// sortMode 0 both kinds keep the order of tasks; with 1 the completed ones move behind the open
// ones: A, B, C, D in states 2, 1, 2, 1 list as A, B, C, D or as B, D, A, C. Another sortMode or
// no saved state gives an empty list. The pointers lead into tasks.
std::vector<const TTaskDialogTask*> CTaskDialog::ListedTasks() const {
    std::vector<const TTaskDialogTask*> out;
    if (!TaskJournalSaveLocation() || (sortMode != 0 && sortMode != 1)) return out;
    std::vector<const TTaskDialogTask*> completed;
    for (const TTaskDialogTask& task : tasks) {
        if (task.player != g_nCurrentPlayer || task.location != bonus) continue;
        const int state = GetTaskState(task);
        if (state == 1 || (state == 2 && sortMode == 0)) out.push_back(&task);
        else if (state == 2) completed.push_back(&task);
    }
    out.insert(out.end(), completed.begin(), completed.end());
    return out;
}

void CTaskDialog::ShowTasks(int page) {
    ClearPage();
    SetTitle(0);
    SetTabs(kGroupTasks);
    const std::vector<const TTaskDialogTask*> listed = ListedTasks();
    const int count = static_cast<int>(listed.size());
    int first = 0, end = count;
    // The slots end at 9, so a larger page size counts as 9.
    const int size = std::min(pageSize, kLastSlot);
    if (size >= 1) {
        const int lastPage = count == 0 ? 0 : (count - 1) / size;
        // A page outside the range goes to the last one, and so does a negative page. With 20
        // tasks and a size of 9, lastPage is 19 / 9 = 2; page 2 covers indexes 18 and 19, and page
        // 3 is turned into 2.
        taskPage = page >= 0 && page <= lastPage ? page : lastPage;
        first = size * taskPage;
        end = std::min(size * (taskPage + 1), count);
        ShowArrows(GetControl("LeftTaskBtn"), GetControl("RightTaskBtn"), taskPage > 0, taskPage < lastPage);
    } else {
        // A pageSize below 1, such as the initial -1, means no paging: at most the first nine
        // tasks are shown, taskPage keeps its value and the arrows stay hidden from ClearPage.
        end = std::min(count, kLastSlot);
    }
    int slot = 1;
    for (int i = first; i < end; ++i) ShowTaskInSlot(slot++, *listed[static_cast<size_t>(i)]);
    StartNextReceivedAnimation();
}

void CTaskDialog::ShowTaskInSlot(int slot, const TTaskDialogTask& task) {
    slotTasks[slot] = &task;
    const int state = GetTaskState(task);
    if (CBaseGui* name = GetControl(SlotName("task_name_%d", slot).c_str())) {
        name->SetText(task.name);
        name->SetVisible(true);
    }
    if (CBaseGui* description = GetControl(SlotName("task_description_%d", slot).c_str())) {
        description->SetText(task.description);
        description->SetVisible(true);
        // With strikeOut set, strike is written for both states, so a box that last held a
        // completed task is reset for an open one.
        if (CTextBox* box = AsTextBox(description); box && strikeOut) box->strike = state == 2;
    }
    // One picture serves the whole page: the slots are filled in order, so the last task with a
    // known groupImageName decides it.
    ShowSprite(GetControl("task_group_image"), LayoutSprite(this, task.groupImageName));
    ShowSprite(GetControl(SlotName("task_image_%d", slot).c_str()), LayoutSprite(this, task.imageName));
    CBaseGui* check = GetControl(SlotName("task_state_image_%d", slot).c_str());
    if (IsPlain(check)) {
        ShowSprite(check, checkSprite);
        // checkSprite goes first, so a completed task keeps it when the layout gave no
        // checkOnSprite.
        if (state == 2) ShowSprite(check, checkOnSprite);
    }
}

void CTaskDialog::ShowCollections() {
    ClearPage();
    SetTitle(1);
    SetTabs(kGroupNotes);
    if (!TaskJournalSaveLocation()) {
        collections.clear();
        return;
    }
    const bool extra = ExtraProfile();
    // Opened needs a saved count of at least 1 and a bonus flag that matches the kind of profile.
    // The flags must be set before OrderOpenedEntries, whose predicate reads them.
    for (TTaskDialogCollection& c : collections) c.opened = SavedCount(c.name) >= 1 && c.bonus == extra;
    collectionPage = OrderOpenedEntries(
        collections, [](const TTaskDialogCollection& c) { return c.opened; },
        [](const TTaskDialogCollection& c) { return CounterOrder(c.name); });
    ShowCollectionPage(collectionPage);
}

void CTaskDialog::ShowCollectionPage(int index) {
    // All collections are hidden before one is drawn, because several may use the same controls,
    // and hiding them later would blank the texts just set.
    for (TTaskDialogCollection& c : collections) {
        c.ShowTexts(false);
        c.ShowImages(false);
    }
    const int count = static_cast<int>(collections.size());
    if (count > 0) {
        index = std::clamp(index, 0, count - 1);
        collections[static_cast<size_t>(index)].ShowTexts(true);
        collections[static_cast<size_t>(index)].ShowImages(true);
    }
    collectionPage = index;
    // The right arrow looks one entry ahead, so it leads through the opened collections only while
    // they stand next to each other in the vector.
    const bool nextOpened = index + 1 < count && collections[static_cast<size_t>(index + 1)].opened;
    ShowArrows(GetControl("LeftTaskBtn"), GetControl("RightTaskBtn"), index > 0, nextOpened);
}

void CTaskDialog::ShowStatusPages() {
    ClearPage();
    SetTabs(kGroupStatus);
    if (!TaskJournalSaveLocation()) {
        statusPages.clear();
        return;
    }
    // The erase shifts the indexes, so it comes before the ordering that yields the first page. A
    // location of -1 fits every location.
    std::erase_if(statusPages, [&](const TTaskDialogStatesPage& p) { return p.location != -1 && p.location != bonus; });
    for (TTaskDialogStatesPage& page : statusPages) {
        const int v = SavedCount(page.resource_name);
        page.opened = v >= 1;
        // The saved count is one above the state index: a count of 3 shows states[2]. A page that
        // is not opened keeps the default_state it had.
        if (page.opened) page.default_state = v - 1;
    }
    const int first = OrderOpenedEntries(
        statusPages, [](const TTaskDialogStatesPage& p) { return p.opened; },
        [](const TTaskDialogStatesPage& p) { return CounterOrder(p.resource_name); });
    ShowStatusPage(first);
}

void CTaskDialog::ShowStatusPage(int index) {
    // The loops cover every state of every page, not just the shown one, because default_state may
    // have changed since the last drawing and no longer tells which controls are in use.
    for (const TTaskDialogStatesPage& page : statusPages)
        for (const TTaskDialogPage& state : page.states) {
            for (const TTextBoxParams& t : state.text_list)
                if (CTextBox* box = AsTextBox(GetControl(t.ctrl_name.c_str()))) {
                    box->SetText(L"");
                    box->SetRotation(0);
                    box->SetVisible(false);
                }
            for (const TBackgroundCtrlParams& b : state.image_list) HidePicture(GetControl(b.ctrl_name.c_str()));
            for (const TVideoParams& v : state.video_list)
                if (CBaseGui* control = GetControl(v.ctrl_name.c_str())) control->ClearMovies();
        }
    const int count = static_cast<int>(statusPages.size());
    // An index outside the list still clears the controls and disables both arrows, but statusPage
    // keeps its earlier value.
    const bool valid = index >= 0 && index < count;
    if (valid) {
        statusPage = index;
        if (const TTaskDialogPage* state = ShownState(statusPages[static_cast<size_t>(index)])) {
            for (const TTextBoxParams& t : state->text_list)
                if (CTextBox* box = AsTextBox(GetControl(t.ctrl_name.c_str()))) {
                    box->ApplyTextBoxParams(t);
                    box->SetVisible(true);
                }
            IMovieService* movies = GetMediaServices().movies;
            for (const TVideoParams& v : state->video_list) {
                CBaseGui* control = GetControl(v.ctrl_name.c_str());
                IMoviePlayer* movie = control && movies ? movies->CreateMovie(v.video) : nullptr;
                if (!movie) continue;
                control->AddMovie(movie, false);
                // back() is taken as the movie just added, so nothing that adds another movie to
                // the control may come between AddMovie and this line.
                control->ownMovies.back()->ref.SetOffset(v.delta);
                control->SetVisible(true);
            }
            for (const TBackgroundCtrlParams& b : state->image_list) {
                CBaseGui* control = GetControl(b.ctrl_name.c_str());
                if (!IsPlain(control)) continue;
                control->SetSpriteByName(b.image_spt, true);
                control->SetVisible(true);
            }
        }
    }
    const bool nextOpened = valid && index + 1 < count && statusPages[static_cast<size_t>(index + 1)].opened;
    ShowArrows(GetControl("LeftTaskBtn"), GetControl("RightTaskBtn"), valid && index >= 1, nextOpened);
}

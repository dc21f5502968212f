// The task journal's three data files as records: the tasks file (its header settings and one
// record per task with the task panel's settings per state), the status pages file (bound records)
// and the collections file, with their parsers over texts in memory, and the iteration request
// text that a closing task panel hands to the running game.
#pragma once
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/InterfaceRecords.h"
#include "xml/Binding.h"

class CBaseGui;
class Sprite;

// One task of the tasks file; its resource name is also the name of its counter.
struct TTaskDialogTask {
    std::string resourceName;
    std::wstring name;         // localised when the file is read
    std::wstring description;  // localised when the file is read
    std::string imageName;
    int player = 0;
    int location = 0;  // 0 the main game, 1 the bonus chapter
    std::string groupImageName;
    int dialogMask = 0;  // bit n: announced in state n, the journal opens
    int panelMask = 0;   // bit n: announced in state n, the task panel shows it
    std::vector<int> autoCloseStates;
    // Per state id.
    std::map<int, std::string> overrideAnimations;
    std::map<int, std::vector<TTextBoxParams>> panelTexts;
    std::map<int, std::vector<TBackgroundCtrlParams>> panelPictures;
    std::map<int, std::vector<std::string>> iteratedObjects;
};

// The settings of the tasks file's root "Tasks".
struct TaskFileHeader {
    std::string resources;
    std::string openMovies[2];      // player 1 ("Open_movie_0" or "Open_movie"), player 2
    std::string receivedMovies[2];  // "task_recieved_movie_p1", "_p2"
    bool waitForTaskButton = false;
    bool strikeOut = false;
    std::string checkSprite;
    std::string checkOnSprite;
    std::optional<int> pageSize;  // only when the element's text is not empty
    int sortMode = 0;
};

// False, with the reason, for a text that is not XML or lacks "Tasks" or its "Resources"; then
// neither output is touched. Else the tasks replace `tasks`.
bool ParseTaskFile(std::string_view text, TaskFileHeader& header, std::vector<TTaskDialogTask>& tasks,
                   std::string* reason);

// --- the status pages file (root "data") ---
struct TTaskDialogPage {
    std::vector<TTextBoxParams> text_list;
    std::vector<TBackgroundCtrlParams> image_list;
    std::vector<TVideoParams> video_list;
};

struct TTaskDialogStatesPage {
    std::string resource_name;
    int location = -1;  // -1 both chapters, 0 the main game, 1 the bonus chapter
    std::vector<TTaskDialogPage> states;
    int default_state = -1;  // index into states of the state shown
    bool opened = false;     // not read from the file
};

struct TTaskDialogStatePages {
    std::vector<TTaskDialogStatesPage> states_pages;
};

CORVANE_XML_RECORD(TTaskDialogPage, "state");
CORVANE_XML_RECORD(TTaskDialogStatesPage, "page");
CORVANE_XML_RECORD(TTaskDialogStatePages, nullptr);

// Fills `pages` from the status pages file at `path` (root `root`); false, pages untouched, when
// the file cannot be read or lacks the root.
bool LoadTaskStatePages(std::vector<TTaskDialogStatesPage>& pages, const char* path, const char* root);

// --- the collections file ---
struct TTaskDialogCollectionText {
    std::string ctrlName;
    CBaseGui* control = nullptr;  // the journal's child, null when the name names none
    std::string textToken;
    std::string font;
    std::string style;
    float x = 0, y = 0;
    float width = 0, height = 0;
    float angle = 0;  // radians
    float controlScale = 1;
    float textScale = 1;
};

struct TTaskDialogCollectionImage {
    std::string ctrlName;
    CBaseGui* control = nullptr;  // kept only for a plain background control
    std::string spriteName;
    Sprite* sprite = nullptr;     // the layout's
    float x = 0, y = 0;
};

struct TTaskDialogCollection {
    std::string name;  // also the name of its counter
    bool bonus = false;
    bool opened = false;
    std::vector<TTaskDialogCollectionText> texts;
    std::vector<TTaskDialogCollectionImage> images;

    void ShowTexts(bool show);
    void ShowImages(bool show);
};

struct TaskCollectionsFile {
    std::string playerTextNames[2];  // "TextControls" "player1", "player2"
    std::string titleName;           // "TaskNotesCtrl"
    std::string titleTokens[2];      // its "token_task", "token_notes"
    std::vector<TTaskDialogCollection> collections;
};

// False, with the reason, for a text that is not XML or has no "Collections" root.
bool ParseTaskCollections(std::string_view text, TaskCollectionsFile& out, std::string* reason);

// --- iteration requests: "object:step;game|skip" ---
struct TaskIterationRequest {
    std::string object;
    int step = 0;  // the way the object iterates, handed on as it stands
    int game = 0;
    bool skip = false;
};

// False for a text that lacks ":", then ";", then "|".
bool ParseIterationRequest(const std::string& text, TaskIterationRequest& out);

// The opened entries first, by ascending order value (entries with equal values keep their
// previous order, so none is lost), then the others in their previous order. Answers the index of
// the last opened entry (the highest order value), or 0 when none is opened.
template <class T, class Opened, class OrderOf>
int OrderOpenedEntries(std::vector<T>& entries, Opened opened, OrderOf orderOf) {
    std::stable_partition(entries.begin(), entries.end(), opened);
    const auto firstClosed = std::find_if_not(entries.begin(), entries.end(), opened);
    std::stable_sort(entries.begin(), firstClosed,
                     [&](const T& a, const T& b) { return orderOf(a) < orderOf(b); });
    const int openedCount = static_cast<int>(firstClosed - entries.begin());
    return openedCount > 0 ? openedCount - 1 : 0;
}

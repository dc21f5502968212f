/*
 * Connects class names, as strings, with functions that create the dialogs. RegisterDialogClasses
 * hands the control factory one pair after another; no dialog is built at that time, only later
 * when a stored function is called. A dialog missing here cannot be created through these entries,
 * so a new class needs its header above and a line in the function.
 */
#include "dialogs/DialogClasses.h"

#include "dialogs/BBTDialog.h"
#include "dialogs/CinemaDialog.h"
#include "dialogs/CollectionInfoDialog.h"
#include "dialogs/ComicsDialog.h"
#include "dialogs/Credits.h"
#include "dialogs/DialogsDialog.h"
#include "dialogs/DifficultyDialogs.h"
#include "dialogs/DlgOpenPicture.h"
#include "dialogs/DossierDialog.h"
#include "dialogs/ExpandingDialog.h"
#include "dialogs/GetObjectDialog.h"
#include "dialogs/GlobalHelpDialog.h"
#include "dialogs/HelpDialog.h"
#include "dialogs/PlayGameConfirmDialogs.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/ProfileNameDialogs.h"
#include "dialogs/Quiz.h"
#include "dialogs/RateGameDialog.h"
#include "dialogs/RecordsDialog.h"
#include "dialogs/SettingDialog.h"
#include "dialogs/ShowAllGameDialog.h"
#include "dialogs/StrategyGuide.h"
#include "dialogs/TaskDialog.h"
#include "dialogs/TaskInfoDialog.h"
#include "dialogs/TitleGame.h"
#include "dialogs/Viewer.h"
#include "dialogs/WidgetNotepad.h"
#include "gui/GuiFactory.h"

namespace {
// Each class gets its own instance of this function, and they share one signature without
// parameters, which is what allows them to be registered in the same way. T must have a default
// constructor and derive from CBaseGui, or the registration does not compile.
template <class T>
CBaseGui* MakeDialog() {
    // The object comes as a plain pointer and nothing here keeps it, so it is left to whoever
    // called the function.
    return new T();
}
}  // namespace

void RegisterDialogClasses() {
    // The name is a plain string that the compiler does not compare with the type beside it, so it
    // has to be spelled exactly: this one, like Viewer, Notepad and Quiz, has no C prefix, while
    // most others do.
    RegisterGuiClass("GetObjectDialog", &MakeDialog<GetObjectDialog>);
    RegisterGuiClass("CDlgOpenPicture", &MakeDialog<CDlgOpenPicture>);
    RegisterGuiClass("CBBTDialog", &MakeDialog<CBBTDialog>);
    RegisterGuiClass("CHelpDialog", &MakeDialog<CHelpDialog>);
    RegisterGuiClass("CTitleGame", &MakeDialog<CTitleGame>);
    // The main menu's player dialogs.
    RegisterGuiClass("CProfileDialog", &MakeDialog<CProfileDialog>);
    RegisterGuiClass("CNewProfileDialog", &MakeDialog<CNewProfileDialog>);
    RegisterGuiClass("CEditProfileDialog", &MakeDialog<CEditProfileDialog>);
    RegisterGuiClass("CPlayGameConfirmDialog", &MakeDialog<CPlayGameConfirmDialog>);
    RegisterGuiClass("CPlayGameConfirmDialogExtra", &MakeDialog<CPlayGameConfirmDialogExtra>);
    RegisterGuiClass("CSettingDialog", &MakeDialog<CSettingDialog>);
    RegisterGuiClass("CCustomDifficultyDialog", &MakeDialog<CCustomDifficultyDialog>);
    RegisterGuiClass("CChangeDifficultyDialog", &MakeDialog<CChangeDifficultyDialog>);
    RegisterGuiClass("CRecordsDialog", &MakeDialog<CRecordsDialog>);
    // The notepad and the dossier pop-up.
    RegisterGuiClass("CGlobalHelpDialog", &MakeDialog<CGlobalHelpDialog>);
    RegisterGuiClass("CDossierDialog", &MakeDialog<CDossierDialog>);
    // Conversations, comics, credits and the tape dialog.
    RegisterGuiClass("CDialogsDialog", &MakeDialog<CDialogsDialog>);
    RegisterGuiClass("CComicsDialog", &MakeDialog<CComicsDialog>);
    RegisterGuiClass("CCredits", &MakeDialog<CCredits>);
    RegisterGuiClass("CinemaDialog", &MakeDialog<CinemaDialog>);
    // The task journal.
    RegisterGuiClass("CTaskDialog", &MakeDialog<CTaskDialog>);
    // The picture viewer, the expanding dialog, the rate-the-game dialog and the task card.
    RegisterGuiClass("Viewer", &MakeDialog<Viewer>);
    RegisterGuiClass("Notepad", &MakeDialog<Notepad>);
    RegisterGuiClass("CExpandingDialog", &MakeDialog<CExpandingDialog>);
    RegisterGuiClass("CRateGameDialog", &MakeDialog<CRateGameDialog>);
    RegisterGuiClass("CTaskInfoDialog", &MakeDialog<CTaskInfoDialog>);
    // The strategy guide, the quiz, the collection views and the game selector.
    RegisterGuiClass("CStrategyGuide", &MakeDialog<CStrategyGuide>);
    RegisterGuiClass("CShowAllGameDialog", &MakeDialog<CShowAllGameDialog>);
    RegisterGuiClass("CCollectionInfoDialog", &MakeDialog<CCollectionInfoDialog>);
    RegisterGuiClass("Quiz", &MakeDialog<Quiz>);
}

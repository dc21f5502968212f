#include "dialogs/DialogClasses.h"

#include "dialogs/BBTDialog.h"
#include "dialogs/DlgOpenPicture.h"
#include "dialogs/GetObjectDialog.h"
#include "dialogs/HelpDialog.h"
#include "dialogs/TitleGame.h"
#include "gui/GuiFactory.h"

namespace {
template <class T>
CBaseGui* MakeDialog() {
    return new T();
}
}  // namespace

void RegisterDialogClasses() {
    RegisterGuiClass("GetObjectDialog", &MakeDialog<GetObjectDialog>);
    RegisterGuiClass("CDlgOpenPicture", &MakeDialog<CDlgOpenPicture>);
    RegisterGuiClass("CBBTDialog", &MakeDialog<CBBTDialog>);
    RegisterGuiClass("CHelpDialog", &MakeDialog<CHelpDialog>);
    RegisterGuiClass("CTitleGame", &MakeDialog<CTitleGame>);
}

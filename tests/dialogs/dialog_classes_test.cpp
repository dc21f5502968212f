// The dialog classes join the control factory under their names; a layout naming them gets them.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "dialogs/BBTDialog.h"
#include "dialogs/DialogClasses.h"
#include "dialogs/DifficultyDialogs.h"
#include "dialogs/DlgOpenPicture.h"
#include "dialogs/DossierDialog.h"
#include "dialogs/GetObjectDialog.h"
#include "dialogs/GlobalHelpDialog.h"
#include "dialogs/HelpDialog.h"
#include "dialogs/PlayGameConfirmDialogs.h"
#include "dialogs/ProfileDialog.h"
#include "dialogs/ProfileNameDialogs.h"
#include "dialogs/RecordsDialog.h"
#include "dialogs/SettingDialog.h"
#include "dialogs/TaskDialog.h"
#include "dialogs/TitleGame.h"
#include "gui/GuiFactory.h"

namespace {

// Registers the dialog classes, then makes a control from each name in a table and compares its
// run-time type with the expected one. Registration has to come first, since the factory finds the
// classes by these names. Each control made is handed back to DeleteControl before the next is
// created. The task journal is checked apart from the table because the check on guiType does not
// apply to it.
TEST(DialogClasses, EachClassIsMadeByItsName) {
    RegisterDialogClasses();
    const struct {
        const char* name;
        const std::type_info& type;
    } rows[] = {{"GetObjectDialog", typeid(GetObjectDialog)}, {"CDlgOpenPicture", typeid(CDlgOpenPicture)},
                {"CBBTDialog", typeid(CBBTDialog)},           {"CHelpDialog", typeid(CHelpDialog)},
                {"CTitleGame", typeid(CTitleGame)},
                {"CProfileDialog", typeid(CProfileDialog)},
                {"CNewProfileDialog", typeid(CNewProfileDialog)},
                {"CEditProfileDialog", typeid(CEditProfileDialog)},
                {"CPlayGameConfirmDialog", typeid(CPlayGameConfirmDialog)},
                {"CPlayGameConfirmDialogExtra", typeid(CPlayGameConfirmDialogExtra)},
                {"CSettingDialog", typeid(CSettingDialog)},
                {"CCustomDifficultyDialog", typeid(CCustomDifficultyDialog)},
                {"CChangeDifficultyDialog", typeid(CChangeDifficultyDialog)},
                {"CRecordsDialog", typeid(CRecordsDialog)},
                {"CGlobalHelpDialog", typeid(CGlobalHelpDialog)},
                {"CDossierDialog", typeid(CDossierDialog)}};
    for (const auto& row : rows) {
        CBaseGui* made = CreateGuiByClassName(row.name);
        // Dereferencing a null pointer inside typeid throws std::bad_typeid, so a missing name has
        // to stop the test here.
        ASSERT_NE(made, nullptr) << row.name;
        // typeid on the object gives its dynamic type and compares exactly: a base or a derived
        // class registered under the name would fail, where a dynamic_cast could let a derived one
        // through.
        EXPECT_EQ(typeid(*made), row.type) << row.name;
        EXPECT_EQ(made->guiType, 2) << "a dialog";
        CBaseGui::DeleteControl(made);
    }
    // The task journal is a sliding panel, not a dialog.
    CBaseGui* journal = CreateGuiByClassName("CTaskDialog");
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(typeid(*journal), typeid(CTaskDialog));
    CBaseGui::DeleteControl(journal);
}

}  // namespace

// The control factory: class names exactly, type names in any ASCII case.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "gui/BackGround.h"
#include "gui/Button.h"
#include "gui/GuiFactory.h"
#include "gui/XDialog.h"
#include "gui/CaseButton.h"
#include "gui/CinemaButton.h"
#include "gui/ClickerGui.h"
#include "gui/ClipButton.h"
#include "gui/MiniGameDialog.h"
#include "gui/NotepadButton.h"
#include "gui/UsefullCtrl.h"
#include "gui/XPalette.h"

namespace {

// Each row states three expectations for one name: its index in the type table, the class made by
// class name and the class made by type name. The two name spaces are separate: "Button" has index
// 1 and makes a CButton by type but nothing by class, while "CButton" has index -1 and is made by
// class only.
TEST(GuiFactory, NamesAndTypes) {
    // A null entry means that the creator must return null for that name. It is compared with
    // nullptr before any row dereferences its type_info.
    const std::type_info* const none = nullptr;
    const struct {
        const char* name;
        int typeIndex;
        const std::type_info* byClass;  // what CreateGuiByClassName makes
        const std::type_info* byType;   // what CreateGuiByType makes
    } cases[] = {
        {"CXDialog", -1, &typeid(CXDialog), none},
        {"cxdialog", -1, none, none},
        {" CXDialog", -1, none, none},
        {"Dialog", 2, none, &typeid(CXDialog)},
        {"DIALOG", 2, none, &typeid(CXDialog)},
        {"dialog", 2, none, &typeid(CXDialog)},
        {"Dialo", -1, none, none},
        {"CBackGround", -1, &typeid(CBackGround), none},
        {"BackGround", 0, none, &typeid(CBackGround)},
        {"bAcKgRoUnD", 0, none, &typeid(CBackGround)},
        {"clickerbackobject", 20, none, &typeid(CClickerGui)},
        {"CClickerGui", -1, none, none},  // by type only
        {"Palette", 10, none, &typeid(CXPalette)},
        {"CXPalette", -1, none, none},    // by type only
        {"CClipButton", -1, &typeid(CClipButton), none},
        {"CHintButton", -1, &typeid(CHintButton), none},
        {"CCinemaButton", -1, &typeid(CCinemaButton), none},
        {"CCaseButton", -1, &typeid(CCaseButton), none},
        {"CNotepadButton", -1, &typeid(CNotepadButton), none},
        {"CUsefullCtrl", -1, &typeid(CUsefullCtrl), none},
        {"CMiniGameDialog", -1, &typeid(CMiniGameDialog), none},
        {"Button", 1, none, &typeid(CButton)},
        {"CButton", -1, &typeid(CButton), none},
        {"", -1, none, none},
    };
    for (const auto& c : cases) {
        // The expectations below are the same source lines for each row, so the trace puts the
        // row's name into a failure message.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetGuiTypeIndex(c.name), c.typeIndex);
        std::unique_ptr<CBaseGui> byClass(CreateGuiByClassName(c.name));
        // Both sides are reduced to "is there one", so an object where none is expected fails as
        // well as a missing one. It is an ASSERT because the block below dereferences c.byClass.
        ASSERT_EQ(byClass != nullptr, c.byClass != nullptr);
        if (byClass) {
            // typeid of a reference to a polymorphic object gives the class it was made as,
            // whereas typeid of the pointer would give only CBaseGui*.
            const CBaseGui& made = *byClass;
            // The comparison is exact: an object of a derived class would fail here, although a
            // dynamic_cast would accept it.
            EXPECT_EQ(typeid(made), *c.byClass);
        }
        std::unique_ptr<CBaseGui> byType(CreateGuiByType(c.name));
        ASSERT_EQ(byType != nullptr, c.byType != nullptr);
        if (byType) {
            const CBaseGui& made = *byType;
            EXPECT_EQ(typeid(made), *c.byType);
        }
    }
    // A null name is answered like an unknown one, with -1 or a null pointer.
    EXPECT_EQ(GetGuiTypeIndex(nullptr), -1);
    EXPECT_EQ(CreateGuiByClassName(nullptr), nullptr);
    EXPECT_EQ(CreateGuiByType(nullptr), nullptr);
}

}  // namespace

namespace {

// It adds nothing to CXDialog but a type of its own, which lets dynamic_cast tell an object of the
// registered maker from a plain CXDialog.
struct RegisteredDialog : CXDialog {};
CBaseGui* MakeRegisteredDialog() { return new RegisteredDialog(); }
// It makes a plain CXDialog, so if this maker ever took over a name or slot of CButton, the exact
// type check would show it.
CBaseGui* MakeImpostor() { return new CXDialog(); }

// A higher library's class joins by name after the factory's own table; a name the factory knows
// keeps its own class, and the name matches exactly.
TEST(GuiFactory, RegisteredClassesComeAfterTheFactorysOwn) {
    // Asked before the registration, so that the later success can only come from
    // RegisterGuiClass.
    EXPECT_EQ(CreateGuiByClassName("TestRegisteredDialog"), nullptr);
    RegisterGuiClass("TestRegisteredDialog", &MakeRegisteredDialog);
    RegisterGuiClass("CButton", &MakeImpostor);
    RegisterGuiClass(nullptr, &MakeImpostor);  // ignored
    RegisterGuiClass("TestNoMaker", nullptr);  // ignored
    const std::unique_ptr<CBaseGui> made(CreateGuiByClassName("TestRegisteredDialog"));
    // dynamic_cast turns a null pointer into null, so this fails both when nothing was made and
    // when the wrong class was made.
    EXPECT_NE(dynamic_cast<RegisteredDialog*>(made.get()), nullptr);
    const std::unique_ptr<CBaseGui> button(CreateGuiByClassName("CButton"));
    EXPECT_EQ(typeid(*button), typeid(CButton));
    // Registered class names are case-sensitive, unlike the type names, where "multielement" finds
    // the slot of "MultiElement".
    EXPECT_EQ(CreateGuiByClassName("testregistereddialog"), nullptr);
    EXPECT_EQ(CreateGuiByClassName("TestNoMaker"), nullptr);
}

// A higher library fills a type slot the factory leaves empty; the factory's own slots keep their
// classes, and indices outside the type table are ignored.
TEST(GuiFactory, RegisteredTypesFillOnlyTheEmptySlots) {
    EXPECT_EQ(CreateGuiByType("MultiElement"), nullptr) << "type 9 waits for its library";
    // The name already has an index although no maker stands behind it yet. If the name were
    // unknown, the index would be -1, the registration would be ignored and the check on the made
    // object would fail.
    RegisterGuiType(GetGuiTypeIndex("MultiElement"), &MakeRegisteredDialog);
    RegisterGuiType(GetGuiTypeIndex("Button"), &MakeImpostor);
    // -1 is also what GetGuiTypeIndex returns for an unknown name, so registering under a misspelt
    // type name has no effect.
    RegisterGuiType(-1, &MakeImpostor);   // ignored
    RegisterGuiType(999, &MakeImpostor);  // ignored
    // A null maker must not empty a slot that is filled: "Edit" is still made below.
    RegisterGuiType(GetGuiTypeIndex("Edit"), nullptr);  // ignored
    const std::unique_ptr<CBaseGui> made(CreateGuiByType("multielement"));
    EXPECT_NE(dynamic_cast<RegisteredDialog*>(made.get()), nullptr);
    const std::unique_ptr<CBaseGui> button(CreateGuiByType("Button"));
    EXPECT_EQ(typeid(*button), typeid(CButton));
    const std::unique_ptr<CBaseGui> edit(CreateGuiByType("Edit"));
    EXPECT_NE(edit, nullptr) << "the factory's own edit field";
}

}  // namespace

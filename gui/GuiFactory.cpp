// The control factory's tables: one line per class. A class joins by adding its line here.
#include "gui/GuiFactory.h"

#include <cstring>
#include <iterator>
#include <tuple>

#include "data/Vocabulary.h"
#include "gui/BackGround.h"
#include "gui/Button.h"
#include "gui/EditField.h"
#include "gui/Text.h"
#include "gui/TextBox.h"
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

template <class T>
CBaseGui* MakeGuiControl() {
    return new T();
}

struct GuiClassEntry {
    const char* className;
    CBaseGui* (*make)();
};

// Classes made by their exact class name.
const GuiClassEntry kGuiClasses[] = {
    {"CBackGround", &MakeGuiControl<CBackGround>},
    {"CXDialog", &MakeGuiControl<CXDialog>},
    {"CButton", &MakeGuiControl<CButton>},
    {"CTextBox", &MakeGuiControl<CTextBox>},
    {"CText", &MakeGuiControl<CText>},
    {"CEditField", &MakeGuiControl<CEditField>},
    {"CClipButton", &MakeGuiControl<CClipButton>},
    {"CHintButton", &MakeGuiControl<CHintButton>},
    {"CCinemaButton", &MakeGuiControl<CCinemaButton>},
    {"CCaseButton", &MakeGuiControl<CCaseButton>},
    {"CNotepadButton", &MakeGuiControl<CNotepadButton>},
    {"CUsefullCtrl", &MakeGuiControl<CUsefullCtrl>},
    {"CMiniGameDialog", &MakeGuiControl<CMiniGameDialog>},
};

// Classes made by GUI type (GuiTypeNames index); null for a class not built yet.
CBaseGui* (*const kGuiTypes[])() = {
    &MakeGuiControl<CBackGround>,  // 0 "BackGround": CBackGround
    &MakeGuiControl<CButton>,   // 1 "Button": CButton
    &MakeGuiControl<CXDialog>,  // 2 "Dialog": CXDialog
    nullptr,                    // 3 "CheckBox": CCheckBox
    nullptr,                    // 4 "StatusCheck": CStatusCheck
    &MakeGuiControl<CText>,     // 5 "Text": CText
    nullptr,                    // 6 "ListBox": CBaseListBox
    &MakeGuiControl<CEditField>,  // 7 "Edit": CEditField
    nullptr,                    // 8 "RichText": CRichText
    nullptr,                    // 9 "MultiElement": CMultiElement
    &MakeGuiControl<CXPalette>,  // 10 "Palette": CXPalette
    nullptr,                    // 11 "IterateGuiObject": CIterateGuiObject
    nullptr,                    // 12 "IterateGuiObjectContainer": IterateGuiObjectContainerCtr
    nullptr,                    // 13 "ClickIterateGuiObject": CClickIterateGuiObject
    nullptr,                    // 14 "Box": CBox
    &MakeGuiControl<CTextBox>,  // 15 "TextBox": CTextBox
    nullptr,                    // 16 "ImageBox": CImageBox
    nullptr,                    // 17 "HintBox": CHintBox
    nullptr,                    // 18 "ParticleControllerStatusCheck": CParticleControllerStatusCheck
    nullptr,                    // 19 "ControlSlideButton": CControlSlideButton
    &MakeGuiControl<CClickerGui>,  // 20 "ClickerBackObject": CClickerGui
};
static_assert(std::size(kGuiTypes) == std::tuple_size_v<decltype(GuiTypeNames)>);

}  // namespace

CBaseGui* CreateGuiByClassName(const char* className) {
    if (!className) return nullptr;
    for (const GuiClassEntry& entry : kGuiClasses)
        if (std::strcmp(entry.className, className) == 0) return entry.make();
    return nullptr;
}

CBaseGui* CreateGuiByType(const char* typeName) {
    const int index = GetGuiTypeIndex(typeName);
    if (index < 0 || !kGuiTypes[index]) return nullptr;
    return kGuiTypes[index]();
}

// The control factory's tables: one line per class. A class joins by adding its line here.
#include "gui/GuiFactory.h"

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "data/Vocabulary.h"
#include "gui/BackGround.h"
#include "gui/Box.h"
#include "gui/Button.h"
#include "gui/CaseButton.h"
#include "gui/CheckBox.h"
#include "gui/CinemaButton.h"
#include "gui/ClickIterateGuiObject.h"
#include "gui/ClickerGui.h"
#include "gui/ClipButton.h"
#include "gui/ControlSlideButton.h"
#include "gui/EditField.h"
#include "gui/ImageBox.h"
#include "gui/IterateGuiObjectContainer.h"
#include "gui/ListBox.h"
#include "gui/MiniGameDialog.h"
#include "gui/NotepadButton.h"
#include "gui/ParticleControllerStatusCheck.h"
#include "gui/RichText.h"
#include "gui/StatusCheck.h"
#include "gui/Text.h"
#include "gui/TextBox.h"
#include "gui/ToolTip.h"
#include "gui/UsefullCtrl.h"
#include "gui/XDialog.h"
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
    {"CImageBox", &MakeGuiControl<CImageBox>},
    {"CBox", &MakeGuiControl<CBox>},
    {"CHintBox", &MakeGuiControl<CHintBox>},
    {"IterateGuiObjectContainerCtr", &MakeGuiControl<IterateGuiObjectContainerCtr>},
    {"CCheckBox", &MakeGuiControl<CCheckBox>},
    {"CStatusCheck", &MakeGuiControl<CStatusCheck>},
    {"CRichText", &MakeGuiControl<CRichText>},
    {"CBaseListBox", &MakeGuiControl<CBaseListBox>},
    {"CCompositeListBox", &MakeGuiControl<CCompositeListBox>},
    {"CToolTip", &MakeGuiControl<CToolTip>},
};

// Classes made by GUI type (GuiTypeNames index); null for a class not built yet.
CBaseGui* (*const kGuiTypes[])() = {
    &MakeGuiControl<CBackGround>,  // 0 "BackGround": CBackGround
    &MakeGuiControl<CButton>,   // 1 "Button": CButton
    &MakeGuiControl<CXDialog>,  // 2 "Dialog": CXDialog
    &MakeGuiControl<CCheckBox>,  // 3 "CheckBox": CCheckBox
    &MakeGuiControl<CStatusCheck>,  // 4 "StatusCheck": CStatusCheck
    &MakeGuiControl<CText>,     // 5 "Text": CText
    &MakeGuiControl<CBaseListBox>,  // 6 "ListBox": CBaseListBox
    &MakeGuiControl<CEditField>,  // 7 "Edit": CEditField
    &MakeGuiControl<CRichText>,  // 8 "RichText": CRichText
    nullptr,                    // 9 "MultiElement": CMultiElement, registered by the in-game interface
    &MakeGuiControl<CXPalette>,  // 10 "Palette": CXPalette
    &MakeGuiControl<CIterateGuiObject>,  // 11 "IterateGuiObject": CIterateGuiObject
    &MakeGuiControl<IterateGuiObjectContainerCtr>,  // 12 "IterateGuiObjectContainer": IterateGuiObjectContainerCtr
    &MakeGuiControl<CClickIterateGuiObject>,  // 13 "ClickIterateGuiObject": CClickIterateGuiObject
    &MakeGuiControl<CBox>,      // 14 "Box": CBox
    &MakeGuiControl<CTextBox>,  // 15 "TextBox": CTextBox
    &MakeGuiControl<CImageBox>,  // 16 "ImageBox": CImageBox
    &MakeGuiControl<CHintBox>,  // 17 "HintBox": CHintBox
    &MakeGuiControl<CParticleControllerStatusCheck>,  // 18 "ParticleControllerStatusCheck"
    &MakeGuiControl<CControlSlideButton>,  // 19 "ControlSlideButton"
    &MakeGuiControl<CClickerGui>,  // 20 "ClickerBackObject": CClickerGui
};
static_assert(std::size(kGuiTypes) == std::tuple_size_v<decltype(GuiTypeNames)>);

// The classes the higher libraries registered, by exact name.
std::map<std::string, GuiClassMaker>& RegisteredGuiClasses() {
    static std::map<std::string, GuiClassMaker> classes;
    return classes;
}

// The type slots the higher libraries filled, by GuiTypeNames index.
std::map<int, GuiClassMaker>& RegisteredGuiTypes() {
    static std::map<int, GuiClassMaker> types;
    return types;
}

}  // namespace

void RegisterGuiClass(const char* className, GuiClassMaker make) {
    if (!className || !make) return;
    RegisteredGuiClasses()[className] = make;
}

CBaseGui* CreateGuiByClassName(const char* className) {
    if (!className) return nullptr;
    for (const GuiClassEntry& entry : kGuiClasses)
        if (std::strcmp(entry.className, className) == 0) return entry.make();
    const auto& registered = RegisteredGuiClasses();
    auto it = registered.find(className);
    return it == registered.end() ? nullptr : it->second();
}

void RegisterGuiType(int typeIndex, GuiClassMaker make) {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(std::size(kGuiTypes)) || !make) return;
    RegisteredGuiTypes()[typeIndex] = make;
}

CBaseGui* CreateGuiByType(const char* typeName) {
    const int index = GetGuiTypeIndex(typeName);
    if (index < 0) return nullptr;
    if (kGuiTypes[index]) return kGuiTypes[index]();
    const auto& registered = RegisteredGuiTypes();
    auto it = registered.find(index);
    return it == registered.end() ? nullptr : it->second();
}

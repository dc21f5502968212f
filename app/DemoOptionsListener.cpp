// The demo menu's form controls; see DemoOptionsListener.h.
#include "app/DemoOptionsListener.h"

#include "core/EventManager.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/RichText.h"
#include "gui/ToolTip.h"

namespace {

// Fills the demo menu's name list and text box, then answers the list's hover and double-click
// events. The constructor finds each control by name and skips what the layout lacks, so the menu
// has to exist before it runs. Events come back through the event manager with the listener's own
// address as data, and the list items carry pointers into names_. The listener therefore has to
// stay at one address, and the list must not use its items' data after it is gone.
constexpr int kDemoMenuLayer = 1;
// The menu's player-name field, where a double-clicked name goes.
constexpr const char* kDemoNameField = "text_demo_name";

// Tries the layer itself first, then searches inside the holder containers. Null when the layer is
// not there or no control has the name, so callers have to test the result.
CBaseGui* DemoMenuControl(const char* controlName) {
    CBaseGui* top = nullptr;
    CInterface* menu = GetGuiManager().GetLayer(kDemoMenuLayer);
    if (!menu) return nullptr;
    if ((top = GetGuiManager().FindControl(kDemoMenuLayer, controlName))) return top;
    // The form controls sit one layout deeper, inside the containers that hold them.
    for (const char* holder : {"side_forms"})
        if (CBaseGui* container = GetGuiManager().FindControl(kDemoMenuLayer, holder))
            if (CBaseGui* found = container->FindChild(controlName, true)) return found;
    return nullptr;
}

// Adapts a member function to the plain callback the event manager takes: the sender is the
// control and data is the listener, as Listen registered them.
template <void (DemoOptionsListener::*Handler)(CBaseGui*)>
void DemoFormsEvent(EventSender sender, uintptr_t data) {
    (reinterpret_cast<DemoOptionsListener*>(data)->*Handler)(reinterpret_cast<CBaseGui*>(sender));
}

const wchar_t* const kDemoPlayerNames[] = {L"Ada",   L"Bertram", L"Clementine", L"Dorian",
                                           L"Elsa", L"Fitz",    L"Greta",      L"Horatio"};

const wchar_t* const kDemoAboutText =
    L"This menu is drawn by the Corvane demo. \u2665Everything you see is data: layouts, pictures, fonts and "
    L"sounds made by the demo generator. \u2665Turn the mouse wheel over this box to read on. The list above "
    L"holds player names: point at one for its tooltip, double-click it to take it.";

}  // namespace

DemoOptionsListener::DemoOptionsListener() {
    if (auto* list = dynamic_cast<CBaseListBox*>(DemoMenuControl("player_names"))) {
        names_.assign(std::begin(kDemoPlayerNames), std::end(kDemoPlayerNames));
        // Each item gets the address of its string as user data. names_ is filled completely
        // before this loop and must not grow afterwards, since a reallocation would leave those
        // pointers dangling.
        for (std::wstring& playerName : names_) list->AddItem(playerName, &playerName);
        Listen(list, kListNoteHoverChanged, &DemoFormsEvent<&DemoOptionsListener::OnNameHovered>);
        Listen(list, kListNoteDoubleClick, &DemoFormsEvent<&DemoOptionsListener::OnNameChosen>);
        if (list->toolTip) list->toolTip->SetDescription(L"Double-click to take it");
    }
    if (CBaseGui* about = DemoMenuControl("about_text")) about->SetText(kDemoAboutText);
}

// Uses the same value that Listen passes as data; without this, a later list event would call into
// a destroyed listener.
DemoOptionsListener::~DemoOptionsListener() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

void DemoOptionsListener::Listen(CBaseGui* control, int code, void (*callback)(uintptr_t, uintptr_t)) {
    if (!control) return;
    GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(control), reinterpret_cast<uintptr_t>(this),
                                  callback);
}

void DemoOptionsListener::OnNameHovered(CBaseGui* list) {
    auto* box = dynamic_cast<CBaseListBox*>(list);
    // With no user data under the pointer the tooltip keeps its previous title.
    if (!box || !box->toolTip || !box->currentUserData) return;
    box->toolTip->SetTitle(*static_cast<std::wstring*>(box->currentUserData));
}

void DemoOptionsListener::OnNameChosen(CBaseGui* list) {
    auto* box = dynamic_cast<CBaseListBox*>(list);
    CListBoxBaseElement* item = box ? box->currentItem : nullptr;
    if (!item) return;
    if (CBaseGui* field = DemoMenuControl(kDemoNameField)) field->SetText(item->text);
}

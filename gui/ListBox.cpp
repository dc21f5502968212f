// The list box's items, settings, events and frame update; the draw pass is in ListBoxDraw.cpp.
#include "gui/ListBox.h"

#include <cmath>
#include <cstdlib>

#include "core/EventManager.h"
#include "gui/Button.h"
#include "gui/EditField.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"
#include "gui/Text.h"
#include "gui/ToolTip.h"

namespace {

// The callback signature carries no event code, so the code is fixed as a template argument and
// every registered code gets its own function. The data value is the box's address.
template <int Code>
void ListBoxOnChild(EventSender, uintptr_t data) {
    reinterpret_cast<CBaseListBox*>(data)->OnChildEvent(Code);
}

template <int Code>
void ListBoxOnEdit(EventSender, uintptr_t data) {
    reinterpret_cast<CBaseListBox*>(data)->OnEditEvent(Code);
}

float ListBoxDistance(const engVector& a, const engVector& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

CBaseListBox::CBaseListBox() = default;

CBaseListBox::~CBaseListBox() {
    // The hub holds this box as a bare address; leaving listeners registered would let a later
    // event call into a destroyed box.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    for (auto& item : items) item->ReleaseMedia();
}

void CBaseListBox::Release() {
    for (auto& item : items) item->ReleaseMedia();
    items.clear();
    // The tooltip was looked up among the controls and is not owned, so the pointer is dropped
    // before the base class releases its part.
    toolTip = nullptr;
    CBaseGui::Release();
}

// Text, edit, list box and button links are copied as ids, not pointers, so the copy looks them up
// among its own controls. Items are appended, which suits a freshly made box with an empty list.
void CBaseListBox::CopyListSettings(const CBaseListBox& s) {
    drawMode = s.drawMode;
    maxInColumn = s.maxInColumn;
    widthStep = s.widthStep;
    toolTipsEnabled = s.toolTipsEnabled;
    hitOffset = s.hitOffset;
    maxVisible = s.maxVisible;
    clicksEnabled = s.clicksEnabled;
    textXStack = s.textXStack, textYStack = s.textYStack, maxInColumnStack = s.maxInColumnStack;
    widthStepStack = s.widthStepStack, heightStepStack = s.heightStepStack;
    refreshState = s.refreshState;
    isChild = s.isChild;
    button1 = s.button1, button2 = s.button2;
    dragEnabled = s.dragEnabled;
    textId = s.textId, editId = s.editId, listboxId = s.listboxId;
    heightStep = s.heightStep;
    openFactorSprite = s.openFactorSprite, closeFactorSprite = s.closeFactorSprite;
    ocFactorOffset = s.ocFactorOffset;
    selected = s.selected, lastSelected = s.lastSelected;
    firstShown = s.firstShown;
    scrollOffset = s.scrollOffset;
    for (const auto& item : s.items) {
        // Elements are duplicated, so text and flags can differ between the boxes afterwards.
        // Keeping the emitter and animation values would leave two elements calling ReleaseMedia
        // for the same media.
        items.push_back(std::make_unique<CListBoxBaseElement>(*item));
        items.back()->emitter = -1;  // media stay with the source
        items.back()->animation = -1;
    }
}

CBaseGui* CBaseListBox::Clone() {
    auto* copy = new CBaseListBox();
    copy->CopyFrom(*this);
    copy->CopyListSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

bool CBaseListBox::LoadParams() {
    CBaseGui::LoadParams();
    // Runs the setter only for a non-empty parameter, so a setting the layout leaves out keeps its
    // present value.
    auto read = [&](const char* key, auto apply) {
        if (const std::string v = GetParamValue(key); !v.empty()) apply(v.c_str());
    };
    auto sprite = [&](const char* v) { return resources ? resources->GetSprite(v) : nullptr; };
    read("text_id", [&](const char* v) { textId = std::atoi(v); });
    read("edit_id", [&](const char* v) { editId = std::atoi(v); });
    // Resolved once here and kept as a pointer, unlike the text, edit and child box, which are
    // looked up by id on every use.
    read("tool_tip_id", [&](const char* v) { toolTip = dynamic_cast<CToolTip*>(GetControlById(std::atoi(v))); });
    read("open_factor_spt", [&](const char* v) { openFactorSprite = sprite(v); });
    read("close_factor_spt", [&](const char* v) { closeFactorSprite = sprite(v); });
    read("oc_factor_dx", [&](const char* v) { ocFactorOffset.x = static_cast<float>(std::atof(v)); });
    read("oc_factor_dy", [&](const char* v) { ocFactorOffset.y = static_cast<float>(std::atof(v)); });
    read("button1", [&](const char* v) { button1 = std::atoi(v); });
    read("button2", [&](const char* v) { button2 = std::atoi(v); });
    read("listbox_id", [&](const char* v) { listboxId = std::atoi(v); });
    read("height_step", [&](const char* v) { heightStep = static_cast<float>(std::atof(v)); });
    // At least 1: "0" or text that is not a number, which atoi reads as 0, gives 1.
    read("max_in_column", [&](const char* v) { maxInColumn = std::max(1, std::atoi(v)); });
    read("max_visible", [&](const char* v) { maxVisible = std::atoi(v); });
    // Read without the helper, so a layout with no "width_step" sets it to 0 instead of keeping
    // the earlier value.
    widthStep = static_cast<float>(std::atof(GetParamValue("width_step").c_str()));
    // An id that names no list box is turned back into -1, the mark for having no child box.
    if (listboxId != -1 && !GetChildListBox()) listboxId = -1;
    if (CBaseListBox* child = GetChildListBox()) child->isChild = true;
    // Comes after the ids are read, since the child box and edit field to listen to are found
    // through them.
    ListenToChildren();
    return true;
}

void CBaseListBox::ListenToChildren() {
    CEventManager& hub = GetEventManager();
    const auto self = reinterpret_cast<uintptr_t>(this);
    // Clearing first lets LoadParams run again without registering the same callbacks twice, which
    // would repeat every relayed event.
    hub.RemoveListenersOf(self);
    if (CBaseListBox* child = GetChildListBox()) {
        const auto from = reinterpret_cast<EventSender>(child);
        hub.AddListener(0, kListNoteDropped, from, self, &ListBoxOnChild<kListNoteDropped>);
        hub.AddListener(0, kListNotePressWhileDragging, from, self, &ListBoxOnChild<kListNotePressWhileDragging>);
        hub.AddListener(0, kListNoteDoubleClick, from, self, &ListBoxOnChild<kListNoteDoubleClick>);
    }
    if (CEditField* edit = GetEditField()) {
        const auto from = reinterpret_cast<EventSender>(edit);
        // Both codes end the edit in OnEditEvent, but only 12 takes over the typed text.
        hub.AddListener(0, 12, from, self, &ListBoxOnEdit<12>);
        hub.AddListener(0, 13, from, self, &ListBoxOnEdit<13>);
    }
}

// The three lookups give null when the id is unknown or belongs to a control of another type, so
// callers test the result.
CText* CBaseListBox::GetTemplateText() { return dynamic_cast<CText*>(GetControlById(textId)); }
CEditField* CBaseListBox::GetEditField() { return dynamic_cast<CEditField*>(GetControlById(editId)); }
CBaseListBox* CBaseListBox::GetChildListBox() { return dynamic_cast<CBaseListBox*>(GetControlById(listboxId)); }
CBaseGui* CBaseListBox::GetScrollButton(int which) {
    // Any number other than 1 selects the second button, and an id of 0 means there is no such
    // button.
    const int buttonId = which == 1 ? button1 : button2;
    return buttonId ? GetControlById(buttonId) : nullptr;
}

bool CBaseListBox::ShouldRenderChild(CBaseGui* child) {
    // The template, the edit field, the child box and the tooltip are drawn by the box itself.
    return child != static_cast<CBaseGui*>(toolTip) && child != GetTemplateText() && child != GetEditField() &&
           child != GetChildListBox();
}

// ---- events ----

void CBaseListBox::PostWith(int code, CListBoxBaseElement* item, void* userData) {
    // The item and user data are available to receivers only while SendGuiMessage runs; afterwards
    // both are null again, so nobody can pick up an element that has since been removed.
    currentItem = item;
    currentUserData = userData;
    SendGuiMessage(code);
    currentItem = nullptr;
    currentUserData = nullptr;
}

// Repeats the child's event under this box's own name, with the child's item attached. A double
// click concerns the selected row, the other two codes the dragged one, which StepStates keeps set
// until the drop event has been sent.
void CBaseListBox::OnChildEvent(int code) {
    CBaseListBox* child = GetChildListBox();
    if (!child) return;
    CListBoxBaseElement* item = code == kListNoteDoubleClick ? child->GetSelectedItem() : child->GetDraggedItem();
    PostWith(code, item, item ? item->userData : nullptr);
}

void CBaseListBox::OnEditEvent(int code) {
    state = Idle;
    CListBoxBaseElement* item = GetSelectedItem();
    // The text must be stored before the removal below, which destroys the element.
    if (code == 12 && item)
        if (CEditField* edit = GetEditField()) item->text = edit->GetText();
    // A row without user data, such as the blank one from AddItemForRename, does not outlive the
    // edit; the owner learns of the new name from the event that follows and can read it with
    // GetEditText.
    if (item && !item->userData) RemoveItem(selected);
    if (code == 12) PostWith(kListNoteRenamed, nullptr, nullptr);
}

// ---- items ----

CListBoxBaseElement* CBaseListBox::AddItem(const std::wstring& itemText, void* userData, Font* fontOverride,
                                           BitmapFont* listFontOverride) {
    // Empty text adds nothing and returns null, so callers must test the result, as AddFindItem
    // does.
    if (itemText.empty()) return nullptr;
    auto item = std::make_unique<CListBoxBaseElement>();
    item->text = itemText;
    item->userData = userData;
    item->fontOverride = fontOverride;
    item->listFontOverride = listFontOverride;
    items.push_back(std::move(item));
    // The pointer stays valid while the list grows, because the vector holds owning pointers and
    // not the elements themselves. It ends when the row is removed.
    return items.back().get();
}

CListBoxBaseElement* CBaseListBox::AddFindItem(const std::wstring& itemText, void* userData, const std::string& pictureName,
                                               Font* fontOverride, BitmapFont* listFontOverride, int count) {
    CListBoxBaseElement* item = AddItem(itemText, userData, fontOverride, listFontOverride);
    // Without a picture the count is not stored either.
    if (!item || pictureName.empty()) return item;
    item->pictureName = pictureName;
    if (count != 1) item->count = count;
    return item;
}

CListBoxBaseElement* CBaseListBox::AddElement(const CListBoxBaseElement& source) {
    items.push_back(std::make_unique<CListBoxBaseElement>(source));
    items.back()->emitter = -1;  // the source keeps its media
    items.back()->animation = -1;
    return items.back().get();
}

void CBaseListBox::AddItemForRename() {
    // The blank row goes to the top and shifts every other index up by one. Editing does not start
    // here: the next Update sees RenameRequested and calls BeginRename.
    items.insert(items.begin(), std::make_unique<CListBoxBaseElement>());
    selected = 0;
    state = RenameRequested;
}

// Empties the whole list, not just the selection, and cancels a press or drag in the child box;
// the child's own rows stay.
void CBaseListBox::ClearSelection() {
    for (auto& item : items) item->ReleaseMedia();
    items.clear();
    selected = -1;
    state = Idle;
    if (CBaseListBox* child = GetChildListBox()) {
        child->state = Idle;
        child->selected = -1;
        child->draggedItem = -1;
    }
}

void CBaseListBox::RemoveItem(int index) {
    // Sent while the row still exists and is still selected, so a receiver can look at it. It goes
    // out even for an index outside the list.
    PostWith(kListNoteRemoving, nullptr, nullptr);
    if (index >= 0 && index < GetItemCount()) {
        items[index]->ReleaseMedia();
        items.erase(items.begin() + index);
    }
    // Cleared whichever row was removed, since an old index could now point at a different row.
    selected = -1;
}

// Does the same removal for the selected row without sending an event.
void CBaseListBox::RemoveSelectedQuietly() {
    if (selected >= 0 && selected < GetItemCount()) {
        items[selected]->ReleaseMedia();
        items.erase(items.begin() + selected);
    }
    selected = -1;
}

CListBoxBaseElement* CBaseListBox::GetItem(int index) {
    // Indices such as -1 give null, so selected, hovered and dragged indices can be passed in
    // unchecked.
    return index >= 0 && index < GetItemCount() ? items[index].get() : nullptr;
}

int CBaseListBox::IndexOf(const CListBoxBaseElement* item) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) return static_cast<int>(i);
    return -1;
}

// With duplicate texts the first row wins; the comparison is exact.
CListBoxBaseElement* CBaseListBox::FindItemByText(const std::wstring& itemText) {
    for (auto& item : items)
        if (item->text == itemText) return item.get();
    return nullptr;
}

// Clears the row as well as the field, so the old text remains in neither place.
void CBaseListBox::ClearSelectedText() {
    if (CListBoxBaseElement* item = GetSelectedItem()) item->text.clear();
    if (CEditField* edit = GetEditField()) edit->SetText(L"");
}

std::wstring CBaseListBox::GetEditText() {
    CEditField* edit = GetEditField();
    return edit ? edit->GetText() : std::wstring();
}

// ---- setting stacks ----

void CBaseListBox::PushTextX(float x) {
    // Nothing is saved when there is no template text, and PopTextX then leaves the stack alone
    // too, which keeps pushes and pops paired.
    if (CText* t = GetTemplateText()) {
        textXStack.push_back(t->position.x);
        t->position.x = x;
    }
}
void CBaseListBox::PushTextY(float y) {
    if (CText* t = GetTemplateText()) {
        textYStack.push_back(t->position.y);
        t->position.y = y;
    }
}
void CBaseListBox::PushMaxInColumn(int n) {
    // The old value is saved before the new one is limited: with 4 in force, pushing 0 makes it 1,
    // and the pop restores 4.
    maxInColumnStack.push_back(maxInColumn);
    maxInColumn = std::max(1, n);
}
void CBaseListBox::PushWidthStep(float w) {
    widthStepStack.push_back(widthStep);
    widthStep = w;
}
void CBaseListBox::PushHeightStep(float h) {
    heightStepStack.push_back(heightStep);
    heightStep = h;
}
void CBaseListBox::PopTextX() {
    CText* t = GetTemplateText();
    if (textXStack.empty() || !t) return;
    t->position.x = textXStack.back();
    textXStack.pop_back();
}
void CBaseListBox::PopTextY() {
    CText* t = GetTemplateText();
    if (textYStack.empty() || !t) return;
    t->position.y = textYStack.back();
    textYStack.pop_back();
}
void CBaseListBox::PopMaxInColumn() {
    // A pop without a matching push changes nothing; reading the back of an empty vector would be
    // undefined.
    if (maxInColumnStack.empty()) return;
    maxInColumn = maxInColumnStack.back();
    maxInColumnStack.pop_back();
}
void CBaseListBox::PopWidthStep() {
    if (widthStepStack.empty()) return;
    widthStep = widthStepStack.back();
    widthStepStack.pop_back();
}
void CBaseListBox::PopHeightStep() {
    if (heightStepStack.empty()) return;
    heightStep = heightStepStack.back();
    heightStepStack.pop_back();
}

// ---- scrolling and renaming ----

float CBaseListBox::ExpandedExtra(int upTo) {
    CBaseListBox* child = GetChildListBox();
    if (!child) return 0;
    float extra = 0;
    for (int i = 0; i < upTo && i < GetItemCount(); ++i)
        if (items[i]->expanded) extra += child->heightStep * static_cast<float>(items[i]->subItems.size());
    return extra;
}

// A positive step moves towards the top of the list. The offset is held between 0 and the height
// that does not fit; calling with 0 still limits it again after rows have gone.
void CBaseListBox::ScrollBy(float d) {
    const float before = scrollOffset;
    scrollOffset = std::max(0.0f, scrollOffset - d);
    CText* t = GetTemplateText();
    const float templateHeight = t ? static_cast<float>(t->layoutBounds.bottom) : 0;
    const float content = templateHeight + ExpandedExtra(GetItemCount()) +
                          heightStep * static_cast<float>(GetItemCount() - firstShown);
    const float boxHeight = static_cast<float>(layoutBounds.bottom);
    // With content 320 and box height 200 the limit is 120: a step to 121 is brought back to 120.
    if (content < boxHeight + scrollOffset) scrollOffset = content - boxHeight;
    // Content shorter than the box would give a negative offset above, for example 150 - 200 =
    // -50, so it is set to 0.
    if (content < boxHeight) scrollOffset = 0;
    if (CBaseListBox* child = GetChildListBox(); child && child->state == Dragging)
        child->pressPosition.y += before - scrollOffset;
}

void CBaseListBox::BeginRename() {
    CListBoxBaseElement* item = GetSelectedItem();
    CEditField* edit = GetEditField();
    // Needs a selected row and an edit field, and does not restart an edit in progress.
    if (state == Renaming || !item || !edit) return;
    edit->SetTextFlag(false);
    edit->SetText(item->text);
    // Places the field over the row: index 3 with a row height of 20 gives y 60.
    edit->SetPosition(0, heightStep * static_cast<float>(selected));
    edit->BeginEdit();
    state = Renaming;
}

// ---- frame update ----

void CBaseListBox::StepScrollButtons() {
    auto held = [](CBaseGui* b) {
        auto* button = dynamic_cast<CButton*>(b);
        return button && (button->GetButtonState() == CButton::Pressed || button->GetButtonState() == CButton::PressedHover);
    };
    float d = 0;
    // The first button scrolls up and the second down; with both held the second wins. The step is
    // one unit per update, whatever the frame time.
    if (held(GetScrollButton(1))) d = 1;
    if (held(GetScrollButton(2))) d = -1;
    ScrollBy(d);
}

bool CBaseListBox::StepDoubleClick(const engVector& mouse, bool down) {
    const float now = GetGuiHost().EngineTime();
    const float distance = ListBoxDistance(mouse, lastPressPosition);
    if (down) {
        // Compared with the stored place and time before they are overwritten; in the other order
        // both differences would be zero and every press would arm.
        doubleClickArmed = distance < kListDoubleClickDistance && now - lastPressTime < kListDoubleClickTime;
        lastPressPosition = mouse;
        lastPressTime = now;
        return false;
    }
    // Moving away forgets the last press, so coming back does not complete the double click.
    if (distance >= kListDoubleClickDistance) {
        lastPressPosition = {0, 0};
        lastPressTime = 0;
        return false;
    }
    // Stays true on every update with the button up until the time runs out, so one double click
    // can be reported several times.
    return doubleClickArmed && now - lastPressTime < kListDoubleClickTime;
}

// Scrolls while the mouse is near the top or bottom edge, but not before it has been in the
// middle. A drag that enters across an edge therefore does not start the list moving at once.
void CBaseListBox::StepAutoScroll(const engVector& mouse) {
    const float top = position.y, bottom = position.y + static_cast<float>(layoutBounds.bottom);
    if (mouse.y < top + kListAutoScrollEdge) {
        if (autoScrollArmed) ScrollBy(1);
    } else if (mouse.y > bottom - kListAutoScrollEdge) {
        if (autoScrollArmed) ScrollBy(-1);
    } else {
        autoScrollArmed = true;
        return;
    }
}

void CBaseListBox::StepIdle(const engVector& mouse, bool down, bool doubleClick) {
    if (hovered == -1) {
        // Forgetting the row lets the hover event be sent again when the mouse returns to the same
        // one.
        lastToolTipItem = -1;
    } else if (toolTip && toolTipsEnabled) {
        // Update hides the tooltip on every frame, so it must be shown again here for as long as a
        // row is hovered.
        toolTip->SetVisible(true);
        if (hovered != lastToolTipItem) {
            lastToolTipItem = hovered;
            CListBoxBaseElement* item = GetItem(hovered);
            PostWith(kListNoteHoverChanged, nullptr, item ? item->userData : nullptr);
        }
    }
    // On every update of the double-click window.
    if (doubleClick && hovered != -1) {
        // The hovered row merely permits the event; the item reported is the selected one.
        CListBoxBaseElement* item = GetSelectedItem();
        PostWith(kListNoteDoubleClick, item, item ? item->userData : nullptr);
    }
    CBaseListBox* child = GetChildListBox();
    const bool childDragging = child && child->state == Dragging;
    // A press starts on an active row only, and not while the child box is dragging, since that
    // drag already uses the mouse button.
    if (down && hovered != -1 && dragEnabled && !childDragging)
        if (CListBoxBaseElement* item = GetItem(hovered); item && item->active) {
            state = Pressed;
            pressPosition = mouse;
            pressedItem = hovered;
        }
    // This box scrolls under an item dragged from its child. Leaving the box or ending the drag
    // disarms scrolling, so the mouse must pass through the middle again.
    if (childDragging && HitTestShifted(mouse.x, mouse.y)) StepAutoScroll(mouse);
    else autoScrollArmed = false;
}

void CBaseListBox::StepStates(const engVector& mouse, bool down, bool doubleClick) {
    switch (state) {
        case Idle:
            StepIdle(mouse, down, doubleClick);
            // Cleared after StepIdle has used it, so a row counts as hovered again only if it is
            // set anew before the next update.
            hovered = -1;
            break;
        case Pressed:
            if (ListBoxDistance(mouse, pressPosition) >= kListDragDistance) {
                state = Dragging;
                draggedItem = pressedItem;
            } else if (!down) {
                state = Idle;
            }
            pressedItem = -1;
            break;
        case Dragging:
            if (down) {
                CListBoxBaseElement* item = GetDraggedItem();
                // Sent on every update while the button is held, so receivers can follow the drag
                // as it moves.
                PostWith(kListNotePressWhileDragging, item, item ? item->userData : nullptr);
            } else {
                dragAttached = 0;
                // The drop is handled on the next update, in its own state.
                state = Dropping;
            }
            break;
        case Dropping: {
            CListBoxBaseElement* item = GetDraggedItem();
            // The dragged index is cleared after the event, because a parent box reads the dragged
            // item from this one while relaying it.
            PostWith(kListNoteDropped, item, item ? item->userData : nullptr);
            draggedItem = -1;
            state = Idle;
            break;
        }
        // The two rename states wait here without reacting to the mouse; BeginRename and
        // OnEditEvent move them on.
        default:
            break;
    }
}

void CBaseListBox::Update(float dt) {
    for (auto& item : items) item->animationTime -= dt;
    StepScrollButtons();
    CBaseGui::Update(dt);
    // Picks up a request made by AddItemForRename since the last update.
    if (state == RenameRequested) BeginRename();
    IGuiHost& host = GetGuiHost();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    const bool down = host.LeftButtonPressed();
    const bool doubleClick = StepDoubleClick(mouse, down);
    // Hidden before the state step, which shows it again if a row is hovered; the reverse order
    // would keep it out of sight.
    if (toolTip) toolTip->SetVisible(false);
    StepStates(mouse, down, doubleClick);
    drawMode = 3;
    // A child list box sets its own drawMode to 3 in its Update, so the parent writes 0 after the
    // base update rather than before it.
    if (CBaseListBox* child = GetChildListBox()) child->drawMode = 0;
    // The value 1 lasts until the end of one update and then becomes 2.
    if (refreshState == 1) refreshState = 2;
}

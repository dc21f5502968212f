// The list box's item places, draw pass, clicks on items, hit test and render.
#include "gui/ListBox.h"

#include "gui/EditField.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/Text.h"
#include "gui/ToolTip.h"

namespace {
// Distance from the mouse position to the tool tip's position: with the mouse at (100, 100),
// Render puts the tip at (138, 135).
constexpr float kListToolTipDx = 38, kListToolTipDy = 35;
}  // namespace

// The result refers to places_, which the next call overwrites; copy it if anything in between can
// run another hit test. Without a template text it is empty, because the template's position is
// the origin of the grid.
const std::vector<CBaseListBox::ItemPlace>& CBaseListBox::ComputePlaces() {
    places_.clear();
    CText* t = GetTemplateText();
    if (!t) return places_;
    CBaseListBox* child = GetChildListBox();
    // At least 1, since it divides below. With 10 per column and firstShown 0, item 12 lands in
    // column 1, row 2.
    const int perColumn = std::max(1, maxInColumn);
    float extra = 0;
    for (int i = firstShown; i < GetItemCount(); ++i) {
        if (maxVisible != -1 && static_cast<int>(places_.size()) >= maxVisible) break;
        const int column = i / perColumn;
        const int row = i % perColumn - firstShown;
        ItemPlace place;
        place.index = i;
        place.x = widthStep * static_cast<float>(column) + t->position.x + position.x;
        place.y = YScale() * heightStep * static_cast<float>(row) + t->position.y + position.y + extra - scrollOffset;
        places_.push_back(place);
        // Added after the item's own place is stored, so an expanded item stays where it is and
        // those after it move down. Three sub-items at a child heightStep of 10 push them by 30.
        if (child && items[i]->expanded) extra += child->heightStep * static_cast<float>(items[i]->subItems.size());
    }
    return places_;
}

// ContainsPoint has no offset argument, so the control itself is moved for the test and must be
// put back before returning.
bool CBaseListBox::HitTestShifted(float x, float y) {
    const engVector saved = position;
    position = position + hitOffset;
    const bool inside = ContainsPoint({x, y});
    position = saved;
    return inside;
}

// The point must first lie inside the box, so items scrolled out of it can't be hit. All four
// edges count as inside and the first match wins: a point on an edge shared by two rows belongs to
// the upper one.
int CBaseListBox::HitTestItem(float x, float y) {
    if (!HitTestShifted(x, y)) return -1;
    CText* t = GetTemplateText();
    if (!t) return -1;
    // The places the draw pass uses, columns and the y scale included.
    const float w = static_cast<float>(t->layoutBounds.right);
    const float h = static_cast<float>(t->layoutBounds.bottom) * YScale();
    for (const ItemPlace& place : ComputePlaces())
        if (x >= place.x && x <= place.x + w && y >= place.y && y <= place.y + h) return place.index;
    return -1;
}

// The first click on an item with sub-items selects and opens it. A second one closes it and, with
// a child box, also clears the selection, so a third click counts as a first one and opens it
// again. lastSelected keeps the index throughout.
void CBaseListBox::ClickItem(int g) {
    const int previous = selected;
    // Clicking another item drops a rename in progress; no note is posted from here.
    if (g != previous && (state == Renaming || state == RenameRequested)) state = Idle;
    selected = lastSelected = g;
    CListBoxBaseElement* item = GetItem(g);
    if (!item) return;
    CBaseListBox* child = GetChildListBox();
    if (g == previous) {
        item->expanded = !item->expanded;
        if (item->expanded && !item->subItems.empty()) {
            item->ShowSubItems(child);
        } else {
            item->expanded = false;
            refreshState = 1;
            if (child) selected = -1;
        }
        return;
    }
    if (child && !item->subItems.empty()) {
        item->ShowSubItems(child);
        item->expanded = true;
        // While refreshState is 1, DrawItems doesn't draw the child box, although ComputePlaces
        // already leaves room for it.
        refreshState = 1;
    }
    // The single child box has just been refilled for the new item, so the one selected before is
    // collapsed.
    if (CListBoxBaseElement* before = GetItem(previous); before && !item->subItems.empty()) {
        before->expanded = false;
        refreshState = 1;
    }
}

// Needs both a child box and a template text; DrawItems checks them before calling. The child's
// own position serves as an offset from the item's lower edge, so it is changed only for this draw
// and then restored along with both rectangles.
void CBaseListBox::DrawChildBelow(CListBoxBaseElement& item, const ItemPlace& place, float& extra) {
    CBaseListBox* child = GetChildListBox();
    CText* t = GetTemplateText();
    child->parentOffset = {0, 0};
    child->hitOffset = position;
    extra += child->heightStep * static_cast<float>(item.subItems.size());
    const engVector savedPosition = child->position;
    const IntRect savedRect = child->layoutBounds, savedBounds = child->bounds;
    child->position = savedPosition + engVector{place.x, place.y + static_cast<float>(t->layoutBounds.bottom)};
    // The child ends at the box's lower edge.
    const float bottom = position.y + static_cast<float>(layoutBounds.bottom);
    // With the box ending at 400 and the child starting at 350, 50 pixels remain; a child starting
    // lower than 400 gets 0, not a negative height.
    const int height = std::max(0, static_cast<int>(bottom - child->position.y));
    child->layoutBounds.bottom = child->bounds.bottom = height;
    child->BaseObject::SetVisible(true);
    child->DrawItems();
    child->layoutBounds = savedRect;
    child->bounds = savedBounds;
    child->position = savedPosition;
    // Hidden again so that Render, which draws a visible child itself, doesn't draw it a second
    // time.
    child->BaseObject::SetVisible(false);
}

// Hover and clicks are settled here, during drawing, so they follow the places the items are drawn
// at.
void CBaseListBox::DrawItems() {
    hovered = -1;
    CText* t = GetTemplateText();
    if (!t) return;
    IGuiHost& host = GetGuiHost();
    const bool released = host.LeftButtonReleased();
    engVector mouse;
    host.GetMousePos(&mouse.x, &mouse.y);
    t->SetVisible(true);
    const engVector savedTemplate = t->position;
    // A copy, taken before the loop: HitTestItem recomputes places_, drawing an item moves the
    // template the places are based on, and draggedPlace points into this list. A click that
    // expands an item therefore moves the others only in the next pass.
    const std::vector<ItemPlace> placesNow = ComputePlaces();
    CBaseListBox* child = GetChildListBox();
    const bool childBusy = child && (child->state == Dragging || child->state == Dropping);
    if (HitTestShifted(mouse.x, mouse.y) && !childBusy) hovered = HitTestItem(mouse.x, mouse.y);
    if (CBaseGui* top = GetGuiManager().GetTopmostDialog(); top && top->name == "new_profile_dialog") blockClick = true;
    bool clickHandled = false;
    const ItemPlace* draggedPlace = nullptr;
    float extra = 0;
    const float templateWidth = static_cast<float>(t->layoutBounds.right);
    for (const ItemPlace& place : placesNow) {
        CListBoxBaseElement& item = *items[place.index];
        t->SetTextFlag(!item.expanded);
        if (place.index == hovered) {
            if (!cursor.empty()) host.SetGameCursorByName(cursor);
            if (!blockClick && released && !clickHandled && clicksEnabled) {
                ClickItem(place.index);
                clickHandled = true;
            }
        }
        // The item being renamed isn't drawn, as the edit field is rendered for it after the loop.
        if (!(place.index == selected && state == Renaming)) {
            if (place.index == selected) t->SetTextFlag(false);
            // Put off until the loop is over, so that the dragged item is drawn over the others.
            if (place.index == draggedItem && state == Dragging) draggedPlace = &place;
            else item.Draw(*this, t, place.x, place.y, templateWidth, {0, 0});
        }
        if (child && item.expanded && refreshState != 1) DrawChildBelow(item, place, extra);
        t->SetTextFlag(true);
    }
    if (draggedPlace && state == Dragging) {
        // Keeps the grip point under the mouse: an item at x 100 pressed at 110 is drawn at 140
        // when the mouse is at 150.
        dragDrawPosition = {draggedPlace->x + mouse.x - pressPosition.x, draggedPlace->y + mouse.y - pressPosition.y};
        items[draggedPlace->index]->Draw(*this, t, dragDrawPosition.x, dragDrawPosition.y, templateWidth, {0, 0});
    }
    t->position = savedTemplate;
    t->SetVisible(false);
    if (state == Renaming)
        if (CEditField* edit = GetEditField()) {
            const engVector saved = edit->position;
            edit->position = saved + position;
            edit->Render();
            edit->position = saved;
        }
    // Cleared only after the loop, so the release that ends a blocked press isn't taken for a
    // click.
    if (released) blockClick = false;
}

void CBaseListBox::Render() {
    if (CInterface* children = GetChildInterface()) children->SetAlpha(alpha);
    CBaseGui::Render();
    // A child box draws no items from here; its parent calls DrawItems on it once it is placed
    // below the expanded item.
    if (!isChild && GetGuiHost().MainGameKind() != 4) DrawItems();
    if (CBaseListBox* child = GetChildListBox(); child && child->IsVisible()) child->Render();
    if (refreshState == 2) refreshState = 0;
    if (!toolTip || !toolTip->IsVisible()) return;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    toolTip->SetPosition(mouse.x + kListToolTipDx, mouse.y + kListToolTipDy);
    // Above every other control, the box's later neighbours too.
    if (!GetGuiManager().DrawAboveControls(toolTip)) toolTip->Render();
}

// The list control: items drawn through a template text in rows and columns, a selection,
// expandable items whose sub-items a child list box shows below them, a tooltip for the hovered
// item, pixel scrolling with two held buttons, renaming through an edit field, double clicks and
// a quick drag. Events carry the item concerned in the box's current item while they are posted:
// 6 double click, 12 rename accepted, 17 item about to be removed, 21 drop, 22 press while
// dragging, 23 hovered item changed (user data only).
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gui/BaseGui.h"
#include "gui/ListBoxItem.h"

class CEditField;
class CText;
class CToolTip;
class Sprite;

constexpr int kListNoteDoubleClick = 6;
constexpr int kListNoteRenamed = 12;
constexpr int kListNoteRemoving = 17;
constexpr int kListNoteDropped = 21;
constexpr int kListNotePressWhileDragging = 22;
constexpr int kListNoteHoverChanged = 23;
// Seconds and pixels within which a second press makes a double click.
constexpr float kListDoubleClickTime = 0.35f;
constexpr float kListDoubleClickDistance = 4;
constexpr float kListDragDistance = 5;
constexpr float kListAutoScrollEdge = 80;

class CBaseListBox : public CBaseGui {
public:
    enum State { Idle = 0, Renaming = 1, RenameRequested = 2, Pressed = 3, Dragging = 4, Dropping = 5 };

    CBaseListBox();
    ~CBaseListBox() override;

    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    CBaseGui* Clone() override;
    void Release() override;
    bool ShouldRenderChild(CBaseGui* child) override;
    virtual void ClearItems() { ClearSelection(); }
    // The point test with the control moved by the hit offset.
    virtual bool HitTestShifted(float x, float y);
    // The point test with the list's display offset added to its position.
    bool HitTestPoint(float x, float y) { return HitTestShifted(x, y); }

    // Items. The returned pointers stay valid until the item is removed or the list cleared.
    CListBoxBaseElement* AddItem(const std::wstring& itemText, void* userData, Font* fontOverride = nullptr,
                                 BitmapFont* listFontOverride = nullptr);
    CListBoxBaseElement* AddFindItem(const std::wstring& itemText, void* userData, const std::string& pictureName,
                                     Font* fontOverride, BitmapFont* listFontOverride, int count);
    CListBoxBaseElement* AddElement(const CListBoxBaseElement& item);
    void AddItemForRename();
    void ClearSelection();
    void RemoveItem(int index);
    void RemoveSelected() { RemoveItem(selected); }
    // The selected item goes without the removal note; no selection afterwards.
    void RemoveSelectedQuietly();
    CListBoxBaseElement* GetItem(int index);
    CListBoxBaseElement* GetSelectedItem() { return GetItem(selected); }
    CListBoxBaseElement* GetDraggedItem() { return GetItem(draggedItem); }
    CListBoxBaseElement* FindItemByText(const std::wstring& itemText);
    int GetItemCount() const { return static_cast<int>(items.size()); }
    int IndexOf(const CListBoxBaseElement* item) const;
    std::wstring GetEditText();
    // Empties the selected item's text and the edit field's.
    void ClearSelectedText();

    // Setting stacks: push saves the current value and sets the new one; pop restores.
    void PushTextX(float x);
    void PushTextY(float y);
    void PushMaxInColumn(int n);
    void PushWidthStep(float w);
    void PushHeightStep(float h);
    void PopTextX();
    void PopTextY();
    void PopMaxInColumn();
    void PopWidthStep();
    void PopHeightStep();

    void ScrollBy(float d);
    void BeginRename();
    // The item under the point as the draw pass places it, or -1.
    int HitTestItem(float x, float y);
    // Runs the draw pass of the items.
    void DrawItems();

    CText* GetTemplateText();
    CEditField* GetEditField();
    CBaseListBox* GetChildListBox();
    CBaseGui* GetScrollButton(int which);
    // Delivery of the child box's and the edit field's events (message-hub callbacks).
    void OnChildEvent(int code);
    void OnEditEvent(int code);

    // One item's place as the draw pass computes it.
    struct ItemPlace {
        int index = 0;
        float x = 0, y = 0;
    };
    const std::vector<ItemPlace>& ComputePlaces();

    // --- layout data ---
    int drawMode = 0;
    int maxInColumn = 10000;    // "max_in_column"
    float widthStep = 30;       // "width_step"
    bool toolTipsEnabled = true;
    engVector hitOffset;
    int maxVisible = -1;        // "max_visible"
    bool clicksEnabled = true;
    std::deque<float> textXStack, textYStack, widthStepStack, heightStepStack;
    std::deque<int> maxInColumnStack;
    int refreshState = 0;
    bool isChild = false;
    int button1 = 0, button2 = 0;  // "button1", "button2"
    engVector dragDrawPosition;
    int dragAttached = 0;
    engVector parentOffset;
    bool dragEnabled = true;
    int textId = -1;            // "text_id"
    int editId = -1;            // "edit_id"
    float heightStep = 10;      // "height_step"
    Sprite* openFactorSprite = nullptr;   // "open_factor_spt"
    Sprite* closeFactorSprite = nullptr;  // "close_factor_spt"
    engVector ocFactorOffset;   // "oc_factor_dx", "oc_factor_dy"
    CToolTip* toolTip = nullptr;  // "tool_tip_id"
    int listboxId = -1;         // "listbox_id"
    // --- run-time state ---
    std::vector<std::unique_ptr<CListBoxBaseElement>> items;
    bool blockClick = false;
    int selected = -1;
    int hovered = -1;
    int lastSelected = -1;
    int state = Idle;
    int firstShown = 0;
    float scrollOffset = 0;
    engVector pressPosition;
    int draggedItem = -1;
    int pressedItem = -1;
    void* currentUserData = nullptr;
    CListBoxBaseElement* currentItem = nullptr;
    engVector lastPressPosition;
    bool doubleClickArmed = false;
    float lastPressTime = 0;
    bool autoScrollArmed = false;
    int lastToolTipItem = -1;

protected:
    void CopyListSettings(const CBaseListBox& source);

private:
    void PostWith(int code, CListBoxBaseElement* item, void* userData);
    void ClickItem(int index);
    void DrawChildBelow(CListBoxBaseElement& item, const ItemPlace& place, float& extra);
    float ExpandedExtra(int upTo);
    float YScale() const { return scale.y * guiScale.y; }
    void StepScrollButtons();
    bool StepDoubleClick(const engVector& mouse, bool down);
    void StepIdle(const engVector& mouse, bool down, bool doubleClick);
    void StepAutoScroll(const engVector& mouse);
    void StepStates(const engVector& mouse, bool down, bool doubleClick);
    void ListenToChildren();

    std::vector<ItemPlace> places_;
};

// The list box under a class name of its own; it behaves exactly as the list box (a clone of it
// is a list box).
class CCompositeListBox : public CBaseListBox {};

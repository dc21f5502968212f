// The achievements screen ("achievements_dialog"): every achievement of the list, earned ones with
// their picture and texts, missing ones with their not-received picture, and a tooltip with title,
// description and progress for the one under the pointer. A page view (one picture per group, the
// ungrouped ones a page each behind arrows) or, with both scroll buttons in the layout, a scrolling
// list. It closes through a fade to black.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "core/BlackBlender.h"
#include "gui/XDialog.h"

struct AchievementEntry;
class CToolTip;
class Sprite;

class CAchievementsDialog : public CXDialog, public CBlackBlender {
public:
    static constexpr float kScrollSpeed = 1000;  // design units per second
    static constexpr float kTooltipOffset = 40;
    static constexpr int kRenderPriority = 80;

    ~CAchievementsDialog() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    // Starts the fade; the dialog closes when the screen is dark.
    void Close(int result) override;
    void Show() override;
    CBaseGui* Clone() override;
    bool ShouldRenderChild(CBaseGui* child) override;

    // The build of every show, from the list and the award table.
    void Rebuild();
    void PreviousPage();
    void NextPage();
    // Toward the list's end (up button, wheel down) and toward its start.
    void ScrollTowardEnd();
    void ScrollTowardStart();
    // The entry under a point, or null.
    AchievementEntry* EntryAt(const engVector& point);

    static void OnDark(uintptr_t sender, uintptr_t dialog);
    // The picture the page view draws for an entry (a group's representative or the page's own).
    virtual Sprite* PagePicture(const AchievementEntry& entry, bool earned, bool representative);

    // Entries are kept as indices of the achievement list, good while its generation stays.
    struct ListItem {
        bool earned = false;
        int entry = -1;
    };
    std::vector<int> earned;            // in the award table's name order
    CToolTip* toolTip = nullptr;        // the child "tool_tip"
    std::map<int, bool> groupShown;     // one representative per group -> earned
    std::map<int, bool> pages;          // ungrouped entries -> earned, in list order
    int page = 0;
    std::vector<ListItem> items;        // the scrolling list, earned first
    bool scrollMode = false;            // the layout has "btn_arrow_up" and "btn_arrow_down"
    engVector listPos, listSize;
    bool scrolling = false;
    float scrollSpeed = 0;
    int scrollRow = 0;                  // the item aligned with the list's top
    unsigned listGeneration = 0;        // the list's generation the indices belong to

private:
    void BuildPages();
    void BuildList();
    void UpdatePageArrows();
    void StepScroll(float dt);
    void RenderPageView();
    void RenderList();
    void RenderItemText(const AchievementEntry& entry, bool earned, const char* control, bool title);
    // Forgets every index when the list was loaded again since the build.
    bool ListStillValid();
    AchievementEntry* Entry(int index);
    bool IsEarned(int index) const;
    int PageEntry() const;  // the current page's entry index, -1 none
};

// The picture an entry shows on the screen: its sprite when earned, else its not-received one
// (null when it has none).
Sprite* AchievementPicture(const AchievementEntry& entry, bool earned);

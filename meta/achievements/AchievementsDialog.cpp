// The achievements screen; see AchievementsDialog.h.
#include "meta/achievements/AchievementsDialog.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "flow/AchievementList.h"
#include "flow/SceneManager.h"
#include "gui/GuiHost.h"
#include "gui/ToolTip.h"
#include "meta/achievements/AchievementText.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "scenes/AuthorizeScene.h"

namespace {

// Builds, scrolls, draws and fades out the achievements screen. LoadParams ties the buttons to the
// paging and scrolling methods and picks the view; each Show then runs Rebuild, which turns the
// current profile's awards into indices of the shared achievement list and lays out pages or a
// scrolling list. Update finds the hovered entry, fills the tooltip and advances a running scroll,
// while Render draws from the same indices. Those indices hold only for one generation of the
// list, so code that uses them goes through ListStillValid first. Closing starts a fade, and
// OnDark does the real close.
constexpr int kScreenClickNote = 1;
constexpr int kScreenFadeEvents = 1;
constexpr int kScreenFadeDark = 0;
constexpr int kScreenMainMenuKind = 1;
constexpr float kScreenUpSlack = 2;
constexpr uint32_t kScreenMissingColour = 0x80FFFFFF;  // a missing entry without its own picture

uintptr_t ScreenData(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Nothing adjusts the address on the way back, so the listener data must have been made from a
// CAchievementsDialog pointer and not from one of its bases.
CAchievementsDialog* ScreenOf(uintptr_t data) { return reinterpret_cast<CAchievementsDialog*>(data); }

// A null control is skipped, which lets a layout leave out a button.
void ScreenListen(CBaseGui* control, CAchievementsDialog* screen, HubCallback callback) {
    if (control) GetEventManager().AddListener(0, kScreenClickNote, ScreenData(control), ScreenData(screen), callback, true);
}

void ScreenEnable(CBaseGui* screen, const char* name, bool enabled) {
    if (CBaseGui* control = screen->GetControl(name)) control->SetEnable(enabled);
}

// Reads the leading whole number: "12.5" gives 12, and empty or non-numeric text gives 0.
int ScreenNumber(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// The picture a scrolling list lays an item out with: a missing entry falls back on its sprite.
Sprite* ScreenItemPicture(const AchievementEntry& entry, bool earned) {
    if (earned || entry.sprite_not_recieved) return earned ? entry.sprite : entry.sprite_not_recieved;
    return entry.sprite;
}

// An entry without a picture counts as 0 high, so in the list it takes up no more than its own
// offset.
float ScreenPictureHeight(const AchievementEntry& entry, bool earned) {
    Sprite* picture = ScreenItemPicture(entry, earned);
    return picture ? picture->GetHeight() : 0;
}

// The entry's picture (its mask when it has one) has a set pixel under the point, the picture's
// hot spot standing at the entry's position.
bool ScreenHit(const AchievementEntry& entry, const engVector& point) {
    Sprite* picture = entry.sprite_mask ? entry.sprite_mask : entry.sprite;
    if (!picture) return false;
    // Moves the point into the picture's own coordinates. With the point at x 110, the entry at
    // 100, hotX 20 and texX 64, the tested x is 110 - 100 + 20 + 64 = 94.
    const engVector at{point.x - entry.position.x + picture->hotX + picture->texX,
                       point.y - entry.position.y + picture->hotY + picture->texY};
    return TestSpritePixelHitInRect(picture, at, 0, 0, false, 0, 0);
}

}  // namespace

// There is no fallback here: a missing entry without a not-received picture gives null, and the
// callers must check for it. ScreenItemPicture is the variant that falls back on the sprite.
Sprite* AchievementPicture(const AchievementEntry& entry, bool earned) {
    return earned ? entry.sprite : entry.sprite_not_recieved;
}

CAchievementsDialog::~CAchievementsDialog() = default;

CBaseGui* CAchievementsDialog::Clone() {
    auto* copy = new CAchievementsDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

// ---- set-up, showing and closing ----

bool CAchievementsDialog::LoadParams() {
    CXDialog::LoadParams();
    ClearAlpha();
    // Stays null when the child is absent or of another type, so each use of toolTip checks it
    // first.
    toolTip = dynamic_cast<CToolTip*>(GetControl("tool_tip"));
    // The fade listener is registered under the address of the CBlackBlender part. As the second
    // base it does not share the dialog's own address, so the cast matters; the data stays the
    // dialog pointer that OnDark casts back.
    GetEventManager().AddListener(kScreenFadeEvents, kScreenFadeDark, ScreenData(static_cast<CBlackBlender*>(this)),
                                  ScreenData(this), &OnDark, true);
    ScreenListen(GetControl("btn_arrow_prev_achievement"), this, [](EventSender, uintptr_t d) { ScreenOf(d)->PreviousPage(); });
    ScreenListen(GetControl("btn_arrow_next_achievement"), this, [](EventSender, uintptr_t d) { ScreenOf(d)->NextPage(); });
    CBaseGui* up = GetControl("btn_arrow_up");
    CBaseGui* down = GetControl("btn_arrow_down");
    // Both buttons are needed for the list view. With just one of them the screen stays in page
    // view and the list rectangle is not read.
    if (up && down) {
        scrollMode = true;
        // The up button moves the contents up, which brings later items into view, hence the call
        // toward the end.
        ScreenListen(up, this, [](EventSender, uintptr_t d) { ScreenOf(d)->ScrollTowardEnd(); });
        ScreenListen(down, this, [](EventSender, uintptr_t d) { ScreenOf(d)->ScrollTowardStart(); });
        listPos = {static_cast<float>(ScreenNumber(GetParamValue("achievements_list_pos_x"))),
                   static_cast<float>(ScreenNumber(GetParamValue("achievements_list_pos_y")))};
        listSize = {static_cast<float>(ScreenNumber(GetParamValue("achievements_list_size_x"))),
                    static_cast<float>(ScreenNumber(GetParamValue("achievements_list_size_y")))};
    }
    return true;
}

void CAchievementsDialog::Show() {
    // A fade left half-way by the last close (the closed screen is not updated) starts from clear.
    CBlackBlender::Stop();
    CXDialog::Show();
    // Runs on every show, so awards gained since the last one appear and the view starts again at
    // its first page or row.
    Rebuild();
    SetRenderPriority(kRenderPriority);
}

// The result is dropped: OnDark closes the dialog later with 1. The fade advances in Update, so
// the dialog has to keep being updated until the screen is dark.
void CAchievementsDialog::Close(int) { CBlackBlender::Start(false, false, false); }

void CAchievementsDialog::OnDark(uintptr_t, uintptr_t data) {
    CAchievementsDialog* screen = ScreenOf(data);
    // The qualified call goes past the virtual Close, which would start the fade again instead of
    // closing.
    screen->CXDialog::Close(1);
    if (GetSceneManager().GetCurrentKind() == kScreenMainMenuKind) CAuthorizeScene::SetMenuButtonsEnabled(true);
}

// ---- the build ----

bool CAchievementsDialog::ListStillValid() {
    if (GetAchievementList().Generation() == listGeneration) return true;
    earned.clear();
    groupShown.clear();
    pages.clear();
    items.clear();
    scrolling = false;
    page = 0;
    return false;
}

// Turns an index into a pointer into the list's own vector, or null when it is out of range.
// Callers rely on this to pass the -1 of PageEntry straight in. The pointer is good only until the
// list is loaded again, so it must not be kept.
AchievementEntry* CAchievementsDialog::Entry(int index) {
    std::vector<AchievementEntry>& entries = GetAchievementList().Entries();
    return index >= 0 && index < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(index)] : nullptr;
}

bool CAchievementsDialog::IsEarned(int index) const {
    return std::find(earned.begin(), earned.end(), index) != earned.end();
}

void CAchievementsDialog::Rebuild() {
    AchievementList& list = GetAchievementList();
    // Must come before the new generation is stored. After that the check would pass, and indices
    // from the old list would survive in pages, which BuildPages fills but does not clear.
    ListStillValid();
    listGeneration = list.Generation();
    list.SyncCounts();
    earned.clear();
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile()) {
        std::vector<AchievementEntry>& entries = list.Entries();
        for (const auto& award : profile->GetActiveSaveLocation().m_mapAchievements) {
            const std::string& name = award.first;
            // Awards are matched to entries by name, and an award whose name the list no longer
            // has is skipped. Without a profile nothing counts as earned.
            auto it = std::find_if(entries.begin(), entries.end(), [&name](const AchievementEntry& e) { return e.name == name; });
            if (it != entries.end()) earned.push_back(static_cast<int>(it - entries.begin()));
        }
    }
    if (scrollMode)
        BuildList();
    else
        BuildPages();
}

void CAchievementsDialog::BuildPages() {
    std::vector<AchievementEntry>& entries = GetAchievementList().Entries();
    groupShown.clear();
    std::set<int> groupsDone;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const AchievementEntry& e = entries[static_cast<size_t>(i)];
        // Group -1 marks an entry that stands alone and gets its own page. Writing through the key
        // also refreshes the earned flag of a page kept from an earlier show.
        if (e.group == -1) {
            pages[i] = IsEarned(i);
            continue;
        }
        // The insert fails for a group already handled, so the whole group is settled at its first
        // member and the inner loop can start just after it.
        if (!groupsDone.insert(e.group).second) continue;
        // The group shows its highest earned degree, else its lowest degree as missing.
        int representative = i, best = IsEarned(i) ? i : -1;
        for (int j = i + 1; j < static_cast<int>(entries.size()); ++j) {
            const AchievementEntry& f = entries[static_cast<size_t>(j)];
            if (f.group != e.group) continue;
            if (f.degree < entries[static_cast<size_t>(representative)].degree)
                representative = j;
            else if (IsEarned(j) && (best == -1 || f.degree > entries[static_cast<size_t>(best)].degree))
                best = j;
        }
        if (best != -1)
            groupShown[best] = true;
        else
            groupShown[representative] = false;
    }
    page = 0;
    UpdatePageArrows();
}

// Lays the items out by writing positions into the shared list entries, which the hit test,
// scrolling and drawing then read. The page containers stay empty in this mode, and EntryAt takes
// that as the sign to test the whole list.
void CAchievementsDialog::BuildList() {
    std::vector<AchievementEntry>& entries = GetAchievementList().Entries();
    items.clear();
    // Two passes put earned entries first and keep the list's order within each half.
    for (bool earnedFirst : {true, false})
        for (int i = 0; i < static_cast<int>(entries.size()); ++i)
            if (IsEarned(i) == earnedFirst) items.push_back({earnedFirst, i});
    engVector point = listPos;
    for (const ListItem& item : items) {
        AchievementEntry& e = entries[static_cast<size_t>(item.entry)];
        // Offsets add up from item to item. With the list at y 100, offsets of 10 and a first
        // picture 50 high, the first item stands at 110 and the second at 110 + 50 + 10 = 170. An
        // x offset likewise carries over to the items after it.
        point += e.position_offset;
        e.position = point;
        point.y += ScreenPictureHeight(e, item.earned);
    }
    scrollRow = 0;
    scrolling = false;
    ScreenEnable(this, "btn_arrow_up", true);
    ScreenEnable(this, "btn_arrow_down", false);
}

// ---- pages and scrolling ----

void CAchievementsDialog::UpdatePageArrows() {
    // With three pages the previous arrow is off on page 0 and the next arrow is off on page 2.
    ScreenEnable(this, "btn_arrow_prev_achievement", page != 0);
    ScreenEnable(this, "btn_arrow_next_achievement", page != static_cast<int>(pages.size()) - 1);
}

void CAchievementsDialog::PreviousPage() {
    page = std::max(0, page - 1);
    UpdatePageArrows();
}

void CAchievementsDialog::NextPage() {
    // Without pages the minimum below would be -1 and leave page negative.
    if (pages.empty()) return;
    page = std::min(page + 1, static_cast<int>(pages.size()) - 1);
    UpdatePageArrows();
}

// The page number is a position in the map's key order, not an entry index: with pages for entries
// 2, 5 and 7, page 1 gives entry 5.
int CAchievementsDialog::PageEntry() const {
    if (page < 0 || page >= static_cast<int>(pages.size())) return -1;
    return std::next(pages.begin(), page)->first;
}

void CAchievementsDialog::ScrollTowardEnd() {
    // One row moves at a time, so a request during a move is dropped. In page view items is empty
    // and the call does nothing, which lets Update pass on the wheel without asking for the mode.
    if (scrolling || items.empty() || !ListStillValid()) return;
    const ListItem& last = items.back();
    const AchievementEntry* e = Entry(last.entry);
    // Nothing is left to reveal once the last item ends above the window's lower edge: with the
    // list at y 100 and 400 high, a bottom of 480 stops here and one of 520 scrolls.
    if (!e || e->position.y + ScreenPictureHeight(*e, last.earned) < listPos.y + listSize.y) return;
    // The speed's sign gives the direction: y grows downward, so negative moves the items up. The
    // row is changed at once and names the item StepScroll brings to the top.
    scrollSpeed = -kScrollSpeed;
    ++scrollRow;
    scrolling = true;
}

void CAchievementsDialog::ScrollTowardStart() {
    if (scrolling || items.empty() || scrollRow <= 0 || !ListStillValid()) return;
    scrollSpeed = kScrollSpeed;
    --scrollRow;
    scrolling = true;
}

// Moves all items by one frame's distance until the item of scrollRow reaches the list's top, then
// snaps them into line and sets the arrows. At 1000 units per second a frame of 0.016 s moves them
// 16 units. A row outside the list ends the move without shifting anything.
void CAchievementsDialog::StepScroll(float dt) {
    if (scrollRow < 0 || scrollRow >= static_cast<int>(items.size())) {
        scrolling = false;
        return;
    }
    std::vector<AchievementEntry>& entries = GetAchievementList().Entries();
    for (const ListItem& item : items) entries[static_cast<size_t>(item.entry)].position.y += scrollSpeed * dt;
    const AchievementEntry& target = entries[static_cast<size_t>(items[static_cast<size_t>(scrollRow)].entry)];
    // BuildList placed the item its own offset below the running point, so the offset is taken off
    // again to compare like with like; for row 0 this gives exactly listPos.y.
    const float top = target.position.y - target.position_offset.y;
    const bool arrived = scrollSpeed > 0 ? top >= listPos.y : top <= listPos.y;
    if (!arrived) return;
    // Takes back the overshoot of the last frame: with the list at 100 and the item's top at 92,
    // all items move by 8. Without it each scroll would leave the rows a little further out of
    // line.
    const float shift = listPos.y - top;
    for (const ListItem& item : items) entries[static_cast<size_t>(item.entry)].position.y += shift;
    scrolling = false;
    ScreenEnable(this, "btn_arrow_down", scrollRow > 0);
    const ListItem& last = items.back();
    const AchievementEntry& end = entries[static_cast<size_t>(last.entry)];
    const bool noPicture = ScreenItemPicture(end, last.earned) == nullptr;
    const float bottom = end.position.y + ScreenPictureHeight(end, last.earned);
    // The arrow stays on only while the last item reaches at least kScreenUpSlack below the
    // window: with a lower edge of 500, a bottom of 501 switches it off and 502 keeps it on. A
    // last item without a picture has no height to judge by, so the arrow stays on.
    ScreenEnable(this, "btn_arrow_up", noPicture || bottom >= listPos.y + listSize.y + kScreenUpSlack);
}

// ---- the frame ----

AchievementEntry* CAchievementsDialog::EntryAt(const engVector& point) {
    if (!ListStillValid()) return nullptr;
    auto hit = [&](int index) -> AchievementEntry* {
        AchievementEntry* e = Entry(index);
        return e && ScreenHit(*e, point) ? e : nullptr;
    };
    // List view: earned entries are tested first and win where pictures overlap. The second loop
    // covers the whole list, and the first entry hit ends the search.
    if (groupShown.empty() && pages.empty()) {
        for (int index : earned)
            if (AchievementEntry* e = hit(index)) return e;
        for (int index = 0; index < static_cast<int>(GetAchievementList().Entries().size()); ++index)
            if (AchievementEntry* e = hit(index)) return e;
        return nullptr;
    }
    // The current page's entry goes before the group pictures. It is drawn after them, so it lies
    // on top where they overlap.
    if (AchievementEntry* e = hit(PageEntry())) return e;
    for (const auto& [index, shownEarned] : groupShown)
        if (AchievementEntry* e = hit(index)) return e;
    return nullptr;
}

void CAchievementsDialog::Update(float dt) {
    CXDialog::Update(dt);
    CBlackBlender::Update(dt);
    engVector mouse;
    IGuiHost& host = GetGuiHost();
    host.GetMousePos(&mouse.x, &mouse.y);
    // Comes before the scroll step on purpose: EntryAt runs ListStillValid, which stops the scroll
    // when the list was loaded again, and StepScroll indexes the entries without checking them
    // itself.
    AchievementEntry* hovered = EntryAt(mouse);
    if (const int wheel = host.MouseWheel(); wheel != 0 && !scrolling) {
        if (wheel < 0)
            ScrollTowardEnd();
        else
            ScrollTowardStart();
    }
    if (toolTip) {
        // Hidden first on each frame, so the tooltip goes away as soon as no entry is under the
        // pointer.
        toolTip->SetVisible(false);
        if (hovered) {
            toolTip->SetPosition(mouse.x + kTooltipOffset, mouse.y + kTooltipOffset);
            toolTip->SetTitle(hovered->desc_name);
            toolTip->SetDescription(hovered->desc);
            toolTip->SetExtraText(AchievementProgressText(*hovered));
            toolTip->SetVisible(true);
        }
    }
    if (scrolling) StepScroll(dt);
}

bool CAchievementsDialog::ShouldRenderChild(CBaseGui* child) {
    // Render draws the tooltip itself after the achievements; drawn with the other children it
    // would lie beneath them.
    if (child == toolTip) return false;
    // The list's title and description controls are drawn once per item by the list.
    return !scrollMode || (child->name != "desc_name_text" && child->name != "desc_text");
}

void CAchievementsDialog::Render() {
    CXDialog::Render();
    if (IsVisible() && ListStillValid()) {
        if (scrollMode)
            RenderList();
        else
            RenderPageView();
    }
    if (toolTip && toolTip->IsVisible()) toolTip->Render();
    // Drawn last so that the fade covers the controls, the achievements and the tooltip alike.
    CBlackBlender::Render();
}

void CAchievementsDialog::RenderPageView() {
    auto draw = [this](int index, bool earnedFlag, bool representative) {
        const AchievementEntry* e = Entry(index);
        // The virtual call lets a derived screen choose another picture. A null result draws
        // nothing, so a missing entry without a not-received picture leaves its place empty.
        Sprite* picture = e ? PagePicture(*e, earnedFlag, representative) : nullptr;
        if (picture) RenderSprite(picture, e->position.x, e->position.y, 0, 1, 1, nullptr);
    };
    for (const auto& [index, earnedFlag] : groupShown) draw(index, earnedFlag, true);
    // The index comes from pages itself, so the lookup finds an existing key and adds none.
    if (const int index = PageEntry(); index != -1) draw(index, pages[index], false);
}

Sprite* CAchievementsDialog::PagePicture(const AchievementEntry& entry, bool earnedFlag, bool) {
    return AchievementPicture(entry, earnedFlag);
}

void CAchievementsDialog::RenderList() {
    // Cuts off items that are partly or wholly scrolled out of the window. The matching reset
    // after the loop is needed, or the tooltip and the fade would be clipped too.
    SetClipRect(listPos, listSize);
    for (const ListItem& item : items) {
        const AchievementEntry* e = Entry(item.entry);
        if (!e) continue;
        // Makes the same choice as ScreenItemPicture, whose height spaced the items, so the two
        // must change together. The fallback sprite is drawn in kScreenMissingColour to tell it
        // from an earned one.
        if (item.earned || e->sprite_not_recieved) {
            if (Sprite* picture = AchievementPicture(*e, item.earned))
                RenderSprite(picture, e->position.x, e->position.y, 0, 1, 1, nullptr);
        } else if (e->sprite) {
            RenderSprite(e->sprite, e->position.x, e->position.y, 0, 1, 1, &kScreenMissingColour);
        }
        if (Sprite* icon = item.earned ? e->sprite_icon : e->sprite_icon_not_recieved)
            RenderSprite(icon, e->position.x + e->icon_offset.x, e->position.y + e->icon_offset.y, 0, 1, 1, nullptr);
        RenderItemText(*e, item.earned, "desc_name_text", true);
        RenderItemText(*e, item.earned, "desc_text", false);
    }
    ResetClipping();
}

// The title or description control of the layout, moved onto the item, in the entry's font and
// colour for its state, drawn, and moved back.
void CAchievementsDialog::RenderItemText(const AchievementEntry& entry, bool earnedFlag, const char* control, bool title) {
    const std::string& font = title ? (earnedFlag ? entry.desc_name_text_unlocked_font : entry.desc_name_text_locked_font)
                                    : (earnedFlag ? entry.desc_text_unlocked_font : entry.desc_text_locked_font);
    const std::string& colour = title ? (earnedFlag ? entry.desc_name_text_unlocked_font_color
                                                    : entry.desc_name_text_locked_font_color)
                                      : (earnedFlag ? entry.desc_text_unlocked_font_color : entry.desc_text_locked_font_color);
    CBaseGui* text = GetControl(control);
    // An entry without a font for this state shows no text at all, even when it has a title or
    // description.
    if (!text || font.empty()) return;
    const engVector home = text->position;
    // The control's layout position serves as an offset from the item: a control at (20, 5) and an
    // entry at (100, 170) put the text at (120, 175).
    text->SetPosition(home.x + entry.position.x, home.y + entry.position.y);
    text->SetFont(font);
    // The same control serves all items, so with an empty colour it keeps whatever colour it has
    // at that moment.
    if (!colour.empty()) text->SetTextColorHex(colour);
    // The entry's text read as a token: a text that is no token comes back as it is.
    const std::wstring& shown = title ? entry.desc_name : entry.desc;
    text->SetText(GetLocalization().GetText(ToNarrow(shown).c_str()));
    text->Render();
    // Without the move back, the next item would read this shifted position as its home and the
    // texts would drift.
    text->SetPosition(home.x, home.y);
}

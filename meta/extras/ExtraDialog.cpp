// The extras menu's structure, categories, browsing and drawing; see ExtraDialog.h.
#include "meta/extras/ExtraDialog.h"

#include <algorithm>
#include <cstdio>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "flow/SceneManager.h"
#include "gui/CheckBox.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/TextBox.h"
#include "meta/extras/ExtrasManager.h"
#include "scenes/AuthorizeScene.h"

namespace {
constexpr int kExtraClickNote = 1;
constexpr int kExtraConfirmedNote = 9;
constexpr int kExtraMainMenuKind = 1;
constexpr int kExtraMenuLayer = 1;

// The index is the category number, here and in the titles and callbacks, so the three tables must
// keep the same order.
const char* const kExtraCategoryButtons[CExtraDialog::kCategoryCount] = {
    "btn_extra_gameplay", "btn_wallpapers", "btn_concept_art", "btn_music",
    "btn_free_search",    "btn_puzzles",    "btn_mosaic_image", "btn_objects"};
const char* const kExtraTitles[CExtraDialog::kCategoryCount] = {
    "title_extra_gameplay", "title_wallpapers", "title_concept_art", "title_music",
    "title_free_search",    "title_puzzles",    "title_mosaic_image", "title_object"};
// This order is not the category order: the counter of category 4 stands at index 2 and that of
// category 5 at index 1. Counters are therefore found by name, never by category number.
const char* const kExtraCounterNames[CExtraDialog::kCounterCount] = {
    "wallpapers_text_count", "minigame_text_count", "hidden_text_count",
    "concept_text_count",    "mosaica_text_count",  "objects_text_count"};
const char* const kExtraNeighbourButtons[] = {"Button_Pets", "Button_Shop", "Button_collection", "Button_achievements"};
const char* const kExtraLayoutConfirmations[] = {"set_wallpaper_confirm_dialog", "save_concept_confirm_dialog",
                                                 "save_music_confirm_dialog"};
const char* const kExtraRestartConfirmation = "restart_game_confirm_dialog_extra";

struct ExtraMarker {
    const char* name;
    int category;
};
// Each entry carries its category, so the order of this list does not matter.
const ExtraMarker kExtraMarkers[] = {{"WALLPAPERS", 1},     {"CONCEPT_ART", 2},    {"MUSIC", 3},
                                     {"FREE_SEARCH", 4},    {"PUZZLES", 5},        {"EXTRA_GAMEPLAY", 0},
                                     {"MOSAIC_IMAGE", 6},   {"OBJECTS", 7}};

void ExtraSetVisible(CBaseGui* control, bool visible) {
    if (control) control->SetVisible(visible);
}
void ExtraSetEnable(CBaseGui* control, bool enable) {
    if (control) control->SetEnable(enable);
}

// Position 3 of 12 gives "3 / 12". Two ints take at most 11 characters each, so with the separator
// and the terminator 26 of the 32 are used; the text is plain ASCII, so widening it character by
// character is enough.
void ExtraSetCount(CBaseGui* counter, int value, int total) {
    if (!counter) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", value, total);
    counter->SetText(std::wstring(text, text + std::char_traits<char>::length(text)));
}

CExtraDialog* ExtraDialogOf(uintptr_t data) { return ListenerOf<CExtraDialog>(data); }

// The category is part of the function's type, which leaves the listener's data free for the
// dialog pointer; a plain callback has no other place to carry it.
template <int Category>
void ExtraCategoryClicked(EventSender, uintptr_t data) {
    ExtraDialogOf(data)->SelectCategory(Category);
}
void ExtraLeftClicked(EventSender, uintptr_t data) { ExtraDialogOf(data)->ShowPrevious(); }
void ExtraRightClicked(EventSender, uintptr_t data) { ExtraDialogOf(data)->ShowNext(); }
// The sender is read back as the CBaseGui that raised the event, so this callback suits only
// listeners registered on a control.
void ExtraPlayClicked(EventSender sender, uintptr_t data) {
    ExtraDialogOf(data)->PlayGame(reinterpret_cast<CBaseGui*>(sender));
}
void ExtraPlayChapterClicked(EventSender, uintptr_t data) { ExtraDialogOf(data)->PlayBonusChapter(); }
void ExtraSetClicked(EventSender, uintptr_t data) { ExtraDialogOf(data)->OnSetClicked(); }
void ExtraSaveClicked(EventSender, uintptr_t data) { ExtraDialogOf(data)->OnSaveClicked(); }
void ExtraNeighbourClicked(EventSender sender, uintptr_t data) {
    ExtraDialogOf(data)->OpenNeighbour(reinterpret_cast<CBaseGui*>(sender)->name);
}
void ExtraConfirmed(EventSender sender, uintptr_t data) {
    ExtraDialogOf(data)->OnConfirmation(reinterpret_cast<CBaseGui*>(sender)->name);
}
// Registered on the fader part of the dialog, so the sender here is not a control and is left
// unread.
void ExtraFadeFinished(EventSender, uintptr_t data) { ExtraDialogOf(data)->Close(1); }

const HubCallback kExtraCategoryCallbacks[CExtraDialog::kCategoryCount] = {
    &ExtraCategoryClicked<0>, &ExtraCategoryClicked<1>, &ExtraCategoryClicked<2>, &ExtraCategoryClicked<3>,
    &ExtraCategoryClicked<4>, &ExtraCategoryClicked<5>, &ExtraCategoryClicked<6>, &ExtraCategoryClicked<7>};
}  // namespace

// The listeners hold this object's address as their data, so they have to go before the object
// does.
CExtraDialog::~CExtraDialog() {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    playingChannel = nullptr;
    DeleteMusicPanels();
}

CBaseGui* CExtraDialog::Clone() { return CloneDialogAs(this); }

int CExtraDialog::CategoryOfMarker(const std::string& marker) {
    for (const ExtraMarker& entry : kExtraMarkers)
        if (marker == entry.name) return entry.category;
    return 1;
}

// ---- set-up ----

bool CExtraDialog::LoadParams() {
    CXDialog::LoadParams();
    CBlackBlender::ClearAlpha();
    CBlackBlender::alpha = 0;
    CInterface* children = GetChildInterface();
    resources = children ? children->resources : nullptr;
    btnLeft = GetControl("btn_left");
    btnRight = GetControl("btn_right");
    btnSet = GetControl("btn_set");
    btnSave = GetControl("btn_save");
    btnPlayExtraGameplay = GetControl("btn_play_extraGameplay");
    btnPlayExtraGameplay2 = GetControl("btn_play_extraGameplay2");
    btnPlayFreeSearch = GetControl("btn_play_freeSearch");
    btnPlayPuzzle = GetControl("btn_play_puzzle");
    btnPlayMosaic = GetControl("btn_play_mosaic");
    image = GetControl("image");
    if (image) {
        // ShowPicture moves the image control for each picture. The layout's place is kept here so
        // that every picture is fitted to the same frame and not to where the previous one ended
        // up.
        framePosition = image->position;
        frameSize = {static_cast<float>(image->layoutBounds.right), static_cast<float>(image->layoutBounds.bottom)};
    }
    for (int i = 0; i < kCounterCount; ++i) {
        counters[i] = GetControl(kExtraCounterNames[i]);
        ExtraSetVisible(counters[i], false);
    }
    // Comes after the lookups above, because it listens to the button pointers they fill.
    RegisterListeners();
    return true;
}

void CExtraDialog::RegisterListeners() {
    for (int c = 0; c < kCategoryCount; ++c)
        ListenToControl(GetControl(kExtraCategoryButtons[c]), kExtraClickNote, this, kExtraCategoryCallbacks[c]);
    ListenToControl(btnLeft, kExtraClickNote, this, &ExtraLeftClicked);
    ListenToControl(btnRight, kExtraClickNote, this, &ExtraRightClicked);
    for (CBaseGui* play : {btnPlayExtraGameplay, btnPlayFreeSearch, btnPlayPuzzle, btnPlayMosaic})
        ListenToControl(play, kExtraClickNote, this, &ExtraPlayClicked);
    // Kept out of the loop above because it starts the bonus chapter through PlayBonusChapter,
    // while the other play buttons share PlayGame and are told apart by the sender.
    ListenToControl(btnPlayExtraGameplay2, kExtraClickNote, this, &ExtraPlayChapterClicked);
    ListenToControl(btnSet, kExtraClickNote, this, &ExtraSetClicked);
    ListenToControl(btnSave, kExtraClickNote, this, &ExtraSaveClicked);
    for (const char* name : kExtraNeighbourButtons) ListenToControl(GetControl(name), kExtraClickNote, this, &ExtraNeighbourClicked);
    // The layout's confirmations are sought in the layer that is current during loading, the
    // restart confirmation in layer 1 whichever layer is current.
    CGuiManager& gui = GetGuiManager();
    for (const char* name : kExtraLayoutConfirmations)
        ListenToControl(gui.GetDialog(gui.currentLayer, name), kExtraConfirmedNote, this, &ExtraConfirmed);
    ListenToControl(gui.GetDialog(kExtraMenuLayer, kExtraRestartConfirmation), kExtraConfirmedNote, this, &ExtraConfirmed);
    // With two polymorphic bases the CBlackBlender part has an address of its own, so the
    // static_cast is needed to name the fader as sender. The data stays the dialog's own address,
    // which is what the destructor removes listeners by.
    GetEventManager().AddListener(1, 0, reinterpret_cast<EventSender>(static_cast<CBlackBlender*>(this)),
                                  reinterpret_cast<uintptr_t>(this), &ExtraFadeFinished, true);
}

// ---- opening and closing ----

void CExtraDialog::Show() {
    CXDialog::Show();
    // Needs currentCategory to differ from the category asked for, which Close ensures by setting
    // it to -1.
    SelectCategory(CategoryOfMarker(GetParamValue("marker")));
    const ExtraGroup* chapter = GetExtrasManager().GetGroup(ET_EXTRA_GAMEPLAY, false);
    // Depends on the chapter group's first item alone; an empty group disables the button, and
    // without a group it keeps its state.
    if (btnPlayExtraGameplay2 && chapter)
        btnPlayExtraGameplay2->SetEnable(!chapter->elements.empty() && chapter->elements.front().enabled);
}

void CExtraDialog::Close(int) {
    // Hides every view and forgets the category. SelectCategory does nothing when the category is
    // unchanged, so without this a dialog reopened on the same category would not fill its view
    // again.
    SelectCategory(-1);
    CXDialog::Close(1);
    if (GetSceneManager().GetCurrentKind() == kExtraMainMenuKind) CAuthorizeScene::SetMenuButtonsEnabled(true);
    if (animation)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(animation);
    // Cleared even when there is no movie service, since Update and Render use the animation
    // whenever the pointer is set.
    animation = nullptr;
}

// Panel positions are relative to the child origin, so each panel is moved to its place on screen
// for the step and put back afterwards. With the dialog at (100, 50) and the child interface at
// (5, 0), a panel at (10, 20) is handled at (115, 70).
template <typename Step>
void CExtraDialog::ForEachShownPanel(Step step) {
    CInterface* children = GetChildInterface();
    const engVector origin = position + (children ? children->position : engVector{});
    // A click may delete the panels (a track that stops the view); walk a copy and skip the gone.
    const std::vector<CBaseGui*> panels = musicPanels;
    for (CBaseGui* panel : panels) {
        // The pointer is looked for in the live list before it is used, as an earlier panel's step
        // may have emptied that list.
        if (std::find(musicPanels.begin(), musicPanels.end(), panel) == musicPanels.end()) continue;
        if (!panel->IsVisible() || !panel->IsEnabled()) continue;
        const engVector home = panel->position;
        panel->position = home + origin;
        step(panel);
        panel->position = home;
    }
}

void CExtraDialog::Update(float dt) {
    if (animation) animation->Update(dt);
    CXDialog::Update(dt);
    CBlackBlender::Update(dt);
    ForEachShownPanel([dt](CBaseGui* panel) { panel->Update(dt); });
    // Runs after the panels, so it sees a track that their buttons started or stopped in this same
    // frame.
    UpdateTrack();
}

void CExtraDialog::Release() {
    CXDialog::Release();
    // The groups belong to the extras manager and not to this dialog, while the cached sprites
    // came from this dialog's resources. Clearing them makes the next dialog look the sprites up
    // again instead of drawing stale pointers.
    for (auto& [type, group] : GetExtrasManager().currentGroups)
        for (ExtraElement& element : group.elements)
            for (ExtraSprite& sprite : element.sprites) sprite.cached_enabled = sprite.cached_disabled = nullptr;
    if (playingChannel) GetSoundManager().Stop(playingChannel);
    playingChannel = nullptr;
    DeleteMusicPanels();
}

// ---- categories ----

CBaseGui* CExtraDialog::ActionButton(int category) const {
    // Categories 3 and 7 have no action button. The null is passed on as it is, because
    // ExtraSetVisible and ExtraSetEnable ignore a null control.
    switch (category) {
    case 0: return btnPlayExtraGameplay;
    case 1: return btnSet;
    case 2: return btnSave;
    case 4: return btnPlayFreeSearch;
    case 5: return btnPlayPuzzle;
    case 6: return btnPlayMosaic;
    default: return nullptr;
    }
}

CBaseGui* CExtraDialog::CounterNamed(const char* name) const {
    // Compared as text, since the pointers of equal literals need not be equal. The result is also
    // null when the layout lacks the control.
    for (int i = 0; i < kCounterCount; ++i)
        if (std::string(kExtraCounterNames[i]) == name) return counters[i];
    return nullptr;
}

CBaseGui* CExtraDialog::Counter(int category) const {
    // Categories 0 and 3 have no counter; ExtraSetCount ignores the null.
    switch (category) {
    case 1: return CounterNamed("wallpapers_text_count");
    case 2: return CounterNamed("concept_text_count");
    case 4: return CounterNamed("hidden_text_count");
    case 5: return CounterNamed("minigame_text_count");
    case 6: return CounterNamed("mosaica_text_count");
    case 7: return CounterNamed("objects_text_count");
    default: return nullptr;
    }
}

void CExtraDialog::SelectCategory(int category) {
    if (category == currentCategory) return;
    // Set before any view is shown, because ShowElement reads the group and the button through
    // currentCategory.
    currentCategory = category;
    ShowPicture("");
    // All views are hidden before the new one is shown, because they share the arrows and
    // counters. Going from 4 to 1 in the other order would show the arrows for 1 and then hide
    // them again with 4.
    for (int c = 0; c < kCategoryCount; ++c) ShowView(c, false);
    // Any other value, such as the -1 from Close, leaves no view shown.
    if (category >= 0 && category < kCategoryCount) ShowView(category, true);
}

void CExtraDialog::ShowView(int category, bool shown) {
    ExtraSetVisible(GetControl(kExtraTitles[category]), shown);
    // The category button doubles as the mark of the open category; a button that is not a check
    // box is left alone.
    if (auto* box = dynamic_cast<CCheckBox*>(GetControl(kExtraCategoryButtons[category]))) box->SetCheck(shown);
    switch (category) {
    case 0: ShowChapterView(shown); break;
    case 1:
    case 2:
    case 7: ShowListView(category, shown); break;
    case 3: ShowMusicView(shown); break;
    case 4:
    case 5: ShowGameView(category, shown); break;
    case 6: ShowMosaicView(shown); break;
    default: break;
    }
}

bool CExtraDialog::ShowGroupStart(ExtraGroup* group, bool enabledFirst) {
    if (!group) return false;
    if (!group->enabled) {
        ShowPicture(group->disabled_image_spt_name);
        return false;
    }
    // An open group without items still counts as open, so the caller gets true although
    // ShowElement has not run and currentPosition is unchanged.
    if (group->elements.empty()) {
        ShowPicture(group->enabled_image_spt_name);
        return true;
    }
    // Reordering has to come before ShowElement, so that position 0 is an open item whenever the
    // group has one.
    if (enabledFirst) GetExtrasManager().PutEnabledFirst(group->type);
    ShowElement(0);
    return true;
}

void CExtraDialog::ShowChapterView(bool shown) {
    ExtraSetVisible(btnPlayExtraGameplay, shown);
    // Disabled first in either case; ShowElement enables it again only when the first item is
    // open. The chapter's items are not reordered, unlike those of the list and game views.
    ExtraSetEnable(btnPlayExtraGameplay, false);
    if (shown) ShowGroupStart(GetExtrasManager().GetGroup(ET_EXTRA_GAMEPLAY, false), false);
}

void CExtraDialog::ShowListView(int category, bool shown) {
    ExtraSetVisible(btnLeft, shown);
    ExtraSetVisible(btnRight, shown);
    CBaseGui* action = ActionButton(category);
    ExtraSetVisible(action, shown);
    ExtraSetEnable(action, false);
    // Views 1 and 2 clear every counter, also those of other categories. Category 7 clears none
    // and relies on SelectCategory, whose hiding pass goes through 1 and 2, to hide its own.
    if (category != 7)
        for (CBaseGui* counter : counters) ExtraSetVisible(counter, false);
    if (!shown) return;
    ExtraGroup* group = GetExtrasManager().GetGroup(category, false);
    const bool open = ShowGroupStart(group, true);
    // Shown only for an open group; the game views below show their counter for a closed group
    // too.
    if (open) ExtraSetVisible(Counter(category), true);
    ExtraSetEnable(btnLeft, false);
    ExtraSetEnable(btnRight, open);
}

void CExtraDialog::ShowGameView(int category, bool shown) {
    ExtraSetVisible(btnLeft, shown);
    ExtraSetVisible(btnRight, shown);
    CBaseGui* action = ActionButton(category);
    ExtraSetVisible(action, shown);
    ExtraSetEnable(action, false);
    if (category == 4) {
        ExtraSetVisible(CounterNamed("minigame_text_count"), false);
        ExtraSetVisible(CounterNamed("hidden_text_count"), shown);
    } else {
        ExtraSetVisible(CounterNamed("minigame_text_count"), shown);
    }
    if (!shown) return;
    ExtraGroup* group = GetExtrasManager().GetGroup(category, false);
    const bool open = ShowGroupStart(group, true);
    ExtraSetEnable(btnLeft, false);
    // The group is read only when open is true, which also means it is not null. With a single
    // item there is nothing to browse to, so the right arrow stays disabled.
    ExtraSetEnable(btnRight, open && group->elements.size() >= 2);
}

void CExtraDialog::ShowMosaicView(bool shown) {
    CBaseGui* counter = CounterNamed("mosaica_text_count");
    ExtraSetVisible(btnPlayMosaic, false);
    ExtraSetVisible(counter, false);
    ExtraSetEnable(btnPlayMosaic, false);
    if (!shown) return;
    const ExtraGroup* group = GetExtrasManager().GetGroup(ET_MOSAIC_IMAGE, false);
    if (!group) return;
    if (!group->enabled) {
        ShowPicture(group->disabled_image_spt_name);
        return;
    }
    ShowPicture(group->enabled_image_spt_name);
    const int opened = group->EnabledCount();
    // One less than the number of items is enough: with 9 items and 5 open the counter reads "5 /
    // 8", and from 8 open on it stays hidden and the play button appears instead.
    const int needed = static_cast<int>(group->elements.size()) - 1;
    if (counter && opened < needed) {
        counter->SetVisible(true);
        ExtraSetCount(counter, opened, needed);
        return;
    }
    ExtraSetVisible(btnPlayMosaic, true);
    ExtraSetEnable(btnPlayMosaic, true);
}

// ---- browsing ----

void CExtraDialog::ShowElement(int position) {
    const ExtraGroup* group = GetExtrasManager().GetGroup(currentCategory, false);
    // A position outside the group changes nothing, neither the picture nor currentPosition.
    if (!group || position < 0 || position >= static_cast<int>(group->elements.size())) return;
    currentPosition = position;
    const ExtraElement& element = group->elements[position];
    ShowPicture(element.enabled ? element.spt_name : element.spt_name_disabled);
    ExtraSetEnable(ActionButton(currentCategory), element.enabled);
    // The counter shows the place in the list, counted from one: position 0 of 12 gives "1 / 12".
    // Category 6 is left out because its counter tells how many items are open.
    if (currentCategory != 6) ExtraSetCount(Counter(currentCategory), position + 1, static_cast<int>(group->elements.size()));
}

namespace {
// The categories with arrows. Category 3 must stay out, since currentPosition holds an item's id
// there while a track plays and stepping it would lose that.
bool ExtraBrowses(int category) { return category == 1 || category == 2 || category == 4 || category == 5 || category == 7; }
}  // namespace

void CExtraDialog::ShowPrevious() {
    if (!ExtraBrowses(currentCategory)) return;
    const int q = currentPosition - 1;
    if (q < 0) return;
    ShowElement(q);
    ExtraSetEnable(btnRight, true);
    // Coming from position 1, q is 0 and the left arrow goes off; the right one is always on here,
    // as there is an item to return to.
    ExtraSetEnable(btnLeft, q > 0);
}

void CExtraDialog::ShowNext() {
    const ExtraGroup* group = GetExtrasManager().GetGroup(currentCategory, false);
    if (!ExtraBrowses(currentCategory) || !group) return;
    const int count = static_cast<int>(group->elements.size());
    // From the initial -1 this gives 0, the first item.
    const int q = currentPosition + 1;
    if (q >= count) return;
    ShowElement(q);
    ExtraSetEnable(btnLeft, true);
    // With 5 items, the step from 3 to 4 reaches the last one and turns the right arrow off.
    ExtraSetEnable(btnRight, q < count - 1);
}

void CExtraDialog::ShowPicture(const std::string& spriteName) {
    if (!image || !resources) return;
    Sprite* sprite = spriteName.empty() ? nullptr : resources->GetSprite(spriteName);
    // The size test also keeps the divisions below from dividing by zero.
    if (!sprite || sprite->GetWidth() <= 0 || sprite->GetHeight() <= 0) {
        image->ClearStates();
        return;
    }
    const float w = frameSize.x, h = frameSize.y;
    // The picture fills the frame's shorter side and may overhang the other. In a 400 by 300 frame
    // an 800 by 400 sprite gets scale 0.75, is drawn 600 by 300 and starts 100 left of the frame;
    // the clipping set in ShouldRenderChild cuts what sticks out.
    const float s = h < w ? h / sprite->GetHeight() : w / sprite->GetWidth();
    image->SetPosition(framePosition.x + w / 2 - sprite->GetWidth() * s / 2,
                       framePosition.y + h / 2 - sprite->GetHeight() * s / 2);
    // The scale is stored in the sprite itself, so anything else that draws this sprite sees it
    // too; RenderOverlaySprite has to undo it for that reason.
    sprite->scaleX = sprite->scaleY = s;
    image->SetSprite(sprite);
    image->frameIndex = 0;
}

// ---- drawing ----

bool CExtraDialog::ShouldRenderChild(CBaseGui* child) {
    // The clip is set just before the picture is drawn and taken off in OnChildRendered. The two
    // conditions must stay the same, or the controls drawn after the picture would be clipped as
    // well.
    if (child && child == image) {
        const engVector origin = GetChildInterface() ? GetChildInterface()->position : position;
        SetClipRect(origin + framePosition, frameSize);
    }
    return CXDialog::ShouldRenderChild(child);
}

void CExtraDialog::OnChildRendered(CBaseGui* child) {
    CXDialog::OnChildRendered(child);
    if (child && child == image) ResetClipping();
}

void CExtraDialog::Render() {
    // The order is the stacking: own controls, overlays, music panels, animation, and the fade
    // last so that it covers them all.
    CXDialog::Render();
    RenderOverlays();
    // Both bases have a member called alpha, so it must be qualified. The panels are kept outside
    // the child interface and are handed the dialog's alpha here.
    const uint8_t panelAlpha = static_cast<uint8_t>(CBaseGui::alpha);
    ForEachShownPanel([panelAlpha](CBaseGui* panel) {
        panel->SetAlpha(panelAlpha);
        panel->Render();
    });
    if (animation) animation->RenderAt(animationPosition, nullptr);
    CBlackBlender::Render();
}

void CExtraDialog::RenderOverlayControl(CBaseGui* control, const engVector& origin) {
    if (!control) return;
    const engVector home = control->position;
    // Moved only while it is drawn, since the stored position is relative to the origin and would
    // drift by it on each frame otherwise.
    control->position = home + origin;
    control->Render();
    control->position = home;
}

namespace {
// At scale 1, though the frame may have scaled the same sprite for the picture.
void RenderOverlaySprite(Sprite* sprite, const engVector& at, uint32_t colour) {
    // The old scale is put back afterwards because the picture frame may be using the same sprite:
    // one that ShowPicture set to 0.75 is drawn here at 1 and is 0.75 again for the frame.
    const float sx = sprite->scaleX, sy = sprite->scaleY;
    sprite->ResetScale();
    RenderSprite(sprite, at.x, at.y, 0, 1, 1, &colour);
    sprite->scaleX = sx;
    sprite->scaleY = sy;
}
}  // namespace

void CExtraDialog::RenderOverlays() {
    ExtraGroup* group = GetExtrasManager().GetGroup(currentCategory, false);
    if (!group || !group->enabled || group->elements.empty()) return;
    // White with the dialog's alpha in the top byte, so overlays fade with the dialog: alpha 128
    // gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(CBaseGui::alpha) << 24) | 0xFFFFFFu;
    CInterface* children = GetChildInterface();
    // Named controls are children and need the child interface's offset as well; sprites and text
    // boxes are placed from the dialog's position alone.
    const engVector childOrigin = position + (children ? children->position : engVector{});
    for (ExtraElement& element : group->elements) {
        // Compared by id and not by index; while a track plays, currentPosition is the playing
        // item's id, so that item's overlays are the ones drawn.
        if (group->render_selected_element_only && element.id != currentPosition) continue;
        for (ExtraSprite& overlay : element.sprites) {
            const std::string& name = element.enabled ? overlay.spt_name : overlay.spt_name_disabled;
            // A reference into the item, so a sprite found once is kept for later frames. Open and
            // closed pictures are cached apart, which lets an item that opens change its picture
            // at once; a name that is not found is looked up again on each frame.
            Sprite*& cached = element.enabled ? overlay.cached_enabled : overlay.cached_disabled;
            if (!cached && !name.empty() && resources) cached = resources->GetSprite(name);
            if (cached) RenderOverlaySprite(cached, position + engVector{overlay.x, overlay.y}, colour);
        }
        // A missing parameter is an empty optional, which is unequal to "0", so a closed item's
        // text boxes are drawn unless the parameter is exactly "0".
        if (element.enabled || element.GetParam("disabled_textbox_render") != "0")
            for (const ExtraTextBox& box : element.text_boxes) RenderOverlayControl(box.get(), position);
        for (const std::string& name : element.control_names) RenderOverlayControl(GetControl(name.c_str()), childOrigin);
    }
}

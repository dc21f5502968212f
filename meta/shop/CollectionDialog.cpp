/*
 * Shows an album whose pages come from the file named by dataFile and are tied to this dialog's
 * controls and sprites. OpenCollection reloads them, opens each page whose counter in the active
 * save is not zero, puts them in display order and passes one index to ShowPage, which fills the
 * controls. The arrow handlers move that index by one. `pages` and `current` are the shared state:
 * HasPage works as soon as LoadPages has run, but the display order exists only after
 * OpenCollection.
 */
#include "meta/shop/CollectionDialog.h"

#include <algorithm>
#include <optional>

#include "dialogs/DialogHelpers.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kCollectionClickNote = 1;
constexpr int kAlbumLocationLayer = 2;
constexpr int kBackGroundGuiType = 0;
const char* const kDefaultLocation = "Location_001";
const char* const kWhat = "Collection file";

// DeclaresSprite is asked first, so a name the layout does not declare gives null and GetSprite is
// never called for it. Callers treat null as "no picture".
Sprite* SpriteOf(CInterface* layout, const std::string& name) {
    if (name.empty() || !layout || !layout->resources || !layout->resources->DeclaresSprite(name)) return nullptr;
    return layout->resources->GetSprite(name);
}

void ShowSprite(CBaseGui* control, Sprite* sprite) {
    control->SetSprite(sprite);
    control->SetState(0);
}
}  // namespace

// Only the three file flags are carried over here. The pages are not: they hold raw pointers to
// controls of this dialog, and OpenCollection reads them again before showing them.
CBaseGui* CCollectionDialog::Clone() {
    auto* copy = static_cast<CCollectionDialog*>(CloneDialogAs(this));
    copy->showGetDialog = showGetDialog;
    copy->showLastFound = showLastFound;
    copy->savePageOpenOrder = savePageOpenOrder;
    return copy;
}

bool CCollectionDialog::LoadParams() {
    CXDialog::LoadParams();
    // Read once at load as well as on each opening, so that HasPage can answer before the album is
    // first shown.
    LoadPages();
    ListenToControl(GetControl("button_left"), kCollectionClickNote, this, &OnLeftClicked);
    ListenToControl(GetControl("button_right"), kCollectionClickNote, this, &OnRightClicked);
    return true;
}

void CCollectionDialog::LoadPages() {
    // Emptied before the checks, so each early return below leaves an album without pages, which
    // OpenCollection then does not show.
    pages.clear();
    CInterface* layout = GetChildInterface();
    if (dataFile.empty() || !layout || !AdmitDataPath(dataFile, kWhat)) return;
    std::string bytes;
    if (!ReadGameFileText(dataFile.c_str(), &bytes)) {
        LogGame("%s %s is missing", kWhat, dataFile.c_str());
        return;
    }
    TCollectionsFile file;
    std::string reason;
    if (!ParseCollectionsFile(bytes, file, &reason)) {
        LogGame("%s %s is not used: %s", kWhat, dataFile.c_str(), reason.c_str());
        return;
    }
    showGetDialog = file.showGetDialog;
    showLastFound = file.showLastFound;
    savePageOpenOrder = file.savePageOpenOrder;
    pages = std::move(file.pages);
    // Resolved before the location filter, so the pages that remain already hold their controls
    // and sprites.
    for (TCollectionPage& page : pages) ResolvePage(page);
    if (GetGuiManager().currentLayer != kAlbumLocationLayer) return;
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    std::string location = profile ? profile->GetActiveSaveLocation().m_srLevel : std::string();
    // No profile, or one without a level name, counts as being in the first location.
    if (location.empty()) location = kDefaultLocation;
    // For example, in "Location_002" a page filtered to "Location_001" is dropped, while one with
    // an empty filter stays.
    std::erase_if(pages, [&location](const TCollectionPage& page) {
        return !page.location_show_filter.empty() && page.location_show_filter != location;
    });
}

void CCollectionDialog::ResolvePage(TCollectionPage& page) {
    CInterface* layout = GetChildInterface();
    page.openPicture = SpriteOf(layout, page.sprite_open);
    page.closedPicture = SpriteOf(layout, page.sprite_close);
    for (TCollectionText& item : page.texts) item.control = item.ctrl.empty() ? nullptr : GetControl(item.ctrl.c_str());
    for (TCollectionImage& item : page.images) {
        CBaseGui* control = item.ctrl.empty() ? nullptr : GetControl(item.ctrl.c_str());
        // Pictures go only into controls of type 0. Any other control is left null, and ShowPage
        // then skips the image.
        item.control = control && control->guiType == kBackGroundGuiType ? control : nullptr;
        item.sprite = SpriteOf(layout, item.sprite_name);
    }
}

bool CCollectionDialog::HasPage(const std::string& page) const {
    return std::any_of(pages.begin(), pages.end(), [&page](const TCollectionPage& p) { return p.name == page; });
}

void CCollectionDialog::Show() { OpenCollection(requestedName); }

void CCollectionDialog::Close(int result) {
    // The request serves one opening; without this, the next plain Show would again start on the
    // same collection.
    requestedName.clear();
    CXDialog::Close(result);
}

void CCollectionDialog::SortByOpenOrder(std::vector<TCollectionPage>& open, const TSaveLocation& save) {
    // Orders 3, none, 1 become 0, 3-less first: the page without a counter sorts as 0, then 1,
    // then 3. The stable sort keeps file order among equals.
    auto ordinal = [&save](const TCollectionPage& page) {
        const auto it = save.m_mapCounters.find(page.name);
        return it == save.m_mapCounters.end() ? 0 : it->second.order;
    };
    std::stable_sort(open.begin(), open.end(),
                     [&ordinal](const TCollectionPage& a, const TCollectionPage& b) { return ordinal(a) < ordinal(b); });
}

void CCollectionDialog::OpenCollection(const std::string& collection) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    LoadPages();
    // With no profile or no pages the dialog stays unshown, since CXDialog::Show is reached only
    // at the end.
    if (pages.empty()) return;
    const TSaveLocation& save = profile->GetActiveSaveLocation();
    std::vector<TCollectionPage> open, closed;
    std::optional<TCollectionPage> target;
    for (TCollectionPage& page : pages) {
        // LoadPages has just built the pages afresh, so their open state is worked out from the
        // save at each opening and never carried over.
        if (!page.open && save.GetCounter(page.name, true) != 0) page.open = true;
        if (!page.open)
            closed.push_back(std::move(page));
        else if (page.name == collection)
            target = std::move(page);
        else
            open.push_back(std::move(page));
    }
    if (savePageOpenOrder) SortByOpenOrder(open, save);
    current = 0;
    bool withCounter = true;
    // Starts on the last open page instead of the first: three open pages give current = 2. The
    // requested page is not in `open` at this point.
    if (showLastFound) {
        if (open.empty())
            withCounter = false;
        else
            current = static_cast<int>(open.size()) - 1;
    }
    pages = std::move(open);
    // The requested page overrides the start chosen above. With A and B open, C requested and D
    // closed, the order becomes A, B, C, D and current is 2.
    if (target) {
        current = static_cast<int>(pages.size());
        pages.push_back(std::move(*target));
    }
    for (TCollectionPage& page : closed) pages.push_back(std::move(page));
    ShowPage(current, withCounter);
    CXDialog::Show();
}

void CCollectionDialog::ShowPage(int index, bool withCounter) {
    // Pages can name the same controls, so the controls of every page are blanked before one page
    // is filled. This happens ahead of the range check: an index out of range leaves them blank
    // and `current` unchanged.
    for (TCollectionPage& page : pages) {
        for (TCollectionText& item : page.texts)
            if (item.control) {
                item.control->SetText(L"");
                item.control->SetGuiRotation(0);
            }
        for (TCollectionImage& item : page.images)
            if (item.control) item.control->ClearStates();
    }
    const int count = static_cast<int>(pages.size());
    if (index < 0 || index >= count) return;
    TCollectionPage& page = pages[static_cast<size_t>(index)];
    for (TCollectionText& item : page.texts) {
        CBaseGui* control = item.control;
        // On a closed page only texts marked `disabled` appear; on an open page that mark makes no
        // difference.
        if (!control || (!page.open && !item.disabled)) continue;
        control->SetGuiRotation(item.angle);
        control->SetFont(item.font);
        control->SetStyle(item.style);
        control->SetPosition(page.origin.x + item.pos.x, page.origin.y + item.pos.y);
        // Both rectangles get the same size, so layout and drawn bounds stay in step. The cast
        // drops fractions: a width of 120.7 becomes 120.
        control->layoutBounds.right = control->bounds.right = static_cast<int>(item.size.x);
        control->layoutBounds.bottom = control->bounds.bottom = static_cast<int>(item.size.y);
        control->SetText(GetLocalization().GetText(item.text.c_str()));
    }
    for (TCollectionImage& item : page.images) {
        if (!item.control || !item.sprite) continue;
        ShowSprite(item.control, item.sprite);
        // Positions in the file are relative to the page: origin (100, 50) and pos (20, 5) place
        // the control at (120, 55).
        item.control->SetPosition(page.origin.x + item.pos.x, page.origin.y + item.pos.y);
    }
    if (CBaseGui* main = GetControl("MainImage"))
        if (Sprite* picture = page.open ? page.openPicture : page.closedPicture) {
            ShowSprite(main, picture);
            main->SetPosition(page.origin.x, page.origin.y);
        }
    current = index;
    if (CBaseGui* title = GetControl("title_desc")) {
        std::wstring text;
        if (withCounter) text = ToWide(std::to_string(index + 1) + "/" + std::to_string(count - 1));
        title->SetText(text);
    }
    if (CBaseGui* left = GetControl("button_left")) left->SetEnable(index > 0);
    // Open pages come first, so testing the next one is enough to stop at the last open page: with
    // two open and one closed, the button is off at index 1.
    if (CBaseGui* right = GetControl("button_right"))
        right->SetEnable(index < count - 1 && pages[static_cast<size_t>(index) + 1].open);
}

void CCollectionDialog::OnLeftClicked(uintptr_t, uintptr_t dialog) {
    auto* self = ListenerOf<CCollectionDialog>(dialog);
    // No limit is needed here, as ShowPage checks the index before it uses it.
    self->ShowPage(self->current - 1, true);
}

void CCollectionDialog::OnRightClicked(uintptr_t, uintptr_t dialog) {
    auto* self = ListenerOf<CCollectionDialog>(dialog);
    self->ShowPage(self->current + 1, true);
}

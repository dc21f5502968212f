/*
 * Runs a notepad whose pages are widgets loaded from an XML file. Update follows the mouse on the
 * current page and hands a released click to OnWidgetReleased, which opens the viewer, plays a
 * movie or switches the page. While `movie` is set it takes over: the pages are not drawn, and
 * closing and switching pages are refused. The widgets are loaded with resourceSet as their
 * source, so the pages are deleted before that set is replaced or reset.
 */
#include "dialogs/WidgetNotepad.h"

#include "core/MediaServices.h"
#include "dialogs/DialogDataFiles.h"
#include "dialogs/DialogHelpers.h"
#include "dialogs/Viewer.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"

namespace {

ISoundService* NotepadSounds() { return GetMediaServices().sound; }

// The interface layout that holds the game's own skip button.
constexpr int kNotepadSkipLayer = 2;

}  // namespace

Notepad::Notepad() = default;

Notepad::~Notepad() {
    DeletePages();
    StopMovie();
}

CBaseGui* Notepad::Clone() { return CloneDialogAs(this); }

bool Notepad::LoadParams() {
    CXDialog::LoadParams();
    // The result is not used: a data file that cannot be read leaves a notepad without pages,
    // which the code below copes with through CurrentPage.
    LoadFile(dataFile);
    ListenToControl(GetControl(GetParamValue("check_layer").c_str()), 1, this, &Notepad::OnCheckLayerClicked);
    skipControl = GetControl(GetParamValue("skip_movie").c_str());
    ListenToControl(skipControl, 1, this, &Notepad::OnSkipMovieClicked);
    return true;
}

// An empty path returns before anything is deleted and keeps the present pages; any other path
// drops them first, even when the file then turns out to be unusable.
bool Notepad::LoadFile(const std::string& path) {
    if (path.empty()) return false;
    DeletePages();
    pugi::xml_document doc;
    if (!ReadDialogXml(path, "Widget file", doc)) return false;
    const pugi::xml_node root = doc.child("notepad");
    if (!root) {
        LogGame("Widget file %s is not used: it has no \"notepad\" root", path.c_str());
        return false;
    }
    resourceSet = MakeDialogResources(root.child("resources").text().as_string(), "Widget resources script");
    const NotepadWidgetSource source{resourceSet.get(), &staticFonts, path};
    const engVector screen = GetScreenPosition(true);
    for (pugi::xml_node element : root.children("widget")) {
        auto page = std::make_unique<NotepadWidget>();
        page->Load(element, source);
        // The dialog's screen position is added once, at loading: a page at 20 in a dialog at 100
        // ends at 120. From then on the page holds screen coordinates.
        page->x += screen.x;
        page->y += screen.y;
        pages.push_back(std::move(page));
    }
    return true;
}

void Notepad::DeletePages() { pages.clear(); }

// Gives null for an index without a page. OnCheckLayerClicked sets the index without looking at
// the number of pages, so callers must test the result.
NotepadWidget* Notepad::CurrentPage() {
    return currentPage >= 0 && currentPage < static_cast<int>(pages.size()) ? pages[currentPage].get() : nullptr;
}

void Notepad::Show() {
    CXDialog::Show();
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    // Goes through the shared list of live widgets and not through `pages`. Those with
    // kWidgetResource become active when the counter of their name is not 0; the others keep their
    // state. The text is refreshed last, once active and state have their new values.
    for (NotepadWidget* widget : NotepadWidget::LiveWidgets()) {
        if (!widget->Has(kWidgetResource)) continue;
        widget->active = save.GetCounter(widget->name, true) != 0;
        widget->state = widget->active ? NotepadWidget::StateNormal : NotepadWidget::StateNotFound;
        widget->RefreshText(widget->GetTextToken());
    }
}

void Notepad::Update(float dt) {
    CXDialog::Update(dt);
    if (movie) {
        movie->Update(dt);
        // A playing movie ends the frame here, so no click or hover reaches the page beneath it.
        if (movie->IsPlaying()) return;
        // A movie that has ended is destroyed only at updateDepth 0; otherwise it stays set and is
        // looked at again on the next frame.
        if (movie->updateDepth == 0) StopMovie();
        if (ISoundService* sounds = NotepadSounds()) sounds->ResumeAll(false);
    }
    NotepadWidget* page = CurrentPage();
    if (!page) return;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    // The hover is worked out again only when the mouse has moved, so code that changes the page
    // under a resting mouse must call UpdateHover itself, as ActivatePage does.
    if (mouse.x != lastMouse.x || mouse.y != lastMouse.y) page->UpdateHover(mouse);
    if (GetGuiHost().LeftButtonReleased())
        if (NotepadWidget* widget = page->FindHovered()) OnWidgetReleased(widget, mouse);
    page->UpdateCursor();
    lastMouse = mouse;
}

void Notepad::OnWidgetReleased(NotepadWidget* widget, const engVector& mouse) {
    // Only one action is taken per click, and the viewer comes before the movie and the movie
    // before the page. A viewer widget without a resource set does nothing and does not fall
    // through to the others.
    if (widget->Has(kWidgetOpenViewer)) {
        if (resourceSet) OpenViewer(widget);
    } else if (widget->Has(kWidgetPlayMovie)) {
        PlayMovie(widget);
    } else if (widget->Has(kWidgetActivateWidget)) {
        ActivatePage(widget, mouse);
    }
}

void Notepad::OpenViewer(NotepadWidget* widget) {
    auto* viewer = dynamic_cast<Viewer*>(GetGuiManager().GetDialog(GetGuiManager().currentLayer, GetParamValue("dlg_viewer").c_str()));
    if (!viewer) return;
    viewer->ClearPictures();
    viewer->ClearTexts();
    // Inactive children are left out, so the viewer shows only what has been found. AddPicture
    // drops a null sprite, so a picture that is not there takes no page.
    for (auto& child : widget->children) {
        if (!child->active) continue;
        for (const std::string& parameter : child->parameters) viewer->AddPicture(resourceSet->GetSprite(parameter.c_str()));
        // The viewer gets the address of the child's own list, so the pages must stay loaded for
        // as long as the viewer shows them.
        viewer->AddTexts(&child->staticTexts);
    }
    viewer->Show();
}

void Notepad::PlayMovie(NotepadWidget* widget) {
    // Without a movie that can be made nothing is paused, so no sound stays paused for good.
    if (!widget->active || widget->parameters.empty()) return;
    auto made = std::make_unique<CMovieRef>(widget->parameters.front());
    if (!made->player) {
        LogGame("Notepad %s: the movie %s cannot be played", name.c_str(), widget->parameters.front().c_str());
        return;
    }
    if (ISoundService* sounds = NotepadSounds()) sounds->PauseAll();
    movie = std::move(made);
    // A step of zero time, taken before Render draws the movie for the first time.
    movie->Update(0);
    if (skipControl) {
        skipControl->SetVisible(true);
        skipControl->SetEnable(true);
    }
}

void Notepad::ActivatePage(NotepadWidget* widget, const engVector& mouse) {
    if (!widget->active || widget->parameters.empty() || pages.empty()) return;
    for (size_t k = 0; k < pages.size(); ++k) {
        // The widget's first parameter is the name of the page to open. The first page of that
        // name wins, and without a match neither the page changes nor the sound plays.
        if (pages[k]->name != widget->parameters.front()) continue;
        currentPage = static_cast<int>(k);
        if (ISoundService* sounds = NotepadSounds()) sounds->Play(widget->GetSound(), false, "notepad_widget");
        pages[k]->UpdateHover(mouse);
        return;
    }
}

void Notepad::EndMovie() {
    StopMovie();
    // StopMovie does not touch the sounds, so the resume that answers PlayMovie's PauseAll is made
    // here for a skipped movie and in Update for one that ran to its end.
    if (ISoundService* sounds = NotepadSounds()) sounds->ResumeAll(false);
}

void Notepad::StopMovie() {
    // Without a movie nothing happens, so the call may be repeated and leaves the skip buttons as
    // they are.
    if (!movie) return;
    movie->Detach();
    movie.reset();
    if (skipControl) {
        skipControl->SetVisible(false);
        skipControl->SetEnable(false);
    }
    if (CInterface* layout = GetGuiManager().GetLayer(kNotepadSkipLayer))
        for (CBaseGui* control : layout->controls)
            if (control->name == "ButtonSkip") control->SetVisible(false);
}

void Notepad::Render() {
    if (movie) {
        movie->Render(nullptr, false);
        // The base Render is not reached during a movie, so the skip button has to be drawn by
        // hand, over the picture.
        if (skipControl && skipControl->IsVisible()) skipControl->Render();
        return;
    }
    RenderBlackout();
    CXDialog::Render();
}

// The callback only tells when to draw. The position is ignored because the pages were moved to
// screen coordinates in LoadFile.
void Notepad::OnAttachedMoved(const engVector&) {
    if (NotepadWidget* page = CurrentPage()) page->Render();
}

void Notepad::Close(int) {
    // A movie has to end or be skipped before the notepad can close.
    if (movie) return;
    CXDialog::Close(1);
}

void Notepad::OnCheckLayerClicked(uintptr_t, uintptr_t data) {
    Notepad* self = ListenerOf<Notepad>(data);
    if (self->movie) return;
    // Switches between the first two pages; from a later page, say index 3, it goes back to 0.
    self->currentPage = self->currentPage == 0 ? 1 : 0;
}

void Notepad::OnSkipMovieClicked(uintptr_t, uintptr_t data) {
    Notepad* self = ListenerOf<Notepad>(data);
    // A click that arrives after the movie has ended finds no movie and resumes nothing.
    if (self->movie) self->EndMovie();
}

void Notepad::Release() {
    CXDialog::Release();
    // The pages go before the resource set they were loaded with.
    DeletePages();
    resourceSet.reset();
    StopMovie();
}

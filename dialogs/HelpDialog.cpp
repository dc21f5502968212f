/*
 * Shows a list of full-screen pictures one at a time, changed by buttons or by a countdown, with
 * an optional movie on top. LoadParams reads the pages and hooks up the buttons, and Show rewinds
 * to the first page. Button clicks and the countdown in Update both go through ChangePage, which
 * sets pageAlpha to 255. Update then lowers it to 0, and the two drawing hooks turn that one value
 * into the fade between the old and the new picture.
 */
#include "dialogs/HelpDialog.h"

#include <algorithm>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "dialogs/HelpPages.h"
#include "engine/files/DataPath.h"
#include "engine/files/GameLog.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "flow/PlayHost.h"

namespace {
constexpr int kHelpRenderPriority = 50;
constexpr int kHelpClickNote = 1;
constexpr int kHelpTimer = 1;

// Without an engine the delta is 0, so fades and the page countdown stand still.
float HelpTimerDelta() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(kHelpTimer) : 0;
}

void HelpSetAlpha(CBaseGui* dialog, const char* childName, uint8_t alpha) {
    if (CBaseGui* child = dialog->GetControl(childName)) child->SetAlpha(alpha);
}

void HelpShowButton(CBaseGui* dialog, const char* childName, bool shown) {
    CBaseGui* button = dialog->GetControl(childName);
    if (!button) return;
    button->SetVisible(shown);
    button->SetEnable(shown);
}
}  // namespace

CHelpDialog::CHelpDialog() { SetRenderPriority(kHelpRenderPriority); }

CHelpDialog::~CHelpDialog() { DestroyCreditsMovie(); }

CBaseGui* CHelpDialog::Clone() {
    auto* copy = new CHelpDialog();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    // The pages belong to this dialog's help resources; the copy reads its own at its set-up.
    copy->pageTime = pageTime;
    copy->crossFade = crossFade;
    copy->fadeSpeed = fadeSpeed;
    CopyChildrenTo(copy);
    return copy;
}

// pages and previousPicture point at sprites held by helpResources, so they are dropped before the
// set is freed.
void CHelpDialog::Release() {
    CXDialog::Release();
    pages.clear();
    previousPicture = nullptr;
    helpResources.reset();
    DestroyCreditsMovie();
}

// Clears the pointer after destroying, so Close, Release and the destructor can each call it in
// any order.
void CHelpDialog::DestroyCreditsMovie() {
    if (!creditsMovie) return;
    if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(creditsMovie);
    creditsMovie = nullptr;
}

// ---- the help page file ----

void CHelpDialog::LoadHelpPages(const std::string& path) {
    pages.clear();
    previousPicture = nullptr;
    if (!AdmitDataPath(path, "Help pages file")) return;
    Engine* engine = GetCoreEngine();
    uint32_t size = 0;
    void* data = engine ? engine->Resource_Load(path.c_str(), &size) : nullptr;
    if (!data) {
        LogGame("Help pages file %s cannot be read; the help has no page", path.c_str());
        return;
    }
    HelpPagesFile file;
    std::string reason;
    const bool read = ParseHelpPages(std::string_view(static_cast<const char*>(data), size), file, &reason);
    engine->Resource_Free(data);
    if (!read) {
        LogGame("Help pages file %s is not used: %s", path.c_str(), reason.c_str());
        return;
    }
    // A value the file leaves out keeps its present setting, and crossFade can only be switched on
    // here, never off.
    if (file.pageTime) pageTime = *file.pageTime;
    if (file.crossFade) crossFade = true;
    if (file.fadeSpeed) fadeSpeed = *file.fadeSpeed;
    timeLeft = pageTime;
    if (!helpResources && AdmitDataPath(file.resources, "Help resources script"))
        helpResources = std::make_unique<ResourceManager>(file.resources.c_str());
    if (!helpResources) return;
    // A name without a sprite is skipped, so page positions count only the pictures found.
    for (const std::string& pageName : file.pageNames)
        if (Sprite* sprite = helpResources->GetSprite(pageName.c_str())) pages.push_back(sprite);
}

bool CHelpDialog::LoadParams() {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    LoadHelpPages(kHelpPagesFile);
    CEventManager& events = GetEventManager();
    const auto self = reinterpret_cast<uintptr_t>(this);
    // The dialog travels as an integer made from a CHelpDialog pointer, the same type the static
    // handlers cast it back to.
    if (CBaseGui* next = GetControl("button_next"))
        events.AddListener(0, kHelpClickNote, reinterpret_cast<EventSender>(next), self, &CHelpDialog::OnNextClicked, true);
    if (CBaseGui* prev = GetControl("button_prev"))
        events.AddListener(0, kHelpClickNote, reinterpret_cast<EventSender>(prev), self, &CHelpDialog::OnPrevClicked, true);
    return true;
}

// ---- paging ----

void CHelpDialog::Show() {
    CXDialog::Show();
    IMovieService* movies = GetMediaServices().movies;
    const std::string movieName = GetParamValue("credits_movie");
    // A movie still held from an earlier Show is kept and not created again.
    if (!creditsMovie && movies && !movieName.empty()) {
        creditsMovie = movies->CreateMovie(movieName);
        if (creditsMovie) {
            // The one key gives both coordinates.
            const float v = static_cast<float>(std::atof(GetParamValue("credits_movie_x").c_str()));
            creditsMovie->SetPosition({v, v});
            creditsMovie->Reset(false);
            creditsMovie->Update(0);
        }
    }
    timeLeft = pageTime;
    pageIndex = 0;
    ShowHelpPage();
    UpdateButtons();
    HelpSetAlpha(this, "BgBackGround", 0);
    HelpSetAlpha(this, "MainBackGround", 0);
}

void CHelpDialog::ShowHelpPage() {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) return;
    if (CBaseGui* picture = GetControl("MainBackGround")) picture->SetSprite(pages[static_cast<size_t>(pageIndex)]);
}

// With three pages, index 0 shows only next, index 1 both and index 2 only previous. The size is
// cast to int before subtracting, so an empty list gives -1 and hides next instead of wrapping to
// a huge number.
void CHelpDialog::UpdateButtons() {
    HelpShowButton(this, "button_next", pageIndex < static_cast<int>(pages.size()) - 1);
    HelpShowButton(this, "button_prev", pageIndex != 0);
}

void CHelpDialog::ChangePage(bool forward) {
    if (pageAlpha > 0 || pages.empty()) return;
    pageAlpha = 255;
    // The outgoing picture must be noted before pageIndex moves, or the new page would fade out
    // over itself.
    if (pageIndex >= 0 && pageIndex < static_cast<int>(pages.size())) previousPicture = pages[static_cast<size_t>(pageIndex)];
    if (forward) {
        if (pageIndex < static_cast<int>(pages.size()) - 1) {
            ++pageIndex;
        } else {
            if (pageTime != 0) pageAlpha = 0;
            Close(1);
        }
    } else if (pageIndex > 0) {
        --pageIndex;
    }
    ShowHelpPage();
    UpdateButtons();
}

void CHelpDialog::OnNextClicked(uintptr_t, uintptr_t dialog) { reinterpret_cast<CHelpDialog*>(dialog)->ChangePage(true); }

void CHelpDialog::OnPrevClicked(uintptr_t, uintptr_t dialog) { reinterpret_cast<CHelpDialog*>(dialog)->ChangePage(false); }

void CHelpDialog::Update(float) {
    float t = HelpTimerDelta();
    CXDialog::Update(t);
    blender.Update(t);
    if (!GetPlayHost().AppActive()) return;
    // At the default speed of 250 a full fade from 255 takes about 1.02 seconds. Once
    // ApproachValue returns false, the old picture is no longer needed.
    if (!ApproachValue(pageAlpha, 0, fadeSpeed, &t)) previousPicture = nullptr;
    timeLeft -= t;
    // The countdown may run below zero during a fade. Waiting for pageAlpha 0 matters because
    // ChangePage ignores calls until then, and the automatic turn would be lost after timeLeft was
    // refilled.
    if (timeLeft < 0 && pageTime != 0 && pageAlpha == 0) {
        timeLeft = pageTime;
        ChangePage(true);
    }
    // Tested only after paging, since ChangePage may have closed the dialog and destroyed the
    // movie.
    if (!creditsMovie) return;
    creditsMovie->Update(t);
    if (creditsMovie->IsFinished()) Close(0);
}

void CHelpDialog::Close(int) {
    CXDialog::Close(1);
    DestroyCreditsMovie();
}

// ---- drawing ----

void CHelpDialog::Render() {
    CXDialog::Render();
    blender.Render();
}

// At pageAlpha 100 the new page is drawn with alpha 155. Clamping before the narrowing cast keeps
// the value from wrapping.
bool CHelpDialog::ShouldRenderChild(CBaseGui* child) {
    if (crossFade && child->name == "MainBackGround")
        child->SetAlpha(static_cast<uint8_t>(255 - std::clamp(static_cast<int>(pageAlpha), 0, 255)));
    return true;
}

// The order sets the layers: new page, old page over it, movie on top. At pageAlpha 100 the old
// page's colour is 0x64FFFFFF, white with alpha 100, so only its opacity changes. The movie is
// drawn from here alone, so it appears only when MainBackGround is rendered.
void CHelpDialog::OnChildRendered(CBaseGui* child) {
    CXDialog::OnChildRendered(child);
    if (child->name != "MainBackGround") return;
    if (previousPicture && crossFade) {
        const uint32_t colour = (static_cast<uint32_t>(std::clamp(static_cast<int>(pageAlpha), 0, 255)) << 24) | 0x00FFFFFFu;
        // The child stands at its place on the screen while it is drawn.
        RenderSprite(previousPicture, child->position.x, child->position.y, 0, 1, 1, &colour);
    }
    if (creditsMovie) creditsMovie->Render();
}

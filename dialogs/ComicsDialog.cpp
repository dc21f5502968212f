/*
 * Shows a run of sprites one at a time between two fades. SetPages puts the state to Paging,
 * NextPage advances and at the end sets Finished, Update then starts the closing fade and goes to
 * Idle, and the blender's callback does the real close. Show sets the location's fade alpha to 0
 * and OnBlenderDark puts it to 255.
 */
#include "dialogs/ComicsDialog.h"

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "engine/resources/ResourceManager.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneManager.h"

namespace {
constexpr int kComicsClickNote = 1;
}  // namespace

void SetLocationFadeAlpha(float alpha) {
    if (!GetSceneManager().GetCurrentScene()) return;
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->alpha = alpha;
}

CComicsDialog::~CComicsDialog() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

CBaseGui* CComicsDialog::Clone() { return CloneDialogAs(this); }

bool CComicsDialog::LoadParams() {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    GetEventManager().AddListener(
        1, 0, reinterpret_cast<EventSender>(&blender), reinterpret_cast<uintptr_t>(this),
        [](EventSender, uintptr_t d) { ListenerOf<CComicsDialog>(d)->OnBlenderDark(); }, true);
    buttonOk = GetControl("button_ok");
    ListenToControl(buttonOk, kComicsClickNote, this, [](EventSender, uintptr_t d) { ListenerOf<CComicsDialog>(d)->NextPage(); });
    return true;
}

void CComicsDialog::SetPages(const std::vector<std::string>& names, ResourceManager* resources) {
    pages.clear();
    if (!resources) return;
    for (const std::string& name : names)
        if (Sprite* sprite = resources->GetSprite(name.c_str())) pages.push_back(sprite);
    pageIndex = 0;
    comicsState = Paging;
}

void CComicsDialog::Show() {
    CXDialog::Show();
    blender.Start(true, false, false);
    pageTimer = 0;
    SetLocationFadeAlpha(0);
}

void CComicsDialog::Update(float dt) {
    CXDialog::Update(dt);
    blender.Update(dt);
    if (comicsState == Paging) {
        pageTimer += dt;
        if (pageTimer >= kPageSeconds && !buttonOk) NextPage();
    } else if (comicsState == Finished) {
        blender.Start(false, false, false);
        comicsState = Idle;
    }
}

// The timer's end and a click on "button_ok" turn the page alike.
void CComicsDialog::NextPage() {
    pageTimer = 0;
    // With three pages the index goes 0, 1, 2 and the third call ends the comic. The cast to int
    // matters for an empty list: 0 - 1 gives -1 rather than a huge unsigned value, so the first
    // call finishes.
    if (pageIndex < static_cast<int>(pages.size()) - 1)
        ++pageIndex;
    else
        comicsState = Finished;
}

void CComicsDialog::OnBlenderDark() {
    // A blender signal during paging must not close the dialog; only the fade started on the way
    // to Idle may.
    if (comicsState != Idle) return;
    CXDialog::Close(1);
    SetLocationFadeAlpha(255);
}

// Only starts the fade; OnBlenderDark closes the dialog, and repeats are ignored once Idle.
void CComicsDialog::Close(int) {
    if (comicsState == Idle) return;
    blender.Start(false, false, false);
    comicsState = Idle;
}

void CComicsDialog::Render() {
    if (pageIndex >= 0 && pageIndex < static_cast<int>(pages.size())) RenderSprite(pages[pageIndex], 0, 0, 0, 1, 1, nullptr);
    CXDialog::Render();
    blender.Render();
}

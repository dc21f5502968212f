/*
 * Shows a card with a game's title and description. LoadParams finds the two text children and
 * hooks the close button; ShowTitleGameDialog then finds the dialog, sets both localized texts and
 * opens it. Without either text child the card is not drawn, though it can still be opened.
 */
#include "dialogs/TitleGame.h"

#include "core/EventManager.h"
#include "dialogs/DialogHelpers.h"
#include "engine/text/Localization.h"
#include "flow/GuiLookup.h"
#include "gui/GuiManager.h"

namespace {
constexpr int kTitleRenderPriority = 50;
constexpr int kTitleClickNote = 1;
}  // namespace

CTitleGame::CTitleGame() { SetRenderPriority(kTitleRenderPriority); }

CBaseGui* CTitleGame::Clone() {
    auto* copy = new CTitleGame();
    copy->CopyFrom(*this);
    copy->CopyDialogParams(*this);
    CopyChildrenTo(copy);
    return copy;
}

bool CTitleGame::LoadParams() {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    if (CBaseGui* close = GetControl("button_close"))
        GetEventManager().AddListener(0, kTitleClickNote, reinterpret_cast<EventSender>(close),
                                      reinterpret_cast<uintptr_t>(this), &CloseOnClick, true);
    title = GetControl("title");
    text = GetControl("text");
    // Clears whatever text the layout gave, so nothing stale shows before SetTitle and SetText are
    // called.
    if (title) title->SetText(L"");
    if (text) text->SetText(L"");
    return true;
}

void CTitleGame::SetTitle(const std::wstring& value) {
    // The pointer is null until LoadParams has found the child, and stays null if the layout has
    // none; the value is then dropped.
    if (title) title->SetText(value);
}

void CTitleGame::SetText(const std::wstring& value) {
    if (text) text->SetText(value);
}

void CTitleGame::Show() {
    CXDialog::Show();
    // Set after the base Show and at each opening, so an alpha changed in the meantime does not
    // carry over.
    if (CBaseGui* backdrop = GetControl("BgBackGround")) backdrop->SetAlpha(0);
}

void CTitleGame::Close(int) { CXDialog::Close(1); }

void CTitleGame::Update(float dt) {
    CXDialog::Update(dt);
    blender.Update(dt);
}

void CTitleGame::Render() {
    if (GetGuiManager().IsModalDialogOpen() > 1 || !title || !text) return;
    RenderBackdropAtDialog(*this);
    CXDialog::Render();
    blender.Render();
}

bool ShowTitleGameDialog(const std::string& titleToken, const std::string& textToken) {
    auto* dialog = dynamic_cast<CTitleGame*>(FindGuiObject("title_game_dialog"));
    if (!dialog) return false;
    const Localization& texts = GetLocalization();
    // Both texts are set before Show, so the first frame has them already.
    dialog->SetTitle(texts.GetText(titleToken.c_str()));
    dialog->SetText(texts.GetText(textToken.c_str()));
    dialog->Show();
    return true;
}

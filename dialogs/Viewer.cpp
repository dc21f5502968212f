/*
 * Pages through sprites and lists of text blocks that share one index, `current`. A caller clears
 * and fills the lists and then calls Show; the button listeners move the index, and UpdateControls
 * brings the counter and the buttons in line with it. The content is drawn by Render, or through
 * OnAttachedMoved when an object is attached.
 */
#include "dialogs/Viewer.h"

#include "core/DebugDraw.h"
#include "core/HandleRecords.h"
#include "dialogs/CounterFormat.h"
#include "dialogs/DialogHelpers.h"
#include "engine/text/Localization.h"
#include "gui/Button.h"

namespace {

// Visible, enabled exactly when `enable`, and in the normal or the disabled look.
void ViewerSetButton(CBaseGui* control, bool enable) {
    if (!control) return;
    control->SetVisible(true);
    control->SetEnable(enable);
    if (auto* button = dynamic_cast<CButton*>(control)) button->SetButtonState(enable ? 0 : 4);
}

}  // namespace

CBaseGui* Viewer::Clone() {
    auto* copy = static_cast<Viewer*>(CloneDialogAs(this));
    copy->loop = loop;
    return copy;
}

bool Viewer::LoadParams() {
    CXDialog::LoadParams();
    // The layout names its buttons and counter through parameters, so the children may be called
    // anything.
    prevButton = GetControl(GetParamValue("btn_prev").c_str());
    nextButton = GetControl(GetParamValue("btn_next").c_str());
    ListenToControl(prevButton, 1, this, &Viewer::OnPrevClicked);
    ListenToControl(nextButton, 1, this, &Viewer::OnNextClicked);
    counterControl = GetControl(GetParamValue("tb_number").c_str());
    loop = ParseBool(GetParamValue("loop").c_str());
    return true;
}

void Viewer::Release() {
    // The pointers to the child controls are dropped before the base releases the dialog, so none
    // is left pointing at a released child.
    counterControl = prevButton = nextButton = nullptr;
    pictures.clear();
    current = 0;
    CXDialog::Release();
}

void Viewer::Close(int) { CXDialog::Close(1); }

void Viewer::Show() {
    CXDialog::Show();
    UpdateControls();
}

void Viewer::ClearPictures() {
    pictures.clear();
    current = 0;
}

void Viewer::AddPicture(Sprite* sprite) {
    if (sprite) pictures.push_back(sprite);
}

void Viewer::OnNextClicked(uintptr_t, uintptr_t data) {
    Viewer* self = ListenerOf<Viewer>(data);
    const unsigned count = static_cast<unsigned>(self->pictures.size());
    ++self->current;
    // With 3 pictures, a step from index 2 gives 3, which becomes 0 when looping and 2 otherwise.
    // With no pictures and no loop the index becomes -1, which RenderContent skips.
    if (static_cast<unsigned>(self->current) >= count) self->current = self->loop ? 0 : static_cast<int>(count) - 1;
    self->UpdateControls();
}

void Viewer::OnPrevClicked(uintptr_t, uintptr_t data) {
    Viewer* self = ListenerOf<Viewer>(data);
    const int count = static_cast<int>(self->pictures.size());
    --self->current;
    // A step back from 0 goes to the last picture when looping and stays at 0 otherwise.
    if (self->current < 0 || self->current >= count) self->current = self->loop ? count - 1 : 0;
    self->UpdateControls();
}

void Viewer::UpdateControls() {
    const int count = static_cast<int>(pictures.size());
    if (counterControl) {
        // The index counts from 0 and the counter from 1: index 2 of 5 pictures is passed as 3 and
        // 5.
        const std::string text = FormatCounter(counterControl->GetParamValue("default_text"), current + 1, count);
        counterControl->SetText(GetLocalization().GetText(text.substr(0, 127).c_str()));
    }
    // A looping viewer can step both ways from any page, so its buttons keep the state they have.
    if (loop) return;
    ViewerSetButton(prevButton, current != 0);
    // With a single picture, index 0 is both first and last, and both buttons are disabled.
    ViewerSetButton(nextButton, current != count - 1);
}

void Viewer::Render() {
    CXDialog::Render();
    // With an attached object the page is drawn from OnAttachedMoved; drawing it here as well
    // would paint it twice.
    if (!attachedObject) RenderContent(GetScreenPosition(true));
}

void Viewer::RenderContent(const engVector& at) {
    if (current >= 0 && current < static_cast<int>(pictures.size())) RenderSprite(pictures[current], at.x, at.y, 0, 1, 1, nullptr);
    // The texts are checked apart from the pictures because the two lists can differ in length,
    // and an entry may be null.
    if (current < 0 || current >= static_cast<int>(textLists.size()) || !textLists[current]) return;
    const uint8_t alpha = 255;
    for (const CTextBlock& block : *textLists[current]) {
        if (block.GetText().empty()) continue;
        const_cast<CTextBlock&>(block).Render(&at, nullptr, &alpha);  // the block adds its own offset
    }
}

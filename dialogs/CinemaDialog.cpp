/*
 * Sorts the controls named in the layout keys into three decoration layers and a list of tapes,
 * then interleaves the tapes' clips with those layers when drawing. Input reaches the tapes
 * through UpdateTransition, while Update lets a playing tape freeze the idle ones. Close and
 * Update share closePending: Close stops the busy tapes and leaves the flag set, and Update
 * finishes the close once AnyTapeBusy turns false.
 */
#include "dialogs/CinemaDialog.h"

#include "dialogs/DialogHelpers.h"
#include "game/LinkedObjects.h"

namespace {
std::string TrimmedControlName(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}
}  // namespace

// With "a| |b" the first pass ends at the first bar and keeps "a", the second trims the blank
// between the bars to nothing and drops it, and the third finds no bar, adds "b" and returns.
std::vector<std::string> SplitControlNames(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        std::string name = TrimmedControlName(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (!name.empty()) names.push_back(std::move(name));
        if (bar == std::string::npos) return names;
        start = bar + 1;
    }
}

CBaseGui* CinemaDialog::Clone() { return CloneDialogAs(this); }

std::vector<CBaseGui*> CinemaDialog::ControlsNamed(const std::string& key) {
    std::vector<CBaseGui*> found;
    for (const std::string& name : SplitControlNames(GetParamValue(key)))
        if (CBaseGui* control = GetControl(name.c_str())) found.push_back(control);
    return found;
}

bool CinemaDialog::LoadParams() {
    CXDialog::LoadParams();
    lowControls.clear();
    middleControls.clear();
    highControls.clear();
    tapes.clear();
    ParseVector2(idleShift, GetParamValue("idle_shift"), "x");
    ParseVector2(mainShift, GetParamValue("main_shift"), "x");
    const std::pair<const char*, std::vector<CBaseGui*>*> layers[] = {
        {"render_low", &lowControls}, {"render_middle", &middleControls}, {"render_high", &highControls}};
    for (const auto& [key, list] : layers) {
        *list = ControlsNamed(key);
        // Render draws these controls itself at fixed points between the tapes' clips, hence the
        // manual flag.
        for (CBaseGui* control : *list) control->manualRender = true;
    }
    for (CBaseGui* control : ControlsNamed("VHS_btn")) {
        auto* tape = dynamic_cast<CCinemaButton*>(control);
        if (!tape) continue;
        // Tapes stay hidden until Show, which also refreshes their availability.
        tape->SetVisible(false);
        tapes.push_back(tape);
    }
    return true;
}

void CinemaDialog::Render() {
    for (CBaseGui* control : lowControls) control->Render();
    for (CCinemaButton* tape : tapes) tape->RenderMainMovie(mainShift);
    for (CBaseGui* control : middleControls) control->Render();
    for (CCinemaButton* tape : tapes) tape->Render();
    for (CCinemaButton* tape : tapes) tape->RenderMovies(idleShift);
    for (CBaseGui* control : highControls) control->Render();
}

void CinemaDialog::Show() {
    CXDialog::Show();
    for (CCinemaButton* tape : tapes) {
        tape->SetVisible(true);
        tape->RefreshAvailability();
    }
    closePending = false;
}

void CinemaDialog::UpdateTransition(float dt) {
    CXDialog::UpdateTransition(dt);
    if (!IsVisible()) return;
    for (CCinemaButton* tape : tapes) tape->UpdateInput(dt);
}

bool CinemaDialog::AnyTapeBusy() const {
    for (CCinemaButton* tape : tapes)
        if (tape->playing) return true;
    return false;
}

// Update calls this on each pass while a close is pending, so a tape that is already stopping is
// skipped rather than stopped again.
void CinemaDialog::StopBusyTapes() {
    for (CCinemaButton* tape : tapes)
        if (tape->playing && !tape->stopping) tape->Stop();
}

void CinemaDialog::Update(float dt) {
    CXDialog::Update(dt);
    if (AnyTapeBusy()) {
        // Only a close request cuts a playing tape short; otherwise it plays its clip to the end.
        if (closePending) StopBusyTapes();
        for (CCinemaButton* tape : tapes)
            if (!tape->playing) tape->frozen = true;
        return;
    }
    if (closePending) {
        SwitchPosition(false, false);
        CXDialog::Close(1);
        return;
    }
    for (CCinemaButton* tape : tapes) tape->frozen = false;
}

// The result is passed on only when the dialog closes in this call; a close put off to Update
// reports 1.
void CinemaDialog::Close(int result) {
    if (!closePending) {
        const bool busy = AnyTapeBusy();
        StopBusyTapes();
        if (busy) closePending = true;
    }
    if (AnyTapeBusy()) return;
    for (CCinemaButton* tape : tapes) tape->SetVisible(false);
    SwitchPosition(false, false);
    CXDialog::Close(result);
}

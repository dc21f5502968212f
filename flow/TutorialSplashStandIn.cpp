/*
 * Drives the "hint_splash" dialog of the interface layout for the tutorial: it fills in a step,
 * shows and closes the dialog, and reports button clicks. No dialog pointer is kept. Each public
 * method looks the dialog up again and does without it when it is missing, so queries then answer
 * closed, hidden or disabled. ShowStep places the text, buttons and arrow first and opens the
 * dialog last. Clicks travel from the event manager through the static OnButtonClicked to the
 * stored listener, which is the object's only state and is wired to the buttons present when
 * SetButtonListener runs.
 */
#include "flow/TutorialSplashStandIn.h"

#include <cctype>
#include <cstdlib>

#include "core/EventManager.h"
#include "data/HintRecords.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Text.h"
#include "gui/XDialog.h"

namespace {
constexpr int kSplashClickChannel = 0;
constexpr int kSplashClickCode = 1;
constexpr int kSplashShownState = 1;
constexpr int kSplashClosedState = 3;
// The step's arrow angle is in degrees and SetRotation is given radians: 90 becomes about 1.571.
constexpr float kSplashDegreesToRadians = 3.14159265358979f / 180.0f;

// Pointers to members let one loop read the flag and position of any button from whichever
// THintDesc it is given.
struct SplashButtonRow {
    const char* name;
    bool THintDesc::*shown;
    engVector THintDesc::*position;
};
// Both PlaceButtons and SetButtonListener walk this table, so a button without a row here would be
// neither shown or hidden by a step nor heard when clicked.
const SplashButtonRow kSplashButtons[] = {
    {"button_ok", &THintDesc::ok_button, &THintDesc::ok_button_pos},
    {"button_yes", &THintDesc::yes_button, &THintDesc::yes_button_pos},
    {"button_no", &THintDesc::no_button, &THintDesc::no_button_pos},
    {"button_skip", &THintDesc::skip_button, &THintDesc::skip_button_pos},
    {"button_show_special", &THintDesc::show_special_button, &THintDesc::show_special_button_pos},
    {"button_skip_hint_step", &THintDesc::show_skip_hint_step_button, &THintDesc::show_skip_hint_step_button_pos},
};

CBaseGui* SplashChild(CBaseGui& dialog, const char* name) { return dialog.FindChild(name, true); }

// The text control's alignment from the step's words: a number as it is, else the alignment words
// of the layouts (left, right, centre).
int SplashTextAlignment(const std::string& words) {
    // The cast to unsigned char matters because isdigit is undefined for negative char values. "2"
    // gives 2 and "-1" gives -1, with no range check.
    if (!words.empty() && (std::isdigit(static_cast<unsigned char>(words[0])) || words[0] == '-'))
        return std::atoi(words.c_str());
    // Centre is tested before right, so words holding both give 2. Words that match neither,
    // "left" among them, fall through to 0.
    if (words.find("HCENTER") != std::string::npos || words.find("center") != std::string::npos) return 2;
    if (words.find("RIGHT") != std::string::npos || words.find("right") != std::string::npos) return 1;
    return 0;
}
}  // namespace

CBaseGui* CTutorialSplashStandIn::FindDialog() {
    CGuiManager* manager = GuiManagerIfAlive();
    return manager ? manager->GetDialog(kLayout, kDialogName) : nullptr;
}

// A missing dialog reads as closed, so a caller waiting for state 3 is not held up by a layout
// without the splash. A CXDialog answers with its own state; for another kind of control the state
// follows visibility, 1 when visible and 3 when hidden.
int CTutorialSplashStandIn::GetState() const {
    CBaseGui* dialog = FindDialog();
    if (!dialog) return kSplashClosedState;
    if (auto* xdialog = dynamic_cast<CXDialog*>(dialog)) return xdialog->dialogState;
    return dialog->IsVisible() ? kSplashShownState : kSplashClosedState;
}

bool CTutorialSplashStandIn::IsEnabled() const {
    CBaseGui* dialog = FindDialog();
    return dialog && dialog->IsEnabled();
}

void CTutorialSplashStandIn::SetEnabled(bool enabled) {
    if (CBaseGui* dialog = FindDialog()) dialog->SetEnable(enabled);
}

bool CTutorialSplashStandIn::IsVisible() const {
    CBaseGui* dialog = FindDialog();
    return dialog && dialog->IsVisible();
}

void CTutorialSplashStandIn::SetVisible(bool visible) {
    if (CBaseGui* dialog = FindDialog()) dialog->SetVisible(visible);
}

// ShowStep leaves the old background in place when a step has none, so clearing here is what keeps
// it from carrying over.
void CTutorialSplashStandIn::ForgetSprites() {
    CBaseGui* dialog = FindDialog();
    if (!dialog) return;
    for (const char* name : {"hint_back", "hint_image"})
        if (CBaseGui* child = SplashChild(*dialog, name)) child->ClearStates();
}

void CTutorialSplashStandIn::Close(bool) {
    // The stand-in has no closing effect: it is closed at once either way.
    CBaseGui* dialog = FindDialog();
    if (!dialog) return;
    // GetState reads this field for a CXDialog, so hiding alone would leave it reporting the
    // splash as open.
    if (auto* xdialog = dynamic_cast<CXDialog*>(dialog)) xdialog->dialogState = kSplashClosedState;
    dialog->SetVisible(false);
    dialog->SetEnable(false);
}

void CTutorialSplashStandIn::ShowStep(const THintDesc& desc, const TutorialSplashPlacement& placement) {
    CBaseGui* dialog = FindDialog();
    if (!dialog) return;
    dialog->SetPosition(placement.x, placement.y);
    if (desc.backSprite)
        if (CBaseGui* back = SplashChild(*dialog, "hint_back")) back->SetSprite(desc.backSprite);
    // The image and the arrow show only for a step that names one.
    if (CBaseGui* image = SplashChild(*dialog, "hint_image")) {
        // Without an image the control is only hidden; the sprite of an earlier step may stay in
        // it unseen.
        if (desc.imageSprite) image->SetSprite(desc.imageSprite);
        image->SetVisible(desc.imageSprite != nullptr);
        image->SetPosition(desc.image_local_pos.x, desc.image_local_pos.y);
    }
    PlaceText(*dialog, desc, placement.text);
    PlaceButtons(*dialog, desc, placement.placeButtons);
    PlaceArrow(*dialog, desc);
    if (auto* xdialog = dynamic_cast<CXDialog*>(dialog)) xdialog->dialogState = kSplashShownState;
    dialog->SetVisible(true);
    dialog->SetEnable(true);
}

void CTutorialSplashStandIn::PlaceText(CBaseGui& dialog, const THintDesc& desc, const std::wstring& text) {
    CBaseGui* control = SplashChild(dialog, "hint_text");
    if (!control) return;
    // An x of 0 means the position is not set, and y goes with it: (0, 40) moves nothing, while
    // (5, 0) moves the text to both values.
    if (desc.text_local_pos.x != 0) control->SetPosition(desc.text_local_pos.x, desc.text_local_pos.y);
    // A control's layout rectangle holds its width and height (as right and bottom).
    if (desc.text_width != 0) control->bounds.right = control->layoutBounds.right = static_cast<int>(desc.text_width);
    // A height of 0 keeps the one the control already has, which may come from an earlier step.
    // The cast drops the fraction, so 80.9 becomes 80.
    if (desc.text_height != 0)
        control->bounds.bottom = control->layoutBounds.bottom = static_cast<int>(desc.text_height);
    if (!desc.text_align.empty()) {
        // Only a CText takes a numeric alignment; another control gets the words unchanged as its
        // style.
        if (auto* line = dynamic_cast<CText*>(control))
            line->SetTextAlign(SplashTextAlignment(desc.text_align));
        else
            control->SetStyle(desc.text_align);
    }
    if (!desc.font.empty()) control->SetFont(desc.font);
    control->SetText(text);
}

void CTutorialSplashStandIn::PlaceButtons(CBaseGui& dialog, const THintDesc& desc, bool place) {
    for (const SplashButtonRow& row : kSplashButtons) {
        CBaseGui* button = SplashChild(dialog, row.name);
        if (!button) continue;
        const bool shown = desc.*row.shown;
        button->SetVisible(shown);
        button->SetEnable(shown);
        // When the step does not place the buttons they stay where they are, which may be where an
        // earlier step put them.
        if (place) button->SetPosition((desc.*row.position).x, (desc.*row.position).y);
    }
}

void CTutorialSplashStandIn::PlaceArrow(CBaseGui& dialog, const THintDesc& desc) {
    CBaseGui* arrow = SplashChild(dialog, "hint_arrow");
    if (!arrow) return;
    if (desc.arrowSprite) arrow->SetSprite(desc.arrowSprite);
    arrow->SetVisible(desc.arrowSprite != nullptr);
    arrow->SetPosition(desc.array_pos.x, desc.array_pos.y);
    arrow->SetRotation(desc.array_rotate * kSplashDegreesToRadians);
}

bool CTutorialSplashStandIn::HasControl(const std::string& name) const {
    CBaseGui* dialog = FindDialog();
    return dialog && dialog->FindChild(name, true) != nullptr;
}

bool CTutorialSplashStandIn::Contains(float x, float y) const {
    CBaseGui* dialog = FindDialog();
    if (!dialog) return false;
    return dialog->ContainsPoint(engVector{x, y});
}

// The object's address does two jobs: it is the key under which old listeners are removed, and it
// returns as `data` in OnButtonClicked. Removal comes first, so setting a listener again does not
// make one click report twice, and an empty function leaves the buttons unwired. Without a dialog
// the listener is stored but no button is wired.
void CTutorialSplashStandIn::SetButtonListener(std::function<void(const std::string& button)> listener) {
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    events.RemoveListenersOf(self);
    listener_ = std::move(listener);
    CBaseGui* dialog = FindDialog();
    if (!listener_ || !dialog) return;
    for (const SplashButtonRow& row : kSplashButtons)
        if (CBaseGui* button = SplashChild(*dialog, row.name))
            events.AddListener(kSplashClickChannel, kSplashClickCode, reinterpret_cast<EventSender>(button), self,
                               &CTutorialSplashStandIn::OnButtonClicked, true);
}

void CTutorialSplashStandIn::OnButtonClicked(uintptr_t sender, uintptr_t data) {
    auto* self = reinterpret_cast<CTutorialSplashStandIn*>(data);
    auto* button = reinterpret_cast<CBaseGui*>(sender);
    if (!self || !button || !self->listener_) return;
    // The listener may close the splash or rewire it: it works on a copy.
    const std::function<void(const std::string&)> listener = self->listener_;
    listener(button->name);
}

// One shared object serves every call, so its listener outlasts a layout change. The answer
// depends on the dialog being there at the time of the call, and may be null later.
ITutorialSplash* LocationTutorialSplash() {
    static CTutorialSplashStandIn splash;
    return CTutorialSplashStandIn::FindDialog() ? &splash : nullptr;
}

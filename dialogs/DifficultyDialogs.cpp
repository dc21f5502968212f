// The difficulty dialogs; see DifficultyDialogs.h.
#include "dialogs/DifficultyDialogs.h"

#include <cmath>
#include <string>

#include "core/CoreEngine.h"
#include "dialogs/DialogHelpers.h"
#include "engine/system/Engine.h"
#include "gui/CheckBox.h"
#include "gui/StatusCheck.h"

namespace {
constexpr int kCustomBoxClicked = 1;
constexpr int kChangeOpeningTimer = 1;
// These two are row positions in kCustomSwitchBoxes, so the tutorial rows must stay first and
// second there.
constexpr int kCustomTutorialBox = 0;
constexpr int kCustomTutorialOnlySpecialBox = 1;

// The ten boxes and the record field each stands for, in the record's order.
struct CustomSwitchBox {
    const char* name;
    uint8_t DifficultySwitches::*value;
};
// A row's position is the index that Box, OnSwitchClicked and kCustomSwitchNotes share. A new row
// needs a new note as well, since LoadParams takes one note per row.
constexpr CustomSwitchBox kCustomSwitchBoxes[] = {
    {"button_tutorial", &DifficultySwitches::tutorial},
    {"button_tutorial_only_special", &DifficultySwitches::tutorialOnlySpecial},
    {"button_active_task_indication", &DifficultySwitches::activeTaskIndication},
    {"button_sparkles_on_active_areas", &DifficultySwitches::sparklesOnActiveAreas},
    {"button_sparkles_on_hidden_objects", &DifficultySwitches::sparklesOnHiddenObjects},
    {"button_hint", &DifficultySwitches::hint},
    {"button_skip_puzzle", &DifficultySwitches::skipPuzzle},
    {"button_active_morph_indication", &DifficultySwitches::activeMorphIndication},
    {"button_change_cursor_on_active_zone", &DifficultySwitches::changeCursorOnActiveZone},
    {"button_show_help_bbt_on_active_zone", &DifficultySwitches::showHelpOnActiveZone},
};

// The two recharge times: slider, value text and record field.
struct CustomRechargeSlider {
    const char* slider;
    const char* text;
    int DifficultySwitches::*seconds;
};
constexpr CustomRechargeSlider kCustomRechargeSliders[] = {
    {"hint_recharge_status_check", "hint_recharge_value_text", &DifficultySwitches::hintRechargeTime},
    {"skip_recharge_status_check", "skip_puzzle_recharge_value_text", &DifficultySwitches::skipRechargeTime},
};

// The callback receives only the sender and the listener, so the row is fixed at compile time:
// each row gets its own instantiation, which passes its Index on.
template <int Index>
void CustomSwitchNote(EventSender, uintptr_t data) {
    ListenerOf<CCustomDifficultyDialog>(data)->OnSwitchClicked(Index);
}
constexpr HubCallback kCustomSwitchNotes[] = {&CustomSwitchNote<0>, &CustomSwitchNote<1>, &CustomSwitchNote<2>, &CustomSwitchNote<3>, &CustomSwitchNote<4>,
                                        &CustomSwitchNote<5>, &CustomSwitchNote<6>, &CustomSwitchNote<7>, &CustomSwitchNote<8>, &CustomSwitchNote<9>};
template <int Which>
void CustomRechargeNote(EventSender, uintptr_t data) {
    ListenerOf<CCustomDifficultyDialog>(data)->OnRechargeChanged(Which);
}
constexpr HubCallback kCustomRechargeNotes[] = {&CustomRechargeNote<0>, &CustomRechargeNote<1>};
}  // namespace

// Adding 0.5 before the floor rounds to the nearest second: 0 gives 15, 100 gives 90, and 50 gives
// 52.5, which becomes 53.
int RechargeSecondsOfSlider(float value) { return static_cast<int>(std::floor(value * 75 / 100 + 15 + 0.5f)); }

// The inverse without rounding: 30 seconds gives 15 * 100 / 75 = 20, which converts back to 30.
// Nothing is clamped, so a time outside 15 to 90 falls outside 0 to 100.
float SliderOfRechargeSeconds(int seconds) { return static_cast<float>(seconds - 15) * 100 / 75; }

// ---- the custom difficulty ----

CBaseGui* CCustomDifficultyDialog::Clone() {
    auto* copy = static_cast<CCustomDifficultyDialog*>(CloneDialogAs(this));
    copy->switches = switches;
    return copy;
}

CCheckBox* CCustomDifficultyDialog::Box(int index) {
    // Null when there is no child of that name or it is not a check box.
    return dynamic_cast<CCheckBox*>(FindChild(kCustomSwitchBoxes[index].name, true));
}

bool CCustomDifficultyDialog::LoadParams() {
    CXDialog::LoadParams();
    for (int i = 0; i < static_cast<int>(std::size(kCustomSwitchBoxes)); ++i)
        ListenToControl(Box(i), kCustomBoxClicked, this, kCustomSwitchNotes[i]);
    // The slider index given to the note is also the row OnRechargeChanged looks up, so both
    // recharge arrays must keep the same order.
    for (int i = 0; i < static_cast<int>(std::size(kCustomRechargeSliders)); ++i)
        ListenToControl(dynamic_cast<CStatusCheck*>(FindChild(kCustomRechargeSliders[i].slider, true)), kStatusNoteValueChanged, this,
                        kCustomRechargeNotes[i]);
    return true;
}

void CCustomDifficultyDialog::Show() {
    CXDialog::Show();
    // The record must be set before this point, because the controls are filled from it here and
    // later clicks write straight into it.
    for (int i = 0; i < static_cast<int>(std::size(kCustomSwitchBoxes)); ++i)
        if (CCheckBox* box = Box(i)) box->SetCheck(switches.*kCustomSwitchBoxes[i].value != 0);
    for (int i = 0; i < static_cast<int>(std::size(kCustomRechargeSliders)); ++i)
        if (auto* slider = dynamic_cast<CStatusCheck*>(FindChild(kCustomRechargeSliders[i].slider, true))) {
            slider->SetValue(SliderOfRechargeSeconds(switches.*kCustomRechargeSliders[i].seconds));
            // Called directly so that the value text is filled even if the slider has not moved.
            // It also writes the time read back from the slider into the record.
            OnRechargeChanged(i);
        }
}

void CCustomDifficultyDialog::OnSwitchClicked(int index) {
    CCheckBox* box = Box(index);
    if (!box) return;
    // The state is read from the box rather than toggled in the record, so the two cannot drift
    // apart.
    const bool ticked = box->GetCheck();
    switches.*kCustomSwitchBoxes[index].value = ticked ? 1 : 0;
    // The full tutorial and the tutorial of special steps alone exclude each other.
    if (!ticked || (index != kCustomTutorialBox && index != kCustomTutorialOnlySpecialBox)) return;
    // Ticking row 0 clears row 1 and the reverse. Unticking returned earlier, so both may be off
    // together.
    const int other = index == kCustomTutorialBox ? kCustomTutorialOnlySpecialBox : kCustomTutorialBox;
    // The record is cleared before the box is looked up, so the exclusion holds even when the
    // other box is absent.
    switches.*kCustomSwitchBoxes[other].value = 0;
    if (CCheckBox* otherBox = Box(other)) otherBox->SetCheck(false);
}

void CCustomDifficultyDialog::OnRechargeChanged(int which) {
    const CustomRechargeSlider& entry = kCustomRechargeSliders[which];
    auto* slider = dynamic_cast<CStatusCheck*>(FindChild(entry.slider, true));
    CBaseGui* text = FindChild(entry.text, true);
    // Without both controls the record keeps its old time.
    if (!slider || !text) return;
    const int seconds = RechargeSecondsOfSlider(slider->GetValue());
    switches.*entry.seconds = seconds;
    text->SetText(std::to_wstring(seconds));
}

// ---- the plain confirmation ----

CBaseGui* CChangeDifficultyDialog::Clone() { return CloneDialogAs(this); }

void CChangeDifficultyDialog::UpdateTransition(float) {
    Engine* engine = GetCoreEngine();
    // The given step is ignored in favour of the timer's own delta; with no engine the step is 0.
    CXDialog::UpdateTransition(engine ? engine->Timer_GetDelta(kChangeOpeningTimer) : 0);
}

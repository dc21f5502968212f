#include "minigames/set_b/Calculator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "data/ParamLookup.h"
#include "engine/resources/Font.h"
#include "game/GameWorldQueries.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"

namespace {

// An operand as C atoi reads it, held to the range of an int.
long long CalculatorOperand(const std::string& text) {
    return std::clamp(std::strtoll(text.c_str(), nullptr, 10), static_cast<long long>(INT_MIN),
                      static_cast<long long>(INT_MAX));
}


}  // namespace

void CCalculator::ReadGroups() {
    winCheckParams = addParams = soundParams = buttonParams = displayParams = TParam{};
    FindParamGroup(behavior.params, "WinCheckEveryStep", winCheckParams);
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Buttons", buttonParams);
    FindParamGroup(behavior.params, "Display", displayParams);
}

void CCalculator::InitGame() {
    BeginSetUp();
    current = nullptr;
    value = 0;
    skipStep = 0;
    skipping = false;
    phase = kWaiting;
    ReadGroups();
    KeepLoseDialog(failDialog, addParams.value, RestartAfterLoseDialog);
    displayFont = LocationFont(displayParams.value2);
    for (const std::string& name : buttonParams.actions)
        if (CWorldObject* button = FindObject(name)) button->SetState(kAvailable, false);
}

float CCalculator::Reach() const { return NumberOf(buttonParams.value2); }

bool CCalculator::WithinReach(CWorldObject* from, CWorldObject* to) const {
    const engVector a = *from->GetPosition(), b = *to->GetPosition();
    return std::hypot(b.x - a.x, b.y - a.y) <= Reach();
}

void CCalculator::UpdateReach() {
    for (size_t i = 0; i < buttonParams.actions.size(); ++i) {
        if (TextAt(buttonParams.actions2, static_cast<long>(i)) == "Reset") continue;
        CWorldObject* button = FindObject(buttonParams.actions[i]);
        if (!button || button == current) continue;
        button->SetState(WithinReach(current, button) ? kAvailable : kOutOfReach, false);
    }
}

void CCalculator::Apply(size_t button) {
    const std::string& operation = TextAt(buttonParams.actions2, static_cast<long>(button));
    const long long operand = CalculatorOperand(TextAt(buttonParams.actions3, static_cast<long>(button)));
    long long result = value;
    if (operation == "*") result *= operand;
    else if (operation == "-") result -= operand;
    else if (operation == "+") result += operand;
    // Far outside the game's range already: held to an int so that no later press overflows.
    value = static_cast<int>(std::clamp(result, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

void CCalculator::Fail() {
    if (auto* dialog = dynamic_cast<CXDialog*>(failDialog))
        dialog->Show();
    else
        InitGameAgain();
}

void CCalculator::Win() {
    Solve();
    phase = kSolved;
}

bool CCalculator::Press(CWorldObject* pressed) {
    // A failure may rebuild the game (and its groups) during the walk.
    const TParam buttons = buttonParams;
    const std::string name = pressed->GetName();
    for (size_t i = 0; i < buttons.actions.size(); ++i) {
        if (buttons.actions[i] != name) continue;
        const std::string& operation = TextAt(buttons.actions2, static_cast<long>(i));
        if (operation == "Reset") {
            // The objects are made anew: nothing of the walk is used after this.
            Reset();
            return false;
        }
        if (!current) {
            if (pressed->GetStateIndex() != kAvailable) return true;
            current = pressed;
            pressed->SetState(kCurrent, false);
            UpdateReach();
            Apply(i);
            return true;
        }
        if (!WithinReach(current, pressed)) continue;
        if (pressed == current) return true;
        if (operation == "Enter") {
            if (static_cast<double>(value) == std::atof(buttons.value.c_str())) {
                Win();
                return false;
            }
            // A wrong Enter fails, and is pressed all the same: on the game started again too.
            Fail();
        }
        if (current) current->SetState(kAvailable, false);
        current = pressed;
        pressed->SetState(kCurrent, false);
        UpdateReach();
        Apply(i);
        if (value > kLargestValue || value < -kLargestValue) Fail();
    }
    return true;
}

void CCalculator::SkipStep(float dt) {
    skipTimer += dt;
    if (NumberOf(addParams.value2) < skipTimer) {
        ++skipStep;
        phase = kWaiting;
    }
}

void CCalculator::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    CWorldObject* under = pointer.under;
    if (skipping) {
        if (skipStep < 0 || static_cast<size_t>(skipStep) >= addParams.points.size()) {
            Win();
            return;
        }
        const engVector at = addParams.points[static_cast<size_t>(skipStep)];
        under = GetGameWorldQueries().ObjectAtPoint(at.x, at.y, this, 0);
    }
    if (phase == kSkipPause) {
        SkipStep(dt);
        return;
    }
    if (phase != kWaiting) return;
    if (!(pointer.pressed || skipping)) return;
    // The skip's presses wait, like the player's, while the pointer stands over the interface.
    if (!pointer.overInterface) {
        if (under && !Press(under)) return;
        if (skipping) {
            // A point that hits no button within reach moves on as well.
            phase = kSkipPause;
            skipTimer = 0.0f;
        }
    }
    if (winCheckParams.value == "1" && static_cast<double>(value) == std::atof(buttonParams.value.c_str())) Win();
}

bool CCalculator::Skip() {
    Reset();
    skipStep = 0;
    phase = kWaiting;
    skipping = true;
    return false;
}

std::string CCalculator::DisplayText() const { return std::to_string(value); }

void CCalculator::RenderInterface() {
    SetMiniGame::RenderInterface();
    if (!displayFont || !AreConditionsMet()) return;
    const std::string text = DisplayText();
    const float extra = static_cast<float>(text.size() - 1);
    const engVector at{displayParams.vec_val1.x + extra * displayParams.vec_val2.x,
                       displayParams.vec_val1.y + extra * displayParams.vec_val2.y};
    const uint32_t previousColour = displayFont->GetColor();
    const float previousScale = displayFont->GetScale();
    if (!displayParams.value3.empty()) displayFont->SetScale(NumberOf(displayParams.value3));
    displayFont->SetColor((static_cast<uint32_t>(GetGameAlpha() & 0xFF) << 24) | 0x00FFFFFFu);
    displayFont->Render(at.x, at.y, 0, std::string_view(text));
    // mend: as written the font keeps the display's scale. The font is the one its name gives every
    // user (the location's, else the interface's: the shop's prices, the global-find counters, other
    // games' displays), and those draw it at whatever scale it holds, so every later text in that
    // font would take this game's size: its scale goes back, as its colour does.
    displayFont->SetScale(previousScale);
    displayFont->SetColor(previousColour);
}

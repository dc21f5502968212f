/*
 * Runs a puzzle of tokens around a centre: swap buttons exchange the tokens nearest to two points,
 * and control buttons move all tokens around the centre while a wheel turns. Each open update
 * first turns the tokens to face the centre, then waits until no tween runs, and only then tests
 * for the win or takes a click. A token's rotation therefore stands for its place on the circle,
 * and that rotation is what gets compared with its target. The arrangement is kept in the objects
 * themselves, which are looked up by name when needed.
 */
#include "minigames/set_a/RotateSwapAround.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "data/ParamLookup.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kSwapPi = 3.1415927f;
constexpr float kSwapRadiansPerDegree = kSwapPi / 180.0f;
constexpr float kSwapDegreesPerRadian = 57.295776f;
constexpr float kSwapFarthest = 9999.0f;
constexpr uint32_t kSwapPointColour = 0xFFFFFFFF, kSwapLineColour = 0xFF00FF00;

float SwapDegrees(const std::string& text) { return SetMiniGame::NumberOf(text) * kSwapRadiansPerDegree; }

// The offset of the running mini-game's scene; (0, 0) when none runs.
engVector SwapRunningGameOffset() {
    if (!g_pAdditionalGame) return {};
    return {g_pAdditionalGame->x, g_pAdditionalGame->y};
}

// A duration of the data in ms (truncated), or 1000 for an empty text.
int SwapDurationMs(const std::string& text) {
    if (text.empty()) return 1000;
    return static_cast<int>(SetMiniGame::NumberOf(text));
}

}  // namespace

// ---- set-up ----

void CRotateSwapAround::ReadGroups() {
    // Emptied first, so that a group the data lacks keeps nothing from an earlier build.
    for (TParam* group : {&circle, &swapButtons, &swapObjects, &controlButtons, &addParam}) *group = TParam{};
    FindParamGroup(behavior.params, "Circle", circle);
    FindParamGroup(behavior.params, "SwapButtons", swapButtons);
    FindParamGroup(behavior.params, "SwapObjects", swapObjects);
    FindParamGroup(behavior.params, "ControlButtons", controlButtons);
    FindParamGroup(behavior.params, "AddParam", addParam);
}

void CRotateSwapAround::InitGame() {
    BeginSetUp();
    solved = false;
    skipHeld = false;
    phase = kPlaying;
    ReadGroups();
    debug = circle.value7 == "debug";
    // The count also gives the tokens their starting states. An arrangement that is already right
    // only sets the phase here; Solve is left to UpdateGame.
    if (CountMisplaced() == 0) phase = kSolved;
}

// ---- the rules ----

CWorldObject* CRotateSwapAround::Centre() const {
    return swapObjects.value.empty() ? nullptr : FindObject(swapObjects.value);
}

void CRotateSwapAround::FaceCentre(CWorldObject* token, CWorldObject* centre) {
    if (!token || !centre) return;
    const engVector d = *centre->GetPosition() - *token->GetPosition();
    // The quarter turn makes rotation 0 mean that the centre lies straight along +y. A centre
    // along +x gives -90 degrees, which becomes 270, so the result stays from 0 up to a full turn.
    float angle = std::atan2(d.y, d.x) - kSwapPi / 2.0f;
    if (angle < 0.0f) angle += 2.0f * kSwapPi;
    token->SetRotationWrapped(angle);
}

void CRotateSwapAround::OrientObjects() {
    CWorldObject* centre = Centre();
    if (!centre) return;
    for (const std::string& name : swapObjects.actions) FaceCentre(FindObject(name), centre);
}

// Returns true for a misplaced token, and on the way shows the state that matches. A name without
// an object counts as in place, so it cannot block the win.
bool CRotateSwapAround::CheckObject(size_t index) {
    CWorldObject* token = FindObject(TextAt(swapObjects.actions, static_cast<long>(index)));
    if (!token) return false;
    const std::string& statesText = index < swapObjects.actions3.size() ? swapObjects.actions3[index] : "0|1";
    std::vector<int> states;
    SplitToInts(states, statesText, "|");
    // "2|5" means state 2 off target and 5 on it. A single number leaves the on-target state at 0.
    const int off = states.empty() ? 0 : states[0];
    const int on = states.size() < 2 ? 0 : states[1];
    const std::string& targetText = index < swapObjects.actions2.size() ? swapObjects.actions2[index] : "0";
    const bool onTarget =
        AnglesWithinTolerance(token->GetRotation(), SwapDegrees(targetText), SwapDegrees(swapObjects.value2));
    const int wanted = onTarget ? on : off;
    if (token->GetStateIndex() != wanted) token->IterateState(wanted, false);
    return !onTarget;
}

// Goes through the whole list even after a misplaced token, because CheckObject also updates each
// token's state.
int CRotateSwapAround::CountMisplaced() {
    int misplaced = 0;
    for (size_t i = 0; i < swapObjects.actions.size(); ++i)
        if (CheckObject(i)) ++misplaced;
    return misplaced;
}

void CRotateSwapAround::SwapNearest(const engVector& first, const engVector& second, float swing) {
    CWorldObject* nearest[2] = {nullptr, nullptr};
    const engVector points[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        // A token must be nearer than this to be chosen, and of two equally near the earlier in
        // the list wins.
        float best = kSwapFarthest;
        for (const std::string& name : swapObjects.actions) {
            CWorldObject* token = FindObject(name);
            if (!token) continue;
            const float distance = (*token->GetPosition() - points[k]).Length();
            if (distance < best) {
                best = distance;
                nearest[k] = token;
            }
        }
    }
    if (!nearest[0] || !nearest[1]) return;
    // Both places are copied before the tweens start, so each token ends exactly where the other
    // stood.
    const engVector a = *nearest[0]->GetPosition(), b = *nearest[1]->GetPosition();
    const engVector middle = (a + b) * 0.5f;
    // The swing runs along the midpoint's own direction from the origin, not across the line A-B.
    const engVector o = Vector2Normalize(middle) * swing;
    // With A at (300, 300), B at (300, 500) and a swing of 50, the middle is (300, 400) and the
    // offset (30, 40): the first token goes by (330, 440), the second by (270, 360). The second
    // legs are delayed by one leg, so the swap takes twice this time.
    const int d = SwapLegMs();
    StartMoveToTween(nearest[0], middle.x + o.x, middle.y + o.y, d, 1, false, 0, kLinear);
    StartMoveToTween(nearest[0], b.x, b.y, d, 1, false, d, kLinear);
    StartMoveToTween(nearest[1], middle.x - o.x, middle.y - o.y, d, 1, false, 0, kLinear);
    StartMoveToTween(nearest[1], a.x, a.y, d, 1, false, d, kLinear);
}

void CRotateSwapAround::OrbitObject(CWorldObject* token, CWorldObject* centre, size_t button) {
    if (!token || !centre) return;
    const float delta = SwapDegrees(TextAt(controlButtons.actions2, static_cast<long>(button)));
    const engVector c = *centre->GetPosition();
    const engVector d = *token->GetPosition() - c;
    const float cs = std::cos(delta), sn = std::sin(delta);
    // Turns the offset from the centre by delta: at 90 degrees (10, 0) becomes (0, 10). Only the
    // end point lies on the circle; the tween moves in a straight line, so the token comes nearer
    // to the centre on the way.
    const engVector to = c + engVector{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    const engVector at = *token->GetPosition();
    // The offset is passed as start minus end, unlike StartMoveToTween, which is given the end
    // point itself.
    StartMoveTween(token, at.x - to.x, at.y - to.y, OrbitMs(), 1, false, 0, kLinear);
}

int CRotateSwapAround::SwapLegMs() const { return SwapDurationMs(addParam.value); }

// Separate from the wheel's kWheelTurnMs, so tokens and wheel can stop at different times; play
// waits for both through AnyTweenRunning.
int CRotateSwapAround::OrbitMs() const { return SwapDurationMs(addParam.value2); }

bool CRotateSwapAround::SwapPoints(size_t index, engVector& first, engVector& second) const {
    std::string entry = TextAt(swapButtons.actions2, static_cast<long>(index));
    entry.erase(std::remove_if(entry.begin(), entry.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
                entry.end());
    std::vector<std::string> halves;
    SplitString(halves, entry, "|");
    // "100:200 | 300:200" gives two points. Any other number of halves returns false and leaves
    // first and second as they were.
    if (halves.size() != 2) return false;
    std::vector<engVector> points;
    ParseVector2List(halves, points, ":");
    // The data's points are relative to the mini-game's scene; the offset brings them to the
    // coordinates the token positions are compared in.
    const engVector offset = SwapRunningGameOffset();
    first = PointAt(points, 0) + offset;
    second = PointAt(points, 1) + offset;
    return true;
}

bool CRotateSwapAround::AnyTweenRunning() const {
    for (const auto& [name, object] : objectMap)
        if (object && object->GetFirstTween()) return true;
    return false;
}

void CRotateSwapAround::FinishTweens() {
    // All objects advance together pass by pass, which lets delayed second legs follow their
    // first. The bound ends the loop even if some tween never does.
    for (int pass = 0; pass < kMostFinishPasses && AnyTweenRunning(); ++pass) {
        for (const auto& [name, object] : objectMap) {
            if (!object) continue;
            object->UpdateTweens(kFinishDt);
            object->RefreshWorldTransform();
            object->GetInverseWorldMatrix();
        }
    }
}

// ---- play ----

void CRotateSwapAround::PressControl(size_t button) {
    CWorldObject* wheel = FindObject(controlButtons.value);
    if (!wheel) return;
    float rotation = wheel->GetRotation();
    // Wrapped before the new angle is added, so repeated presses do not make the rotation grow
    // without limit.
    WrapAngle(rotation);
    wheel->SetRotation(rotation);
    const float turn = SwapDegrees(TextAt(controlButtons.actions2, static_cast<long>(button)));
    StartRotationTween(wheel, rotation + turn, kWheelTurnMs, 1, false, 0, kWheelEasing);
    CWorldObject* centre = Centre();
    if (!centre) return;
    for (const std::string& name : swapObjects.actions) OrbitObject(FindObject(name), centre, button);
}

void CRotateSwapAround::HandleClick(CWorldObject* clicked) {
    // Objects in the circle's list swallow the click, even if they are also listed as buttons.
    if (FindObjectNameInList(circle.actions.begin(), circle.actions.end(), clicked) != circle.actions.end()) return;
    int index = 0;
    // The position in the button list selects the pair of points at the same position in actions2;
    // the control buttons find their angles in the same way.
    if (FindObjectNameIndex(swapButtons.actions.begin(), swapButtons.actions.end(), clicked, index) !=
        swapButtons.actions.end()) {
        engVector first, second;
        if (SwapPoints(static_cast<size_t>(index), first, second))
            SwapNearest(first, second, NumberOf(swapButtons.value2));
        return;
    }
    index = 0;
    if (FindObjectNameIndex(controlButtons.actions.begin(), controlButtons.actions.end(), clicked, index) !=
        controlButtons.actions.end())
        PressControl(static_cast<size_t>(index));
}

void CRotateSwapAround::UpdateGame(float) {
    if (!InputGateOpen() || skipHeld) return;
    const PointerFrame pointer = ReadPointer();
    // Done before the tween test, so tokens keep facing the centre while they travel, and before
    // the count, which reads their rotations.
    OrientObjects();
    // Holds back both the win and new clicks, so a swap or orbit never starts from a place halfway
    // along.
    if (AnyTweenRunning()) return;
    if (CountMisplaced() == 0) phase = kSolved;
    if (phase == kSolved) {
        if (!solved) Solve();
        return;
    }
    if (pointer.pressed && pointer.under) HandleClick(pointer.under);
}

// The first call stops play, since UpdateGame returns while skipHeld is set; a second call marks
// the game solved. The tokens are not moved to their targets.
void CRotateSwapAround::OnSkip() {
    if (skipHeld) {
        phase = kSolved;
        return;
    }
    skipHeld = true;
    // The framework's skip moves the final object on only from its final state: without one
    // there, nothing would ever end the stopped game.
    if (!finalObject || finalObject->GetStateIndex() != behavior.final_object.state) {
        phase = kSolved;
        SolveForMissingData("the skip has no final object in its final state to end the game");
    }
}

// ---- drawing ----

void CRotateSwapAround::RenderInterface() {
    SetMiniGame::RenderInterface();
    // The debug view marks the swap points and shows each token's angle, position and line to the
    // centre. Without the font only the text is left out.
    if (!debug) return;
    for (size_t i = 0; i < swapButtons.actions2.size(); ++i) {
        engVector first, second;
        if (!SwapPoints(i, first, second)) continue;
        for (const engVector& at : {first, second}) RenderFilledCircle(at.x, at.y, 5.0f, kSwapPointColour, 10);
    }
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    CWorldObject* centre = Centre();
    for (const std::string& name : swapObjects.actions) {
        CWorldObject* token = FindObject(name);
        if (!token) continue;
        const engVector at = *token->GetPosition();
        if (font) {
            font->Render(at.x, at.y, 0,
                         std::wstring_view(FormatWide(L"%d", static_cast<int>(token->GetRotation() *
                                                                              kSwapDegreesPerRadian))));
            font->Render(at.x - 20.0f, at.y + 20.0f, 0,
                         std::wstring_view(FormatWide(L"%3.0f, %3.0f", static_cast<double>(at.x),
                                                      static_cast<double>(at.y))));
        }
        if (centre) {
            const engVector c = *centre->GetPosition();
            RenderThickLine(c.x, c.y, at.x, at.y, kSwapLineColour, 0.0f, 0.0f);
        }
    }
}

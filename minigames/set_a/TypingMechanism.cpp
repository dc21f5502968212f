/*
 * Turns presses into a chosen pair of levers and types the colour that the pair yields. Each
 * update takes one press, from the pointer or from the skip's list, passes it to ChooseSwitch
 * through PressObject, and then lets TryPair judge the pair as it stands. ChooseSwitch fills the
 * lever and switch pointers; TryPair needs all four set and no puzzle object in motion before it
 * types. fixedPlaces counts the right symbols and is also the place typed next. TryPair only sets
 * the phase to kSolved; a later update calls Solve.
 */
#include "minigames/set_a/TypingMechanism.h"

#include <algorithm>
#include <string>

#include "core/DebugDraw.h"
#include "core/TweenTransform.h"
#include "data/ParamLookup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "flow/TextUtils.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/MiniGameLists.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kTypingPi = 3.1415927f;

// A lever without this parameter gives an empty list, so Combine yields 0 for it.
std::vector<int> TypingColours(CWorldObject* lever, const char* key) {
    std::vector<int> colours;
    if (const std::optional<std::string> text = GetCurrentUnregisteredStateParams(lever, key))
        SplitToInts(colours, *text, "|");
    return colours;
}

}  // namespace

void CTypingMechanism::InitGame() {
    BeginSetUp();
    phase = kPlaying;
    // Skip writes its 0 after calling Reset, so a reset that passes through here does not cancel
    // the skip.
    skipStep = -1;
    chips = switches = counters = addParams = TParam{};
    FindParamGroup(behavior.params, "Switches", switches);
    FindParamGroup(behavior.params, "Counters", counters);
    FindParamGroup(behavior.params, "Chips", chips);
    FindParamGroup(behavior.params, "AddParams", addParams);
    std::vector<int> states;
    // "5|7" gives rest 5 and chosen 7; "5" alone leaves chosen at 0, and an empty text leaves both
    // at 0.
    SplitToInts(states, switches.value2, "|");
    restState = states.size() > 0 ? states[0] : 0;
    chosenState = states.size() > 1 ? states[1] : 0;
    for (const std::string& name : behavior.puzzle_objects)
        if (CWorldObject* object = FindObject(name)) object->IterateState(restState, true);
    typed.clear();
    // Places beyond the points get an entry only once TryPair types there; Render reads a missing
    // entry as colour index 0.
    for (size_t place = 0; place < counters.points.size(); ++place) typed[static_cast<int>(place)] = 0;
    leftLever = rightLever = leftSwitch = rightSwitch = swungLeft = swungRight = nullptr;
    fixedPlaces = 0;
}

// ---- the pair of levers ----

int CTypingMechanism::CombineLists(const std::vector<int>& left, const std::vector<int>& right) {
    // With {1,3,5} and {2,3,5}, 1 is passed, then 2, and the shared 3 returns 2. Only the smaller
    // side advances, so both lists must ascend or a shared colour can be passed over. The result 0
    // stands both for a shared colour 1 and for nothing shared.
    size_t i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        if (left[i] < right[j]) ++i;
        else if (right[j] < left[i]) ++j;
        else return left[i] - 1;
    }
    return 0;
}

int CTypingMechanism::Combine() const {
    if (!leftLever || !rightLever || leftLever == rightLever) return 0;
    return CombineLists(TypingColours(leftLever, "ColorsLeft"), TypingColours(rightLever, "ColorsRight"));
}

// The angle is a target and not an increment: 0 brings a lever back upright from either side. The
// tween takes radians as text, so 30 degrees is sent as "0.523599".
void CTypingMechanism::SwingLever(CWorldObject* lever, float degrees) {
    if (!lever) return;
    TweenTransform swing;
    swing.type = "rotation";
    swing.param1 = std::to_string(degrees * kTypingPi / 180.0f);
    swing.duration = kSwingMs;
    swing.type_int = "ease_linear";
    AddTweenToObject(lever, swing);
}

void CTypingMechanism::ChooseSwitch(CWorldObject* pressed, size_t index, bool left) {
    const std::vector<std::string>& row = left ? switches.actions : switches.actions2;
    // The pressed switch belongs to this row too, so the row goes to rest before the chosen state
    // is set below; the other order would undo the choice.
    for (const std::string& name : row)
        if (CWorldObject* other = FindObject(name); other && other->GetStateIndex() != restState)
            other->SetState(restState, false);
    CWorldObject*& swung = left ? swungLeft : swungRight;
    // The lever this side swung before goes back first, while swung still points at it; on the
    // first choice it is null and SwingLever does nothing.
    SwingLever(swung, 0);
    swung = nullptr;
    pressed->SetState(chosenState, false);
    CWorldObject* lever = FindObject(TextAt(switches.actions3, static_cast<long>(index)));
    if (lever) {
        // Both rows index the same lever list, so the left and right switches at one place share a
        // lever. Choosing it here takes it from the other side, whose switch returns to rest.
        // Clearing otherSwung keeps that side's next choice from swinging back a lever it no
        // longer owns.
        CWorldObject*& otherLever = left ? rightLever : leftLever;
        CWorldObject*& otherSwung = left ? swungRight : swungLeft;
        CWorldObject*& otherSwitch = left ? rightSwitch : leftSwitch;
        if (lever == otherLever) {
            otherLever = nullptr;
            otherSwung = nullptr;
            if (otherSwitch) otherSwitch->SetState(restState, false);
        }
        const float value = NumberOf(switches.value4);
        // With a value of 30, a left choice swings the lever to -30 degrees and a right choice to
        // 30.
        SwingLever(lever, left ? -value : value);
        (left ? leftLever : rightLever) = lever;
        swung = lever;
    }
    (left ? leftSwitch : rightSwitch) = pressed;
}

// The left row is searched first, so an object named in both rows acts as a left switch. An object
// in neither row changes nothing.
void CTypingMechanism::PressObject(CWorldObject* pressed) {
    int index = 0;
    auto found = FindObjectNameIndex(switches.actions.begin(), switches.actions.end(), pressed, index);
    if (found != switches.actions.end()) {
        if (FindObject(*found)) ChooseSwitch(pressed, static_cast<size_t>(index), true);
        return;
    }
    index = 0;
    found = FindObjectNameIndex(switches.actions2.begin(), switches.actions2.end(), pressed, index);
    if (found != switches.actions2.end() && FindObject(*found)) ChooseSwitch(pressed, static_cast<size_t>(index), false);
}

void CTypingMechanism::SetChipsToRest() {
    for (const std::string& name : chips.actions)
        if (CWorldObject* chip = FindObject(name)) chip->SetState(restState, false);
}

bool CTypingMechanism::AnyPuzzleObjectMoving() const {
    for (const auto& [name, object] : objectMap)
        if (object && object->GetFirstTween()) return true;
    return false;
}

// Looks only at switches and levers, unlike the test in TryPair, so a moving chip outside these
// lists does not hold up the skip.
bool CTypingMechanism::AnySwitchMoving() {
    for (const std::vector<std::string>* list : {&switches.actions, &switches.actions2, &switches.actions3})
        for (const std::string& name : *list)
            if (CWorldObject* object = FindObject(name); object && object->GetFirstTween()) return true;
    return false;
}

// Runs on every update that gets past the solved check, not just after a press. An incomplete or
// moving pair darkens the chips and types nothing; a wrong pair left standing is judged again each
// time and writes the same colour to the same place.
void CTypingMechanism::TryPair() {
    if (!leftLever || !rightLever || !leftSwitch || !rightSwitch || AnyPuzzleObjectMoving()) {
        SetChipsToRest();
        return;
    }
    const int colour = Combine();
    // Written before the symbol is judged, so the display shows a wrong symbol too; the next pair
    // overwrites it because fixedPlaces has not moved.
    typed[fixedPlaces] = colour;
    SetChipsToRest();
    // A colour outside the chips' or the symbols' lists lights no chip and types no right symbol.
    const bool known = colour >= 0 && static_cast<size_t>(colour) < counters.actions.size();
    if (CWorldObject* chip = FindObject(TextAt(chips.actions, colour))) chip->SetState(chosenState, false);
    // Names are compared, not indices, so two colours with the same symbol name are both right.
    // The bound on fixedPlaces keeps a place past the sequence from counting as right.
    if (known && counters.actions[static_cast<size_t>(colour)] == TextAt(counters.actions3, fixedPlaces) &&
        static_cast<size_t>(fixedPlaces) < counters.actions3.size()) {
        ++fixedPlaces;
        SwingLever(leftLever, 0);
        SwingLever(rightLever, 0);
        // The switch pointers stay set; the null levers alone stop this pair from being typed
        // again into the next place.
        leftLever = rightLever = swungLeft = swungRight = nullptr;
        leftSwitch->SetState(restState, false);
        rightSwitch->SetState(restState, false);
        if (static_cast<size_t>(fixedPlaces) >= counters.actions3.size()) phase = kSolved;
        return;
    }
    // A wrong symbol restarts the machine when the data asks; a running skip goes on instead, so
    // that it still ends.
    if (!addParams.value.empty() && skipStep < 0) RequestReset();
}

// ---- the frame ----

void CTypingMechanism::UpdateGame(float) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    CWorldObject* pressed = nullptr;
    bool press = pointer.pressed;
    if (skipStep >= 0) {
        // The next listed press waits until the swings of the last one have ended, which gives
        // TryPair a resting pair to judge in between.
        if (AnySwitchMoving()) return;
        // The end of the list solves the game whatever has been typed, so a short or empty list
        // still finishes the skip.
        if (static_cast<size_t>(skipStep) >= addParams.actions3.size()) {
            phase = kSolved;
        } else {
            pressed = FindObject(addParams.actions3[static_cast<size_t>(skipStep)]);
            // The step advances even when the name finds no object, so such an entry is passed
            // over and cannot stall the skip.
            ++skipStep;
            press = true;
        }
    } else {
        pressed = pointer.under;
    }
    // Tested after the skip branch, so a skip that has just run out of presses solves in this same
    // call.
    if (phase == kSolved) {
        SetChipsToRest();
        finished = true;
        Solve();
        return;
    }
    if (pressed && press) PressObject(pressed);
    TryPair();
}

// The first call restarts the game and begins the scripted presses; a second call during them cuts
// them short by setting the solved phase, which UpdateGame acts on once the switches and levers
// rest.
bool CTypingMechanism::Skip() {
    if (skipStep < 0) {
        Reset();
        skipStep = 0;
        return false;
    }
    phase = kSolved;
    return true;
}

// A save or a load keeps nothing of the play, and ends a running skip.
std::optional<std::string> CTypingMechanism::SaveState() {
    skipStep = -1;
    return SaveEmptyState();
}
bool CTypingMechanism::LoadState(const std::string& text) {
    skipStep = -1;
    return LoadEmptyState(text);
}

// ---- drawing ----

void CTypingMechanism::Render() {
    // The game's alpha goes into the top byte over white: an alpha of 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    SetMiniGame::Render();
    // Every place of the display's count is drawn, one without a point at (0, 0); the count is held
    // to a bound so that no number of the data decides alone how long a frame draws.
    const long places = std::min<long>(static_cast<long>(NumberOf(counters.value)), kMostPlaces);
    const float scale = NumberOf(counters.value2);
    for (long k = 0; k < places; ++k) {
        const auto entry = typed.find(static_cast<int>(k));
        const long colourIndex = entry == typed.end() ? 0 : entry->second;
        // With fixedPlaces at 2, places 0 and 1 use the fixed symbols and place 2 shows the symbol
        // being tried.
        const bool fixed = k < fixedPlaces;
        const std::string& typedName = TextAt(fixed ? counters.actions2 : counters.actions, colourIndex);
        const engVector at = PointAt(counters.points, k);
        if (Sprite* symbol = SetMiniGame::LocationSprite(typedName)) RenderSpriteScreen(symbol, at.x, at.y, 0, 1, 1, &colour);
        // A fixed place repeats its fixed symbol at the second point; an open one shows the symbol
        // still wanted there.
        const std::string& requiredName = fixed ? typedName : TextAt(counters.actions3, k);
        const engVector second = PointAt(counters.points2, k);
        if (Sprite* symbol = SetMiniGame::LocationSprite(requiredName))
            RenderSpriteScreen(symbol, second.x, second.y, 0, scale, scale, &colour);
    }
}

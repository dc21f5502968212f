/*
 * Compares the rotators' current states with the arrangement of each button and sends a matching
 * button along the points those states hold. ResolveObjects reads the params and picks the first
 * phase; from then on UpdateGame takes clicks while waiting, watches the running travel, and
 * solves once every button found is done. BuildTravel raises tweenRunning when it lays a move, and
 * the queue's listener or UpdateGame lowers it, which ends the travel. g_SuspendObjectHitTest is a
 * global raised during a travel, so the travel's end, a new set-up and the destructor each lower
 * it.
 */
#include "minigames/set_d/RotatorPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/MediaServices.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "data/WorldObjectRecords.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/TextUtils.h"
#include "game/LinkedObjects.h"
#include "minigames/shared/SharedBodies.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Positions in the wrap list. With "4|1|0|3", a step forward that reaches 4 lands on 1, and a step
// back that reaches 0 lands on 3.
constexpr long kRotatorPathFirstWrap = 0, kRotatorPathFirstTo = 1, kRotatorPathSecondWrap = 2, kRotatorPathSecondTo = 3;

// The named entry of the rotator's current state, or null.
const CParams* RotatorPathEntry(CWorldObject* rotator, std::string_view name) {
    const TStateHidingObjDesc* state = rotator ? rotator->GetCurrentState() : nullptr;
    return state ? FindNamedRecord(state->additional_params, name) : nullptr;
}

bool RotatorPathListed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

int RotatorPathIntAt(const std::vector<int>& list, long index, int fallback) {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // A short list falls back entry by entry.
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : fallback;
}

}  // namespace

CRotatePath::~CRotatePath() {
    // The rotate sound and the global flag below would otherwise outlast a game destroyed in the
    // middle of a travel.
    StopRotateSound(true);
    g_SuspendObjectHitTest = false;
}

std::optional<std::string> CRotatePath::SaveState() { return SaveNumbers(kept); }

bool CRotatePath::LoadState(const std::string& text) {
    std::vector<int> numbers;
    if (!LoadNumbers(text, numbers)) return false;
    // Only the first load fills the list; later texts are still parsed but change nothing. The
    // numbers take no part in play.
    if (kept.empty()) kept = numbers;
    return true;
}

void CRotatePath::StopRotateSound(bool release) {
    if (!rotateSound) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(rotateSound.get());
    // Without release the handle stays, and a later call stops the same channel again.
    if (release) rotateSound.reset();
}

// An empty or non-numeric text reads as 0, which makes 0 the done state.
int CRotatePath::DoneState() const { return std::atoi(buttonsParam.value3.c_str()); }

CWorldObject* CRotatePath::Rotator(long index) {
    return GetWorldObjectRegistry().FindObjectByDescriptionName(TextAt(rotatorsParam.actions, index), this);
}

CWorldObject* CRotatePath::PuzzleRotator(long index) const { return FindObject(TextAt(rotatorsParam.actions, index)); }

CWorldObject* CRotatePath::Button(const std::string& name) {
    return GetWorldObjectRegistry().FindObjectInGame(name, this);
}

void CRotatePath::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    BeginSetUp();
    tweenRunning = skipMode = false;
    phase = kWaiting;
    runningButton = travelObject = nullptr;
    // Emptied first, so a group absent from the data leaves defaults and not the values of an
    // earlier set-up.
    buttonsParam = rotatorsParam = debugParam = TParam{};
    FindParamGroup(behavior.params, "Buttons", buttonsParam);
    FindParamGroup(behavior.params, "Rotators", rotatorsParam);
    FindParamGroup(behavior.params, "Debug", debugParam);
    rotateSoundName = rotatorsParam.value4;
    // A rotator without a matching start state keeps the state it has: with three names and two
    // states the third is left alone.
    const size_t count = std::min(rotatorsParam.actions.size(), rotatorsParam.actions2.size());
    for (size_t i = 0; i < count; ++i)
        if (CWorldObject* rotator = PuzzleRotator(static_cast<long>(i)))
            rotator->SetState(std::atoi(rotatorsParam.actions2[i].c_str()), true);
    g_SuspendObjectHitTest = false;
    // Buttons that are already done at set-up lead straight to the solved phase, and the next
    // update solves.
    phase = AreAllButtonsDone() ? kSolved : kWaiting;
}

void CRotatePath::InitGameAgain() { CallResolveObjects(*this); }

// An empty button list counts as done.
bool CRotatePath::AreAllButtonsDone() {
    const int done = DoneState();
    for (const std::string& name : buttonsParam.actions) {
        CWorldObject* button = Button(name);
        // A name without an object is passed over.
        if (button && button->GetStateIndex() != done) return false;
    }
    return true;
}

bool CRotatePath::RequiredOf(CWorldObject* button, std::vector<int>& required) const {
    const std::vector<std::string>& names = buttonsParam.actions;
    const auto at = std::find(names.begin(), names.end(), button->GetName());
    if (at == names.end()) return false;
    // The name's place in the list picks the arrangement: for names a, b and texts "1|2", "3|1",
    // button b needs 3 and 1. A name listed twice uses its first place.
    const std::string& arrangement = TextAt(buttonsParam.actions2, at - names.begin());
    // A button without an arrangement is never ready.
    if (arrangement.empty()) return false;
    SplitToInts(required, arrangement, "|");
    return true;
}

bool CRotatePath::IsButtonReady(CWorldObject* button) {
    // A done button is never ready, so it can't be sent travelling again.
    if (!button || button->GetStateIndex() == DoneState()) return false;
    std::vector<int> required;
    if (!RequiredOf(button, required)) return false;
    // Rotators past the end of the arrangement may stand in any state, and one without an object
    // doesn't hold the button back. For "1|3" and states 1, 2 the second rotator fails the test.
    for (size_t j = 0; j < required.size() && j < rotatorsParam.actions.size(); ++j) {
        CWorldObject* rotator = Rotator(static_cast<long>(j));
        if (rotator && rotator->GetStateIndex() != required[j]) return false;
    }
    return true;
}

// Lays the whole travel from the rotators' present states without starting it; the caller attaches
// the queue to the button.
intrusive_ptr<TweenQueue> CRotatePath::BuildTravel(CWorldObject* button) {
    travelObject = button;
    const int pause = std::atoi(rotatorsParam.value.c_str());
    const float speed = NumberOf(buttonsParam.value2), factor = NumberOf(rotatorsParam.value3);
    const int easing = std::atoi(rotatorsParam.value2.c_str());
    long long delay = 0;
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    // The queue may outlive the game. The weak token turns its late completion into a no-op
    // instead of a write to a destroyed object.
    std::weak_ptr<SetMiniGame*> alive = AliveToken();
    queue->AddCompleteListener([alive](Event*) {
        if (std::shared_ptr<SetMiniGame*> self = alive.lock()) static_cast<CRotatePath*>(*self)->tweenRunning = false;
    });
    for (size_t r = 0; r < rotatorsParam.actions.size(); ++r) {
        const CParams* pos = RotatorPathEntry(Rotator(static_cast<long>(r)), "pos");
        if (!pos) continue;
        std::vector<std::string> points;
        SplitString(points, pos->value, "|");
        engVector previous;
        for (const std::string& text : points) {
            engVector p;
            ParseVector2(p, text, "x");
            p = {CoordinateOf(p.x), CoordinateOf(p.y)};
            // A previous point of 0,0 stands for none yet, so the length is measured from where
            // the button stands.
            if (previous.x == 0.0f && previous.y == 0.0f) previous = *button->GetPosition();
            float length = std::hypot(p.x - previous.x, p.y - previous.y);
            // A move of no length counts as one time unit long: the length becomes the speed, and
            // dividing by the speed gives 1.
            if (!(length > 0.0f)) length = speed;
            // A speed of 0 makes the length itself the time and avoids the division. With length
            // 300, speed 100 and factor 2, the time is 3 and the move lasts 3 * 2 * 100 = 600 ms.
            const float time = speed == 0.0f ? length : length / speed;
            const double ms = std::clamp(static_cast<double>(time) * factor * 100.0, 0.0, kLargestNumber);
            // Raised only when there is a move to wait for. Without any points it stays false, and
            // UpdateGame gives the button its done state at once.
            tweenRunning = true;
            // The delay runs on across rotators: with a pause of 50 the moves get 0, 50, 100 and
            // so on. It is summed in a wider type and capped, so it fits the int parameter.
            queue->MoveTo(p, static_cast<int>(ms), 1, false, static_cast<int>(std::min<long long>(delay, 10000000)),
                          easing);
            delay += pause;
            previous = p;
        }
    }
    travelObject = nullptr;
    return queue;
}

bool CRotatePath::StartButtonTravel(CWorldObject* button) {
    if (!button) return false;
    button->AddTweenRef(BuildTravel(button));
    return tweenRunning;
}

void CRotatePath::ClickRotator(CWorldObject* rotator) {
    if (!rotator || !rotator->GetCurrentState()) return;
    const CParams* next = RotatorPathEntry(rotator, "NextState");
    const CParams* combination = RotatorPathEntry(rotator, "Combination");
    // Copied before the rotator turns, so the steps belong to the state that was clicked and not
    // to the one it changes to.
    const std::string combinationText = combination ? combination->value : std::string();
    if (next) rotator->IterateState(std::atoi(next->value.c_str()), false);
    if (combinationText.empty()) return;
    std::vector<std::string> items;
    SplitAndTrimString(items, combinationText, "|", true);
    std::vector<int> wrap;
    if (!buttonsParam.value7.empty()) SplitToInts(wrap, buttonsParam.value7, "|");
    for (const std::string& item : items) {
        std::vector<int> kv;
        SplitToInts(kv, item, ":");
        // An item that isn't exactly two numbers is passed over, and the others still apply.
        if (kv.size() != 2) continue;
        // The data counts rotators from 1, the list from 0: "2:11" steps the rotator at index 1.
        CWorldObject* target = Rotator(static_cast<long>(kv[0]) - 1);
        if (!target) continue;
        const int state = target->GetStateIndex();
        int s = kv[1];
        // With the wrap list "4|1|0|3", 11 takes state 2 to 3 and state 3 to 1, while 10 takes
        // state 2 to 1 and state 1 to 3.
        if (kv[1] == 11 && !wrap.empty()) {
            s = state + 1;
            if (s == RotatorPathIntAt(wrap, kRotatorPathFirstWrap, 4)) s = RotatorPathIntAt(wrap, kRotatorPathFirstTo, 1);
        } else if (kv[1] == 10 && !wrap.empty()) {
            s = state - 1;
            if (s == RotatorPathIntAt(wrap, kRotatorPathSecondWrap, 0)) s = RotatorPathIntAt(wrap, kRotatorPathSecondTo, 3);
        }
        target->IterateState(s, false);
    }
}

bool CRotatePath::AlignNextRotator() {
    const int done = DoneState();
    CWorldObject* pending = nullptr;
    // Works on the first button in list order that isn't done; later ones wait until it is.
    for (const std::string& name : buttonsParam.actions) {
        CWorldObject* button = FindObject(name);
        if (button && button->GetStateIndex() != done) {
            pending = button;
            break;
        }
    }
    std::vector<int> required;
    if (!pending || !RequiredOf(pending, required)) return false;
    for (size_t j = 0; j < required.size() && j < rotatorsParam.actions.size(); ++j) {
        CWorldObject* rotator = PuzzleRotator(static_cast<long>(j));
        if (!rotator || rotator->GetStateIndex() == required[j]) continue;
        rotator->IterateState(required[j], false);
        // Returns after a single change, so an arrangement with three wrong rotators needs three
        // calls.
        return true;
    }
    return false;
}

void CRotatePath::StartButton(CWorldObject* button, bool alsoRotator) {
    runningButton = button;
    if (!alsoRotator) {
        StartButtonTravel(button);
    } else {
        // A state change stops an object's tweens: the travel, laid from the state at the click,
        // starts once the click has turned it.
        intrusive_ptr<TweenQueue> travel = BuildTravel(button);
        // This may turn other rotators as well, but the path has already been read and doesn't
        // change with them.
        ClickRotator(button);
        button->AddTweenRef(travel);
    }
    ISoundService* sounds = GetMediaServices().sound;
    // Without a sound service or a name the handle is emptied, which StopRotateSound accepts.
    rotateSound = sounds && !rotateSoundName.empty() ? sounds->Play(rotateSoundName, true, "m_srSoundRotateName.c_str()")
                                                     : SoundChannelHandle();
    phase = kTravelling;
}

bool CRotatePath::AutoStartButtons() {
    for (const std::string& name : buttonsParam.actions) {
        CWorldObject* button = Button(name);
        if (!button || !IsButtonReady(button)) continue;
        StartButton(button, false);
        // One start per call, as runningButton can follow only a single travel.
        return true;
    }
    return false;
}

void CRotatePath::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    if (phase == kSolved) {
        if (!solved) Solve();
        return;
    }
    if (phase == kTravelling) {
        SetGameCursor(-1);
        // Set again on each frame of the travel and lowered only where the travel ends.
        g_SuspendObjectHitTest = true;
        // A travel whose moves something else stopped (a state change of the button) has ended.
        if (tweenRunning && runningButton && !runningButton->GetCurrentTween()) tweenRunning = false;
        if (tweenRunning) return;
        StopRotateSound(true);
        // The done state must come before the check below, or the button that just arrived would
        // still count as unfinished.
        if (runningButton) runningButton->IterateState(DoneState(), false);
        runningButton = nullptr;
        phase = AreAllButtonsDone() ? kSolved : kWaiting;
        g_SuspendObjectHitTest = false;
        return;
    }
    StopRotateSound(false);
    CWorldObject* under = pointer.under;
    // In skip mode clicks are ignored and the rotators are set by AlignNextRotator alone.
    if (skipMode) {
        AlignNextRotator();
    } else {
        if (!under) return;
        if (pointer.pressed) {
            const std::string name = under->GetName();
            const bool rotator = RotatorPathListed(rotatorsParam.actions, name);
            // For an object listed as both, a ready button travels first of all; if it isn't
            // ready, the click only turns it as a rotator.
            if (RotatorPathListed(buttonsParam.actions, name) && IsButtonReady(under)) StartButton(under, rotator);
            else if (rotator) ClickRotator(under);
        }
    }
    // The phase is tested again because the click above may have started a travel; a second start
    // would overwrite runningButton.
    if (phase == kWaiting && !buttonsParam.value4.empty()) AutoStartButtons();
}

bool CRotatePath::Skip() {
    // The second call only sets the phase and leaves the solving to UpdateGame. A new set-up
    // clears skipMode, so the next skip counts as the first again.
    if (skipMode) {
        phase = kSolved;
        return true;
    }
    phase = kWaiting;
    skipMode = true;
    return false;
}

void CRotatePath::UpdateSkipButton() {
    SetMiniGame::UpdateSkipButton();
    if (!runningButton) return;
    intrusive_ptr<Tween> current = runningButton->GetCurrentTween();
    // Puts the button at the target of the last queued move, the end of its path. This must
    // precede the state change below, which stops the tweens and would lose that target. Without a
    // current tween the cast gives null and the button stays put.
    if (auto* queue = dynamic_cast<TweenQueue*>(current.get()); queue && !queue->sequence.empty())
        if (auto* move = dynamic_cast<PositionTween*>(queue->sequence.back().get()))
            runningButton->SetPosition(move->to.x, move->to.y);
    runningButton->IterateState(DoneState(), false);
}

void CRotatePath::OnDifficultyChanged() {
    // Silences a running travel but leaves its phase as it is.
    if (phase == kTravelling) StopRotateSound(true);
}

std::string CRotatePath::DebugLine(CWorldObject* button) {
    std::string line = button->GetName() + "  :";
    if (button->GetStateIndex() == DoneState()) return line + "Finished Move";
    std::vector<int> required;
    if (!RequiredOf(button, required)) return line;
    // Walks the arrangement as IsButtonReady does and stops at the first mismatch. For "1|3" with
    // states 1, 2 the line ends in "1|fail on state - 3 in object: " and the second rotator's
    // name.
    for (size_t j = 0; j < required.size() && j < rotatorsParam.actions.size(); ++j) {
        CWorldObject* rotator = Rotator(static_cast<long>(j));
        if (!rotator) continue;
        if (rotator->GetStateIndex() != required[j])
            return line + Format("fail on state - %d in object: ", required[j]) + rotator->GetName();
        line += Format("%d|", required[j]);
    }
    return line;
}

void CRotatePath::RenderInterface() {
    CFindObject::RenderInterface();
    if (debugParam.value.empty()) return;
    Font* font = LocationFont("fnt_system");
    if (!font) return;
    int k = 0;
    for (const std::string& name : buttonsParam.actions) {
        CWorldObject* button = FindObject(name);
        if (!button) continue;
        const std::string line = DebugLine(button);
        // Widens byte by byte without decoding, so only plain ASCII names come out as written.
        const std::wstring wide(line.begin(), line.end());
        // k counts drawn lines only: they stand at 10, 30, 50, and a button without an object
        // leaves no gap.
        font->Render(10.0f, static_cast<float>(20 * k + 10), 0, std::wstring_view(wide));
        ++k;
    }
}

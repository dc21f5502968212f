/*
 * Runs a memory game as a phase machine that drives a small state machine in every firefly.
 * UpdateGame steps all fireflies through the show, then takes a click that picks one firefly and
 * one lamp, then steps that firefly alone until it is caught or home again. Step reads the game's
 * phase when a flight reaches its lamp, so the same flight code serves the show, the player's
 * choice and the skip. While the input gate is closed nothing is stepped, so flights and the start
 * delay stand still.
 */
#include "minigames/set_b/FireFlies.h"

#include <algorithm>

#include "core/CoreLog.h"
#include "core/Motion.h"
#include "data/LocationRecords.h"
#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kFireflyLampOut = 0, kFireflyLampLit = 1, kFireflyLampOffered = 2;

}  // namespace

// A level outside the list falls back to lamp 0: with the numbers 2, 1 the levels 0, 1, 2 give the
// lamps 2, 1, 0.
int Firefly::RightLamp(int level) const {
    return level >= 0 && static_cast<size_t>(level) < rightLamps.size() ? rightLamps[static_cast<size_t>(level)] : 0;
}

void Firefly::SetLampStates(int state) const {
    for (CWorldObject* each : lamps) each->SetState(state, false);
}

void Firefly::PlaceOnPath() {
    // The lamp's whole curve must be in the list: lamp 1 uses points 5 to 9 and so needs at least
    // 10. With fewer the firefly stays put, but t still runs in Step, so the flight ends and the
    // game goes on.
    if (lamp < 0 || (static_cast<size_t>(lamp) + 1) * CFireFlies::kPathPoints > points.size()) return;
    const auto first = points.begin() + static_cast<long>(static_cast<size_t>(lamp) * CFireFlies::kPathPoints);
    const engVector at = EvaluateBezier(std::vector<engVector>(first, first + CFireFlies::kPathPoints), &t);
    object->SetPosition(at.x, at.y);
}

bool Firefly::Step(float dt) {
    switch (state) {
        case kWaiting:
            // The countdown is the game's and is shared by the fireflies. The one that takes it
            // below zero leaves first, those after it in the list leave in the same frame and
            // those before it in the next.
            game->startDelay -= dt;
            if (game->startDelay < 0.0f) state = kFlyingOut;
            return true;
        case kFlyingOut:
            // The clamp makes the flight end at exactly 1, on the curve's last point. At speed 0.5
            // one way takes two seconds.
            t = std::min(1.0f, t + speed * dt);
            PlaceOnPath();
            if (t < 1.0f) return true;
            // The phase decides what arrival means: rest at the lamp in a skip, a check against
            // the right lamp after a click, otherwise light the lamp and return. The new state
            // takes effect in the next step, hence the true below.
            if (game->phase == CFireFlies::kSkipping) {
                state = kResting;
            } else if (game->phase == CFireFlies::kSent) {
                state = lamp == RightLamp(game->level) ? kCaught : kFlyingBack;
            } else {
                if (lamp >= 0 && static_cast<size_t>(lamp) < lamps.size())
                    lamps[static_cast<size_t>(lamp)]->SetState(kFireflyLampLit, false);
                state = kFlyingBack;
            }
            return true;
        case kFlyingBack:
            t = std::max(0.0f, t - speed * dt);
            PlaceOnPath();
            if (t > 0.0f) return true;
            if (lamp >= 0 && static_cast<size_t>(lamp) < lamps.size())
                lamps[static_cast<size_t>(lamp)]->SetState(kFireflyLampOut, false);
            state = kResting;
            return true;
        case kCaught:
            // SentStep tells success from a return home by the state left behind when Step gives
            // false: kCaught here, kResting after a flight back.
            caught = true;
            return false;
        default:
            return false;
    }
}

void CFireFlies::Clear() {
    fireflies.clear();
    level = 0;
    sent = -1;
    startDelay = kStartDelay;
}

void CFireFlies::InitGame() {
    BeginSetUp();
    phase = kShowing;
    Clear();
    if (behavior.params.empty()) {
        // UpdateGame does nothing in this phase, so without parameters the game stands still
        // unless a skip sets another phase.
        phase = kIdle;
        return;
    }
    addParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    std::vector<CWorldObject*> objects;
    GetWorldObjectRegistry().CollectObjectsByDescriptionName(addParams.value, objects, this);
    size_t next = 0;
    for (const TParam& group : behavior.params) {
        if (group.name != "Fire") continue;
        if (next >= objects.size()) break;
        Firefly fly;
        fly.game = this;
        fly.object = objects[next++];
        // mend: a speed of 0 or below would never arrive, and the game would wait for it for ever:
        // it counts as one path a second.
        fly.speed = NumberOf(group.value3);
        // The negated test also catches a NaN. The log counts groups from 1, because next has
        // already moved on.
        if (!(fly.speed > 0.0f)) {
            const TGame* game = GetDescription();
            CoreLog("Mini-game %s: \"Fire\" group %zu has no flight speed above 0 in \"value3\"; it flies one path "
                    "a second",
                    game ? game->path.c_str() : "?", next);
            fly.speed = 1.0f;
        }
        for (const std::string& text : group.actions) fly.rightLamps.push_back(static_cast<int>(NumberOf(text)));
        // A left-out name moves the later lamps down one index, and that index picks the curve and
        // is compared with the right lamp's number.
        for (const std::string& name : group.actions2)
            if (CWorldObject* lamp = GetWorldObjectRegistry().FindObjectInGame(name, this)) {
                lamp->SetState(kFireflyLampOut, false);
                fly.lamps.push_back(lamp);
            }
        // mend: the control points are not moved by the scene offset: they stand in the coordinates
        // of the game's own objects, the lamps among them, whichever window shows the game; moved by
        // the window's place they would part from the lamps on a set-up made while the window is
        // open (the skip's).
        fly.points = group.points;
        fly.lamp = fly.RightLamp(0);
        fly.object->SetState(1, false);
        fly.PlaceOnPath();
        fireflies.push_back(std::move(fly));
    }
}

bool CFireFlies::StepAll(float dt) {
    bool busy = false;
    // Step stands before the "or" so that it runs for every firefly; the other way round, the
    // first busy one would stop the rest.
    for (Firefly& fly : fireflies) busy = fly.Step(dt) || busy;
    return busy;
}

void CFireFlies::OfferNextFirefly() {
    for (const Firefly& fly : fireflies)
        if (!fly.caught) {
            fly.SetLampStates(kFireflyLampOffered);
            return;
        }
}

// Expects level to be raised already, since the new right lamp is read from it. The lamp and t are
// set before PlaceOnPath, which uses both.
void CFireFlies::NextLevel() {
    for (Firefly& fly : fireflies) {
        fly.t = 0.0f;
        fly.lamp = fly.RightLamp(level);
        fly.PlaceOnPath();
        fly.SetLampStates(kFireflyLampOut);
        // Each firefly waits for the next level's show again.
        fly.state = Firefly::kWaiting;
        fly.caught = false;
    }
    startDelay = kStartDelay;
}

void CFireFlies::SentStep(float dt) {
    if (sent < 0 || static_cast<size_t>(sent) >= fireflies.size()) {
        phase = kChoosing;
        return;
    }
    Firefly& fly = fireflies[static_cast<size_t>(sent)];
    if (fly.Step(dt)) return;
    phase = kChoosing;
    if (fly.state != Firefly::kCaught) {
        OpenHintDialogByName(addParams.value2);
        fly.SetLampStates(kFireflyLampOffered);
        return;
    }
    OfferNextFirefly();
    const bool allCaught = std::all_of(fireflies.begin(), fireflies.end(), [](const Firefly& f) { return f.caught; });
    if (!allCaught) return;
    // With "value6" 3 the levels 0, 1 and 2 are played and the game is solved when level becomes
    // 3; 0 and 1 both give one level.
    ++level;
    if (level < static_cast<int>(NumberOf(addParams.value6))) {
        NextLevel();
        phase = kShowing;
        return;
    }
    Solve();
    phase = kSolved;
}

void CFireFlies::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    hovered = pointer.under;
    switch (phase) {
        case kShowing:
            if (StepAll(dt)) return;
            phase = kChoosing;
            OfferNextFirefly();
            break;
        case kChoosing: {
            if (!pointer.pressed || pointer.overInterface || !pointer.under) return;
            for (size_t i = 0; i < fireflies.size(); ++i) {
                Firefly& fly = fireflies[i];
                if (fly.caught) continue;
                const auto found = std::find(fly.lamps.begin(), fly.lamps.end(), pointer.under);
                if (found == fly.lamps.end()) continue;
                // The index in the lamp row doubles as the path number. t is 0 here, since the
                // show and a wrong choice both end at home.
                fly.lamp = static_cast<int>(found - fly.lamps.begin());
                fly.state = Firefly::kFlyingOut;
                fly.SetLampStates(kFireflyLampOut);
                sent = static_cast<int>(i);
                phase = kSent;
            }
            break;
        }
        case kSent:
            SentStep(dt);
            break;
        case kSkipping:
            if (StepAll(dt)) return;
            Solve();
            phase = kSolved;
            break;
        default:
            break;
    }
}

bool CFireFlies::Skip() {
    // The set-up leaves the phase at kShowing or kIdle, so kSkipping has to be set after it.
    InitGame();
    phase = kSkipping;
    return true;
}

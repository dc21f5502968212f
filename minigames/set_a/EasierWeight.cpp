/*
 * Runs a balance from the recorded place of each weight: SumWeights adds up the two sides,
 * StepScale slides the pans toward heights derived from the difference and carries the weights
 * along, and SetBobStates picks their looks. UpdateGame does these three in that order and only
 * then handles the pointer, so a weight put down or picked up affects the scale from the next
 * update. The place field links everything: input writes it, the scale reads it, and the state
 * text stores it. InitGame builds the weights, and LoadState has to come before it, as restored
 * places are used up there.
 */
#include "minigames/set_a/EasierWeight.h"

#include <algorithm>
#include <cstdlib>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/LocationRecords.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameTweens.h"
#include "player/VariantSet.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kEasyLinearEasing = 1;
const char* const kEasyStateRoot = "Serialize";

// The cast holds because CEasierWeight passes this callback with itself as the game.
void EasyReturned(SetMiniGame& game) { static_cast<CEasierWeight&>(game).OnBobReturned(); }
}  // namespace

// ---- set-up ----

void CEasierWeight::ReadPlace(const std::string& entry, engVector& place, std::array<int, 4>& states) {
    std::vector<std::string> pieces;
    SplitString(pieces, entry, "|");
    // An entry without a separator is all place, and its states stay 0. For example "r|4:5" gives
    // place (1, 1) and states 4, 5, 0, 0.
    const std::string& where = pieces.empty() ? entry : pieces[0];
    place = where == "l" ? engVector{1, 0} : where == "r" ? engVector{1, 1} : engVector{};
    states = {};
    if (pieces.size() < 2) return;
    std::vector<int> numbers;
    SplitToInts(numbers, pieces[1], ":");
    for (size_t i = 0; i < states.size() && i < numbers.size(); ++i) states[i] = numbers[i];
}

std::map<std::string, engVector> CEasierWeight::ReadScenePlaces(const std::string& path) {
    std::map<std::string, engVector> places;
    if (path.empty()) return places;
    THOScene scene;
    if (!LoadXmlRecord(scene, path.c_str(), "Scene")) return places;
    // If a name occurs more than once in the scene, emplace keeps its first position. Any failure
    // gives an empty or partial map, and callers then fall back on FirstPlaceOf.
    for (const TWorldField& field : scene.fields)
        for (const THOObject& object : field.objects) places.emplace(object.name, object.position);
    return places;
}

// Without the game's globals the path is empty, which ReadScenePlaces answers with no places.
std::string CEasierWeight::ScenePath() {
    if (!g_pGameControlCenter || !g_pMainGameDesc) return {};
    return TVariantSet(*g_pMainGameDesc).GetName();
}

// Where an object stood when the game first started: the start's snapshot when the saved texts carry
// one (a restored or reset scene has it displaced by the weights), else the first place this game saw.
engVector CEasierWeight::FirstPlaceOf(CWorldObject& object) {
    // try_emplace stores a position only the first time a name is asked for, so this has to be
    // called before the object is moved. Later calls get the stored place back even if the scale
    // has shifted the object since.
    engVector at = firstPlaces.try_emplace(object.GetName(), *object.GetPosition()).first->second;
    StartPlaceOf(object.GetName(), at);
    return at;
}

void CEasierWeight::InitGame() {
    BeginSetUp();
    phase = kIdle;
    // This pointer leads into the bobs vector, so it is dropped before the vector is emptied and
    // refilled.
    carried = nullptr;
    weighter = Weighter{};
    bobs.clear();
    const std::map<std::string, engVector> places = ReadScenePlaces(ScenePath());
    weighterParams = bobsParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "Weighter", weighterParams);
    FindParamGroup(behavior.params, "Bobs", bobsParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);

    weighter.left = FindObject(weighterParams.value);
    weighter.right = FindObject(weighterParams.value2);
    for (auto [pan, rest] : {std::pair{weighter.left, &weighter.leftRest}, std::pair{weighter.right, &weighter.rightRest}}) {
        // A missing pan is tolerated: its rest stays at the origin, and StepScale treats it as
        // already at its target.
        if (!pan) continue;
        *rest = FirstPlaceOf(*pan);
        const auto found = places.find(pan->GetName());
        if (found == places.end()) continue;
        *rest = found->second;
        pan->SetPositionV(*rest);
    }
    weighter.amplitude = NumberOf(weighterParams.value3);
    weighter.speed = weighterParams.value4.empty() ? kDefaultSpeed : NumberOf(weighterParams.value4);
    weighter.leftBase = std::atoi(TextAt(weighterParams.actions, 0).c_str());
    weighter.rightBase = std::atoi(TextAt(weighterParams.actions, 1).c_str());

    // Summed in a wide type so that large weights cannot overflow. The total takes in every weight
    // found, on the scale or off it, and so bounds the tilt.
    long long total = static_cast<long long>(weighter.leftBase) + weighter.rightBase;
    for (size_t i = 0; i < bobsParams.actions.size(); ++i) {
        const long at = static_cast<long>(i);
        CWorldObject* object = FindObject(bobsParams.actions[i]);
        // A weight whose object is missing is left out of the game and of the total.
        if (!object) continue;
        object->hitTest = true;
        Bob bob;
        bob.object = object;
        // Without an entry in the scene file a weight's home is where it first stood, as a pan's rest.
        bob.home = FirstPlaceOf(*object);
        const auto home = places.find(bobsParams.actions[i]);
        if (home != places.end()) bob.home = home->second;
        bob.weight = std::atoi(TextAt(bobsParams.actions3, at).c_str());
        bob.rightOffset = PointAt(bobsParams.points, at);
        bob.leftOffset = PointAt(bobsParams.points2, at);
        ReadPlace(TextAt(bobsParams.actions2, at), bob.place, bob.states);
        // A restored place overrides the starting place in the data, while home, weight and states
        // still come from the data.
        if (i < restoredPlaces.size()) bob.place = restoredPlaces[i];
        total += bob.weight;
        bobs.push_back(bob);
    }
    // Used once only: a later reset starts from the places in the data again.
    restoredPlaces.clear();
    weighter.normaliser = static_cast<float>(total);
    // The order counts: StepScale needs the totals, and it places both pans and weights. It may
    // also set the solved phase at once if the sides start equal, which is why the phase was set
    // to idle at the top.
    SumWeights();
    StepScale(true, 0.0f);
    SetBobStates();
}

// The carried pointer must go together with the vector it points into.
void CEasierWeight::OnReset() {
    bobs.clear();
    carried = nullptr;
}

// ---- the scale ----

void CEasierWeight::SumWeights() {
    long long left = weighter.leftBase, right = weighter.rightBase;
    for (const Bob& bob : bobs) {
        // Only places with a positive x are on a pan, so weights at rest (0) and carried ones
        // (-100) count for neither side. Bases 5 and 3 with a 2 on the left and a 4 on the right
        // give 7 and 7.
        if (!(bob.place.x > 0)) continue;
        (bob.place.y > 0 ? right : left) += bob.weight;
    }
    // The sums are limited to the int range, so extreme data saturates instead of wrapping to the
    // other sign.
    auto clampInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL));
    };
    weighter.leftTotal = clampInt(left);
    weighter.rightTotal = clampInt(right);
}

void CEasierWeight::StepScale(bool snap, float dt) {
    Weighter& w = weighter;
    // A normaliser of 0 (no weights, no bases) leaves the pans at rest.
    float r = 0.0f;
    // Left 6, right 2 and a normaliser of 16 give r = 0.25; an amplitude of 80 then shifts the
    // left target by +20 in y and the right one by -20. The clamp matters for negative weights,
    // which could push the ratio beyond 1.
    if (w.normaliser != 0.0f)
        r = std::clamp(static_cast<float>(static_cast<double>(w.leftTotal - static_cast<long long>(w.rightTotal)) /
                                          w.normaliser),
                       -1.0f, 1.0f);
    const engVector leftTarget = w.leftRest + engVector{0, w.amplitude * r};
    const engVector rightTarget = w.rightRest - engVector{0, w.amplitude * r};
    // The slide goes on from where the pan object stands, so no separate position is kept. With
    // snap, or without a pan, it begins at the target and has no way left to go.
    engVector left = snap || !w.left ? leftTarget : *w.left->GetPosition();
    engVector right = snap || !w.right ? rightTarget : *w.right->GetPosition();
    MoveTowards(left, leftTarget, w.speed, &dt);
    MoveTowards(right, rightTarget, w.speed, &dt);
    // Equal totals make r 0, so both targets are the rest places: the game counts as solved when
    // the pans have finished sliding back there, not at the moment the weights match.
    if (left == leftTarget && right == rightTarget && w.leftTotal == w.rightTotal) phase = kSolved;
    if (w.left) w.left->SetPositionV(left);
    if (w.right) w.right->SetPositionV(right);
    for (const Bob& bob : bobs) {
        if (!(bob.place.x > 0) || !bob.object) continue;
        // Weights on a pan are placed from the pan's new position in each step, so they move with
        // it and do not drift.
        if (bob.place.y > 0) bob.object->SetPositionV(right + bob.rightOffset);
        else bob.object->SetPositionV(left + bob.leftOffset);
    }
}

void CEasierWeight::SetBobStates() {
    for (const Bob& bob : bobs) {
        if (!bob.object) continue;
        // A weight flying home still has its carried place, so it keeps the carried look until
        // OnBobReturned clears it.
        size_t which = 0;
        if (bob.place.x > 0) which = bob.place.y > 0 ? 3 : 2;
        else if (bob.place.x < 0) which = 1;
        // This runs in every update, so the state is set only when it differs; otherwise it would
        // be set anew each frame.
        if (bob.object->GetStateIndex() != bob.states[which]) bob.object->SetState(bob.states[which], false);
    }
}

// ---- play ----

CEasierWeight::Bob* CEasierWeight::FindBob(const CWorldObject* object) {
    // Weights are matched by object name rather than by address. The pointer returned leads into
    // bobs and holds only until that vector changes.
    if (!object) return nullptr;
    const std::string name = object->GetName();
    for (Bob& bob : bobs)
        if (bob.object && bob.object->GetName() == name) return &bob;
    return nullptr;
}

void CEasierWeight::SetAllHitTests(bool on) {
    for (const Bob& bob : bobs)
        if (bob.object) bob.object->hitTest = on;
}

void CEasierWeight::PlayUnlessPlaying(const std::string& name) const {
    if (name.empty()) return;
    // A missing sound service or an empty name means silence, and a sound still playing is not
    // started over.
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !sounds->IsPlayingName(name)) sounds->Play(name, false, "sound");
}

void CEasierWeight::OnBobReturned() {
    SetAllHitTests(true);
    // The flight may end after a reset has dropped the carried weight, hence the test.
    if (carried) carried->place = engVector{};
    carried = nullptr;
    phase = kIdle;
}

void CEasierWeight::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    SumWeights();
    StepScale(false, dt);
    SetBobStates();
    switch (phase) {
        case kIdle: {
            if (!pointer.pressed || !pointer.under) break;
            Bob* bob = FindBob(pointer.under);
            if (!bob) break;
            PlayUnlessPlaying(soundParams.value);
            carried = bob;
            bob->place.x = kCarriedPlace;
            // Keeps the grip: a weight at (300, 200) taken at (310, 205) gives the offset (-10,
            // -5), so it does not jump to the pointer when lifted.
            carryOffset = *bob->object->GetPosition() - pointer.at;
            // With the weights out of the hit test, the object under the pointer can be the pan
            // beneath the carried weight instead of the weight itself.
            SetAllHitTests(false);
            phase = kCarrying;
            break;
        }
        case kCarrying: {
            if (!carried) {
                phase = kIdle;
                break;
            }
            // The carried weight stands in for the pointer: the game's cursor kind is none too, so
            // that the game's drawing does not bring the pointer back.
            cursor = -1;
            SetGameCursor(-1);
            carried->object->SetPositionV(pointer.at + carryOffset);
            // Only one phase is handled per update, so the press that picked the weight up cannot
            // also put it down.
            if (!pointer.pressed) break;
            CWorldObject* pan = pointer.under;
            const bool isPan = pan && (pan == weighter.left || pan == weighter.right);
            // Two conditions must hold: the pointer is on a pan, and the carried object overlaps
            // that pan at their current positions. Otherwise the weight flies home.
            if (isPan && ObjectsOverlapAt(carried->object, pan, *carried->object->GetPosition(), *pan->GetPosition())) {
                PlayUnlessPlaying(soundParams.value2);
                // Only the place is recorded here; the next StepScale moves the weight to its
                // offset on the pan.
                carried->place = pan == weighter.left ? engVector{1, 0} : engVector{1, 1};
                SetAllHitTests(true);
                carried = nullptr;
                phase = kIdle;
            } else {
                PlayUnlessPlaying(soundParams.value3);
                StartMoveToTween(carried->object, carried->home.x, carried->home.y, kFlightHomeMs, 1, false, 0,
                                 kEasyLinearEasing, MakePhaseListener(*this, kIdle, EasyReturned));
                // No case handles this phase, so presses are ignored during the flight, and the
                // hit tests stay off until OnBobReturned ends it.
                phase = kFlying;
            }
            break;
        }
        case kSolved:
            Solve();
            break;
        default:
            break;
    }
}

bool CEasierWeight::Skip() {
    // The game stops reacting (state 11). mend: as written that is all the skip does and it
    // answers false; nothing leaves state 11 and the flow waits for the game's own end, so a
    // skipped scale could never be finished: it ends as a skipped game of the family does.
    phase = kStopped;
    return PuzzleBase::Skip();
}

// ---- the state text ----

std::optional<std::string> CEasierWeight::SaveState() {
    TSerializeEngVectorArray state;
    // Saved again before the first step, a restored game keeps the places it was given.
    if (bobs.empty()) state.eng_vec_array = restoredPlaces;
    // Places are written in the order of bobs and without names, so the order of the weights in
    // the data gives a saved text its meaning.
    for (const Bob& bob : bobs) state.eng_vec_array.push_back(bob.place);
    return SaveObjectToXmlString(state, kEasyStateRoot);
}

bool CEasierWeight::LoadState(const std::string& text) {
    TSerializeEngVectorArray state;
    // Empty or unreadable text returns false and leaves places restored earlier untouched.
    if (text.empty() || !LoadObjectFromXmlString(state, text.c_str())) return false;
    restoredPlaces = std::move(state.eng_vec_array);
    return true;
}

/*
 * Plays a board game in which frogs jump between pads, with the skip feeding scripted points
 * through the same click code as the player. InitGame places the objects and works out every
 * frog's reachable pads; UpdateGame then tests for a win or a dead end, waits for running tweens
 * and offers the click to the frogs in turn. The index of the selected frog links the two clicks
 * of a move, and the tween's end callback closes a scripted hop. The skip flag together with an
 * empty queue means that the skip is finished and counts as a win.
 */
#include "minigames/set_b/FrogHop.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/CoreLog.h"
#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "xml/XmlFiles.h"

namespace {

const char* const kFrogHopStateRoot = "Serialize";
constexpr int kFrogHopLeftButton = 1;
constexpr int kFrogHopEasing = 20;   // ease in and out along a sine
constexpr int kFrogHopLinear = 1;
constexpr float kFrogHopDegrees = 3.1415927f / 180.0f;
constexpr float kFrogHopAngleThreshold = 0.001f;

// Exact comparison works because frogs and pads are placed from the same point values and a hop
// aims at the pad's own position.
bool FrogHopSamePlace(const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }

// The two layer values (the drawn one and its copy); the base layer kept between them stays.
void SetHopLayers(CWorldObject& object, int layer) { object.layer = object.layerCopy = layer; }

bool FrogHopEasyText(const std::string& text) {
    std::string lower = text;
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "easy";
}

// "a:b|c:d" with every white-space character removed: the parts of exactly two integers.
std::deque<std::pair<int, int>> FrogHopScript(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    std::vector<std::string> parts;
    SplitAndTrimString(parts, compact, "|", true);
    std::deque<std::pair<int, int>> queue;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        std::vector<int> ints;
        SplitToInts(ints, part, ":");
        // "0:3 | 3:5" gives the pairs (0,3) and (3,5); a part such as "4" or "1:2:3" is dropped.
        if (ints.size() == 2) queue.emplace_back(ints[0], ints[1]);
    }
    return queue;
}

}  // namespace

void CFroggerHop::Clear() {
    frogs.clear();
    pads.clear();
    // The selection must go with the frogs, since Selected() indexes the list without checking its
    // size.
    selected = -1;
}

void CFroggerHop::InitGame() {
    BeginSetUp();
    Clear();
    startPad = nullptr;
    hopFlag = false;
    // A set-up that finds hops still queued cancels the skip. Skip() therefore empties the queue
    // before it calls InitGame and fills it afterwards.
    if (!skipQueue.empty()) {
        skipFlag = false;
        skipQueue.clear();
    }
    mainParams = soundParams = TParam{};
    FindParamGroup(behavior.params, kMainGroup, mainParams);
    FindParamGroup(behavior.params, kSoundGroup, soundParams);
    easyMode = FrogHopEasyText(mainParams.value4);
    KeepLoseDialog(resultDialog, mainParams.value5, RestartAfterLoseDialog);
    PlaceObjects();
    // Needs every pad and frog in place, because a pad under any frog is no target.
    for (HopFrog& frog : frogs) ComputeTargets(frog);
}

void CFroggerHop::PlaceObjects() {
    std::map<int, std::vector<CWorldObject*>> groups;
    CollectSpawnGroups(groups);
    const size_t count = mainParams.actions.size();
    for (auto& [kind, objects] : groups) {
        for (size_t j = 0; j < count && !objects.empty(); ++j) {
            // Pads (kind 0) take every point that has an entry, while frogs take the points whose
            // entry is their kind. Objects are used from the back of their group, and points are
            // left bare when the group runs out.
            if (kind != 0 && static_cast<int>(NumberOf(mainParams.actions[j])) != kind) continue;
            CWorldObject* object = objects.back();
            objects.pop_back();
            const engVector at = PointAt(mainParams.points, static_cast<long>(j));
            object->SetPosition(at.x, at.y);
            if (kind == 0) {
                pads.push_back(object);
                continue;
            }
            const float angle = NumberOf(TextAt(mainParams.actions2, static_cast<long>(j))) * kFrogHopDegrees;
            // A skip turns the frogs at once, because targets depend on the rotation at the moment
            // they are computed and the scripted hops rely on them.
            if (skipFlag) object->SetRotation(angle);
            else StartRotationTween(object, angle, kTurnMs, 1, false, 0, kFrogHopEasing);
            frogs.push_back({object, kind, {}});
        }
    }
}

void CFroggerHop::ComputeTargets(HopFrog& frog) {
    frog.targets.clear();
    const engVector from = *frog.object->GetPosition();
    // The forward line starts as straight up and turns with the frog. With "value" 100 and no
    // rotation, a frog at (200,300) reaches to (200,200); with "value2" 20 a pad at (210,220) is a
    // target and one at (230,220) is not.
    const engVector reach = RotateVector({0.0f, -NumberOf(mainParams.value)}, frog.object->GetRotation(),
                                         kFrogHopAngleThreshold, true);
    const engVector ahead = from + reach;
    const float radius = NumberOf(mainParams.value2);
    for (CWorldObject* pad : pads) {
        const engVector at = *pad->GetPosition();
        if (FrogHopSamePlace(at, from)) continue;
        bool taken = false;
        for (const HopFrog& other : frogs) taken = taken || FrogHopSamePlace(*other.object->GetPosition(), at);
        if (taken || !SegmentHitsCircle(from, ahead, at, radius)) continue;
        frog.targets.push_back(at);
    }
}

bool CFroggerHop::AnyFrogMoving() const {
    for (const HopFrog& frog : frogs)
        if (frog.object->GetFirstTween()) return true;
    return false;
}

bool CFroggerHop::WinTest() {
    // A finished skip passes whatever the board looks like.
    bool pass = skipFlag && skipQueue.empty();
    if (!pass) {
        pass = true;
        for (size_t i = 0; i < mainParams.points.size() && pass; ++i)
            for (const HopFrog& frog : frogs) {
                // Points without a frog do not count against the win. A frog on a point with no
                // wanted kind fails the test, since the missing text reads as 0 and no frog has
                // kind 0.
                if (!FrogHopSamePlace(*frog.object->GetPosition(), mainParams.points[i])) continue;
                const std::string& expected = TextAt(mainParams.actions3, static_cast<long>(i));
                if (frog.kind != static_cast<int>(NumberOf(expected.empty() ? "0" : expected))) pass = false;
            }
    }
    if (pass) Solve();
    return pass;
}

bool CFroggerHop::DeadEnd() {
    int movable = 0;
    for (const HopFrog& frog : frogs) movable += !frog.targets.empty();
    if (movable > 0) return false;
    if (!easyMode) return true;
    HopFrog* frog = Selected();
    // The easy mode recovers in two stages. The first call sends the frog back and clears
    // startPad; once it has landed, a later call finds no startPad and computes all targets anew,
    // so that hops become possible again.
    if (startPad && frog) {
        SetHopLayers(*frog->object, kHopLayer);
        AddMoveTween(frog->object, *startPad->GetPosition(), kReturnMs, 1, false, 0, kFrogHopLinear);
        StartPropertyTween(frog->object, nullptr, {kHopScale, kHopScale}, kReturnMs, 1, true, 0, kFrogHopEasing);
        startPad = nullptr;
    } else {
        for (HopFrog& each : frogs) ComputeTargets(each);
    }
    return false;
}

void CFroggerHop::HopEnded() {
    // Does nothing in normal play, so the player's frog stays selected after its hop. In a skip
    // the selection is dropped, because the next pair starts by picking its own frog.
    if (!skipFlag || skipQueue.empty() || !hopFlag) return;
    selected = -1;
    hopFlag = false;
    skipQueue.pop_front();
}

bool CFroggerHop::StartHop(HopFrog& frog, CWorldObject* onto) {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && !soundParams.value.empty() &&
                                                          !sounds->IsPlayingName(soundParams.value))
        sounds->Play(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
    SetHopLayers(*frog.object, kHopLayer);
    const engVector to = *onto->GetPosition();
    // The callback holds a weak token instead of this, so a tween that outlives the game ends
    // without touching it.
    std::weak_ptr<SetMiniGame*> alive = AliveToken();
    StartMoveToTween(frog.object, to.x, to.y, kHopMs, 1, false, 0, kFrogHopLinear, [alive](Event*) {
        if (std::shared_ptr<SetMiniGame*> self = alive.lock()) static_cast<CFroggerHop*>(*self)->HopEnded();
    });
    StartPropertyTween(frog.object, nullptr, {kHopScale, kHopScale}, kHopMs, 1, true, 0, kFrogHopEasing);
    hopFlag = true;
    return true;
}

bool CFroggerHop::HandleClick(size_t index, bool released) {
    HopFrog& frog = frogs[index];
    engVector probe;
    GetLocationHost().PointerPosition(&probe.x, &probe.y);
    if (skipFlag && !skipQueue.empty()) {
        const auto [a, b] = skipQueue.front();
        // The pair is used in two halves: for 0:3 the probe is point 0 while nothing is selected,
        // then point 3. As this is worked out afresh for each frog, both halves can happen in one
        // frame when a later frog is still to be handled.
        probe = PointAt(mainParams.points, selected < 0 ? a : b);
    }
    if (!released && !skipFlag) return false;
    CWorldObject* under = GetGameWorldQueries().ObjectAtPoint(probe.x, probe.y, this, 0);
    if (!under) return false;
    if (under == frog.object) {
        selected = static_cast<int>(index);
        // Remembers the pad the frog stands on when picked, as the place the easy mode returns it
        // to. A new pick near a pad replaces it.
        for (CWorldObject* pad : pads)
            if (PointDistance(*pad->GetPosition(), *frog.object->GetPosition()) < kStartPadReach) {
                startPad = pad;
                break;
            }
        return false;
    }
    HopFrog* chosen = Selected();
    if (!chosen) return false;
    const float radius = NumberOf(mainParams.value2);
    // The tween check lets one hop start per click: the calls for the remaining frogs find the
    // chosen one already moving.
    for (const engVector& target : chosen->targets)
        if (PointDistance(*under->GetPosition(), target) < radius && !chosen->object->GetFirstTween())
            return StartHop(*chosen, under);
    return false;
}

void CFroggerHop::ResetLayers(HopFrog& frog) { SetHopLayers(*frog.object, frog.object->secondLayer); }

void CFroggerHop::SkipStep(bool hopStarted, int selectedBefore) {
    // Reached with no frog moving, so a pair that neither picked a frog nor started a hop would
    // fail the same way every frame. Dropping it keeps the skip from stalling.
    if (!skipFlag || skipQueue.empty() || hopStarted) return;
    if (selectedBefore < 0 && selected >= 0) return;  // the frog was picked: its pad comes next frame
    const TGame* game = GetDescription();
    CoreLog("Mini-game %s: the skip's hop %d:%d finds %s; the hop is dropped", game ? game->path.c_str() : "?",
            skipQueue.front().first, skipQueue.front().second,
            selectedBefore < 0 ? "no frog at its first point" : "no free pad within reach at its second point");
    skipQueue.pop_front();
    selected = -1;
}

void CFroggerHop::UpdateGame(float /*dt*/) {
    if (!InputGateOpen()) return;
    // Tested before the tween wait below, but just for a selected frog at rest, so a hop is judged
    // after it lands.
    if (HopFrog* frog = Selected(); frog && !frog->object->GetFirstTween())
        if (!WinTest() && DeadEnd()) ShowResultDialogOrReinit(*this);
    if (AnyFrogMoving()) return;
    if (skipFlag && skipQueue.empty()) {
        WinTest();
        return;
    }
    const bool released = GetLocationHost().KeyWentUp(kFrogHopLeftButton);
    const int selectedBefore = selected;
    bool hopStarted = false;
    for (size_t i = 0; i < frogs.size(); ++i) {
        hopStarted = HandleClick(i, released) || hopStarted;
        HopFrog* chosen = Selected();
        // A hop begun in this pass ends the refresh; otherwise ResetLayers would undo the raised
        // layer of the hopping frog.
        if (chosen && !chosen->object->GetFirstTween()) {
            ComputeTargets(frogs[i]);
            ResetLayers(frogs[i]);
        }
    }
    SkipStep(hopStarted, selectedBefore);
}

bool CFroggerHop::Skip() {
    if (skipFlag) return true;
    skipFlag = true;
    Reset();
    // The reset reads the start's state text back, which holds no skip.
    skipFlag = true;
    skipQueue.clear();
    InitGame();
    for (HopFrog& frog : frogs) ComputeTargets(frog);
    // The script is read after InitGame, which loads mainParams. An empty script leaves the queue
    // empty, so the next update with no frog moving solves the game.
    skipQueue = FrogHopScript(mainParams.value6);
    selected = -1;
    return false;
}

std::optional<std::string> CFroggerHop::SaveState() {
    // The queue is not saved: a set flag read back beside an empty queue counts as a finished
    // skip.
    TSerializeIntArray state;
    state.int_array = {skipFlag ? 1 : 0};
    return SaveObjectToXmlString(state, kFrogHopStateRoot);
}

bool CFroggerHop::LoadState(const std::string& text) {
    TSerializeIntArray state;
    if (!LoadObjectFromXmlString(state, text.c_str())) return false;
    // An empty list means no skip, and text that cannot be read leaves the flag as it was.
    skipFlag = !state.int_array.empty() && state.int_array[0] != 0;
    return true;
}

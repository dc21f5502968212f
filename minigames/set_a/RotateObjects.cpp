/*
 * Turns clicks on buttons into rotation and move tweens, and judges the pieces once those have
 * ended. Each tween started raises pending and its completion listener lowers it; at zero
 * OnTweenComplete chooses the next phase, which UpdateGame then acts on. The skip script goes
 * through the same press methods, so it waits on the same count. A rebuild clears the records and
 * the count, and raises generation so that listeners of older tweens change nothing.
 */
#include "minigames/set_a/RotateObjects.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "data/ParamLookup.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kRotateRadiansPerDegree = 3.1415927f / 180.0f;
constexpr int kRotateLeftButton = 1;

float RotateDegrees(const std::string& text) { return SetMiniGame::NumberOf(text) * kRotateRadiansPerDegree; }

// The entry without white space, cut at ":"; fewer than two pieces give nothing.
bool RotateCutEntry(const std::string& entry, std::string& left, std::string& right) {
    std::string text = entry;
    // "knob : 90" becomes "knob:90". The cast to unsigned char matters because isspace is
    // undefined for negative values, which bytes outside ASCII can have.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    std::vector<std::string> parts;
    SplitString(parts, text, ":");
    if (parts.size() < 2) return false;
    left = parts[0];
    right = parts[1];
    return true;
}

}  // namespace

CRotateObjects_02::CRotateObjects_02() = default;

CRotateObjects_02::~CRotateObjects_02() = default;

RotateObjectRecord CRotateObjects_02::ReadRecord(const TParam& group) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    RotateObjectRecord record;
    record.piece = registry.FindObjectInGame(group.value, this);
    record.button = registry.FindObjectInGame(group.value2, this);
    record.step = RotateDegrees(group.value3);
    record.duration = NumberOf(group.value4);
    record.target = RotateDegrees(group.value5);
    std::string left, right;
    // A link only has an effect when its piece also has a record of its own, since RotateByButton
    // looks it up there.
    for (const std::string& entry : group.actions)
        if (RotateCutEntry(entry, left, right))
            record.links.push_back({registry.FindObjectInGame(left, this), RotateDegrees(right)});
    for (const std::string& entry : group.actions2) {
        if (!RotateCutEntry(entry, left, right)) continue;
        std::vector<engVector> point;
        // "120x80:90" gives the point (120, 80) and a turn of 90 degrees, stored as about 1.571
        // rad.
        ParseVector2List({left}, point, "x");
        record.path.push_back({PointAt(point, 0), RotateDegrees(right)});
    }
    return record;
}

void CRotateObjects_02::InitGame() {
    records.clear();
    pending = 0;
    startButton = nullptr;
    solved = false;
    skipping = false;
    skipStep = 0;
    // Tweens of the last build may still be running while pending is back at 0; without a new
    // number their listeners would lower the new build's count and change its phase.
    ++generation;
    // The first build reloads the game's data, so that a game restored from a saved scene starts
    // from its data; the reset builds the game again.
    if (!initialisedOnce) {
        // Set before Reset, which comes back into InitGame; set afterwards, the two would call
        // each other without end.
        initialisedOnce = true;
        Reset();
        return;
    }
    BeginSetUp();
    skipParams = TParam{};
    FindParamGroup(behavior.params, "Skip", skipParams);
    for (const TParam& group : behavior.params) {
        if (group.name == "rotate_object") records.push_back(ReadRecord(group));
        else if (group.name == "start_button") startButton = GetWorldObjectRegistry().FindObjectInGame(group.value, this);
    }
    phase = kWaiting;
}

// The listener holds a weak token instead of the game's pointer, so a tween that ends after the
// game is gone does nothing.
EventListener CRotateObjects_02::CompletionListener() {
    std::weak_ptr<SetMiniGame*> alive = AliveToken();
    const uint32_t built = generation;
    return [alive, built](Event*) {
        std::shared_ptr<SetMiniGame*> self = alive.lock();
        if (!self) return;
        auto* game = static_cast<CRotateObjects_02*>(*self);
        if (game->generation == built) game->OnTweenComplete();
    };
}

void CRotateObjects_02::Started() { ++pending; }

// A null piece finds nothing, even though a record whose piece was not found holds null too.
RotateObjectRecord* CRotateObjects_02::FindRecordByObject(const CWorldObject* piece) {
    for (RotateObjectRecord& record : records)
        if (piece && record.piece == piece) return &record;
    return nullptr;
}

RotateObjectRecord* CRotateObjects_02::FindRecordByButton(const CWorldObject* button) {
    for (RotateObjectRecord& record : records)
        if (button && record.button == button) return &record;
    return nullptr;
}

// The new angle is added to the current rotation, which is settled because presses come only when
// no counted tween runs. Linked pieces turn by their own angles but in this record's time: a
// duration of 900 gives 300 ms for all.
void CRotateObjects_02::RotateByButton(RotateObjectRecord& record) {
    if (!record.piece) return;
    const int before = pending;
    const int turn = static_cast<int>(record.duration) / 3;
    StartRotationTween(record.piece, record.piece->GetRotation() + record.step, turn, 1, false, 0, kEasing,
                       CompletionListener());
    Started();
    for (const RotateLink& link : record.links) {
        RotateObjectRecord* linked = link.piece ? FindRecordByObject(link.piece) : nullptr;
        if (!linked) continue;
        StartRotationTween(linked->piece, linked->piece->GetRotation() + link.angle, turn, 1, false, 0, kEasing,
                           CompletionListener());
        Started();
    }
    phase = kTurning;
    EndPressWithoutTweens(before);
}

// Queues the whole path at once, using delays. With a duration of 900 and turns of 90 and 45
// degrees from 0, the moves start at 0 and 900 ms and the turns run over 0-300 ms to 90 and
// 900-1200 ms to 135. The angle is summed here because GetRotation still gives the starting value.
void CRotateObjects_02::PlayPath(RotateObjectRecord& record) {
    if (!record.piece) return;
    const int d = static_cast<int>(record.duration);
    const int turn = d / 3;
    float rotation = record.piece->GetRotation();
    int delay = 0;
    for (const RotatePathStep& step : record.path) {
        StartMoveToTween(record.piece, step.point.x, step.point.y, d, 1, false, delay, kEasing, CompletionListener());
        Started();
        rotation += step.angle;
        StartRotationTween(record.piece, rotation, turn, 1, false, delay, kEasing, CompletionListener());
        Started();
        delay += d;
    }
}

void CRotateObjects_02::PlayAllPaths() {
    const int before = pending;
    for (RotateObjectRecord& record : records) PlayPath(record);
    phase = kRunning;
    EndPressWithoutTweens(before);
}

// Covers a run in which no piece has a path step: pending goes from 0 to 1 and back to 0, and the
// phase moves on. Callers set the phase first, because OnTweenComplete reads it.
void CRotateObjects_02::EndPressWithoutTweens(int before) {
    if (pending != before) return;
    // Nothing runs that could end this press: it ends as its last tween would.
    ++pending;
    OnTweenComplete();
}

// The tolerance is about 15 degrees either way. Records without a piece do not hold back the win.
bool CRotateObjects_02::AreAllAtTarget() const {
    for (const RotateObjectRecord& record : records)
        if (record.piece && !AnglesWithinTolerance(record.piece->GetRotation(), record.target, kTargetTolerance))
            return false;
    return true;
}

// Only the last tween to end gets past the first line. Skipping is tested before kRunning, so a
// scripted run returns to the script instead of being judged. After a button's turn the game just
// waits again; only a run can win or fail.
void CRotateObjects_02::OnTweenComplete() {
    if (--pending > 0) return;
    pending = 0;
    if (skipping) {
        phase = kSkipStep;
    } else if (phase == kRunning) {
        if (AreAllAtTarget()) {
            phase = kFinished;
        } else {
            phase = kWrong;
            resetTimer = kWrongWait;
        }
    } else {
        phase = kWaiting;
    }
}

void CRotateObjects_02::PlaySkipStep() {
    if (static_cast<size_t>(skipStep) >= skipParams.actions.size()) {
        phase = kFinished;
        return;
    }
    const std::string& entry = skipParams.actions[static_cast<size_t>(skipStep++)];
    if (entry == "start") {
        PlayAllPaths();
        return;
    }
    CWorldObject* piece = GetWorldObjectRegistry().FindObjectInGame(entry, this);
    // A name without a record leaves the phase at kSkipStep, so the next update goes on to the
    // following entry.
    if (RotateObjectRecord* record = FindRecordByObject(piece)) RotateByButton(*record);
}

void CRotateObjects_02::UpdateGame(float dt) {
    const bool released = GetLocationHost().KeyWentUp(kRotateLeftButton);
    // The skip presses no button of the player's: the gate holds back input only.
    if (!skipping && !InputGateOpen()) return;
    CWorldObject* under = nullptr;
    if (!skipping) {
        under = ReadPointer().under;
        if (under && !under->IsEnabled()) under = nullptr;
    }
    switch (phase) {
    case kWaiting:
        if (!released || !under) break;
        if (RotateObjectRecord* record = FindRecordByButton(under)) RotateByButton(*record);
        else if (under == startButton) PlayAllPaths();
        break;
    case kSkipStep:
        PlaySkipStep();
        break;
    case kFinished:
        if (!solved) Solve();
        break;
    case kWrong:
        resetTimer -= dt;
        if (resetTimer <= 0.0f) Reset();
        break;
    default:
        break;
    }
}

// Reset runs InitGame, which clears the skip flags and sets kWaiting, so the skip's state has to
// be set after it.
bool CRotateObjects_02::Skip() {
    if (skipping) return false;
    Reset();
    phase = kSkipStep;
    skipStep = 0;
    skipping = true;
    return false;
}

// Plays the rest of the script within one call, in steps of 0.1 s. Tweens advance before
// UpdateGame, so a press that has just ended lets the next step start in the same pass.
void CRotateObjects_02::OnSkip() {
    if (!skipping) return;
    for (int pass = 0; phase != kFinished; ++pass) {
        if (pass == kMostSkipPasses) {
            SolveForMissingData("the skip script has not ended after 600 s of play");
            phase = kFinished;
            return;
        }
        for (RotateObjectRecord& record : records)
            if (record.piece) record.piece->UpdateTweens(kSkipDt);
        UpdateGame(kSkipDt);
    }
    if (!solved) Solve();
}

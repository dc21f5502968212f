#include "minigames/set_a/UnlockRotate.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"

namespace {

constexpr float kUnlockRadiansPerDegree = 3.1415927f / 180.0f;
constexpr float kUnlockPi = 3.1415927f;
constexpr float kUnlockLargest = 1.0e7f;

float UnlockDegrees(const std::string& text) { return SetMiniGame::NumberOf(text) * kUnlockRadiansPerDegree; }

float UnlockWrapped(float angle) {
    WrapAngle(angle);
    return angle;
}

// A point of the data kept inside the range the engine computes in: what is no finite number reads
// as 0, what lies beyond ten million as that bound.
float UnlockCoordinate(float v) { return std::isfinite(v) ? std::clamp(v, -kUnlockLargest, kUnlockLargest) : 0.0f; }
engVector UnlockPoint(const engVector& v) { return {UnlockCoordinate(v.x), UnlockCoordinate(v.y)}; }

}  // namespace

CUnlockRotate_4::CUnlockRotate_4() = default;

CUnlockRotate_4::~CUnlockRotate_4() { Clear(); }

bool CUnlockRotate_4::AnglesMatch(float a, float b) { return AnglesWithinTolerance(a, b, kMatchTolerance); }

void CUnlockRotate_4::Clear() {
    tiles.clear();
    playButton = nullptr;
    selected = -1;
    partner = -1;
}

int CUnlockRotate_4::Duration(const std::string& text) const {
    if (text.empty()) return kDefaultDurationMs;
    return static_cast<int>(NumberOf(text));
}

void CUnlockRotate_4::ReadTile(const TParam& entry) {
    CWorldObject* object = FindObject(entry.value);
    if (!object) return;
    UnlockRotateTile tile;
    tile.object = object;
    tile.rightAngle = UnlockWrapped(UnlockDegrees(entry.value3));
    tile.home = origin + UnlockPoint(entry.vec_val1) + object->pivot;
    tile.pressed = origin + UnlockPoint(entry.vec_val2) + object->pivot;
    // A move or turn of an earlier run would carry the tile away from its start.
    object->StopAllTweens(false);
    object->SetState(kWrongState, false);
    object->SetRotation(UnlockWrapped(UnlockDegrees(entry.value2)));
    object->SetPosition(tile.home.x, tile.home.y);
    *object->GetBasePosition() = tile.home;
    tiles.push_back(tile);
}

void CUnlockRotate_4::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    skipping = false;
    Clear();
    addParams = TParam{};
    soundParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    entries = behavior.params;
    // The mini window places the game only when it first draws it, after the set-up: read later, G
    // would carry a reset off by the window's place. The skip reads it again.
    if (!originTaken) {
        origin = g_pAdditionalGame ? engVector{g_pAdditionalGame->x, g_pAdditionalGame->y} : engVector{};
        originTaken = true;
    }
    for (const TParam& entry : entries) {
        if (entry.name == "Point") {
            ReadTile(entry);
        } else if (entry.name == "Play") {
            playButton = FindObject(entry.value);
            if (!playButton) continue;
            playButton->SetState(1, false);
            const engVector at = origin + UnlockPoint(entry.vec_val1);
            playButton->SetPosition(at.x, at.y);
        }
    }
    // A piece that starts at its right angle shows so from the start, not only after a first move.
    RefreshStates();
}

bool CUnlockRotate_4::RefreshStates() {
    bool all = true;
    for (UnlockRotateTile& tile : tiles) {
        const bool right = AnglesMatch(tile.object->GetRotation(), tile.rightAngle);
        tile.object->SetState(right ? kRightState : kWrongState, false);
        all = all && right;
    }
    return all;
}

int CUnlockRotate_4::FindTile(const CWorldObject* object) const {
    for (size_t i = 0; i < tiles.size(); ++i)
        if (object && tiles[i].object == object) return static_cast<int>(i);
    return -1;
}

bool CUnlockRotate_4::AllArrived() const {
    bool all = true;
    for (const UnlockRotateTile& tile : tiles) {
        const engVector stored = *tile.object->GetBasePosition();
        if (*tile.object->GetPosition() == stored) continue;
        // A move that has ended leaves the tile on its place, whatever the last step's rounding.
        if (!tile.object->GetFirstTween()) tile.object->SetPosition(stored.x, stored.y);
        else all = false;
    }
    return all;
}

void CUnlockRotate_4::MoveTo(UnlockRotateTile& tile, const engVector& place, int durationMs) {
    // One move at a time: of two tiles on one object the last place given wins.
    tile.object->StopAllTweens(false);
    *tile.object->GetBasePosition() = place;
    StartMoveToTween(tile.object, place.x, place.y, durationMs, 1, false, 0, kEasing);
}

void CUnlockRotate_4::PlaySound(const std::string& name, const char* label) const {
    if (name.empty()) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Play(name, false, label);
}

void CUnlockRotate_4::PressAll() {
    const int duration = Duration(addParams.value);
    for (UnlockRotateTile& tile : tiles) MoveTo(tile, tile.pressed, duration);
    PlaySound(soundParams.value3, "m_SoundParam.m_Value3.c_str()");
    // The press refreshes every state: nothing stays selected through it.
    selected = -1;
    phase = kPressing;
}

void CUnlockRotate_4::StartExchange(int clicked, float a, float b) {
    UnlockRotateTile& first = tiles[static_cast<size_t>(selected)];
    UnlockRotateTile& second = tiles[static_cast<size_t>(clicked)];
    partner = clicked;
    second.object->SetState(kSelectedState, false);
    // Each turns from the angle it was compared at: 1 deg against 359 deg is a turn of two degrees,
    // not one back round the circle (the look of the tile does not change).
    first.object->SetRotation(a);
    second.object->SetRotation(b);
    const int duration = Duration(addParams.value2);
    StartRotationTween(first.object, b, duration, 1, false, 0, kEasing);
    StartRotationTween(second.object, a, duration, 1, false, 0, kEasing);
    PlaySound(soundParams.value2, "m_SoundParam.m_Value2.c_str()");
    phase = kExchanging;
}

void CUnlockRotate_4::ClickTile(int index) {
    UnlockRotateTile& tile = tiles[static_cast<size_t>(index)];
    if (selected < 0) {
        selected = index;
        tile.object->SetState(kSelectedState, false);
        PlaySound(soundParams.value, "m_SoundParam.m_Value.c_str()");
        return;
    }
    if (selected == index) {
        RefreshStates();
        PlaySound(soundParams.value, "m_SoundParam.m_Value.c_str()");
        selected = -1;
        return;
    }
    // An angle near 0 against one above pi counts a full turn more. Each test looks at the other
    // angle as it stands: 1 deg taken as 361 must not make 359 deg a full turn more as well.
    const float readA = UnlockWrapped(tiles[static_cast<size_t>(selected)].object->GetRotation());
    const float readB = UnlockWrapped(tile.object->GetRotation());
    float a = readA, b = readB;
    if (AnglesWithinTolerance(readA, 0.0f, kNearZero) && readB > kUnlockPi) a += kTwoPi;
    if (AnglesWithinTolerance(readB, 0.0f, kNearZero) && readA > kUnlockPi) b += kTwoPi;
    const float t = UnlockDegrees(addParams.value3);
    if (a - t < b && b < a + t) {
        StartExchange(index, a, b);
        return;
    }
    RefreshStates();
    selected = -1;
}

void CUnlockRotate_4::EndExchange() {
    UnlockRotateTile& first = tiles[static_cast<size_t>(selected)];
    UnlockRotateTile& second = tiles[static_cast<size_t>(partner)];
    std::swap(first.pressed, second.pressed);
    for (UnlockRotateTile* tile : {&first, &second})
        tile->object->SetRotation(UnlockWrapped(tile->object->GetRotation()));
    RefreshStates();
    phase = kWaiting;
    selected = -1;
    partner = -1;
}

void CUnlockRotate_4::EndPress() {
    if (RefreshStates()) {
        Solve();
        phase = kSolved;
        return;
    }
    if (skipping) {
        // mend: tiles sharing one object cannot all stand right: as written they would slide home and
        // wait for clicks that can never solve them either, so the game could not be finished.
        SolveForMissingData("the tiles cannot all stand at their right angles");
        phase = kSolved;
        return;
    }
    const int duration = Duration(addParams.value);
    for (UnlockRotateTile& tile : tiles) MoveTo(tile, tile.home, duration);
    phase = kReturning;
}

void CUnlockRotate_4::UpdateGame(float) {
    if (!skipping && !InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    hovered = pointer.under;
    // The skip presses without the player's button.
    if (!playButton && !skipping) return;
    switch (phase) {
    case kWaiting: {
        if (skipping || !pointer.pressed || pointer.overInterface || !hovered) break;
        if (hovered == playButton) {
            PressAll();
            break;
        }
        const int index = FindTile(hovered);
        if (index >= 0) ClickTile(index);
        break;
    }
    case kExchanging:
        if (selected < 0 || partner < 0) {
            phase = kWaiting;
            break;
        }
        if (tiles[static_cast<size_t>(selected)].object->GetFirstTween() ||
            tiles[static_cast<size_t>(partner)].object->GetFirstTween())
            break;
        EndExchange();
        break;
    case kPressing:
        if (AllArrived()) EndPress();
        break;
    case kReturning:
        if (AllArrived()) phase = kWaiting;
        break;
    default:
        break;
    }
}

bool CUnlockRotate_4::Skip() {
    if (skipping || solved) return false;
    // The skip builds the pieces where the game is drawn now.
    originTaken = false;
    InitGame();
    skipping = true;
    const int duration = Duration(addParams.value);
    for (UnlockRotateTile& tile : tiles) {
        tile.object->SetRotation(tile.rightAngle);
        // The pressed place of the last entry with this right angle (normally the tile's own).
        engVector place = tile.pressed;
        for (const TParam& entry : entries)
            if (entry.name == "Point" && AnglesMatch(UnlockWrapped(UnlockDegrees(entry.value3)), tile.rightAngle))
                place = origin + UnlockPoint(entry.vec_val2) + tile.object->pivot;
        MoveTo(tile, place, duration);
    }
    phase = kPressing;
    return false;
}

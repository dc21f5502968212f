/*
 * Runs the tile board as a small state machine that UpdateGame steps: waiting reads presses,
 * dragging rebuilds the selection, turning rotates it, and solved ends the game. The selection
 * maps the place a tile had during the drag to that tile. Those keys outlive the drag, since both
 * the block's centre and the landing slots of a turn come from them. Mirroring has no phase of its
 * own: it starts tweens on the tiles, and UpdateGame waits until they are gone. InitGame has to
 * fill the tile and blocker lists before the other steps have anything to work on.
 */
#include "minigames/set_d/PuzzleDragonScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/SharedSprites.h"
#include "world/SpriteWorldObject.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"

namespace {

constexpr int kDragonScaleLinear = 0;

// The two parts of "a|b", white space trimmed; false for another number of parts.
bool DragonScalePair(const std::string& text, std::string& first, std::string& second) {
    // An empty part still counts, so "a|" succeeds with an empty second name. "a" gives one part
    // and "a|b|c" three; both fail and leave the outputs untouched.
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t cut = text.find('|', start);
        std::string part = text.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        const size_t from = part.find_first_not_of(" \t\r\n");
        const size_t to = part.find_last_not_of(" \t\r\n");
        parts.push_back(from == std::string::npos ? std::string() : part.substr(from, to - from + 1));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    if (parts.size() != 2) return false;
    first = parts[0];
    second = parts[1];
    return true;
}

// A whole number at the start of the text; false when it begins with none.
bool DragonScaleNumber(const std::string& text, int& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin) return false;
    // The clamp keeps the narrowing to int in range: "99999999" becomes 1000000. Text after the
    // digits is ignored, so "6 tiles" reads as 6.
    out = static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
    return true;
}

struct DragonScaleRect {
    float left, top, right, bottom;
};

// The object's rectangle: its place less its state's "anchor" (or `offset`), sized as its state's sprite.
DragonScaleRect DragonScaleObjectRect(CWorldObject* object, bool anchored) {
    engVector at = *object->GetPosition();
    const TStateHidingObjDesc* state = object->GetCurrentState();
    if (anchored && state) at = at - state->anchor;
    const TStateRuntime* rt = object->GetCurrentStateRuntime();
    // Without a sprite the rectangle shrinks to a point at the object's place, which a drag can
    // still meet.
    const float w = rt && rt->sprite ? rt->sprite->GetWidth() : 0.0f;
    const float h = rt && rt->sprite ? rt->sprite->GetHeight() : 0.0f;
    return {at.x, at.y, at.x + w, at.y + h};
}

// Edges count as touching: a right edge at 10 meets a left edge at 10. This lets a press without
// movement, a rectangle of no size, select the tile beneath it.
bool DragonScaleOverlap(const DragonScaleRect& a, const DragonScaleRect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

CPuzzleDragonScale::~CPuzzleDragonScale() { ReleaseRectSprites(); }

// Each sprite is given back under the name it was created with, so this has to run before the
// names are replaced. With the pointers nulled, a second call does nothing.
void CPuzzleDragonScale::ReleaseRectSprites() {
    if (rectValid) ReleaseCachedSprite(rectValidName, rectValid);
    if (rectInvalid) ReleaseCachedSprite(rectInvalidName, rectInvalid);
    rectValid = rectInvalid = nullptr;
}

void CPuzzleDragonScale::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    tiles.clear();
    blockers.clear();
    selection.clear();
    turnSlots.clear();
    selectRect.clear();
    liftedLayers.clear();
    field = blockersGroup = TParam{};
    FindParamGroup(behavior.params, "Field", field);
    FindParamGroup(behavior.params, "Blockers", blockersGroup);
    std::string a, b;
    mirrorV = mirrorH = turnPlus = turnMinus = nullptr;
    // Text that is not a pair leaves both buttons null, and StepWaiting compares buttons only with
    // an object that is not null.
    if (DragonScalePair(field.value, a, b)) mirrorV = FindObject(a), mirrorH = FindObject(b);
    if (DragonScalePair(field.value2, a, b)) turnPlus = FindObject(a), turnMinus = FindObject(b);
    minSelect = 4;
    maxSelect = 9999;
    const size_t cut = field.value3.find('|');
    int number = 0;
    // Each bound keeps its default unless its side begins with a number: "2|6" gives 2 and 6, "|6"
    // gives 4 and 6, "3" gives 3 and 9999.
    if (DragonScaleNumber(field.value3.substr(0, cut), number)) minSelect = number;
    if (cut != std::string::npos && DragonScaleNumber(field.value3.substr(cut + 1), number)) maxSelect = number;
    ReleaseRectSprites();
    if (DragonScalePair(field.value4, a, b)) {
        rectValidName = a;
        rectInvalidName = b;
        if (!CreateSpriteFromResource(a, &rectValid, 0, false)) rectValid = nullptr;
        if (!CreateSpriteFromResource(b, &rectInvalid, 0, false)) rectInvalid = nullptr;
    }
    // The index counts names in the data, not tiles found, so a name without an object does not
    // shift the scales of the tiles after it.
    for (size_t i = 0; i < field.actions.size(); ++i)
        if (CWorldObject* tile = FindObject(field.actions[i])) {
            tile->SetScaleV(PointAt(field.points, static_cast<long>(i)));
            tiles.push_back(tile);
        }
    for (const std::string& name : blockersGroup.actions)
        if (CWorldObject* blocker = FindObject(name)) blockers.push_back(blocker);
}

bool CPuzzleDragonScale::RestoreState(const std::string&) {
    for (CWorldObject* tile : tiles) {
        engVector at;
        float rotation = 0.0f;
        if (!StartPlaceAndTurnOf(tile->GetName(), at, rotation)) continue;
        // Tweens stop before the tile is placed, so that a move still running cannot carry it off
        // again.
        tile->StopAllTweens(false);
        tile->SetPosition(at.x, at.y);
        tile->SetRotation(rotation);
    }
    return true;
}

// Homes are matched by the tile's index in the data list. Names without an object are skipped, so
// a board where no tile is found counts as solved.
bool CPuzzleDragonScale::IsSolved() {
    for (size_t i = 0; i < field.actions.size(); ++i) {
        CWorldObject* tile = FindObject(field.actions[i]);
        if (!tile) continue;
        const engVector home = PointAt(field.points2, static_cast<long>(i));
        if ((*tile->GetPosition() - home).Length() > kHomeDistance) return false;
        // A turn slightly below zero wraps to just under a full turn, so both ends of the range
        // pass: -0.05 becomes about 6.23, above the limit of about 6.18.
        const float turned = NormalizeAngle2Pi(tile->GetRotation());
        if (!(turned < kUnturned) && !(turned > 2.0f * kPi - kUnturned)) return false;
        if (tile->GetScaleX() != 1.0f || tile->GetScaleY() != 1.0f) return false;
    }
    return true;
}

bool CPuzzleDragonScale::SelectInRect(const engVector& start, const engVector& size, Selection& out) {
    // The corners keep the drag's direction for drawing, while the overlap test needs ordered
    // edges. From (100, 50) with size (-40, 20), corner 2 is (60, 70) and the tested rectangle
    // spans 60 to 100 by 50 to 70.
    selectRect = {start, start + engVector{size.x, 0.0f}, start + size, start + engVector{0.0f, size.y}};
    const DragonScaleRect drag{std::min(start.x, start.x + size.x), std::min(start.y, start.y + size.y),
                               std::max(start.x, start.x + size.x), std::max(start.y, start.y + size.y)};
    for (CWorldObject* tile : tiles)
        if (DragonScaleOverlap(DragonScaleObjectRect(tile, true), drag)) out[*tile->GetPosition()] = tile;
    // `out` is already filled when a blocker is met, so the caller has to discard it on false, as
    // StepDragging does with its local map.
    for (CWorldObject* blocker : blockers)
        if (DragonScaleOverlap(DragonScaleObjectRect(blocker, false), drag)) return false;
    return true;
}

// Builds one slot per selection key, with the angle its tile should reach. The slot's place is the
// key, not the tile's present place, so turnTarget must be set first but the tiles may already
// have moved.
void CPuzzleDragonScale::AddTurnSlots(bool lift) {
    turnSlots.clear();
    for (const auto& [key, tile] : selection) {
        turnSlots.insert({key.x, key.y, tile->GetRotation() + turnTarget});
        if (!lift) continue;
        // Remembers the layer before raising the tile, so StepTurning can put it back; emplace
        // keeps the first layer stored.
        liftedLayers.emplace(tile, tile->GetZOrder());
        tile->SetZOrder(static_cast<int16_t>(kTurnLayer));
    }
}

// Takes away the small drift of the stepwise rotation: a tile at (51.2, 99.5) is put exactly on a
// slot at (50, 100). A tile without a slot stays put while the others still snap.
bool CPuzzleDragonScale::SnapToTurnSlots() {
    bool all = true;
    for (const auto& [key, tile] : selection) {
        const engVector at = *tile->GetPosition();
        const TurnSlot* found = nullptr;
        for (const TurnSlot& slot : turnSlots)
            if ((engVector{std::get<0>(slot), std::get<1>(slot)} - at).Length() < kSnapDistance) {
                found = &slot;
                break;
            }
        if (!found) {
            all = false;
            continue;
        }
        tile->SetPosition(std::get<0>(*found), std::get<1>(*found));
    }
    return all;
}

void CPuzzleDragonScale::SetHighlights(bool on, const std::vector<CWorldObject*>& list) {
    for (CWorldObject* object : list)
        if (auto* sprite = dynamic_cast<CSpriteWorldObject*>(object)) sprite->forcedHover = on;
}

// Clearing every tile first takes the highlight off those that have just left the selection.
void CPuzzleDragonScale::RefreshHighlights() {
    SetHighlights(false, tiles);
    std::vector<CWorldObject*> selected;
    for (const auto& entry : selection) selected.push_back(entry.second);
    SetHighlights(true, selected);
}

bool CPuzzleDragonScale::SelectionUsable() const {
    const long n = static_cast<long>(selection.size());
    // The test for at least one tile matters when the data sets a minimum of 0: StepWaiting reads
    // the first and last entries, which an empty map does not have.
    return n >= 1 && n >= minSelect && n <= maxSelect;
}

void CPuzzleDragonScale::Mirror(bool leftRight) {
    for (const auto& [key, tile] : selection) {
        const engVector at = *tile->GetPosition();
        // Reflects the place about the centre: with centre.x at 100, a tile at x 70 goes to 130.
        const engVector to = leftRight ? engVector{2.0f * centre.x - at.x, at.y} : engVector{at.x, 2.0f * centre.y - at.y};
        AddMoveTween(tile, to, kMirrorMs, 1, false, 0, kDragonScaleLinear);
        // A tile turned a quarter shows its other axis across the mirror.
        const bool quarter = std::fabs(std::sin(tile->GetRotation())) > 0.5f;
        // Flipping the tile's other axis when it lies a quarter round gives the right picture
        // without touching its rotation.
        const bool flipX = leftRight != quarter;
        const engVector scale{tile->GetScaleX() * (flipX ? -1.0f : 1.0f), tile->GetScaleY() * (flipX ? 1.0f : -1.0f)};
        StartPropertyTween(tile, nullptr, scale, kMirrorMs, 1, false, 0, kDragonScaleLinear);
    }
    RefreshHighlights();
}

void CPuzzleDragonScale::StepWaiting(const PointerFrame& pointer) {
    selectRect.clear();
    if (IsSolved()) {
        phase = kSolved;
        return;
    }
    if (!pointer.pressed) return;
    CWorldObject* under = pointer.under;
    const bool mirror = under && (under == mirrorV || under == mirrorH);
    const bool turn = under && (under == turnPlus || under == turnMinus);
    if (mirror || turn) {
        if (!SelectionUsable()) return;
        // Keys are ordered by x, then y, so in a full block the first and last are opposite
        // corners: (0, 0) and (50, 50) give (25, 25).
        centre = (selection.begin()->first + selection.rbegin()->first) * 0.5f;
        if (mirror) {
            Mirror(under == mirrorH);
            return;
        }
        turnAngle = 0.0f;
        turnTarget = under == turnPlus ? kPi / 2.0f : -kPi / 2.0f;
        AddTurnSlots(true);
        phase = kTurning;
        return;
    }
    if (!under) return;
    dragStart = pointer.at;
    phase = kDragging;
}

// The selection is rebuilt from nothing each step, so it shrinks as well as grows with the
// rectangle. Only the release tests its size; a usable one stays for the buttons.
void CPuzzleDragonScale::StepDragging(const PointerFrame& pointer) {
    Selection fresh;
    if (!SelectInRect(dragStart, pointer.at - dragStart, fresh)) {
        selection.clear();
        phase = kWaiting;
        return;
    }
    selection = fresh;
    RefreshHighlights();
    if (pointer.held) return;
    if (!SelectionUsable()) {
        selection.clear();
        SetHighlights(false, tiles);
    }
    phase = kWaiting;
}

void CPuzzleDragonScale::StepTurning(float dt) {
    bool arrived = true;
    // A slot's place is also a selection key, so this finds the tile the angle was computed for,
    // wherever that tile has moved since.
    for (const TurnSlot& slot : turnSlots) {
        const engVector key{std::get<0>(slot), std::get<1>(slot)};
        auto found = selection.find(key);
        if (found == selection.end()) continue;
        float angle = found->second->GetRotation();
        if (ApproachAngle(angle, std::get<2>(slot), kTurnSpeed)) arrived = false;
        found->second->SetRotationWrapped(angle);
    }
    if (arrived) {
        for (const TurnSlot& slot : turnSlots)
            if (auto found = selection.find({std::get<0>(slot), std::get<1>(slot)}); found != selection.end())
                found->second->SetRotationWrapped(std::get<2>(slot));
        for (const auto& [tile, layer] : liftedLayers) tile->SetZOrder(static_cast<int16_t>(layer));
        liftedLayers.clear();
    }
    const float before = turnAngle;
    ApproachAngle(turnAngle, turnTarget, kTurnSpeed);
    // Places turn by the same step as the running angle, so the block moves as one. Over a whole
    // positive quarter, an offset of (25, -25) becomes (25, 25).
    const float d = turnAngle - before;
    const float c = std::cos(d), s = std::sin(d);
    for (const auto& [key, tile] : selection) {
        const engVector at = *tile->GetPosition() - centre;
        tile->SetPosition(centre.x + at.x * c - at.y * s, centre.y + at.y * c + at.x * s);
    }
    (void)dt;
    if (!arrived) return;
    if (SnapToTurnSlots()) {
        phase = kWaiting;
        return;
    }
    // A block that is not square misses its slots after one quarter, so another quarter follows
    // from the present angles: two by three tiles land after a half turn.
    AddTurnSlots(false);
    turnAngle = 0.0f;
}

void CPuzzleDragonScale::Finish() {
    phase = kSolved;
    // The final object moves on once, however many frames the game still runs.
    MoveFinalObjectOnce();
    finishedFlag = true;
}

void CPuzzleDragonScale::UpdateGame(float dt) {
    if (!InputGateOpen() || phase > kSolved) return;
    // A mirror's tweens hold everything here, so no press is taken and no solution tested halfway
    // through a flip.
    for (CWorldObject* tile : tiles)
        if (tile->GetFirstTween()) return;
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kWaiting: StepWaiting(pointer); break;
        case kDragging: StepDragging(pointer); break;
        case kTurning: StepTurning(dt); break;
        case kSolved: Finish(); break;
        default: break;
    }
}

void CPuzzleDragonScale::RenderInterface() {
    CFindObject::RenderInterface();
    // The corners are still empty on the frame a drag begins, since StepWaiting cleared them;
    // drawing waits for the first StepDragging.
    if (phase != kDragging || !rectValid || !rectInvalid || selectRect.size() != 4) return;
    const long n = static_cast<long>(selection.size());
    Sprite* image = n < minSelect || n > maxSelect ? rectInvalid : rectValid;
    const float w = selectRect[2].x - selectRect[0].x, h = selectRect[2].y - selectRect[0].y;
    const float iw = rectInvalid->GetWidth(), ih = rectInvalid->GetHeight();
    // The game's alpha goes into the top byte over white: 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    RenderSpriteScreen(image, selectRect[0].x, selectRect[0].y, 0.0f, iw > 0.0f ? w / iw : 0.0f, ih > 0.0f ? h / ih : 0.0f,
                       &colour);
}

bool CPuzzleDragonScale::Skip() {
    // The skip ends the game as the solve does: it would otherwise answer and change nothing.
    Finish();
    return true;
}


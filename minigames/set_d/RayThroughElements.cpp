/*
 * Lays a chain of beam segments through a list of elements and solves the puzzle when every
 * element stands at its right index. ResolveObjects copies the element groups into elements and
 * reuses value3 there as the current index and value4 as the direction; InitGame then lays the
 * first beam from that list, so it needs it filled. UpdateGame runs the phases: a click in kIdle
 * steps elements, kMoving waits for their tweens, kRebuild calls BuildRay and kSolved calls Solve.
 * BuildRay only records segments, which RenderInterface draws.
 */
#include "minigames/set_d/RayThroughElements.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/MediaServices.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObject.h"

namespace {

constexpr int kRayEaseLinear = 1;

// The position of the index ("x|y"); none where the list gives no such entry.
std::optional<engVector> RayPosition(const TParam& element, int index) {
    if (index < 0 || static_cast<size_t>(index) >= element.actions.size()) return std::nullopt;
    std::vector<int> xy;
    SplitToInts(xy, element.actions[static_cast<size_t>(index)], "|");
    const float x = xy.empty() ? 0.0f : static_cast<float>(xy[0]);
    const float y = xy.size() < 2 ? 0.0f : static_cast<float>(xy[1]);
    return engVector{x, y};
}

int RayMoveMs(const TParam& element) {
    return element.actions2.empty() ? CInstallRay::kDefaultMoveMs : std::atoi(element.actions2.front().c_str());
}

// The floats are compared exactly: StepElement gives the base position and the tween the same
// target, and kMoving ends only once the object stands on it.
bool RayAtBase(CWorldObject* object) {
    const engVector at = *object->GetPosition(), base = *object->GetBasePosition();
    return at.x == base.x && at.y == base.y;
}

engVector RayPoint(const engVector& v) { return {SetMiniGame::CoordinateOf(v.x), SetMiniGame::CoordinateOf(v.y)}; }

// The beam's close: the game keeps its positions and lays itself out again.
void RayLoseDialogClosed(uintptr_t, uintptr_t game) { reinterpret_cast<CInstallRay*>(game)->RestartKeepingPositions(); }

}  // namespace

CInstallRay::~CInstallRay() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && backgroundLoop) sounds->Stop(backgroundLoop.get());
}

std::optional<std::string> CInstallRay::SaveState() { return SaveEmptyIntState(); }
bool CInstallRay::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CInstallRay::PlayNamed(const std::string& name, const char* label, bool unlessPlaying) {
    if (unlessPlaying) KeepDataSoundPlaying(name, label);
    else PlayDataSoundOnce(name, label);
}

void CInstallRay::StartBackgroundLoop() {
    // UpdateGame calls this every frame, so a held handle has to end it here, or loops would pile
    // up. While none is held, the next frame tries again.
    if (backgroundLoop || sounds.actions.empty() || sounds.actions.front().empty()) return;
    if (ISoundService* service = GetMediaServices().sound) backgroundLoop = service->Play(sounds.actions.front(), true, "");
}

void CInstallRay::ResolveObjects() {
    PuzzleBase::ResolveObjects();
    clickedObject = nullptr;
    moving.clear();
    if (!keepPositions) elements.clear();
    phase = kIdle;
    segments.clear();
    spriteChange = sounds = TParam{};
    FindParamGroup(behavior.params2, "sprite_change", spriteChange);
    FindParamGroup(behavior.params2, "sounds", sounds);
    StartBackgroundLoop();
    if (!keepPositions) {
        elements = behavior.params;
        for (TParam& element : elements) {
            element.value3 = element.value;
            // "up" leads toward lower indices: an element that starts at index 1 of three steps to
            // 0 on its first click, not to 2.
            element.value4 = "up";
            CWorldObject* object = FindObject(element.name);
            if (!object) continue;
            if (const std::optional<engVector> at = RayPosition(element, std::atoi(element.value.c_str())))
                object->SetPosition(at->x, at->y);
        }
    }
    TParam lose;
    if (FindParamGroup(behavior.params2, "lose_dialog", lose)) KeepLoseDialog(loseDialogHeld, lose.value, RayLoseDialogClosed);
    keepPositions = false;
}

void CInstallRay::InitGame() {
    BeginSetUp();
    if (BuildRay()) phase = kSolved;
}

void CInstallRay::RestartKeepingPositions() {
    PlayNamed(sounds.value4, "AllSounds.m_Value4.c_str()", true);
    // ResolveObjects reads this flag and clears it at its end, so it must be set before the call
    // and holds for that one set-up only.
    keepPositions = true;
    ResolveObjects();
}

// With three positions and a start at 0, the clicks give 1, 2, 1, 0: index 0 turns the direction
// to "down", the last index turns it to "up", and an index between them follows the stored
// direction.
int CInstallRay::NextIndex(TParam& element) {
    const int i = std::atoi(element.value3.c_str());
    if (i == 0) {
        element.value4 = "down";
        return 1;
    }
    if (static_cast<size_t>(i) + 1 == element.actions.size()) {
        element.value4 = "up";
        return i - 1;
    }
    if (element.value4 == "up") return i - 1;
    if (element.value4 == "down") return i + 1;
    return i;
}

CInstallRay::Segment CInstallRay::SegmentOf(Sprite* sprite, const engVector& from, const engVector& d) {
    Segment segment;
    segment.sprite = sprite;
    segment.x = from.x;
    segment.y = from.y;
    // d runs from the aim back to the segment's start, hence the added half turn. A start of (100,
    // 100) and an aim of (400, 500) give d = (-300, -400) and a length of 500.
    segment.rotation = DirectedAngle(d, {1.0f, 0.0f}) + kPi;
    segment.length = std::sqrt(d.x * d.x + d.y * d.y);
    return segment;
}

bool CInstallRay::BuildRay() {
    TParam help;
    FindParamGroup(behavior.params2, "help_desc", help);
    segments.clear();
    play = TParam{};
    if (!FindParamGroup(behavior.params2, "play", play)) return false;
    CWorldObject* beam = FindObject(play.value2);
    if (!beam) return false;
    Sprite* sprite = StateSprite(beam);
    const engVector start = RayPoint(play.vec_val1);
    engVector d = start - RayPoint(play.vec_val2);
    const engVector wrongAim = RayPoint(play.vec_val3);
    // An aim of exactly (0, 0) counts as not given. The indices are compared as text, so "01" and
    // "1" would differ.
    if (!elements.empty() && elements.front().value2 != elements.front().value3 &&
        !(wrongAim.x == 0.0f && wrongAim.y == 0.0f))
        d = start - wrongAim;
    segments.push_back(SegmentOf(sprite, start, d));
    bool ok = true, turnedOnSounded = false;
    engVector previous;  // d of the previous element's segment
    for (TParam& element : elements) {
        CWorldObject* object = FindObject(element.name);
        // Once an element was wrong or blocking, those after it go to state 0 and add no segment.
        // With "sprite_change" the walk goes on to the end.
        if (!SpriteChangeMode() && !ok) {
            if (object) object->SetState(0, false);
            continue;
        }
        const int i = std::atoi(element.value3.c_str());
        const engVector from = RayPoint(element.vec_val1);
        // Indices 0, 1 and 2 have aims of their own. Any other index repeats the direction and
        // length of the last element's segment, or gets zero length when there was none.
        engVector aimD = previous;
        if (i == 0) aimD = from - RayPoint(element.vec_val2);
        else if (i == 1) aimD = from - RayPoint(element.vec_val3);
        else if (i == 2) aimD = from - RayPoint(element.vec_val4);
        bool blocked = false;
        // The first listing of the name decides: "0|2" blocks at indices 0 and 2 but not at 1. No
        // segment leaves a blocking element, and the result is false even if its index is the
        // right one.
        for (size_t j = 0; j < help.actions.size() && !blocked; ++j) {
            if (help.actions[j] != element.name) continue;
            std::vector<int> at;
            SplitToInts(at, TextAt(help.actions2, static_cast<long>(j)), "|");
            blocked = std::find(at.begin(), at.end(), i) != at.end();
            break;
        }
        if (blocked) {
            ok = false;
            continue;
        }
        previous = aimD;
        segments.push_back(SegmentOf(sprite, from, aimD));
        if (!SpriteChangeMode()) {
            if (!sounds.value5.empty() && object && object->GetStateIndex() != 1 && !turnedOnSounded) {
                PlayDataSoundOnce(sounds.value5, "AllSounds.m_Value5.c_str()");
                turnedOnSounded = true;
            }
            if (object) object->IterateState(1, false);
        }
        // This comes after the segment was added, so the beam still leaves a wrong element.
        // Without "sprite_change", three elements with the second one wrong give the start's
        // segment, the first's and the second's, but not the third's.
        if (element.value2 != element.value3) ok = false;
        if (SpriteChangeMode() && object) object->IterateState(i, false);
    }
    for (const TParam& element : elements)
        if (element.value2 != element.value3)
            if (CWorldObject* object = FindObject(element.name)) object->SetState(0, false);
    return ok;
}

void CInstallRay::StepElement(TParam& element, CWorldObject* object) {
    const int next = NextIndex(element);
    element.value3 = std::to_string(next);
    if (SpriteChangeMode() || !object) return;
    // An index the list gives no place for leaves the element where it stands.
    const engVector to = RayPosition(element, next).value_or(*object->GetPosition());
    *object->GetBasePosition() = to;
    // The base position already holds the target, so RayAtBase stays false until the tween has
    // brought the object there.
    AddMoveTween(object, to, RayMoveMs(element), 1, false, 0, kRayEaseLinear);
}

void CInstallRay::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    StartBackgroundLoop();
    switch (phase) {
        case kIdle: {
            if (!pointer.pressed || !pointer.under) break;
            clickedObject = pointer.under;
            const std::string name = clickedObject->GetName();
            auto clicked = std::find_if(elements.begin(), elements.end(), [&](const TParam& e) { return e.name == name; });
            if (clicked == elements.end()) break;
            PlayNamed(sounds.value, "AllSounds.m_Value.c_str()", false);
            StepElement(*clicked, clickedObject);
            phase = SpriteChangeMode() ? kRebuild : kMoving;
            const std::vector<std::string> linked = clicked->actions3;
            for (TParam& other : elements) {
                // The clicked element has already stepped, so listing itself changes nothing. The
                // linked elements' own actions3 are not followed.
                if (&other == &*clicked) continue;
                if (std::find(linked.begin(), linked.end(), other.name) == linked.end()) continue;
                CWorldObject* object = FindObject(other.name);
                if (!object) continue;
                StepElement(other, object);
                moving.push_back(object);
            }
            break;
        }
        case kMoving: {
            // Clicks are not read in this phase, so no index changes while tweens run; the slowest
            // object decides when the beam is laid.
            bool arrived = !clickedObject || RayAtBase(clickedObject);
            for (CWorldObject* object : moving) arrived = arrived && RayAtBase(object);
            if (!arrived) break;
            if (clickedObject) clickedObject->StopAllTweens(false);
            for (CWorldObject* object : moving) object->StopAllTweens(false);
            moving.clear();
            phase = kRebuild;
            break;
        }
        case kRebuild:
            phase = BuildRay() ? kSolved : kIdle;
            moving.clear();
            clickedObject = nullptr;
            break;
        case kSolved:
            segments.clear();
            PlayNamed(sounds.value3, "AllSounds.m_Value3.c_str()", true);
            Solve();
            break;
        default:
            break;
    }
}

void CInstallRay::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    for (const Segment& segment : segments) {
        Sprite* sprite = segment.sprite;
        if (!sprite) continue;
        const float x = sprite->texX, y = sprite->texY, w = sprite->width, h = sprite->height;
        // The segments share one sprite, so its rectangle is widened for a single draw and put
        // back right after; otherwise the next segment would read this length as the picture's
        // width.
        sprite->SetTextureRect(x, y, segment.length, h, true);
        sprite->SetColor(colour);
        sprite->RenderEx(segment.x, segment.y, segment.rotation, 1.0f);
        // The beam object keeps its own picture.
        sprite->SetTextureRect(x, y, w, h, true);
    }
}

/*
 * Runs the gear puzzle in two layers on every open update: TurnGears first rebuilds the chain of
 * touching gears from their current places and turns it, then the step of the current phase moves
 * pieces or counts down to the win. A drag goes from picking up to sliding and back to waiting,
 * and only in the waiting phase can the chain win. The base position of a piece's object serves as
 * its slide goal, written by the snap or by the skip. The dragged pointer points into the piece
 * list, so that list must not change during play; InitGame is what refills it.
 */
#include "minigames/set_a/GearTrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "minigames/shared/MiniGameLists.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kGearFarAway = 9999.0f;
constexpr uint32_t kGearNodeColour = 0xFFE0FFFFu;
// The grid is bounded: a count from the data never decides alone how long the search runs.
constexpr int kGearMostNodesPerAxis = 1000;

// A pivot without the absolute flag is a share of the size: (0.5, 0.5) on a 64 by 64 object gives
// (32, 32). The geometry below uses the result as the piece's half extent.
engVector GearPivot(const BaseObject& node) {
    if (node.HasFlag(BaseObject::FlagAbsolutePivot)) return node.pivot;
    return {node.pivot.x * node.size.x, node.pivot.y * node.size.y};
}

// Clamps while still a float, so a huge count cannot overflow the cast: 2500 gives 1000, 0.5 gives
// 0, and negative or non-finite counts give 0.
int GearNodeCount(float count) {
    if (!std::isfinite(count) || count <= 0) return 0;
    return static_cast<int>(std::min<float>(count, kGearMostNodesPerAxis));
}

// "4x-2" read as the point (4, -2); (0, 0) without both numbers.
engVector GearDelta(const std::string& text) {
    const size_t cut = text.find('x');
    if (cut == std::string::npos) return {};
    const float x = SetMiniGame::NumberOf(text.substr(0, cut)), y = SetMiniGame::NumberOf(text.substr(cut + 1));
    return {x, y};
}

}  // namespace

void CSpriteOnTheWay_4::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    pieces.clear();
    dragged = nullptr;
    driver = target = nullptr;
    axisLock = 0;
    chain.clear();
    finishClock = 0.0f;
    addParams = skipParams = gears = TParam{};
    TParam objects;
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Objects", objects);
    FindParamGroup(behavior.params, "Gears", gears);
    FindParamGroup(behavior.params, "SkipParams", skipParams);
    debug = addParams.value == "true";
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string& name : objects.actions) {
        std::vector<CWorldObject*> found;
        registry.CollectObjectsNamed(name, this, found);
        for (CWorldObject* object : found) {
            // The index runs on across the names: if the first name finds two objects, the first
            // object of the second name is piece 2 and reads entry 2 of each list.
            const size_t i = pieces.size();
            if (i >= objects.points.size()) break;
            GearPiece piece;
            piece.object = object;
            piece.alongX = objects.points[i].x != 0;
            piece.alongY = objects.points[i].y != 0;
            piece.gear = std::atoi(TextAt(objects.actions2, static_cast<long>(i)).c_str()) != 0;
            object->SetState(1, false);
            object->SetRotation(0);
            const engVector start = PointAt(objects.points2, static_cast<long>(i));
            object->SetPosition(start.x, start.y);
            pieces.push_back(piece);
        }
    }
    driver = registry.FindObjectInGame(gears.value, this);
    target = registry.FindObjectInGame(gears.value2, this);
    if (driver) driver->SetState(1, false);
    if (target) target->SetState(1, false);
    // The start places are only rough: each piece is put on its nearest node at once, without a
    // slide.
    for (GearPiece& piece : pieces) SnapToGrid(piece, false);
}

// ---- geometry ----

GearPiece* CSpriteOnTheWay_4::PieceOf(const CWorldObject* object) {
    for (GearPiece& piece : pieces)
        if (object && piece.object == object) return &piece;
    return nullptr;
}

// Looks for the node nearest to the piece's corner, not its position. With origin (100, 100),
// steps of 50 and pivot (25, 25), a piece at (190, 130) has its corner at (165, 105); node (150,
// 100) is nearest, so without an offset it lands at (175, 125). With store set only the goal is
// written and the piece stays where it is.
void CSpriteOnTheWay_4::SnapToGrid(GearPiece& piece, bool store) {
    const engVector pivot = GearPivot(*piece.object);
    const engVector corner = *piece.object->GetPosition() - pivot;
    const engVector origin = addParams.vec_val3, step = addParams.vec_val4;
    engVector node;
    float best = kGearFarAway;
    const int columns = GearNodeCount(addParams.vec_val5.x), rows = GearNodeCount(addParams.vec_val5.y);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const engVector at{origin.x + static_cast<float>(i) * step.x, origin.y + static_cast<float>(j) * step.y};
            const float distance = (at - corner).Length();
            // The strict comparison keeps the first node found on a tie, and a node 9999 or more
            // away is not taken.
            if (distance < best) {
                best = distance;
                node = at;
            }
        }
    engVector delta;
    if (const std::optional<std::string> text = GetCurrentUnregisteredStateParams(piece.object, "mg_delta"))
        delta = GearDelta(*text);
    const engVector destination = node + pivot + delta;
    if (store) *piece.object->GetBasePosition() = destination;
    else piece.object->SetPosition(destination.x, destination.y);
}

// The whole piece must fit, reaching its pivot's length to both sides: with limits 0 and 400 and a
// pivot of 32, x may run from 32 to 368.
bool CSpriteOnTheWay_4::IsInsideArea(const GearPiece& piece, const engVector& at) const {
    const engVector pivot = GearPivot(*piece.object);
    const engVector low = addParams.vec_val1, high = addParams.vec_val2;
    return low.x <= at.x - pivot.x && at.x + pivot.x <= high.x && low.y <= at.y - pivot.y && at.y + pivot.y <= high.y;
}

// Tests the piece as if it stood at the proposed place, with the others where they are now. The
// driver and the target block as well; a missing one blocks nothing.
bool CSpriteOnTheWay_4::IsPlaceFree(const GearPiece& piece, const engVector& at) const {
    auto overlaps = [&](CWorldObject* other) {
        return other && other != piece.object && TestObjectsOverlap(piece.object, other, at, *other->GetPosition());
    };
    for (const GearPiece& other : pieces)
        if (overlaps(other.object)) return false;
    return !overlaps(driver) && !overlaps(target);
}

bool CSpriteOnTheWay_4::GearsTouch(CWorldObject* a, CWorldObject* b) {
    if (!a || !b) return false;
    // Pivot x serves as the gear's radius: radii 32 and 40 touch at distance 71 but not at 72.
    const float reach = GearPivot(*a).x + GearPivot(*b).x;
    return (*a->GetPosition() - *b->GetPosition()).Length() < reach;
}

// Follows the contacts depth first from the given gear. Each gear is entered before its neighbours
// are looked at, so a ring of gears cannot recurse for ever. Blockers are passed over.
void CSpriteOnTheWay_4::BuildChain(CWorldObject* gear) {
    chain.push_back(gear);
    for (GearPiece& piece : pieces) {
        if (!piece.gear || std::find(chain.begin(), chain.end(), piece.object) != chain.end()) continue;
        if (GearsTouch(piece.object, gear)) BuildChain(piece.object);
    }
}

void CSpriteOnTheWay_4::TurnGears(float dt) {
    if (!driver || !target) return;
    chain.clear();
    BuildChain(driver);
    // A contact made during a drag or slide does not win; it is noticed once the piece has come to
    // rest and the phase is waiting again.
    if (phase == kWaiting)
        for (CWorldObject* gear : chain)
            if (GearsTouch(target, gear)) {
                phase = kFinishing;
                finishClock = 0.0f;
                break;
            }
    if (phase == kFinishing) chain.push_back(target);
    // A target that is also a piece may already end the chain; without this it would turn twice in
    // one step.
    chain.erase(std::unique(chain.begin(), chain.end()), chain.end());
    const float turn = NumberOf(addParams.value6) * dt;
    for (size_t k = 0; k < chain.size(); ++k) {
        CWorldObject* gear = chain[k];
        // The direction follows the place in the chain: the driver at 0 turns by -turn, the next
        // by +turn. A speed of 2 with dt 0.05 gives 0.1 radians.
        gear->SetRotationWrapped(gear->GetRotation() + (k % 2 == 0 ? -turn : turn));
    }
    chain.clear();
}

// ---- the frame ----

void CSpriteOnTheWay_4::DragStep(const PointerFrame& pointer) {
    if (!pointer.held) {
        SnapToGrid(*dragged, true);
        phase = kSliding;
        return;
    }
    if (pointer.at == lastPointer) return;
    const float limit = std::fabs(NumberOf(addParams.value2));
    // The step is limited on each axis: with a limit of 10, a pointer jump of 35 moves the piece
    // by 10 and the rest is dropped, since lastPointer takes the full position. The limit's fabs
    // keeps the lower bound of clamp below the upper.
    const engVector d{std::clamp(pointer.at.x - lastPointer.x, -limit, limit),
                      std::clamp(pointer.at.y - lastPointer.y, -limit, limit)};
    engVector next = *dragged->object->GetPosition();
    if (!dragged->alongX) {
        next.y += d.y;
    } else if (!dragged->alongY) {
        next.x += d.x;
    } else {
        // A piece free on both axes still moves along just one a drag, chosen at the first
        // movement: (3, -5) picks y, and so does a tie. The next pick-up clears the choice.
        if (axisLock == 0) axisLock = std::fabs(d.y) < std::fabs(d.x) ? -1 : 1;
        if (axisLock < 0) next.x += d.x;
        else next.y += d.y;
    }
    lastPointer = pointer.at;
    // A refused step leaves the piece in place; it is not shortened to fit.
    if (IsInsideArea(*dragged, next) && IsPlaceFree(*dragged, next)) dragged->object->SetPosition(next.x, next.y);
}

void CSpriteOnTheWay_4::SlideStep() {
    engVector at = *dragged->object->GetPosition();
    const bool moving = MoveTowards(at, *dragged->object->GetBasePosition(), NumberOf(addParams.value7));
    dragged->object->SetPosition(at.x, at.y);
    // mend: a speed of 0 never arrives and one below 0 slides away for ever, the game taking no click
    // meanwhile: the piece is set on its node.
    if (moving && NumberOf(addParams.value7) > 0) return;
    // Arriving also ends here, so the piece rests exactly on its goal.
    const engVector node = *dragged->object->GetBasePosition();
    dragged->object->SetPosition(node.x, node.y);
    dragged = nullptr;
    phase = kWaiting;
}

void CSpriteOnTheWay_4::SkipSlideStep() {
    const float speed = NumberOf(skipParams.value);
    bool moving = false;
    for (GearPiece& piece : pieces) {
        engVector at = *piece.object->GetPosition();
        const engVector goal = *piece.object->GetBasePosition();
        // mend: a speed of 0 or below would never arrive, and the skip waits on it: the piece is set
        // on its point.
        if (speed > 0 && MoveTowards(at, goal, speed)) moving = true;
        else at = goal;
        piece.object->SetPosition(at.x, at.y);
    }
    // Waits for the slowest piece. The finishing run then starts without testing whether the gears
    // touch, so the skip's win does not depend on the chain.
    if (moving) return;
    phase = kFinishing;
    finishClock = 0.0f;
}

void CSpriteOnTheWay_4::FinishStep(float dt) {
    finishClock += dt;
    // The time must be exceeded, not just reached; at 0 the first step with a positive dt is
    // enough.
    if (!(finishClock > NumberOf(addParams.value5))) return;
    MoveFinalObjectOnce();
    phase = kSolved;
}

void CSpriteOnTheWay_4::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    pointerAt = pointer.at;
    // Runs before the switch, so a chain completed now goes straight to FinishStep and no piece
    // can be picked up in that update.
    TurnGears(dt);
    switch (phase) {
        case kWaiting:
            // Asks for held, not for a fresh press, so a pointer that moves onto a piece with the
            // button down picks it up too.
            if (GearPiece* piece = PieceOf(pointer.under); piece && pointer.held && !pointer.overInterface) {
                dragged = piece;
                axisLock = 0;
                lastPointer = pointer.at;
                phase = kDragging;
            }
            break;
        case kDragging:
            DragStep(pointer);
            break;
        case kSliding:
            SlideStep();
            break;
        case kSkipSlide:
            SkipSlideStep();
            break;
        case kFinishing:
            FinishStep(dt);
            break;
        default:
            break;
    }
}

bool CSpriteOnTheWay_4::Skip() {
    if (skipParams.points.size() != pieces.size()) {
        // Nothing changes: the game goes on as the player left it.
        NoteMissingData("the skip's points do not match the pieces");
        return true;
    }
    // These goals are object positions used as given, without snapping to the grid.
    for (size_t i = 0; i < pieces.size(); ++i) *pieces[i].object->GetBasePosition() = skipParams.points[i];
    // Cleared together with the phase change, because DragStep and SlideStep use dragged without
    // testing it.
    dragged = nullptr;
    phase = kSkipSlide;
    return false;
}

// ---- drawing ----

void CSpriteOnTheWay_4::RenderInterface() {
    SetMiniGame::RenderInterface();
    if (!debug) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    const engVector at = pointerAt;
    char text[64];
    std::snprintf(text, sizeof text, "Mouse: %f, %f", at.x, at.y);
    font->Render(at.x, at.y, 0, std::string_view(text));
    const int columns = GearNodeCount(addParams.vec_val5.x), rows = GearNodeCount(addParams.vec_val5.y);
    // The dots are the nodes SnapToGrid compares with a piece's corner, so a resting piece has its
    // position a pivot away from its dot, plus its offset.
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            RenderFilledCircle(addParams.vec_val3.x + static_cast<float>(i) * addParams.vec_val4.x,
                               addParams.vec_val3.y + static_cast<float>(j) * addParams.vec_val4.y, 3, kGearNodeColour,
                               10);
}

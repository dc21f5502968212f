/*
 * Runs a button-driven walk over a graph of nodes as a set of phases that UpdateGame steps once a
 * frame. InitGame gathers the objects, nodes and rails; a click in the waiting phase either picks
 * a mechanism or fixes `targetPoint`, and StepMoving then carries `dragged` there in short slices.
 * Each slice tests obstacles first, then targets, then rails, because a blocked slice puts the
 * object back before the rest looks at its place. ArriveMove ends a move and returns to waiting or
 * goes on to the win. Saving and the skip button first bring a move under way to its end.
 */
#include "minigames/set_d/LabirintAndCogwheels2.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "game/FindObject.h"
#include "gui/GuiHost.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr uint32_t kCogwheels2White = 0xFFFFFFFF;
constexpr uint32_t kCogwheels2RailColour = 0xFF00FF00;
constexpr uint32_t kCogwheels2MechanismColour = 0xFF0099FF;
constexpr uint32_t kCogwheels2HomeColour = 0xFFFF0000;
constexpr int kCogwheels2CircleSegments = 10;
constexpr int kCogwheels2Centred = 2;
const char* const kCogwheels2Root = "Serialize";

// The point (0, 0) stands for "no place restored", the value `restorePoint` has until a state is
// loaded and again after a reset.
bool Cogwheels2IsZero(const engVector& p) { return p.x == 0.0f && p.y == 0.0f; }

// Screen coordinates: y grows downward, so up is (0, -1). Any value other than left, right and up
// is taken as down.
engVector Cogwheels2DirectionVector(int direction) {
    switch (direction) {
        case CLabirintAndCogwheels2::kLeft: return {-1.0f, 0.0f};
        case CLabirintAndCogwheels2::kRight: return {1.0f, 0.0f};
        case CLabirintAndCogwheels2::kUp: return {0.0f, -1.0f};
        default: return {0.0f, 1.0f};
    }
}

// Null when the group, its name or the object is absent. StepWaiting compares buttons with a
// clicked object that is never null, so a missing button simply never matches.
CWorldObject* Cogwheels2ButtonOf(CLabirintAndCogwheels2& game, const char* group) {
    TParam found;
    if (!CBaseGame::FindParamGroup(game.behavior.params, group, found) || found.value.empty()) return nullptr;
    return GetWorldObjectRegistry().FindObjectInGame(found.value, &game);
}
}  // namespace

// Everything that points at objects is emptied before it is read again, so a second set-up cannot
// keep a pointer from the first. `skipPaths` is the exception and is filled once per name.
void CLabirintAndCogwheels2::InitGame() {
    BeginSetUp();
    dragged = nullptr;
    selected = nullptr;
    labyrinth = nullptr;
    currentRail = nullptr;
    rails.clear();
    obstacles.clear();
    targets.clear();
    mechanisms.clear();
    newMech = TParam{};
    skipGroup = TParam{};
    FindParamGroup(behavior.params, "new_mech", newMech);
    FindParamGroup(behavior.params, "skip_param", skipGroup);
    for (const TParam& path : skipGroup.params) {
        // A name already in the map keeps its queue, whether it came from an earlier set-up or
        // from an earlier entry of this list; a repeated name therefore adds no points.
        if (skipPaths.count(path.value)) continue;
        std::deque<engVector>& queue = skipPaths[path.value];
        for (const engVector& point : path.points) queue.push_back({CoordinateOf(point.x), CoordinateOf(point.y)});
    }
    mainGroup = TParam{};
    mainName.clear();
    if (FindParamGroup(behavior.params, "main_obj_name", mainGroup)) {
        mainName = mainGroup.value;
        speed = NumberOf(mainGroup.value2);
        if (!IsMechanismVariant())
            selected = mainName.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(mainName, this);
        else
            ReadMechanisms();
        if (selected && !Cogwheels2IsZero(restorePoint)) selected->SetPosition(restorePoint.x, restorePoint.y);
        CollectObstacles(mainGroup.value4);
    }
    if (!mainGroup.value7.empty())
        if (CWorldObject* chosen = FindObject(mainGroup.value7)) {
            // The object named here takes the place of any selection made above, and it gets state
            // 2, the same state StepWaiting gives a mechanism when it is clicked.
            selected = chosen;
            selected->SetState(2, false);
        }
    CollectTargets();
    leftButton = Cogwheels2ButtonOf(*this, "btn_left_id");
    rightButton = Cogwheels2ButtonOf(*this, "btn_right_id");
    upButton = Cogwheels2ButtonOf(*this, "btn_up_id");
    downButton = Cogwheels2ButtonOf(*this, "btn_down_id");
    ReadNaviNodes();
    ReadRails();
}

void CLabirintAndCogwheels2::OnReset() {
    CLabirintAndCogwheels::OnReset();
    selected = nullptr;
    leftButton = rightButton = upButton = downButton = nullptr;
    mechanisms.clear();
}

void CLabirintAndCogwheels2::OnBeforeReset() {
    targetPoint = {};
    restorePoint = {};
}

// Names and homes are paired by index, so lists of different length are not read at all. A name
// without an object is skipped, which means an index into `mechanisms` need not match one into
// `newMech`.
void CLabirintAndCogwheels2::ReadMechanisms() {
    if (newMech.actions.size() != newMech.points.size()) return;
    for (size_t i = 0; i < newMech.actions.size(); ++i) {
        const std::string& name = newMech.actions[i];
        CWorldObject* mechanism = name.empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(name, this);
        if (!mechanism) continue;
        mechanism->SetState(1, false);
        // The home is kept as the mechanism's own base position, so CheckSolved needs no index
        // back into the data. The window offset puts it in the same space as the nodes.
        const engVector home = newMech.points[i];
        *mechanism->GetBasePosition() = {CoordinateOf(home.x) + windowOffset.x,
                                         CoordinateOf(home.y) + windowOffset.y};
        mechanisms.push_back(mechanism);
    }
}

void CLabirintAndCogwheels2::ReadNaviNodes() {
    // The graph is read anew at each set-up from the same data, so it comes out as it was.
    naviNodes.clear();
    for (const TParam& entry : behavior.params2) {
        // Text that is not a number reads as id 0. A repeated id finds the node already made, and
        // its place is overwritten by the later entry.
        const int id = std::atoi(entry.value.c_str());
        TNaviNode& node = naviNodes[id];
        node.id = id;
        // The nodes lie where the game's window puts its data (the start entry's offset).
        node.x = CoordinateOf(entry.vec_val1.x) + windowOffset.x;
        node.y = CoordinateOf(entry.vec_val1.y) + windowOffset.y;
        // Blanks are removed before the cut, so "1 | 2" reads like "1|2". The character is taken
        // as unsigned because isspace is undefined for negative values other than EOF.
        std::string links = entry.value2;
        links.erase(std::remove_if(links.begin(), links.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
                    links.end());
        AppendIntsOfTexts({links}, node.links);
        if (node.links.size() > kMostLinks) node.links.resize(kMostLinks);
    }
}

const TNaviNode* CLabirintAndCogwheels2::FindNearestNaviNode(const engVector& point) const {
    const TNaviNode* nearest = nullptr;
    float best = kNearestNodeRange;
    for (const auto& [id, node] : naviNodes) {
        const float dx = node.x - point.x, dy = node.y - point.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance <= best) {
            best = distance;
            nearest = &node;
        }
    }
    return nearest;
}

// The search starts from the node nearest the object, not from a remembered one, so it also works
// from a place between nodes. Links are tried in data order and the first that fits wins, even if
// a later one points more exactly that way; links to unknown ids are passed over.
const TNaviNode* CLabirintAndCogwheels2::FindNaviNeighbour(const engVector& point, int way) const {
    const TNaviNode* nearest = FindNearestNaviNode(point);
    if (!nearest || nearest->links.empty()) return nullptr;
    const engVector towards = Cogwheels2DirectionVector(way);
    for (int link : nearest->links) {
        const auto found = naviNodes.find(link);
        if (found == naviNodes.end()) continue;
        const engVector along{found->second.x - nearest->x, found->second.y - nearest->y};
        // With right pressed, a neighbour 100 across and 50 down lies about 27 degrees off and is
        // taken; one 50 across and 80 down lies about 58 degrees off and is not.
        if (AngleBetween(towards, along) < kQuarterTurn) return &found->second;
    }
    return nullptr;
}

// The comparison is exact, without a tolerance: a mechanism that stands even slightly off the node
// does not occupy it.
CWorldObject* CLabirintAndCogwheels2::FindMechanismAt(const TNaviNode& node) const {
    for (CWorldObject* mechanism : mechanisms) {
        const engVector at = *mechanism->GetPosition();
        if (at.x == node.x && at.y == node.y) return mechanism;
    }
    return nullptr;
}

// Besides answering, this refreshes the placed flag and indicator of each mechanism. That is why
// the loop runs on after the first one out of place instead of returning at once.
bool CLabirintAndCogwheels2::CheckSolved() {
    if (!IsMechanismVariant()) return AllTargetsReached();
    const float tolerance = NumberOf(newMech.value2);
    bool all = true;
    for (size_t i = 0; i < mechanisms.size(); ++i) {
        CWorldObject* mechanism = mechanisms[i];
        const std::optional<std::string> name = GetCurrentUnregisteredStateParams(mechanism, "mg_indicator");
        CWorldObject* indicator =
            name && !name->empty() ? GetWorldObjectRegistry().FindObjectInGame(*name, this) : nullptr;
        const engVector at = *mechanism->GetPosition(), home = *mechanism->GetBasePosition();
        const float dx = at.x - home.x, dy = at.y - home.y;
        // The edge counts as placed: with a tolerance of 5, a mechanism 3 across and 4 down from
        // its home is at distance 5 and passes.
        const bool placed = std::sqrt(dx * dx + dy * dy) <= tolerance;
        SetPlacedFlag(mechanism, placed);
        if (!placed) all = false;
        if (indicator) indicator->SetState(placed ? 1 : 0, false);
    }
    return all;
}

// A click on a mechanism changes the selection and ends there, so it is never also read as a
// button. A second click on the selected one drops the selection. A button does nothing without a
// selection, without a node that way, or, in the mechanism variant, when another mechanism stands
// on that node.
void CLabirintAndCogwheels2::StepWaiting(const PointerFrame& pointer) {
    if (!pointer.pressed || !pointer.under) return;
    CWorldObject* clicked = pointer.under;
    if (IsMechanismVariant() &&
        std::find(newMech.actions.begin(), newMech.actions.end(), clicked->GetName()) != newMech.actions.end()) {
        if (clicked == selected) {
            clicked->SetState(1, false);
            selected = nullptr;
            CheckSolved();
        } else {
            if (selected) selected->SetState(1, false);
            selected = clicked;
            // The result is not used: the call is for the flags and indicators. It runs while the
            // clicked mechanism is still in its earlier state, and "mg_indicator" is read from the
            // current state.
            CheckSolved();
            clicked->SetState(2, false);
        }
        return;
    }
    if (!selected) return;
    int way;
    if (clicked == leftButton) way = kLeft;
    else if (clicked == rightButton) way = kRight;
    else if (clicked == upButton) way = kUp;
    else if (clicked == downButton) way = kDown;
    else return;
    direction = way;
    const TNaviNode* node = FindNaviNeighbour(*selected->GetPosition(), way);
    if (!node) return;
    if (IsMechanismVariant() && FindMechanismAt(*node)) return;
    dragged = selected;
    // Kept as the place an obstacle sends the object back to; StepSlice copies it into
    // `targetPoint`.
    startPoint = *selected->GetPosition();
    targetPoint = {node->x, node->y};
    phase = kMoving;
}

// Mechanisms are judged here, when a move ends. In the other variant the targets are judged in
// StepSlice as the object passes over them, so an arrival there just returns to waiting.
void CLabirintAndCogwheels2::ArriveMove() {
    if (IsMechanismVariant() && CheckSolved()) {
        phase = kWin;
        return;
    }
    phase = kWaiting;
    dragged = nullptr;
    currentRail = nullptr;
    StopRailSound();
}

// A true result drops the rest of the frame's time. That happens on arrival, on a win, and when an
// obstacle blocks the slice; the way back then begins with the next frame.
bool CLabirintAndCogwheels2::StepSlice(float slice) {
    const engVector old = *dragged->GetPosition();
    engVector at = old;
    const bool underWay = MoveTowards(at, targetPoint, speed, &slice);
    dragged->SetPosition(at.x, at.y);
    if (at.x != old.x || at.y != old.y) PlayMoveSound();
    bool blocked = false;
    for (CWorldObject* obstacle : obstacles)
        if (obstacle && IsOverPicture(obstacle, *dragged->GetPosition(), true, obstacle->pivot)) {
            dragged->SetPosition(old.x, old.y);
            // Back to the node it came from.
            targetPoint = startPoint;
            blocked = true;
            break;
        }
    // At most one target is moved on per slice, the first in the list that lies under the object.
    // A frame made of several slices can therefore move the same target on more than once, and a
    // win can come in the middle of a move.
    for (CWorldObject* target : targets) {
        if (!target || !IsOverPicture(target, *dragged->GetPosition(), false)) continue;
        target->IterateState(-1, false);
        if (CheckSolved()) {
            phase = kWin;
            return true;
        }
        break;
    }
    if (blocked) return true;
    const engVector now = *dragged->GetPosition();
    if (!currentRail) {
        TRail* rail = FindRailAt(now.x, now.y);
        const bool acrossMove = direction == kLeft || direction == kRight;
        // A rail that merely crosses the path is not entered: a horizontal rail needs a left or
        // right move, a vertical one an up or down move.
        if (rail && rail->horizontal == acrossMove) EnterRail(rail, now, kRailCentreRange);
    }
    if (currentRail) {
        // Only the distance along the rail's axis counts here. With the centre at x 200 and a
        // half-length of 30, x 225 still turns the wheels, while x 231 is past the end and snaps
        // them.
        const float along = currentRail->horizontal ? std::fabs(now.x - currentRail->centreX)
                                                    : std::fabs(now.y - currentRail->centreY);
        if (along <= currentRail->halfLength) {
            PlayRailSound();
            TurnRailWheels(now);
        } else {
            SnapRailWheels();
        }
    }
    if (underWay) return false;
    ArriveMove();
    return true;
}

void CLabirintAndCogwheels2::StepMoving(float dt) {
    if (!dragged) {
        phase = kWaiting;
        return;
    }
    float left = dt;
    while (left > 0.0f && phase == kMoving && dragged) {
        const float slice = std::min(kSlice, left);
        left -= slice;
        if (StepSlice(slice)) return;
    }
}

// Each named object heads for the front point of its queue, which is dropped once reached. Names
// without an object and empty queues are passed over, so they do not hold up the end.
void CLabirintAndCogwheels2::StepSkipAnimation() {
    bool allArrived = true;
    for (auto& [name, queue] : skipPaths) {
        CWorldObject* object = FindObject(name);
        if (!object || queue.empty()) continue;
        engVector at = *object->GetPosition();
        if (MoveTowards(at, queue.front(), kSkipSpeed)) allArrived = false;
        else queue.pop_front();
        object->SetPosition(at.x, at.y);
    }
    if (allArrived) phase = kSolved;
}

void CLabirintAndCogwheels2::UpdateGame(float dt) {
    const PointerFrame pointer = ReadPointer();
    switch (phase) {
        case kWaiting: StepWaiting(pointer); break;
        case kMoving: StepMoving(dt); break;
        case kWin:
            // No wait: the first frame of the phase goes on to the solved one.
            winDelay += dt;
            phase = kSolved;
            break;
        case kSolved: StepSolved(); break;
        case kSkipAnimation: StepSkipAnimation(); break;
        default: break;
    }
}

// Later calls change nothing, so an animation under way is not restarted. The flag and the phase
// are set after the reset, so nothing the reset does to them remains.
bool CLabirintAndCogwheels2::Skip() {
    if (skipStarted) return true;
    PuzzleBase::Reset();
    skipStarted = true;
    phase = kSkipAnimation;
    // Answered: once the animation has ended the game, its end passes whatever its objects show.
    skipAnswered = true;
    return true;
}

void CLabirintAndCogwheels2::FinishMoveInHand() {
    // The engine's frame time becomes one slice, the time the loop runs the move in.
    if (Engine* engine = GetCoreEngine()) engine->Timer_SetDelta(kSlice, 0);
    // Each pass runs exactly one slice, and the loop ends as soon as the phase changes. An
    // obstacle met on the way still turns the move back, so it may end at its start.
    for (int i = 0; i < kLongestFinish && phase == kMoving; ++i) StepMoving(kSlice);
    if (phase != kMoving) return;
    if (dragged) dragged->SetPosition(targetPoint.x, targetPoint.y);
    ArriveMove();
}

void CLabirintAndCogwheels2::UpdateSkipButton() { FinishMoveInHand(); }

std::optional<std::string> CLabirintAndCogwheels2::SaveState() {
    if (dragged) dragged->SetPosition(targetPoint.x, targetPoint.y);
    // Taken before the move is finished, because an obstacle hit during the finish would replace
    // `targetPoint` with the start of the move.
    const engVector saved = targetPoint;
    FinishMoveInHand();
    return SavePoints({saved});
}

// Text that cannot be read leaves the places untouched and returns false. A text with a number of
// points other than one is accepted but restores nothing.
bool CLabirintAndCogwheels2::LoadState(const std::string& text) {
    std::vector<engVector> points;
    if (!LoadPoints(text, points)) return false;
    if (points.size() == 1) {
        restorePoint = {CoordinateOf(points[0].x), CoordinateOf(points[0].y)};
        // The node the last move reached is where the game stands again, and what a save before
        // the next move writes back: a second restore does not lose the place.
        targetPoint = restorePoint;
    }
    return true;
}

void CLabirintAndCogwheels2::RenderDeveloperOverlay() {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    char label[16];
    // The label's 16 characters are enough for any 32-bit id. Without the font the nodes are still
    // drawn as circles.
    for (const auto& [id, node] : naviNodes) {
        if (font) {
            std::snprintf(label, sizeof label, "%d", id);
            font->Render(node.x, node.y, kCogwheels2Centred, std::string_view(label));
        }
        RenderFilledCircle(node.x, node.y, 3.0f, kCogwheels2White, kCogwheels2CircleSegments);
    }
    for (const TRail& rail : rails)
        RenderFilledCircle(rail.centreX, rail.centreY, rail.halfLength, kCogwheels2RailColour, kCogwheels2CircleSegments);
    if (!IsMechanismVariant()) return;
    const float tolerance = NumberOf(newMech.value2);
    for (CWorldObject* mechanism : mechanisms) {
        const engVector at = *mechanism->GetPosition(), home = *mechanism->GetBasePosition();
        // The radius is the tolerance, so a mechanism counts as placed when the centre of its home
        // mark lies within this circle.
        RenderFilledCircle(at.x, at.y, tolerance, kCogwheels2MechanismColour, kCogwheels2CircleSegments);
        RenderFilledCircle(home.x, home.y, 5.0f, kCogwheels2HomeColour, kCogwheels2CircleSegments);
    }
}

void CLabirintAndCogwheels2::RenderInterface() {
    // The game's own interface is drawn first, so the overlay lies on top of it.
    CFindObject::RenderInterface();
    if (GetGuiHost().CheatMode() && MiniGameDeveloperDisplay()) RenderDeveloperOverlay();
}

/*
 * Moves a player object from node to node as arrows are clicked, drawing a trail behind it and
 * testing it against walls, trail and targets. UpdateGame runs the phases: a click in the waiting
 * phase starts a move, and each moving step either loses, goes on, or returns to waiting on
 * arrival. FindNode does the node search for both NextNode, which uses the node up, and PeekNode,
 * which only looks. A trail segment is started with a move, grows with it and is stored when it
 * ends. Skip sets the game up afresh and replays a route from the data through queued moves.
 */
#include "minigames/set_a/OneStrokeLabyrinth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/PlaneGeometry.h"
#include "core/RotatedSpriteOverlap.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "core/MediaServices.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kOneLabyMoveEasing = 20;  // "ease_inOutSin"
constexpr int kOneLabyReplayEasing = 1;
constexpr int kOneLabyDefaultMoveMs = 1000;
constexpr float kOneLabyPi = 3.1415927f;
constexpr uint32_t kOneLabyNodeColour = 0xFFFF0000;

// Stands for "no node" as a return value, so the point 0,0 cannot serve as a node.
const engVector kOneLabyNoNode{0.0f, 0.0f};

// The picture the touch tests use: the player's second-state picture, else the state's mask or
// its sprite.
Sprite* OneLabyPicture(CWorldObject* object, bool isPlayer) {
    if (!object || !object->GetCurrentState()) return nullptr;
    if (isPlayer) {
        const CWorldObject::StateView view = object->LookUpState();
        return view.rt ? view.rt->secondSprite : nullptr;
    }
    return object->GetMaskOrMainSprite();
}

// Changes the sprite itself, not a segment, so the width has to be set again before each test and
// each drawing.
void OneLabySetWidth(Sprite* sprite, float width) {
    if (sprite) sprite->SetTextureRect(sprite->texX, sprite->texY, width, sprite->height);
}

}  // namespace

COneLaby::~COneLaby() { Clear(); }

// Forgets the objects without destroying them. The phase and replayIndex are not touched, so
// callers set these themselves.
void COneLaby::Clear() {
    finishedSegments.clear();
    currentSegment.reset();
    player = pathObject = walls = nullptr;
    nodes.clear();
    targets.clear();
    lastDirection = {};
}

// Null without location resources or a sprite name; the game then runs without a trail, as
// StartSegment starts nothing.
Sprite* COneLaby::TrailSprite() const {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    return resources && !addParams.value7.empty() ? resources->GetSprite(addParams.value7.c_str()) : nullptr;
}

int COneLaby::MoveMs() const {
    return addParams.value5.empty() ? kOneLabyDefaultMoveMs : static_cast<int>(NumberOf(addParams.value5));
}

void COneLaby::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    Clear();
    addParams = soundParams = playerParams = pathParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Player", playerParams);
    FindParamGroup(behavior.params, "Path", pathParams);
    KeepLoseDialog(dialog, addParams.value, RestartAfterLoseDialog);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    player = registry.FindObjectInGame(playerParams.value, this);
    if (player) {
        player->SetState(1, false);
        player->StopAllTweens(false);
        player->SetPosition(playerParams.vec_val1.x, playerParams.vec_val1.y);
    }
    pathObject = registry.FindObjectInGame(pathParams.value, this);
    walls = registry.FindObjectInGame(pathParams.value2, this);
    if (pathObject) pathObject->SetState(1, false);
    if (walls) walls->SetState(1, false);
    for (const std::string& name : pathParams.actions)
        if (CWorldObject* target = registry.FindObjectInGame(name, this)) {
            target->SetState(1, false);
            targets.push_back(target);
        }
    // An entry such as "door|2" puts the object "door" into state 2. A state text that is no
    // number gives state 0, as atoi does.
    for (const std::string& entry : pathParams.actions2) {
        std::vector<std::string> parts;
        SplitAndTrimString(parts, entry, "|", true);
        // An entry without "|" and a state names no state: it is passed over.
        if (parts.size() < 2) continue;
        if (CWorldObject* object = registry.FindObjectInGame(TrimWhiteSpace(parts[0]), this)) {
            object->SetState(std::atoi(TrimWhiteSpace(parts[1]).c_str()), false);
            object->StopAllTweens(false);
        }
    }
    // Comes after the entries above, so an arrow named in both places ends in state 1. With lists
    // of unequal length the arrows keep their state and place.
    if (!addParams.actions.empty() && addParams.actions.size() == addParams.points2.size())
        for (size_t i = 0; i < addParams.actions.size(); ++i)
            if (CWorldObject* arrow = registry.FindObjectInGame(addParams.actions[i], this)) {
                arrow->SetState(1, false);
                arrow->StopAllTweens(false);
                arrow->SetPosition(addParams.points2[i].x, addParams.points2[i].y);
            }
    // A copy, since NextNode erases from it; the list in playerParams stays whole.
    nodes = playerParams.points;
}

// Finds the nearest node straight ahead along one axis. The coordinates are compared exactly, so a
// node must share the player's x or y to the last bit, and a diagonal or zero direction finds
// nothing. From 100,100 with direction 1,0 and nodes at x 300 and x 200, the first is held, then
// replaced by the one at 200.
std::optional<engVector> COneLaby::FindNode(const engVector& d, engVector* unit) const {
    if (!player) return std::nullopt;
    const engVector p = *player->GetPosition();
    engVector result = kOneLabyNoNode;
    for (const engVector& n : nodes) {
        bool candidate = false, nearer = false;
        if (d.x == 0.0f && n.x == p.x && ((d.y > 0.0f && n.y > p.y) || (d.y < 0.0f && n.y < p.y))) {
            candidate = true;
            nearer = d.y > 0.0f ? result.y < n.y : result.y > n.y;
        } else if (d.y == 0.0f && n.y == p.y && ((d.x > 0.0f && n.x > p.x) || (d.x < 0.0f && n.x < p.x))) {
            candidate = true;
            nearer = d.x > 0.0f ? result.x < n.x : result.x > n.x;
        }
        // A held result that lies nearer along the axis stays; equally near, the later node wins.
        if (candidate && (result == kOneLabyNoNode || !nearer)) result = n;
    }
    if (result == kOneLabyNoNode) return std::nullopt;
    const engVector u = (result - p).Normalize();
    // With "value4" empty, turning straight back is refused: after a move along 1,0 a node found
    // along -1,0 counts as none. Before the first move lastDirection is 0,0, which matches no unit
    // vector.
    if (pathParams.value4.empty() && lastDirection == engVector{-u.x, -u.y}) return std::nullopt;
    if (unit) *unit = u;
    return result;
}

engVector COneLaby::NextNode(const engVector& direction) {
    engVector unit;
    const std::optional<engVector> found = FindNode(direction, &unit);
    if (!found) return kOneLabyNoNode;
    // Only in this mode are the direction remembered and the node removed, so it cannot be a
    // destination twice. With "value4" set, nodes stay and the player may go back.
    if (pathParams.value4.empty()) {
        lastDirection = unit;
        if (auto at = std::find(nodes.begin(), nodes.end(), *found); at != nodes.end()) nodes.erase(at);
    }
    return *found;
}

engVector COneLaby::PeekNode(const engVector& direction) const {
    return FindNode(direction, nullptr).value_or(kOneLabyNoNode);
}

// Takes the places as arguments, so the caller decides where the two objects are tested. A missing
// object or picture counts as no touch, which is how a game without walls works.
bool COneLaby::TestOverlap(CWorldObject* a, CWorldObject* b, const engVector& atA, const engVector& atB) const {
    Sprite* pictureA = OneLabyPicture(a, a == player);
    Sprite* pictureB = OneLabyPicture(b, b == player);
    if (!pictureA || !pictureB) return false;
    // Turns a place into the picture's top left corner: place 200,150 with hot spot 16,16 and
    // pivot 0,0 gives 184,134.
    const engVector cornerA = atA - engVector{pictureA->hotX, pictureA->hotY} - a->pivot;
    const engVector cornerB = atB - engVector{pictureB->hotX, pictureB->hotY} - b->pivot;
    return TestSpritesOverlap(pictureA, cornerA, pictureB, cornerB, 255, 0, 0, false);
}

// With three finished segments the first two are tested; neither the third nor the one still
// growing is.
bool COneLaby::HitsTrail(const engVector& at) const {
    Sprite* picture = OneLabyPicture(player, true);
    if (!picture || finishedSegments.size() < 2) return false;
    // The newest segment meets the player at the corner it just turned: it is not tested.
    for (size_t i = 0; i + 1 < finishedSegments.size(); ++i) {
        const TrailSegment& segment = finishedSegments[i];
        if (!segment.sprite) continue;
        OneLabySetWidth(segment.sprite, segment.length);
        float angle = segment.angle;
        WrapAngle(angle);
        if (TestRotatedSpritesOverlap(picture, at - player->pivot, segment.sprite, segment.start, 255, false, 0.0f, angle,
                                      {}, {}))
            return true;
    }
    return false;
}

// Returns true when the touch loses, not when a target is taken. At most one target is taken a
// call, the first touched in list order.
bool COneLaby::CollectTargets(const engVector& at) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!TestOverlap(player, targets[i], at, *targets[i]->GetPosition())) continue;
        // With "value6" empty the targets must be taken from the end of the list: of A, B and C, C
        // goes first, and touching A or B before it loses. Any text in "value6" allows every
        // order.
        if (i + 1 != targets.size() && playerParams.value6.empty()) return true;
        targets[i]->IterateState(-1, false);
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
        return false;
    }
    return false;
}

void COneLaby::Lose() { ShowResultDialogOrReinit(*this); }

void COneLaby::StartSegment(const engVector& from, const engVector& toward) {
    Sprite* sprite = TrailSprite();
    if (!sprite) return;
    // The vector from - toward points backwards, so half a turn is added to aim the segment at its
    // goal.
    currentSegment = TrailSegment{sprite, from, DirectedAngle(from - toward, {1.0f, 0.0f}) + kOneLabyPi, 1.0f};
}

// Does nothing without a running segment, so callers need not check whether a trail exists.
void COneLaby::FinishSegment(float length) {
    if (!currentSegment) return;
    currentSegment->length = length;
    finishedSegments.push_back(*currentSegment);
    currentSegment.reset();
}

void COneLaby::Win() {
    MoveFinalObjectOnce();
    phase = kWon;
    SetFinished(true);
}

// An arrow's index in "actions" picks its direction in "points". The click is dropped when no node
// lies that way, before anything has moved.
void COneLaby::ClickArrow(const PointerFrame& pointer) {
    if (!pointer.pressed || pointer.overInterface || !pointer.under) return;
    const auto arrow = std::find(addParams.actions.begin(), addParams.actions.end(), pointer.under->GetName());
    if (arrow == addParams.actions.end()) return;
    const long index = arrow - addParams.actions.begin();
    // An arrow without a direction entry is never used.
    if (static_cast<size_t>(index) >= addParams.points.size()) return;
    const engVector dest = NextNode(addParams.points[static_cast<size_t>(index)]);
    if (dest == kOneLabyNoNode) return;
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && !soundParams.value.empty()) sounds->Play(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
    const engVector from = *player->GetPosition();
    *player->GetBasePosition() = dest;
    // The growing trail segment is measured from this point.
    player->SetStartPosition(from);
    StartMoveToTween(player, dest.x, dest.y, MoveMs(), 1, false, 0, kOneLabyMoveEasing);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The arrows get the same duration and easing as the player, so all of them stop together.
    for (const std::string& name : addParams.actions)
        if (CWorldObject* each = registry.FindObjectInGame(name, this))
            StartMoveTween(each, from.x - dest.x, from.y - dest.y, MoveMs(), 1, false, 0, kOneLabyMoveEasing);
    phase = kMoving;
    StartSegment(from, dest);
}

void COneLaby::StepMoving() {
    const engVector at = *player->GetPosition();
    if (currentSegment) currentSegment->length = (player->startPosition - at).Length();
    // The order matters: CollectTargets changes the target list and runs only when neither wall
    // nor trail was hit. The place at stands in for missing walls merely to have something to
    // dereference.
    if (TestOverlap(walls, player, *(walls ? walls->GetPosition() : &at), at) || HitsTrail(at) ||
        CollectTargets(at)) {
        Lose();
        return;
    }
    // The step that took the last target does not lose; the next step's test wins.
    if (targets.empty()) return;
    // Still on the way. The comparison is exact, so it relies on the move ending precisely on its
    // destination.
    if (at != *player->GetBasePosition()) return;
    // On arrival the game goes on if at least one arrow still leads to a node; otherwise the
    // player is stuck with targets left and loses. PeekNode is used so that the test uses up no
    // node.
    for (size_t i = 0; i < addParams.actions.size() && i < addParams.points.size(); ++i)
        if (PeekNode(addParams.points[i]) != kOneLabyNoNode) {
            phase = kWaiting;
            // The stored length is cut by the x of "vec_val4": 200 with a cut of 10 is kept as
            // 190.
            FinishSegment(currentSegment ? currentSegment->length - addParams.vec_val4.x : 0.0f);
            return;
        }
    Lose();
}

void COneLaby::StepReplay() {
    const engVector at = *player->GetPosition();
    if (currentSegment) currentSegment->length = (player->startPosition - at).Length();
    // The result is ignored, so the replay cannot lose, nor are walls and trail tested. It wins
    // when the player has no move left, even with targets remaining.
    CollectTargets(at);
    if (!player->GetCurrentTween()) Win();
}

void COneLaby::UpdateGame(float) {
    const PointerFrame pointer = ReadPointer();
    if (!player) return;
    // Checked before the phase, so taking the last target wins on the next update, in a replay
    // too, even while moves are still queued.
    if (targets.empty()) {
        Win();
        return;
    }
    switch (phase) {
        // The set-up's gate holds the clicks back; a move or the replay runs on.
        case kWaiting:
            if (InputGateOpen()) ClickArrow(pointer);
            break;
        case kMoving: StepMoving(); break;
        case kReplay: StepReplay(); break;
        default: break;
    }
}

bool COneLaby::Skip() {
    // Puts the player, targets and nodes back and empties the trail, so the route starts from the
    // beginning and not from where the player stood.
    InitGame();
    replayIndex = 0;
    if (!player) return false;
    const engVector start = *player->GetPosition();
    const int segmentMs = static_cast<int>(NumberOf(playerParams.value7));
    const std::vector<engVector>& route = playerParams.points2;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // A queued move may end after the game is gone; the callback then finds the token expired and
    // does nothing.
    std::weak_ptr<SetMiniGame*> token = AliveToken();
    for (size_t k = 0; k < route.size(); ++k) {
        // All moves are queued at once and spaced by their delay: with 500 ms a move, the third
        // starts after 1000 ms.
        const int delay = static_cast<int>(k) * segmentMs;
        StartMoveToTween(player, route[k].x, route[k].y, segmentMs, 1, false, delay, kOneLabyReplayEasing,
                         [token](Event*) {
                             if (auto alive = token.lock()) static_cast<COneLaby*>(*alive)->OnReplayStep();
                         });
        for (const std::string& name : addParams.actions)
            if (CWorldObject* arrow = registry.FindObjectInGame(name, this)) {
                // The arrow keeps its offset from the player. With the start at 100,100 and a
                // route point at 300,100, an arrow at 100,60 goes to 300,60.
                const engVector to = *arrow->GetPosition() + (route[k] - start);
                StartMoveToTween(arrow, to.x, to.y, segmentMs, 1, false, delay, kOneLabyReplayEasing);
            }
    }
    phase = kReplay;
    player->SetStartPosition(start);
    if (!route.empty()) StartSegment(start, route.front());
    return false;
}

// Called at the end of each replayed move: closes the segment just travelled and opens the next
// one, if the route goes on.
void COneLaby::OnReplayStep() {
    if (!player) return;
    const std::vector<engVector>& route = playerParams.points2;
    const size_t index = static_cast<size_t>(std::max(replayIndex, 0));
    if (currentSegment) {
        // The length comes from the route point rather than the player's present place, with the
        // same cut as in StepMoving.
        const float length = index < route.size() ? (route[index] - currentSegment->start).Length() - addParams.vec_val4.x
                                                  : currentSegment->length;
        FinishSegment(length);
    }
    // The next segment's move, when one runs: a new segment from this route point toward its target.
    if (index + 1 < route.size() && TrailSprite()) {
        const engVector from = index < route.size() ? route[index] : *player->GetPosition();
        const engVector toward = route[index + 1];
        Sprite* sprite = TrailSprite();
        currentSegment = TrailSegment{sprite, from, DirectedAngle(*player->GetPosition() - toward, {1.0f, 0.0f}) + kOneLabyPi,
                                  1.0f};
        ++replayIndex;
    }
    // The next segment's length is measured from here, so this is needed at each corner.
    player->SetStartPosition(*player->GetPosition());
}

void COneLaby::Render() {
    PuzzleBase::Render();
    RenderTrail();
}

void COneLaby::RenderTrail() {
    // The trail of a won run stays while the won game shows, until its window closes.
    if (!AreConditionsMet() && phase != kWon) return;
    // The game's alpha goes into the top byte over white, so the trail fades with the game: alpha
    // 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(GetGameAlpha()) << 24) | 0x00FFFFFFu;
    auto draw = [&colour](const TrailSegment& segment, float width) {
        if (!segment.sprite) return;
        OneLabySetWidth(segment.sprite, width);
        RenderSprite(segment.sprite, segment.start.x, segment.start.y, segment.angle, 1.0f, 1.0f, &colour);
    };
    if (currentSegment) draw(*currentSegment, currentSegment->length);
    // Finished segments are drawn longer by the y of "vec_val5", while HitsTrail tests them at
    // their stored length: 190 with an addition of 12 shows as 202.
    for (const TrailSegment& segment : finishedSegments) draw(segment, segment.length + addParams.vec_val5.y);
}

void COneLaby::RenderInterface() {
    CFindObject::RenderInterface();
    // Any text in "value6" of "AddParams" shows the nodes. These are the ones left in the list, so
    // used ones vanish when "value4" of "Path" is empty.
    if (!AreConditionsMet() || addParams.value6.empty()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    // Without the font only the coordinate labels are missing; the circles are drawn all the same.
    if (Font* font = resources ? resources->GetFont("fnt_system") : nullptr)
        for (const engVector& node : nodes) font->Render(node.x, node.y, FONT_ALIGN_CENTER, FormatWide(L"%1.f||%1.f", node.x, node.y));
    for (const engVector& node : nodes) RenderFilledCircle(node.x, node.y, 3.0f, kOneLabyNodeColour, 10);
}

/*
 * Lets the player drag rail tiles between nodes, then runs a train along them and compares the ids
 * it passed with the expected ones. UpdateGame drives it by phase: a press picks a tile or sends
 * the train, a drop settles the tile on a node, and a run grows the newest segment until it
 * reaches the target node and looks for the next. FindNextNode chooses each leg from the tile's
 * rotation, and EndRun decides between solved and restart. Skip puts the tiles in their places and
 * sends the train through the same run. The selected, start and target pointers point into the
 * node list and hold just as long as it is not rebuilt.
 */
#include "minigames/set_a/RailTiles.h"

#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kRailTilesDegrees = 3.14159265358979f / 180.0f;
constexpr int kRailTilesEasing = 20;  // ease_inOutSin
constexpr float kRailTilesFarthest = 9999.0f;
constexpr uint32_t kRailTilesNodeColour = 0xFFFF0000u;
constexpr uint32_t kRailTilesRayColour = 0xFFFFFFFFu;
constexpr float kRailTilesNodeRadius = 3.0f;
constexpr int kRailTilesNodeSegments = 10;

// An empty text gives 1000 ms; a fraction is cut off, so 250.7 becomes 250.
int RailTilesDuration(const std::string& text) {
    return text.empty() ? CTrainsMove_4::kDefaultTweenMs : static_cast<int>(SetMiniGame::NumberOf(text));
}

// Angle 0 points up the screen, where y gets smaller: from (100, 800) it ends at (100, 100), and a
// quarter turn clockwise ends at (800, 800).
engVector RailTilesRayEnd(float x, float y, float angle) {
    return {x + CTrainsMove_4::kRayLength * std::sin(angle), y - CTrainsMove_4::kRayLength * std::cos(angle)};
}

// Each raise of a held tile needs one equal lowering, or the tile's layer would drift with every
// drag. A null tile is passed over, which SettleStep relies on.
void RailTilesRaiseZ(CWorldObject* tile, int by) {
    if (tile) tile->SetZOrder(static_cast<int16_t>(tile->GetZOrder() + by));
}

}  // namespace

CTrainsMove_4::CTrainsMove_4() = default;

CTrainsMove_4::~CTrainsMove_4() = default;

void CTrainsMove_4::ClearBoard() {
    nodes.clear();
    segments.clear();
    travelled.clear();
    expected.clear();
    // These point into the node list just emptied, so they must be dropped with it. The restart
    // dialog is kept, since it does not belong to the board.
    selected = startNode = target = nullptr;
    startObject = underCursor = nullptr;
    rail = nullptr;
}

void CTrainsMove_4::InitGame() {
    ClearBoard();
    BeginSetUp();
    phase = kWaiting;
    addParams = soundParams = pathParams = playParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Path", pathParams);
    FindParamGroup(behavior.params, "Play", playParams);
    KeepLoseDialog(restartDialog, addParams.value4, RestartAfterLoseDialog);
    BuildNodes();
}

void CTrainsMove_4::BuildNodes() {
    // Leaving here keeps the start node null, so no train can be sent.
    if (pathParams.actions.size() != pathParams.points.size()) return;
    // Sized once before any pointer to a node is taken; adding nodes later could move them and
    // leave the start node pointer dangling.
    nodes.resize(pathParams.actions.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        TileNode& node = nodes[i];
        const std::string& name = pathParams.actions[i];
        node.x = pathParams.points[i].x;
        node.y = pathParams.points[i].y;
        node.id = static_cast<int>(i);
        node.tile = FindObjectByName(name);
        if (node.tile) {
            node.tile->SetState(1, false);
            node.tile->SetPosition(node.x, node.y);
        }
        // Not movable means that no tile can be dropped here; RunStep also refuses such a node as
        // the next stop unless it is the last expected one.
        if (name == "start" || name == "final") node.movable = false;
        if (name == "start") startNode = &node;
    }
    startObject = FindObject(playParams.value);
    if (startObject) {
        startObject->SetState(1, false);
        startObject->SetPosition(playParams.vec_val1.x, playParams.vec_val1.y);
    }
    rail = pathParams.value.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(pathParams.value);
    expected = RailIds(pathParams.value6);
}

TileNode* CTrainsMove_4::FindNextNode(const TileNode& from, float angle) {
    const engVector start{from.x, from.y};
    const engVector end = RailTilesRayEnd(from.x, from.y, angle);
    std::vector<TileNode*> candidates;
    // The starting node is left out because the ray begins at its centre and would hit it first.
    for (TileNode& node : nodes)
        if (&node != &from && SegmentHitsCircle(start, end, {node.x, node.y}, kRayWidth)) candidates.push_back(&node);
    if (candidates.empty()) return nullptr;
    std::stable_sort(candidates.begin(), candidates.end(), [&start](const TileNode* a, const TileNode* b) {
        return PointDistance(start, {a->x, a->y}) < PointDistance(start, {b->x, b->y});
    });
    // Empty nodes do not stop the train while a tile lies on the ray. With an empty node at 100 px
    // and tiles at 200 and 300, the one at 200 is taken; with all three empty, the train goes
    // through to 300.
    for (TileNode* node : candidates)
        if (node->tile) return node;
    return candidates.back();
}

void CTrainsMove_4::AddSegment(const TileNode& from, const TileNode& to) {
    RailSegment segment;
    segment.x = from.x;
    segment.y = from.y;
    segment.rotation = RailAngle(from.x, from.y, to.x, to.y) + 3.14159265358979f;
    // The length the segment grows to in RunStep: from (100, 100) to (400, 500) it is 500.
    segment.fullLength = PointDistance({from.x, from.y}, {to.x, to.y});
    segments.push_back(segment);
}

TileNode* CTrainsMove_4::FindNearestFreeNode(CWorldObject* tile) {
    if (!tile) return nullptr;
    const engVector at = *tile->GetPosition();
    TileNode* nearest = nullptr;
    float best = kRailTilesFarthest;
    for (TileNode& node : nodes) {
        // The tile's own node counts as free, so a tile dropped near where it was picked up goes
        // back there.
        if (!node.movable || (node.tile && node.tile != tile)) continue;
        const float distance = PointDistance(at, {node.x, node.y});
        // On equal distances the node with the lower id wins, as a later one has to be strictly
        // nearer.
        if (distance < best) {
            best = distance;
            nearest = &node;
        }
    }
    return nearest;
}

TileNode* CTrainsMove_4::NodeOfTile(const CWorldObject* tile) {
    // Empty nodes hold null, so a search for null would otherwise return the first of them.
    if (!tile) return nullptr;
    for (TileNode& node : nodes)
        if (node.tile == tile) return &node;
    return nullptr;
}

bool CTrainsMove_4::StartTrain() {
    if (!startNode) return false;
    // On failure the phase is left alone: after a press the player can go on dragging, and
    // SkipWaitStep takes its own way out.
    target = FindNextNode(*startNode, NumberOf(pathParams.value2) * kRailTilesDegrees);
    if (!target) return false;
    AddSegment(*startNode, *target);
    // RunStep records the nodes the train arrives at, so the start has to be entered here to match
    // the expected list.
    travelled.push_back(startNode->id);
    phase = kRunning;
    return true;
}

void CTrainsMove_4::HandlePress(const PointerFrame& pointer) {
    CWorldObject* under = pointer.under;
    if (under == startObject && startNode) {
        StartTrain();
        return;
    }
    TileNode* node = NodeOfTile(under);
    if (!node) return;
    selected = node;
    // The first drag step measures the pointer's movement from here.
    lastMouse = pointer.at;
    phase = kDragging;
    RailTilesRaiseZ(node->tile, kHeldZRaise);
}

void CTrainsMove_4::DragStep(const PointerFrame& pointer) {
    CWorldObject* tile = selected ? selected->tile : nullptr;
    if (!tile) {
        selected = nullptr;
        phase = kWaiting;
        return;
    }
    if (pointer.held) {
        // Moves by the pointer's change, which keeps the spot where the tile was gripped: a tile
        // at (200, 300) gripped at (210, 305) goes to (220, 300) when the pointer reaches (230,
        // 305).
        const engVector at = *tile->GetPosition() + (pointer.at - lastMouse);
        tile->SetPosition(at.x, at.y);
    } else {
        // With every movable node full and the tile's own passed, it goes back where it came from.
        TileNode* node = FindNearestFreeNode(tile);
        if (!node) node = selected;
        // Emptied before the new node is filled: both can be the same node, and the other order
        // would lose the tile.
        selected->tile = nullptr;
        node->tile = tile;
        *tile->GetBasePosition() = {node->x, node->y};
        StartMoveToTween(tile, node->x, node->y, RailTilesDuration(addParams.value), 1, false, 0, kRailTilesEasing);
        // SettleStep finds the tile through the selection, which must therefore follow it to its
        // new node.
        selected = node;
        phase = kSettling;
    }
    lastMouse = pointer.at;
}

void CTrainsMove_4::SettleStep() {
    CWorldObject* tile = selected ? selected->tile : nullptr;
    // The phase stays at settling until the tile stands exactly on the base position set at the
    // drop, so no other tile can be picked and no train sent before that.
    if (tile && *tile->GetPosition() != *tile->GetBasePosition()) return;
    RailTilesRaiseZ(tile, -kHeldZRaise);
    selected = nullptr;
    phase = kWaiting;
}

void CTrainsMove_4::RunStep(float dt) {
    if (segments.empty() || !target) {
        EndRun();
        return;
    }
    RailSegment& segment = segments.back();
    // The speed times dt, which ApproachValue takes by the frame time again.
    // mend: a speed of 0 or below lays the segment whole at once: as written the rail would stand
    // or grow away from its node for ever, and the run, and the skip waiting on it, would never end.
    const float speed = NumberOf(pathParams.value3);
    if (speed > 0.0f && ApproachValue(segment.length, segment.fullLength, speed * dt)) return;
    segment.length = segment.fullLength;
    travelled.push_back(target->id);
    // A passed node is closed, so tiles that point back along the track end the run instead of
    // sending the train round in a circle.
    target->movable = false;
    if (target->tile) {
        TileNode* next = FindNextNode(*target, target->tile->GetRotation());
        // The last expected node may be entered although it is closed to tiles, as "final" is.
        if (next && (next->movable || (!expected.empty() && next->id == expected.back()))) {
            AddSegment(*target, *next);
            target = next;
            return;
        }
    }
    EndRun();
}

void CTrainsMove_4::EndRun() {
    // Order and length count as well as the ids: a run over 0, 2, 5 matches 0, 2, 5 but not 0, 5,
    // 2 or 0, 2.
    if (travelled == expected) {
        SolveRun();
        return;
    }
    // Without a dialog of this type the cast gives null and the board restarts at once.
    if (auto* dialog = dynamic_cast<CXDialog*>(restartDialog)) {
        dialog->Show();
        return;
    }
    InitGameAgain();
}

void CTrainsMove_4::SolveRun() {
    MoveFinalObjectOnce();
    phase = kSolved;
    SetFinished(true);
}

void CTrainsMove_4::SkipWaitStep() {
    // Holds the train back until the tiles Skip moved have arrived; from there the run is checked
    // by EndRun like the player's.
    for (const TileNode& node : nodes)
        if (node.tile && node.tile->GetCurrentTween()) return;
    if (StartTrain()) return;
    // mend: as written the game would wait in this state for ever when no node lies on the
    // train's way: the skip would never end.
    NoteMissingData("no node lies on the train's way from the start");
    SolveRun();
}

void CTrainsMove_4::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    underCursor = pointer.under;
    switch (phase) {
        case kWaiting:
            if (pointer.pressed && !pointer.overInterface) HandlePress(pointer);
            break;
        case kDragging: DragStep(pointer); break;
        case kSettling: SettleStep(); break;
        case kRunning: RunStep(dt); break;
        case kSkipWait: SkipWaitStep(); break;
        default: break;
    }
}

bool CTrainsMove_4::Skip() {
    // A tile held or settling when the skip comes goes back to its own layer.
    if (selected && (phase == kDragging || phase == kSettling)) RailTilesRaiseZ(selected->tile, -kHeldZRaise);
    // Comes after the lowering above, because ClearBoard drops the selection, and before the phase
    // is set, because InitGame resets it to waiting.
    InitGame();
    phase = kSkipWait;
    // Lists of unequal count move no tile, and the train is sent over the starting layout.
    if (addParams.actions.size() != addParams.points.size()) return false;
    // Clears the starting layout, so that a tile is not left on its old node as well as its new
    // one.
    for (TileNode& node : nodes) node.tile = nullptr;
    for (size_t j = 0; j < addParams.actions.size(); ++j) {
        CWorldObject* tile = FindObjectByName(addParams.actions[j]);
        if (!tile) continue;
        const engVector place = addParams.points[j];
        tile->StopAllTweens(false);
        StartMoveToTween(tile, place.x, place.y, RailTilesDuration(addParams.value2), 1, false, 0, kRailTilesEasing);
        // The coordinates must equal a node's exactly; a tile sent anywhere else still moves
        // there, but the train does not see it.
        for (TileNode& node : nodes)
            if (node.x == place.x && node.y == place.y) node.tile = tile;
    }
    return false;
}

void CTrainsMove_4::RenderRails() {
    if (AreConditionsMet()) DrawRailSegments(rail, segments, GetGameAlpha());
}

void CTrainsMove_4::RenderDeveloperOverlay() {
    for (const TileNode& node : nodes)
        RenderFilledCircle(node.x, node.y, kRailTilesNodeRadius, kRailTilesNodeColour, kRailTilesNodeSegments);
    for (const TileNode& node : nodes) {
        if (!node.tile) continue;
        // The ray is drawn from the tile itself and follows it during a drag, while FindNextNode
        // measures from the node.
        const engVector at = *node.tile->GetPosition();
        const engVector end = RailTilesRayEnd(at.x, at.y, node.tile->GetRotation());
        RenderThickLine(at.x, at.y, end.x, end.y, kRailTilesRayColour, 1.0f, 1.0f);
    }
}

void CTrainsMove_4::RenderInterface() {
    // The base class draws first, so the overlay lies on top of its interface.
    CFindObject::RenderInterface();
    if (GetGuiHost().CheatMode() && AreConditionsMet()) RenderDeveloperOverlay();
}

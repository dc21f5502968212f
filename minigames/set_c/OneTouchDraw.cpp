/*
 * Lets a click extend a path from node to node until it reaches the end node or loses. InitGame
 * binds world objects to nodes and marks the start; UpdateGame turns a click, or a stored point
 * while skipping, into a node, and Step moves the path onto it and judges the result. The phase
 * value picks what UpdateGame does in a frame, so a finish or a skip pause holds back further
 * steps. The render methods draw from the lines and counters that Step leaves behind.
 */
#include "minigames/set_c/OneTouchDraw.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLog.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "game/GameWorldQueries.h"
#include "gui/XDialog.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kOneTouchDrawHalfTurn = 3.1415927f;
constexpr float kOneTouchDrawFullTurn = 6.2831855f;

bool OneTouchDrawSamePlace(CWorldObject* a, CWorldObject* b) {
    const engVector* p = a->GetPosition();
    const engVector* q = b->GetPosition();
    return p && q && p->x == q->x && p->y == q->y;
}

}  // namespace

void COneTouchDraw_3::PathNode::SetNodeState(int s) {
    state = s;
    if (object) object->SetState(s, false);
}

COneTouchDraw_3::~COneTouchDraw_3() { ClearPath(); }

// currentNode points into nodes, so it must be nulled along with them. The world objects and
// sprites are plain pointers and are not freed here.
void COneTouchDraw_3::ClearPath() {
    nodes.clear();
    lines.clear();
    counters.clear();
    currentNode = nullptr;
    skipPath.clear();
}

void COneTouchDraw_3::InitGame() {
    BeginSetUp();
    phase = kDrawing;
    ClearPath();
    addParams = m_SoundParam = fieldParams = displayParams = skipParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", m_SoundParam);
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "Display", displayParams);
    FindParamGroup(behavior.params, "Skip", skipParams);
    skipPath = skipParams.points;
    TParam loseParams;
    FindParamGroup(behavior.params, "LoseDialog", loseParams);
    KeepLoseDialog(loseDialogControl, loseParams.value, RestartAfterLoseDialog);
    counterFont = LocationFont(displayParams.value2);

    // The objects of each spawn entry's description name; a node takes the next one of its name.
    std::vector<std::pair<std::string, std::vector<CWorldObject*>>> pools;
    for (const SpawnObject& spawn : behavior.spawn_objects) {
        std::vector<CWorldObject*> objects;
        GetWorldObjectRegistry().CollectObjectsByDescriptionName(spawn.name, objects, this);
        pools.emplace_back(spawn.name, std::move(objects));
    }
    // Counts the objects each pool has handed out. For the names dot, dot, star the nodes get dot
    // object 0, dot object 1 and star object 0.
    std::vector<size_t> taken(pools.size(), 0);
    for (size_t i = 0; i < fieldParams.actions.size(); ++i) {
        CWorldObject* object = nullptr;
        for (size_t p = 0; p < pools.size() && !object; ++p)
            if (pools[p].first == fieldParams.actions[i] && taken[p] < pools[p].second.size())
                object = pools[p].second[taken[p]++];
        // The index still moves on past a node left out, so later nodes keep their own entries in
        // the parallel lists.
        if (!object) continue;
        auto node = std::make_unique<PathNode>();
        node->object = object;
        node->id = static_cast<int>(NumberOf(TextAt(fieldParams.actions2, static_cast<long>(i))));
        SplitToInts(node->links, TextAt(fieldParams.actions3, static_cast<long>(i)), "|");
        node->SetNodeState(kFree);
        const engVector at = PointAt(fieldParams.points, static_cast<long>(i));
        object->SetPosition(at.x, at.y);
        nodes.push_back(std::move(node));
    }
    // Has to follow the loop: links are ids, and a linked node is found only once it is in the
    // list. An unknown start id leaves currentNode null, which stops UpdateGame early.
    currentNode = NodeWithId(static_cast<int>(NumberOf(fieldParams.value)));
    if (currentNode) {
        currentNode->SetNodeState(kCurrent);
        SetLinkedState(*currentNode, kReachable);
    }
    for (size_t i = 0; i < displayParams.actions.size(); ++i) {
        auto counter = std::make_unique<PathCounter>();
        counter->count = static_cast<int>(NumberOf(TextAt(displayParams.actions2, static_cast<long>(i))));
        counter->name = displayParams.actions[i];
        const engVector at = PointAt(displayParams.points, static_cast<long>(i));
        counter->x = at.x;
        counter->y = at.y;
        counters.push_back(std::move(counter));
    }
}

// With duplicate ids the first node wins. The pointer survives growth of the vector, which holds
// unique_ptrs, but not ClearPath.
COneTouchDraw_3::PathNode* COneTouchDraw_3::NodeWithId(int id) {
    for (const auto& node : nodes)
        if (node->id == id) return node.get();
    return nullptr;
}

// Compares places, not pointers, so another object lying exactly on a node stands for it too.
COneTouchDraw_3::PathNode* COneTouchDraw_3::NodeAt(CWorldObject* under) {
    if (!under) return nullptr;
    for (const auto& node : nodes)
        if (node->object && OneTouchDrawSamePlace(node->object, under)) return node.get();
    return nullptr;
}

// Used nodes and the path's end keep their state, which protects the path already drawn. The
// result is false when no linked node could be set; Step reads that as no way on.
bool COneTouchDraw_3::SetLinkedState(PathNode& node, int state) {
    bool set = false;
    for (int id : node.links) {
        PathNode* linked = NodeWithId(id);
        if (!linked || linked->state == kUsed || linked->state == kCurrent) continue;
        linked->SetNodeState(state);
        set = true;
    }
    return set;
}

void COneTouchDraw_3::AddLine(const PathNode& from, const PathNode& to) {
    const engVector a = *from.object->GetPosition(), b = *to.object->GetPosition();
    // atan2 gives the direction from b back to a; the half turn reverses it. For a at (0,0) and b
    // at (10,0) it gives pi, and the sum 2 pi is the same direction as 0, along x.
    float angle = std::atan2(a.y - b.y, a.x - b.x);
    if (angle < 0.0f) angle += kOneTouchDrawFullTurn;
    angle += kOneTouchDrawHalfTurn;
    Sprite* sprite = fieldParams.value2.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(fieldParams.value2);
    if (!sprite) return;
    auto line = std::make_unique<PathLine>();
    line->sprite = sprite;
    line->x = a.x;
    line->y = a.y;
    line->angle = angle;
    lines.push_back(std::move(line));
}

void COneTouchDraw_3::LoseOrRestart() {
    if (loseDialog) loseDialog->Show();
    else InitGameAgain();
}

bool COneTouchDraw_3::Step(PathNode& clicked) {
    // The order matters. Links are 1 to 2 and 3, and 2 to 1 and 3; the path stands on 1 and 2 is
    // clicked. Node 2 becomes current first, so freeing the links of 1 resets just 3. Node 1
    // becomes used before the links of 2 are marked, so 3 is reachable again and 1 is not.
    clicked.SetNodeState(kCurrent);
    AddLine(*currentNode, clicked);
    SetLinkedState(*currentNode, kFree);
    currentNode->SetNodeState(kUsed);
    currentNode = &clicked;
    PathNode* end = NodeWithId(static_cast<int>(NumberOf(fieldParams.value3)));
    if (!end) return true;
    // The end node may be a dead end. The call stands first so that its marks are set there as
    // well.
    if (!SetLinkedState(*currentNode, kReachable) && currentNode != end) return false;
    const std::string name = currentNode->object->GetName();
    for (const auto& counter : counters)
        if (counter->name == name) {
            --counter->count;
            break;
        }
    if (std::any_of(counters.begin(), counters.end(), [](const auto& c) { return c->count < 0; })) return false;
    if (!addParams.value7.empty() && currentNode != end) {
        // The last counter is left out of the test: counts 0, 0, 3 pass as done, while 0, 1, 0 do
        // not. The empty test must come first, as end() - 1 needs an element.
        const bool othersDone = counters.empty() ||
                                std::none_of(counters.begin(), counters.end() - 1, [](const auto& c) { return c->count > 0; });
        const bool nextToEnd =
            std::find(currentNode->links.begin(), currentNode->links.end(), end->id) != currentNode->links.end();
        if (othersDone && !nextToEnd) return false;
    }
    if (currentNode == end) {
        // all_of is true for an empty list, so the extra test makes a board without counters need
        // "easy" to finish.
        const bool countersRight =
            !counters.empty() && std::all_of(counters.begin(), counters.end(), [](const auto& c) { return c->count == 0; });
        if (displayParams.value5 != "easy" && !countersRight) return false;
        phase = kFinishing;
    }
    return true;
}

void COneTouchDraw_3::UpdateGame(float dt) {
    PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    if (!currentNode) return;
    switch (phase) {
        case kFinishing:
            finishTimer += dt;
            if (finishTimer > kFinishSeconds) {
                Solve();
                phase = kSolved;
            }
            return;
        case kSkipPause:
            skipPauseTimer += dt;
            if (skipPauseTimer > NumberOf(skipParams.value7)) phase = kDrawing;
            return;
        case kDrawing:
            break;
        default:
            return;
    }
    PathNode* clicked = NodeAt(pointer.under);
    // Once the stored path is used up, the player's clicks go on from where it left the path.
    const bool stored = skipping && !skipPath.empty();
    if (stored) {
        const engVector at = skipPath.front();
        // The point is used up even when it hits no reachable node; the next update then tries the
        // next point.
        skipPath.erase(skipPath.begin());
        clicked = NodeAt(GetGameWorldQueries().ObjectAtPoint(at.x, at.y, this, 0));
    } else if (!pointer.pressed) {
        return;
    }
    if (!clicked || clicked->state != kReachable) return;
    if (!Step(*clicked)) {
        // A restart would hand the skip the same stored path again, to lose again for ever.
        if (stored) {
            SolveForMissingData("a step of the stored path loses");
            phase = kSolved;
            return;
        }
        LoseOrRestart();
        return;
    }
    // Without an end node the step stops before the skip's pause.
    if (!NodeWithId(static_cast<int>(NumberOf(fieldParams.value3)))) return;
    // The pause never takes the place of the finish: stored points beyond the end would lose the win.
    if (skipping && !skipPath.empty() && phase == kDrawing) {
        phase = kSkipPause;
        skipPauseTimer = 0.0f;
    }
}

// InitGame refills skipPath; the later UpdateGame calls then play it, one point at a time.
bool COneTouchDraw_3::Skip() {
    InitGame();
    skipping = true;
    return false;
}

// Alpha 128 gives 0x80FFFFFF. Without the clamp, 300 would lose its high bits in the shift and
// come out as 0x2C.
uint32_t COneTouchDraw_3::WhiteWithAlpha() const {
    return (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
}

void COneTouchDraw_3::RenderSceneLayer() {
    if (!AreConditionsMet()) return;
    const uint32_t colour = WhiteWithAlpha();
    for (const auto& line : lines) {
        if (!line->sprite) continue;
        line->sprite->SetColor(colour);
        line->sprite->RenderEx(line->x, line->y, line->angle, 1.0f);
    }
}

void COneTouchDraw_3::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet() || counters.empty() || !counterFont) return;
    // Colour and scale belong to the font object itself, so they are saved here and put back after
    // the numbers are drawn.
    const uint32_t colour = counterFont->GetColor();
    const float scale = counterFont->GetScale();
    counterFont->SetColor(WhiteWithAlpha());
    if (!displayParams.value3.empty()) counterFont->SetScale(NumberOf(displayParams.value3));
    for (const auto& counter : counters)
        counterFont->Render(counter->x, counter->y, 0, std::wstring_view(FormatWide(L"%d", counter->count)));
    counterFont->SetColor(colour);
    counterFont->SetScale(scale);
}

/*
 * Plays a snake puzzle on a grid of nodes. Set-up lays out the nodes, places the head and tail and
 * queues the foods; each update then lays the front food, reads a clicked direction, tests for a
 * win and a loss, and starts one step as tweens. Only the head and tail move as objects: the body
 * between them is a list of bends, the one nearest the tail first, and measuring, stepping and
 * drawing all rely on that order. Node kinds carry the rules, since the head blocks each node it
 * leaves and the tail frees it again.
 */
#include "minigames/set_b/NodeSnake.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <wchar.h>

#include "core/Angles.h"
#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/util/StringSplit.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObject.h"

namespace {

constexpr int kNodeSnakeLeftButton = 1;
constexpr int kNodeSnakeLinear = 1;  // "ease_linear"
constexpr int kNodeSnakeMostGrowth = 250;
constexpr float kNodeSnakeOffBoard = 9999.0f;
// A dotted-body copy that would fall this close to the far end of its stretch is left out.
constexpr float kNodeSnakeDotGap = 1.5f;
// Places reached by equal steps from different starts may differ in the last bits: a tail this
// close to a bend stands on it.
constexpr float kNodeSnakeSamePlace = 0.01f;
constexpr uint32_t kNodeSnakeWhite = 0xFFFFFFFFu;
constexpr float kNodeSnakeOverlayRadius = 3.0f;
constexpr int kNodeSnakeOverlaySegments = 10;

// A whole number as C atoi reads it, held to the range the sets compute in.
int NodeSnakeInt(const std::string& text) { return static_cast<int>(SetMiniGame::NumberOf(text)); }

// A coordinate of a point truncated to a whole number; what is no finite number reads as 0.
int NodeSnakeWhole(float value) {
    // Tested before the cast, because converting a NaN or an infinity to int is undefined. The
    // clamp below does the same for finite values too large for an int.
    if (!std::isfinite(value)) return 0;
    const float bound = static_cast<float>(SetMiniGame::kLargestNumber);
    return static_cast<int>(std::clamp(value, -bound, bound));
}

// The count of whole numbers from 0 below the value; 0 for what is not above 0 or no number.
int NodeSnakeCount(float value) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(value > 0.0f)) return 0;
    return static_cast<int>(std::ceil(std::min(value, static_cast<float>(SetMiniGame::kLargestNumber))));
}

// Reads the text as hexadecimal; text that does not start with a hexadecimal number gives 0.
uint32_t NodeSnakeColour(const std::string& text) {
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

bool NodeSnakeSamePlace(float a, float b) { return std::fabs(a - b) < kNodeSnakeSamePlace; }

// The object must not be null: NodeUnder tests for that first, and the snake's three objects are
// tested before the snake is made.
engVector NodeSnakeAt(CWorldObject* object) { return *object->GetPosition(); }

}  // namespace

const char* CSnake::Path() const {
    const TGame* game = GetDescription();
    return game ? game->path.c_str() : "?";
}

// ---- set-up ----

void CSnake::InitGame() {
    BeginSetUp();
    // All that a run changes goes back to its start here, so a repeated set-up inherits no nodes,
    // foods, bends or steering.
    phase = 0;
    nodes.clear();
    foods.clear();
    snake.reset();
    steering = false;
    foodObject = nullptr;
    columns = rows = 0;
    foodParams = debugParams = fieldParams = snakeParams = counterParams = TParam{};
    FindParamGroup(behavior.params, "Field", fieldParams);
    FindParamGroup(behavior.params, "Snake", snakeParams);
    FindParamGroup(behavior.params, "Food", foodParams);
    FindParamGroup(behavior.params, "Debug", debugParams);
    FindParamGroup(behavior.params, "Counter", counterParams);

    CWorldObject* head = FindObject(snakeParams.value);
    CWorldObject* body = FindObject(snakeParams.value2);
    CWorldObject* tail = FindObject(snakeParams.value3);
    // The snake exists with all three objects or not at all. Play and body drawing test this one
    // pointer and do nothing without it.
    if (head && body && tail) {
        snake = std::make_unique<Body>();
        snake->head = head;
        snake->body = body;
        snake->tail = tail;
        // This is the length the body may reach before the tail starts to follow, in the units of
        // BodyLength. Eating adds to it.
        snake->length = static_cast<float>(NodeSnakeInt(snakeParams.value4));
        snake->stepMs = NumberOf(snakeParams.value6);
        for (CWorldObject* object : {head, body, tail}) object->SetRotation(0.0f);
    } else {
        CoreLog("Mini-game %s: the snake needs its head \"%s\", body \"%s\" and tail \"%s\"; there is no snake",
                Path(), snakeParams.value.c_str(), snakeParams.value2.c_str(), snakeParams.value3.c_str());
    }
    // The nodes come first: PlaceSnake frees the node under the head, and ReadFoods needs the
    // column and row counts and looks its points up among the nodes.
    ReadNodes();
    foodObject = FindObject(foodParams.value2);
    if (!foodObject)
        CoreLog("Mini-game %s: no food object \"%s\"; the foods are not shown", Path(), foodParams.value2.c_str());
    PlaceSnake();
    ReadFoods();
    // The dialog is looked up afresh; its close listener is kept once.
    dialog = nullptr;
    loseDialog = nullptr;
    KeepLoseDialog(dialog, debugParams.value4, RestartAfterLoseDialog);
    counterFont = counterParams.value.empty() ? nullptr : ::GetFont(counterParams.value.c_str());
}

// Grid place to field position: with an origin of 100,50 and cells of 40 by 40, column 3 of row 2
// lies at 220,130. The range is not checked, so a place outside the grid gives a point with no
// node.
engVector CSnake::NodePosition(int column, int row) const {
    return fieldParams.vec_val2 + engVector{static_cast<float>(column) * fieldParams.vec_val3.x,
                                            static_cast<float>(row) * fieldParams.vec_val3.y};
}

void CSnake::ReadNodes() {
    // Rows and columns start at every whole number below their counts (2.5 columns are 3).
    const int wide = NodeSnakeCount(fieldParams.vec_val1.x), high = NodeSnakeCount(fieldParams.vec_val1.y);
    if (wide < 1 || high < 1) return;
    // The product is taken in long long, since two large int counts could overflow before the
    // comparison.
    if (static_cast<long long>(wide) * high > kMostNodes) {
        CoreLog("Mini-game %s: a field of %d x %d nodes is more than %d; no nodes are laid out", Path(), wide, high,
                kMostNodes);
        return;
    }
    columns = wide;
    rows = high;
    std::vector<int> kinds;
    AppendIntsOfTexts(fieldParams.actions, kinds);
    nodes.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // The number runs row by row and picks the node's kind from the list: at a width of 5,
            // column 2 of row 1 is number 7. The width is used as given, not rounded up, so at 2.5
            // row 1 starts from number 2. Numbers past the end of the list give a free node.
            const int number = static_cast<int>(static_cast<float>(c) + fieldParams.vec_val1.x * static_cast<float>(r));
            const engVector at = NodePosition(c, r);
            const size_t index = static_cast<size_t>(number);
            nodes.push_back({at.x, at.y, index < kinds.size() ? kinds[index] : kFree, number});
        }
}

void CSnake::PlaceSnake() {
    if (!snake) return;
    const struct {
        CWorldObject* end;
        engVector start;
    } ends[] = {{snake->head, snakeParams.vec_val1}, {snake->tail, snakeParams.vec_val2}};
    for (const auto& p : ends) {
        // Stopped before the move, or a step still running could carry the object away from its
        // start.
        p.end->StopAllTweens(false);
        const engVector at = NodePosition(NodeSnakeWhole(p.start.x), NodeSnakeWhole(p.start.y));
        p.end->SetPosition(at.x, at.y);
    }
    // The head's start node is freed whatever the data says, because CheckLoss would take a
    // blocked one for a loss at the first direction. Nodes under the rest of the body keep their
    // kinds.
    if (Node* node = NodeUnder(snake->head)) node->kind = kFree;
}

void CSnake::ReadFoods() {
    const std::string& kind = foodParams.value;
    if (kind == "random") {
        int count = std::max(0, NodeSnakeInt(foodParams.value3));
        if (count > kMostRandomFoods) {
            CoreLog("Mini-game %s: %d random foods are more than %d; %d are made", Path(), count, kMostRandomFoods,
                    kMostRandomFoods);
            count = kMostRandomFoods;
        }
        // Without nodes the counts are 0 and the random ranges below would run from 0 to -1.
        if (count > 0 && nodes.empty()) {
            CoreLog("Mini-game %s: random foods need a field of nodes; none are made", Path());
            return;
        }
        for (int i = 0; i < count; ++i) {
            const int c = RandomIntRange(0, columns - 1), r = RandomIntRange(0, rows - 1);
            const engVector at = NodePosition(c, r);
            foods.push_back({at.x, at.y, RandomIntRange(0, kNodeSnakeMostGrowth)});
        }
        return;
    }
    // With "all" the first two parts of an entry are a position; otherwise they are a column and a
    // row. The third is the growth. Parts 3, 2 and 40 thus mean the point 3,2 or the node in
    // column 3 of row 2, each adding 40 to the length.
    const bool points = kind == "all";
    for (const std::string& entry : points ? foodParams.actions2 : foodParams.actions) {
        std::vector<std::string> parts;
        SplitString(parts, entry, ":|");
        const int a = NodeSnakeInt(TextAt(parts, 0)), b = NodeSnakeInt(TextAt(parts, 1));
        const engVector at = points ? engVector{static_cast<float>(a), static_cast<float>(b)} : NodePosition(a, b);
        foods.push_back({at.x, at.y, NodeSnakeInt(TextAt(parts, 2))});
        if (!NodeAt(at))
            CoreLog("Mini-game %s: the food \"%s\" stands on no node; it cannot be eaten", Path(), entry.c_str());
    }
}

// ---- the board ----

CSnake::Node* CSnake::NodeAt(const engVector& point) {
    // The first node within reach wins, in row order. A point between nodes may match none, so
    // callers must expect null. The pointer goes into the vector and holds only until the nodes
    // are laid out again.
    for (Node& node : nodes)
        if (PointDistance({node.x, node.y}, point) < kNodeReach) return &node;
    return nullptr;
}

CSnake::Node* CSnake::NodeUnder(CWorldObject* object) { return object ? NodeAt(NodeSnakeAt(object)) : nullptr; }

bool CSnake::EndsMoving() const {
    return snake && (snake->head->GetFirstTween() || snake->tail->GetFirstTween());
}

// Adds up the stretches from the tail through the bends to the head: a tail at 0,0, a bend at 80,0
// and a head at 80,40 give 120.
float CSnake::BodyLength() const {
    if (!snake) return 0.0f;
    float length = 0.0f;
    engVector from = NodeSnakeAt(snake->tail);
    for (const engVector& bend : snake->bends) {
        length += PointDistance(from, bend);
        from = bend;
    }
    return length + PointDistance(from, NodeSnakeAt(snake->head));
}

void CSnake::ShowFrontFood() {
    if (foods.empty()) {
        if (foodObject) foodObject->SetPosition(kNodeSnakeOffBoard, kNodeSnakeOffBoard);
        return;
    }
    const Food& front = foods.front();
    Node* node = NodeAt({front.x, front.y});
    // One food lies out at a time. Its node keeps the food kind until the head leaves it, so later
    // frames stop here.
    if (!node || node->kind == kFood) return;
    // Without a food object the food still lies on its node, unseen: the game stays winnable.
    node->kind = kFood;
    if (foodObject) foodObject->SetPosition(front.x, front.y);
}

// ---- play ----

void CSnake::UpdateGame(float) {
    if (!InputGateOpen() || !snake) return;
    ShowFrontFood();
    ReadDirection();
    if (snake->requested == kNone) return;
    // The win is tested first: the last food leaves the queue as the head steps off its node, and
    // that must count before the head's next landing is judged. The loss test must precede
    // StepSnake, which blocks the node under the head and would carry the snake on from a node it
    // may not enter.
    if (CheckWin() || CheckLoss()) return;
    StepSnake();
}

void CSnake::ReadDirection() {
    LocationHost& host = GetLocationHost();
    if (!snake || !host.KeyWentUp(kNodeSnakeLeftButton)) return;
    engVector at;
    host.PointerPosition(&at.x, &at.y);
    CWorldObject* object = GetGameWorldQueries().ObjectAtPoint(at.x, at.y, this, 0);
    const std::optional<std::string> word = GetCurrentUnregisteredStateParams(object, "direction");
    if (!word) return;
    // Reversals are judged against the last step taken, not the last request. While the snake
    // moves right, a click on up followed by one on left still leaves up requested, so two quick
    // clicks cannot turn it back on itself.
    const int current = snake->current;
    int accepted = kNone;
    if (*word == "up") {
        if (current != kDown) accepted = kUp;
    } else if (*word == "down") {
        if (current != kUp) accepted = kDown;
    } else if (*word == "left") {
        // Before the first step there is no current direction to compare with, and the body lies
        // to the left of the head. Left is therefore refused until another direction has been
        // accepted.
        if (steering && current != kRight) accepted = kLeft;
    } else if (*word == "right") {
        if (current != kLeft) accepted = kRight;
    }
    if (accepted == kNone) return;
    snake->requested = accepted;
    if (accepted != kLeft) steering = true;
}

// Turns one end and slides it by one cell. As the offset is position less target, a step right in
// cells 40 wide passes -40, and up passes a positive y because y grows downwards. An unknown
// direction changes nothing.
void CSnake::StepEnd(CWorldObject* end, int direction) {
    const float x = fieldParams.vec_val3.x, y = fieldParams.vec_val3.y;
    float rotation = 0.0f;
    engVector offset;  // the position less the target
    switch (direction) {
        case kUp: rotation = kRotationUp, offset = {0.0f, y}; break;
        case kDown: rotation = kRotationDown, offset = {0.0f, -y}; break;
        case kLeft: rotation = kRotationLeft, offset = {x, 0.0f}; break;
        case kRight: rotation = kRotationRight, offset = {-x, 0.0f}; break;
        default: return;
    }
    end->SetRotation(rotation);
    StartMoveTween(end, offset.x, offset.y, static_cast<int>(snake->stepMs), 1, false, 0, kNodeSnakeLinear);
}

void CSnake::StepSnake() {
    // A new step waits until both ends have arrived, so it starts from their resting places. A
    // direction clicked meanwhile stays requested.
    if (!snake || snake->requested == kNone || EndsMoving()) return;
    Body& s = *snake;
    if (Node* node = NodeUnder(s.head)) {
        if (node->kind == kFood && !foods.empty()) {
            // The growth is added before the length is compared below, so it can already hold the
            // tail back in this step.
            s.length += static_cast<float>(foods.front().growth);
            foods.pop_front();
        }
        node->kind = kBlocked;
    }
    // The length and the head's place are taken before the tween starts, so both describe the
    // snake at rest.
    const float bodyBefore = BodyLength();
    const engVector headAt = NodeSnakeAt(s.head);
    StepEnd(s.head, s.requested);
    // The body starts out along its row, the head to the right: a first step any other way bends it.
    if ((s.current != kNone && s.current != s.requested) || (s.bends.empty() && s.requested != kRight))
        s.bends.push_back(headAt);
    s.current = s.requested;
    // The tail waits until the body is longer than allowed. With a length of 120, cells of 40 and
    // a straight body of 80, the head steps alone to 120 and again to 160; from then on both ends
    // move and the body stays at 160.
    if (!(bodyBefore > s.length)) return;
    // The tail follows.
    if (Node* node = NodeUnder(s.tail)) node->kind = kFree;
    const engVector tailAt = NodeSnakeAt(s.tail);
    // A bend the tail has reached is dropped before the direction is chosen. Left in, it would be
    // the tail's own place and would read as down.
    if (!s.bends.empty() && NodeSnakeSamePlace(tailAt.x, s.bends.front().x) &&
        NodeSnakeSamePlace(tailAt.y, s.bends.front().y))
        s.bends.pop_front();
    const engVector toward = s.bends.empty() ? headAt : s.bends.front();
    int direction;
    // Stretches run along one axis, so an equal x means a vertical move: a tail at 100,200 heading
    // for 100,120 goes up.
    if (NodeSnakeSamePlace(tailAt.x, toward.x))
        direction = tailAt.y > toward.y ? kUp : kDown;
    else
        direction = tailAt.x > toward.x ? kLeft : kRight;
    StepEnd(s.tail, direction);
}

bool CSnake::CheckLoss() {
    // The head is judged only at rest, since between nodes it may stand on none and would seem to
    // have left the field.
    if (!snake || EndsMoving()) return false;
    const Node* node = NodeUnder(snake->head);
    if (node && node->kind != kBlocked) return false;
    // A head off the field stands on nothing it may enter.
    if (!node) CoreLog("Mini-game %s: the snake's head left the field", Path());
    if (loseDialog)
        loseDialog->Show();
    else
        RequestReset();  // the reset makes the objects anew: not under this step
    return true;
}

bool CSnake::CheckWin() {
    // A food list that was empty from the start also counts as won, once a direction has been
    // requested.
    if (!snake || !foods.empty()) return false;
    Solve();
    return true;
}

// ---- drawing ----

void CSnake::RenderInterface() {
    CFindObject::RenderInterface();
    if (!debugParams.value5.empty()) RenderNodeOverlay();
    if (snake) {
        if (snakeParams.value5.empty())
            RenderStretchedBody();
        else
            RenderDottedBody();
    }
    RenderCounter(counterFont);
}

void CSnake::RenderNodeOverlay() const {
    // Indexed by node kind, so the order must follow the kind values from free to blocked. A kind
    // outside that range gets colour 0.
    const uint32_t colours[] = {NodeSnakeColour(debugParams.value), NodeSnakeColour(debugParams.value2),
                                NodeSnakeColour(debugParams.value3)};
    for (const Node& node : nodes) {
        const uint32_t colour = node.kind >= kFree && node.kind <= kBlocked ? colours[node.kind] : 0u;
        RenderFilledCircle(node.x, node.y, kNodeSnakeOverlayRadius, colour, kNodeSnakeOverlaySegments);
    }
}

void CSnake::RenderStretchedBody() const {
    Sprite* sprite = snake->body->GetCurrentSprite(nullptr);
    if (!sprite) return;
    std::vector<engVector> line{NodeSnakeAt(snake->tail)};
    line.insert(line.end(), snake->bends.begin(), snake->bends.end());
    line.push_back(NodeSnakeAt(snake->head));
    // The stretch is made by widening the sprite's texture rectangle, not by scaling. The old
    // rectangle is put back after each draw, because the sprite belongs to the body object and
    // must not keep the length of a stretch.
    const float x = sprite->texX, y = sprite->texY, w = sprite->width, h = sprite->height;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const engVector& from = line[i];
        const engVector& to = line[i + 1];
        sprite->SetTextureRect(x, y, PointDistance(from, to), h);
        RenderSprite(sprite, from.x, from.y, DirectedAngle(to - from, {1.0f, 0.0f}), 1.0f, 1.0f, &kNodeSnakeWhite);
        sprite->SetTextureRect(x, y, w, h);
    }
}

void CSnake::RenderDottedBody() const {
    Sprite* sprite = snake->body->GetCurrentSprite(nullptr);
    if (!sprite) return;
    const auto& bends = snake->bends;
    const engVector head = NodeSnakeAt(snake->head), tail = NodeSnakeAt(snake->tail);
    std::vector<std::pair<engVector, engVector>> stretches;
    if (bends.empty()) {
        stretches.emplace_back(head, tail);
    } else {
        // The stretch at the head comes first, then those between bends from the tail side on, and
        // last the one at the tail. The order matters because the spacing left over from one is
        // carried into the next.
        stretches.emplace_back(bends.back(), head);
        for (size_t i = 0; i + 1 < bends.size(); ++i) stretches.emplace_back(bends[i], bends[i + 1]);
        stretches.emplace_back(bends.front(), tail);
    }
    const float gap = fieldParams.vec_val3.x / static_cast<float>(dotDivisor);
    // A divisor of 0 or a cell width that is not positive gives no usable gap; each stretch then
    // gets at most one copy.
    const bool spaced = std::isfinite(gap) && gap > 0.0f;
    float carried = 0.0f;
    for (const auto& [from, to] : stretches) {
        const float length = PointDistance(from, to);
        const engVector along = Vector2Normalize(to - from);
        float w = carried;
        for (int k = 0;; ++k) {
            w = carried + static_cast<float>(k) * gap;
            if (!(std::fabs(length - w) <= kNodeSnakeDotGap)) {
                const engVector at = from + along * w;
                RenderSprite(sprite, at.x, at.y, 0.0f, 1.0f, 1.0f, &kNodeSnakeWhite);
            }
            // The copy for k = 0 is always tried; the next one only while it lies before the end.
            if (!spaced || k + 1 >= kMostDotsPerStretch || !(carried + static_cast<float>(k + 1) * gap < length)) break;
        }
        // What remains after the last place tried is where the next stretch begins its copies: 45
        // long with a gap of 20 tries 0, 20 and 40, and carries 5.
        carried = std::fabs(length - w);
    }
}

void CSnake::RenderCounter(BitmapFont* font) {
    if (!font) return;
    wchar_t text[16];
    swprintf(text, sizeof text / sizeof text[0], L"%d", static_cast<int>(foods.size()));
    const std::wstring_view shown(text);
    // The width of the digit 5 stands for every digit when centring: "12" with a width of 10
    // around x 400 starts at 390. Without that glyph the text starts at the given x.
    const BitmapGlyph* five = font->GetGlyph(static_cast<uint32_t>(L'5'));
    const float glyphWidth = five ? five->width : 0.0f;
    const float x = counterParams.vec_val1.x - static_cast<float>(shown.size()) * glyphWidth / 2.0f;
    // The font's colour is restored after drawing, so other text drawn with the same font does not
    // take on this one's alpha.
    const uint32_t previous = font->GetDrawColor();
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255));
    font->SetDrawColor((alpha << 24) | 0x00FFFFFFu);
    font->RenderText(shown, x, counterParams.vec_val1.y, 0.0f);
    font->SetDrawColor(previous);
}

/*
 * Lets trains lay rail along routes of track nodes and judges how the runs end. InitGame turns
 * each "Path" group into a TrainRoute, a click on the start object departs all routes, and
 * UpdateGame steps them frame by frame according to the phase. A route alternates between choosing
 * its next node and growing one rail segment toward it, until it meets the final node, a visited
 * node or a dead end. RunStep weighs those end states, the passed ids and the time limit, leading
 * to a solve, a restart or a failure pause. Routes hold raw pointers into their own node vectors,
 * which must not be resized once built.
 */
#include "minigames/set_a/TrainsMove.h"

#include <cmath>
#include <cstdio>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kTrainsPi = 3.14159265358979f;
constexpr int kTrainsDialogLayout = 2;
constexpr int kTrainsTurnEasing = 20;  // ease_inOutSin
constexpr size_t kTrainsCountdownWidth = 4;

ResourceManager* TrainsResources() { return GetWorldObjectRegistry().locationResources.get(); }

// The alpha fills the top byte over white and is cut to its low 8 bits: 128 gives 0x80FFFFFF,
// while 256 would wrap to 0.
uint32_t TrainsWhite(int alpha) { return (static_cast<uint32_t>(alpha & 0xFF) << 24) | 0x00FFFFFFu; }

}  // namespace

// ---- the railway games' common ground ----

// An empty text names none (not node 0).
std::vector<int> RailGame::RailIds(const std::string& text) {
    std::vector<int> ids;
    if (!text.empty()) SplitToInts(ids, text, "|");
    return ids;
}

float RailGame::RailAngle(float fromX, float fromY, float toX, float toY) {
    // Screen y grows downward, so the y difference is negated to measure against an upward (0, 1).
    // From (100, 100) to (100, 50) the vector is (0, 50), straight up, angle 0.
    return DirectedAngle({0.0f, 1.0f}, {toX - fromX, -(toY - fromY)});
}

void RailGame::DrawRailSegments(Sprite* sprite, const std::vector<RailSegment>& segments, int alpha) {
    if (!sprite) return;
    const uint32_t colour = TrainsWhite(alpha);
    // The sprite can be shared by several routes, so its rectangle is kept here and put back after
    // the loop; otherwise later drawing would inherit the last segment's length as its height.
    const float x = sprite->texX, y = sprite->texY, w = sprite->width, h = sprite->height;
    for (const RailSegment& segment : segments) {
        sprite->SetTextureRect(x, y, w, segment.length);
        RenderSprite(sprite, segment.x, segment.y, segment.rotation, 1.0f, 1.0f, &colour);
    }
    sprite->SetTextureRect(x, y, w, h);
}

void RailGame::Render() {
    PuzzleBase::Render();
    RenderRails();
}

// ---- a route ----

TrackNode* TrainRoute::NodeById(int id) {
    // Ids are indexes into nodes, as BuildRoute numbers them.
    return id >= 0 && static_cast<size_t>(id) < nodes.size() ? &nodes[static_cast<size_t>(id)] : nullptr;
}

TrackNode* TrainRoute::ExitNode(const TrackNode& node) {
    if (node.exitIndex < 0 || static_cast<size_t>(node.exitIndex) >= node.exits.size()) return nullptr;
    return NodeById(node.exits[static_cast<size_t>(node.exitIndex)]);
}

void TrainRoute::OrientNode(TrackNode& node) {
    const TrackNode* target = ExitNode(node);
    // A node without a valid exit keeps the angle it had, 0 on a freshly built route.
    if (!target) return;
    node.angle = RailGame::RailAngle(node.x, node.y, target->x, target->y);
}

// Segments, travelled ids and visited flags are left alone, so a second run needs Forget or a
// rebuild first.
void TrainRoute::Depart() {
    current = startNode;
    next = previous = nullptr;
    state = kAtNode;
}

// The exit indexes and angles stay, so after a restart the switches still stand as the player
// turned them.
void TrainRoute::Forget() {
    current = next = previous = nullptr;
    failed = false;
    travelled.clear();
    segments.clear();
    for (TrackNode& node : nodes) node.unvisited = true;
    state = kIdle;
}

bool TrainRoute::StepAtNode() {
    if (!current) return true;
    next = ExitNode(*current);
    float turn = 0.0f;
    // A plain node whose exit leads back where the train came from passes it on to the following
    // exit. With exits {1, 3}, index 0 and a train from node 1, next becomes node 3; the angle
    // still points at node 1, hence the extra half turn. A switch is obeyed even when it sends the
    // train back, and that run then ends on a visited node.
    if (next && next == previous && !current->switchObject &&
        static_cast<size_t>(current->exitIndex) + 1 < current->exits.size()) {
        next = NodeById(current->exits[static_cast<size_t>(current->exitIndex) + 1]);
        turn = kTrainsPi;
    }
    if (current == finalNode || !current->unvisited) {
        state = kAtFinal;
        return true;
    }
    // An exit that names no node of the route ends the run where the train stands.
    if (!next) {
        state = kOwnTrack;
        return true;
    }
    // The segment starts with length 0; StepLaying grows the last one in the list, so it must be
    // pushed before the state changes to kLaying.
    segments.push_back({current->x, current->y, current->angle + kTrainsPi + turn, 0.0f});
    state = kLaying;
    return false;
}

bool TrainRoute::StepLaying(float factor, float dt) {
    if (!current || !next || segments.empty()) return true;
    // Nodes at (0, 0) and (30, 40) with an extra length of 5 give a target of 55.
    const float target = PointDistance({current->x, current->y}, {next->x, next->y}) + extraLength;
    float& length = segments.back().length;
    // mend: a route without a positive speed lays each segment whole at once: as written its rail
    // would stand or shrink for ever, and the run, and the skip waiting on it, would never end.
    const float rate = speed * factor;
    if (rate > 0.0f && ApproachValue(length, target, rate, &dt)) return false;
    length = target;
    // The final node is tested first and so stays out of travelled: a run over nodes 0, 1, 2 and
    // final 3 leaves {1, 2}, the form in which the expected ids are given.
    if (next == finalNode) {
        state = kAtFinal;
    } else if (next->unvisited) {
        travelled.push_back(next->id);
        previous = current;
        // A node counts as visited once the train leaves it, so a loop is noticed when the rail
        // gets back to that node.
        current->unvisited = false;
        current = next;
        state = kAtNode;
        return false;
    } else {
        state = kOwnTrack;
    }
    return true;
}

// A finished route returns true again on later calls, which lets callers poll all routes each
// frame. An idle one returns false and so counts as still running.
bool TrainRoute::Step(float factor, float dt) {
    switch (state) {
        case kAtNode: return StepAtNode();
        case kLaying: return StepLaying(factor, dt);
        case kAtFinal:
        case kOwnTrack: return true;
        default: return false;
    }
}

// ---- the game ----

CTrainsMove_2::CTrainsMove_2() = default;

CTrainsMove_2::~CTrainsMove_2() { ClearRoutes(); }

void CTrainsMove_2::StopRunningSound() {
    if (runningSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(runningSound.get());
    runningSound.reset();
}

void CTrainsMove_2::ClearRoutes() {
    routes.clear();
    timerStarted = false;
    timer = 0.0f;
    startObject = nullptr;
    StopRunningSound();
}

void CTrainsMove_2::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    skipPending = false;
    ClearRoutes();
    addParams = soundParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    // The dialog is looked up and listened to once; the null test keeps a later InitGame from
    // registering the close handler again.
    if (!restartDialog && !addParams.value4.empty()) {
        CGuiManager* gui = GuiManagerIfAlive();
        restartDialog = gui ? gui->GetDialog(kTrainsDialogLayout, addParams.value4) : nullptr;
        ListenToDialogClose(restartDialog, OnRestartMessage);
    }
    // AddParams has to be read before this loop, because BuildRoute takes the extra segment length
    // from it.
    for (const TParam& group : behavior.params) {
        if (group.name == "Path") BuildRoute(group);
        else if (group.name == "Play") SetUpStartObject(group);
    }
    OrientSwitches();
}

void CTrainsMove_2::BuildRoute(const TParam& group) {
    auto route = std::make_unique<TrainRoute>();
    std::vector<CWorldObject*> replacements;
    if (!group.value2.empty()) CollectObjectsNamed(group.value2, replacements, true);
    size_t nextReplacement = 0;
    const size_t count = group.actions.size();
    // Sized once before the loop, because startNode and finalNode point at elements; growing the
    // vector later would leave them dangling.
    route->nodes.resize(count);
    for (size_t i = 0; i < count; ++i) {
        TrackNode& node = route->nodes[i];
        const engVector at = PointAt(group.points, static_cast<long>(i));
        node.x = at.x;
        node.y = at.y;
        node.id = static_cast<int>(i);
        const std::string& name = group.actions[i];
        node.switchObject = FindObject(name);
        // Replacements are used up in node order, and only by nodes whose own name found an
        // object. Once they run out, the remaining switches keep their own objects.
        if (node.switchObject && nextReplacement < replacements.size())
            node.switchObject = replacements[nextReplacement++];
        node.exits = RailIds(TextAt(group.actions2, static_cast<long>(i)));
        if (name == "start") route->startNode = &node;
        else if (name == "final") route->finalNode = &node;
    }
    route->rail = group.value.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(group.value);
    route->failRail = group.value7.empty() ? nullptr : GetWorldObjectRegistry().GetLocationSprite(group.value7);
    route->speed = NumberOf(group.value3);
    route->extraLength = NumberOf(addParams.value7);
    route->expected = RailIds(group.value6);
    routes.push_back(std::move(route));
}

void CTrainsMove_2::SetUpStartObject(const TParam& group) {
    startObject = FindObject(group.value);
    if (!startObject) return;
    startObject->SetState(1, false);
    startObject->SetPosition(group.vec_val1.x, group.vec_val1.y);
}

void CTrainsMove_2::OrientSwitches() {
    for (auto& route : routes)
        for (TrackNode& node : route->nodes) {
            // Plain nodes are oriented too, since StepAtNode takes the rail's rotation from the
            // node's angle.
            route->OrientNode(node);
            CWorldObject* object = node.switchObject;
            if (!object) continue;
            object->SetState(1, false);
            object->SetPosition(node.x, node.y);
            object->SetRotationWrapped(node.angle);
            object->SetPivot(addParams.vec_val5.x, addParams.vec_val5.y);
        }
}

bool CTrainsMove_2::TurnSwitch(TrainRoute& route, TrackNode& node) {
    // A switch without exits has nowhere to turn to.
    if (node.exits.empty() || !node.switchObject) return false;
    // The index wraps around: with three exits it goes 0, 1, 2, 0. The node's angle changes at
    // once, while the object follows through the tween.
    node.exitIndex = (node.exitIndex + 1) % static_cast<int>(node.exits.size());
    route.OrientNode(node);
    const int duration = addParams.value3.empty() ? kDefaultTurnMs : static_cast<int>(NumberOf(addParams.value3));
    StartRotationTween(node.switchObject, node.angle, duration, 1, false, 0, kTrainsTurnEasing,
                       MakeStateZeroListener(*this));
    return true;
}

void CTrainsMove_2::DepartAll() {
    for (auto& route : routes) route->Depart();
}

void CTrainsMove_2::SolveRun() {
    // The running sound ends with every solve, also one found by the comparison of the ids.
    StopRunningSound();
    Solve();
    phase = kSolved;
}

// With a dialog the routes stay as they are, failed rail included, until its close calls
// ResetRoutes; without one they are reset at once.
void CTrainsMove_2::Restart() {
    StopRunningSound();
    if (auto* dialog = dynamic_cast<CXDialog*>(restartDialog)) {
        dialog->Show();
        return;
    }
    ResetRoutes();
}

void CTrainsMove_2::ResetRoutes() {
    for (auto& route : routes) route->Forget();
    timerStarted = false;
    phase = kWaiting;
}

void CTrainsMove_2::OnRestartMessage(uintptr_t, uintptr_t game) {
    reinterpret_cast<CTrainsMove_2*>(game)->ResetRoutes();
}

void CTrainsMove_2::HandleClick(CWorldObject* under) {
    if (!under) return;
    for (auto& route : routes)
        for (TrackNode& node : route->nodes) {
            if (node.switchObject != under) continue;
            // The phase may change only after a successful turn: UpdateGame does nothing in
            // kTurning and relies on the tween's listener to leave it, so without a tween the game
            // would hang there.
            if (!TurnSwitch(*route, node)) return;
            phase = kTurning;
            if (ISoundService* sounds = GetMediaServices().sound)
                if (!soundParams.value.empty()) sounds->Play(soundParams.value, false, "CTrainsMove_2");
            return;
        }
    if (under != startObject) return;
    // A loop that is already playing is kept, so two never overlap and the handle of the first is
    // not lost.
    if (!runningSound && !soundParams.value2.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            runningSound = sounds->Play(soundParams.value2, true, "CTrainsMove_2");
    DepartAll();
    phase = kRunning;
}

void CTrainsMove_2::RunStep(float dt) {
    bool anyRunning = false;
    for (auto& route : routes) {
        const bool finished = route->Step(1.0f, dt);
        if (!finished) {
            anyRunning = true;
        } else if (!timerStarted) {
            // The first route found finished starts the clock, which is shared by all routes;
            // until then the time limit does not run.
            timerStarted = true;
            timer = 0.0f;
        } else if (route->state == TrainRoute::kOwnTrack) {
            route->failed = true;
            timer = 0.0f;
            phase = kFailurePause;
        }
        // Routes without expected ids are judged by the clock and their end states below.
        if (!timerStarted || route->expected.empty()) continue;
        // The order counts as well: for expected {1, 2}, both {1, 3} and {2, 1} cause a restart.
        if (route->travelled != route->expected) {
            Restart();
            return;
        }
        SolveRun();
        break;
    }
    // A solve or a failure in the loop ends the run's frame.
    if (phase != kRunning || !timerStarted) return;
    timer += dt;
    // With a limit of 5, the other trains have 5 seconds after the first stop. Those still under
    // way are marked failed, which switches them to the fail rail if there is one.
    if (timer > NumberOf(addParams.value)) {
        for (auto& route : routes)
            if (route->state != TrainRoute::kAtFinal && route->state != TrainRoute::kOwnTrack) route->failed = true;
        StopRunningSound();
        timer = 0.0f;
        phase = kFailurePause;
        return;
    }
    if (!anyRunning) SolveRun();
}

void CTrainsMove_2::UpdateGame(float dt) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    // Handled before the phases, so that no click is taken between the end of the skip's turns and
    // the departure.
    if (skipPending) {
        if (phase == kTurning) return;
        DepartAll();
        phase = kSkipRun;
        skipPending = false;
    }
    switch (phase) {
        case kWaiting:
            if (pointer.pressed && !pointer.overInterface) HandleClick(pointer.under);
            break;
        case kSkipRun: {
            bool all = true;
            // Step stands left of the && so that every route advances; the other way round, one
            // unfinished route would stop those after it from being stepped.
            for (auto& route : routes) all = route->Step(kSkipFactor, dt) && all;
            if (all) SolveRun();
            break;
        }
        case kFailurePause:
            timer += dt;
            if (timer > kFailurePauseSeconds) {
                Restart();
                // Set here as well because Restart may only have shown the dialog; staying in the
                // pause would call it again on the next frame.
                phase = kWaiting;
            }
            break;
        case kRunning: RunStep(dt); break;
        default: break;
    }
}

bool CTrainsMove_2::Skip() {
    // Rebuilding puts the exits back to index 0, so the listed turns start from a known setting
    // whatever the player did.
    InitGame();
    phase = kSkipRun;
    if (addParams.actions.empty()) {
        DepartAll();
        return false;
    }
    // Unlike a click, a name turns the object's node in every route that has it, and a name listed
    // twice turns it twice.
    for (const std::string& name : addParams.actions) {
        CWorldObject* object = FindObject(name);
        if (!object) continue;
        for (auto& route : routes)
            for (TrackNode& node : route->nodes)
                if (node.switchObject == object && TurnSwitch(*route, node)) phase = kTurning;
    }
    // The trains start once no turn runs, also when no name turned a switch.
    skipPending = true;
    return false;
}

void CTrainsMove_2::RenderRails() {
    // The rail laid up to the final node stays while the solved game shows, until its window closes.
    if (!AreConditionsMet() && !solved) return;
    for (auto& route : routes)
        DrawRailSegments(route->failed && route->failRail ? route->failRail : route->rail, route->segments,
                         GetGameAlpha());
}

// Digits are cut, not rounded: 12.345 prints as "12.345000" and becomes "12.3", 5 becomes "5.00"
// and 123.4 becomes "123.".
std::string CTrainsMove_2::CountdownText() const {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(NumberOf(addParams.value) - timer));
    std::string out = text;
    out.resize(kTrainsCountdownWidth, ' ');
    return out;
}

void CTrainsMove_2::RenderCountdown() {
    ResourceManager* resources = TrainsResources();
    Font* font = resources && !addParams.value2.empty() ? resources->GetFont(addParams.value2.c_str()) : nullptr;
    if (!font) return;
    // The font comes from the shared resources, so its colour and scale are put back after drawing
    // to keep other text unchanged.
    const uint32_t previousColour = font->GetColor();
    const float previousScale = font->GetScale();
    font->SetColor(TrainsWhite(GetGameAlpha()));
    if (!addParams.value5.empty()) font->SetScale(NumberOf(addParams.value5));
    font->Render(addParams.vec_val3.x, addParams.vec_val3.y, 0, std::string_view(CountdownText()));
    font->SetScale(previousScale);
    font->SetColor(previousColour);
}

void CTrainsMove_2::RenderNodeLabels() {
    ResourceManager* resources = TrainsResources();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char label[32];
    for (auto& route : routes)
        for (const TrackNode& node : route->nodes) {
            std::snprintf(label, sizeof label, "id: %d", node.id);
            font->Render(node.x, node.y, 0, std::string_view(label));
        }
}

void CTrainsMove_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    RenderCountdown();
    if (!addParams.value6.empty()) RenderNodeLabels();
}

/*
 * Runs the wheel puzzle as a cycle of phases: a click starts a turn, the end of the tween sets the
 * checking phase, and the next update traces the fires and either ends the game or takes clicks
 * again. The turn on screen and the connections are separate: the tween rotates the object, while
 * every channel steps its own index. TraceFire reads these indices, not the angle, and leaves in
 * each channel it follows the frame number that RenderInterface draws. The skip sends scripted
 * points down the same path as real clicks.
 */
#include "minigames/set_a/FireChains.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/StringSplit.h"
#include "gui/GuiHost.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/MiniGameTweens.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kChainsRadiansPerDegree = 3.1415927f / 180.0f;
constexpr int kChainsTurnEasing = 20;  // ease_inOutSin
constexpr int kChainsCentred = 2;
constexpr float kChainsLargestNode = 1.0e7f;

// A number of the data truncated; false for what lies beyond ten million or is no number.
bool ChainsNumber(float value, int& out) {
    // The range is tested before the cast, because casting a float that an int cannot hold is
    // undefined. Truncation goes toward zero: 3.9 gives 3 and -0.5 gives 0.
    if (!std::isfinite(value) || std::fabs(value) > kChainsLargestNode) return false;
    out = static_cast<int>(value);
    return true;
}

// A node number of a connection; what is no number names no node.
int ChainsNode(float value) {
    // -1 is below every wheel index, so TraceFire ends a branch that reaches it.
    int node = -1;
    return ChainsNumber(value, node) ? node : -1;
}

std::string ChainsWithoutWhiteSpace(std::string text) {
    // The lambda takes unsigned char because isspace is undefined for negative char values.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
               text.end());
    return text;
}

std::vector<std::string> ChainsCut(const std::string& text, const char* delimiters) {
    std::vector<std::string> out;
    SplitString(out, ChainsWithoutWhiteSpace(text), delimiters);
    return out;
}

// The alpha goes into the top byte over white: 128 gives 0x80FFFFFF. Just its low eight bits
// count, so 256 would come out as 0.
uint32_t ChainsWhite(int alpha) { return (static_cast<uint32_t>(alpha & 0xFF) << 24) | 0x00FFFFFFu; }

}  // namespace

CChains::CChains() = default;

CChains::~CChains() { Clear(); }

// Frees the wheels but not their world objects, which are held here as plain pointers.
void CChains::Clear() {
    wheels.clear();
    skipStep = -1;
    firesThrough = 0;
    channelCount = 0;
    underCursor = nullptr;
}

// Clear has to come before the building, since BuildWheel adds to channelCount, and CheckFires
// comes last because a trace can cross any wheel. Its result is dropped here, so a layout that
// starts complete does not end the game yet.
void CChains::InitGame() {
    BeginSetUp();
    phase = kWaiting;
    Clear();
    addParams = soundParams = pointParams = fireParams = skipParams = TParam{};
    FindParamGroup(behavior.params, "AddParams", addParams);
    FindParamGroup(behavior.params, "Sounds", soundParams);
    FindParamGroup(behavior.params, "Points", pointParams);
    FindParamGroup(behavior.params, "Fire", fireParams);
    FindParamGroup(behavior.params, "Skip", skipParams);
    std::vector<CWorldObject*> objects;
    CollectObjectsNamed(pointParams.value, objects, true);
    // The shorter list decides: five objects with three texts make three wheels, and the other two
    // objects are left as they are.
    const size_t count = std::min(pointParams.actions.size(), objects.size());
    for (size_t i = 0; i < count; ++i) BuildWheel(i, objects[i]);
    CheckFires();
}

void CChains::BuildWheel(size_t index, CWorldObject* object) {
    auto wheel = std::make_unique<ChainWheel>();
    wheel->object = object;
    wheel->number = static_cast<int>(index);
    const long at = static_cast<long>(index);
    const bool placed = index < pointParams.points.size(), turned = index < pointParams.points2.size();
    const engVector start = PointAt(pointParams.points2, at);
    object->SetState(1, false);
    if (placed) object->SetPosition(pointParams.points[index].x, pointParams.points[index].y);
    object->SetRotationWrapped(turned ? start.y * kChainsRadiansPerDegree : 0.0f);
    const int startPosition = turned ? ChainsNode(start.x) : 0;
    const std::vector<std::string> names = ChainsCut(TextAt(pointParams.actions, at), ":");
    const std::vector<std::string> channelTexts = ChainsCut(TextAt(pointParams.actions2, at), ":");
    for (size_t c = 0; c < names.size(); ++c) {
        TParam group;
        // A skipped group still uses up its index c, so the names and the connection texts stay
        // paired.
        if (!::FindParamGroup(behavior.params, names[c], group)) continue;
        Sprite* highlight = SetMiniGame::LocationSprite(group.value2);
        if (!highlight) continue;
        // There is one highlight a wheel: the last usable group's sprite replaces the earlier
        // ones.
        wheel->highlight = highlight;
        ChainLink link;
        const std::string connections = c < channelTexts.size() ? channelTexts[c] : std::string();
        // A channel without connections connects nothing.
        if (!connections.empty()) ParseVector2List(ChainsCut(connections, "|"), link.connections, "x");
        // Start 5 with two connections gives 5 % 2 = 1, and a negative start becomes 0. TraceFire
        // indexes with the position unchecked, so it must stay below size.
        const int size = static_cast<int>(link.connections.size());
        // A start at or beyond the connections counts round them.
        link.position = size > 0 ? ((std::max(startPosition, 0) % size) + size) % size : 0;
        for (const std::string& frame : group.actions2)
            if (Sprite* sprite = SetMiniGame::LocationSprite(frame)) link.frames.push_back(sprite);
        wheel->channels.push_back(std::move(link));
        ++channelCount;
    }
    wheels.push_back(std::move(wheel));
}

// Searches depth first. Take fire 1 (end 877) starting at wheel 0, with "877x2" there and "0x877"
// on wheel 2: it enters wheel 0, goes on to wheel 2, then reaches 877 and returns true with
// visited holding 555, 0, 2. Entries of a branch that fails stay in visited.
bool CChains::TraceFire(int from, int node, int fire, std::vector<int>& visited, int depth) {
    visited.push_back(from);
    const long long end = static_cast<long long>(fire) * kFireEndStep + kFireEndBase;
    if (node == end) return true;
    if (node >= kFireEndBase || node < 0 || static_cast<size_t>(node) >= wheels.size()) return false;
    // Channels that lead back and forth would trace for ever: no sound path is longer than the
    // channels of all wheels.
    if (depth > channelCount) return false;
    // No wheel lies before the first one, so there the fire enters by the channel that names the
    // fire's own end number.
    const int came = from == kTraceStart ? static_cast<int>(end) : from;
    for (ChainLink& link : wheels[static_cast<size_t>(node)]->channels) {
        if (link.connections.empty()) continue;
        const engVector& connection = link.connections[static_cast<size_t>(link.position)];
        const int a = ChainsNode(connection.x), b = ChainsNode(connection.y);
        int next;
        if (a == came) next = b;
        else if (b == came) next = a;
        else continue;
        // Set before the outcome is known: a fire that gets stuck still shows in the channels it
        // reached, and a later fire through the same channel overwrites the number.
        link.frame = fire;
        if (TraceFire(node, next, fire, visited, depth + 1)) return true;
    }
    return false;
}

bool CChains::CheckFires() {
    for (auto& wheel : wheels) {
        // All wheels are put out before any trace, so lights of a way that a turn has broken do
        // not linger.
        if (wheel->object->GetStateIndex() != 1) wheel->object->SetState(1, false);
        for (ChainLink& link : wheel->channels) link.frame = 0;
    }
    int counted = 0, through = 0;
    for (const engVector& entry : fireParams.points) {
        int start = -1, fire = 0;
        // Entries that are no number or name no wheel are not counted, so they cannot hold up the
        // win. With no usable entry at all, 0 == 0 returns true.
        if (!ChainsNumber(entry.x, start) || !ChainsNumber(entry.y, fire)) continue;
        if (start < 0 || static_cast<size_t>(start) >= wheels.size()) continue;
        ++counted;
        std::vector<int> visited;
        if (!TraceFire(kTraceStart, start, fire, visited)) continue;
        // The list also holds the start marker, hence the range test before indexing.
        for (int number : visited)
            if (number >= 0 && static_cast<size_t>(number) < wheels.size())
                wheels[static_cast<size_t>(number)]->object->SetState(2, false);
        ++through;
    }
    // The sound follows a rise since the last check: going from 1 to 2 plays it, 2 to 2 or 2 to 1
    // does not.
    if (through > firesThrough && !soundParams.value.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            sounds->Play(soundParams.value, false, "m_SoundParam.m_Value.c_str()");
    firesThrough = through;
    return through == counted;
}

// With three connections the position runs 0, 1, 2, 0. Channels of one wheel can have different
// counts and so wrap at different turns.
void CChains::AdvanceLinks(ChainWheel& wheel) {
    for (ChainLink& link : wheel.channels)
        if (!link.connections.empty())
            link.position = static_cast<size_t>(link.position) + 1 < link.connections.size() ? link.position + 1 : 0;
}

ChainWheel* CChains::WheelOf(const CWorldObject* object) {
    if (!object) return nullptr;
    for (auto& wheel : wheels)
        if (wheel->object == object) return wheel.get();
    return nullptr;
}

void CChains::TurnWheel(ChainWheel& wheel) {
    const std::string& durationText = skipStep >= 0 ? skipParams.value : addParams.value3;
    int duration = static_cast<int>(NumberOf(durationText));
    // The default replaces a missing text only, and not during a skip; a written 0 stays 0.
    if (skipStep < 0 && durationText.empty()) duration = kDefaultTurnMs;
    const float angle = wheel.object->GetRotation() + NumberOf(addParams.value4) * kChainsRadiansPerDegree;
    // The turn's end puts the game to checking the fires.
    StartRotationTween(wheel.object, angle, duration, 1, false, 0, kChainsTurnEasing,
                       MakePhaseListener(*this, kChecking));
    phase = kTurning;
    // The connections move on as the turn starts, but the frames drawn stay those of the last
    // check until it ends.
    AdvanceLinks(wheel);
}

void CChains::UpdateGame(float) {
    PointerFrame pointer = ReadPointer();
    if (!InputGateOpen()) return;
    if (phase != kWaiting) {
        // A turning or solved game stops here; the tween's listener is what leads out of kTurning.
        if (phase != kChecking) return;
        if (CheckFires()) {
            MoveFinalObjectOnce();
            phase = kSolved;
        } else {
            phase = kWaiting;
        }
        return;
    }
    if (skipStep >= 0) {
        // Once the script has run out the game is won without asking CheckFires.
        if (static_cast<size_t>(skipStep) >= skipParams.points.size()) {
            MoveFinalObjectOnce();
            phase = kSolved;
            return;
        }
        pointer.at = skipParams.points[static_cast<size_t>(skipStep)];
        pointer.pressed = true;
        // The scripted point stands in for the real pointer. One that hits no wheel is used up,
        // and the next follows in the next update.
        pointer.under = GetWorldObjectRegistry().GetObjectAtPoint(pointer.at.x, pointer.at.y, this, 0);
        ++skipStep;
    }
    underCursor = pointer.under;
    if (!pointer.pressed) return;
    if (ChainWheel* wheel = WheelOf(pointer.under)) TurnWheel(*wheel);
}

// The scripted clicks count from the start layout, so InitGame goes first; it also resets
// skipStep, which therefore has to be set after it.
bool CChains::Skip() {
    InitGame();
    skipStep = 0;
    return false;
}

void CChains::RenderWheelNumbers() {
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char label[16];
    for (const auto& wheel : wheels) {
        const engVector at = *wheel->object->GetPosition();
        std::snprintf(label, sizeof label, "%d", wheel->number);
        font->Render(at.x, at.y, kChainsCentred, std::string_view(label));
    }
}

void CChains::RenderInterface() {
    CFindObject::RenderInterface();
    if (!AreConditionsMet()) return;
    const uint32_t colour = ChainsWhite(GetGameAlpha());
    for (const auto& wheel : wheels) {
        const engVector at = *wheel->object->GetPosition();
        const float rotation = wheel->object->GetRotation();
        // A frame number past the list draws nothing, so showing fire 3 takes four frames.
        for (const ChainLink& link : wheel->channels)
            if (link.frame >= 0 && static_cast<size_t>(link.frame) < link.frames.size())
                RenderSprite(link.frames[static_cast<size_t>(link.frame)], at.x, at.y, rotation, 1.0f, 1.0f, &colour);
        if (wheel->object == underCursor && wheel->highlight)
            RenderSprite(wheel->highlight, at.x, at.y, rotation, 1.0f, 1.0f, &colour);
    }
    if (GetGuiHost().CheatMode() && MiniGameDeveloperDisplay()) RenderWheelNumbers();
}

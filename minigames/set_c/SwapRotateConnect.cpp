/*
 * Lets pieces on fixed cells change places by dragging and turn by clicking until the colours of
 * adjoining sides agree. Which piece stands on a cell is not stored: FindPieceAt derives it from
 * the positions, and a piece's colours come from its current state, so a turn counts through its
 * change of state. CheckSolved therefore rebuilds colorMap after a drop or a turn before
 * comparing, and RenderInterface reads the same map to mark sides that disagree. A drag runs from
 * kIdle through kDragging; a click passes kClicked and kTurning, where the turning flag holds the
 * game until the tweens report their end.
 */
#include "minigames/set_c/SwapRotateConnect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "core/CoreLog.h"
#include "core/SpriteHitTest.h"
#include "core/Tween.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "game/hidden/HiddenShared.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/StateRuntime.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kSwapRotateDegrees = 3.1415927f / 180.0f;
constexpr int kSwapRotateLinear = 1;
constexpr int kSwapRotateLeftButton = 1;

// The two layer values (the drawn one and its copy); the base layer kept between them stays.
void SwapRotateSetLayers(CWorldObject* piece, int layer) {
    if (piece) piece->layer = piece->layerCopy = layer;
}

std::vector<int> SwapRotateInts(const std::string& text) {
    std::vector<int> numbers;
    if (!text.empty()) SplitToInts(numbers, text, "|");
    return numbers;
}

}  // namespace

CSwapRotateConnect::~CSwapRotateConnect() = default;

std::optional<std::string> CSwapRotateConnect::SaveState() { return SaveEmptyIntState(); }
bool CSwapRotateConnect::LoadState(const std::string& text) { return LoadEmptyIntState(text); }

void CSwapRotateConnect::InitGame() {
    BeginSetUp();
    turning = false;
    phase = kIdle;
    selected = nullptr;
    shading.clear();
    buttons = conditions = m_SoundsParam = TParam{};
    TParam darkness;
    FindParamGroup(behavior.params, "Buttons", buttons);
    FindParamGroup(behavior.params, "Conditions", conditions);
    FindParamGroup(behavior.params, "Darkness", darkness);
    FindParamGroup(behavior.params, "Sounds", m_SoundsParam);
    for (size_t i = 0; i < darkness.actions.size(); ++i) {
        CWorldObject* object = darkness.actions[i].empty() ? nullptr : FindObject(darkness.actions[i]);
        if (!object) continue;
        if (i < darkness.actions2.size()) object->SetState(static_cast<int>(NumberOf(darkness.actions2[i])), false);
        // The order matters: RenderInterface takes entry j as the picture for side j.
        shading.push_back(object);
    }
    // The pieces must stand on their cells first, since BuildColorMap finds them by position.
    PlacePieces();
    if (BuildColorMap()) CheckMatches();
}

void CSwapRotateConnect::InitGameAgain() {
    InitGame();
    PlacePieces();
    if (BuildColorMap()) CheckMatches();
}

void CSwapRotateConnect::OnStartSnapshot() { PlacePieces(); }

// Entry i of each list belongs to piece i. Angles are given in degrees and turned into radians, 90
// becoming about 1.571. An empty list of angles or states leaves that property of the pieces
// untouched.
void CSwapRotateConnect::PlacePieces() {
    for (size_t i = 0; i < buttons.actions.size(); ++i) {
        CWorldObject* piece =
            buttons.actions[i].empty() ? nullptr : GetWorldObjectRegistry().FindObjectInGame(buttons.actions[i], this);
        if (!piece) continue;
        const engVector at = PointAt(buttons.points, static_cast<long>(i));
        piece->SetPosition(CoordinateOf(at.x), CoordinateOf(at.y));
        const long index = static_cast<long>(i);
        if (!conditions.actions.empty()) piece->SetRotation(NumberOf(TextAt(conditions.actions, index)) * kSwapRotateDegrees);
        if (!conditions.actions2.empty()) piece->SetState(static_cast<int>(NumberOf(TextAt(conditions.actions2, index))), false);
    }
}

bool CSwapRotateConnect::IsPiece(const CWorldObject* object) const {
    return object && std::find(buttons.actions.begin(), buttons.actions.end(), object->GetName()) != buttons.actions.end();
}

// Goes by the piece's position, not its picture. With several pieces in reach the last one in the
// list wins; null means the cell is vacant. The cast is there because the registry takes a game
// that is not const.
CWorldObject* CSwapRotateConnect::FindPieceAt(const engVector& point) const {
    CWorldObject* found = nullptr;
    for (const std::string& name : buttons.actions) {
        CWorldObject* piece =
            name.empty() ? nullptr
                         : GetWorldObjectRegistry().FindObjectByDescriptionName(name, const_cast<CSwapRotateConnect*>(this));
        if (piece && IsPointWithinDistance(*piece->GetPosition(), point, kPickDistance)) found = piece;
    }
    return found;
}

// Run on each idle frame, this takes down pieces that a drag or a turn had raised.
void CSwapRotateConnect::ResetPieceLayers() {
    for (const std::string& name : buttons.actions)
        if (CWorldObject* piece = name.empty() ? nullptr : FindObjectByName(name))
            SwapRotateSetLayers(piece, piece->secondLayer);
}

// The drop is decided by a single point, the dragged piece's position, tested against the pixels
// of the target; overlapping edges do not count. Both pieces need a current state.
bool CSwapRotateConnect::CanSwap(CWorldObject* dragged, CWorldObject* target) const {
    if (!dragged || !target || !dragged->GetCurrentState() || !target->GetCurrentState()) return false;
    Sprite* sprite = target->GetMaskSprite();
    if (!sprite) {
        // The target's plain picture only when neither piece has a mask.
        if (dragged->GetMaskSprite()) return false;
        const TStateRuntime* runtime = target->GetCurrentStateRuntime();
        sprite = runtime ? runtime->sprite : nullptr;
    }
    if (!sprite) return false;
    const engVector centre = *target->GetPosition();
    // The offset from the target's centre is turned by the target's angle, then measured from the
    // sprite's corner by way of its hot spot. Without rotation, a target at (300,200) with hot
    // spot (40,40) and a piece dropped at (310,195) give the local point (50,35). Adding texX and
    // texY leads to the sprite's part of the texture.
    const engVector offset = *dragged->GetPosition() - centre;
    const float angle = target->GetRotation(), c = std::cos(angle), s = std::sin(angle);
    const engVector turned{centre.x + offset.x * c - offset.y * s, centre.y + offset.x * s + offset.y * c};
    const engVector local = turned - (centre - engVector{sprite->hotX, sprite->hotY});
    return TestSpritePixelHitInRect(sprite, {local.x + sprite->texX, local.y + sprite->texY}, 0.0f, 0.0f, false, 0, 0);
}

// Cells are numbered from 1, which leaves 0 free to mean no neighbour. The neighbours belong to
// the cell and the colours to the piece now standing on it, both listed by side. A vacant cell
// ends the build with false and leaves the map partly filled, so callers compare only after true.
bool CSwapRotateConnect::BuildColorMap() {
    colorMap.clear();
    for (size_t k = 1; k <= buttons.points.size(); ++k) {
        CWorldObject* piece = FindPieceAt(buttons.points[k - 1]);
        if (!piece) return false;
        CellRecord record;
        record.neighbours = SwapRotateInts(TextAt(buttons.actions2, static_cast<long>(k - 1)));
        record.colours = SwapRotateInts(hidden::StateParam(piece->GetCurrentState(), "color_stack"));
        colorMap[static_cast<int>(k)] = std::move(record);
    }
    return true;
}

// Each link is compared at both ends. If cell 1 lists "0|2|0|0" and cell 2 lists "0|0|0|1", side 1
// of the first meets side 3 of the second, and those two colours must be equal. A neighbour that
// does not list this cell in return is passed over, while a number that is no cell at all fails
// the test.
bool CSwapRotateConnect::CheckMatches() const {
    for (const auto& [k, record] : colorMap)
        for (size_t j = 0; j < record.neighbours.size(); ++j) {
            const int n = record.neighbours[j];
            if (n == 0) continue;
            const auto other = colorMap.find(n);
            if (other == colorMap.end()) return false;
            const std::vector<int>& back = other->second.neighbours;
            const auto at = std::find(back.begin(), back.end(), k);
            if (at == back.end()) continue;
            const size_t m = static_cast<size_t>(at - back.begin());
            // A side without its colour matches nothing.
            if (j >= record.colours.size() || m >= other->second.colours.size() ||
                record.colours[j] != other->second.colours[m])
                return false;
        }
    return true;
}

bool CSwapRotateConnect::CheckSolved() { return BuildColorMap() && CheckMatches(); }

void CSwapRotateConnect::TurnPiece(CWorldObject* piece) {
    if (!piece) return;
    // Taken before the tweens start, so the turn ends at a fixed angle whatever the frame times
    // are.
    const float target = piece->GetRotation() + kQuarterTurn;
    SwapRotateSetLayers(piece, kRaisedLayer);
    // A percentage: 120 gives a peak scale of 1.2.
    const float peak = buttons.value2.empty() ? kDefaultPeak : NumberOf(buttons.value2) / 100.0f;
    const int pause = buttons.value3.empty() ? kDefaultPauseMs : static_cast<int>(NumberOf(buttons.value3));
    const float speed = NumberOf(buttons.value4);
    // None given takes the default step. mend: a speed of 0 would divide by 0 and the step would
    // last for ever (nothing takes a press while the turn runs): it takes the default step too. A
    // speed below 0 gives a step below 0, which the tween runs as its shortest.
    const int step = speed != 0.0f ? static_cast<int>(std::clamp(500.0f / (speed / 100.0f), -1.0e7f, 1.0e7f))
                                   : kDefaultStepMs;
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    // The queue is handed to the piece and could complete after the game has gone; the listener
    // then fails to lock the token and touches nothing. In a group each piece has its own queue,
    // and the first to end clears the flag; they start together with equal times.
    std::weak_ptr<SetMiniGame*> alive = AliveToken();
    queue->AddCompleteListener([alive](Event*) {
        if (auto game = alive.lock()) static_cast<CSwapRotateConnect*>(*game)->turning = false;
    });
    // Grow, turn, shrink back, one after the other; the pause from the data goes with the second
    // and third step.
    queue->ScaleTo({peak, peak}, step, 1, false, 0, kSwapRotateLinear);
    queue->RotateTo(target, step, 1, false, pause, kSwapRotateLinear);
    queue->ScaleTo({1.0f, 1.0f}, step, 1, false, pause, kSwapRotateLinear);
    piece->AddTweenRef(queue);
}

// The match is exact, without the reach that FindPieceAt allows. It holds after a swap because
// DragStep hands the positions on unchanged. 0 means no cell, for which GroupOf gives an empty
// list.
int CSwapRotateConnect::CellAt(const engVector& position) const {
    for (size_t k = 0; k < buttons.points.size(); ++k)
        if (buttons.points[k] == position) return static_cast<int>(k + 1);
    return 0;
}

// Gives the pieces that turn along with the one on this cell. With 10 cells, "2|5|10" gives those
// on 2 and 5. A vacant cell adds a null, which TurnPiece and TurnToNextState accept.
std::vector<CWorldObject*> CSwapRotateConnect::GroupOf(int cell) const {
    std::vector<CWorldObject*> group;
    const std::string& text = TextAt(buttons.actions3, cell - 1);
    if (cell <= 0 || text.empty()) return group;
    const int count = static_cast<int>(std::min<size_t>(buttons.points.size(), 1u << 30));
    // The last cell is never part of a group.
    for (int n : SwapRotateInts(text))
        if (n >= 1 && n <= count - 1) group.push_back(FindPieceAt(buttons.points[static_cast<size_t>(n - 1)]));
    return group;
}

void CSwapRotateConnect::UpdateGame(float) {
    if (!InputGateOpen()) return;
    const PointerFrame pointer = ReadPointer();
    const bool released = GetLocationHost().KeyWentUp(kSwapRotateLeftButton);
    switch (phase) {
        case kIdle: IdleStep(pointer, released); break;
        case kDragging: DragStep(pointer, released); break;
        case kClicked: ClickStep(); break;
        case kTurning: TurnStep(); break;
        // Reached on an update after the deciding move, and no step here leaves this phase again.
        case kSolved:
            AdvanceConditionStates(false, true);
            Solve();
            break;
        default: break;
    }
}

// A press on a piece merely notes it and where it started. What follows decides: moving further
// than kDragDistance while held starts a drag, and a release over the same piece makes it a click.
void CSwapRotateConnect::IdleStep(const PointerFrame& pointer, bool released) {
    ResetPieceLayers();
    if (IsPiece(pointer.under) && pointer.pressed) {
        selected = pointer.under;
        startPosition = *selected->GetPosition();
        pressPoint = pointer.at;
    }
    if (!selected || !pointer.under) return;
    if (pointer.held) {
        if ((pressPoint - pointer.at).Length() > kDragDistance) {
            // Saved before the piece is raised, as DragStep needs the former layer to put it back.
            savedLayer = selected->layer;
            SwapRotateSetLayers(selected, kRaisedLayer);
            phase = kDragging;
            PlayDataSoundOnce(m_SoundsParam.value, "m_SoundsParam.m_Value.c_str()");
        }
    } else if (released && pointer.under == selected) {
        PlayDataSoundOnce(m_SoundsParam.value3, "m_SoundsParam.m_Value3.c_str()");
        phase = kClicked;
        // Set before any tween exists, so that TurnStep waits until a queue's listener clears it.
        turning = true;
    }
}

void CSwapRotateConnect::DragStep(const PointerFrame& pointer, bool released) {
    if (!selected) {
        phase = kIdle;
        return;
    }
    CWorldObject* under = pointer.under;
    // Has to precede CanSwap, which tests the place of the dragged piece; this also keeps the drop
    // test at the point of release.
    selected->SetPosition(pointer.at.x, pointer.at.y);
    if (!released) return;
    PlayDataSoundOnce(m_SoundsParam.value2, "m_SoundsParam.m_Value2.c_str()");
    if (under && under != selected && CanSwap(selected, under)) {
        // Copied before the target is moved. Each piece takes over the other's place exactly, so
        // both stay on cells that CellAt can recognise.
        const engVector to = *under->GetPosition();
        selected->SetPosition(to.x, to.y);
        under->SetPosition(startPosition.x, startPosition.y);
        SwapRotateSetLayers(under, savedLayer);
    } else {
        selected->SetPosition(startPosition.x, startPosition.y);
    }
    SwapRotateSetLayers(selected, savedLayer);
    // Tested after both pieces stand on their new places, since the map is rebuilt from positions.
    // A refused drop passes through here as well, with the piece back at its start.
    phase = CheckSolved() ? kSolved : kIdle;
    selected = nullptr;
}

void CSwapRotateConnect::ClickStep() {
    if (!selected) {
        phase = kIdle;
        return;
    }
    // Read before TurnPiece raises the piece; TurnToNextState later gives this layer to the whole
    // group.
    savedLayer = selected->layer;
    TurnPiece(selected);
    for (CWorldObject* piece : GroupOf(CellAt(*selected->GetPosition()))) TurnPiece(piece);
    phase = kTurning;
}

// The state is what carries the new colours, so without this change a turned piece would still
// match as before. For null or a state without "next_state" it returns false and touches nothing,
// and a raised layer then waits for ResetPieceLayers.
bool CSwapRotateConnect::TurnToNextState(CWorldObject* piece) {
    const std::string next = piece ? hidden::StateParam(piece->GetCurrentState(), "next_state") : std::string();
    if (next.empty()) return false;
    SwapRotateSetLayers(piece, savedLayer);
    piece->IterateState(static_cast<int>(NumberOf(next)), false);
    return true;
}

void CSwapRotateConnect::TurnStep() {
    if (turning || !selected) return;
    const int cell = CellAt(*selected->GetPosition());
    // The clicked piece goes first: if it has no next state, the group is not advanced either and
    // the turn ends without a test of the solution.
    if (!TurnToNextState(selected)) {
        // The turn would wait for ever for a state the data does not give: it ends here.
        if (!missingNextStateLogged) {
            missingNextStateLogged = true;
            const TGame* game = GetDescription();
            CoreLog("Mini-game %s: the state of the piece \"%s\" gives no \"next_state\"; the turn ends",
                    game ? game->path.c_str() : "?", selected->GetName().c_str());
        }
        SwapRotateSetLayers(selected, savedLayer);
        selected = nullptr;
        phase = kIdle;
        return;
    }
    for (CWorldObject* piece : GroupOf(cell)) TurnToNextState(piece);
    selected = nullptr;
    turning = true;
    // Comes after the whole group has its new states, as the colours are read from them.
    phase = CheckSolved() ? kSolved : kIdle;
}

void CSwapRotateConnect::RenderInterface() {
    // The game's opacity, held to 0 to 255, goes into the top byte over plain white, so the marks
    // fade with the game and keep their own colours.
    const uint32_t colour = (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
    CFindObject::RenderInterface();
    // Marks are drawn in the idle phase alone: during a drag or a turn the map still describes the
    // arrangement before the move.
    if (!AreConditionsMet() || colorMap.empty() || phase != kIdle) return;
    for (const auto& [k, record] : colorMap)
        for (size_t j = 0; j < record.neighbours.size(); ++j) {
            const auto other = colorMap.find(record.neighbours[j]);
            if (record.neighbours[j] == 0 || other == colorMap.end()) continue;
            const std::vector<int>& back = other->second.neighbours;
            const auto at = std::find(back.begin(), back.end(), k);
            if (at == back.end()) continue;
            const size_t m = static_cast<size_t>(at - back.begin());
            const bool match = j < record.colours.size() && m < other->second.colours.size() &&
                               record.colours[j] == other->second.colours[m];
            // A mark needs a link that both cells list and colours that differ or are absent. As
            // the loop meets such a link from either end, both cells get a mark, each with the
            // picture for its own side.
            if (match || j >= shading.size() || m >= shading.size()) continue;
            Sprite* sprite = shading[j]->GetActiveSpriteState();
            if (!sprite) continue;
            const engVector point = PointAt(buttons.points, k - 1);
            sprite->SetColor(colour);
            sprite->RenderEx(point.x, point.y, 0.0f, 1.0f, 1.0f);
        }
}

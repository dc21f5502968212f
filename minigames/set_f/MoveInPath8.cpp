/*
 * Runs a puzzle in which pieces are pulled from node to node along a graph, turning the turntables
 * they run into, while switches turn sprites on a press. The graph is built from the sprite list
 * and holds plain pointers into that list and into its own vectors, so it must be cleared and
 * rebuilt whenever the description is read. Update runs one phase handler per frame: a press picks
 * a piece, a pull picks a neighbour node, the slide ends in ArriveSelected, and that leads back to
 * play, to a scroll to the next section or to the solved wait. The demonstration goes through the
 * same handlers, with ids and points from the description in place of the pointer. Positions are
 * kept relative to the field origin, which is added for drawing and pointer tests.
 */
#include "minigames/set_f/MoveInPath8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/InputEvent.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kMoveInPath8Radian = 3.1415927f / 180.0f;
// Units per update while an arrow key is held, not scaled by the frame time.
constexpr float kMoveInPath8CheatShift = 2.0f;
constexpr uint32_t kMoveInPath8Right = 0xFF00FF00u, kMoveInPath8Wrong = 0xFFFF0000u;

Sprite* MoveInPath8Image(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

// "x,y,r" items with fewer than three numbers left out.
std::vector<CMoveInPath_8::Circle> MoveInPath8Circles(const std::vector<std::string>& items) {
    // The item "10, 20, 5" becomes a circle of radius 5 centred at (10, 20) in the image. Blanks
    // are removed before the split, and numbers after the third are ignored.
    std::vector<CMoveInPath_8::Circle> circles;
    for (const std::string& item : items) {
        std::string compact;
        for (char c : item)
            if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
        std::vector<int> numbers;
        SplitToInts(numbers, compact, ",");
        if (numbers.size() < 3 || circles.size() >= SetTemplateGame::kMostListItems) continue;
        circles.push_back({static_cast<float>(numbers[2]), {static_cast<float>(numbers[0]), static_cast<float>(numbers[1])}});
    }
    return circles;
}
}  // namespace

CMoveInPath_8::CMoveInPath_8() = default;

CMoveInPath_8::~CMoveInPath_8() {
    ClearGraph();
}

// The selected piece, the turntable and the switch targets point into m_vObjects, whose entries
// point into m_vNodes, so all of them are dropped together and the pointing side goes first.
void CMoveInPath_8::ClearGraph() {
    m_pSelected = m_pTurntable = nullptr;
    m_vSwitchTargets.clear();
    m_vObjects.clear();
    m_vNodes.clear();
}

bool CMoveInPath_8::InitFromDescription(const std::string& fileName) {
    m_sDescriptionFile = fileName;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The old graph refers to sprites of the list as it was before the read, so it goes before
    // anything uses it again. A new graph is built even when the read failed; the caller still
    // gets the read's own result.
    ClearGraph();
    FindDialogOnce(m_pRetryDialog, words.back_translate_1, CallListenerReset);
    BuildGraph();
    StampGate();
    return read;
}

// Works in two passes. The first moves sprites to their sections and collects the nodes; the
// second creates the objects, which keep pointers into m_vNodes, so that vector must not grow once
// the second pass has begun.
void CMoveInPath_8::BuildGraph() {
    const std::vector<int>& offsets = words.ints;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // "sequence" is a section number counted from 1. With "ints" 0, 1024 a sprite of sequence
        // 2 at x 100 is placed at 1124. Sequence 0 or a number past the list leaves the sprite
        // where it is.
        if (sprite.sequence >= 1 && static_cast<size_t>(sprite.sequence) <= offsets.size())
            sprite.position.x += Finite(static_cast<float>(offsets[sprite.sequence - 1]));
        if (sprite.mutex != kNodeMutex || m_vNodes.size() >= kMostListItems) continue;
        PathNode node;
        node.id = sprite.id;
        // A node without images still takes part in the graph, but has no sprite to mark on
        // arrival.
        node.sprite = sprite.m_vImages[TSpriteStates::kStatesList].empty() ? nullptr : &sprite;
        node.position = sprite.position;
        for (const std::string& piece : PiecesOf(sprite.neighbors)) node.neighbours.push_back(std::atoi(piece.c_str()));
        node.sectionEnd = sprite.paint != 0;
        m_vNodes.push_back(std::move(node));
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const int kind = sprite.mutex;
        if (kind != kMainMutex && kind != kMoverMutex && kind != kTurntableMutex && kind != kSwitchMutex) continue;
        auto object = std::make_unique<GameObject>();
        object->sprite = &sprite;
        if (IsMover(&sprite)) {
            float nearest = kFarthest;
            for (PathNode& node : m_vNodes) {
                // The less-or-equal test gives a tie to the later node in the list. The piece is
                // then snapped onto its node, so a rough start position in the data is enough.
                const float d = (node.position - sprite.position).Length();
                if (d <= nearest) {
                    nearest = d;
                    object->current = &node;
                }
            }
            if (object->current) sprite.position = object->current->position;
        }
        // Angle and target start equal, which means at rest: 90 degrees in the data gives 1.5708
        // for both.
        if (kind == kTurntableMutex) sprite.m_fAngle = sprite.m_fTargetAngle = Finite(sprite.rotate) * kMoveInPath8Radian;
        object->circles = MoveInPath8Circles(sprite.strings);
        m_vObjects.push_back(std::move(object));
    }
}

// A node is wrong when its visited state equals its "accept_good_state": with the flag off it must
// be visited, with the flag on it must be left unvisited. Without "back_counter_check_spt2" the
// nodes are not consulted and reaching the last section end is enough.
bool CMoveInPath_8::IsFieldSolved() {
    if (words.back_counter_check_spt2.empty()) return true;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kNodeMutex) continue;
        const bool visited = sprite.m_nImage == kImagePressed;
        if (visited == sprite.accept_good_state) return false;
    }
    return true;
}

bool CMoveInPath_8::LoadState(const char* text) {
    LoadVectorStateIgnored(text);
    // A restore plays from the description's start: it is complete only when the nodes decide and
    // stand as they must (without the nodes' test nothing has been finished yet).
    completeFlag = !words.back_counter_check_spt2.empty() && IsFieldSolved();
    return false;
}

// Circles are given in image coordinates, so the hot spot is taken off first, then the offset is
// turned with the sprite. Centre (30, 10) with hot spot (20, 10) gives (10, 0); at 90 degrees that
// becomes (0, 10) from the sprite's position. The result does not include the field origin.
engVector CMoveInPath_8::GetCircleWorldPosition(const GameObject& object, const Circle& circle) const {
    const TSpriteStates& sprite = *object.sprite;
    const Sprite* image = MoveInPath8Image(sprite);
    const engVector local = circle.centre - (image ? engVector{image->hotX, image->hotY} : engVector{});
    const float c = std::cos(sprite.m_fAngle), s = std::sin(sprite.m_fAngle);
    return sprite.position + engVector{local.x * c - local.y * s, local.y * c + local.x * s};
}

// Tests the outlines of the circles: radii 10 and 4 touch at distances above 6 and up to 14. An
// object without circles collides with nothing.
bool CMoveInPath_8::ObjectsCollide(const GameObject& a, const GameObject& b) const {
    for (const Circle& one : a.circles)
        for (const Circle& two : b.circles) {
            const float d = (GetCircleWorldPosition(a, one) - GetCircleWorldPosition(b, two)).Length();
            // A circle wholly inside the other does not touch it.
            if (std::fabs(one.radius - two.radius) < d && d <= one.radius + two.radius) return true;
        }
    return false;
}

// Returns 1 or 2 for the two turning directions and 0 when there is no turn or no slide under way.
// Angles above half a turn are folded to negative ones, so 270 degrees becomes -90 and gives 2.
int CMoveInPath_8::GetTurnSide(const GameObject& object, const GameObject& turntable) const {
    if (!object.current || !object.target) return 0;
    const engVector offset = turntable.sprite->position - object.sprite->position;
    float angle = DirectedAngle(offset, object.target->position - object.current->position);
    if (angle > kPi) angle -= 2.0f * kPi;
    return angle > 0.0f ? 1 : angle < 0.0f ? 2 : 0;
}

// Nodes keep their own copy of the position, so sprites and nodes have to be moved by the same
// offset or pieces would slide to places other than those drawn. Sprites of sequence 0 stay fixed
// on the screen.
void CMoveInPath_8::ShiftField(const engVector& offset) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence != 0) sprite.position = sprite.position + offset;
    for (PathNode& node : m_vNodes) node.position = node.position + offset;
}

CMoveInPath_8::PathNode* CMoveInPath_8::FindNodeById(int id) {
    for (PathNode& node : m_vNodes)
        if (node.id == id) return &node;
    return nullptr;
}

CMoveInPath_8::GameObject* CMoveInPath_8::FindObjectBySprite(const TSpriteStates* sprite) {
    for (const std::unique_ptr<GameObject>& object : m_vObjects)
        if (object->sprite == sprite) return object.get();
    return nullptr;
}

// A candidate replaces the best so far only if it is no farther and no more off the pull, so the
// order of "neighbors" can decide. With A at 20 degrees and 100 units and B at 5 degrees and 150
// units, whichever is listed first stays chosen. Null means no neighbour lies in the cone around
// the pull.
CMoveInPath_8::PathNode* CMoveInPath_8::ChooseNeighbourNode(const PathNode& node, const engVector& direction) {
    PathNode* best = nullptr;
    float bestAngle = 360.0f, bestDistance = kFarthest;
    for (int id : node.neighbours) {
        PathNode* candidate = FindNodeById(id);
        if (!candidate) continue;
        const engVector offset = candidate->position - node.position;
        const float degrees = AngleBetween(offset, direction) / kMoveInPath8Radian;
        // A neighbour exactly 30 degrees off counts (the arc cosine's rounding allowed for).
        if (degrees > kWidestTurnDegrees + 1e-3f) continue;
        const float distance = offset.Length();
        if (distance <= bestDistance && degrees <= bestAngle) {
            best = candidate;
            bestAngle = degrees;
            bestDistance = distance;
        }
    }
    return best;
}

bool CMoveInPath_8::InsideWindow(const engVector& fieldPoint) const {
    const engVector& corner = words.back_fx_pos;
    const engVector& size = words.back_fx_up_pos;
    // Without a window (its width 0) the field is not held to one.
    if (Finite(size.x) == 0.0f) return true;
    // mend: the window is a screen rectangle (drawing is clipped to it) and the node stands on the
    // screen at the field origin plus its place; its place alone, as written, would test another
    // point than the one drawn, one origin away.
    const engVector at = m_vFieldOrigin + fieldPoint;
    // The borders themselves count as outside: with the corner at x 100, the origin at 10 and a
    // node at 90, the node stands exactly on the edge and cannot be entered.
    return at.x > corner.x && at.y > corner.y && at.x < corner.x + size.x && at.y < corner.y + size.y;
}

// The demonstration takes both its speeds from "divide_life_Time": divided by 500 for slides here,
// undivided for turns in TurnSpeed.
float CMoveInPath_8::SlideSpeed() const {
    return m_bDemo ? SpeedOf(words.divide_life_Time) / 500.0f : SpeedOf(words.divide_min_lim);
}

float CMoveInPath_8::TurnSpeed() const { return Finite(m_bDemo ? words.divide_life_Time : words.divide_max_lim); }

// Turns are computed in hundredths of a radian, so a quarter turn spans about 157 units of the
// speed's scale. Returns true once the sprite stands at its target.
bool CMoveInPath_8::StepAngle(TSpriteStates& sprite, float dt, bool waitedFor) {
    float hundredths = sprite.m_fAngle * 100.0f;
    const float target = sprite.m_fTargetAngle * 100.0f;
    if (hundredths == target) return true;
    bool there = false;
    if (waitedFor) {
        // mend: a switch's turn holds the game until it ends; as written, a speed of 0 never ends it
        // and one below 0 turns away for ever, so those land at once (rule D).
        there = ApproachValueOrLand(hundredths, target, TurnSpeed(), dt, "a switch's turn");
    } else {
        // A turntable's turn is left to itself (the mover's arrival ends it): it turns at the speed
        // as given, backwards below 0.
        const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
        there = !ApproachValueLinear(hundredths, target, TurnSpeed(), step);
    }
    // On arrival the exact target is stored instead of the value divided back, because the callers
    // and the test above compare the two angles for equality.
    sprite.m_fAngle = there ? sprite.m_fTargetAngle : hundredths / 100.0f;
    return there;
}

// A collision does not stop the turn but reverses it, by making the angle saved at the press the
// new target. A turn from 0 to 90 degrees that hits something at 50 goes back to 0.
bool CMoveInPath_8::TurnStep(GameObject& object, float dt) {
    PlaySoundOnce(words.wall_spt, "m_Description.m_srWallSpt.c_str()");
    const bool there = StepAngle(*object.sprite, dt, true);
    for (const std::unique_ptr<GameObject>& other : m_vObjects) {
        if (other.get() == &object || !ObjectsCollide(object, *other)) continue;
        PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        object.target = object.current;
        object.sprite->m_fTargetAngle = object.sprite->m_fSavedAngle;
    }
    // The angle is compared again because the loop may have changed the target in the very step
    // that reached it; the turn then goes on, backwards.
    return there && object.sprite->m_fAngle == object.sprite->m_fTargetAngle;
}

// In the demonstration, going back to play means taking the next recorded step.
void CMoveInPath_8::BackToPlay() { m_nPhase = m_bDemo ? kPhaseShowSolution : kPhasePlay; }

void CMoveInPath_8::StepPress(TSpriteStates* pointed) {
    TSpriteStates* sprite = pointed;
    if (m_bDemo) {
        // StepDemonstration has already selected the object of the step; the id in "strings"
        // serves when the sprite has no object.
        if (m_pSelected)
            sprite = m_pSelected->sprite;
        else if (static_cast<size_t>(m_nDemoStep) < words.strings.size())
            if (TSpriteStates* named = GetSpriteById(std::atoi(words.strings[m_nDemoStep].c_str()))) sprite = named;
    }
    if (!sprite) return;
    if (IsMover(sprite)) {
        GameObject* object = FindObjectBySprite(sprite);
        if (!object) return;
        PlaySoundOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        if (!m_bDemo) m_pSelected = object;
        m_nPhase = kPhaseChoose;
        return;
    }
    if (sprite->mutex != kSwitchMutex) return;
    m_vSwitchTargets.clear();
    // The ids in "vector_int" are paired by place with the degrees in "floats": ids 7, 9 with 90,
    // -90 turn sprite 7 by a quarter one way and sprite 9 by a quarter the other way.
    const size_t count = std::min(sprite->vector_int.size(), kMostListItems);
    for (size_t i = 0; i < count; ++i) {
        TSpriteStates* turned = GetSpriteById(sprite->vector_int[i]);
        if (!turned) continue;
        // TurnStep returns to this angle after a collision, so it has to be taken before the new
        // target is set.
        turned->m_fSavedAngle = turned->m_fAngle;
        turned->m_fTargetAngle = turned->m_fAngle + Finite(FloatAt(sprite->floats, static_cast<long>(i))) * kMoveInPath8Radian;
        // Only sprites that have an object are stepped by the switch phase; if none of the named
        // ones has, the press changes no phase.
        if (GameObject* object = FindObjectBySprite(turned)) m_vSwitchTargets.push_back(object);
    }
    if (m_vSwitchTargets.empty()) return;
    PlaySoundOnce(sprite->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    m_nPhase = kPhaseSwitch;
}

// Waits until the pull is at least kLeastPull long, then looks for a neighbour in that direction.
// Letting go earlier, or a pull toward no reachable node, drops the piece and returns to play.
void CMoveInPath_8::StepChoose(bool release, const engVector& pointer) {
    if (!m_pSelected) {
        BackToPlay();
        return;
    }
    engVector pull = pointer - (m_pSelected->sprite->position + m_vFieldOrigin);
    // The demonstration's points are screen places, like the pointer, so the origin is taken off
    // in the same way.
    if (m_bDemo) pull = PointAt(words.points, m_nDemoStep) - (m_pSelected->sprite->position + m_vFieldOrigin);
    bool failed = false;
    if (pull.Length() >= kLeastPull) {
        PathNode* node = m_pSelected->current ? ChooseNeighbourNode(*m_pSelected->current, pull) : nullptr;
        if (node && InsideWindow(node->position)) {
            m_pSelected->target = node;
            m_pSelected->moving = true;
            PlaySoundOnce(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
            m_nPhase = kPhaseSlide;
            return;
        }
        failed = true;
    }
    if (m_bDemo) {
        // A demonstration pull that finds no node passes on to the next step.
        if (failed) {
            m_pSelected = nullptr;
            m_nPhase = kPhaseShowSolution;
        }
        return;
    }
    if (!release && !failed) return;
    PlayDataSound(words.words, "m_Description.m_srChars.c_str()");
    m_pSelected = nullptr;
    m_nPhase = kPhasePlay;
}

// Ends a slide, including one that was turned back: there the target equals the current node, so
// the piece is simply at its old node again. The order matters, since the node is marked as
// visited before IsFieldSolved looks at it.
void CMoveInPath_8::ArriveSelected() {
    GameObject& object = *m_pSelected;
    object.moving = false;
    object.current = object.target;
    if (m_pTurntable) {
        // The turntable turns beside the slide and may lag behind it, so it is set to its target
        // here. After a blocked slide that target is the saved angle, and the turntable ends as it
        // began.
        m_pTurntable->sprite->m_fAngle = m_pTurntable->sprite->m_fTargetAngle;
        m_pTurntable = nullptr;
    }
    PathNode* node = object.current;
    if (node && node->sprite) {
        // With "back_counter_check_spt3" a second visit clears the mark, so a path may have to
        // avoid crossing a node twice; without it a mark stays.
        const bool toggle = !words.back_counter_check_spt3.empty() && node->sprite->m_nImage == kImagePressed;
        SetSpriteImage(node->sprite, toggle ? kImageNormal : kImagePressed);
    }
    // Only the main piece on a node with "paint" set can finish a section; other arrivals just end
    // the move.
    if (object.sprite->mutex != kMainMutex || !node || !node->sectionEnd) {
        BackToPlay();
        return;
    }
    const std::vector<int>& offsets = words.ints;
    // With "ints" 0, 1024, 2048 the first section end sets a scroll of 1024 and makes the section
    // 1, the second does the same for section 2, and the third falls through to the final test.
    if (static_cast<size_t>(m_nSection) + 1 < offsets.size()) {
        m_fScrollLeft = Finite(static_cast<float>(offsets[m_nSection + 1] - offsets[m_nSection]));
        ++m_nSection;
        m_nPhase = kPhaseScroll;
        PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        const std::string& startId = TextAt(words.random_objects, m_nSection);
        // The section number has already been raised, so this reads the start node of the new
        // section. Only the node changes, not the sprite's position: the next slide starts where
        // the piece stands but uses the new node's neighbours.
        if (PathNode* start = startId.empty() ? nullptr : FindNodeById(std::atoi(startId.c_str()))) object.current = start;
        return;
    }
    if (IsFieldSolved()) {
        m_nPhase = kPhaseSolved;
        m_fSolvedTime = 0.0f;
        return;
    }
    if (!m_pRetryDialog) {
        m_nPhase = kPhasePlay;
        m_fSolvedTime = 0.0f;
        return;
    }
    // The phase stays kPhaseSlide while the dialog is up. As moving is already false, StepSlide
    // does not run the arrival again.
    if (!m_pRetryDialog->IsVisible()) {
        PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        ShowFoundDialogOrReset(m_pRetryDialog);
    }
}

// Moves the piece first, then a turntable caught earlier, then looks for new contacts, so a
// turntable touched in this frame begins to turn in the next one.
void CMoveInPath_8::StepSlide(float dt) {
    if (!m_pSelected) {
        BackToPlay();
        return;
    }
    GameObject& object = *m_pSelected;
    if (object.moving && object.target) {
        if (!MoveStep(object.sprite->position, object.target->position, SlideSpeed(), dt, "an object's slide")) {
            ArriveSelected();
            if (m_nPhase != kPhaseSlide) return;
        }
    }
    if (m_pTurntable) {
        PlaySoundOnce(words.wall_spt, "m_Description.m_srWallSpt.c_str()");
        StepAngle(*m_pTurntable->sprite, dt, false);
        for (const std::unique_ptr<GameObject>& other : m_vObjects) {
            if (other.get() == m_pSelected || other.get() == m_pTurntable) continue;
            // With any text in "back_counter_check_spt1" the contact test is passed over, and the
            // presence of a third object is enough to send both back.
            if (words.back_counter_check_spt1.empty() && !ObjectsCollide(*m_pTurntable, *other)) continue;
            PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
            // Piece and turntable are reversed together, so that neither ends in a position that
            // does not fit the other.
            object.target = object.current;
            m_pTurntable->sprite->m_fTargetAngle = m_pTurntable->sprite->m_fSavedAngle;
        }
    }
    for (const std::unique_ptr<GameObject>& other : m_vObjects) {
        if (other.get() == m_pSelected || !ObjectsCollide(object, *other)) continue;
        if (other->sprite->mutex == kTurntableMutex) {
            // One turntable at a time goes with a slide; contact with it, or with another, is
            // ignored until the arrival releases it.
            if (m_pTurntable) continue;
            m_pTurntable = other.get();
            TSpriteStates& table = *other->sprite;
            table.m_fSavedAngle = table.m_fAngle;
            const int side = GetTurnSide(object, *other);
            // A quarter turn to the side on which the piece passes the centre; a piece heading
            // straight at it gives side 0 and no turn.
            table.m_fTargetAngle = table.m_fAngle + (side == 1 ? kPi / 2 : side == 2 ? -kPi / 2 : 0.0f);
        } else if (object.moving) {
            // Any other object in the way sends the piece back to the node it left.
            object.target = object.current;
        }
    }
}

// Counts the remaining distance down to 0 and moves the field by the difference: from 1024 to 1000
// the field goes 24 to the left. The steps add up to the full section offset, so the new section's
// sprites arrive at the places given in the data.
void CMoveInPath_8::StepScroll(float dt) {
    float left = m_fScrollLeft;
    ApproachValueOrLand(left, 0.0f, words.time_spawn_period, dt, "the scroll (\"time_spawn_period\")");
    ShiftField({-(m_fScrollLeft - left), 0.0f});
    m_fScrollLeft = left;
    if (m_fScrollLeft == 0.0f) BackToPlay();
}

void CMoveInPath_8::StepSwitchTurn(float dt) {
    // Every target is stepped in every frame, without leaving the loop at the first unfinished
    // one. A target that has finished is still tested and can be sent back when one that is still
    // turning touches it.
    bool all = true;
    for (GameObject* object : m_vSwitchTargets)
        if (!TurnStep(*object, dt)) all = false;
    if (all) BackToPlay();
}

// Step i takes the id from "strings" and the pull point from "points", so the shorter list sets
// the length. After the last step the game goes to the solved wait without testing the nodes.
void CMoveInPath_8::StepDemonstration() {
    ++m_nDemoStep;
    const size_t steps = std::min(words.strings.size(), words.points.size());
    if (m_nDemoStep < 0 || static_cast<size_t>(m_nDemoStep) >= steps) {
        m_nPhase = kPhaseSolved;
        m_fSolvedTime = 0.0f;
        return;
    }
    // An id naming no sprite leaves the phase as it is: the next frame takes the next step.
    TSpriteStates* sprite = GetSpriteById(std::atoi(words.strings[m_nDemoStep].c_str()));
    if (!sprite) return;
    m_pSelected = FindObjectBySprite(sprite);
    // The next update handles this as a press, since in the demonstration kPhasePlay does not wait
    // for a click.
    m_nPhase = kPhasePlay;
}

void CMoveInPath_8::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // More than 700 ms, kept open once passed; only the hint button before and under a dialog.
    if (!LatchedInputAllowed(*this)) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    const engVector pointer = PointerNow();
    const bool press = ClickedNow();
    const bool release = host.KeyWentUp(1);
    if (GetGuiHost().CheatMode()) {
        if (host.KeyHeld(KEY_LEFT)) ShiftField({kMoveInPath8CheatShift, 0});
        if (host.KeyHeld(KEY_RIGHT)) ShiftField({-kMoveInPath8CheatShift, 0});
        if (host.KeyHeld(KEY_UP)) ShiftField({0, -kMoveInPath8CheatShift});
        if (host.KeyHeld(KEY_DOWN)) ShiftField({0, kMoveInPath8CheatShift});
    }
    TSpriteStates* pointed = FindRotatedSpriteAt(pointer);
    SetCursorFromSprite(pointed);
    StepHover(pointed);
    switch (m_nPhase) {
        case kPhasePlay:
            if (press || m_bDemo) StepPress(pointed);
            break;
        case kPhaseChoose: StepChoose(release, pointer); break;
        case kPhaseSlide: StepSlide(dt); break;
        case kPhaseScroll: StepScroll(dt); break;
        case kPhaseSwitch: StepSwitchTurn(dt); break;
        case kPhaseSolved:
            m_fSolvedTime += dt;
            // The game is complete only after this wait, so the final position stays in view for a
            // while; the timer is zeroed on entering the phase.
            if (m_fSolvedTime > SpeedOf(words.steam_time)) completeFlag = true;
            break;
        case kPhaseShowSolution: StepDemonstration(); break;
        default: break;
    }
    StepHintButton();
}

void CMoveInPath_8::DrawDeveloperMarks() {
    if (!GetGuiHost().CheatMode() || !MiniGameDeveloperDisplay()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    for (const std::unique_ptr<GameObject>& object : m_vObjects)
        for (const Circle& circle : object->circles) {
            // mend: the marks stand where the circles and nodes are drawn (the field origin plus their
            // places), not one origin away from them.
            const engVector at = GetCircleWorldPosition(*object, circle) + m_vFieldOrigin;
            if (font) font->Render(at.x, at.y, FONT_ALIGN_LEFT, FormatWide(L"x: %4.0f  y: %4.0f", at.x, at.y));
        }
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kNodeMutex) continue;
        // The reverse of the failing test in IsFieldSolved, shown for each node whether or not the
        // description makes the nodes count.
        const bool right = (sprite.m_nImage == kImagePressed) != sprite.accept_good_state;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderFilledCircle(at.x, at.y, 5.0f, right ? kMoveInPath8Right : kMoveInPath8Wrong, 10);
    }
}

// Draws in list order, so later sprites cover earlier ones. The clip rectangle is the one
// InsideWindow tests, and it is lifted before the developer marks, which may therefore appear
// outside it.
void CMoveInPath_8::Render() {
    const bool clipped = Finite(words.back_fx_up_pos.x) != 0.0f;
    if (clipped) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible) DrawSprite(sprite);
    if (clipped) ResetClipping();
    DrawDeveloperMarks();
}

// Returns true when there is no demonstration to show. Otherwise the reset must come first,
// because it clears the demonstration flag and the phase set below.
bool CMoveInPath_8::Skip() {
    if (!words.show_skip) return true;
    Reset();
    // StepDemonstration raises the step before using it, so -1 makes it begin with step 0.
    m_nDemoStep = -1;
    m_bDemo = true;
    m_nPhase = kPhaseShowSolution;
    return false;
}

void CMoveInPath_8::Reset() {
    // A copy, because InitFromDescription takes its argument by reference and writes to this same
    // member.
    const std::string file = m_sDescriptionFile;
    InitFromDescription(file);
    m_bDemo = false;
    // The hovered sprite belonged to the list before the reload, so the pointer must not be kept.
    m_pHoverSprite = nullptr;
    m_pSelected = m_pTurntable = nullptr;
    m_nSection = 0;
    m_nPhase = kPhasePlay;
}

// The empty state text: nothing is restored.
std::optional<std::string> CMoveInPath_8::SaveState() { return SaveEmptyState(); }

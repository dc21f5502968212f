/*
 * Runs a puzzle in which the player draws paths from terminal to terminal across a board of nodes
 * joined by links. Update finds the sprite under the pointer, or under the next solution point
 * during a skip, and hands it to the step of the current state: choosing a terminal, drawing,
 * travelling, revealing or solved. StepChoosing opens a path, MoveTo extends it node by node and
 * EndPath closes it. The steps share m_pSelectedSpt1, m_pStartSpt, m_iGroup and m_Reachable, and a
 * nonzero "paint" marks a node as visited. Start terminal and group must be set before
 * UpdateReachable runs, because its tests and pictures depend on them.
 */
#include "minigames/set_h/Maze2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

// SaveState and LoadState must use the same root name; changing it makes states that are already
// stored unreadable.
const char* const kMaze2Root = "Serialize";
constexpr int kMaze2LeftButton = 1;

// Both kinds can open a path and be found again as its start after loading, but only kTerminal
// counts in AllTerminalsVisited.
bool Maze2IsTerminal(const TSpriteStates* sprite) {
    return sprite && (sprite->mutex == CMaze_2::kTerminal || sprite->mutex == CMaze_2::kAutoTerminal);
}

// For these two kinds the stored whole number is visibility; for the others it is "brush".
bool Maze2IsLinkLike(const TSpriteStates& sprite) {
    return sprite.mutex == CMaze_2::kLink || sprite.mutex == CMaze_2::kStoredLink;
}

// A link's node id as the game compares it: the point's coordinate truncated; no finite number
// within the int range names no node.
int Maze2LinkEnd(float value) {
    // The answer -1 stands for no node. The bound keeps the cast inside int, as converting a
    // larger float is undefined. An end of 7.9 gives node 7.
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9f) return -1;
    return static_cast<int>(value);
}

}  // namespace

// Emitters, the looping sound and the movie are held as handles or a raw pointer, so they have to
// be released here by hand.
CMaze_2::~CMaze_2() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyEmitters(sprite);
    StopMoveSound();
    DestroyGameMovie(m_pMovie);
}

bool CMaze_2::Init() { return TemplateGameInit(*this); }

bool CMaze_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- node looks and look-ups ----

void CMaze_2::SetNodeState(TSpriteStates* sprite, int n) {
    // Slot 0 of the image list is what Render draws, so a look is changed by copying another
    // slot's pointer into it. An index outside the list leaves both picture and m_nImage as they
    // were.
    if (!sprite) return;
    long long index = n;
    // With CheckButtonNeed the picture also depends on the group. For a link of group 2 with
    // "sequence" 3, look 1 becomes index (2 - 1) * 3 + 1 = 4. The index is kept in need_angle so
    // that SaveState can store it; long long keeps the product from overflowing.
    if (words.CheckButtonNeed) {
        if (sprite->mutex == kCell && m_iGroup != 0 && n == kImageCurrent) {
            index = static_cast<long long>(m_iGroup) + 2;
            sprite->need_angle = static_cast<int>(std::clamp(index, -2147483647LL, 2147483647LL));
        } else if (sprite->mutex == kLink && m_iGroup != 0) {
            index = (static_cast<long long>(m_iGroup) - 1) * sprite->sequence + n;
            sprite->need_angle = static_cast<int>(std::clamp(index, -2147483647LL, 2147483647LL));
        }
    }
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index < 0 || index >= static_cast<long long>(states.size())) return;
    states[0] = states[static_cast<size_t>(index)];
    // m_nImage keeps the look asked for, not the group's index, because StepHover compares it with
    // the plain look constants.
    sprite->m_nImage = n;
}

// Tells whether a gate may be entered on the current path. Every other sprite listed by the start
// terminal must be visited, and an id that matches no sprite keeps the gate shut. With the list 5,
// 6, 9, gate 9 opens once 5 and 6 have nonzero "paint".
bool CMaze_2::IsGateOpen(const TSpriteStates* sprite) {
    if (!sprite || sprite->mutex != kGate) return false;
    // The start terminal's "drop_spt" gates every gate terminal of its path.
    if (!m_pStartSpt || m_pStartSpt->m_vInts.empty()) return true;
    for (const int id : m_pStartSpt->m_vInts) {
        const TSpriteStates* named = GetSpriteById(id);
        if (!named) return false;
        // The gate itself is left out of the test, since it is still unvisited at the moment it is
        // to be entered.
        if (named != sprite && named->paint == 0) return false;
    }
    return true;
}

// The current node is refused even if it stands in the list, so a step onto itself is impossible.
bool CMaze_2::IsReachable(const TSpriteStates* sprite) const {
    if (!sprite || sprite == m_pSelectedSpt1) return false;
    return std::find(m_Reachable.begin(), m_Reachable.end(), sprite) != m_Reachable.end();
}

// Shows the link between the current node and the target, and answers false when no link joins
// them, in which case Update makes no move. The ends are compared both ways round, so a link of
// (3, 7) serves 3 to 7 and 7 to 3. The first match in list order wins.
bool CMaze_2::ShowLinkToTarget() {
    if (!m_pSelectedSpt1 || !m_pTargetSpt) return false;
    const int from = m_pSelectedSpt1->id, to = m_pTargetSpt->id;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kLink) continue;
        const bool match = (static_cast<float>(from) == sprite.need_position.x && static_cast<float>(to) == sprite.need_position.y) ||
                           (static_cast<float>(to) == sprite.need_position.x && static_cast<float>(from) == sprite.need_position.y);
        if (!match) continue;
        sprite.visible = true;
        SetNodeState(&sprite, kImageNormal);
        return true;
    }
    return false;
}

// Auto terminals and gates are not counted, and a board without any kTerminal sprite passes at
// once.
bool CMaze_2::AllTerminalsVisited() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTerminal && sprite.paint == 0) return false;
    return true;
}

// A cell fits every path. A terminal fits only as the far end: it must share the start's
// need_state and must not be the start itself. Without a start terminal no terminal fits.
bool CMaze_2::IsPathNode(const TSpriteStates* sprite) const {
    if (!sprite) return false;
    if (sprite->mutex == kCell) return true;
    if (sprite->mutex == kTerminal)
        return m_pStartSpt && sprite != m_pStartSpt && sprite->need_state == m_pStartSpt->need_state;
    return false;
}

// Rebuilds the list of nodes one link away from the given node and gives them the reachable look;
// null only clears the list. Old entries go back to the normal look first, so a caller that wants
// another look for a node just entered must set it afterwards.
void CMaze_2::UpdateReachable(TSpriteStates* node) {
    for (TSpriteStates* sprite : m_Reachable) SetNodeState(sprite, kImageNormal);
    m_Reachable.clear();
    if (!node) return;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        const TSpriteStates& link = sprites[i];
        if (link.mutex != kLink) continue;
        const float own = static_cast<float>(node->id);
        int other;
        if (link.need_position.x == own) other = Maze2LinkEnd(link.need_position.y);
        else if (link.need_position.y == own) other = Maze2LinkEnd(link.need_position.x);
        else continue;
        if (other == -1) continue;
        TSpriteStates* next = GetSpriteById(other);
        // Visited nodes are skipped, which keeps a path from crossing itself or one drawn earlier.
        if (!next || next->paint != 0) continue;
        if (!IsPathNode(next) && !(next->mutex == kGate && IsGateOpen(next))) continue;
        if (m_Reachable.size() >= kMostListItems) break;
        m_Reachable.push_back(next);
        SetNodeState(next, kImageReachable);
    }
}

// While choosing, an unvisited terminal is enough. While drawing, the node must also be in the
// reachable list, and a gate is tested again at this moment. The cast is there because IsGateOpen
// is not a const method.
bool CMaze_2::IsEnterable(const TSpriteStates* hovered) const {
    if (!hovered) return false;
    if (m_iState == kChoosing) return hovered->mutex == kTerminal && hovered->paint == 0;
    if (m_iState != kDrawing || hovered->paint != 0 || !IsReachable(hovered)) return false;
    if (IsPathNode(hovered)) return true;
    return hovered->mutex == kGate && const_cast<CMaze_2*>(this)->IsGateOpen(hovered);
}

// ---- set-up ----

void CMaze_2::ParseLists(TSpriteStates& sprite) {
    // StepReveal removes ids from vector_int as it shows them, so Reset calls this again to fill
    // the list from icon_spt for the next attempt.
    if (!sprite.icon_spt.empty()) SplitIds(sprite.icon_spt, sprite.vector_int);
    if (sprite.vector_int.size() > kMostListItems) sprite.vector_int.resize(kMostListItems);
}

bool CMaze_2::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list that the base class is about to read, so they are dropped
    // before it and the traveller is looked up again after it.
    m_pHoverSprite = m_pSelectedSpt1 = m_pTargetSpt = m_pStartSpt = m_pTraveller = nullptr;
    m_Reachable.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.first_state == 1) sprite.visible = false;
        ParseLists(sprite);
        // The ids of "drop_spt" serve two ends: on a start terminal they hold the gates shut, and
        // on the node that ends a path they are what PathComplete demands.
        if (!sprite.drop_spt.empty()) SplitIds(sprite.drop_spt, sprite.m_vInts);
        if (sprite.m_vInts.size() > kMostListItems) sprite.m_vInts.resize(kMostListItems);
        if (words.CheckButtonNeed) sprite.need_angle = 0;
        if (sprite.mutex == kTerminal && sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2)
            SetSpriteImage(&sprite, kImageNormal);
    }
    // The movie is made once and kept if the description is read again; only its position is set
    // anew.
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.steam_right_anim);
    if (m_pMovie) m_pMovie->SetPosition(words.steam_position);
    m_pTraveller = FindSpriteByMutex(kTraveller);
    m_iState = kChoosing;
    StampGate();
    return read;
}

void CMaze_2::DestroyEmitters(TSpriteStates& sprite) {
    IParticleService* particles = SpriteParticles();
    if (!particles) return;
    if (sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
    if (sprite.particleFxHighlightEmitter >= 0) particles->DestroyEmitter(sprite.particleFxHighlightEmitter);
    sprite.particleFxEmitter = sprite.particleFxHighlightEmitter = -1;
}

// active_factor is what Update and Render test before they touch a terminal's emitters. It is set
// even when there is no particle service.
void CMaze_2::StartCompletionEmitters(TSpriteStates& node) {
    node.active_factor = true;
    IParticleService* particles = SpriteParticles();
    if (!particles) return;
    // Old emitters go first, because their handles are about to be overwritten and could then no
    // longer be destroyed.
    DestroyEmitters(node);
    auto start = [&](int& handle, const std::string& name, const engVector& at) {
        handle = particles->CreateEmitter(name);
        if (handle < 0) return;
        particles->StartEmitter(handle);
        particles->SetEmitterPosition(handle, at.x, at.y, true);
    };
    start(node.particleFxEmitter, node.particle_fx, node.particle_fx_delta);
    start(node.particleFxHighlightEmitter, node.particle_fx_highlight, node.particle_fx_highlight_delta);
}

void CMaze_2::StopMoveSound() {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && m_MoveSound) sounds->Stop(m_MoveSound.get());
    // The empty handle is also the sign by which StepTraveller knows that it has to start the
    // sound again.
    m_MoveSound.reset();
}

// Returns the board to its start. m_iGroup is cleared only after the loop, as the links still need
// it there to find their group's normal picture.
void CMaze_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.first_state == 1) sprite.visible = false;
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = 0.0f;
        sprite.paint = 0;
        sprite.brush = 0;
        if (words.CheckButtonNeed && sprite.mutex == kLink && m_iGroup != 0) SetNodeState(&sprite, kImageNormal);
        else SetSpriteImage(&sprite, kImageNormal);
        ParseLists(sprite);
        if (words.CheckButtonNeed) {
            if (sprite.mutex == kTerminal) {
                sprite.active_factor = false;
                DestroyEmitters(sprite);
            }
            // This has to follow SetNodeState, which writes need_angle for links. A value left
            // over would be stored as a picture index and make the link visible on loading.
            sprite.need_angle = 0;
        }
    }
    // The traveller's loop plays on through a reset: the end of the next turn stops it.
    m_fWinTime = 0.0f;
    m_pSelectedSpt1 = m_pTargetSpt = m_pStartSpt = nullptr;
    m_iGroup = 0;
    m_Reachable.clear();
    m_iState = kChoosing;
}

// Without show_skip nothing is changed and the answer is true. Otherwise the board starts afresh,
// and m_iAutoPoint leaving -1 makes Update click through words.points, one point an update.
bool CMaze_2::Skip() {
    if (!words.show_skip) return true;
    Reset();
    m_fWinTime = 0.0f;
    m_iAutoPoint = 0;
    return false;
}

// ---- the frame ----

void CMaze_2::StepHover(TSpriteStates* hovered, bool enterable) {
    // A terminal under the pointer goes from normal to reachable, while other nodes go from
    // reachable to hover, so terminals do not use the hover look here.
    if (hovered && enterable) {
        SetCursorFromSprite(hovered);
        if (hovered->mutex == kTerminal) {
            if (hovered->m_nImage == kImageNormal) SetNodeState(hovered, kImageReachable);
        } else if (hovered->m_nImage == kImageReachable) {
            SetNodeState(hovered, kImageHover);
        }
    }
    if ((m_iState == kChoosing || m_iState == kDrawing) && m_pHoverSprite && m_pHoverSprite != hovered) {
        const bool linkOrTerminal = m_pHoverSprite->mutex == kLink || m_pHoverSprite->mutex == kTerminal;
        if (!linkOrTerminal && m_pHoverSprite->m_nImage == kImageHover) SetNodeState(m_pHoverSprite, kImageReachable);
        // Only while choosing does a terminal fall back to normal. While drawing, its reachable
        // look may come from UpdateReachable and has to outlast the pointer.
        if (m_iState == kChoosing && m_pHoverSprite->mutex == kTerminal && m_pHoverSprite->m_nImage == kImageReachable)
            SetNodeState(m_pHoverSprite, kImageNormal);
    }
    m_pHoverSprite = hovered;
}

// Opens a path at the clicked terminal. The first auto terminal in the list replaces both sprite
// and click, so such a board starts without the player.
void CMaze_2::StepChoosing(TSpriteStates* hovered, bool clicked) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kAutoTerminal) continue;
        hovered = &sprite;
        clicked = true;
        break;
    }
    if (!hovered || !clicked || !Maze2IsTerminal(hovered)) return;
    // The group is set before any look changes, because SetNodeState derives group pictures from
    // it.
    m_iGroup = hovered->need_state;
    if (hovered->paint != 0) return;
    if (!m_pSelectedSpt1) {
        m_pSelectedSpt1 = hovered;
        hovered->paint = 1;
        SetNodeState(hovered, kImageReachable);
        if (words.type_no_demo) SetNodeState(hovered, kImageCurrent);
        m_pStartSpt = hovered;
        // A "brush" of 1 marks the start terminal in the stored state; LoadState finds the start,
        // and through it the group, by this mark.
        hovered->brush = 1;
        UpdateReachable(hovered);
        PlayDataSound(hovered->press_sound, "m_pSelectedSpt1->m_srPressSound.c_str()");
    }
    m_iState = kDrawing;
}

// An empty list counts as complete, while an id that matches no sprite makes completion
// impossible.
bool CMaze_2::PathComplete(const TSpriteStates& node) {
    for (const int id : node.m_vInts) {
        const TSpriteStates* named = GetSpriteById(id);
        if (!named || named->paint == 0) return false;
    }
    return true;
}

// Closes the path at a terminal or gate. There are three ways on: the listed sprites are revealed,
// the next terminal is chosen (or the game is solved), or the traveller first walks to the node.
// The first and last keep m_pSelectedSpt1, because StepReveal reads its list and StepTraveller its
// position.
void CMaze_2::EndPath(TSpriteStates& node, bool& open) {
    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    UpdateReachable(nullptr);
    if (m_pStartSpt) m_pStartSpt->brush = 0;
    m_pStartSpt = nullptr;
    const bool complete = PathComplete(node);
    if (words.CheckButtonNeed && complete) {
        StartCompletionEmitters(node);
        m_iGroup = 0;
        KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    }
    if (!node.vector_int.empty() && complete) {
        KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        m_iState = kRevealing;
        m_fRevealTimer = kRevealStep;
        return;
    }
    if (!TravellerRuns()) {
        m_pSelectedSpt1 = nullptr;
        m_iState = AllTerminalsVisited() ? kSolved : kChoosing;
        return;
    }
    m_bGroupDone = true;
    // A finished path usually has no way onward, and MoveTo would take that for a dead end and
    // reset the board; this stops it.
    open = true;
}

// Makes the target the current node. Its "paint" is set before UpdateReachable so that gates
// waiting for it can open, and its current look after it, since that call returns the former
// reachable nodes to normal.
void CMaze_2::MoveTo(TSpriteStates& target) {
    SetNodeState(m_pSelectedSpt1, words.type_no_demo ? kImageLeft : kImageNormal);
    m_pSelectedSpt1 = &target;
    m_pTargetSpt = nullptr;
    target.paint = 1;
    UpdateReachable(&target);
    if (words.type_no_demo) SetNodeState(&target, kImageCurrent);
    bool open = !m_Reachable.empty();
    PlayDataSound(target.press_sound, "m_pSelectedSpt1->m_srPressSound.c_str()");
    if (target.mutex == kTerminal || target.mutex == kGate) EndPath(target, open);
    // EndPath may already have left the drawing state, and then nothing more is due. An empty
    // mask_boiler also ends the move here, with neither the dead-end reset nor the travel.
    if (m_iState != kDrawing || words.mask_boiler.empty()) return;
    if (!open) {
        KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        Reset();
    } else if (TravellerRuns()) {
        if (m_pMovie) m_pMovie->Reset(false);
        m_iState = kTravelling;
    }
}

// Moves the traveller to the current node, then turns it and the node together until kFullTurn.
// The sound begins on arrival, as the step returns before that point while the traveller is still
// on its way, and it stops when the turn ends.
void CMaze_2::StepTraveller(float dt) {
    if (m_pMovie) m_pMovie->Update(dt);
    if (!m_pTraveller || !m_pSelectedSpt1) {
        m_iState = kDrawing;
        return;
    }
    // (D): a traveller of no speed or no turn would never arrive or never finish its turn; it lands
    // on the node, or ends its turn, at once.
    if (!MoveTowardsOrLand(m_pTraveller->position, m_pSelectedSpt1->position, m_pTraveller->speed, dt,
                           "the traveller's speed"))
        return;
    if (!m_MoveSound && !words.user_sound1.empty())
        if (ISoundService* sounds = GetMediaServices().sound) m_MoveSound = sounds->Play(words.user_sound1, true, "");
    const float turn = SpeedOf(m_pTraveller->velocity_angle);
    float angle = m_pTraveller->m_fAngle + turn * dt;
    if (turn == 0.0f) {
        NoteBadData("the traveller's \"velocity_angle\" is 0: its turn ends at once");
        angle = kFullTurn;
    }
    m_pTraveller->m_fAngle = m_pSelectedSpt1->m_fAngle = angle;
    if (!(m_pSelectedSpt1->m_fAngle >= kFullTurn)) return;
    m_pTraveller->m_fAngle = m_pSelectedSpt1->m_fAngle = 0.0f;
    m_iState = kDrawing;
    StopMoveSound();
    if (!m_bGroupDone) return;
    m_bGroupDone = false;
    if (AllTerminalsVisited()) {
        m_iState = kSolved;
    } else {
        // A mend: the next group starts from a click on its terminal. Left in the drawing state at
        // the finished group's end, from which nothing is enterable, the game could never go on.
        m_pSelectedSpt1 = nullptr;
        m_iState = kChoosing;
    }
}

// Shows one listed sprite per kRevealStep, then waits one more step before leaving. With two ids
// they appear after one and two steps, and the state changes after three. An id without a sprite
// still takes its step.
void CMaze_2::StepReveal(float dt) {
    m_fRevealTimer -= dt;
    if (m_fRevealTimer > 0.0f) return;
    if (!m_pSelectedSpt1 || m_pSelectedSpt1->vector_int.empty()) {
        m_pSelectedSpt1 = nullptr;
        m_iState = AllTerminalsVisited() ? kSolved : kChoosing;
        return;
    }
    m_fRevealTimer = kRevealStep;
    const int id = m_pSelectedSpt1->vector_int.front();
    m_pSelectedSpt1->vector_int.erase(m_pSelectedSpt1->vector_int.begin());
    if (TSpriteStates* shown = GetSpriteById(id)) shown->visible = true;
}

// Answers whether an animation is still in hand after the step, which lets SaveState drive it
// without pointer or clicks.
bool CMaze_2::StepAnimation(float dt) {
    if (m_iState == kTravelling) StepTraveller(dt);
    else if (m_iState == kRevealing) StepReveal(dt);
    return m_iState == kTravelling || m_iState == kRevealing;
}

void CMaze_2::Update(float dt) {
    engVector mouse;
    if (!BeginPointerStep(mouse)) return;
    bool clicked = GetLocationHost().KeyWentDown(kMaze2LeftButton);
    TSpriteStates* hovered = FindSpriteAtPixel(mouse);
    bool enterable = IsEnterable(hovered);
    if (words.CheckButtonNeed) {
        if (IParticleService* particles = SpriteParticles())
            for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                if (sprite.mutex != kTerminal || !sprite.active_factor) continue;
                if (sprite.particleFxEmitter != -1) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
                if (sprite.particleFxHighlightEmitter != -1) particles->UpdateEmitter(sprite.particleFxHighlightEmitter, dt);
            }
    }
    StepHover(hovered, enterable);
    if (m_iAutoPoint != -1) {
        if (static_cast<size_t>(m_iAutoPoint) < words.points.size()) {
            hovered = FindSpriteAtPixel(words.points[static_cast<size_t>(m_iAutoPoint)]);
            ++m_iAutoPoint;
            // Set after StepHover, so the looks still follow the real pointer. Forcing enterable
            // bypasses IsEnterable, yet a move still needs a link from the current node, so the
            // points must follow the links in order.
            clicked = enterable = true;
        } else {
            m_iState = kSolved;
        }
    }
    switch (m_iState) {
        case kChoosing: StepChoosing(hovered, clicked); break;
        case kDrawing:
            if (!hovered || !enterable || !clicked) break;
            m_bGroupDone = false;
            // The target is set only for the link search and cleared straight after, whether or
            // not a move was made.
            m_pTargetSpt = hovered;
            if (ShowLinkToTarget()) MoveTo(*hovered);
            m_pTargetSpt = nullptr;
            break;
        case kTravelling: StepTraveller(dt); break;
        case kRevealing: StepReveal(dt); break;
        case kSolved:
            m_fWinTime += dt;
            // The time must exceed the limit, not just reach it: with a limit of 2 and updates of
            // 0.5, the flag is set on the fifth.
            if (m_fWinTime > words.max_time_limit) completeFlag = true;
            break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CMaze_2::Render() {
    const uint32_t colour = DrawColour();
    // Drawn before the sprites, so the movie lies beneath them.
    if (m_iState == kTravelling && m_pMovie && !m_pMovie->IsFinished()) {
        m_pMovie->SetAlpha(static_cast<uint8_t>(colour >> 24));
        m_pMovie->RenderAt(words.steam_position, nullptr);
    }
    IParticleService* particles = SpriteParticles();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        if (!words.CheckButtonNeed || sprite.mutex != kTerminal || !sprite.active_factor || !particles) continue;
        // Emitters are drawn straight after their own terminal, so sprites later in the list cover
        // them.
        for (const int handle : {sprite.particleFxEmitter, sprite.particleFxHighlightEmitter})
            if (handle >= 0 && particles->IsWorking(handle)) particles->RenderEmitter(handle);
    }
    // Any text in this field turns on a readout of the pointer's coordinates.
    if (words.back_counter_check_spt1.empty()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    float x = 0.0f, y = 0.0f;
    GetLocationHost().PointerPosition(&x, &y);
    char line[96];
    std::snprintf(line, sizeof line, "%f  %f", static_cast<double>(x), static_cast<double>(y));
    font->Render(300.0f, 300.0f, 0, std::string_view(line));
}

// ---- state ----

std::optional<std::string> CMaze_2::SaveState() {
    // (F): a traveller's turn or a reveal in hand is played to its end first.
    if (m_iState == kTravelling || m_iState == kRevealing)
        SettleForSave([this](float dt) { return StepAnimation(dt); });
    // One item per sprite in list order, so LoadState can match them by index. The vector holds
    // "paint" in x and 1 in y for the current node. The traveller's place follows as an extra last
    // item.
    std::vector<TIntAndEngVector> state;
    state.reserve(words.Sprites_Desc_States.size() + 1);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        TIntAndEngVector item;
        item.int_ = Maze2IsLinkLike(sprite) ? (sprite.visible ? 1 : 0) : sprite.brush;
        // A group picture's index takes the place of visibility or "brush"; a link stored with 4
        // is read back as picture 4 and shown.
        if (words.CheckButtonNeed && (sprite.mutex == kLink || sprite.mutex == kCell) && sprite.need_angle > 0)
            item.int_ = sprite.need_angle;
        item.coord = {static_cast<float>(sprite.paint), &sprite == m_pSelectedSpt1 ? 1.0f : 0.0f};
        state.push_back(item);
    }
    if (m_pTraveller) state.push_back({0, m_pTraveller->position});
    return SaveObjectToXmlString(state, kMaze2Root);
}

// Text that is missing or cannot be read gives false before any sprite is touched. Fewer items
// than sprites leave the rest as they are.
bool CMaze_2::LoadState(const char* text) {
    // No text, or an empty one, is a game that never stored a state: nothing to read.
    std::vector<TIntAndEngVector> state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text, kMaze2Root)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    TSpriteStates* current = nullptr;
    for (size_t i = 0; i < sprites.size() && i < state.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        const TIntAndEngVector& item = state[i];
        if (Maze2IsLinkLike(sprite)) sprite.visible = item.int_ == 1;
        else sprite.brush = item.int_;
        const float paint = Finite(item.coord.x);
        sprite.paint = static_cast<int>(paint);
        if (words.type_no_demo && sprite.paint == 1) SetNodeState(&sprite, kImageLeft);
        if (item.coord.y == 1.0f) current = &sprite;
        if (!words.CheckButtonNeed) continue;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        const bool valid = item.int_ >= 0 && static_cast<size_t>(item.int_) < images.size();
        if (sprite.mutex == kLink && item.int_ > 0 && sprite.need_angle == 0) {
            sprite.need_angle = item.int_;
            sprite.visible = true;
            if (valid) {
                SetSpriteImage(&sprite, item.int_);
                // The picture was chosen by its index in the whole list, but m_nImage has to hold
                // the plain look, as SetNodeState leaves it.
                sprite.m_nImage = kImageNormal;
            }
        } else if (sprite.mutex == kCell) {
            sprite.need_angle = item.int_;
            if (valid) {
                SetSpriteImage(&sprite, item.int_);
                sprite.m_nImage = kImageCurrent;
            }
        }
    }
    if (m_pTraveller && !state.empty()) {
        const engVector at = state.back().coord;
        m_pTraveller->position = {Finite(at.x, m_pTraveller->position.x), Finite(at.y, m_pTraveller->position.y)};
        m_pTraveller->m_fAngle = 0.0f;
    }
    m_pStartSpt = nullptr;
    // A second pass is needed because PathComplete reads the "paint" of sprites anywhere in the
    // list, so all of them must be loaded first.
    for (TSpriteStates& sprite : sprites) {
        if (Maze2IsTerminal(&sprite) && sprite.brush == 1) m_pStartSpt = &sprite;
        if (words.CheckButtonNeed && (sprite.mutex == kTerminal || sprite.mutex == kGate) && PathComplete(sprite))
            StartCompletionEmitters(sprite);
    }
    m_iGroup = m_pStartSpt ? m_pStartSpt->need_state : 0;
    m_iState = kChoosing;
    m_Reachable.clear();
    // A stored current node means a path was open, so drawing goes on from it. Start and group are
    // already restored, as UpdateReachable needs them to judge terminals, gates and pictures.
    if (current) {
        m_pSelectedSpt1 = current;
        m_pTargetSpt = nullptr;
        UpdateReachable(current);
        m_iState = kDrawing;
    }
    return true;
}

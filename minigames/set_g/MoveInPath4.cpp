/*
 * Moves a piece from node to node over a field until it lands on an exit, with a step budget kept
 * in the counter sprite's "brush". Update picks the sprite under the pointer, or the next id of
 * the skip's route, passes it to Hover and then runs one step of the state machine. In the idle
 * state ChooseTarget starts a move or a walk along a stored path; the landing decides what
 * follows: counting the step, shrinking into a tube, the trap movie or the solution.
 * ResetPositions finds the piece and the counter, so it has to run before paths are collected or
 * reach is measured.
 */
#include "minigames/set_g/MoveInPath4.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "core/RotatedSpriteOverlap.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/resources/Font.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kMoveInPathHintOff = 0;
constexpr int kMoveInPathLeftButton = 1;
constexpr float kMoveInPathPi = 3.14159265f;

Sprite* MoveInPathFirst(const std::vector<Sprite*>& list) { return list.empty() ? nullptr : list[0]; }
IParticleService* MoveInPathParticles() { return GetMediaServices().particles; }
// Strictly between, with a and b in either order: 5 lies between 10 and 2, but 10 does not. So a
// sprite standing at the piece's own x or at the target's x is not counted as being in the way.
bool MoveInPathBetween(float x, float a, float b) { return std::min(a, b) < x && x < std::max(a, b); }
}  // namespace

CMoveInPath_4::CMoveInPath_4() = default;

// The movies and emitters are held as plain pointers and numbers, so they are given back by hand.
// The hint button is switched off too, as it is not part of this object.
CMoveInPath_4::~CMoveInPath_4() {
    SetHintButtonState(kMoveInPathHintOff);
    DestroyMovies();
    DestroyEmitters();
    // DestroyEmitters leaves this one alone: it belongs to the whole game, not to a sprite, and
    // lives on when the description is read again.
    if (IParticleService* particles = MoveInPathParticles(); particles && m_nBackEffect >= 0)
        particles->DestroyEmitter(m_nBackEffect);
    // Channels are kept just for the sounds played with "once"; the others have no handle here and
    // play to their end.
    if (ISoundService* sound = GetMediaServices().sound)
        for (SoundChannelHandle& channel : m_OnceChannels)
            if (channel) sound->Stop(channel.get());
}

// The pointers are cleared after the release, so a second call does nothing and
// InitFromDescription sees that new movies are due.
void CMoveInPath_4::DestroyMovies() {
    if (m_pTrapMovie) GetMovieManager().DestroyMovie(m_pTrapMovie);
    m_pTrapMovie = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_pMovie) GetMovieManager().DestroyMovie(sprite.m_pMovie);
        sprite.m_pMovie = nullptr;
    }
}

// The numbers go back to -1 even when there is no particle service; MakeEmitters takes a negative
// number as "not made yet".
void CMoveInPath_4::DestroyEmitters() {
    IParticleService* particles = MoveInPathParticles();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        for (int* emitter : {&sprite.particleFxEmitter, &sprite.particleFxHighlightEmitter}) {
            if (particles && *emitter >= 0) particles->DestroyEmitter(*emitter);
            *emitter = -1;
        }
}

// May be called repeatedly: an emitter that already has a number is skipped, so no effect is made
// twice. Without a particle service nothing is made and the numbers stay negative, which the
// update and drawing code pass over.
void CMoveInPath_4::MakeEmitters() {
    IParticleService* particles = MoveInPathParticles();
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // "emitter" is a reference to the sprite's own field, so the number assigned in the loop
        // lands in the sprite, even though the loop holds the record as const.
        struct Made {
            const std::string& name;
            int& emitter;
            engVector at;
        };
        for (const Made& made : {Made{sprite.particle_fx, sprite.particleFxEmitter, sprite.position + sprite.particle_fx_delta},
                                 Made{sprite.particle_fx_highlight, sprite.particleFxHighlightEmitter,
                                      sprite.position + sprite.particle_fx_highlight_delta}}) {
            if (made.name.empty() || made.emitter >= 0) continue;
            made.emitter = particles->CreateEmitter(made.name);
            // The negative number stays in the field. A later call therefore tries the name again
            // and logs it again.
            if (made.emitter < 0) {
                NoteBadData("the effect \"" + made.name + "\" is not declared");
                continue;
            }
            particles->SetEmitterPosition(made.emitter, made.at.x, made.at.y, true);
            particles->StartEmitter(made.emitter);
        }
    }
    // One emitter for the whole game, made at the first call that finds it missing.
    if (m_nBackEffect < 0 && !words.back_fx.empty()) {
        m_nBackEffect = particles->CreateEmitter(words.back_fx);
        if (m_nBackEffect >= 0) {
            particles->StartEmitter(m_nBackEffect);
            particles->SetEmitterPosition(m_nBackEffect, words.back_fx_pos.x, words.back_fx_pos.y, true);
        } else {
            NoteBadData("the effect \"" + words.back_fx + "\" (\"back_fx\") is not declared");
        }
    }
}

// Both effects of a sprite advance here whether or not they are drawn at the moment, so one that
// comes into view is already running. The back effect is advanced in Update instead.
void CMoveInPath_4::StepEmitters(float dt) {
    IParticleService* particles = MoveInPathParticles();
    if (!particles) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        for (int emitter : {sprite.particleFxEmitter, sprite.particleFxHighlightEmitter})
            if (emitter >= 0) particles->UpdateEmitter(emitter, dt);
}

bool CMoveInPath_4::Init() { return TemplateGameInit(*this); }

bool CMoveInPath_4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CMoveInPath_4::InitFromDescription(const std::string& fileName) {
    // Movies and emitters are reached through the sprite records, so they are released before the
    // description is read again and the records can change.
    DestroyMovies();
    DestroyEmitters();
    // These point into the sprite list and would be stale after a new read.
    m_pHovered = m_pLastHovered = m_pChosenNode = m_pRope = nullptr;
    m_bFell = false;
    // The result is only handed back at the end. The set-up goes on after a failed read, so the
    // piece, paths and state are defined either way.
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    FindDialogOnce(m_pFailDialog, words.spec_obj_matrix, CallListenerReset);
    m_bHasButtons = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // "parent" is a collectable's budget here, not a sprite the place is taken from.
        sprite.parentIndex = -1;
        if (sprite.mutex == kRopeMutex) m_pRope = &sprite;
        // One button is enough to change how the game is controlled: nodes then stop answering the
        // pointer, and a move starts from a button's direction.
        if (sprite.mutex == kButtonMutex) m_bHasButtons = true;
        if (!sprite.movie.empty() && !sprite.m_pMovie) {
            sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
            if (sprite.m_pMovie)
                sprite.m_pMovie->Reset(false);
            else
                NoteBadData("the movie \"" + sprite.movie + "\" is not declared");
        }
    }
    MakeEmitters();
    // Has to come before the lines below: it looks up the piece, whose "need_state" gives the
    // first node and one of the starts for CollectPaths.
    ResetPositions();
    if (!m_pTrapMovie && !words.steam_right_anim.empty()) {
        m_pTrapMovie = GetMovieManager().CreateMovie(words.steam_right_anim);
        if (!m_pTrapMovie) NoteBadData("the trap movie \"" + words.steam_right_anim + "\" is not declared");
    }
    if (!m_pPiece) NoteBadData("no piece (sprite " + std::to_string(m_nStartId) + "): only the skip acts");
    m_nCurrentNode = m_pPiece ? m_pPiece->need_state : -1;
    m_vPaths.clear();
    m_vRoute.clear();
    CollectPaths();
    // -1 switches the limit off. From 0, PlayLimited counts up during a skip, so the skip's first
    // sound is heard and later ones are silent; Reset does not set it back.
    m_nSoundLimiter = words.trap_anim.empty() ? -1 : 0;
    m_nState = kIdle;
    StampGate();
    return read;
}

void CMoveInPath_4::PrepareSprites() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kHiddenMutex) sprite.visible = false;
        if (sprite.mutex == 300) sprite.accept_good_state = true;
    }
}

// Puts the piece on its start and refills the budget, but leaves the state, the paths and the
// skip's queue alone, which is why a fall can use it in the middle of a skip. Reset builds on it
// for a full restart. It may run without a piece or a counter.
void CMoveInPath_4::ResetPositions() {
    PrepareSprites();
    m_pPiece = GetSpriteById(m_nStartId);
    m_pCounter = GetSpriteById(kCounterId);
    if (m_pPiece) {
        m_pPiece->m_fScale = 1;
        m_pPiece->visible = true;
        // Here the start id itself serves as the image number: with start id 3 this sprite shows
        // image 3, before any row shift by SetNodeImage.
        SetNodeImage(GetSpriteById(kStartShowId), m_nStartId);
        m_pPiece->position = m_pPiece->m_vTargetPosition = m_pPiece->m_vStartPosition;
        // The budget is refilled before the counter's image is set, because SetNodeImage may work
        // the image out from "brush".
        if (m_pCounter) m_pCounter->brush = m_pCounter->first_state;
        SetNodeImage(m_pPiece, 1);
        SetNodeImage(m_pCounter, 1);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Traps keep their image here, while Reset puts them back too. Where the reach highlight
        // is in use, the call at the end repaints traps as well.
        if (IsNode(&sprite) && sprite.paint != kTrap && sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2)
            SetNodeImage(&sprite, 1);
        // A collectable can give its budget again, matching the counter that was just refilled.
        sprite.accept_good_state = false;
    }
    // Last, since reach is measured from the piece's target position set above.
    RefreshReachHighlight();
}

// The full restart: besides the positions it hides revealed traps, rebuilds the paths and ends a
// skip. Skip therefore calls it first and fills its queue afterwards.
void CMoveInPath_4::Reset() {
    ResetPositions();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsNode(&sprite) && sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetNodeImage(&sprite, 1);
        if (sprite.mutex == kRopeMutex) m_pRope = &sprite;
        sprite.accept_good_state = false;
    }
    m_nState = kIdle;
    RefreshReachHighlight();
    // CollectPaths appends, so without this the old paths would stay in front of the new ones.
    m_vPaths.clear();
    CollectPaths();
    m_vRoute.clear();
    m_nCurrentNode = m_pPiece ? m_pPiece->need_state : -1;
    m_pLastHovered = nullptr;
    m_SkipQueue.clear();
    m_bSkipMode = false;
}

// ---- the rules ----

void CMoveInPath_4::SetNodeImage(TSpriteStates* sprite, int n) {
    if (!sprite) return;
    // For "mutex" 2, "brush" picks a row of "sequence" images, counted from 1. Image 1 with brush
    // 3 and rows of 4 gives 1 + 2 * 4 = 9. With brush 0 it gives 1 - 4 = -3, which is refused
    // below, so the sprite keeps the image it had.
    long index = n;
    if (sprite->mutex == 2) index += static_cast<long>(sprite->brush - 1) * sprite->sequence;
    if (index < 0 || index > INT32_MAX) return;
    SetSpriteImage(sprite, static_cast<int>(index));
}

// Two rules. In row mode the node must not be a collectable, must lie less than "max_time_limit"
// from the piece in y, and the rope to it must be free. Otherwise the distance may be at most
// "step": with step 100 from (0, 0), a node at (60, 80) is exactly in reach. That distance runs
// from the target position, so during a move the highlight already shows what is reachable from
// the landing place.
bool CMoveInPath_4::IsReachable(const TSpriteStates* piece, const TSpriteStates* node) const {
    if (!piece || !node) return false;
    if (RowMode())
        return node->paint != kCollectable && std::fabs(piece->position.y - node->position.y) < words.max_time_limit &&
               !RopeCrossesCollectable(*piece, *node);
    return (node->position - piece->m_vTargetPosition).Length() <= words.step;
}

// The collectables in the piece's row whose x lies strictly between the piece and "to". This is
// the cheap choice before the picture test of RopeCrossesCollectable, and RenderRopes draws one
// rope for each entry. Those without a mask picture are left out, as they could not be tested. The
// pointers lead into the sprite list.
std::vector<const TSpriteStates*> CMoveInPath_4::CollectablesOnRope(const TSpriteStates& piece,
                                                                     const TSpriteStates& to) const {
    std::vector<const TSpriteStates*> found;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsNode(&sprite) && sprite.paint == kCollectable && sprite.m_pMaskSprite &&
            std::fabs(sprite.position.y - piece.position.y) < words.max_time_limit &&
            MoveInPathBetween(sprite.position.x, piece.position.x, to.position.x))
            found.push_back(&sprite);
    return found;
}

// Without a rope picture nothing blocks the way. Although const, the method changes the rope's
// texture rectangle while it tests, so each way out after that change has to pass the line that
// restores it.
bool CMoveInPath_4::RopeCrossesCollectable(const TSpriteStates& piece, const TSpriteStates& node) const {
    Sprite* rope = m_pRope ? MoveInPathFirst(m_pRope->m_vImages[TSpriteStates::kStatesList]) : nullptr;
    if (!rope) return false;
    const std::vector<const TSpriteStates*> crossed = CollectablesOnRope(piece, node);
    if (crossed.empty()) return false;
    // The rope is its picture stretched (or cut) to the piece-to-node distance; the picture is
    // given back as it was.
    const float x = rope->texX, y = rope->texY, w = rope->width, h = rope->height;
    // From a piece at (100, 50) to a node at (400, 50) the rope is made 300 wide; its height
    // stays.
    rope->SetTextureRect(x, y, (node.position - piece.position).Length(), h, true);
    const engVector at = piece.position + m_pRope->icon_position;
    bool touched = false;
    for (const TSpriteStates* collectable : crossed) {
        // The rope keeps its full length to the node but is turned toward the collectable under
        // test, so the angle is worked out anew for each one.
        const float angle = DirectedAngle(collectable->position - piece.position, engVector{1, 0});
        if (TestRotatedSpritesOverlap(rope, at, collectable->m_pMaskSprite, collectable->position, 255, false, angle, 0,
                                      engVector{}, engVector{})) {
            touched = true;
            // Leaves the loop rather than the method, so that the rope gets its own size back
            // below.
            break;
        }
    }
    rope->SetTextureRect(x, y, w, h, true);
    return touched;
}

// Compares the mask pictures at their present positions, so StepMoving has to ask again in each
// frame of a move. A piece without a mask touches nothing.
bool CMoveInPath_4::TouchesCollectable() const {
    if (!m_pPiece || !m_pPiece->m_pMaskSprite) return false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsNode(&sprite) && sprite.paint == kCollectable && sprite.m_pMaskSprite &&
            TestSpritesOverlap(m_pPiece->m_pMaskSprite, m_pPiece->position, sprite.m_pMaskSprite, sprite.position, 0, 0, 0,
                               false))
            return true;
    return false;
}

// The positions are compared exactly, so a "need_position2" must repeat its node's position to the
// digit. The first match wins, and null is returned when there is none, which SetNodeImage
// accepts.
TSpriteStates* CMoveInPath_4::FindNodeAt(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsNode(&sprite) && sprite.position == point) return &sprite;
    return nullptr;
}

// Drawing takes entry 0, so the wanted entry is copied there. What stood in entry 0 is
// overwritten; the choice is undone by copying entry 1, not by asking for 0. A number outside the
// list changes nothing.
void CMoveInPath_4::ShowOverEntry(TSpriteStates* sprite, int n) {
    if (!sprite) return;
    std::vector<Sprite*>& over = sprite->m_vImages[TSpriteStates::kOverList];
    if (n < 0 || static_cast<size_t>(n) >= over.size()) return;
    over[0] = over[static_cast<size_t>(n)];
    sprite->m_nValue = n;
}

// Paints the nodes by reach: 2 within it, 1 outside. A collectable or sign already at image 3 or
// more uses 4 and 3 instead, so it still shows that it was visited. Without a piece nothing is in
// reach. Has to follow each change of the piece's target position.
void CMoveInPath_4::RefreshReachHighlight() {
    if (words.CheckButtonNeed || RowMode()) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsNode(&sprite)) continue;
        const bool reachable = IsReachable(m_pPiece, &sprite);
        if ((sprite.paint == kCollectable || sprite.paint == kSign) && sprite.m_nImage >= 3)
            SetNodeImage(&sprite, reachable ? 4 : 3);
        else
            SetNodeImage(&sprite, reachable ? 2 : 1);
    }
}

// Turns a button's "need_angle" into a node. A node straight above the piece (same x, smaller y)
// gives atan2(+, 0) - 90 degrees = 0, and one straight to the right gives 180 - 90 = 90, so angles
// run clockwise from up. If several nodes fit, the last in the list is kept; if none does,
// m_pChosenNode is unchanged.
void CMoveInPath_4::FindNodeInDirection(const TSpriteStates& button) {
    if (!m_pPiece) return;
    const float wanted = static_cast<float>(button.need_angle) * kMoveInPathPi / 180.0f;
    for (TSpriteStates& node : words.Sprites_Desc_States) {
        if (!IsNode(&node)) continue;
        const float distance = (node.position - m_pPiece->position).Length();
        // The lower bound leaves out the node the piece stands on. Here "step" itself is excluded,
        // while IsReachable includes it.
        if (!(distance > kNearestButtonNode && distance < words.step)) continue;
        float angle = std::atan2(m_pPiece->position.y - node.position.y, m_pPiece->position.x - node.position.x) -
                      kMoveInPathPi / 2;
        WrapAngle(angle);
        if (AnglesWithinTolerance(angle, wanted, kButtonTolerance)) m_pChosenNode = &node;
    }
}

// Lists the walks that lead along the "vector_int" links to a jump or an exit, as ids with the
// start in front. With 1 linked to 2, 2 linked to 3 and 3 a jump, the start 1 gives {1, 2, 3}.
// Does nothing without a piece.
void CMoveInPath_4::CollectPaths() {
    if (!m_pPiece) return;
    // Depth first from each start node; ids already on the path are not taken again, so every walk
    // ends.
    std::vector<int> path;
    // Two limits: "steps" bounds the time and "stored" the memory, as the number of walks can grow
    // explosively with the links. Once one is passed, "bounded" unwinds the whole recursion, and
    // the paths found so far stay usable.
    size_t stored = 0, steps = 0;
    bool bounded = false;
    std::function<void(const TSpriteStates&)> extend = [&](const TSpriteStates& from) {
        for (int id : from.vector_int) {
            if (bounded || ++steps > kMostPathSteps || stored + path.size() + 1 > kMostPathIds) {
                bounded = true;
                return;
            }
            if (std::find(path.begin(), path.end(), id) != path.end()) continue;
            path.push_back(id);
            const TSpriteStates* next = GetSpriteById(id);
            // A walk ends at the first jump or exit and does not lead through it. An id without a
            // sprite is neither stored nor followed.
            if (next && (next->paint == kJump || next->paint == kExit)) {
                m_vPaths.push_back(path);
                stored += path.size();
            } else if (next) {
                extend(*next);
            }
            // Takes the id off again so that the next link starts from the same path.
            path.pop_back();
        }
    };
    for (const TSpriteStates& node : words.Sprites_Desc_States) {
        if (!IsNode(&node) || node.vector_int.empty()) continue;
        // Walks begin at the piece's first node or at a jump, the places where the piece can be
        // standing when a new walk is chosen.
        if (node.paint != kJump && node.id != m_pPiece->need_state) continue;
        for (size_t entry = 0; entry < node.vector_int.size() && !bounded; ++entry) {
            path = {node.id};
            extend(node);
        }
    }
    if (bounded) NoteBadData("the nodes' links (\"vector_int\") give more paths than can be walked; the rest are left out");
}

// The first stored path wins, which follows the order of the links and need not be the shortest.
// The pointer leads into m_vPaths and dies when the paths are rebuilt, so ChooseTarget copies the
// path.
const std::vector<int>* CMoveInPath_4::PathTo(int end) const {
    for (const std::vector<int>& path : m_vPaths)
        if (path.size() >= 2 && path.front() == m_nCurrentNode && path.back() == end) return &path;
    return nullptr;
}

void CMoveInPath_4::ShowFailDialog() {
    if (m_pFailDialog) ShowFoundDialog(m_pFailDialog);
}

// Callers set m_nState to idle before the call, not after it: a skip may put it to solved here,
// and a later assignment would undo that. A skip without a fail dialog goes back to the start and
// carries on with the ids left in its queue.
void CMoveInPath_4::Fail(const char* reason) {
    if (m_bSkipMode && m_pFailDialog) {
        // mend: a failure of the skip's route ends the skip solved where the fail dialog would show:
        // its close resets the game, which switches the skip off, and the skip would never end.
        SolveForMissingData(reason);
        m_nState = kSolved;
        return;
    }
    ResetPositions();
    ShowFailDialog();
}

// With "once", a sound is not started again while its last playing still lasts; this is tracked by
// name, so two sprites naming the same sound share it. An empty name or an absent sound service
// plays nothing.
void CMoveInPath_4::PlayLimited(const std::string& name, const char* label, bool once) {
    if (name.empty()) return;
    if (m_nSoundLimiter >= 1) return;
    ISoundService* sound = GetMediaServices().sound;
    if (!sound) return;
    size_t slot = 0;
    if (once) {
        while (slot < m_OnceNames.size() && m_OnceNames[slot] != name) ++slot;
        if (slot == m_OnceNames.size()) {
            // The two lists run in parallel: a name and its channel share an index, so they must
            // grow together.
            m_OnceNames.push_back(name);
            m_OnceChannels.emplace_back();
        }
        // Returns before the limiter is touched, so a sound that is still playing does not use up
        // the one a limited skip may play.
        if (m_OnceChannels[slot] && sound->IsPlaying(m_OnceChannels[slot].get())) return;
    }
    SoundChannelHandle channel = sound->Play(name, false, label);
    if (once) m_OnceChannels[slot] = channel;
    if (m_bSkipMode && m_nSoundLimiter != -1) ++m_nSoundLimiter;
}

// During a skip "back_fx_time_on" multiplies the speed: 200 with a factor of 3 gives 600. A factor
// of 0 means none is set and leaves the speed alone. StepPath takes the piece's own speed instead.
float CMoveInPath_4::PieceSpeed() const {
    float speed = m_pPiece ? m_pPiece->speed : 0.0f;
    if (m_bSkipMode && words.back_fx_time_on != 0) speed *= words.back_fx_time_on;
    return speed;
}

// ---- skip, save and restore ----

bool CMoveInPath_4::Skip() {
    // Without a route, or on a second skip during the first, the game is solved at once and true
    // is returned. False means that Update will walk the route, one id for each idle turn.
    if (words.alpha_matrix.empty() || m_bSkipMode) {
        m_nState = kSolved;
        return true;
    }
    // Without the piece (what the game does then is this game's choice) nothing could walk the
    // route, and its first id would stand at the queue's front for good: the skip solves at once.
    if (!GetSpriteById(m_nStartId)) {
        SolveForMissingData("no piece to walk the skip's route");
        m_nState = kSolved;
        return true;
    }
    // Clears the queue and the skip flag, so it has to come before both are filled below.
    Reset();
    // mend: a route id naming no sprite is left out, with one log line. Queued, it would stand at the
    // queue's front for good (the front is dropped only where it names a sprite) and the skip would
    // never end.
    for (int id : BarSeparatedInts(words.alpha_matrix, kMostListItems)) {
        if (GetSpriteById(id))
            m_SkipQueue.push_back(id);
        else
            NoteBadData("the skip's route (\"alpha_matrix\") names " + std::to_string(id) + ", no sprite's id; it is left out");
    }
    m_bSkipMode = true;
    return false;
}

// Only the id of the starting piece is saved; its place, the budget and the collected items are
// not, so a restored game begins at the start.
std::optional<std::string> CMoveInPath_4::SaveState() { return SaveSingleIntState(m_nStartId); }

// Text that cannot be read or holds no number is refused before anything changes. Otherwise the
// first number becomes the start id, and ResetPositions looks the piece up under it.
bool CMoveInPath_4::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text) || state.int_array.empty()) return false;
    m_nStartId = state.int_array[0];
    ResetPositions();
    return true;
}

// ---- the frame ----

bool CMoveInPath_4::LightsPartner(const TSpriteStates& sprite) const {
    // The partner is the node at "need_position2". A zero vector means there is none, so a node at
    // (0, 0) cannot be a partner.
    return RowMode() && words.blink_mg_objects_particle && sprite.need_position2 != engVector{} &&
           (words.back_counter_check_spt5.empty() || words.back_counter_check_spt5.find(kPartnerSecondForm) != std::string::npos);
}

bool CMoveInPath_4::PartnerMoveBlocked(const TSpriteStates& sprite) const {
    // A sprite whose "parent" differs from the field's default blocks the move when it stands near
    // the piece's row and strictly between the two in x. All sprites are looked at, not just
    // nodes, and no pictures are compared.
    if (!RowMode() || !words.blink_mg_objects_particle || words.back_counter_check_spt5.empty() || !m_pPiece) return false;
    for (const TSpriteStates& other : words.Sprites_Desc_States)
        if (other.parent != TSpriteStates{}.parent && std::fabs(other.position.y - m_pPiece->position.y) < kPartnerRowBand &&
            MoveInPathBetween(other.position.x, m_pPiece->position.x, sprite.position.x))
            return true;
    return false;
}

// Asks for fewer conditions than LightsPartner, so a partner that was lit can be put back.
void CMoveInPath_4::SetPartnerImage(const TSpriteStates& sprite, int n) {
    if (!RowMode() || !words.blink_mg_objects_particle || sprite.need_position2 == engVector{}) return;
    SetNodeImage(FindNodeAt(sprite.need_position2), n);
}

// Lights the sprite under the pointer and puts back the one just left. False tells Update to end
// the frame at once, so a click on a blocked partner move is not acted on.
bool CMoveInPath_4::Hover(TSpriteStates* picked, bool reach) {
    const bool hoverable = IsButton(picked) || (IsNode(picked) && !m_bHasButtons);
    if (hoverable && reach) {
        // The order counts: a path replaces the answer given by distance, "back_translate_3"
        // replaces it again with the row test, and "back_translate_2" can only take reach away.
        if (PathMode()) reach = PathTo(picked->id) != nullptr;
        if (!words.back_translate_3.empty())
            reach = m_pPiece && std::fabs(m_pPiece->position.y - picked->position.y) < words.max_time_limit;
        if (!words.back_translate_2.empty() && !IsReachable(m_pPiece, picked)) reach = false;
    }
    if (hoverable) {
        // Images from 2 up are left alone, so a visited node does not lose its image to the
        // pointer.
        if (picked->m_nImage < 2 && reach) {
            if (picked != m_pHovered) PlayLimited(picked->user_sound3, "pSpriteTest->m_srUserSound3.c_str()");
            if (PartnerMoveBlocked(*picked)) return false;
            SetNodeImage(picked, 2);
            if (LightsPartner(*picked)) SetNodeImage(FindNodeAt(picked->need_position2), 2);
        } else if (IsReachable(m_pPiece, picked)) {
            ShowOverEntry(picked, 2);
        }
    }
    if (picked && reach) SetCursorFromSprite(picked);
    if (m_pHovered && m_pHovered != picked) {
        // The sprite left goes back to image 1 when it is a button, or when the pointer came onto a node
        // of a game without buttons (a node the reach highlight lit then shows 1 until the next move).
        if (m_pHovered->m_nImage <= 2 && (IsButton(m_pHovered) || (IsNode(picked) && !m_bHasButtons))) {
            SetNodeImage(m_pHovered, 1);
            SetPartnerImage(*m_pHovered, 1);
        }
        if (picked) {
            ShowOverEntry(m_pHovered, 1);
            SetPartnerImage(*m_pHovered, 1);
        }
    }
    m_pHovered = picked;
    // Unlike m_pHovered this stays when the pointer leaves for empty ground; RenderRopes still
    // needs a far end for the rope.
    if (picked) m_pLastHovered = picked;
    return true;
}

void CMoveInPath_4::ChooseTarget(TSpriteStates* picked) {
    // The id is used up even if it leads to no move; otherwise a skip would offer the same id for
    // ever.
    if (!m_SkipQueue.empty()) m_SkipQueue.pop_front();
    TSpriteStates* target = picked;
    if (IsButton(picked)) FindNodeInDirection(*picked);
    if (m_bHasButtons) {
        // With buttons the pick itself is not the target: the node comes from FindNodeInDirection,
        // and a press that found none does nothing.
        target = m_pChosenNode;
        if (!target) return;
    } else if (!IsNode(target)) {
        return;
    }
    // A jump or exit with a stored path is walked node by node and may lie beyond "step". Without
    // one the ordinary reach test below decides.
    if (PathMode() && (target->paint == kJump || target->paint == kExit)) {
        if (const std::vector<int>* path = PathTo(target->id)) {
            m_vRoute = *path;
            m_nState = kWalkingPath;
            m_pChosenNode = nullptr;
            return;
        }
    }
    if (IsReachable(m_pPiece, target)) MoveToTarget(target);
    // Forgotten after use, so that a later press in an empty direction does not reuse the old
    // node.
    m_pChosenNode = nullptr;
}

// Starts a move: sets where the piece goes and, in m_nPending, what its landing will mean. The
// caller has already checked the reach. A blocked node changes its image outside row mode, but the
// piece stays and the state remains idle.
void CMoveInPath_4::MoveToTarget(TSpriteStates* target) {
    if (!RowMode()) SetNodeImage(target, 3);
    if (target->paint == kBlocked) return;
    m_pPiece->m_vTargetPosition = target->position;
    switch (target->paint) {
        case kCollectable:
            PlayLimited(target->user_sound1, "pSpriteTest->m_srUserSound1.c_str()", true);
            // The budget is given once: with a counter of 3 and a "parent" of 2 it rises to 5, and
            // coming back adds nothing. The step itself is still charged on landing.
            if (!target->accept_good_state) {
                if (m_pCounter) m_pCounter->brush += target->parent;
                target->accept_good_state = true;
            }
            SetNodeImage(m_pCounter, 1);
            SetNodeImage(target, 3);
            m_nPending = kStep;
            break;
        case kStep: m_nPending = kStep; break;
        case kTrap:
            m_bFell = true;
            m_nPending = kTrap;
            break;
        case kExit: m_nPending = kExit; break;
        // Sets nothing pending, so the move to a sign is not charged as a step.
        case kSign:
            SetNodeImage(m_pPiece, 3);
            SetNodeImage(target, 4);
            break;
        case kTeleport:
            m_nPending = kTeleport;
            // The piece's "first_angle" carries the id of the teleport's other end until
            // StepMoving reads it on landing.
            m_pPiece->first_angle = target->first_angle;
            break;
        case kJump:
            if (!RowMode()) {
                // Position and target are both put at the far end, so the next StepMoving lands at
                // once. In row mode the piece first travels to the node, and the far end waits in
                // "icon_position" until StepShrinking uses it.
                m_pPiece->position = m_pPiece->m_vTargetPosition = target->need_position2;
            } else {
                m_pPiece->icon_position = target->need_position2;
            }
            m_nPending = kStep;
            break;
        default: break;
    }
    if (!RowMode()) {
        if (target->paint == kTrap)
            SetNodeImage(target, 4);
        else if (target->m_nImage != 4)
            SetNodeImage(target, 3);
    }
    PlayLimited(target->press_sound, "pSpriteTest->m_srPressSound.c_str()", true);
    PlayLimited(target->move_sound, "pSpriteTest->m_srMoveSound.c_str()");
    m_nState = kMoving;
    // After the target position has been set, since the highlight is measured from it.
    RefreshReachHighlight();
}

// Moves the piece and, on landing, turns m_nPending into the next state. m_nBudgetChange starts at
// 0 in each frame and becomes -1 just where a step is to be paid for; the payment itself is made
// in StepCounting.
void CMoveInPath_4::StepMoving(float dt) {
    m_nBudgetChange = 0;
    if (!MoveTowardsOrLand(m_pPiece->position, m_pPiece->m_vTargetPosition, PieceSpeed(), dt, "the piece (\"speed\")")) {
        // Only row mode can fail on the way; elsewhere the piece passes over collectables.
        if (!RowMode() || !TouchesCollectable()) return;
        PlayLimited(words.sound_lose, "m_Description.m_srSoundLose.c_str()", true);
        // mend: the failure also ends the move. As written the move goes on from the start the reset
        // put the piece on: it arrives there at once, shrinks and comes out at the tube the failed move
        // was bound for, and a step is taken from the budget just refilled (the failure would let the
        // move through).
        m_nState = kIdle;
        m_nPending = 0;
        Fail("the skip's route touched a collectable: the skip ends solved");
        return;
    }
    RefreshReachHighlight();
    switch (m_nPending) {
        case kStep: m_nBudgetChange = -1; break;
        case kTrap:
            m_bFell = true;
            m_pPiece->visible = false;
            // Without a trap movie the state is entered all the same, and StepTrap passes straight
            // through it.
            if (m_pTrapMovie) {
                m_pTrapMovie->SetPosition(m_pPiece->position);
                m_pTrapMovie->Reset(true);
            }
            m_nState = kTrapMovie;
            m_nPending = 0;
            return;
        // An exit solves before any charge, so it can be entered with the last of the budget.
        case kExit: m_nState = kSolved; return;
        case kTeleport:
            if (TSpriteStates* to = GetSpriteById(m_pPiece->first_angle)) {
                // The state stays moving, now toward the other end, and the step is charged there,
                // once for both legs. If the id names no sprite, the piece stops here free of
                // charge.
                m_pPiece->m_vTargetPosition = to->position;
                m_nPending = kStep;
                return;
            }
            break;
        default: break;
    }
    m_nPending = 0;
    m_fMoveTimer = 0;
    m_nState = m_nBudgetChange == 0 ? kIdle : kCounting;
    if (RowMode()) {
        PlayLimited(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
        // Overrides the state chosen above: in row mode the piece shrinks first, and StepShrinking
        // leads on to counting.
        m_nState = kShrinking;
    }
}

void CMoveInPath_4::StepShrinking() {
    float& scale = m_pPiece->m_fScale;
    if (SpeedOf(words.steam_time) > 0)
        ApproachAngle(scale, 0.0f, words.steam_time);
    else
        GlideTowards(scale, 0.0f, 0.0f, 0.0f, "the piece's shrink (\"steam_time\")");
    // The comparison is exact, so the shrinking has to land on 0 itself for the move to go on.
    if (scale != 0.0f) return;
    // Full size and the new place come in the same frame, so the piece appears whole at the far
    // end. The target position moves along, or reach would be measured from the old place.
    scale = 1.0f;
    m_pPiece->position = m_pPiece->m_vTargetPosition = m_pPiece->icon_position;
    m_fMoveTimer = 0;
    m_nState = kCounting;
}

void CMoveInPath_4::StepPath(float dt) {
    // A mend: an empty route ends the walk and a route id naming no sprite is passed over (waiting on
    // them, the walk would hold the game for good).
    if (m_vRoute.empty()) {
        m_nState = kIdle;
        return;
    }
    // The route begins with the node the walk starts from, so the first leg normally ends at once.
    // Ids are dropped from the front as they are reached.
    TSpriteStates* next = GetSpriteById(m_vRoute.front());
    if (!next) {
        m_vRoute.erase(m_vRoute.begin());
        return;
    }
    if (!MoveTowardsOrLand(m_pPiece->position, next->position, m_pPiece->speed, dt, "the piece (\"speed\")"))
        return;
    m_nCurrentNode = m_vRoute.back();
    m_vRoute.erase(m_vRoute.begin());
    if (!m_vRoute.empty()) return;
    // With target and position equal, the moving state entered below lands in the next frame.
    // "icon_position" gives StepShrinking the far end of the jump in row mode.
    m_pPiece->m_vTargetPosition = m_pPiece->position;
    m_pPiece->icon_position = next->need_position2;
    // The next walk starts from the far end of the jump, so the current node becomes the sprite
    // standing there. Without one it stays the jump itself.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.position == next->need_position2) m_nCurrentNode = sprite.id;
    if (next->paint == kExit) {
        m_nState = kSolved;
        return;
    }
    // The walk itself costs no step: the piece settles where it stands with nothing pending.
    m_nState = kMoving;
}

// Waits out the pause after a move and then charges the step. A skip with a speed factor has no
// pause and goes on as soon as any time has passed.
void CMoveInPath_4::StepCounting(float dt) {
    m_fMoveTimer += dt;
    const float pause = m_bSkipMode && words.back_fx_time_on != 0 ? 0.0f : words.pause_time;
    if (!(m_fMoveTimer > pause)) return;
    if (PathMode()) {
        const TSpriteStates* current = GetSpriteById(m_nCurrentNode);
        // A node without links offers no further walk, so in path mode standing on one is a
        // failure. This is checked before the budget.
        if (!current || current->vector_int.empty()) {
            // A mend: the failure ends the count (kept at 5 it would fail again in every frame).
            m_nState = kIdle;
            Fail("the skip's route ended in a dead end: the skip ends solved");
            return;
        }
    }
    m_fMoveTimer = 0;
    if (m_nBudgetChange == -1) {
        if (m_pCounter) --m_pCounter->brush;
        m_nBudgetChange = 0;
        SetNodeImage(m_pCounter, 1);
        // A budget of 5 becomes 4 and play goes on; 1 becomes 0 and fails, so the last unit cannot
        // pay for an ordinary step. Without a counter sprite the first charged step fails.
        if (!m_pCounter || m_pCounter->brush < 1) {
            m_nState = kIdle;
            Fail("the skip's route spent the budget: the skip ends solved");
            return;
        }
    }
    if (m_nBudgetChange == 0) {
        m_nState = kIdle;
        m_pPiece->visible = true;
    }
}

void CMoveInPath_4::StepTrap(float dt) {
    // The second test lets a movie that ends in this frame go on without waiting for another one.
    if (m_pTrapMovie && !m_pTrapMovie->IsFinished()) {
        m_pTrapMovie->Update(dt);
        if (!m_pTrapMovie->IsFinished()) return;
    }
    PlayLimited(words.sound_lose, "m_Description.m_srSoundLose.c_str()", true);
    // Set before the branches below, because two of them choose the state themselves.
    m_nState = m_nBudgetChange == 0 ? kIdle : kCounting;
    // Without "hide_hint" just the positions go back, and a running skip carries on with its
    // queue.
    if (!words.hide_hint) {
        ResetPositions();
    } else if (m_bSkipMode) {
        // mend: a fall of the skip's route ends the skip solved: the game's reset would switch the
        // skip off and empty its queue, and the skip would never end.
        SolveForMissingData("the skip's route fell into a trap");
        m_nState = kSolved;
    } else {
        Reset();
    }
}

// Movies and the back effect run on behind a modal dialog; everything after the gate stops. The
// order below matters: the pick is made first, the skip may replace it, Hover judges it, and then
// a single state takes its step, so a state set now acts in the next frame.
void CMoveInPath_4::Update(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    if (IParticleService* particles = MoveInPathParticles(); particles && m_nBackEffect >= 0)
        particles->UpdateEmitter(m_nBackEffect, dt);
    if (ModalDialogStops() || !InputGateOpen()) return;
    StepEmitters(dt);
    m_bFell = false;
    LocationHost& host = GetLocationHost();
    const bool click = host.KeyWentDown(kMoveInPathLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* picked = FindVisibleSpriteAt(pointer);
    bool reach = true;
    // Buttons are exempt, since they stand for a direction and may lie anywhere on the screen.
    if (!RowMode() && picked && m_pPiece && !IsButton(picked) && (m_pPiece->position - picked->position).Length() > words.step)
        reach = false;
    if (m_bSkipMode) {
        // The queue is empty as soon as its last id has been taken, so the next frame solves
        // without waiting for that move to land.
        if (m_SkipQueue.empty())
            m_nState = kSolved;
        else
            picked = GetSpriteById(m_SkipQueue.front());
    }
    if (m_pPiece && !Hover(picked, reach)) return;
    switch (m_nState) {
        case kIdle:
            // Picks count only while idle; a click during a move is dropped, not stored.
            if (m_pPiece && (click || m_bSkipMode) && picked) ChooseTarget(picked);
            break;
        case kMoving: StepMoving(dt); break;
        case kWalkingPath: StepPath(dt); break;
        case kCounting: StepCounting(dt); break;
        case kShrinking: StepShrinking(); break;
        case kTrapMovie: StepTrap(dt); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// For "mutex" 100 and nodes: image 3 shows the highlight effect, other images the plain one,
// unless over entry 2 is showing.
void CMoveInPath_4::RenderSpriteEmitters(TSpriteStates& sprite) {
    IParticleService* particles = MoveInPathParticles();
    if (!particles || (sprite.mutex != 100 && sprite.mutex != kNodeMutex)) return;
    // These two are drawn at their delta points as given.
    if (sprite.m_nImage == 3 && sprite.particleFxHighlightEmitter >= 0) {
        particles->SetEmitterPosition(sprite.particleFxHighlightEmitter, sprite.particle_fx_highlight_delta.x,
                                      sprite.particle_fx_highlight_delta.y, true);
        particles->RenderEmitter(sprite.particleFxHighlightEmitter);
    }
    if (sprite.m_nImage != 3 && OverEntry(sprite) != 2 && sprite.particleFxEmitter >= 0) {
        particles->SetEmitterPosition(sprite.particleFxEmitter, sprite.particle_fx_delta.x, sprite.particle_fx_delta.y, true);
        particles->RenderEmitter(sprite.particleFxEmitter);
    }
}

void CMoveInPath_4::RenderDebugTexts() {
    if (!words.debug_info) return;
    Font* font = SetMiniGame::LocationFont("fnt_system");
    if (!font) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.id <= 250) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        font->Render(at.x, at.y, 0, std::string_view("id: " + std::to_string(sprite.id)));
        font->Render(at.x, at.y + 10.0f, 0, std::string_view("s: " + std::to_string(sprite.m_nImage)));
    }
}

// Shows what stands in the way of the last hovered sprite: one rope for each collectable between
// it and the piece, turned toward that collectable. A free way draws none. The rope picture is
// also used for the reach test, so its size is restored at the end.
void CMoveInPath_4::RenderRopes() {
    Sprite* rope = m_pRope ? MoveInPathFirst(m_pRope->m_vImages[TSpriteStates::kStatesList]) : nullptr;
    if (!rope || !m_pLastHovered || !m_pPiece) return;
    const uint32_t colour = DrawColour();
    const float x = rope->texX, y = rope->texY, w = rope->width, h = rope->height;
    rope->SetTextureRect(x, y, (m_pLastHovered->position - m_pPiece->position).Length(), h, true);
    // The field origin is added for drawing; RopeCrossesCollectable works in field coordinates
    // without it.
    const engVector at = m_pPiece->position + m_vFieldOrigin + m_pRope->icon_position;
    for (const TSpriteStates* collectable : CollectablesOnRope(*m_pPiece, *m_pLastHovered)) {
        const engVector offset = collectable->position - m_pPiece->position;
        float angle = std::atan2(offset.y, offset.x);
        WrapAngle(angle);
        RenderSprite(rope, at.x, at.y, angle, 1.0f, 1.0f, &colour);
    }
    rope->SetTextureRect(x, y, w, h, true);
}

// Sprites are drawn in list order, so later ones cover earlier ones. "visible" hides just the main
// picture; the over picture, effects and movie of a hidden sprite are still drawn.
void CMoveInPath_4::Render() {
    const uint32_t colour = DrawColour();
    Font* idFont = words.back_translate_4.empty() ? nullptr : SetMiniGame::LocationFont("fnt_system");
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + sprite.position;
        if (Sprite* image = MoveInPathFirst(sprite.m_vImages[TSpriteStates::kStatesList]); image && sprite.visible)
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        if (Sprite* over = MoveInPathFirst(sprite.m_vImages[TSpriteStates::kOverList]))
            RenderSprite(over, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        RenderSpriteEmitters(sprite);
        if (sprite.m_pMovie) {
            // Set again in each frame, so the movie follows a sprite that moves.
            sprite.m_pMovie->SetPosition(sprite.position);
            sprite.m_pMovie->Render();
        }
        if (m_nState == kTrapMovie && m_pTrapMovie) {
            // Clamped before the cast to a byte: 256 would otherwise wrap round to 0 and make the
            // movie vanish.
            m_pTrapMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
            m_pTrapMovie->Render();
        }
        // mend: the id text stands where the sprite is drawn (the field origin added): at the bare
        // position it would stand one field origin away from the sprite it names.
        if (idFont) idFont->Render(at.x, at.y, 0, std::string_view("id: " + std::to_string(sprite.id)));
    }
    if (IParticleService* particles = MoveInPathParticles()) {
        // A second pass after the loop, so these effects lie above all the sprites and not just
        // above their own.
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex != 100 && sprite.m_nImage != 3 && sprite.particleFxEmitter >= 0)
                particles->RenderEmitter(sprite.particleFxEmitter);
        if (m_nBackEffect >= 0 && particles->IsWorking(m_nBackEffect)) particles->RenderEmitter(m_nBackEffect);
    }
    RenderDebugTexts();
    RenderRopes();
}

/*
 * Runs a board of pieces that are swapped by two clicks or moved in groups by a handle until
 * CheckSolution accepts their arrangement. m_nMode routes the updates: an idle step chooses the
 * pieces, then a move step changes their positions over later updates and at the end stores the
 * answer in completeFlag. The render list holds pointers into the sprite list and serves drawing
 * as well as hit testing, so both follow one order. CheckSolution also sets pictures of pieces and
 * checkers, which is why loading calls it without using its answer.
 */
#include "minigames/set_k/GameGatherColumn.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kGameGatherColumnPi = 3.1415927f;
constexpr float kGameGatherColumnTurn = 6.2831855f;
constexpr int kGameGatherColumnHintOff = 0;
constexpr float kGameGatherColumnDefaultSwapSpeed = 100.0f;

float GameGatherColumnStartAngle(const TSpriteStates& sprite) {
    return static_cast<float>(sprite.first_angle) * kGameGatherColumnPi / 180.0f;
}
bool GameGatherColumnHasImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return !states.empty() && states[0];
}
float GameGatherColumnDistance(const engVector& a, const engVector& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

CGameGatherColumn::~CGameGatherColumn() {
    DestroyMovies();
    SetHintButtonState(kGameGatherColumnHintOff);
}

bool CGameGatherColumn::Init() { return TemplateGameInit(*this); }

bool CGameGatherColumn::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The overlay movie is held by the game and the others by the records, so this has to run while
// the sprite list still exists.
void CGameGatherColumn::DestroyMovies() {
    DestroyGameMovie(m_pOverlayMovie);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CGameGatherColumn::InitFromDescription(const std::string& fileName) {
    // A second reading (a restore) makes the list anew: the movies of the old one go first.
    DestroyMovies();
    m_pSwapSprite1 = m_pSwapSprite2 = m_pLinkedSprite1 = m_pLinkedSprite2 = m_pHoverSprite = nullptr;
    m_vExtraMovers.clear();
    m_mapRotateGroup.clear();
    m_bRingTargetsPending = true;
    m_nMode = kIdle;
    m_bRotateMode = false;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    m_vRenderList.clear();
    // Pointers into the sprite list are collected once the reading has finished filling it.
    // Overlay records are left out of the render list, so they are neither drawn as pieces nor hit
    // by the pointer.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = GameGatherColumnStartAngle(sprite);
        if (sprite.mutex == kOverlay) {
            if (!sprite.movie.empty()) {
                // The last holder's movie is the overlay.
                DestroyGameMovie(m_pOverlayMovie);
                m_pOverlayMovie = MakeGameMovie(sprite.movie);
                if (m_pOverlayMovie) m_pOverlayMovie->SetPosition(sprite.position);
            }
            continue;
        }
        if (!sprite.movie.empty()) sprite.m_pMovie = MakeGameMovie(sprite.movie);
        // One handle record turns the whole game to rotation: clicks then go to StepIdleRotate and
        // no swap can start.
        if (sprite.mutex == kHandle) m_bRotateMode = true;
        m_vRenderList.push_back(&sprite);
    }
    const float order = Finite(words.prompt_life_time, 3.0f);
    // The number picks the key by which the render list is sorted, its fraction cut off. With 2.7,
    // read as 2, y rises through the list and the piece with the largest y is drawn last, on top.
    // The default 3 keeps the order of the records.
    switch (static_cast<int>(order)) {
        case 2: m_fnRenderOrder = [](const TSpriteStates* a, const TSpriteStates* b) { return a->position.y < b->position.y; }; break;
        case 4: m_fnRenderOrder = [](const TSpriteStates* a, const TSpriteStates* b) { return a->position.x > b->position.x; }; break;
        case 6: m_fnRenderOrder = [](const TSpriteStates* a, const TSpriteStates* b) { return a->position.x < b->position.x; }; break;
        case 8: m_fnRenderOrder = [](const TSpriteStates* a, const TSpriteStates* b) { return a->position.y > b->position.y; }; break;
        default: m_fnRenderOrder = nullptr; break;
    }
    // mend: a "coeff_swap" below 0 reads as 0 and so as 100 (rule (D)): as written the swap's pieces
    // would glide away from their places for ever, and the game takes input only once they arrive.
    words.coeff_swap = SpeedOf(words.coeff_swap);
    if (words.coeff_swap == 0.0f) words.coeff_swap = kGameGatherColumnDefaultSwapSpeed;
    // mend: a "pause_time" below 0 reads as 0, and a skip of no speed lands its pieces at once
    // (StepSkipMove) - as written the skip's pieces would move away for ever (below 0) or stand
    // still (0), and the game, taking nothing until the skip ends, could never be finished.
    words.pause_time = SpeedOf(words.pause_time);
    // mend: a "step" below 0 reads as 0, no limit: as written every pair lies farther apart than it,
    // so no swap could ever be made and the game could not be finished.
    words.step = SpeedOf(words.step);
    CheckSolution();
    return read;
}

TSpriteStates* CGameGatherColumn::FindSpriteAt(const engVector& point) {
    // From the end of the list, since the piece drawn last lies on top.
    for (size_t i = m_vRenderList.size(); i-- > 0;)
        if (HitTestSprite(point, m_vRenderList[i], nullptr)) return m_vRenderList[i];
    return nullptr;
}

// A finished movie is reset, so it loops. A sprite's movie advances while the sprite shows
// kSelected, which for a checker means solved, and stands still otherwise.
void CGameGatherColumn::UpdateMovies(float dt) {
    auto loop = [dt](IMoviePlayer* movie) {
        movie->Update(dt);
        if (movie->IsFinished()) movie->Reset(false);
    };
    if (m_pOverlayMovie) loop(m_pOverlayMovie);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie && sprite.m_nImage == kSelected) loop(sprite.m_pMovie);
}

void CGameGatherColumn::Update(float dt) {
    if (!ModalDialogStops()) {
        // While the gate is closed the whole step is left out, hint button included; a modal
        // dialog stops the game's part alone.
        if (!InputGateOpen(kGateMs)) return;
        UpdateMovies(dt);
        // Sorted before the hit test so that a click meets the order that will be drawn. The
        // stable sort keeps pieces with equal keys in their order, so they do not trade places
        // from one update to the next.
        if (m_fnRenderOrder) std::stable_sort(m_vRenderList.begin(), m_vRenderList.end(), m_fnRenderOrder);
        LocationHost& host = GetLocationHost();
        const bool clicked = host.KeyWentDown(kLeftButton);
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* pointed = FindSpriteAt(pointer);
        SetCursorFromSprite(pointed);
        StepHover(pointed);
        switch (m_nMode) {
            case kIdle:
                if (m_bRotateMode) StepIdleRotate(pointed, clicked);
                else StepIdleSwap(pointed, clicked);
                break;
            case kGroupMove: StepGroupMove(); break;
            case kSwapMove: StepSwapMove(dt); break;
            case kSkipMove: StepSkipMove(); break;
            default: break;
        }
    }
    StepHintButton();
}

// Pictures below kSelected are the looks of unmatched pieces and those above it the looks of
// matched ones; a piece at kSelected keeps its picture while pointed at. m_pHoverSprite stays set
// when the pointer leaves, so coming back to the same piece plays no sound.
void CGameGatherColumn::StepHover(TSpriteStates* pointed) {
    if (!pointed) {
        if (m_pHoverSprite) SetSpriteImage(m_pHoverSprite, m_pHoverSprite->m_nImage <= kSelected ? kPlain : kMatched);
        return;
    }
    if (pointed->mutex == kChecker) return;
    if (pointed->mutex != kScenery && pointed->m_nImage < kSelected) SetSpriteImage(pointed, kHovered);
    if (pointed->mutex != kScenery && pointed->m_nImage > kSelected) SetSpriteImage(pointed, kMatchedHovered);
    if (m_pHoverSprite && m_pHoverSprite != pointed) {
        if (m_pHoverSprite->m_nImage < kSelected) SetSpriteImage(m_pHoverSprite, kPlain);
        else if (m_pHoverSprite->m_nImage > kSelected) SetSpriteImage(m_pHoverSprite, kMatched);
    }
    if (pointed != m_pHoverSprite) PlayDataSound(pointed->user_sound3, "B->m_srUserSound3.c_str()");
    m_pHoverSprite = pointed;
}

void CGameGatherColumn::StepIdleSwap(TSpriteStates* pointed, bool clicked) {
    if (clicked && pointed && pointed->mutex != kScenery && pointed->mutex != kChecker) {
        PlayDataSoundOnce(pointed->press_sound, "B->m_srPressSound.c_str()");
        // Refers to the slot itself, not to a copy: the first click fills m_pSwapSprite1 and the
        // second m_pSwapSprite2, after which the pair is tested below.
        TSpriteStates*& chosen = !m_pSwapSprite1 ? m_pSwapSprite1 : m_pSwapSprite2;
        if (!m_pSwapSprite1 || !m_pSwapSprite2) {
            chosen = pointed;
            SetSpriteImage(pointed, kSelected);
        }
    }
    if (!m_pSwapSprite1 || !m_pSwapSprite2) return;
    TSpriteStates& p = *m_pSwapSprite1;
    TSpriteStates& q = *m_pSwapSprite2;
    // A pair is refused when it is one piece clicked twice, lies farther apart than a non-zero
    // step, or, with type_no_demo, differs in sequence. With a step of 120, pieces at (0, 0) and
    // (90, 120) are 150 apart and refused.
    const bool refused = &p == &q || (words.step != 0.0f && GameGatherColumnDistance(p.position, q.position) > words.step) ||
                         (words.type_no_demo && p.sequence != q.sequence);
    if (refused) {
        SetSpriteImage(&p, kPlain);
        // The second piece becomes the first choice, so the next click is tried against it.
        m_pSwapSprite1 = &q;
        m_pSwapSprite2 = nullptr;
        return;
    }
    // The angles change owners at once while the positions glide: an angle belongs to the place,
    // not to the piece.
    std::swap(p.m_fAngle, q.m_fAngle);
    p.need_position = q.position;
    q.need_position = p.position;
    m_pLinkedSprite1 = m_pLinkedSprite2 = nullptr;
    // brush holds the id of a partner that travels along. The partners trade places too if both
    // pieces have one, neither piece is the other's partner, and the partners agree in sequence;
    // otherwise the partners are left out of the swap.
    if (p.brush != 0 && q.brush != 0 && q.brush != p.id && p.brush != q.id) {
        m_pLinkedSprite1 = GetSpriteById(p.brush);
        m_pLinkedSprite2 = GetSpriteById(q.brush);
        if (m_pLinkedSprite1 && m_pLinkedSprite2 && m_pLinkedSprite1->sequence == m_pLinkedSprite2->sequence) {
            m_pLinkedSprite1->need_position = m_pLinkedSprite2->position;
            m_pLinkedSprite2->need_position = m_pLinkedSprite1->position;
            SetSpriteImage(m_pLinkedSprite1, kPlain);
            SetSpriteImage(m_pLinkedSprite2, kPlain);
        } else {
            m_pLinkedSprite1 = m_pLinkedSprite2 = nullptr;
        }
    }
    // The first chosen piece may name further ids in pairs: "3|7|4|9" makes 3 and 7 trade places,
    // and 4 and 9 as well. An odd or too long list is ignored whole, while a pair with an unknown
    // id is skipped by itself.
    if (!p.need_states.empty()) {
        std::vector<int> ids;
        SplitToInts(ids, p.need_states, "|");
        if (!ids.empty() && ids.size() % 2 == 0 && ids.size() <= kMostListItems)
            for (size_t i = 0; i + 1 < ids.size(); i += 2) {
                TSpriteStates* a = GetSpriteById(ids[i]);
                TSpriteStates* b = GetSpriteById(ids[i + 1]);
                if (!a || !b) continue;
                a->need_position = b->position;
                b->need_position = a->position;
                SetSpriteImage(a, kPlain);
                SetSpriteImage(b, kPlain);
                m_vExtraMovers.push_back(a);
                m_vExtraMovers.push_back(b);
            }
    }
    if (pointed) PlayDataSound(pointed->move_sound, "B->m_srMoveSound.c_str()");
    m_nMode = kSwapMove;
    SetSpriteImage(&p, kPlain);
    SetSpriteImage(&q, kPlain);
}

bool CGameGatherColumn::CollectRotateGroup() {
    if (!m_mapRotateGroup.empty()) return false;
    TSpriteStates& handle = *m_pSwapSprite1;
    m_vRotateCenter = handle.position;
    const float radius = Finite(handle.min_height);
    // base is -pi/2, so the key, brought into the range from 0 to 2 pi, is 0 for a piece at centre
    // + (0, 50), pi/2 at centre + (-50, 0) and pi at centre + (0, -50).
    const float base = std::atan2(-1.0f, 0.0f);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex >= kOverlay || GameGatherColumnDistance(sprite.position, m_vRotateCenter) > radius) continue;
        sprite.need_position = sprite.position;
        float key = std::atan2(m_vRotateCenter.y - sprite.position.y, m_vRotateCenter.x - sprite.position.x) - base;
        if (key < 0.0f) key += kGameGatherColumnTurn;
        m_mapRotateGroup.emplace(key, &sprite);
    }
    return true;
}

void CGameGatherColumn::StepIdleRotate(TSpriteStates* pointed, bool clicked) {
    if (!clicked || !pointed || pointed->mutex != kHandle) return;
    KeepDataSoundPlaying(pointed->press_sound, "B->m_srPressSound.c_str()");
    m_pSwapSprite1 = pointed;
    if (CollectRotateGroup()) {
        m_nMode = kGroupMove;
        m_fRotateAngle = 0.0f;
    } else {
        // A turn cut short by Reset leaves its group behind. This click just drops it, and the
        // next one can collect a new group.
        m_mapRotateGroup.clear();
    }
}

// Without accept_good_state the group turns rigidly about the handle; with it the pieces move
// along the ring, each to a neighbour's place. The mode stays kGroupMove until FinishGroupMove, so
// no click is taken meanwhile.
void CGameGatherColumn::StepGroupMove() {
    TSpriteStates* handle = m_pSwapSprite1;
    if (!handle) {
        FinishGroupMove();
        return;
    }
    KeepDataSoundPlaying(handle->user_sound_rotate, "m_pSwapSprite1->m_srRotateSound.c_str()");
    if (!handle->accept_good_state) {
        const float speed = SpeedOf(handle->speed);
        bool turning = false;
        if (speed == 0.0f) {
            // mend: a handle of no "speed" (0 or below) ends its turn at once on its quarter - as
            // written the group would stand still or turn away round and round, and the game takes
            // no click until the turn ends.
            NoteBadData("a rotation handle turns at no speed; its turn ends at once");
            m_fRotateAngle = kQuarterTarget;
        } else {
            turning = ApproachAngle(m_fRotateAngle, kQuarterTarget, speed);
        }
        const float c = std::cos(m_fRotateAngle), s = std::sin(m_fRotateAngle);
        // Places are worked out from the starting place, kept in need_position, and the whole
        // angle, so rounding errors do not pile up over the updates. At an angle of pi/2 the
        // offset (50, 0) becomes (0, -50).
        for (auto& [key, sprite] : m_mapRotateGroup) {
            const float dx = sprite->need_position.x - m_vRotateCenter.x, dy = sprite->need_position.y - m_vRotateCenter.y;
            sprite->position = {m_vRotateCenter.x + c * dx + s * dy, m_vRotateCenter.y - s * dx + c * dy};
        }
        if (!turning) FinishGroupMove();
        return;
    }
    if (m_bRingTargetsPending) {
        TSpriteStates* previous = nullptr;
        // Targets are read before a piece moves: with A, B, C in the map, B goes to A's place, C
        // to B's and A to C's. The flag keeps later updates from reading places that have already
        // changed.
        for (auto& [key, sprite] : m_mapRotateGroup) {
            if (previous) sprite->need_position = previous->position;
            previous = sprite;
        }
        if (previous) {
            m_vRingLastPosition = previous->position;
            m_mapRotateGroup.begin()->second->need_position = m_vRingLastPosition;
        }
        m_bRingTargetsPending = false;
        return;
    }
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    bool moving = false;
    // No early exit: the whole ring has to advance in this update, also after one piece is found
    // moving.
    for (auto& [key, sprite] : m_mapRotateGroup)
        if (MoveTowards(sprite->position, sprite->need_position, words.coeff_swap)) moving = true;
    if (!moving) FinishGroupMove();
}

// The map must be emptied, as CollectRotateGroup refuses to start while it holds pieces, and the
// flag is raised again so that the next ring move works out new targets.
void CGameGatherColumn::FinishGroupMove() {
    m_nMode = kIdle;
    m_pSwapSprite1 = nullptr;
    m_mapRotateGroup.clear();
    m_vRotateCenter = {0, 0};
    completeFlag = CheckSolution();
    m_bRingTargetsPending = true;
}

void CGameGatherColumn::StepSwapMove(float dt) {
    // On arrival the pointers are cleared below while the mode stays; the next update comes in
    // here and returns to idle.
    if (!m_pSwapSprite1 || !m_pSwapSprite2) {
        m_nMode = kIdle;
        return;
    }
    const float v = words.coeff_swap / 1000.0f + dt;
    bool moving = false;
    auto move = [&](TSpriteStates* sprite) {
        if (MoveTowards(sprite->position, sprite->need_position, v)) moving = true;
    };
    move(m_pSwapSprite1);
    move(m_pSwapSprite2);
    if (m_pLinkedSprite1 && m_pLinkedSprite2) {
        move(m_pLinkedSprite1);
        move(m_pLinkedSprite2);
    }
    for (TSpriteStates* sprite : m_vExtraMovers) move(sprite);
    if (moving) return;
    m_pSwapSprite1 = m_pSwapSprite2 = m_pLinkedSprite1 = m_pLinkedSprite2 = nullptr;
    m_vExtraMovers.clear();
    completeFlag = CheckSolution();
}

// Moves the pieces of mutex 1 to need_position2. completeFlag is raised on arrival without asking
// CheckSolution, and other records stay where Reset put them.
void CGameGatherColumn::StepSkipMove() {
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 1) continue;
        if (words.pause_time == 0.0f) {
            // mend: with no speed the skip's pieces land on their places at once - as written they
            // would stand still and the game never be finished.
            NoteBadData("the skip moves at no speed; its pieces land at once");
            sprite.position = sprite.need_position2;
        } else if (MoveTowards(sprite.position, sprite.need_position2, words.pause_time)) {
            moving = true;
        }
    }
    if (!moving) completeFlag = true;
}

// Groups are the mutex values from 1 to max_count. The pieces of a group must share exactly one x,
// and no group may stand left of the one before: 100, 100 and then 250, 250 passes, while 80 after
// 100 fails. A group without pieces is passed over.
bool CGameGatherColumn::CheckPlainColumns() const {
    float previous = 0.0f;
    const int groups = CountOf(words.max_count, static_cast<long>(kMostListItems));
    for (int g = 1; g <= groups; ++g) {
        float column = 0.0f;
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.mutex != g) continue;
            if (column == 0.0f) {
                if (sprite.position.x < previous) return false;
                column = previous = sprite.position.x;
            } else if (sprite.position.x != column) {
                return false;
            }
        }
    }
    return true;
}

bool CGameGatherColumn::IsCheckerSolved(TSpriteStates& checker) {
    std::vector<TSpriteStates*> candidates;
    const float tolerance = Finite(checker.min_height);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kChecker) continue;
        // Without Points the checker watches a line through its own position, a column when brush
        // is 0 and a row otherwise, with min_height as the tolerance to both sides. With Points it
        // watches the surroundings of those points.
        if (checker.Points.empty()) {
            const bool near = checker.brush == 0 ? std::fabs(sprite.position.x - checker.position.x) <= tolerance
                                                 : std::fabs(sprite.position.y - checker.position.y) <= tolerance;
            if (near) candidates.push_back(&sprite);
            continue;
        }
        for (const engVector& point : checker.Points)
            if (GameGatherColumnDistance(sprite.position, point) <= tolerance) {
                m_mapDebugPoints.emplace(m_vFieldOrigin + point, false);
                candidates.push_back(&sprite);
            }
    }
    // A copy from which found values are struck off, so repeats count: 2, 2, 5 needs two pieces of
    // paint 2 and one of paint 5. Further pieces in reach do not spoil the result.
    std::vector<int> wanted = checker.vector_int;
    bool solved = false;
    for (TSpriteStates* sprite : candidates) {
        auto found = std::find(wanted.begin(), wanted.end(), sprite->paint);
        if (found != wanted.end()) {
            if (words.bonus_matrix.empty()) SetSpriteImage(sprite, kMatched);
            m_mapDebugPoints[m_vFieldOrigin + sprite->position] = true;
            wanted.erase(found);
        }
        if (wanted.empty()) {
            if (!solved) m_vSolvedGroups.push_back(candidates);
            solved = true;
        } else if (!words.bonus_matrix.empty()) {
            for (TSpriteStates* member : candidates) SetSpriteImage(member, kPlain);
        }
    }
    return solved;
}

// Compares place by place: a piece of the checker's sequence lying exactly on Points[k] must have
// the paint vector_int[k]. A point with no piece on it does not count against the checker.
bool CGameGatherColumn::IsCheckerMatchedAtPoints(const TSpriteStates& checker) const {
    bool result = true;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.sequence != checker.sequence) continue;
        for (size_t k = 0; k < checker.Points.size(); ++k)
            if (sprite.position == checker.Points[k] &&
                (k >= checker.vector_int.size() || checker.vector_int[k] != sprite.paint))
                result = false;
    }
    return result;
}

bool CGameGatherColumn::CheckSolution() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // One of three rules decides: the columns without CheckButtonNeed, the home places with
    // hide_hint, and otherwise the checkers.
    if (!words.CheckButtonNeed) return CheckPlainColumns();
    if (words.hide_hint) {
        bool all = true;
        for (TSpriteStates& sprite : sprites) {
            if (sprite.mutex == kChecker) continue;
            const bool home = sprite.position == sprite.need_position2;
            SetSpriteImage(&sprite, home ? kSelected : kPlain);
            // The loop runs on after a miss, because it also sets the pictures of the pieces that
            // follow.
            all = all && home;
        }
        return all;
    }
    m_mapDebugPoints.clear();
    m_vSolvedGroups.clear();
    for (TSpriteStates& checker : sprites) {
        if (checker.mutex != kChecker || checker.vector_int.empty()) continue;
        if (words.type_no_demo) {
            SetSpriteImage(&checker, IsCheckerMatchedAtPoints(checker) ? kSelected : kPlain);
        } else if (IsCheckerSolved(checker)) {
            // The field shown is the running additional game's: played as a location's main game, the
            // checker turns solved without its sound.
            CBaseGame* running = GetGameWorldQueries().AdditionalGame();
            // Tested before the picture is set below: the sound belongs to the change to solved
            // and is not asked for again while the checker stays so.
            if (checker.m_nImage != kSelected && running && IsGameFieldShown(running))
                KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
            SetSpriteImage(&checker, kSelected);
        } else {
            SetSpriteImage(&checker, kPlain);
        }
    }
    // Done after the checkers are tested, since a later unsolved one may have set a shared piece
    // back to plain.
    if (!words.bonus_matrix.empty())
        for (const std::vector<TSpriteStates*>& group : m_vSolvedGroups)
            for (TSpriteStates* sprite : group) SetSpriteImage(sprite, kMatched);
    // A checker with active_factor may stay unsolved; with no other kind of checker the board
    // counts as solved.
    for (const TSpriteStates& checker : sprites)
        if (checker.mutex == kChecker && !checker.active_factor && checker.m_nImage != kSelected) return false;
    return true;
}

void CGameGatherColumn::DrawListed(bool up) {
    const uint32_t colour = DrawColour();
    for (TSpriteStates* sprite : m_vRenderList) {
        if (GameGatherColumnHasImage(*sprite) && sprite->render_up == up) {
            const engVector at = m_vFieldOrigin + sprite->position;
            RenderSprite(sprite->m_vImages[TSpriteStates::kStatesList][0], at.x, at.y, sprite->m_fAngle, sprite->m_fScale,
                         sprite->m_fScale, &colour);
        }
        // Checker movies belong to the lower pass alone, so the interface pass does not draw them
        // a second time.
        if (!up && sprite->m_pMovie && sprite->mutex == kChecker && sprite->m_nImage == kSelected)
            sprite->m_pMovie->RenderAt(sprite->position, nullptr);
    }
}

void CGameGatherColumn::Render() {
    DrawListed(false);
    // A non-empty text here switches on markers: a circle on each sprite, then the points gathered
    // by the last check, with coordinates counted from the field origin and a colour that tells
    // matched from unmatched.
    if (!words.back_counter_check_spt5.empty()) {
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderFilledCircle(at.x, at.y, 7.0f, 0xFF0000FFu, 10);
        }
        Font* font = SetMiniGame::LocationFont("fnt_system");
        for (const auto& [point, matched] : m_mapDebugPoints) {
            if (font)
                font->Render(point.x, point.y, 0,
                             std::wstring_view(FormatWide(L"%3.0f, %3.0f", point.x - m_vFieldOrigin.x,
                                                          point.y - m_vFieldOrigin.y)));
            RenderFilledCircle(point.x, point.y, 3.0f, matched ? 0xFF00FF00u : 0xFFFF0000u, 10);
        }
    }
    if (m_pOverlayMovie) m_pOverlayMovie->RenderWithContext(nullptr);
}

void CGameGatherColumn::RenderInterface() {
    CFindObject::RenderInterface();
    if (IsGameFieldShown(this)) DrawListed(true);
}

void CGameGatherColumn::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = GameGatherColumnStartAngle(sprite);
        SetSpriteImage(&sprite, kPlain);
        sprite.position = sprite.m_vStartPosition;
        // mend: the move targets go with the moves. As written they stay, and the save, which first
        // puts every piece on its target, would write the board of before the reset (and set the
        // running game back to it).
        sprite.need_position = {0, 0};
    }
    completeFlag = CheckSolution();
    m_nMode = kIdle;
    m_pSwapSprite1 = m_pSwapSprite2 = m_pLinkedSprite1 = m_pLinkedSprite2 = nullptr;
    m_vExtraMovers.clear();
}

bool CGameGatherColumn::Skip() {
    if (!words.show_skip) return true;
    Reset();
    // Set after Reset, which puts the mode back to idle. The answer false goes with a skip that
    // still runs; completeFlag follows from StepSkipMove.
    m_nMode = kSkipMove;
    return false;
}

std::optional<std::string> CGameGatherColumn::SaveState() {
    // The pieces of a running swap are saved on their targets, a target of (0, 0) included (the
    // test below passes it over, which would save a piece half way).
    if (m_nMode == kSwapMove && m_pSwapSprite1 && m_pSwapSprite2) {
        std::vector<TSpriteStates*> movers = m_vExtraMovers;
        movers.insert(movers.end(), {m_pSwapSprite1, m_pSwapSprite2});
        if (m_pLinkedSprite1 && m_pLinkedSprite2) movers.insert(movers.end(), {m_pLinkedSprite1, m_pLinkedSprite2});
        for (TSpriteStates* mover : movers) mover->position = mover->need_position;
    }
    TSerializeEngVectorArray state;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!(sprite.need_position == engVector{0, 0})) sprite.position = sprite.need_position;
        state.eng_vec_array.push_back(sprite.position);
        // Two vectors per sprite, the place and then the picture in x: a checker at (300, 40)
        // showing picture 3 gives (300, 40), (3, 0). Other pieces store 1.
        state.eng_vec_array.push_back({sprite.mutex == kChecker ? static_cast<float>(sprite.m_nImage) : 1.0f, 0.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CGameGatherColumn::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& values = state.eng_vec_array;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // A shorter list fills the sprites it reaches and leaves the rest as they are. A place or a
    // picture that is not finite or is too large is passed over by itself, while the other half of
    // the pair is still used.
    for (size_t i = 0; i < sprites.size() && 2 * i + 1 < values.size(); ++i) {
        const engVector& at = values[2 * i];
        const float image = values[2 * i + 1].x;
        if (std::isfinite(at.x) && std::isfinite(at.y) && std::fabs(at.x) <= kLargestNumber && std::fabs(at.y) <= kLargestNumber)
            sprites[i].position = at;
        if (std::isfinite(image) && std::fabs(image) <= kLargestNumber)
            SetSpriteImage(&sprites[i], static_cast<int>(std::lround(image)));
    }
    // Brings the pictures into line with the loaded places; completeFlag is not touched.
    CheckSolution();
    return true;
}

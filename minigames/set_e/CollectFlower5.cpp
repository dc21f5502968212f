/*
 * Runs a puzzle of turning discs that carry petals on a ring, solved when the "paint" of each
 * child sprite that has a disc equals that disc's "mutex". Update finds the sprite under the
 * pointer, and in the idle state a released click starts one of three motions: a disc's turn, a
 * trigger's transfer of two petals, or an exchange of two chosen petals. The step method of that
 * motion then runs frame by frame, stores IsSolved in completeFlag at its end and goes back to
 * idle. A child names its disc by "sequence", keeps its angle from the disc in m_fTargetAngle and
 * its drawn angle in m_fAngle. Transfers and exchanges share m_pFirst and m_pSecond, which point
 * into the sprite list and must be dropped before the list is read again.
 */
#include "minigames/set_e/CollectFlower5.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/bases/CollectFlower.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
engVector CollectFlower5Turned(engVector v, float angle) { return v.Rotate(angle); }

constexpr float kCollectFlower5Pi = 3.1415927f;
constexpr float kCollectFlower5TwoPi = 6.2831855f;
constexpr float kCollectFlower5MovieTurn = 3.14f;
// A trigger's movie is advanced this far once when made. Update then moves it on only while it is
// the pending movie, so between clicks it stands on a still frame.
constexpr float kCollectFlower5TriggerMovieStart = 0.1f;
// An exchange turns its petals three times as fast as they move.
constexpr float kCollectFlower5TurnFactor = 3.0f;
constexpr int kCollectFlower5Properties = 5;

// WrapAngle changes its argument in place; working on a copy lets callers wrap the result of an
// expression.
float CollectFlower5Wrapped(float angle) {
    WrapAngle(angle);
    return angle;
}

float CollectFlower5Number(const std::string& text) { return SetTemplateGame::NumberOf(text); }

// Each layer's placement is read, given the new rotation and written back, so the layer positions
// that PlaceChildMovies set earlier in the frame survive.
void CollectFlower5Place(IMoviePlayer* movie, const engVector& at, float rotation) {
    if (!movie) return;
    movie->SetPosition(at);
    for (int i = 0; i < movie->LayerCount(); ++i) {
        IMoviePlayer::LayerPlacement placement;
        if (!movie->GetLayerPlacement(i, placement)) continue;
        placement.rotation = rotation;
        movie->SetLayerPlacement(i, placement);
    }
}
}  // namespace

CCollectFlower_5::CCollectFlower_5() = default;

// The movies of the background and of the sprites belong to the game and end with it.
// m_pPendingMovie is only a second pointer to a trigger's m_pMovie, so it must not be destroyed as
// well.
CCollectFlower_5::~CCollectFlower_5() {
    StopSwapSound();
    DestroyGameMovie(m_pBackMovie);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie);
        DestroyGameMovie(sprite.m_pMovie2);
    }
    SetHintButtonState(0);
}

bool CCollectFlower_5::Init() { return TemplateGameInit(*this); }

bool CCollectFlower_5::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The angle between two neighbouring places on the disc, in radians: "angles" 8 gives 6.2832 / 8 =
// 0.7854.
float CCollectFlower_5::StepOf(const TSpriteStates& disc) {
    // "angles" 0 would divide a turn by nothing: it counts as one step a turn.
    const int angles = disc.angles == 0 ? 1 : disc.angles;
    return kCollectFlower5TwoPi / static_cast<float>(angles);
}

// Null when no sprite has that "mutex", and also when the lookup finds the child itself, so a
// sprite can't be placed around its own position. Callers must test the result.
TSpriteStates* CCollectFlower_5::ParentOf(const TSpriteStates& child) {
    TSpriteStates* parent = FindSpriteByMutex(child.sequence);
    return parent == &child ? nullptr : parent;
}

// The five "actions" count by place: the ring radii of petals, triggers and movies, then the two
// waits before a transfer. The list "120", "150", "90", "0.5", "1" gives radii 120, 150 and 90 and
// waits of 0.5 and 1. Places that are not given stay 0, and those after the fifth are ignored.
void CCollectFlower_5::ReadProperties() {
    float values[kCollectFlower5Properties] = {};
    TParam group;
    if (FindParamGroup(words.params, "properties", group)) {
        if (group.actions.size() < kCollectFlower5Properties)
            NoteBadData("\"properties\" gives fewer than five \"actions\"");
        for (size_t i = 0; i < group.actions.size() && i < kCollectFlower5Properties; ++i)
            values[i] = CollectFlower5Number(group.actions[i]);
    } else {
        NoteBadData("no \"properties\" group");
    }
    m_fRadius = values[0];
    m_fTriggerRadius = values[1];
    m_fMovieRadius = values[2];
    m_fWaitImage1 = SpeedOf(values[3]);
    m_fWaitOther = SpeedOf(values[4]);
}

// Works in a pair with Reset. A call from outside reads the file and calls Reset, which calls back
// here with m_bInReset set, so the inner call reads once more but does not reset again. A failed
// read does not stop the set-up; it shows only in the returned value.
bool CCollectFlower_5::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list that is about to be replaced.
    m_pFirst = m_pSecond = m_pDragObject = m_pLastHover = nullptr;
    // The sprites are read anew: the movies they held go first.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        DestroyGameMovie(sprite.m_pMovie);
        DestroyGameMovie(sprite.m_pMovie2);
    }
    m_pPendingMovie = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_sDescriptionFile = fileName;
    m_PathA.clear();
    m_PathB.clear();
    ReadProperties();
    if (!m_bInReset) Reset();
    // The background movie is kept over a reset, so it is made only when there is none yet.
    if (!m_pBackMovie && !words.back_fx.empty()) {
        m_pBackMovie = MakeGameMovie(words.back_fx);
        if (m_pBackMovie) m_pBackMovie->SetPosition({Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y)});
    }
    StampGate();
    return read;
}

void CCollectFlower_5::Reset() {
    // The rewind has to come first: the movie belongs to a trigger, and reading the description
    // again destroys it.
    if (m_pPendingMovie) m_pPendingMovie->Reset(false);
    m_pPendingMovie = nullptr;
    // Before the first set-up there is no description to read again.
    if (!m_sDescriptionFile.empty()) {
        m_bInReset = true;
        CCollectFlower_5::InitFromDescription(m_sDescriptionFile);
        m_bInReset = false;
    }
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // This loop has to finish before the next one, because a child's angle is built from its
    // disc's "velocity_angle" and the disc may stand later in the list. With "accept_good_state"
    // the disc's turn per click is exactly one place, whatever the data gave.
    for (TSpriteStates& sprite : sprites) {
        sprite.velocity_angle = Finite(sprite.velocity_angle);
        if (sprite.accept_good_state) sprite.m_fAngle = sprite.velocity_angle = StepOf(sprite);
        DestroyGameMovie(sprite.m_pMovie2);
    }
    for (TSpriteStates& sprite : sprites) {
        if (sprite.mutex == kDecoration || !IsChild(sprite)) continue;
        TSpriteStates* parent = ParentOf(sprite);
        if (parent) {
            sprite.brush = sprite.sequence;
            // "first_angle" counts turns of the disc, not degrees: 3 on a disc whose
            // "velocity_angle" is 0.7854 gives an offset of 2.356.
            float angle = static_cast<float>(sprite.first_angle) * parent->velocity_angle;
            if (!std::isfinite(angle)) angle = 0.0f;
            sprite.position = sprite.need_position + parent->position;
            sprite.m_fTargetAngle = angle;
            sprite.m_fAngle = CollectFlower5Wrapped(angle + parent->m_fAngle * kCollectFlower5Pi / 180.0f);
        }
        if (sprite.mutex == kPetal && sprite.sequence == kPaintKeepsImage) SetSpriteImage(&sprite, kImageNormal);
        if (sprite.mutex == kTrigger && !sprite.m_pMovie) {
            sprite.m_pMovie = MakeGameMovie(sprite.movie);
            if (sprite.m_pMovie) sprite.m_pMovie->Update(kCollectFlower5TriggerMovieStart);
        }
    }
    StopSwapSound();
    m_pFirst = m_pSecond = m_pDragObject = nullptr;
    PlaceChildren();
    m_PathA.clear();
    m_PathB.clear();
    m_bCurved = false;
    m_nState = kIdle;
    for (TSpriteStates& sprite : sprites)
        if (sprite.mutex == kPetal) sprite.speed = sprite.m_fAngle;
}

// Children without a disc don't count, so a game with no placed child reads as solved. The angle
// plays no part: a petal anywhere on its own disc is right.
bool CCollectFlower_5::IsSolved() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsChild(sprite)) continue;
        const TSpriteStates* parent = ParentOf(sprite);
        if (parent && sprite.paint != parent->mutex) return false;
    }
    return true;
}

// ---- placing and looks ----

void CCollectFlower_5::PlaceChildren() {
    // Also runs on each idle frame and each step of a turn, so a petal's position follows from its
    // disc and m_fAngle. A transfer or an exchange does not call it, since it would pull the
    // moving petals back onto their rings.
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsChild(sprite)) continue;
        const TSpriteStates* parent = ParentOf(sprite);
        if (!parent) continue;
        const float radius = sprite.mutex == kTrigger ? m_fTriggerRadius : m_fRadius;
        // m_Down turned by the child's angle points from the disc's centre to its place on the
        // ring; "need_position" is added as the child's own shift.
        sprite.position = sprite.need_position + parent->position + CollectFlower5Turned(m_Down, sprite.m_fAngle) * radius;
    }
}

// Writes the place into the layers and not into the movie's own position, which DrawMovie sets
// afterwards. It is in field terms, without the field origin.
void CCollectFlower_5::PlaceChildMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsChild(sprite) || (!sprite.m_pMovie && !sprite.m_pMovie2)) continue;
        const TSpriteStates* parent = ParentOf(sprite);
        if (!parent) continue;
        const engVector at = parent->position + CollectFlower5Turned(m_Down, sprite.m_fAngle) * m_fMovieRadius;
        for (IMoviePlayer* movie : {sprite.m_pMovie, sprite.m_pMovie2}) {
            if (!movie) continue;
            for (int i = 0; i < movie->LayerCount(); ++i) {
                IMoviePlayer::LayerPlacement placement;
                if (!movie->GetLayerPlacement(i, placement)) continue;
                placement.position = at;
                movie->SetLayerPlacement(i, placement);
            }
        }
    }
}

// A petal's image shows whether it sits on its own disc, so it must be worked out again whenever
// "sequence" changes; StepHover does so on each frame that gets that far.
void CCollectFlower_5::RefreshPetalImages() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsChild(sprite) || sprite.paint == kPaintKeepsImage) continue;
        const TSpriteStates* parent = ParentOf(sprite);
        if (parent) SetSpriteImage(&sprite, sprite.paint == parent->mutex ? kImageOwnDisc : kImageWrongDisc);
    }
}

// ---- the frame ----

void CCollectFlower_5::Update(float dt) {
    // More than 700 ms, kept open once passed (a reset sets the game up again); only the hint
    // button before and under a dialog.
    if (!LatchedInputAllowed(*this)) {
        StepHintButton();
        return;
    }
    // The finished movie is rewound and updated once to stand at its start again. Clearing the
    // pointer is what releases StepTransfer, which can go on in this same frame.
    if (m_pPendingMovie) {
        m_pPendingMovie->Update(dt);
        if (m_pPendingMovie->IsFinished()) {
            m_pPendingMovie->Reset(false);
            m_pPendingMovie->Update(dt);
            m_pPendingMovie = nullptr;
        }
    }
    if (m_pBackMovie) m_pBackMovie->Update(dt);
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    // The search comes before the placing, so a click is judged by the positions of the last
    // frame, those the player saw.
    TSpriteStates* found = FindRotatedSpriteAt(mouse);
    SetCursorFromSprite(found);
    StepHover(found);
    // While a trigger's second movie plays, the frame ends here: clicks are not read and no motion
    // advances.
    if (StepSecondMovies(dt)) return;
    switch (m_nState) {
        case kIdle:
            PlaceChildren();
            if (found && found->mutex != kDecoration && host.KeyWentUp(kLeftButton)) Click(*found);
            break;
        case kTurning: StepTurn(dt); break;
        case kTransfer: StepTransfer(dt); break;
        case kExchange: StepExchange(dt); break;
        default: break;
    }
    StepHintButton();
}

// Handles the look of discs and triggers; petals are left out because their image tells right from
// wrong. Leaving a sprite sets it back to normal only when its image is below kImageWrongDisc, so
// a higher one is not lost.
void CCollectFlower_5::StepHover(TSpriteStates* found) {
    if (found && found->mutex != kDecoration && found->mutex != kPetal && found->m_nImage < kImageHover)
        SetSpriteImage(found, kImageHover);
    if (m_pLastHover && m_pLastHover != found && m_pLastHover->m_nImage < kImageWrongDisc &&
        m_pLastHover->mutex != kPetal)
        SetSpriteImage(m_pLastHover, kImageNormal);
    m_pLastHover = found;
    RefreshPetalImages();
}

bool CCollectFlower_5::StepSecondMovies(float dt) {
    bool playing = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.m_pMovie2) continue;
        sprite.m_pMovie2->Update(dt);
        if (sprite.m_pMovie2->IsFinished())
            DestroyGameMovie(sprite.m_pMovie2);
        else
            playing = true;
    }
    return playing;
}

void CCollectFlower_5::Click(TSpriteStates& sprite) {
    if (IsDisc(&sprite))
        StartTurn(sprite);
    else if (sprite.mutex == kTrigger)
        ClickTrigger(sprite);
    else if (sprite.mutex == kPetal)
        ClickPetal(sprite);
}

// Sets the goals in m_fSavedAngle and leaves the movement to StepTurn. A petal chosen for an
// exchange is dropped.
void CCollectFlower_5::StartTurn(TSpriteStates& disc) {
    ClearSelection();
    m_pDragObject = &disc;
    m_nState = kTurning;
    PlayDataSound(disc.press_sound, "m_pDragObject->m_srPressSound.c_str()");
    disc.m_fSavedAngle = disc.m_fAngle + disc.velocity_angle;
    // Each link gives the "mutex" of another disc in x and its direction in y: above 0 it turns
    // the other way. With a "velocity_angle" of 0.7854 and both discs at 1, this disc goes to
    // 1.7854 and a linked one to 0.2146, or to 1.7854 when y is 0.
    for (const engVector& link : disc.Points) {
        TSpriteStates* other = FindSpriteByMutex(static_cast<int>(Finite(link.x)));
        if (!other || other == &disc) continue;
        other->m_fSavedAngle = link.y > 0.0f ? other->m_fAngle - disc.velocity_angle : other->m_fAngle + disc.velocity_angle;
    }
}

// mend: a "step" below 0 reads as 0 (dt alone): as written the disc would turn away from its target
// for ever and the game, which waits on the turn, never go on.
float CCollectFlower_5::TurnStep(float dt) const {
    const float factor = SpeedOf(words.step);
    return dt * (factor == 0.0f ? 1.0f : factor);
}

// mend: a "coeff_swap" below 0 reads as 0 (1): as written the petals would move away for ever and
// the transfer or exchange never end.
float CCollectFlower_5::MoveSpeed() const {
    const float speed = SpeedOf(words.coeff_swap);
    return speed == 0.0f ? 1.0f : speed;
}

void CCollectFlower_5::StepTurn(float dt) {
    if (!m_pDragObject) {
        m_nState = kIdle;
        return;
    }
    TSpriteStates& disc = *m_pDragObject;
    // mend: the turn moves toward its target from either side: as written a target below the disc's
    // angle (a negative "velocity_angle") would never be reached and the turn never end.
    const float step = TurnStep(dt);
    const float sign = disc.m_fSavedAngle >= disc.m_fAngle ? 1.0f : -1.0f;
    const bool arrived = step <= 0.0f || std::fabs(disc.m_fSavedAngle - disc.m_fAngle) <= step;
    // The links are looked up again each frame, with the same test for the direction as in
    // StartTurn; both must agree, or a linked disc would jump at the end.
    std::vector<std::pair<TSpriteStates*, bool>> linked;
    for (const engVector& link : disc.Points) {
        TSpriteStates* other = FindSpriteByMutex(static_cast<int>(Finite(link.x)));
        if (other && other != &disc) linked.emplace_back(other, link.y > 0.0f);
    }
    // All discs cover the same distance, so the clicked one decides for all. Landing on the saved
    // angles removes the rest of the last step. Angles are wrapped only here: wrapped during the
    // turn, an angle could jump almost a full circle away from its goal.
    if (arrived) {
        for (auto& [other, backwards] : linked) other->m_fAngle = CollectFlower5Wrapped(other->m_fSavedAngle);
        disc.m_fAngle = CollectFlower5Wrapped(disc.m_fSavedAngle);
        m_pDragObject = nullptr;
        completeFlag = IsSolved();
        m_nState = kIdle;
    } else {
        disc.m_fAngle += sign * step;
        for (auto& [other, backwards] : linked) other->m_fAngle += backwards ? -sign * step : sign * step;
    }
    PlaceChildren();
}

// ---- triggers ----

CCollectFlower_5::Transfer CCollectFlower_5::FindTransfer(const TSpriteStates& trigger) {
    Transfer transfer;
    TSpriteStates* parent = ParentOf(trigger);
    if (!parent) return transfer;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& petal : sprites)
        if (petal.mutex == kPetal && ParentOf(petal) == parent &&
            std::fabs(petal.m_fAngle - trigger.m_fAngle) <= kTransferAngleReach) {
            transfer.departing = &petal;
            break;
        }
    const int n = parent->angles == 0 ? 1 : std::abs(parent->angles);
    const float step = StepOf(*parent);
    // Adding a full circle keeps the first count below from going under 0: with 8 places, an angle
    // of 0.3 becomes 6.583, and (6.583 - 0.785) / 0.785 cuts to 7.
    float a = parent->m_fAngle;
    if (a < step) a += kCollectFlower5TwoPi;
    const float offset = CollectFlower5Wrapped(trigger.m_fTargetAngle);
    // The index is the disc's turn in places plus the trigger's place on it. With 8 places, a disc
    // angle of 2.0 gives 1 and an offset of 5.6 gives 7; the sum 8 wraps to 0, so the first
    // "angles_dep" entry names the receiving disc.
    long i = static_cast<long>(std::trunc((a - step) / step)) + static_cast<long>(std::trunc(offset / step));
    if (i >= n) i -= n;
    TParam receivers;
    FindParamGroup(words.params, "angles_dep", receivers);
    if (i < 0 || static_cast<size_t>(i) >= receivers.actions.size()) return transfer;
    TSpriteStates* receiving = FindSpriteByMutex(static_cast<int>(CollectFlower5Number(receivers.actions[i])));
    if (!receiving) return transfer;
    // Still the petal the player may have picked for an exchange, since ClickTrigger sets m_pFirst
    // only after this search.
    const TSpriteStates* selected = m_pFirst;
    for (TSpriteStates& petal : sprites) {
        if (petal.mutex != kPetal || ParentOf(petal) != receiving) continue;
        if (std::fabs(petal.m_fAngle - receiving->check_angle) > kTransferAngleReach) continue;
        // The condition binds only when the trigger has a "need_state" and the picked petal has
        // the trigger's "paint"; the landing petal's "paint" must then equal "need_state".
        const bool allowed = trigger.need_state == 0 || !selected || selected->paint != trigger.paint ||
                             petal.paint == trigger.need_state;
        if (!allowed) continue;
        // The first allowed petal in reach decides. If it has the same image as the departing one
        // there is no landing petal, and the search does not go on.
        if (!transfer.departing || petal.m_nImage != transfer.departing->m_nImage) transfer.landing = &petal;
        break;
    }
    return transfer;
}

void CCollectFlower_5::ClickTrigger(TSpriteStates& trigger) {
    PlayDataSound(trigger.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const Transfer transfer = FindTransfer(trigger);
    // A refused click starts the second movie and leaves the state idle; a picked petal stays
    // picked.
    if (!transfer.departing || !transfer.landing) {
        if (!trigger.m_pMovie2) trigger.m_pMovie2 = MakeGameMovie(trigger.movie2);
        return;
    }
    if (trigger.m_pMovie) {
        trigger.m_pMovie->Reset(false);
        m_pPendingMovie = trigger.m_pMovie;
    }
    m_pFirst = transfer.departing;
    m_pSecond = transfer.landing;
    m_fWait = m_pFirst->m_nImage == kImageNormal ? m_fWaitImage1 : m_fWaitOther;
    // Each petal aims at the other's present position. Both are stored now because the positions
    // change as soon as the move starts.
    m_pFirst->m_vTargetPosition = m_pSecond->position;
    m_pSecond->m_vTargetPosition = m_pFirst->position;
    m_nState = kTransfer;
}

void CCollectFlower_5::StepTransfer(float dt) {
    if (!m_pFirst || !m_pSecond) {
        m_nState = kIdle;
        return;
    }
    if (m_pPendingMovie) return;  // the trigger's movie advances in the frame's second step
    if (m_fWait > 0.0f) {
        m_fWait -= dt;
        if (m_fWait > 0.0f) return;
    }
    TSpriteStates& d = *m_pFirst;
    TSpriteStates& l = *m_pSecond;
    const float speed = MoveSpeed();
    // Both calls must run on every frame, so their results are stored before the test; joined in
    // one condition, the second petal could be skipped.
    const bool dMoves = MoveTowards(d.position, d.m_vTargetPosition, speed, &dt);
    const bool lMoves = MoveTowards(l.position, l.m_vTargetPosition, speed, &dt);
    if (!dMoves && !lMoves) {
        // The petals take over each other's disc and angles, which match where they have just
        // arrived, while "paint" stays with each petal. IsSolved must come after this, as it looks
        // up the disc by "sequence".
        std::swap(d.m_fTargetAngle, l.m_fTargetAngle);
        std::swap(d.m_fAngle, l.m_fAngle);
        std::swap(d.mutex, l.mutex);
        std::swap(d.sequence, l.sequence);
        m_pFirst = m_pSecond = nullptr;
        completeFlag = IsSolved();
        m_nState = kIdle;
        StopSwapSound();
    }
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
}

// ---- exchanges ----

void CCollectFlower_5::ClickPetal(TSpriteStates& petal) {
    // The first click picks a petal and the second tries the exchange. The same petal twice, or a
    // pair that fails the test, drops both, so the next click starts a new pair.
    PlayDataSound(petal.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!m_pFirst)
        m_pFirst = &petal;
    else
        m_pSecond = &petal;
    if (!m_pFirst || !m_pSecond) return;
    if (m_pFirst == m_pSecond || !PassesExchangeTest(*m_pFirst, *m_pSecond)) {
        ClearSelection();
        return;
    }
    StartExchange();
    m_nState = kExchange;
}

bool CCollectFlower_5::PassesExchangeTest(const TSpriteStates& p, const TSpriteStates& q) const {
    return CCollectFlower::PetalsMayExchange(words, p, q);
}

// Prepares the straight exchange in full, even when curves follow, because the curved one may fall
// back to it. Petals at (100, 0) and (300, 0) both aim first at (200, 0), with (300, 0) and (100,
// 0) as their final points.
void CCollectFlower_5::StartExchange() {
    TSpriteStates& p = *m_pFirst;
    TSpriteStates& q = *m_pSecond;
    const engVector middle = (p.position + q.position) * 0.5f;
    if (!m_pSwapSound && !p.user_sound1.empty())
        if (ISoundService* sounds = GetMediaServices().sound) m_pSwapSound = sounds->Play(p.user_sound1, true, "");
    p.m_vTargetPosition = q.m_vTargetPosition = middle;
    // The final points; they stay the petals' "need_position" after the exchange, so the placing
    // of every frame then adds the new disc's position to them.
    p.need_position = q.position;
    q.need_position = p.position;
    // Each keeps the other's offset for the end (m_fSpare) and turns its own by a half turn meanwhile.
    p.m_fSpare = q.m_fTargetAngle;
    q.m_fSpare = p.m_fTargetAngle;
    p.m_fSavedAngle = p.m_fTargetAngle + kCollectFlower5Pi;
    q.m_fSavedAngle = q.m_fTargetAngle + kCollectFlower5Pi;
    // With two different targets from the start, StepExchange takes the first arrival for the
    // last, so the petals go straight across without the stop and half turn in the middle.
    if (words.hide_hint) {
        p.m_vTargetPosition = p.need_position;
        q.m_vTargetPosition = q.need_position;
    }
    m_fProgress = 0.0f;
    m_PathA.clear();
    m_PathB.clear();
    m_bCurved = false;
    if (!words.blink_mg_objects_particle) return;
    BuildCurves();
    // Without a whole path on both sides the curve would read points that are not there: straight.
    m_bCurved = m_PathA.size() >= kCurvePoints && m_PathB.size() >= kCurvePoints;
    if (!m_bCurved) {
        NoteBadData("an exchange along curves without its two paths goes straight");
        m_PathA.clear();
        m_PathB.clear();
    }
}

void CCollectFlower_5::BuildCurves() {
    CCollectFlower::ExchangeCurves curves = CCollectFlower::FindExchangeCurves(words, *m_pFirst, *m_pSecond);
    m_PathA = std::move(curves.first);
    m_PathB = std::move(curves.second);
}

void CCollectFlower_5::StepExchange(float dt) {
    if (!m_pFirst || !m_pSecond) {
        m_nState = kIdle;
        return;
    }
    TSpriteStates& p = *m_pFirst;
    TSpriteStates& q = *m_pSecond;
    if (m_bCurved) {
        // mend: a curve of no speed or a negative one ends at once: as written its progress would never
        // reach 1 and the exchange never end.
        const float rate = std::clamp(Finite(words.states_interpolation_speed), 0.0f, 1.0f);
        if (rate == 0.0f) NoteBadData("a curved exchange of no speed ends at once");
        m_fProgress = rate == 0.0f ? 1.0f : std::min(1.0f, m_fProgress + rate);
        p.position = CubicBezier(m_fProgress, m_PathA[0], m_PathA[1], m_PathA[2], m_PathA[3]);
        q.position = CubicBezier(m_fProgress, m_PathB[0], m_PathB[1], m_PathB[2], m_PathB[3]);
        if (m_fProgress >= 1.0f) EndExchange();
        return;
    }
    const float speed = MoveSpeed();
    const bool pMoves = MoveTowards(p.position, p.m_vTargetPosition, speed, &dt);
    const bool qMoves = MoveTowards(q.position, q.m_vTargetPosition, speed, &dt);
    if (!pMoves && !qMoves) {
        // Equal targets mark the first leg, which ends at the middle. There the petals finish
        // their half turns, then get their separate final points; arriving at those takes the
        // other branch and ends the exchange.
        if (p.m_vTargetPosition == q.m_vTargetPosition) {
            const float turn = kCollectFlower5TurnFactor * speed;
            const bool pTurns = ApproachValueFrame(p.m_fTargetAngle, p.m_fSavedAngle, turn);
            const bool qTurns = ApproachValueFrame(q.m_fTargetAngle, q.m_fSavedAngle, turn);
            if (!pTurns && !qTurns) {
                p.m_vTargetPosition = p.need_position;
                q.m_vTargetPosition = q.need_position;
            }
        } else {
            EndExchange();
            return;
        }
    }
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
}

// Must run while m_bCurved and the paths are still set, since both are read here. The references
// are taken first, as m_pFirst and m_pSecond are cleared before the end.
void CCollectFlower_5::EndExchange() {
    TSpriteStates& p = *m_pFirst;
    TSpriteStates& q = *m_pSecond;
    p.m_fTargetAngle = p.m_fSpare;
    q.m_fTargetAngle = q.m_fSpare;
    // This moves each petal to the other's disc, so it has to come before IsSolved.
    std::swap(p.sequence, q.sequence);
    if (m_bCurved) {
        std::swap(p.m_fAngle, q.m_fAngle);
        std::swap(p.need_position2, q.need_position2);
        p.position = m_PathA[kCurvePoints - 1];
        q.position = m_PathB[kCurvePoints - 1];
        m_PathA.clear();
        m_PathB.clear();
    }
    m_pFirst = m_pSecond = nullptr;
    m_bCurved = false;
    completeFlag = IsSolved();
    m_nState = kIdle;
    StopSwapSound();
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
}

void CCollectFlower_5::ClearSelection() { m_pFirst = m_pSecond = nullptr; }

void CCollectFlower_5::StopSwapSound() {
    // Does nothing when no sound is held, so each ending can call it. The handle is dropped even
    // without a sound service, which lets the next exchange start its own sound.
    if (m_pSwapSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_pSwapSound.get());
    m_pSwapSound = nullptr;
}

// ---- drawing ----

void CCollectFlower_5::DrawImage(const TSpriteStates& sprite, uint32_t colour) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (!sprite.visible || images.empty() || !images[0]) return;
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

void CCollectFlower_5::DrawMovie(IMoviePlayer* movie, const engVector& at, float angle) {
    if (!movie) return;
    CollectFlower5Place(movie, at, angle + kCollectFlower5MovieTurn);
    movie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    movie->Render();
}

// The order of the passes is the depth: sprites with kPaintBelow, the background movie, the other
// sprites each over its own movie, and last those with a "need_angle" other than 0.
void CCollectFlower_5::Render() {
    PlaceChildMovies();
    const uint32_t colour = DrawColour();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (const TSpriteStates& sprite : sprites)
        if (sprite.paint == kPaintBelow) DrawImage(sprite, colour);
    if (m_pBackMovie) {
        m_pBackMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pBackMovie->Render();
    }
    for (TSpriteStates& sprite : sprites) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || images.empty() || sprite.paint == kPaintBelow) continue;
        // mend: the movies go at the field origin plus their place, as the discs do: their layers are
        // laid around the disc's position in field terms, and drawn without the origin they would
        // stand one origin away from the disc they turn with.
        const engVector delta = m_nState == kTransfer ? sprite.particle_fx_highlight_delta : sprite.particle_fx_delta;
        // The second movie takes the place of the first for as long as it exists.
        if (!sprite.m_pMovie2) DrawMovie(sprite.m_pMovie, m_vFieldOrigin + delta, sprite.m_fAngle);
        DrawMovie(sprite.m_pMovie2, m_vFieldOrigin + delta, sprite.m_fAngle);
        if (sprite.need_angle == 0) DrawImage(sprite, colour);
    }
    for (const TSpriteStates& sprite : sprites)
        if (sprite.need_angle != 0) DrawImage(sprite, colour);
}

// ---- state ----

std::optional<std::string> CCollectFlower_5::SaveState() { return SaveEmptyState(); }

// Takes three pairs for each sprite in list order: drawn angle and offset, "paint" and "sequence",
// then position. With four pairs the first sprite gets all three and the second only its angles;
// what the list does not reach keeps its present value. Text that can't be read changes nothing
// and returns false.
bool CCollectFlower_5::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const std::vector<engVector>& values = state.eng_vec_array;
    size_t at = 0;
    for (TSpriteStates& sprite : sprites) {
        if (at < values.size()) {
            sprite.m_fAngle = Finite(values[at].x);
            sprite.m_fTargetAngle = Finite(values[at].y);
            ++at;
        }
        if (at < values.size()) {
            sprite.paint = static_cast<int>(Finite(values[at].x));
            sprite.sequence = static_cast<int>(Finite(values[at].y));
            ++at;
        }
        if (at < values.size()) {
            sprite.position = {Finite(values[at].x), Finite(values[at].y)};
            ++at;
        }
    }
    // Discs and angles may have changed, so the children are updated and the result is judged
    // afresh; a restored position can already be solved.
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    completeFlag = IsSolved();
    return true;
}

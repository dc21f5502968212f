/*
 * Lets the player pick two pieces, moves them into each other's places and then tests the sums on
 * the paired places. m_pSwapObject1 and m_pSwapObject2 hold the picks from the clicks until both
 * pieces have arrived, and m_nGameState blocks new picks meanwhile. InitFromDescription builds the
 * pair table that CheckPairs reads after each exchange. It also makes the movies, which this class
 * destroys itself, on a new read and in the destructor.
 */
#include "minigames/set_j/SwapObject2.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {

// The match is exact, with no tolerance: a piece half a unit off a listed place does not stand on
// it. Start positions and "points" must therefore agree to the digit.
bool SwapObject2Same(const engVector& a, const engVector& b) { return a.x == b.x && a.y == b.y; }

// One non-zero coordinate is enough, so (0, 40) is a waypoint.
bool SwapObject2HasWaypoint(const TSpriteStates& piece) { return piece.need_position.x != 0 || piece.need_position.y != 0; }

}  // namespace

CSwapObject_2::CSwapObject_2() = default;

CSwapObject_2::~CSwapObject_2() {
    SetHintButtonState(0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    m_vPlacePairs.clear();
}

bool CSwapObject_2::Init() { return TemplateGameInit(*this); }

bool CSwapObject_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Five points P0 to P4 give (P0, P1) and (P2, P3) going forward, then (P4, P3) and (P2, P1) going
// backward. Four points give the same two pairs in both directions. Fewer than two give none.
std::vector<std::pair<engVector, engVector>> CSwapObject_2::PairPlaces(const std::vector<engVector>& points) {
    std::vector<std::pair<engVector, engVector>> pairs;
    const size_t n = std::min(points.size(), kMostListItems);
    for (size_t i = 0; i + 1 < n; i += 2) pairs.emplace_back(points[i], points[i + 1]);
    // The index is unsigned; the test for at least 2 ends the loop before a subtraction could wrap
    // round.
    for (size_t j = n; j >= 2; j -= 2) pairs.emplace_back(points[j - 1], points[j - 2]);
    return pairs;
}

bool CSwapObject_2::InitFromDescription(const std::string& fileName) {
    // Done before the base class reads, while the old records still hold their movie pointers.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_vPlacePairs = PairPlaces(words.points);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.m_pMovie) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    // The picks point into the sprite records, so they must not outlive a new read.
    ClearPicks();
    m_pHoverSprite = nullptr;
    m_nGameState = kStateIdle;
    StampGate();
    // mend (D): the game waits on the swap; a "step" below 0 would move the pieces away for good,
    // so it reads as none and the swap lands at once.
    m_fSwapSpeed = words.step == 0.0f ? 1.0f : SpeedOf(words.step);
    return read;
}

void CSwapObject_2::ClearPicks() {
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_bOnwardLeg = false;
}

// Looks for a wrong pair, not for full places: a pair with a piece on just one of its places, or
// on neither, does not fail. With "max_count" 10, pieces 4 and 6 on a pair pass, while 4 and 5
// return false.
bool CSwapObject_2::CheckPairs() {
    for (const TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kPieceMutex) continue;
        for (const auto& [a, b] : m_vPlacePairs) {
            if (!SwapObject2Same(a, piece.position)) continue;
            for (const TSpriteStates& other : words.Sprites_Desc_States)
                if (other.mutex == kPieceMutex && SwapObject2Same(other.position, b) &&
                    static_cast<long long>(other.sequence) + piece.sequence != words.max_count)
                    return false;
        }
    }
    return true;
}

void CSwapObject_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    // A reset during an exchange also ends it; the pieces are already back at their start places.
    m_nGameState = kStateIdle;
    ClearPicks();
    m_pHoverSprite = nullptr;
}

void CSwapObject_2::Update(float dt) {
    engVector pointer;
    // Picking and moving both wait behind this gate, while the movies and the hint button below it
    // run on every call.
    if (BeginPointerStep(pointer, kGateMs)) {
        TSpriteStates* hit = PickSpriteAt(pointer);
        SetCursorFromSprite(hit);
        // A picked piece has the highest image number, so neither hovering nor leaving it changes
        // its look.
        if (hit && hit->mutex == kPieceMutex && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePicked)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hit;

        if (m_nGameState == kStateIdle && hit && hit->mutex == kPieceMutex &&
            GetLocationHost().KeyWentUp(kLeftButton)) {
            PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            SetSpriteImage(hit, kImagePicked);
            if (!m_pSwapObject1)
                m_pSwapObject1 = hit;
            else if (!m_pSwapObject2)
                m_pSwapObject2 = hit;
            if (m_pSwapObject1 && m_pSwapObject2) {
                // Clicking the same piece twice takes the pick back.
                if (m_pSwapObject1 == m_pSwapObject2) {
                    SetSpriteImage(m_pSwapObject1, kImageNormal);
                    ClearPicks();
                } else {
                    m_nGameState = kStateMoving;
                    m_bOnwardLeg = false;
                    TSpriteStates& first = *m_pSwapObject1;
                    TSpriteStates& second = *m_pSwapObject2;
                    // Both pieces need a waypoint for the detour; if one lacks it, both go
                    // straight.
                    if (SwapObject2HasWaypoint(first) && SwapObject2HasWaypoint(second)) {
                        first.m_vTargetPosition = first.need_position;
                        second.m_vTargetPosition = second.need_position;
                        // icon_position keeps the final places, saved now because the positions
                        // change once the pieces move. With pieces at (100, 0) and (300, 0) and
                        // waypoints (100, 50) and (300, 50), the first goes to (100, 50) and then
                        // to (300, 0).
                        first.icon_position = second.position;
                        second.icon_position = first.position;
                    } else {
                        first.m_vTargetPosition = second.position;
                        second.m_vTargetPosition = first.position;
                        // A straight exchange has one leg, so it counts as the last from the
                        // start.
                        m_bOnwardLeg = true;
                    }
                }
            }
        }

        // Not an "else" of the click branch: the pieces start moving in the same step as the
        // second click.
        if (m_nGameState == kStateMoving) {
            if (!m_pSwapObject1 || !m_pSwapObject2) {
                m_nGameState = kStateIdle;
            } else {
                TSpriteStates& first = *m_pSwapObject1;
                TSpriteStates& second = *m_pSwapObject2;
                // Each result is stored first so that both pieces move in every step. Joined in
                // one && expression, the second would wait until the first had landed.
                const bool a = MoveTowardsOrLand(first.position, first.m_vTargetPosition, m_fSwapSpeed, dt, "\"step\"");
                const bool b = MoveTowardsOrLand(second.position, second.m_vTargetPosition, m_fSwapSpeed, dt, "\"step\"");
                KeepDataSoundPlaying(first.user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
                // A piece that arrives early waits for the other.
                if (a && b) {
                    const bool atWaypoints = SwapObject2Same(first.position, first.need_position) &&
                                             SwapObject2Same(second.position, second.need_position);
                    // A mend: the onward leg always ends the exchange, even on the waypoints (a
                    // waypoint on the other piece's place would send the pair on for ever).
                    if (atWaypoints && !m_bOnwardLeg) {
                        first.m_vTargetPosition = first.icon_position;
                        second.m_vTargetPosition = second.icon_position;
                        m_bOnwardLeg = true;
                    } else {
                        PlayDataSound(first.user_sound2, "m_pSwapObject1->m_srUserSound2.c_str()");
                        SetSpriteImage(&first, kImageNormal);
                        SetSpriteImage(&second, kImageNormal);
                        ClearPicks();
                        // Tested after the last leg, when both positions are final. The result is
                        // assigned, so a wrong arrangement sets the flag to false.
                        completeFlag = CheckPairs();
                        m_nGameState = kStateIdle;
                    }
                }
            }
        }
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
    StepHintButton();
}

void CSwapObject_2::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const engVector at = m_vFieldOrigin + sprite.position;
        // The movie is drawn after its piece's image and so lies over it; it is drawn even when
        // there is no image. Later sprites in the list cover earlier ones.
        if (Sprite* image = ShownSpriteImage(&sprite))
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
    }
}

// Angles are left out, as nothing in this class turns a piece.
std::optional<std::string> CSwapObject_2::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CSwapObject_2::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }

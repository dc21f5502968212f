/*
 * Runs a puzzle in which the pointer drags a dial around its centre and across its rings. The
 * dial's "brush" is the ring its pin is on: a pull toward the centre raises it, a pull outward
 * lowers it, and passing the last ring raises the level. A turning obstacle that matches the ring
 * sends the dial back to ring 1 on touch, while the level's blocker merely undoes the move that
 * would put the pin on it. Update steps the obstacles first and then acts on m_nPhase; while a
 * movie phase runs the dial cannot be taken.
 */
#include "minigames/set_g/RotationAround11.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kRotationAround11TwoPi = 6.2831855f;
// 0.5 degrees a second per unit of "vector_int" at speed 1, times ten.
constexpr float kRotationAround11ObstacleRate = 0.008726646f * 10.0f;
constexpr int kRotationAround11HeightImage = 4;

float RotationAround11Distance(const engVector& a, const engVector& b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

CRotationAround_11::CRotationAround_11() = default;

CRotationAround_11::~CRotationAround_11() {
    SetHintButtonState(0);
    // The movies made in InitFromDescription belong to this object.
    DestroyGameMovie(m_pLevelMovie);
    DestroyGameMovie(m_pFireMovie);
    StopLoopSound();
}

bool CRotationAround_11::InitFromDescription(const std::string& fileName) {
    StampGate();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pDial = GetSpriteById(kDialId);
    if (!m_pDial) NoteBadData("no dial sprite 1: nothing turns");
    // Both movies are made once and kept when a description is read again; making them anew would
    // lose the old pointers.
    if (!m_pLevelMovie) {
        m_pLevelMovie = MakeGameMovie(words.steam_right_anim);
        m_vLevelMovieAt = {Finite(words.steam_position.x), Finite(words.steam_position.y)};
    }
    if (!m_pFireMovie) {
        m_pFireMovie = MakeGameMovie(words.fire_anim);
        m_vFireMovieAt = {Finite(words.fire_position.x), Finite(words.fire_position.y)};
    }
    m_pHoverSprite = nullptr;
    RestartDial();
    ShowLevel();
    return read;
}

void CRotationAround_11::Reset() {
    StopLoopSound();
    RestartDial();
    // Set before ShowLevel, which picks the level image and the blocker by it.
    m_nLevel = 1;
    ShowLevel();
}

// Image 1 is the dial at rest, 2 under the pointer, 3 held or just moved by a ring.
void CRotationAround_11::ShowDial(int index) { SetSpriteImageIndexId1(m_pDial, index); }

// Puts the pin on ring 1 at angle 0 and keeps the level. It also sets kIdle, so a caller that
// wants a movie phase sets it after this call.
void CRotationAround_11::RestartDial() {
    if (m_pDial) {
        m_pDial->brush = 1;
        ShowDial(1);
        m_pDial->m_fAngle = 0.0f;
    }
    m_nPhase = kIdle;
}

void CRotationAround_11::ShowLevel() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kBlockerMutex) sprite.visible = false;
    SetSpriteImage(GetSpriteById(kLevelDisplayId), m_nLevel);
    // Level 2 uses sprite 102. Past the last level no id is looked up, so the last blocker stays
    // in place.
    if (m_nLevel >= 1 && m_nLevel <= kLevels) m_pBlocker = GetSpriteById(100 + m_nLevel);
    if (m_pBlocker) m_pBlocker->visible = true;
}

void CRotationAround_11::StartLoopSound() {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || !m_pDial || m_pDial->move_sound.empty()) return;
    // Update calls this each frame, so a sound that still plays is left to run.
    if (m_LoopSound && sound->IsPlaying(m_LoopSound.get())) return;
    m_LoopSound = sound->Play(m_pDial->move_sound, true, "");
}

void CRotationAround_11::StopLoopSound() {
    if (m_LoopSound)
        if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_LoopSound.get());
    // Dropped even without a sound service, so the next StartLoopSound begins afresh.
    m_LoopSound.reset();
}

// mend: the dial, its pin and the obstacles are taken where they are drawn, at the field origin plus
// their places; as written the turn and the ring steps are measured from the dial's place alone
// against the pointer, and the pin tested on the blocker through the hit test that adds the origin,
// so in a field of an origin the dial would turn about a point one origin away from it.
engVector CRotationAround_11::DialCentre() const {
    return m_pDial ? m_vFieldOrigin + m_pDial->position : engVector{};
}

engVector CRotationAround_11::PinPoint() const {
    if (!m_pDial) return {};
    const int ring = m_pDial->brush;
    // Rings count from 1. A ring without an entry in "vector_int" gives the point 0,0.
    if (ring < 1 || static_cast<size_t>(ring) > m_pDial->vector_int.size()) return {};
    const std::vector<Sprite*>& images = m_pDial->m_vImages[TSpriteStates::kStatesList];
    // A dial without image 4 has no height (its pin sits its inset above the centre).
    const float height = images.size() > kRotationAround11HeightImage && images[kRotationAround11HeightImage]
                             ? images[kRotationAround11HeightImage]->height
                             : 0.0f;
    // The distance from the centre to the pin is half the height of image 4 less the ring's inset.
    // Height 200 and inset 30 give 70: the pin is 70 below the centre at angle 0, and 70 to its
    // left after a quarter turn.
    const float d = height * 0.5f - static_cast<float>(m_pDial->vector_int[ring - 1]);
    const float angle = m_pDial->m_fAngle;
    const engVector centre = DialCentre();
    return {centre.x - d * std::sin(angle), centre.y + d * std::cos(angle)};
}

bool CRotationAround_11::PinTouches(const engVector& point, TSpriteStates& obstacle) const {
    const std::vector<Sprite*>& images = obstacle.m_vImages[TSpriteStates::kStatesList];
    // The mask sprite gives the shape where there is one, else the first image; with neither the
    // obstacle cannot be touched.
    Sprite* mask = obstacle.m_pMaskSprite ? obstacle.m_pMaskSprite : images.empty() ? nullptr : images.front();
    if (!mask) return false;
    const engVector origin = m_vFieldOrigin + obstacle.position;
    const float r = obstacle.m_fAngle;
    const float dx = point.x - origin.x, dy = point.y - origin.y;
    // Turns the offset back by the obstacle's angle, so that the pixel test runs on the unturned
    // picture. At a quarter turn, a point 10 to the right is looked up 10 above.
    const engVector local{std::cos(r) * dx + std::sin(r) * dy + mask->hotX + mask->texX,
                          std::cos(r) * dy - std::sin(r) * dx + mask->hotY + mask->texY};
    return TestSpritePixelHitInRect(mask, local, 0.0f, 0.0f, false, 0, 0);
}

// Turns the dial by the angle the pointer has swept about the centre since m_vLastPointer. The
// caller makes sure that there is a dial.
void CRotationAround_11::TurnDial(const engVector& pointer) {
    const engVector centre = DialCentre();
    const float a = std::atan2(centre.y - m_vLastPointer.y, centre.x - m_vLastPointer.x);
    const float b = std::atan2(centre.y - pointer.y, centre.x - pointer.x);
    float change = a - b;
    // Crossing the seam of atan2 looks like almost a full turn: from -3.1 to 3.1 radians the
    // difference is -6.2, the same turn as about 0.083.
    WrapAngle(change);
    m_pDial->m_fAngle -= change;
    WrapAngle(m_pDial->m_fAngle);
    m_pDial->rotate = m_pDial->m_fAngle;
    m_vLastPointer = pointer;
}

bool CRotationAround_11::PinOnBlocker() { return m_pBlocker && HitTestSprite(PinPoint(), m_pBlocker, nullptr); }

void CRotationAround_11::StepObstacles(float dt) {
    for (TSpriteStates& obstacle : words.Sprites_Desc_States) {
        if (obstacle.mutex != kObstacleMutex) continue;
        // Obstacle 210 belongs to ring 1, 211 to ring 2, so obstacles of other rings pass the pin
        // unharmed. The sum is made in long long so that a huge "brush" cannot overflow it.
        if (m_pDial && static_cast<long long>(obstacle.id) == 209LL + m_pDial->brush &&
            PinTouches(PinPoint(), obstacle)) {
            PlayDataSound(m_pDial->user_sound2, "pSptKey->m_srUserSound2.c_str()");
            // Costs the player the ring but not the level. It sets kIdle, so the movie phase has
            // to follow it.
            RestartDial();
            if (m_pFireMovie) {
                m_pFireMovie->Reset(false);
                m_nPhase = kFireMovie;
            }
        }
        // An obstacle without an entry for this level stands still in it.
        if (m_nLevel < 1 || obstacle.vector_int.size() < static_cast<size_t>(m_nLevel)) continue;
        // A speed below 0 turns the obstacle the other way.
        const float turn = dt * Finite(obstacle.speed) * kRotationAround11ObstacleRate *
                           static_cast<float>(obstacle.vector_int[m_nLevel - 1]);
        // Finite factors can still multiply to infinity, and adding that would spoil the angle for
        // good.
        if (!std::isfinite(turn)) continue;
        // At speed 1 an entry of 6 turns the obstacle 30 degrees a second, a full round in 12
        // seconds.
        obstacle.m_fAngle += obstacle.accept_good_state ? turn : -turn;
        WrapAngle(obstacle.m_fAngle);
    }
}

void CRotationAround_11::StepHeld(const engVector& pointer, bool held) {
    // The dial can be taken anywhere on its picture, but the hold lasts only while the pointer
    // stays within reach of the pin.
    if (!held || RotationAround11Distance(PinPoint(), pointer) > kLetGoReach) {
        m_nPhase = kIdle;
        ShowDial(1);
    }
    if (pointer != m_vLastPointer) {
        // The turn is tried first and put back if the pin lands on the blocker. m_vLastPointer has
        // moved on by then, so the blocked part of the drag is not made up later.
        const float kept = m_pDial->m_fAngle, keptRotate = m_pDial->rotate;
        TurnDial(pointer);
        if (PinOnBlocker()) {
            m_pDial->m_fAngle = kept;
            m_pDial->rotate = keptRotate;
        }
    }
    const engVector centre = DialCentre();
    // Ring steps go by distance from the centre: a drag begun 120 away with the pointer now at 80
    // gives o - m = 40, which counts if it exceeds kRingStep. The origin then moves to the
    // pointer, so the next ring needs another full pull.
    const float o = RotationAround11Distance(centre, m_vDragOrigin), m = RotationAround11Distance(centre, pointer);
    if (o - m > kRingStep) {
        m_vDragOrigin = pointer;
        ++m_pDial->brush;
        PlayDataSound(m_pDial->user_sound1, "pSptKey->m_srUserSound1.c_str()");
        ShowDial(3);
        if (m_pDial->brush > kLastRing) {
            ++m_nLevel;
            ShowLevel();
            if (m_nLevel <= kLevels) {
                // Comes before the phase is set, since it puts the phase to kIdle.
                RestartDial();
                if (m_pLevelMovie) m_pLevelMovie->Reset(false);
                m_nPhase = kLevelMovie;
            } else {
                m_nPhase = kSolved;
                StopLoopSound();
            }
            return;
        }
        if (PinOnBlocker()) {
            // The ring is given back but the drag origin stays moved, so another try takes a fresh
            // pull.
            --m_pDial->brush;
            ShowDial(1);
        }
    }
    if (m - o > kRingStep) {
        m_vDragOrigin = pointer;
        // Ring 1 is the outermost: pulling outward from it moves the drag origin and nothing else.
        if (m_pDial->brush > 1) {
            --m_pDial->brush;
            PlayDataSound(m_pDial->user_sound1, "pSptKey->m_srUserSound1.c_str()");
            ShowDial(3);
            if (PinOnBlocker()) {
                ++m_pDial->brush;
                ShowDial(1);
            }
        }
    }
}

void CRotationAround_11::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // The running sound starts whenever none runs, in every state (the level movie's step stops it
    // again each frame).
    StartLoopSound();
    // While input is barred, the obstacles, the drag and the movies stand still.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* pointed = FindRotatedSpriteAtAny(pointer.at);
    if (pointed && pointed == m_pDial) {
        SetCursorFromSprite(pointed);
        if (pointed->mutex != 0 && pointed->m_nImage < 2) ShowDial(2);
    }
    // Puts the rest image back once the pointer has left the dial. Image 3 is spared, so a held
    // dial keeps its look.
    if (m_pHoverSprite && m_pHoverSprite == m_pDial && m_pHoverSprite != pointed && m_pDial->m_nImage <= 2) ShowDial(1);
    m_pHoverSprite = pointed;
    StepObstacles(dt);
    switch (m_nPhase) {
        case kIdle:
            // Tests that the button is down, not that it was just pressed, so a pointer dragged
            // onto the dial takes it too.
            if (pointer.held && pointed && pointed == m_pDial) {
                // Both points start at the grab; one left from an earlier drag would make the dial
                // jump.
                m_vLastPointer = m_vDragOrigin = pointer.at;
                ShowDial(3);
                m_nPhase = kHeld;
            }
            break;
        case kHeld: StepHeld(pointer.at, pointer.held); break;
        case kFireMovie:
            if (!m_pFireMovie || m_pFireMovie->IsFinished()) {
                if (m_pDial) PlayDataSound(m_pDial->user_sound3, "pSptKey->m_srUserSound3.c_str()");
                m_nPhase = kIdle;
            } else {
                m_pFireMovie->Update(dt);
            }
            break;
        case kSolved: completeFlag = true; break;
        case kLevelMovie:
            StopLoopSound();
            if (m_pLevelMovie) m_pLevelMovie->Update(dt);
            // The movie is stepped before this test. Without a movie the phase ends in its first
            // frame.
            if (!m_pLevelMovie || m_pLevelMovie->IsFinished()) {
                m_nPhase = kIdle;
                StartLoopSound();
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CRotationAround_11::Render() {
    RenderSpriteImages(*this);
    // The top byte of the colour is its opacity: 0x80FFFFFF gives 128.
    const uint8_t alpha = static_cast<uint8_t>(DrawColour() >> 24);
    IMoviePlayer* movie = m_nPhase == kLevelMovie ? m_pLevelMovie : m_nPhase == kFireMovie ? m_pFireMovie : nullptr;
    const engVector& at = m_nPhase == kLevelMovie ? m_vLevelMovieAt : m_vFireMovieAt;
    if (movie && !movie->IsFinished()) {
        movie->SetAlpha(alpha);
        movie->RenderAt(at, nullptr);
    }
}

std::optional<std::string> CRotationAround_11::SaveState() {
    TSerializeIntArray state;
    // Ring and angle are not kept; LoadState starts the saved level with a fresh dial.
    state.int_array.push_back(m_nLevel);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CRotationAround_11::LoadState(const char* text) {
    TSerializeIntArray state;
    // Text that cannot be read leaves the level and the dial as they are.
    if (!ReadSavedState(state, text)) return false;
    const int level = state.int_array.empty() ? 1 : state.int_array.front();
    // A level outside 1-3 (above 3 it never solved) reads as 1.
    m_nLevel = level >= 1 && level <= kLevels ? level : 1;
    RestartDial();
    ShowLevel();
    return true;
}

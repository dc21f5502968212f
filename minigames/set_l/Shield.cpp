/*
 * Runs a puzzle whose bars slide along one axis until they stand on their needed places.
 * InitFromDescription prepares the sprites, links and window; each Update then picks the sprite
 * under the pointer and dispatches on m_nState, where a press leads to a drag or step, a dial
 * turn, a handle movie or an automatic move. Drags, steps, dial turns and automatic moves go
 * through MoveBar, which recurses into linked bars, while the handle movie and the skip glide move
 * positions toward targets. Player moves end with IsSolved choosing kSolved or kIdle, and in
 * kSolved a timer sets completeFlag. The working pointers point into words.Sprites_Desc_States, so
 * that list must not be rebuilt while they are set.
 */
#include "minigames/set_l/Shield.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/Format.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/ObjectActionGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kShieldLeftButton = 1;
constexpr int kShieldHintDisabled = 4, kShieldHintOff = 0;
constexpr float kShieldPi = 3.14159265f;

// Entry 0 is the image Render draws and MoveBar measures; it is null for a sprite without
// "States", and MoveBar then leaves that bar where it is.
Sprite* ShieldShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

// Maps atan2's range of -pi to pi onto 0 to 2 pi, so (0, -1) gives 4.71 instead of -1.57.
// ShieldDialAngleDelta relies on this range for its quadrant tests.
float ShieldAngle(const engVector& v) {
    float a = std::atan2(v.y, v.x);
    if (a < 0.0f) a += 2.0f * kShieldPi;
    return a;
}

// The turn from q to p about c, across the zero angle either way.
float ShieldDialAngleDelta(const engVector& c, const engVector& p, const engVector& q) {
    const float alpha = ShieldAngle(p - c);
    float beta = ShieldAngle(q - c);
    // Crossing zero would otherwise read as nearly a full turn. With alpha 6.2 and beta 0.1, beta
    // becomes 6.38 and the turn is -0.18 instead of 6.1; the next line handles the opposite
    // crossing and gives +0.18 for alpha 0.1 and beta 6.2.
    if (beta < kShieldPi / 2.0f && alpha > 3.0f * kShieldPi / 2.0f) beta += 2.0f * kShieldPi;
    if (alpha < kShieldPi / 2.0f && beta > 3.0f * kShieldPi / 2.0f) return alpha + 2.0f * kShieldPi - beta;
    return alpha - beta;
}
}  // namespace

CShield::CShield() = default;

CShield::~CShield() {
    SetHintButtonState(kShieldHintOff);
    ReleaseMedia();
}

bool CShield::Init() { return TemplateGameInit(*this); }

bool CShield::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CShield::ReleaseMedia() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (particles && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
        // The -1 marks the slot as empty, so a second call does not destroy the same emitter twice
        // and InitFromDescription may create a new one.
        sprite.particleFxEmitter = -1;
        DestroyGameMovie(sprite.m_pMovie);
    }
}

bool CShield::ParamOn(const char* name) const {
    // An absent, empty or non-numeric value reads as 0 and so counts as off; a negative number
    // counts as on.
    return std::atoi(CObjectActionGame::FindParamValue(words.params, name).c_str()) != 0;
}

// "pause_time", 2 when 0; one below 0 steps a bar the other way.
float CShield::StepSize() const {
    const float step = Finite(words.pause_time);
    return step == 0.0f ? kDefaultStep : step;
}

bool CShield::InitFromDescription(const std::string& fileName) {
    ReleaseMedia();
    // These point at sprites of the old description, so they are dropped before the new one is
    // read.
    m_pHandle = m_pSpriteBar = m_pHoverBar = m_pDial = m_pAutoBar = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Must be known before the points are used below, because it decides which of the two ranges
    // limits the bars.
    m_bVertical = ParamOn("is_vertical");
    m_bIndicatorWinCheck = ParamOn("indicator_win_check");
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = 0.0f;
        if (sprite.mutex >= 0 && sprite.mutex <= kLastCountedBar && sprite.particleFxEmitter < 0 && particles &&
            !sprite.particle_fx.empty())
            sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        sprite.m_vNeighbourIds.clear();
        std::vector<std::string> parts;
        SplitString(parts, sprite.neighbors, "|");
        for (const std::string& part : parts)
            // A bound against an absurd "neighbors" text: each step of the bar walks the list
            // through the sprites; no shield links thousands of bars.
            if (!part.empty() && sprite.m_vNeighbourIds.size() < kMostListItems)
                sprite.m_vNeighbourIds.push_back(std::atoi(part.c_str()));
    }
    // Each point is a from-to pair, not a corner. Points (100, 500) and (50, 300) give a
    // horizontal shield the limits 100 and 500, and a pointer area from (100, 50) to (500, 300).
    // The limits stay in field units because they are compared with bar positions; the area gets
    // the field origin added because it is compared with the pointer.
    if (words.points.size() >= 2) {
        const engVector x = {Finite(words.points[0].x), Finite(words.points[0].y)};
        const engVector y = {Finite(words.points[1].x), Finite(words.points[1].y)};
        const engVector& range = m_bVertical ? y : x;
        m_fWindowStart = range.x;
        m_fWindowEnd = range.y;
        m_vAreaMin = engVector{x.x, y.x} + m_vFieldOrigin;
        m_vAreaMax = engVector{x.y, y.y} + m_vFieldOrigin;
    } else {
        NoteBadData("fewer than two \"points\": no window");
    }
    m_bMouseClick = ParamOn("MouseClick");
    m_nState = kIdle;
    return read;
}

TSpriteStates* CShield::FindBarByMutex(int n) {
    if (n == 0 || n >= kHandleBack) return nullptr;
    return FindSpriteByMutex(n);
}

// Measures the full distance on both axes against the bar's own "min_length", so the look can
// differ from IsBarInPlace, which takes the sliding axis and the shared "step". The comparison is
// strict: a "min_length" of 0 never gives the in-place look here.
int CShield::PlaceLook(const TSpriteStates& bar) const {
    const engVector rest = bar.position - bar.need_position;
    return rest.Length() < bar.min_length && bar.m_vImages[TSpriteStates::kStatesList].size() >= 4 ? kLookInPlace
                                                                                                    : kLookNormal;
}

bool CShield::PointInArea(const engVector& p) const {
    return p.x >= m_vAreaMin.x && p.x <= m_vAreaMax.x && p.y >= m_vAreaMin.y && p.y <= m_vAreaMax.y;
}

// ---- motion ----

bool CShield::MoveBar(int direction, float speed, TSpriteStates* bar) {
    bool result = false;
    // Counts the nesting of the recursive calls below, so that the clean-up at the end runs once,
    // after the outermost bar and the bars it pushed have moved.
    ++m_nMoveDepth;
    Sprite* image = bar ? ShieldShownImage(*bar) : nullptr;
    if (image) {
        // A reference into the bar's position, so each assignment to it moves the bar itself.
        float& at = Along(bar->position);
        const float old = at;
        bool pushes = false;
        if (words.CheckButtonNeed) {
            if (words.points.size() < 4) {
                NoteBadData("\"CheckButtonNeed\" without four \"points\": the bars do not step");
            } else {
                // Here the limits are points 2 and 3 instead of the window, and they are tested
                // before the step. With a high stop of 10 and a step of 2, a bar at 8 moves to 10
                // and the next forward press is refused.
                const float low = Along(words.points[2]), high = Along(words.points[3]);
                if (direction == kDirForward && at < high) {
                    at += speed;
                    result = at != 0.0f;
                } else if (direction == kDirBack && at > low) {
                    at -= speed;
                    result = at != 0.0f;
                }
                pushes = result;
            }
        } else if (direction == kDirForward || direction == kDirBack) {
            // An "icon_position" x of 0 means no barrier, and vertical bars have none. With a
            // barrier at 50, a bar at 48 stepping 3 forward would reach 51, so it is put back to
            // 48.
            const float barrier = m_bVertical ? 0.0f : bar->icon_position.x;
            const float length = m_bVertical ? image->GetHeight() : image->GetWidth();
            if (direction == kDirForward) {
                at += speed;
                if (barrier != 0.0f && old < barrier && barrier <= at) at = old;
                // The bar's leading edge may not pass the window's start, or a gap would open
                // there. With a start of 100 and a speed of 3, a bar at 95 reaches 98; one more
                // step would pass 100, so it is set to 100. That final adjustment returns false:
                // no step sound, no push to the neighbours, and an automatic move ends.
                if (at + speed > m_fWindowStart) at = m_fWindowStart;
                else result = true;
            } else {
                at -= speed;
                if (barrier != 0.0f && at <= barrier && barrier <= old) at = old;
                // The mirror case keeps the far edge at or beyond the window's end. A bar 500 long
                // with an end of 400 therefore stops at -100.
                if (at + length - speed < m_fWindowEnd) at = m_fWindowEnd - length;
                else result = true;
            }
            if (result) KeepDataSoundPlaying(bar->user_sound2, "pSpriteBar->m_srUserSound2.c_str()");
            pushes = result;
        }
        // The moving bar is flagged first: a cycle of links never pushes it back within this step.
        bar->active_factor = true;
        if (pushes) {
            // The flag belongs to the bar that pushes, so reversals add up along a chain: if bars
            // 1 and 2 both have it, bar 3 moves the same way as bar 1.
            const int way = bar->accept_good_state ? 1 - direction : direction;
            for (const int id : bar->m_vNeighbourIds)
                for (TSpriteStates& other : words.Sprites_Desc_States)
                    if (other.mutex == id && !other.active_factor) {
                        // The neighbour's result is ignored, so a neighbour stopped at its limit
                        // does not hold back the bar that pushes it.
                        MoveBar(way, speed, &other);
                        // MoveBar flags a bar itself only when it has an image; this covers a
                        // neighbour without one.
                        other.active_factor = true;
                        break;
                    }
        }
    }
    if (--m_nMoveDepth == 0) {
        // Clearing the flags in a nested call would let a link cycle such as 1 to 2 to 1 push bar
        // 1 a second time. The lamps are read here too, when the pushed bars have reached their
        // new places.
        for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.active_factor = false;
        if (m_bIndicatorWinCheck) UpdateIndicators();
    }
    return result;
}

bool CShield::IsBarInPlace(const TSpriteStates* bar) const {
    if (!bar || bar->mutex < 0 || bar->mutex > kLastCountedBar) return false;
    // The tolerance is inclusive, so a "step" of 0 still accepts a bar standing exactly on its
    // place, as ReleaseBars leaves a snapped one.
    return std::fabs(Along(bar->position) - Along(bar->need_position)) <= words.step;
}

bool CShield::IsSolved() {
    // In lamp mode the answer comes from the looks UpdateIndicators last set, not from positions,
    // so the lamps must be up to date before this is asked.
    if (m_bIndicatorWinCheck) {
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kIndicator && sprite.m_nImage != kLookInPlace) return false;
        return true;
    }
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsBar(&sprite)) continue;
        // Not a pure test: it also gives placed bars their look, which is why Update calls it each
        // frame and ignores the answer.
        if (IsBarInPlace(&sprite)) SetSpriteImage(&sprite, kLookInPlace);
        else all = false;
    }
    return all;
}

bool CShield::IsOutsideField(const TSpriteStates* sprite) const {
    if (!sprite) return false;
    const Sprite* image = ShieldShownImage(*sprite);
    const float width = image ? image->GetWidth() : 0.0f;
    // Tests the target, not the present place, so StepHandleMovie can refuse a move before the bar
    // has started it. A target x of -5 is outside, and so is one whose right edge passes the field
    // width.
    const float x = sprite->m_vTargetPosition.x;
    return x < 0.0f || x + width > static_cast<float>(words.Puzzle.field_data.width);
}

void CShield::UpdateIndicators() {
    for (TSpriteStates& lamp : words.Sprites_Desc_States) {
        if (lamp.mutex != kIndicator) continue;
        bool lit = false;
        if (words.hide_hint) {
            // The lamp watches one bar: its y against that bar's needed y.
            const TSpriteStates* bar = FindSpriteByMutex(lamp.brush);
            // A lamp whose bar is not found keeps the look it had.
            if (!bar) continue;
            lit = std::fabs(bar->position.y - bar->need_position.y) <= lamp.min_length;
        } else {
            int count = 0;
            for (const TSpriteStates& bar : words.Sprites_Desc_States)
                if (IsBar(&bar))
                    for (const engVector& hole : bar.Points)
                        if (std::fabs(bar.position.y + hole.y - lamp.position.y) <= lamp.min_length) ++count;
            // The count must match exactly, so surplus holes leave the lamp dark. With a lamp at y
            // 200 and "min_length" 3, a bar at y 150 with a hole at 52 puts that hole at 202 and
            // it counts.
            lit = count == lamp.brush;
        }
        SetSpriteImage(&lamp, lit ? kLookInPlace : kLookNormal);
    }
}

// ---- the frame ----

void CShield::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    const bool pressed = host.KeyWentDown(kShieldLeftButton);
    const engVector d = p - m_vLastMouse;
    TSpriteStates* h = PickSpriteAt(p);
    // A bar can be grabbed only inside the window, so the part of it that sticks out leaves the
    // cursor alone.
    if (!(IsBar(h) && !PointInArea(p))) SetCursorFromSprite(h);

    // Hover looks are rebuilt each frame: looks below in-place fall back to normal here and are
    // set again further down. Lamps are left out because in lamp mode their look is the win
    // condition.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_nImage < kLookInPlace && sprite.mutex != kIndicator) SetSpriteImage(&sprite, kLookNormal);
    // Once the pointer leaves a handle, the handle is forgotten, so a held button stops stepping
    // its bar.
    if (m_pHandle && m_pHandle != h && m_pHandle->mutex != kIndicator) {
        SetSpriteImage(m_pHandle, kLookNormal);
        SetSpriteImage(FindBarByMutex(m_pHandle->sequence), kLookNormal);
        m_pHandle = nullptr;
    }
    // Called for its side effect on the looks, and before the hover looks so that those win on the
    // bar of a hovered handle.
    IsSolved();
    if (IsHandle(h)) {
        m_pHandle = h;
        SetSpriteImage(h, kLookOver);
        SetSpriteImage(FindBarByMutex(h->sequence), kLookOver);
    }
    // A point of (0, 0) stands for not set yet. Taking the pointer here keeps the first turn from
    // being measured from the screen corner.
    if (!words.back_translate_3.empty() && m_vDialLastPoint.x == 0.0f && m_vDialLastPoint.y == 0.0f) m_vDialLastPoint = p;

    bool endFrame = false;
    switch (m_nState) {
        case kIdle:
            if (IsBar(h) && PointInArea(p)) {
                if (m_pHoverBar && m_pHoverBar != h) SetSpriteImage(m_pHoverBar, PlaceLook(*m_pHoverBar));
                m_pHoverBar = h;
                SetSpriteImage(h, kLookOver);
            } else if (m_pHoverBar) {
                SetSpriteImage(m_pHoverBar, PlaceLook(*m_pHoverBar));
                m_pHoverBar = nullptr;
            }
            if (h && pressed) {
                m_bPressLatch = true;
                if (IsBar(h) && PointInArea(p)) m_pSpriteBar = h;
                PlayDataSound(h->user_sound1, "SpriteTest->m_srUserSound1.c_str()");
                m_nState = kPressed;
                if (words.type_no_demo && IsHandle(h)) StartHandleMovie(h);
                // Comes last, so in the dial variant it overrides the states chosen above, and the
                // pressed sprite becomes the dial.
                if (!words.back_translate_3.empty()) {
                    m_nState = kDialTurning;
                    m_pDial = h;
                }
            }
            break;
        case kPressed: StepPressed(d, endFrame); break;
        case kDialTurning: StepDial(p, d); break;
        case kHandleMovie: StepHandleMovie(dt); break;
        case kSkipGlide: StepSkipGlide(dt); break;
        case kSolved:
            m_fWinTimer += dt;
            // The completeFlag test makes the win sound play once, although the state stays
            // kSolved.
            if (m_fWinTimer > Finite(words.prompt_life_time) && !completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        case kAutoMove:
            if (!m_pAutoBar) {
                m_nState = kIdle;
                break;
            }
            // Two units per frame until the distance is used up or MoveBar reports a limit. A
            // "pause_time" of 10 gives five steps, and the frame after them releases the bars.
            if (m_fAutoDistance > 0.0f && MoveBar(m_nAutoDir, kDefaultStep, m_pAutoBar)) {
                m_fAutoDistance -= kDefaultStep;
                break;
            }
            if (host.KeyWentUp(kShieldLeftButton) || m_bMouseClick) ReleaseBars();
            break;
        default: break;
    }
    // Set when a click has just been handed to the automatic move. Leaving here also skips the
    // update of m_vLastMouse, so the next frame's pointer delta covers both frames.
    if (endFrame) return;
    m_vLastMouse = p;
    if (IParticleService* particles = GetMediaServices().particles)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    StepHintButton();
}

void CShield::StepPressed(const engVector& d, bool& endFrame) {
    LocationHost& host = GetLocationHost();
    // Latched modes act once per press, using the latch set in kIdle; otherwise the step repeats
    // in each frame while the button is held.
    const bool latched = words.CheckButtonNeed || m_bMouseClick;
    const bool go = latched ? m_bPressLatch : host.KeyHeld(kShieldLeftButton);
    if (go) {
        m_bPressLatch = false;
        if (latched && words.pause_time != 0.0f) m_fAutoDistance = Finite(words.pause_time);
        float speed = StepSize();
        TSpriteStates* bar = nullptr;
        int direction = -1;
        if (m_pHandle) {
            bar = FindBarByMutex(m_pHandle->sequence);
            // Sprites from 100 up count as handles, but just 100 and 200 give a direction; MoveBar
            // does nothing with -1.
            direction = m_pHandle->mutex == kHandleBack ? kDirBack : m_pHandle->mutex == kHandleForward ? kDirForward : -1;
        } else if (m_pSpriteBar && !words.CheckButtonNeed) {
            bar = m_pSpriteBar;
            // A dragged bar follows the pointer: a delta of -7 on the sliding axis becomes a step
            // back of 7. The other axis is ignored.
            const float a = Along(d);
            direction = a < 0.0f ? kDirBack : kDirForward;
            speed = std::fabs(a);
        }
        m_nAutoDir = direction;
        if (m_bMouseClick) {
            m_pAutoBar = bar;
            m_nState = kAutoMove;
            endFrame = true;
            return;
        }
        // A held bar the pointer did not move takes a step of 0: it stays, and its step sound
        // starts again once it has ended.
        if (bar) {
            MoveBar(direction, speed, bar);
            if (m_pHandle) SetSpriteImage(m_pHandle, kLookInPlace);
            const int look = PlaceLook(*bar);
            SetSpriteImage(bar, look == kLookInPlace ? kLookInPlace : bar->m_nImage == kLookOver ? kLookOver : kLookNormal);
        }
    }
    if (host.KeyWentUp(kShieldLeftButton) || m_bMouseClick) ReleaseBars();
}

void CShield::ReleaseBars() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& bar : words.Sprites_Desc_States) {
        if (bar.mutex < 1 || bar.mutex > kLastCountedBar) continue;
        // Snaps before the win test below. With a place of 120 and a "min_length" of 5, a bar let
        // go at 117 moves to 120. The other coordinate is not touched.
        if (std::fabs(Along(bar.position) - Along(bar.need_position)) < bar.min_length) {
            Along(bar.position) = Along(bar.need_position);
            if (particles && bar.particleFxEmitter >= 0) {
                // Here "particle_fx_delta" is a point in the field; StartHandleMovie uses the same
                // value as an offset from the bar.
                const engVector at = bar.particle_fx_delta + m_vFieldOrigin;
                particles->SetEmitterPosition(bar.particleFxEmitter, at.x, at.y);
                particles->StartEmitter(bar.particleFxEmitter);
            }
            SetSpriteImage(&bar, kLookInPlace);
        } else {
            SetSpriteImage(&bar, bar.m_nImage == kLookOver ? kLookOver : kLookNormal);
        }
    }
    if (m_pSpriteBar) KeepDataSoundPlaying(m_pSpriteBar->user_sound_rotate, "m_pSpriteBar->m_srRotateSound.c_str()");
    m_fWinTimer = 0.0f;
    m_nState = IsSolved() ? kSolved : kIdle;
    m_pHandle = m_pSpriteBar = nullptr;
}

void CShield::StepDial(const engVector& p, const engVector& d) {
    if (GetLocationHost().KeyHeld(kShieldLeftButton) && m_pDial) {
        if (d.x == 0.0f && d.y == 0.0f) return;
        // The turn is measured about the dial where it is drawn, plus the field origin (a mend: about
        // its place alone the pointer, a screen point, would circle another centre in a field of an
        // origin, and the dial would turn against the drag).
        const float a = ShieldDialAngleDelta(m_pDial->position + m_vFieldOrigin, p, m_vDialLastPoint);
        m_pDial->m_fAngle += a;
        if (words.pause_time != 0.0f) m_fAutoDistance = Finite(words.pause_time);
        // Only the sign of the turn reaches the bar: a turn of 0.01 and one of 0.5 both move it by
        // one StepSize in that frame, while the dial's drawn angle adds up the real turn.
        if (TSpriteStates* bar = FindBarByMutex(m_pDial->sequence)) MoveBar(a > 0.0f ? kDirForward : kDirBack, StepSize(), bar);
        m_vDialLastPoint = p;
        return;
    }
    // Letting go of the dial does not snap, so a bar must already stand within "step" of its place
    // to count.
    m_nState = IsSolved() ? kSolved : kIdle;
}

void CShield::StartHandleMovie(TSpriteStates* handle) {
    TSpriteStates* bar = FindBarByMutex(handle->sequence);
    m_pSpriteBar = bar;
    if (!bar) return;
    m_nState = kHandleMovie;
    DestroyGameMovie(bar->m_pMovie);
    const bool forward = handle->mutex == kHandleForward;
    bar->m_pMovie = MakeGameMovie(forward ? bar->movie : bar->movie2);
    bar->m_vStoredPoint = bar->position + (forward ? bar->particle_fx_delta : bar->particle_fx_highlight_delta);
    bar->m_fCountdown = 0.0f;
    // The direction is stored on the bar because Update clears m_pHandle as soon as the pointer
    // leaves the handle, which may happen while the movie plays.
    bar->paint = handle->mutex;
    m_nHandlePhase = bar->m_pMovie ? 1 : 2;
}

void CShield::StepHandleMovie(float dt) {
    TSpriteStates* b = m_pSpriteBar;
    if (!b) {
        m_nState = kIdle;
        return;
    }
    if (b->m_pMovie) {
        b->m_pMovie->Update(dt);
        b->m_fCountdown += dt;
    }
    // Phase 1 waits until the movie has run for "timer" seconds and sets the targets, phase 2
    // moves the bars, and phase 3 drops the movie and tests for the win.
    if (m_nHandlePhase == 1) {
        if (b->m_fCountdown < Finite(b->timer)) return;
        m_nHandlePhase = 2;
        b->m_vTargetPosition = b->position;
        b->m_vTargetPosition.x += b->paint == kHandleBack ? -Finite(words.pause_time) : Finite(words.pause_time);
        m_vShift = b->m_vTargetPosition - b->position;
        for (const int id : b->m_vNeighbourIds)
            for (TSpriteStates& s : words.Sprites_Desc_States)
                if (s.mutex == id && !s.active_factor)
                    s.m_vTargetPosition = s.accept_good_state ? s.position - m_vShift : s.position + m_vShift;
    } else if (m_nHandlePhase == 2) {
        const bool out = IsOutsideField(b);
        // Counted afresh each frame: a neighbour already on its target counts again, and the bar
        // itself starts to move once the count equals the number of its links.
        size_t count = 0;
        if (!out) {
            for (const int id : b->m_vNeighbourIds) {
                for (TSpriteStates& s : words.Sprites_Desc_States) {
                    if (s.mutex != id || s.active_factor) continue;
                    if (IsOutsideField(&s)) {
                        count = b->m_vNeighbourIds.size();
                        break;
                    }
                    if (SettleBar(s, *b, dt)) ++count;
                }
            }
        }
        if (out) m_nHandlePhase = 3;
        else if (count == b->m_vNeighbourIds.size() && SettleBar(*b, *b, dt))
            m_nHandlePhase = 3;
    } else {
        DestroyGameMovie(b->m_pMovie);
        m_nHandlePhase = 1;
        m_nState = IsSolved() ? kSolved : kIdle;
        m_pHandle = m_pSpriteBar = nullptr;
    }
}

// (D): a bar of no "speed" lands on its target at once, with one log line (a mend: a speed of 0
// would hold the settle for ever, and one below 0 would take the bars away from their targets for
// good; the handle's move would never end and the shield would take no press again).
bool CShield::SettleBar(TSpriteStates& bar, const TSpriteStates& moved, float dt) {
    return MoveTowardsOrLand(bar.position, bar.m_vTargetPosition, moved.speed, dt, "the bars' settle (\"speed\")");
}

void CShield::StepSkipGlide(float dt) {
    bool moving = false;
    for (TSpriteStates& bar : words.Sprites_Desc_States) {
        if (!IsBar(&bar)) continue;
        // "speed", 1 when 0, and 1 below 0 too (a mend: a bar gliding away from its needed place
        // would never arrive, and the skip would never end).
        const float speed = SpeedOf(bar.speed);
        // There is no early exit, so the bars glide together, and the state ends in the first
        // frame in which none of them moves.
        if (MoveTowards(bar.position, bar.need_position, speed == 0.0f ? 1.0f : speed, &dt)) moving = true;
    }
    if (!moving) {
        m_nState = kSolved;
        m_fWinTimer = 0.0f;
    }
}

// ---- drawing ----

void CShield::Render() {
    const uint32_t colour = DrawColour();
    bool clipping = false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Clipping follows the list order, so the members of a group must lie between its opener
        // and closer. The rectangle is set before the opener is drawn and reset before the closer
        // is, so the opener is clipped and the closer is not.
        if (sprite.mutex == kClipOpen) {
            SetClipRect(sprite.position + m_vFieldOrigin, sprite.need_position);
            clipping = true;
        } else if (sprite.mutex == kClipClose) {
            ResetClipping();
            clipping = false;
        }
        if (Sprite* image = ShieldShownImage(sprite)) {
            const engVector at = sprite.position + m_vFieldOrigin;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        }
    }
    // A group the data leave open ends with the sprites.
    if (clipping) ResetClipping();
    if (words.blink_mg_objects_particle)
        if (Font* font = SetMiniGame::LocationFont("fnt_system"))
            for (const TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex >= 0 && sprite.mutex <= kLastCountedBar)
                    font->Render(sprite.position.x, sprite.position.y, FONT_ALIGN_LEFT,
                                 m_bVertical ? FormatWide(L"y: %3.0f", sprite.position.y)
                                             : FormatWide(L"x: %3.0f", sprite.position.x));
    IParticleService* particles = GetMediaServices().particles;
    // Clamped before the cast, since a value such as 300 would wrap to 44.
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    // A second pass, after clipping has ended, so effects and movies lie on top of the sprites and
    // are not cut by the window.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (particles && sprite.particleFxEmitter >= 0) particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
        if (sprite.m_pMovie) {
            sprite.m_pMovie->SetAlpha(alpha);
            // The movie is placed at its bar's place plus its offset, and drawn plus the field origin
            // as its bar is (a mend: without it the movie would stand one origin away from the bar
            // it plays on).
            sprite.m_pMovie->RenderAt(sprite.m_vStoredPoint + m_vFieldOrigin, nullptr);
        }
    }
}

// ---- state ----

void CShield::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.m_fAngle = 0.0f;
        sprite.position = sprite.m_vStartPosition;
        DestroyGameMovie(sprite.m_pMovie);
    }
    m_pDial = nullptr;
    m_pHandle = m_pSpriteBar = m_pAutoBar = m_pHoverBar = nullptr;
    m_nState = kIdle;
    m_bMouseClick = ParamOn("MouseClick");
}

bool CShield::Skip() {
    // Reset comes first because it sets the state to kIdle. The bars therefore glide from their
    // start places, and completion follows later through kSolved.
    Reset();
    m_nState = kSkipGlide;
    return false;
}

std::optional<std::string> CShield::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CShield::LoadState(const char* text) {
    if (!LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States)) return false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.position == sprite.need_position) SetSpriteImage(&sprite, kLookInPlace);
    // Without this, IsSolved would judge the loaded position by the lamps' old looks.
    if (m_bIndicatorWinCheck) UpdateIndicators();
    return true;
}

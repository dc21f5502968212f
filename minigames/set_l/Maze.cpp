/*
 * Lets a ball fall through a wall picture that the player turns with two buttons, a slider on a
 * curved track or a drag of the maze itself. A full Update checks the exit, moves the ball, then
 * reads the controls, so a turn affects the ball's fall from the next frame. Walls and trap are
 * tested by pixels, with the ball reduced to the single point of its position. The role pointers
 * found by InitFromDescription point into the sprite list and are shared by all the steps; a
 * missing piece switches off what depends on it.
 */
#include "minigames/set_l/Maze.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kMazeLeftButton = 1;
constexpr float kMazePi = 3.1415927f;
constexpr float kMazeHitTolerance = 0.1f;

size_t MazeImageCount(const TSpriteStates& sprite) { return sprite.m_vImages[TSpriteStates::kStatesList].size(); }

Sprite* MazeShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images.front();
}

bool MazeIsTurnButton(const TSpriteStates* sprite) {
    return sprite && (sprite->mutex == CMaze::kPlusMutex || sprite->mutex == CMaze::kMinusMutex);
}

// The pointer's angle about the centre in [0, 2 pi).
float MazePointerAngle(const engVector& pointer, const engVector& centre) {
    float angle = std::atan2(pointer.y - centre.y, pointer.x - centre.x);
    if (angle < 0.0f) angle += 2.0f * kMazePi;
    return angle;
}
}  // namespace

// The pointer's place is taken at once, so that the first maze drag has a real earlier place to
// compare with.
CMaze::CMaze() { GetLocationHost().PointerPosition(&m_vLastMouse.x, &m_vLastMouse.y); }

// The channel is let go, not stopped: the sound plays out.
CMaze::~CMaze() { m_RotateSound = nullptr; }

bool CMaze::Init() { return TemplateGameInit(*this); }

bool CMaze::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CMaze::InitFromDescription(const std::string& fileName) {
    // These point at elements of the sprite list, so they are cleared before the description is
    // read again and found anew afterwards. When two sprites share a "mutex", the later one in the
    // list is used.
    m_pMaze = m_Ball = m_pTurnPlusButton = m_pTurnMinusButton = m_pTrap = m_pSlider = nullptr;
    m_SptState = m_pDragSlider = m_pHoverPiece = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        switch (sprite.mutex) {
            case kMazeMutex: m_pMaze = &sprite; break;
            case kBallMutex: m_Ball = &sprite; break;
            case kPlusMutex: m_pTurnPlusButton = &sprite; break;
            case kMinusMutex: m_pTurnMinusButton = &sprite; break;
            case kTrapMutex: m_pTrap = &sprite; break;
            case kSliderMutex: m_pSlider = &sprite; break;
            default: break;
        }
    }
    // For the slider, velocity_angle holds its place t along the track, and min_length is the t at
    // rest, where the maze angle is 0.
    if (m_pSlider) m_pSlider->velocity_angle = Finite(m_pSlider->min_length);
    if (words.points.empty()) NoteBadData("no \"points\": no turn buttons and no maze drag");
    return read;
}

// The point is turned about the centre instead of the image, so the pixel test can run on the
// unturned image; the hot spot then shifts it into image coordinates. `second` must exist, but its
// pixels are not looked at.
bool CMaze::IsPointOnImage(Sprite* second, Sprite* image, const engVector& point, const engVector& centre, float angle) {
    if (!second || !image) return false;
    const engVector turned = RotatePoint(centre, point, angle);
    const engVector local{turned.x - centre.x + image->hotX, turned.y - centre.y + image->hotY};
    return TestSpritePixelHit(image, local, 0.0f, kMazeHitTolerance, false, 0, 0);
}

Sprite* CMaze::WallImage() const {
    if (!m_pMaze) return nullptr;
    return m_pMaze->m_pMask2Sprite ? m_pMaze->m_pMask2Sprite : MazeShownImage(*m_pMaze);
}

// A ball without a mask sprite is never blocked and falls straight through the walls.
bool CMaze::IsBallBlocked(const engVector& position) const {
    if (!m_pMaze || !m_Ball) return false;
    return IsPointOnImage(m_Ball->m_pMaskSprite, WallImage(), position + m_vFieldOrigin,
                          m_pMaze->position + m_vFieldOrigin, m_pMaze->m_fAngle);
}

// One frame of falling. A blocked ball first looks for the nearest free place on its own row, and
// when there is none within reach it rests where it is.
void CMaze::MoveBall() {
    if (!m_pMaze || !m_Ball) return;
    engVector& ball = m_Ball->position;
    if (IsBallBlocked(ball)) {
        const float reach = std::trunc(Finite(m_Ball->min_height));
        if (reach < 1.0f) return;
        // The search is bounded by the pixels a picture can have on either side.
        const int n = static_cast<int>(std::min(reach, 4096.0f));
        int right = 0, left = 0;
        // The search ends at the first distance where the two sides differ. Free only on the right
        // at 3 gives right 3, left 0, and the ball moves 3 right. Free on both sides at 4 is a
        // tie, so the search goes on; if only the right is free at 5, it moves 5 right. Step 0 is
        // the blocked place itself, so a reach of 1 finds nothing.
        for (int i = 0; i < n && right == left; ++i) {
            const float step = static_cast<float>(i);
            if (!IsBallBlocked({ball.x + step, ball.y})) right = i;
            if (!IsBallBlocked({ball.x - step, ball.y})) left = i;
        }
        if (left == right) return;
        ball.x += left < right ? static_cast<float>(right) : -static_cast<float>(left);
    }
    ball.y += kFallStep;
    KeepDataSoundPlaying(m_Ball->press_sound, "m_Ball->m_srPressSound.c_str()");
    // Held exactly at the exit, the ball passes the >= test of the next Update, which completes
    // the game.
    const float exit = Finite(words.divide_min_lim);
    if (exit > 0.0f && ball.y > exit) ball.y = exit;
}

void CMaze::StopRotateSound() {
    if (!m_RotateSound) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_RotateSound.get());
}

void CMaze::Update(float dt) {
    if (ModalDialogStops()) return;
    CTemplateMiniGame::Update(dt);
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    const bool held = host.KeyHeld(kMazeLeftButton);
    TSpriteStates* s = HitTestSprite(p, nullptr, nullptr);
    SetCursorFromSprite(s);
    // A turn button is hidden while pressed. This shows it again once the pointer has left it,
    // also when the pointer went straight to the other button, a case StepHeldControls does not
    // handle.
    for (TSpriteStates* button : {m_pTurnPlusButton, m_pTurnMinusButton})
        if (button && button != s) button->visible = true;
    if (m_pHoverPiece && m_pHoverPiece != s && MazeImageCount(*m_pHoverPiece) >= 2)
        SetSpriteImage(m_pHoverPiece, kLookNormal);
    const float exit = Finite(words.divide_min_lim);
    if (m_Ball && ((exit > 0.0f && m_Ball->position.y >= exit) || (exit <= 0.0f && m_Ball->position.y > kDefaultExit))) {
        completeFlag = true;
        return;
    }
    MoveBall();
    if (s && (MazeIsTurnButton(s) || s->mutex == kSliderMutex)) {
        m_pHoverPiece = s;
        if (MazeImageCount(*s) >= 3) SetSpriteImage(s, kLookOver);
    }
    float turn = 0.0f;
    bool turned = false, mazeHeld = false;
    if (!held) m_pDragSlider = nullptr;
    // Once grabbed, the slider follows the pointer even off its picture, until the mouse button is
    // released.
    if (held && ((s && s->mutex == kSliderMutex) || m_pDragSlider)) {
        if (!m_pDragSlider) {
            // The first frame of a drag only grabs the slider.
            m_vSliderLastMouse = p;
            m_pDragSlider = s;
            return;
        }
        turned = StepSlider(p, turn);
    }
    if (StepHeldControls(p, held, turn, mazeHeld)) turned = true;
    if (turned || mazeHeld) {
        // Only a ball inside a wall at the new angle is turned with `turn`; a free one is left to
        // MoveBall. Both positions are relative to the field, so the origin is not needed.
        if (m_Ball && m_pMaze && IsBallBlocked(m_Ball->position))
            m_Ball->position = RotatePoint(m_pMaze->position, m_Ball->position, turn);
        ISoundService* sounds = GetMediaServices().sound;
        if (m_pMaze && sounds && !m_pMaze->user_sound1.empty() && !(m_RotateSound && sounds->IsPlaying(m_RotateSound.get())))
            m_RotateSound = sounds->Play(m_pMaze->user_sound1, false, "m_pMaze->m_srUserSound1.c_str()");
    } else {
        StopRotateSound();
    }
    // The trap takes the maze's angle before its test, so that its mask is tested as the maze now
    // stands. A hit puts ball, maze and slider back to their start.
    if (m_pTrap && m_pMaze) m_pTrap->m_fAngle = m_pMaze->m_fAngle;
    if (m_pTrap && m_Ball && m_pTrap->m_pMaskSprite && m_Ball->m_pMaskSprite &&
        IsPointOnImage(m_Ball->m_pMaskSprite, m_pTrap->m_pMaskSprite, m_Ball->position + m_vFieldOrigin,
                       m_pTrap->position + m_vFieldOrigin, m_pTrap->m_fAngle))
        Reset();
    m_vLastMouse = p;
}

// Returns true only when the maze angle was set; a pointer that has not moved counts as no turn,
// and the turning sound may then stop.
bool CMaze::StepSlider(const engVector& pointer, float& turn) {
    TSpriteStates& slider = *m_pDragSlider;
    if (pointer == m_vSliderLastMouse) return false;
    const float dy = pointer.y - m_vSliderLastMouse.y;
    m_vSliderLastMouse = pointer;
    const std::vector<engVector>& track = slider.Points;
    if (track.size() < 4) {
        NoteBadData("a slider without four \"Points\" is not moved");
        return false;
    }
    const float span = Finite(track[3].y) - Finite(track[0].y);
    // On a rising track (the last point above the first) d is negative: the slider and the maze
    // follow the drag the other way along t. On a flat one any rise or fall of the pointer takes the
    // largest step, and a move along it none (a mend: 0 / 0 gives no number, and t would be lost).
    // The largest step is "speed" itself: one below 0 takes the slider back along t by that much.
    const float most = Finite(slider.speed);
    // Vertical motion becomes a share of the track's height: with ends at y 100 and 300, a pointer
    // 20 lower adds 0.1 to t, or "speed" if that is less.
    const float d = span != 0.0f ? std::min(std::fabs(dy) / span, most) : dy != 0.0f ? most : 0.0f;
    float& t = slider.velocity_angle;
    t = std::clamp(dy > 0.0f ? t + d : t - d, 0.0f, 1.0f);
    slider.position = CubicBezier(t, track[0], track[1], track[2], track[3]);
    if (!m_pMaze) return false;
    // max_height is the turn in degrees over the whole track. With min_length 0.5, max_height 90
    // and t 0.75 the angle is 22.5 degrees, about 0.39 radians. It replaces the maze's angle, so
    // turns made by the other controls are dropped.
    const float angle = (t - Finite(slider.min_length)) * Finite(slider.max_height) * kMazePi / 180.0f;
    turn = m_pMaze->m_fAngle - angle;
    m_pMaze->m_fAngle = angle;
    return true;
}

bool CMaze::StepHeldControls(const engVector& pointer, bool held, float& turn, bool& mazeHeld) {
    if (!held) {
        StopRotateSound();
        m_bButtonSoundPlayed = false;
        if (m_SptState) m_SptState->visible = true;
        m_SptState = nullptr;
        return false;
    }
    TSpriteStates* previous = m_SptState;
    // The sprite is looked up every frame of the hold, so sliding off a button stops its turning
    // without a release.
    m_SptState = HitTestSprite(pointer, nullptr, nullptr);
    if (!m_SptState) {
        if (previous) previous->visible = true;
        return false;
    }
    // The first point holds two switches: x not 0 enables the turn buttons, y not 0 the dragging
    // of the maze.
    const engVector controls = PointAt(words.points, 0);
    bool turned = false;
    if (MazeIsTurnButton(m_SptState) && controls.x != 0.0f) {
        // The flag is cleared only on release, so one hold sounds once, even if it passes from one
        // button to the other.
        if (!m_bButtonSoundPlayed) {
            KeepDataSoundPlaying(m_SptState->press_sound, "m_SptState->m_srPressSound.c_str()");
            m_bButtonSoundPlayed = true;
        }
        m_SptState->visible = false;
        const float step = m_SptState->mutex == kPlusMutex ? m_fRotateStep : -m_fRotateStep;
        if (m_pMaze) m_pMaze->m_fAngle += step;
        turn = step;
        turned = m_pMaze != nullptr;
    }
    if (m_SptState == m_pMaze && m_pMaze && controls.y != 0.0f) {
        const engVector centre = m_pMaze->position + m_vFieldOrigin;
        float now = MazePointerAngle(pointer, centre), last = MazePointerAngle(m_vLastMouse, centre);
        const float quarter = kMazePi / 2.0f, threeQuarters = 3.0f * kMazePi / 2.0f;
        // Crossing the zero direction would look like almost a full turn backwards. From 6.2 to
        // 0.1, now becomes about 6.38 and the motion still reads as forward.
        if (now < quarter && last > threeQuarters) now += 2.0f * kMazePi;
        else if (last < quarter && now > threeQuarters) last += 2.0f * kMazePi;
        // Only the direction of the pointer's motion counts; the maze turns by one fixed step
        // however far the pointer went.
        if (last < now) m_pMaze->m_fAngle += m_fRotateStep;
        else if (last > now) m_pMaze->m_fAngle -= m_fRotateStep;
        // Set even when the pointer rests, so the turning sound lasts as long as the maze is held.
        mazeHeld = true;
    }
    return turned;
}

// Also called by Update when the ball hits the trap. A slider drag under way is not ended: it goes
// on from the resting place with the next pointer motion.
void CMaze::Reset() {
    if (m_pSlider) {
        m_pSlider->velocity_angle = Finite(m_pSlider->min_length);
        m_pSlider->position = m_pSlider->m_vStartPosition;
    }
    if (m_pMaze) m_pMaze->m_fAngle = 0.0f;
    if (m_Ball) m_Ball->position = m_Ball->m_vStartPosition;
}

std::optional<std::string> CMaze::SaveState() {
    // Saving silences the turning sound; if the maze is still being turned, the next Update starts
    // it again.
    StopRotateSound();
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CMaze::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }

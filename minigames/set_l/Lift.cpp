/*
 * Drags a slider along a masked path while a lift copies its height. Update moves between idle,
 * dragging and lift returning, and a new slider can be taken only in idle. While one is held,
 * Update puts the pointer back on it each frame, so the distance StepDrag reads from m_vLastMouse
 * is the movement since that lock. StepDrag tries one step against the masks and either keeps it,
 * refuses it, or sends the slider home and starts the lift's return.
 */
#include "minigames/set_l/Lift.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kLiftLeftButton = 1;
constexpr float kLiftPi = 3.14159265f;
}  // namespace

CLift::CLift() = default;

CLift::~CLift() = default;

bool CLift::Init() { return TemplateGameInit(*this); }

bool CLift::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CLift::InitFromDescription(const std::string& fileName) {
    m_pLift = m_pPathSprite = m_pSlider = nullptr;
    m_nState = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kLiftMutex) m_pLift = &sprite;
        if (sprite.mutex == kPathMutex) m_pPathSprite = &sprite;
    }
    // OnPathMask answers false for an image that is not there, so a short list is only noted here
    // and does not stop the game from loading.
    if (m_pPathSprite && m_pPathSprite->m_vImages[TSpriteStates::kStatesList].size() < 3)
        NoteBadData("the path has fewer than three images: the sliders do not move");
    return read;
}

bool CLift::OnPathMask(const engVector& point, int entry) const {
    if (!m_pPathSprite) return false;
    const std::vector<Sprite*>& images = m_pPathSprite->m_vImages[TSpriteStates::kStatesList];
    if (entry < 0 || static_cast<size_t>(entry) >= images.size() || !images[static_cast<size_t>(entry)]) return false;
    Sprite* mask = images[static_cast<size_t>(entry)];
    // The hot spot is taken off to get the picture's top left corner, and the texture offset is
    // added for the pixel test. With the path at 400,300, a hot spot of 200,150 and a texture
    // offset of 512,0, the point 250,180 is 50,30 in the picture and 562,30 in the texture.
    const engVector local = point - (m_pPathSprite->position - engVector{mask->hotX, mask->hotY});
    return TestSpritePixelHitInRect(mask, {local.x + mask->texX, local.y + mask->texY}, 0.0f, 0.1f, false, 0, 0);
}

void CLift::Update(float dt) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    TSpriteStates* h = HitTestSprite(p, nullptr, nullptr);
    SetCursorFromSprite(h);
    if (m_nState == kIdle) {
        if (h && h->mutex == kSliderMutex && host.KeyWentDown(kLiftLeftButton)) {
            m_pSlider = h;
            m_nState = kDragging;
            PlayDataSound(h->press_sound, "m_pSlider->m_srPressSound.c_str()");
        }
    } else if (m_nState == kDragging) {
        if (m_pSlider && m_pPathSprite) StepDrag(p);
        // A release ends the drag whatever happened in this frame: a slider sent home in the same
        // frame leaves the lift where it stands.
        if (host.KeyWentUp(kLiftLeftButton)) {
            if (m_pSlider) {
                SetSpriteImage(m_pSlider, kLookRest);
                PlayDataSound(m_pSlider->user_sound3, "m_pSlider->m_srUserSound3.c_str()");
            }
            m_pSlider = nullptr;
            m_nState = kIdle;
        }
    } else if (m_nState == kLiftReturning) {
        if (!m_pLift) {
            m_nState = kIdle;
        } else if (m_pLift->m_vStartPosition.y < m_pLift->position.y) {
            m_pLift->position = m_pLift->m_vStartPosition;
            m_nState = kIdle;
        } else {
            // mend: a "step" below 0 reads as 0 (2 a frame): as written the lift would rise for ever,
            // never reaching its start, and no slider could be taken again.
            const float step = SpeedOf(words.step);
            m_pLift->position.y += step == 0.0f ? kSinkPerFrame : step * dt;
        }
    }
    // This also runs in the frame of the pick-up, so the gap between the click and the slider's
    // own position is gone before the first drag step and does not count as movement.
    if (m_pSlider) {
        engVector locked = m_pSlider->position + m_vFieldOrigin;
        // The fraction is cut off so that m_vLastMouse holds the same whole numbers the pointer
        // was sent to. A kept fraction could read as a small movement in the next frame, though
        // the player's hand is still.
        locked = {std::trunc(locked.x), std::trunc(locked.y)};
        host.MovePointer(locked.x, locked.y, false);
        p = locked;
        SetSpriteImage(m_pSlider, kLookHeld);
        if (m_pSlider->position.y < m_pSlider->min_height) completeFlag = true;
    }
    m_vLastMouse = p;
}

void CLift::StepDrag(const engVector& p) {
    engVector d = p - m_vLastMouse;
    if (d.x == 0.0f && d.y == 0.0f) return;
    // Only the end point of a step is tested against the masks, so this cap keeps a quick flick
    // from leaping over a wide gap in the path. A move of 40,5 becomes 13,5.
    d = {std::clamp(d.x, -kMostStep, kMostStep), std::clamp(d.y, -kMostStep, kMostStep)};
    float theta = std::atan2(d.y, d.x);
    if (theta < 0.0f) theta += 2.0f * kLiftPi;
    // Rounds the angle to the nearest quarter turn: 0 right, 1 down, 2 left, 3 up, and 4, just
    // short of a full turn, right again. A move of 3,10 has the angle 1.28, which gives 1.31 and
    // so sector 1: y grows by 10 and the 3 is dropped.
    const int sector = static_cast<int>((theta / (kLiftPi / 4.0f) + 1.0f) * 0.5f);
    engVector c = m_pSlider->position;
    switch (sector) {
        case 1: c.y += std::fabs(d.y); break;
        case 2: c.x -= std::fabs(d.x); break;
        case 3: c.y -= std::fabs(d.y); break;
        default: c.x += std::fabs(d.x); break;
    }
    // A step off the first mask is refused without penalty: the slider stays, and Update pulls the
    // pointer back to it.
    if (!OnPathMask(c, 1)) return;
    m_pSlider->position = c;
    // Done before the safe path is tested, so after a slip the lift starts sinking from the height
    // where the slider left the path.
    if (m_pLift) m_pLift->position.y = c.y;
    if (OnPathMask(c, 2)) {
        KeepDataSoundPlaying(m_pSlider->user_sound1, "m_pSlider->m_srUserSound1.c_str()");
        return;
    }
    PlayDataSound(m_pSlider->user_sound2, "m_pSlider->m_srUserSound2.c_str()");
    m_pSlider->position = m_pSlider->m_vStartPosition;
    SetSpriteImage(m_pSlider, kLookRest);
    // Letting go here makes Update skip the pointer lock and the win test for the rest of the
    // frame.
    m_pSlider = nullptr;
    m_nState = kLiftReturning;
}

void CLift::Render() { RenderSpriteImagesScaled(*this, nullptr); }

void CLift::Reset() {
    bool any = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kSliderMutex) continue;
        PlayDataSound(sprite.user_sound2, "m_pSlider->m_srUserSound2.c_str()");
        sprite.position = sprite.m_vStartPosition;
        SetSpriteImage(&sprite, kLookRest);
        any = true;
    }
    // The lift is not moved here; the returning state brings it down over the next frames.
    if (any) m_nState = kLiftReturning;
    m_pSlider = nullptr;
}

std::optional<std::string> CLift::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CLift::LoadState(const char* text) { return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States); }

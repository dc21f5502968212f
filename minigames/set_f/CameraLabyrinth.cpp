/*
 * Moves a camera sprite along a route the player picks, level by level, while timed sprites blink
 * and obstacles can send it back. Update passes through the phases choose, next point and moving:
 * a released button stores its route, each waypoint becomes the camera's target, and StepCamera
 * moves towards it and counts arrivals. Running out of waypoints raises the level, and StartLevel
 * prepares the board for it; a touched obstacle calls StartLevel with the level unchanged. The
 * camera and route pointers refer to entries of the sprite list, so they must be taken again
 * whenever that list is read.
 */
#include "minigames/set_f/CameraLabyrinth.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateSavers.h"
#include "xml/XmlFiles.h"

CCameraLabyrinth::CCameraLabyrinth() = default;

CCameraLabyrinth::~CCameraLabyrinth() = default;

bool CCameraLabyrinth::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The old pointers refer to sprites of the previous reading and must not outlive it.
    m_pHoverSprite = m_pRoute = nullptr;
    m_pCamera = GetSpriteById(kCameraId);
    // A camera without an image has no collision image, whatever its mask.
    m_pCameraImage = m_pCamera && ShownSpriteImage(m_pCamera) ? MaskOrShownSpriteImage(m_pCamera) : nullptr;
    if (!m_pCamera && read) NoteBadData("no camera (sprite 1); the labyrinth stays still");
    StartLevel();
    StampGate();
    return read;
}

void CCameraLabyrinth::StartLevel() {
    if (m_pCamera) {
        // Levels count from 1 and points from 0: level 3 starts at Points[2]. The max keeps a
        // level below 1 from becoming a huge unsigned index. With no point for the level, the
        // camera stays where it is.
        const size_t item = static_cast<size_t>(std::max(0, m_nLevel - 1));
        if (m_nLevel >= 1 && item < m_pCamera->Points.size()) m_pCamera->position = m_pCamera->Points[item];
        m_pCamera->m_nCounter = 0;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // This overrides whatever visibility the data or a blinker gave the sprite. In level 2,
        // for example, sprites of "paint" 2 and 0 show, and previews are then hidden whatever
        // their level.
        sprite.visible = sprite.paint == m_nLevel || sprite.paint == 0;
        if (sprite.mutex == kPreviewMutex) {
            sprite.visible = false;
            sprite.drawAlpha = 0.0f;
        }
        if (sprite.mutex == kButtonMutex) ShowImageIfHas(&sprite, kImageNormal, 2);
    }
    // After an obstacle the player has to choose again: the route is dropped and the waypoint
    // counter is back at 0.
    m_pRoute = nullptr;
    m_nPhase = kPhaseChoose;
}

// Level 2 reads the second entry of the button's list. A list too short for the level gives null,
// and then a click presses the button without starting a route.
TSpriteStates* CCameraLabyrinth::RouteOf(const TSpriteStates& button) {
    const int item = m_nLevel - 1;
    if (item < 0 || static_cast<size_t>(item) >= button.vector_int.size()) return nullptr;
    return GetSpriteById(button.vector_int[static_cast<size_t>(item)]);
}

void CCameraLabyrinth::Reset() {
    m_nLevel = 1;
    if (!m_pCamera) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        ShowImageIfHas(&sprite, kImageNormal, 2);
    }
    // Must follow the loop above, which puts the camera on its data position; StartLevel then
    // moves it to the first level's start point.
    StartLevel();
}

std::optional<std::string> CCameraLabyrinth::SaveState() { return SaveSingleIntState(m_nLevel); }

bool CCameraLabyrinth::LoadState(const char* text) {
    TSerializeIntArray state;
    // A text that can't be read leaves the level and the board as they were.
    if (!ReadSavedState(state, text)) return false;
    // A restored level is held to the game's levels (one past the last is the solved game).
    if (!state.int_array.empty())
        m_nLevel = std::clamp(state.int_array.back(), 1, std::max(1, CountOf(words.max_count, kMostListItems) + 1));
    StartLevel();
    // StartLevel has just set the choose phase, so the solved phase has to be set after it. With
    // "max_count" 3 a saved 4 opens solved, and the next Update reports completion. The second
    // test keeps level 1 playable when "max_count" is 0.
    if (m_nLevel > words.max_count && m_nLevel > 1) m_nPhase = kPhaseSolved;
    return true;
}

// ---- the frame ----

void CCameraLabyrinth::ShowPreview(TSpriteStates* preview, bool shown) {
    if (!preview) return;
    preview->visible = shown;
    // This flag lets StepTimedSprites raise the alpha. Showing an already shown preview keeps the
    // alpha it has reached; hiding puts it to 0, so the next showing fades in from clear.
    preview->active_factor = shown;
    if (!shown) preview->drawAlpha = 0.0f;
}

void CCameraLabyrinth::StepTimedSprites(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kBlinkerMutex && sprite.visible) {
            sprite.m_fCountdown -= dt;
            if (sprite.m_fCountdown > 0.0f) continue;
            // The new wait starts from the full "speed"; time overrun in this frame is not carried
            // over.
            sprite.m_fCountdown = SpeedOf(sprite.speed);
            const int count = static_cast<int>(sprite.m_vImages[TSpriteStates::kStatesList].size());
            const int next = sprite.m_nImage + 1;
            if (next < count) SetSpriteImage(&sprite, next);
            // With three images (0 to 2), going on from image 2 gives next = 3, which wraps to
            // image 1 and not to 0. If "need_state" equals that number too, the parent is still
            // switched only once.
            const bool wrapped = next == count;
            if (wrapped) ShowImageIfHas(&sprite, kImageNormal, 2);
            if (next == sprite.need_state || wrapped)
                if (TSpriteStates* other = GetSpriteById(sprite.parent)) other->visible = !other->visible;
        } else if (sprite.mutex == kPreviewMutex && sprite.active_factor && sprite.drawAlpha < kFullAlpha) {
            // At "step" 510 a frame of 0.1 seconds adds 51, so the fade takes half a second.
            sprite.drawAlpha = std::min(kFullAlpha, sprite.drawAlpha + SpeedOf(words.step) * dt);
        }
    }
}

void CCameraLabyrinth::StepHoverButtons(TSpriteStates* hovered) {
    if (m_nPhase == kPhaseChoose && hovered && hovered->mutex == kButtonMutex && hovered->m_nImage < kImagePressed) {
        SetCursorFromSprite(hovered);
        ShowImageIfHas(hovered, kImageHover, 3);
        ShowPreview(RouteOf(*hovered), true);
    }
    // Leaving a button is handled in all phases, so a preview doesn't stay behind when the camera
    // sets off. A clicked button keeps its pressed image until StartLevel resets it.
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->mutex == kButtonMutex &&
        m_pHoverSprite->m_nImage < kImagePressed) {
        ShowImageIfHas(m_pHoverSprite, kImageNormal, 2);
        ShowPreview(RouteOf(*m_pHoverSprite), false);
    }
    m_pHoverSprite = hovered;
}

bool CCameraLabyrinth::CameraTouchesObstacle() {
    // An image is only stored together with a camera, so past this line the camera pointer is
    // valid too.
    if (!m_pCameraImage) return false;
    // Takes the hot spot off to get the image's corner. The field origin is left out for both
    // images, as only their places relative to each other matter.
    const engVector cameraAt = m_pCamera->position - engVector{m_pCameraImage->hotX, m_pCameraImage->hotY};
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A blinker can hide its parent obstacle, and while hidden it lets the camera pass.
        if (sprite.mutex != kObstacleMutex || !sprite.visible) continue;
        Sprite* image = MaskOrShownSpriteImage(&sprite);
        if (!image) continue;
        const engVector at = sprite.position - engVector{image->hotX, image->hotY};
        if (TestSpritesOverlap(m_pCameraImage, cameraAt, image, at, 255.0f, 0, 0, false)) return true;
    }
    return false;
}

void CCameraLabyrinth::StepCamera(float dt) {
    // mend: the route waits on the camera's arrival, which a "speed" of 0 never brings and one below 0
    // drives away from for ever; such a camera moves at 10.
    float speed = SpeedOf(m_pCamera->speed);
    if (speed <= 0.0f) {
        NoteBadData("the camera has no \"speed\"; it moves at 10");
        speed = kDefaultSpeed;
    }
    const float step = dt > 0.0f ? dt : 0.0f;
    // A false result means the camera has arrived; the counter then names the next waypoint.
    if (!MoveTowards(m_pCamera->position, m_pCamera->need_position, speed / 10.0f, &step)) {
        ++m_pCamera->m_nCounter;
        m_nPhase = kPhaseNextPoint;
    }
    // Tested after the arrival, so an obstacle touched at a waypoint, even the last, still
    // restarts the level.
    if (CameraTouchesObstacle()) StartLevel();
}

void CCameraLabyrinth::Update(float dt) {
    if (ModalDialogStops()) return;
    // Runs before the input gate, so blinkers and fades go on while input is held back.
    StepTimedSprites(dt);
    if (!InputGateOpen()) return;
    // mend: the route's steps read the camera's waypoint counter and place, which a description
    // without a camera (id 1) does not have; such a game only steps the hint button.
    if (!m_pCamera) {
        StepHintButton();
        return;
    }
    const bool released = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
    TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
    StepHoverButtons(hovered);
    // One phase's step a frame: a route clicked takes its first point in the next frame.
    if (m_nPhase == kPhaseChoose) {
        if (released && hovered && hovered->mutex == kButtonMutex) {
            SetSpriteImage(hovered, kImagePressed);
            if (TSpriteStates* route = RouteOf(*hovered)) {
                m_pRoute = route;
                // Only the picture is hidden; the route's points are still followed.
                route->visible = false;
                m_nPhase = kPhaseNextPoint;
            }
        }
    } else if (m_nPhase == kPhaseNextPoint && m_pRoute) {
        // A route of three points is followed for counters 0, 1 and 2, and 3 ends the level. A
        // route without points ends it at once.
        const int point = m_pCamera->m_nCounter;
        if (point >= 0 && static_cast<size_t>(point) < m_pRoute->Points.size()) {
            m_pCamera->need_position = m_pRoute->Points[static_cast<size_t>(point)];
            m_nPhase = kPhaseMoving;
        } else {
            m_pCamera->m_nCounter = 0;
            ++m_nLevel;
            // With "max_count" 3, finishing level 3 gives 4 and solves the game. StartLevel is
            // then not called, so the camera stays at the end of its route.
            if (m_nLevel > words.max_count)
                m_nPhase = kPhaseSolved;
            else
                StartLevel();
        }
    } else if (m_nPhase == kPhaseMoving) {
        StepCamera(dt);
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CCameraLabyrinth::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (!image || !sprite.visible) continue;
        uint32_t own = colour;
        // A preview replaces the top byte, the alpha, with its own: white at alpha 128 becomes
        // 0x80FFFFFF. The clamp keeps the value within that byte.
        if (sprite.mutex == kPreviewMutex)
            own = (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(sprite.drawAlpha, 0.0f, kFullAlpha)) << 24);
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &own);
    }
}

/*
 * Runs a sorting game in which objects circle a closed Bezier curve and a click on a catcher pulls
 * one off into a pile. The free list and the piles hold raw pointers into the description's sprite
 * list, so both are rebuilt whenever that list is read again. An object moves from the free list
 * to a pile in Catch and returns only through Reset. Each Update past the input gate moves the
 * free objects, handles a click, then steps the piles, where kinds are checked on arrival.
 */
#include "minigames/set_h/CollectObject.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {

constexpr int kCollectObjectLeftButton = 1;
constexpr float kCollectObjectPi = 3.1415927f, kCollectObjectTwoPi = 6.2831855f;

}  // namespace

CCollectObject::~CCollectObject() { SetHintButtonState(0); }

bool CCollectObject::Init() { return TemplateGameInit(*this); }

bool CCollectObject::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CCollectObject::PlaceAtFirstAngles() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        float angle = std::fmod(static_cast<float>(sprite.first_angle) * kCollectObjectPi / 180.0f, kCollectObjectTwoPi);
        if (angle < 0.0f) angle += kCollectObjectTwoPi;
        sprite.m_fAngle = angle;
        // The place on the path.
        sprite.m_fSpare = Finite(sprite.min_height);
    }
}

bool CCollectObject::InitFromDescription(const std::string& fileName) {
    m_pHoverSprite = nullptr;
    m_FreeObjects.clear();
    // A mend: the piles are emptied too. A description read anew replaces the sprite list, and
    // kept, they would point into the list read before.
    m_Piles.clear();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RelinkParentsByMutex(*this);
    PlaceAtFirstAngles();
    // Pointers are taken only after the read has filled the vector; adding sprites later could
    // move them and leave these dangling.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kObjectMutex) m_FreeObjects.push_back(&sprite);
    // Starting from a new path leaves no points of an earlier description behind.
    m_Path = BezierPath();
    m_Path.SetPoints(words.points);
    // One step puts the objects on the curve before the first frame. It needs the path built above
    // and the start parameters set by PlaceAtFirstAngles.
    MoveFreeObjects();
    StampGate();
    return read;
}

// The description is not read again, so the sprite pointers stay valid and the path is kept.
// Objects stand at their start positions until the next MoveFreeObjects puts them on the curve.
void CCollectObject::Reset() {
    m_FreeObjects.clear();
    m_Piles.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, 1);
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex == kObjectMutex) m_FreeObjects.push_back(&sprite);
    }
    PlaceAtFirstAngles();
    m_iState = kPlaying;
    m_pHoverSprite = nullptr;
}

// ---- the path and the catchers ----

float CCollectObject::SegmentFactor(float t) const {
    const float count = m_Path.SegmentCount();
    if (t >= count) t -= count;
    const std::vector<float>& lengths = m_Path.SegmentLengths();
    // The negated test also catches NaN, which would otherwise reach the cast to an index.
    if (!(t >= 0.0f) || lengths.empty()) return 1.0f;
    const size_t segment = std::min(static_cast<size_t>(t), lengths.size() - 1);
    const float unit = m_Path.ShortestLength();
    // With segment lengths 100 and 200, t = 1.3 falls in segment 1 and gives 2, so a speed of 0.02
    // advances t by only 0.01 there and the pace in pixels stays about even.
    const float factor = unit > 0.0f ? lengths[segment] / unit : 0.0f;
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

// Speed is applied once a call and not scaled by dt, so the pace follows the frame rate.
void CCollectObject::MoveFreeObjects() {
    if (m_Path.Points().empty()) return;
    const float count = m_Path.SegmentCount();
    for (TSpriteStates* object : m_FreeObjects) {
        float& t = object->m_fSpare;
        t = Finite(t + Finite(object->speed) / SegmentFactor(t));
        // Subtracting the count instead of setting zero keeps the overshoot: with 4 segments, 4.03
        // becomes 0.03.
        if (t > count) t -= count;
        m_Path.Evaluate(t, object->position, &object->m_fAngle);
        KeepDataSoundPlaying(object->move_sound, "pSpt->m_srMoveSound.c_str()");
    }
}

TSpriteStates* CCollectObject::HitTestCatchers(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const engVector local = point - m_vFieldOrigin;
    // Walking backwards lets the later sprite in the list win where catchers overlap.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& catcher = sprites[i];
        if (catcher.mutex != kCatcherMutex) continue;
        const engVector centre = AbsolutePosition(sprites, catcher);
        // The pointer is turned about the catcher's centre instead of turning the picture. The
        // centre is in field coordinates, hence the origin taken off before and added back after.
        const engVector turned = RotatePoint(centre, local, catcher.m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(turned, &catcher, nullptr)) return &catcher;
    }
    return nullptr;
}

// Takes the first object in list order within reach, not the nearest, and whatever its kind;
// StepPiles judges that later. With none in reach only the sound plays.
void CCollectObject::Catch(TSpriteStates& catcher) {
    PlayDataSound(catcher.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const engVector c = catcher.position + catcher.need_position;
    for (size_t i = 0; i < m_FreeObjects.size(); ++i) {
        TSpriteStates& object = *m_FreeObjects[i];
        if (!IsPointWithinDistance(object.position, c, catcher.min_length)) continue;
        object.position = c;
        // A catch point on the pile's base gives no direction: the pile stands on its base.
        engVector d = catcher.need_position - catcher.icon_position;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        d = length > 0.0f && std::isfinite(length) ? engVector{d.x / length, d.y / length} : engVector{0, 0};
        object.m_fAngle = length > 0.0f && std::isfinite(length) ? VectorAngle(d) : 0.0f;
        const engVector base = catcher.position + catcher.icon_position;
        std::vector<TSpriteStates*>& pile = m_Piles[catcher.paint];
        // Counted before the push, so the first object lands on the base itself; with a spacing of
        // 20 the third has n = 2 and lands 40 pixels along d. Catchers with the same "paint" share
        // one pile and its count.
        const float n = static_cast<float>(pile.size());
        object.m_vTargetPosition = base + d * (n * Finite(catcher.max_height));
        pile.push_back(&object);
        m_FreeObjects.erase(m_FreeObjects.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

bool CCollectObject::StepPiles(float dt) {
    for (auto& [kind, pile] : m_Piles)
        for (TSpriteStates* object : pile) {
            // A true result means the object is still gliding, so its kind is compared only once
            // it has arrived.
            if (MoveTowards(object->position, object->m_vTargetPosition, kPileGlideSpeed, &dt)) continue;
            if (object->paint != kind) {
                // Reset empties m_Piles while both loops are walking it, so the function has to
                // leave at once.
                Reset();
                return false;
            }
        }
    if (m_FreeObjects.empty()) m_iState = kSolved;
    return true;
}

// ---- the frame ----

void CCollectObject::Update(float dt) {
    engVector mouse;
    // Input once more than 700 ms have passed.
    if (!BeginPointerStep(mouse, kInputGateMs + 1)) {
        StepHintButton();
        return;
    }
    TSpriteStates* hovered = HitTestCatchers(mouse);
    SetCursorFromSprite(hovered);
    // Images 1 and 2 are swapped only below the caught look, so an image of 3 or more is left
    // alone by the pointer.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < 2) SetSpriteImage(hovered, 2);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < 3) SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = hovered;
    // Moving before the click is handled makes Catch measure distances from this frame's
    // positions.
    MoveFreeObjects();
    if (m_iState == kSolved) {
        // The flag lets the winning sound play once, though the solved state is met again every
        // frame.
        if (!completeFlag) {
            completeFlag = true;
            PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        }
    } else if (m_iState == kPlaying && hovered && hovered->mutex == kCatcherMutex &&
               GetLocationHost().KeyWentDown(kCollectObjectLeftButton)) {
        Catch(*hovered);
    }
    m_vLastMousePos = mouse;
    // After a restart the rest of the frame is skipped, the hint button's step included.
    if (!StepPiles(dt)) return;
    StepHintButton();
}

void CCollectObject::Render() {
    RenderSpritesAndMovies(*this, [](const TSpriteStates& sprite) { return sprite.m_pMovie; });
}

std::optional<std::string> CCollectObject::SaveState() { return SaveEmptyState(); }

// Null text returns false before the parser is called.
bool CCollectObject::LoadState(const char* text) { return text && LoadEmptyVectorState(text); }

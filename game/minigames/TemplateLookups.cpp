// The template base's shared look-ups of the sprite under a point, the image selectors with an
// image-row shift, a sprite's centre and the placing of child sprites on their parents.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Angles.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "game/minigames/TemplateMiniGame.h"

namespace {
constexpr float kTemplateLookupPixelThreshold = 0.1f;
constexpr int kTemplateChildMutex = 100;
// Exclusive end of the low kinds: mutex 99 passes FindRotatedLowMutexSpriteAt, while 100 fails it
// and counts as a child in UpdateChildSprites.
constexpr int kTemplateLowMutexEnd = 100;
// Moves the wrap point slightly below 0, so an angle a rounding error under 0 does not jump to
// almost a full turn.
constexpr float kTemplateChildAngleShift = 0.01f;

// How a look-up turns the point before the hit test: not at all, about the record's own position,
// or about that position with its parents' added.
enum class TemplateFrame { None, Own, Absolute };

// The topmost record the filter lets through and the hit test accepts, with the point brought into
// the record's frame first when asked.
template <class Filter>
TSpriteStates* TemplateLookup(CTemplateMiniGame& game, const engVector& point, TemplateFrame frame, Filter filter) {
    std::vector<TSpriteStates>& sprites = game.words.Sprites_Desc_States;
    // The test runs before the decrement, so the unsigned index never wraps inside the body and an
    // empty list runs no step.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (!filter(sprite)) continue;
        engVector at = point;
        if (frame != TemplateFrame::None) {
            const engVector centre =
                frame == TemplateFrame::Own ? sprite.position : AbsolutePosition(sprites, sprite);
            // Positions are relative to the field, so the origin comes off before the turn and
            // goes back on after it: HitTestSprite expects game coordinates.
            at = CTemplateMiniGame::RotatePoint(centre, point - game.m_vFieldOrigin, sprite.m_fAngle) +
                 game.m_vFieldOrigin;
        }
        // HitTestSprite is virtual, so a game class that overrides it also changes what the
        // look-ups built on this template find.
        if (game.HitTestSprite(at, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

bool TemplateHasMutex(const TSpriteStates& sprite) { return sprite.mutex != 0; }

// The image-row selector's body.
TSpriteStates* TemplateSelectRowImage(TSpriteStates* sprite, int index, bool shifted) {
    if (!sprite) return nullptr;
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    int64_t place = index;
    // With index 1, brush 3 and sequence 4 the place is 1 + (3 - 1) x 4 = 9. The 64-bit arithmetic
    // keeps large data values from overflowing an int.
    if (shifted) place += (static_cast<int64_t>(sprite->brush) - 1) * static_cast<int64_t>(sprite->sequence);
    // A negative place turns into a huge unsigned number, so this one test refuses both ends, and
    // an empty list too, before place 0 is written.
    if (static_cast<uint64_t>(place) >= states.size()) return sprite;
    states[0] = states[static_cast<size_t>(place)];
    // The index asked for is kept, not the shifted place: in the example above the picture of
    // place 9 is drawn while m_nImage is 1.
    sprite->m_nImage = index;
    return sprite;
}
}  // namespace

// ---- look-ups ----

TSpriteStates* CTemplateMiniGame::PickSpriteAt(const engVector& point) {
    return TemplateLookup(*this, point, TemplateFrame::None, TemplateHasMutex);
}

TSpriteStates* CTemplateMiniGame::FindVisibleSpriteAt(const engVector& point) {
    return TemplateLookup(*this, point, TemplateFrame::None,
                          [](const TSpriteStates& s) { return s.mutex != 0 && s.visible; });
}

TSpriteStates* CTemplateMiniGame::FindAnySpriteAt(const engVector& point) {
    return TemplateLookup(*this, point, TemplateFrame::None, [](const TSpriteStates&) { return true; });
}

TSpriteStates* CTemplateMiniGame::FindRotatedSpriteAt(const engVector& point) {
    return TemplateLookup(*this, point, TemplateFrame::Own, TemplateHasMutex);
}

TSpriteStates* CTemplateMiniGame::FindRotatedLowMutexSpriteAt(const engVector& point) {
    // A negative mutex is refused here, although it passes the filters that only ask for not 0.
    return TemplateLookup(*this, point, TemplateFrame::Own,
                          [](const TSpriteStates& s) { return s.mutex > 0 && s.mutex < kTemplateLowMutexEnd; });
}

TSpriteStates* CTemplateMiniGame::FindRotatedSpriteAtAny(const engVector& point) {
    return TemplateLookup(*this, point, TemplateFrame::Own, [](const TSpriteStates&) { return true; });
}

TSpriteStates* CTemplateMiniGame::FindNestedSpriteAt(const engVector& point) {
    return TemplateLookup(*this, point, TemplateFrame::Absolute, TemplateHasMutex);
}

TSpriteStates* CTemplateMiniGame::FindRotatedVisibleSpriteAt(const engVector& point) {
    return TemplateLookup(*this, point, TemplateFrame::Absolute,
                          [](const TSpriteStates& s) { return s.mutex != 0 && s.visible; });
}

TSpriteStates* CTemplateMiniGame::FindSpriteAtPixel(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        // Place 0 holds the drawn image, so a record without one cannot be tested and is passed
        // over.
        if (sprite.mutex == 0 || states.empty() || !states[0]) continue;
        const engVector turned = RotatePoint(sprite.position, point - m_vFieldOrigin, sprite.m_fAngle);
        // Both the position and the turned point are relative to the field here, so the origin is
        // not added back. HitTestSprite is not called, so its overrides have no say in this
        // look-up.
        if (PictureHit(states[0], sprite.position, turned)) return &sprite;
    }
    return nullptr;
}

engVector CTemplateMiniGame::GetSpriteCentre(const TSpriteStates* sprite) const {
    if (!sprite) return {};
    engVector centre = m_vFieldOrigin + sprite->position;
    const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    // A hidden or pictureless record answers its bare position. For a 40 by 20 picture with hot
    // spot (-20, -10) the two additions cancel out and the centre is the position as well.
    if (sprite->visible && !states.empty() && states[0]) {
        const Sprite* picture = states[0];
        centre.x += picture->width / 2 + picture->hotX;
        centre.y += picture->height / 2 + picture->hotY;
    }
    return centre;
}

void CTemplateMiniGame::UpdateChildSprites(float TSpriteStates::*angleOffset) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const engVector reach{words.arroy_rotation, words.divide_min_lim};
    for (TSpriteStates& child : sprites) {
        if (child.mutex < kTemplateChildMutex) continue;
        // The parent is looked up by kind, not by id. Its angle is read as it stands, so a chain
        // of parents follows within one pass when each parent comes before its child in the list.
        TSpriteStates* parent = FindSpriteByMutex(child.sequence);
        if (!parent || parent == &child) continue;
        float angle = child.*angleOffset + parent->m_fAngle;
        if (words.CheckButtonNeed) angle += parent->rotate * kPi / 180.0f;
        angle += kTemplateChildAngleShift;
        WrapAngle(angle);
        // An angle of -0.005 becomes 0.005, passes the wrap unchanged and returns to -0.005;
        // without the shift it would become about 6.278.
        child.m_fAngle = angle - kTemplateChildAngleShift;
        // The child's own position is left alone. With the parent at (100, 100) and a reach of
        // (10, 0), angle 0 gives (90, 100) and a quarter turn gives (100, 110).
        child.need_position2 = RotatePoint(parent->position, parent->position - reach, child.m_fAngle);
    }
}

// ---- image selectors ----

TSpriteStates* CTemplateMiniGame::SetSpriteImageIndex(TSpriteStates* sprite, int index) {
    // The pointer is tested here as well because the shift condition is worked out before the
    // shared body can refuse a null record; the selectors below do the same.
    return TemplateSelectRowImage(sprite, index, sprite && sprite->mutex == 100);
}

TSpriteStates* CTemplateMiniGame::SetSpriteImageIndexMutex50(TSpriteStates* sprite, int index) {
    return TemplateSelectRowImage(sprite, index, sprite && sprite->mutex == 50);
}

TSpriteStates* CTemplateMiniGame::SetSpriteImageIndexId1(TSpriteStates* sprite, int index) {
    return TemplateSelectRowImage(sprite, index, sprite && sprite->id == 1);
}

TSpriteStates* CTemplateMiniGame::SetRowImage(TSpriteStates* sprite, int index) {
    return TemplateSelectRowImage(sprite, index, sprite && sprite->mutex == 10);
}

TSpriteStates* CTemplateMiniGame::SetSpriteImageIndexMutex150(TSpriteStates* sprite, int index) {
    return TemplateSelectRowImage(sprite, index, sprite && sprite->mutex == 150);
}

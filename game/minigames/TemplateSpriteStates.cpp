// The template base's frame: the sprites' state machine driven by the pointer, the timed sprite
// particles, the hit tests the games call, and the two-pass drawing of the sprites.
#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/TemplateMiniGame.h"

namespace {
constexpr float kTemplateHitTolerance = 0.1f;
// A target position nearer than this to the sprite's own position counts as the same place, so
// rounding noise doesn't switch the drawn place.
constexpr float kTemplateDisplayEpsilon = 0.001f;

// How far a sprite stands from where it belongs.
float TemplateDistanceToNeed(const TSpriteStates& sprite) { return (sprite.need_position - sprite.position).Length(); }

// The clamp has to come before the shift: an alpha of 300 gives 255 in the top byte, while
// unclamped its high bit would be shifted out and leave 44. The low 24 bits stay white, so the
// colour changes opacity alone.
uint32_t TemplateWhite(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }
}  // namespace

// Turns the point into the picture's own coordinates, without rotation, before the pixel test.
// With the picture placed at x 100 and a hotX of 20, a point at x 110 becomes local x 30. A null
// picture is a miss.
bool CTemplateMiniGame::PictureHit(Sprite* picture, const engVector& at, const engVector& point) {
    if (!picture) return false;
    const engVector local{point.x - at.x + picture->hotX, point.y - at.y + picture->hotY};
    return TestSpritePixelHit(picture, local, 0.0f, kTemplateHitTolerance, false, 0, 0);
}

// ---- the frame ----

void CTemplateMiniGame::Update(float dt) {
    // The two user emitters advance even while a modal dialog is open; the timed ones stand still
    // then, because HandleInput moves them. A negative emitter number means there is none.
    if (IParticleService* particles = SpriteParticles())
        for (int emitter : {m_nUserEmitter1, m_nUserEmitter2})
            if (emitter >= 0) particles->UpdateEmitter(emitter, dt);
    CFieldMiniGame::Update(dt);
    // Under a modal dialog the base holds its input.
    if (!GetGameWorldQueries().ModalDialogOpen()) HandleInput(dt);
    // Worked out afresh on each frame until the game flag is set, so completeFlag can fall back to
    // false if a sprite leaves its solved place.
    if (!GetGameFlag()) completeFlag = IsSolved();
}

void CTemplateMiniGame::HandleInput(float dt) {
    LocationHost& host = GetLocationHost();
    const bool down = host.KeyHeld(kLeftButton);
    // A click is the frame in which the button goes down. This depends on buttonWasDown being
    // stored after the sprites have been stepped, at the end of the method.
    const bool click = down && !buttonWasDown;
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    AdvanceTimedEmitters(dt);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Runs from the last sprite to the first because Render draws later sprites over earlier ones,
    // so the upper sprite gets to react first.
    for (int i = static_cast<int>(sprites.size()) - 1; i >= 0; --i) StepSpriteLook(sprites[i], i, down, click, pointer, dt);
    CountDownTimedEmitters(dt);
    buttonWasDown = down;
}

void CTemplateMiniGame::AdvanceTimedEmitters(float dt) {
    IParticleService* particles = SpriteParticles();
    if (!particles) return;
    for (const auto& [emitter, left] : m_vTimedEmitters) particles->UpdateEmitter(emitter, dt);
    // Entries leave the list when the emitter itself reports that it has stopped working, not when
    // their time runs out, so particles still in the air can finish.
    std::erase_if(m_vTimedEmitters, [&](const auto& timed) { return !particles->IsWorking(timed.first); });
}

void CTemplateMiniGame::CountDownTimedEmitters(float dt) {
    IParticleService* particles = SpriteParticles();
    for (auto& [emitter, left] : m_vTimedEmitters) {
        left -= dt;
        // Stops the emitter when the time left would not outlast another frame of this length:
        // with dt 0.02, 0.05 drops to 0.03 and runs on, then to 0.01 and is stopped. The entry
        // stays listed until AdvanceTimedEmitters drops it.
        if (left <= dt && particles) particles->StopEmitter(emitter, false);
    }
}

void CTemplateMiniGame::AdvanceSpriteFade(TSpriteStates& sprite, float speed, float dt) {
    // m_fBlend is the opacity of the new look and m_nFromLook the look being faded out. At kOpaque
    // the old look has no opacity left, so m_nFromLook can be reset to the state index without a
    // visible jump.
    sprite.m_fBlend = std::min(kOpaque, sprite.m_fBlend + speed * dt);
    if (sprite.m_fBlend >= kOpaque) sprite.m_nFromLook = sprite.m_nStateIndex;
}

// A mask sprite, where there is one, replaces the state picture as the shape to hit.
// IsSpriteHittable can veto the hit whatever the pixels say.
bool CTemplateMiniGame::IsPointerOnSprite(TSpriteStates& sprite, const engVector& pointer) {
    Sprite* picture = HitPicture(sprite, sprite.m_pMaskSprite ? sprite.m_pMaskSprite : StateImage(sprite));
    return picture && IsSpriteHittable(&sprite) && PictureHit(picture, m_vFieldOrigin + sprite.position, pointer);
}

void CTemplateMiniGame::ChangeSpriteLook(TSpriteStates& sprite, int look) {
    // The old look must be saved before it is overwritten. Setting the blend to zero starts the
    // fade and also holds back those moves in StepSpriteLook that wait for a finished one.
    sprite.m_nFromLook = sprite.m_nLook;
    sprite.m_nLook = look;
    sprite.m_fBlend = 0.0f;
}

void CTemplateMiniGame::StepSpriteLook(TSpriteStates& sprite, int index, bool down, bool click,
                                       const engVector& pointer, float dt) {
    // A speed of zero in the description means the default speed; taken literally, no fade would
    // end and the looks would stick.
    const float speed = words.states_interpolation_speed == 0.0f ? kDefaultFadeSpeed : words.states_interpolation_speed;
    AdvanceSpriteFade(sprite, speed, dt);
    if (sprite.m_vImages[TSpriteStates::kStatesList].empty()) return;
    if (!HitPicture(sprite, sprite.m_pMaskSprite ? sprite.m_pMaskSprite : StateImage(sprite))) return;
    // The hit and the fade are read once, before the switch, so a sprite makes at most one change
    // of look per call, and the new look is acted on in the next frame at the earliest.
    const bool hit = IsPointerOnSprite(sprite, pointer);
    const bool faded = sprite.m_fBlend >= kOpaque;
    auto moveTo = [&](int look) { ChangeSpriteLook(sprite, look); };
    switch (sprite.m_nLook) {
        case kLookNormal: {
            // With a single active sprite, one other sprite in any look but normal, a finished one
            // included, keeps this sprite from lighting up. Changes apply at once, so of two
            // overlapping sprites the one with the higher index wins.
            bool alone = true;
            if (HasSingleActiveSprite())
                for (const TSpriteStates& other : words.Sprites_Desc_States)
                    if (&other != &sprite && other.m_nLook != kLookNormal) alone = false;
            if (!IsInputActive() || !hit || !alone || !faded) break;
            if (CanHighlightSprite(&sprite)) {
                moveTo(kLookOver);
            } else {
                // A sprite that may not be highlighted keeps its normal look; it just sets the
                // cursor and answers a click with its dialog.
                SetCursorFromSprite(&sprite);
                if (click) OpenSpriteDialog(&sprite);
            }
            break;
        }
        case kLookOver:
            // Leaving waits for the fade to end, but a click is taken even halfway through it, so
            // quick clicks aren't lost.
            if (!hit && faded)
                moveTo(kLookNormal);
            else if (hit && click)
                moveTo(kLookPressed);
            break;
        case kLookPressed: {
            // The pressed look lasts until its time is up, its fade is done and the button is
            // released. If input has become inactive, a button still held no longer keeps it.
            sprite.m_fPressTime -= dt;
            if (sprite.m_fPressTime > 0.0f || !faded) break;
            if (down && IsInputActive()) break;
            const int s = sprite.m_nLook;
            const bool mayMove = s != kLookFinished && (s == kLookWaiting || faded);
            // Release has three outcomes: an accepted sprite becomes finished and gets its
            // particle, one still under the pointer returns to the over look, and one the pointer
            // has left returns to normal.
            if (IsSpriteAccepted(index)) {
                if (mayMove) moveTo(kLookFinished);
                PlaceSpriteParticle(m_vFieldOrigin + sprite.position, &sprite);
            } else if (hit) {
                if (mayMove) {
                    if (s != kLookOver) sprite.m_nFromLook = s;
                    sprite.m_nLook = kLookOver;
                    sprite.m_fBlend = 0.0f;
                }
            } else if (mayMove) {
                if (s != kLookNormal) sprite.m_nFromLook = s;
                sprite.m_nLook = kLookNormal;
                sprite.m_fBlend = 0.0f;
            }
            // Called after the look has changed, whichever outcome was chosen, so the game's
            // handler sees the sprite in its new look.
            if (IsInputActive()) OnSpritePressed(index);
            break;
        }
        case kLookWaiting:
            // A click anywhere ends the waiting look; the pointer need not be on the sprite.
            if (click) moveTo(kLookNormal);
            break;
        default:
            break;
    }
}

// ---- hit tests ----

TSpriteStates* CTemplateMiniGame::HitTestSprite(const engVector& point, TSpriteStates* sprite, TSpriteStates* skip) {
    // With a sprite given, that sprite alone is tested, at its absolute position, and skip is
    // ignored. Without one, the whole list is searched.
    if (sprite) {
        Sprite* picture = HitPicture(*sprite, sprite->m_pMaskSprite ? sprite->m_pMaskSprite : StateImage(*sprite));
        if (!picture) return nullptr;
        const engVector at = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, *sprite);
        return PictureHit(picture, at, point) ? sprite : nullptr;
    }
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The search reverses the drawing order of Render: sprites at least min_length from their
    // needed place first, then the near ones, each group from last to first. With min_length 20, a
    // sprite 30 away is tested before one 5 away, as it is drawn on top.
    for (const bool farScan : {true, false}) {
        for (int i = static_cast<int>(sprites.size()) - 1; i >= 0; --i) {
            TSpriteStates& candidate = sprites[i];
            if (&candidate == skip || candidate.m_vImages[TSpriteStates::kStatesList].empty()) continue;
            if ((TemplateDistanceToNeed(candidate) >= candidate.min_length) != farScan) continue;
            const std::vector<Sprite*>& states = candidate.m_vImages[TSpriteStates::kStatesList];
            // The test can change the sprite: a state index outside the list is set back to 0
            // before a picture is chosen by it.
            if (candidate.m_nStateIndex < 0 || static_cast<size_t>(candidate.m_nStateIndex) >= states.size())
                candidate.m_nStateIndex = 0;
            const std::vector<Sprite*>& finished = candidate.m_vImages[TSpriteStates::kFinishedList];
            Sprite* picture = HitPicture(candidate, candidate.m_nLook == kLookFinished && !finished.empty()
                                                        ? finished.front()
                                                    : candidate.m_pMaskSprite ? candidate.m_pMaskSprite
                                                                              : StateImage(candidate));
            if (!picture) continue;
            // Stores the tested point as soon as a far candidate has a picture, before the pixel
            // test, so a value here doesn't prove that something was hit.
            if (farScan) m_vLastHit = point;
            if (PictureHit(picture, m_vFieldOrigin + candidate.position, point)) return &candidate;
        }
    }
    return nullptr;
}

int CTemplateMiniGame::FindSpriteIndexUnderPointer(float dt) {
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (int i = static_cast<int>(sprites.size()) - 1; i >= 0; --i) {
        TSpriteStates& sprite = sprites[i];
        // This search also advances the fades, at the default speed, and stops at the first hit,
        // so sprites below the found one are not advanced. An extra call within a frame makes
        // fades run faster.
        sprite.m_fBlend = std::min(kOpaque, sprite.m_fBlend + kDefaultFadeSpeed * dt);
        if (sprite.m_fBlend >= kOpaque) sprite.m_nFromLook = sprite.m_nStateIndex;
        Sprite* picture = HitPicture(sprite, sprite.m_pMaskSprite ? sprite.m_pMaskSprite : StateImage(sprite));
        if (picture && PictureHit(picture, m_vFieldOrigin + sprite.position, pointer)) return i;
    }
    return -1;
}

bool CTemplateMiniGame::HitTestRotatedSprite(const engVector& point, TSpriteStates* sprite) {
    if (!sprite || sprite->m_vImages[TSpriteStates::kStatesList].empty()) return false;
    Sprite* picture = HitPicture(*sprite, sprite->m_pMaskSprite ? sprite->m_pMaskSprite
                                                                : sprite->m_vImages[TSpriteStates::kStatesList][0]);
    if (!picture) return false;
    // A point outside the box of half the picture's size each way around the place is turned
    // away before the rotated test.
    const engVector& centre = sprite->position;
    // The point is compared with the sprite's position directly, without adding m_vFieldOrigin, so
    // callers must pass it in the same coordinates.
    if (std::fabs(point.x - centre.x) > picture->width / 2 || std::fabs(point.y - centre.y) > picture->height / 2)
        return false;
    const float c = std::cos(sprite->m_fAngle), s = std::sin(sprite->m_fAngle);
    const engVector d = point - centre;
    // Turns the offset back by the sprite's angle: at 90 degrees an offset of (0, 10) becomes (10,
    // 0), to which the hot spot is added.
    const engVector local{c * d.x + s * d.y + picture->hotX, c * d.y - s * d.x + picture->hotY};
    return TestSpritePixelHit(picture, local, sprite->m_fAngle, kTemplateHitTolerance, false, 0, 0);
}

// ---- drawing ----

void CTemplateMiniGame::RenderSpriteLook(TSpriteStates& sprite, bool farPass, int gameAlpha) {
    Sprite* main = LookImage(sprite, sprite.m_nLook);
    Sprite* second = LookImage(sprite, sprite.m_nFromLook);
    if (!main || !IsSpriteDrawn(&sprite)) return;
    engVector place = sprite.position;
    if (UsesDisplayPosition() && (sprite.m_vTargetPosition - sprite.position).Length() > kTemplateDisplayEpsilon)
        place = sprite.m_vTargetPosition;
    const engVector at = m_vFieldOrigin + place;
    auto alphaOf = [&](float value) {
        const int alpha = static_cast<int>(value);
        // Takes a cap, not a product: with an effective alpha of 100, a fade value of 180 is
        // replaced by gameAlpha, while 60 stays 60.
        return EffectiveAlpha() < static_cast<float>(alpha) ? gameAlpha : alpha;
    };
    // Compares pictures, not looks. Two looks sharing one picture would otherwise make the sprite
    // fade in from nothing at each change between them.
    if (farPass && main == second) {
        const uint32_t colour = TemplateWhite(gameAlpha);
        RenderSprite(main, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        return;
    }
    const uint32_t mainColour = TemplateWhite(alphaOf(sprite.m_fBlend));
    RenderSprite(main, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &mainColour);
    if (second && second != main) {
        const uint32_t secondColour = TemplateWhite(alphaOf(kOpaque - sprite.m_fBlend));
        RenderSprite(second, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &secondColour);
    }
}

void CTemplateMiniGame::Render() {
    RenderSceneLife();
    const int gameAlpha = GetGameAlpha();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Near sprites are drawn first, so one that is away from its place passes over those already
    // settled. The visible flag is tested for far sprites alone.
    for (const bool farPass : {false, true})
        for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
            TSpriteStates& sprite = sprites[i];
            if (!IsSpriteIndexDrawn(i) || sprite.m_vImages[TSpriteStates::kStatesList].empty()) continue;
            if ((TemplateDistanceToNeed(sprite) >= sprite.min_length) != farPass) continue;
            if (farPass && !sprite.visible) continue;
            RenderSpriteLook(sprite, farPass, gameAlpha);
        }
    if (fieldMask) {
        const int mask = static_cast<int>(m_fMaskAlpha);
        const uint32_t colour = TemplateWhite(gameAlpha < mask ? gameAlpha : mask);
        const engVector at = m_vFieldOrigin + words.mask_position;
        RenderSprite(fieldMask, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
    if (IParticleService* particles = SpriteParticles())
        for (const auto& [emitter, left] : m_vTimedEmitters)
            particles->RenderEmitterCapped(emitter, static_cast<uint8_t>(std::clamp(gameAlpha, 0, 255)));
    // Drawn last, so it covers the sprites, the mask and the timed particles.
    if (fieldObject) {
        const uint32_t colour = TemplateWhite(gameAlpha);
        const engVector at = m_vFieldOrigin + words.Puzzle.over_back_position;
        RenderSprite(fieldObject, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

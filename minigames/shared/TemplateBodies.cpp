/*
 * Holds the bodies template games share for drawing, set-up, skipping and pointer tests. They work
 * on the record list game.words.Sprites_Desc_States and keep no state of their own: what changes
 * is the game, its records or the caller's hover pointer. The record drawing takes one colour from
 * the game's alpha, then places picture 0 of a record relative to m_vFieldOrigin; the variants
 * differ in whether they heed visibility, scale and parent positions. Records are drawn in list
 * order, so later ones cover earlier ones.
 */
#include "minigames/shared/TemplateBodies.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/EngineTypes.h"
#include "flow/GameStateQueries.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SetTemplateGame.h"
#include "player/SaveRecords.h"

namespace {
constexpr int kTemplateSkipShowState = 11;
constexpr int kTemplateSkipResetState = 9;
constexpr int kTemplateBlockGameState = 1;
constexpr float kTemplateDarkDepth = 0.5f;

// White with the game's alpha in the top byte: alpha 128 gives 0x80FFFFFF. The clamp matters
// because the shift drops higher bits, so 300 would otherwise come out as alpha 44 instead of 255.
uint32_t TemplateBodyColour(const CTemplateMiniGame& game) {
    return (static_cast<uint32_t>(std::clamp(game.GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
}

Sprite* TemplateShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

void TemplateDrawAt(Sprite* picture, const engVector& at, const TSpriteStates& sprite, float scale, uint32_t colour) {
    if (picture) RenderSprite(picture, at.x, at.y, sprite.m_fAngle, scale, scale, &colour);
}
}  // namespace

// ---- drawing ----

void RenderSpriteImages(CTemplateMiniGame& game) {
    const uint32_t colour = TemplateBodyColour(game);
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States)
        if (sprite.visible)
            TemplateDrawAt(TemplateShownImage(sprite), game.m_vFieldOrigin + sprite.position, sprite, 1.0f, colour);
}

// The callback runs for hidden records too, straight after the record's own picture, so what it
// draws lies under the records that follow. It must hold a function: calling an empty
// std::function throws.
void RenderSpriteImagesThen(CTemplateMiniGame& game, const std::function<void(const TSpriteStates&)>& after) {
    const uint32_t colour = TemplateBodyColour(game);
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States) {
        if (sprite.visible)
            TemplateDrawAt(TemplateShownImage(sprite), game.m_vFieldOrigin + sprite.position, sprite, 1.0f, colour);
        after(sprite);
    }
}

// Ignores the visible flag; a record is left out only when it has no picture.
void RenderAllSpriteImages(CTemplateMiniGame& game) {
    const uint32_t colour = TemplateBodyColour(game);
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States)
        TemplateDrawAt(TemplateShownImage(sprite), game.m_vFieldOrigin + sprite.position, sprite, 1.0f, colour);
}

void RenderSpriteImagesBoardFirst(CTemplateMiniGame& game, int boardMutex) {
    const uint32_t colour = TemplateBodyColour(game);
    if (const TSpriteStates* board = game.FindSpriteByMutex(boardMutex); board && board->visible)
        TemplateDrawAt(TemplateShownImage(*board), game.m_vFieldOrigin + board->position, *board, 1.0f, colour);
    // Skips by mutex and not by record: if several records carry boardMutex, only the one
    // FindSpriteByMutex returned can be drawn.
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States)
        if (sprite.visible && sprite.mutex != boardMutex)
            TemplateDrawAt(TemplateShownImage(sprite), game.m_vFieldOrigin + sprite.position, sprite, 1.0f, colour);
}

void RenderSpriteImagesScaled(CTemplateMiniGame& game, const TSpriteStates* top) {
    const uint32_t colour = TemplateBodyColour(game);
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States)
        TemplateDrawAt(TemplateShownImage(sprite), game.m_vFieldOrigin + sprite.position, sprite, sprite.m_fScale,
                       colour);
    // Drawn after the whole list so that nothing in it covers this record. If the record is also
    // in the list it is drawn twice, which shows as a denser picture when the alpha is below 255.
    if (top) TemplateDrawAt(TemplateShownImage(*top), game.m_vFieldOrigin + top->position, *top, top->m_fScale, colour);
}

void RenderVisibleSprites(CTemplateMiniGame& game) {
    const uint32_t colour = TemplateBodyColour(game);
    const std::vector<TSpriteStates>& sprites = game.words.Sprites_Desc_States;
    for (const TSpriteStates& sprite : sprites)
        if (sprite.visible)
            TemplateDrawAt(TemplateShownImage(sprite), game.m_vFieldOrigin + AbsolutePosition(sprites, sprite), sprite,
                           sprite.m_fScale, colour);
}

void RenderSpritesAndMovies(CTemplateMiniGame& game,
                            const std::function<IMoviePlayer*(const TSpriteStates&)>& movieOf) {
    const uint32_t colour = TemplateBodyColour(game);
    const std::vector<TSpriteStates>& sprites = game.words.Sprites_Desc_States;
    for (const TSpriteStates& sprite : sprites) {
        const engVector at = game.m_vFieldOrigin + AbsolutePosition(sprites, sprite);
        if (sprite.visible) TemplateDrawAt(TemplateShownImage(sprite), at, sprite, sprite.m_fScale, colour);
        // An empty movieOf is allowed and means no movies. The movie does not depend on the
        // visible flag, so a hidden record can still show one.
        if (IMoviePlayer* movie = movieOf ? movieOf(sprite) : nullptr) movie->RenderAt(at, nullptr);
    }
}

void RenderSpritesEmittersAndMovies(CTemplateMiniGame& game) {
    const uint32_t colour = TemplateBodyColour(game);
    IParticleService* particles = GetMediaServices().particles;
    const std::vector<TSpriteStates>& sprites = game.words.Sprites_Desc_States;
    for (const TSpriteStates& sprite : sprites) {
        const engVector at = game.m_vFieldOrigin + AbsolutePosition(sprites, sprite);
        if (sprite.visible) TemplateDrawAt(TemplateShownImage(sprite), at, sprite, 1.0f, colour);
        // Handle 0 is a real emitter; only negative values mean none. The emitter is moved before
        // it is rendered, so it follows its record in the same frame, and it is drawn for hidden
        // records as well.
        if (particles && sprite.particleFxEmitter >= 0) {
            const engVector fx = at + sprite.particle_fx_delta;
            particles->SetEmitterPosition(sprite.particleFxEmitter, fx.x, fx.y, true);
            particles->RenderEmitter(sprite.particleFxEmitter);
        }
        if (sprite.m_pMovie) sprite.m_pMovie->RenderAt(at, nullptr);
    }
}

namespace {
// Every record turned by its angle, its scale across and, unless `across`, down too; then its emitter.
void TemplateRenderScaledWithEmitters(CTemplateMiniGame& game, bool across) {
    const uint32_t colour = TemplateBodyColour(game);
    IParticleService* particles = GetMediaServices().particles;
    for (const TSpriteStates& sprite : game.words.Sprites_Desc_States) {
        // A scale that is NaN or infinite falls back to 1, so it never reaches the renderer.
        const float scale = std::isfinite(sprite.m_fScale) ? sprite.m_fScale : 1.0f;
        const engVector at = game.m_vFieldOrigin + sprite.position;
        if (Sprite* picture = TemplateShownImage(sprite))
            RenderSprite(picture, at.x, at.y, sprite.m_fAngle, scale, across ? 1.0f : scale, &colour);
        // Emitters do not take the colour, so the game's alpha is taken back out of its top byte
        // and passed as the cap, keeping them in step with the pictures' fade.
        if (particles && sprite.particleFxEmitter >= 0)
            particles->RenderEmitterCapped(sprite.particleFxEmitter, static_cast<uint8_t>(colour >> 24));
    }
}
}  // namespace

void RenderSpritesTurnedWithEmitters(CTemplateMiniGame& game) { TemplateRenderScaledWithEmitters(game, false); }

void RenderSpritesStretchedWithEmitters(CTemplateMiniGame& game) { TemplateRenderScaledWithEmitters(game, true); }

void DestroyRecordParticleEmitters(CTemplateMiniGame& game) {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States) {
        if (particles && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
        // Cleared even when there is no particle service, so no later call draws, updates or
        // destroys through the old handle.
        sprite.particleFxEmitter = -1;
    }
}

void AdvanceRecordParticleEmitters(CTemplateMiniGame& game, float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States)
        if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
}

void DrawDarkRect(float left, float top, float width, float height, float alpha) {
    // NaN or an infinity becomes 0 before the cast, since converting such a float to an integer is
    // undefined. Fractions are cut: 127.9 gives alpha 127, and 300 gives 255.
    const float cut = std::isfinite(alpha) ? std::clamp(std::trunc(alpha), 0.0f, 255.0f) : 0.0f;
    const uint32_t colour = static_cast<uint32_t>(cut) << 24;
    Quad quad;
    // The corners run around the rectangle from left, top: with left 10 and width 5 the x values
    // are 10, 15, 15, 10. Listing them in another order could cross the quad's edges.
    const float xs[4] = {left, left + width, left + width, left};
    const float ys[4] = {top, top, top + height, top + height};
    for (int i = 0; i < 4; ++i) quad.v[i] = Vertex{xs[i], ys[i], kTemplateDarkDepth, colour, 0.0f, 0.0f};
    quad.blend = BLEND_ALPHABLEND;
    RenderQuadScreen(quad);
}

// ---- set-up and restore ----

bool InitFromDescriptionAndReset(CTemplateMiniGame& game, const std::string& description) {
    const bool read = game.CTemplateMiniGame::InitFromDescription(description);
    // Runs even when the description was not read; the caller learns of that only from the result.
    game.Reset();
    return read;
}

bool InitFromDescriptionAndStamp(SetTemplateGame& game, const std::string& description) {
    // The class is named so that a game whose own InitFromDescription calls this does not call
    // itself again. The gate is stamped whether or not the read succeeded.
    const bool read = game.CTemplateMiniGame::InitFromDescription(description);
    game.StampGate();
    return read;
}

bool ForwardInitFromDescription(CTemplateMiniGame& game, const std::string& description) {
    return game.CTemplateMiniGame::InitFromDescription(description);
}

bool ApplyDescriptionFieldsAndComplete(CTemplateMiniGame& game, GameStateRecord* record) {
    // The description is applied before the state text, so the loaded state lands on freshly
    // set-up records. A null record or a failed description returns here, leaving the completion
    // flag untouched.
    if (!record || !game.InitFromDescription(record->m_srNameDescGlobal)) return false;
    const bool loaded = game.LoadState(record->m_srText3.c_str());
    // Worked out from the state now in place, even when LoadState failed; the result reports the
    // loading alone.
    game.SetComplete(game.IsSolved());
    return loaded;
}

// ---- skips ----

bool SkipWithSolution(CTemplateMiniGame& game) {
    // With show_skip off there is nothing to play, so the answer is true at once and the state
    // stays as it is. Otherwise the state is switched and the answer is false.
    if (!game.words.show_skip) return true;
    game.m_nState = kTemplateSkipShowState;
    return false;
}

bool ResetAndStartSkip(CTemplateMiniGame& game) {
    if (!game.words.show_skip) return true;
    game.Reset();
    // Must follow Reset, which could otherwise overwrite the state set here.
    game.m_nState = kTemplateSkipResetState;
    return false;
}

// ---- listeners and forwarding ----

void CallListenerReset(uintptr_t, uintptr_t game) { reinterpret_cast<CTemplateMiniGame*>(game)->Reset(); }

void ForwardRenderToFindObject(CFindObject& game) { game.CFindObject::Render(); }

// ---- tests ----

bool HasUnsolvedSpriteOfMutex(CTemplateMiniGame& game, int mutex) {
    // Mutex 0 is answered before the search, so records that carry 0 never count as unsolved here.
    if (mutex == 0) return false;
    return std::any_of(game.words.Sprites_Desc_States.begin(), game.words.Sprites_Desc_States.end(),
                       [mutex](const TSpriteStates& s) { return s.mutex == mutex && s.paint != s.need_state; });
}

bool IsPointerInBlockRect(CTemplateMiniGame& game) {
    // These two fields serve here as opposite corners of the block rectangle. They are compared
    // with the pointer as they are, without adding the field origin.
    const engVector& from = game.words.fire_position;
    const engVector& to = game.words.back_fx_up_pos;
    // A first corner whose x is not above 0 switches the test off; writing it as a negated
    // comparison refuses NaN too.
    if (GetGameState(game.GetGameNumber()) != kTemplateBlockGameState || !(from.x > 0.0f)) return false;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    // Corners may come in either order and the edges are outside: with 100 and 40, a value of 41
    // is inside while 40 and 100 are not.
    auto between = [](float v, float a, float b) { return v > std::min(a, b) && v < std::max(a, b); };
    return between(pointer.x, from.x, to.x) && between(pointer.y, from.y, to.y);
}

bool IsInPlayArea(const CTemplateMiniGame& game, const engVector& point) {
    // Here gun_delta_pos is the corner's offset from the field origin and arroy_pos the area's
    // size. With origin x 100, offset 20 and width 50, x must lie strictly between 120 and 170; a
    // zero or negative size lets no point in.
    const engVector corner = game.m_vFieldOrigin + game.words.gun_delta_pos;
    const engVector& size = game.words.arroy_pos;
    return point.x > corner.x && point.x < corner.x + size.x && point.y > corner.y && point.y < corner.y + size.y;
}

bool TurnedPictureHit(Sprite* picture, const engVector& offset, float angle) {
    if (!picture) return false;
    // The offset is the tested point relative to the picture's position. The turn is handled here,
    // so the pixel test below gets angle 0; adding the hot spot then moves the point into the
    // picture's own coordinates, where offset 0, 0 lands on the hot spot.
    const engVector back = ::RotatePoint(offset, {0.0f, 0.0f}, angle);
    return TestSpritePixelHit(picture, {back.x + picture->hotX, back.y + picture->hotY}, 0.0f, 0.1f, false, 0, 0);
}

void ClearLineIndicators(CTemplateMiniGame& game) {
    constexpr int kLineIndicatorMutex = 200;
    // Indicators with fewer than two pictures are passed over and keep the image they have.
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States)
        if (sprite.mutex == kLineIndicatorMutex && sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2)
            game.SetRowImage(&sprite, 1);
}

// Hides the pieces and lets the armed cells accept again; records with another mutex keep both
// flags.
void ResetSpriteFlags(CTemplateMiniGame& game) {
    constexpr int kPieceMutex = 1, kArmedCellMutex = 300;
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States) {
        if (sprite.mutex == kPieceMutex) sprite.visible = false;
        if (sprite.mutex == kArmedCellMutex) sprite.accept_good_state = true;
    }
}

namespace {
// The pointer's looks; `lastNeedsMutex`: the record left behind gets image 1 only with a "mutex".
bool TemplateStepHover(CTemplateMiniGame& game, TSpriteStates* hit, TSpriteStates*& last, bool lastNeedsMutex) {
    constexpr int kNormal = 1, kHover = 2, kKept = 3;
    // Only images below 2 are raised, so a record already hovered is not set again and one at 3 or
    // above keeps its image.
    if (hit && hit->mutex != 0 && hit->m_nImage < kHover) game.SetSpriteImage(hit, kHover);
    // Moving from A to B, both with a mutex and images below 3, puts B on 2 and A back on 1 and
    // returns true. Resting on B makes hit equal last, so nothing changes and the result is false.
    const bool left = last && (!lastNeedsMutex || last->mutex != 0) && last != hit && last->m_nImage < kKept;
    if (left) game.SetSpriteImage(last, kNormal);
    // Updated even when nothing was hit, so after the pointer leaves all records last is null and
    // the old record is not put back twice.
    last = hit;
    return left;
}
}  // namespace

bool StepHoverImages(CTemplateMiniGame& game, TSpriteStates* hit, TSpriteStates*& last) {
    return TemplateStepHover(game, hit, last, true);
}

// A record with mutex 0 can also be put back to image 1 here, though such a record is still never
// given the hover image.
bool StepHoverImagesAnyLeft(CTemplateMiniGame& game, TSpriteStates* hit, TSpriteStates*& last) {
    return TemplateStepHover(game, hit, last, false);
}

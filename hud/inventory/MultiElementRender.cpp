// The element panel's draw pass: its own picture, then one element per visible slot and one slot
// beyond each end (for the scroll's slide), clipped to the clip rectangle: backlight, slot effect,
// icons (by movie or by picture, cut to their fill share), particles, glow, combination effect,
// morph sign and count; then the particles queued for after the clip, and the hint pass.
#include <algorithm>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "flow/GameScreenLookups.h"
#include "game/BaseGame.h"
#include "game/GameWorldQueries.h"
#include "gui/GuiHost.h"
#include "hud/inventory/MultiElement.h"
#include "hud/toolbar/ToolbarQueries.h"
#include "world/MoviePlayer.h"

namespace {

constexpr int kNoBacklightGameType = 2000;
constexpr uint32_t kSlotWhite = 0xFFFFFFu;
// An emitter that should not be seen, such as the idle one of a taken element, is moved to this
// coordinate instead of being stopped.
constexpr float kParked = 9999.0f;

IParticleService* DrawParticles() { return GetMediaServices().particles; }

// The alpha goes into the top byte: 128 gives 0x80FFFFFF. The clamp keeps a negative or too large
// alpha from wrapping into another value.
uint32_t WhiteAt(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | kSlotWhite; }

void PlaceEmitter(int emitter, const engVector& at) {
    // A handle of -1 means no emitter. Testing it here, together with the service, lets callers
    // pass any handle on unchecked.
    if (IParticleService* particles = DrawParticles(); particles && emitter != -1)
        particles->SetEmitterPosition(emitter, at.x, at.y, true);
}

void DrawEmitter(int emitter, uint8_t alpha) {
    if (IParticleService* particles = DrawParticles(); particles && emitter != -1)
        particles->RenderEmitterCapped(emitter, alpha);
}

IMoviePlayer* MakeMovie(const std::string& movieName) {
    IMovieService* movies = GetMediaServices().movies;
    // The result can be null, for an empty name or without a movie service, so callers test it or
    // go through Playing.
    return movies && !movieName.empty() ? movies->CreateMovie(movieName) : nullptr;
}

void DestroyMovie(IMoviePlayer*& movie) {
    if (movie)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(movie);
    // The caller's own pointer is cleared, so calling this again for the same movie does nothing
    // and the next need makes a new one.
    movie = nullptr;
}

bool Playing(IMoviePlayer* movie) { return movie && !movie->IsFinished(); }

bool TimerPaused() {
    Engine* engine = GetCoreEngine();
    return engine && engine->Timer_IsPaused(0);
}

int CurrentGameType() {
    CBaseGame* game = GetGameWorldQueries().MainGame();
    const TGame* desc = game ? game->GetDescription() : nullptr;
    return desc ? desc->game_type : -1;
}

}  // namespace

void CMultiElement::Render() {
    // The list may have shrunk since the last draw, so a taken index that no longer fits is
    // dropped before anything below uses it.
    if (!ValidIndex(m_nTaken)) m_nTaken = -1;
    PassScope pass(*this);
    CBaseGui::Render();
    // A selected element takes precedence over the one under the cursor. Nothing counts as hovered
    // while the timer is paused or when the element is not allowed.
    int hovered = m_nSelected != -1 ? m_nSelected : GetElementUnderCursor();
    if (!IsElementAllowed(hovered) || TimerPaused()) hovered = -1;
    UpdateTakenObject();
    // The add effects are drawn before the slots and outside the clip, so they use the positions
    // recorded by the previous draw.
    PlaceAttachedFx();
    SetPanelClip();
    std::vector<DrawnParticle> queued;
    if (!m_vElements.empty()) {
        // The first index can lie past the end after a removal, so it is limited here for the draw
        // alone.
        const int start = std::min(m_nFirst, GetElementCount() - 1);
        const int extra = m_nMaxVisible > 1 ? 1 : 0;
        // With start 3 and five visible slots this runs from 2 to 8: 3 to 7 are in view, 2 and 8
        // are there to slide in. A panel with one visible slot draws no neighbours.
        for (int k = start - extra; k <= start + m_nMaxVisible + extra - 1; ++k)
            if (ValidIndex(k)) RenderElement(k, start, hovered, queued);
    }
    ResetClipping();
    // These were collected while the clip was set and are drawn now, so they lie over all the
    // slots and may spill past the panel's edge.
    for (const DrawnParticle& particle : queued) DrawEmitter(particle.emitter, particle.alpha);
    RenderHints();
}

void CMultiElement::SetPanelClip() {
    SetClipRect(ScreenPosition() + m_vHotSpot - m_vClipHotSpot, m_vClipSize);
}

// The panel's alpha (or the inventory back's), or the element's fade while it runs.
uint8_t CMultiElement::ElementAlpha(const TOleContainers& element) {
    int alpha = GetAlpha();
    if (CBaseGui* inventory = GetInventoryPanel())
        if (CBaseGui* back = inventory->FindChild("back_inv", false)) alpha = back->GetAlpha();
    // The fade is looked up last and so overrides both the panel's alpha and that of the
    // inventory's back.
    if (auto fade = m_mapFade.find(element.m_strName); fade != m_mapFade.end()) alpha = static_cast<int>(fade->second);
    return static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

void CMultiElement::RenderElement(int k, int start, int hovered, std::vector<DrawnParticle>& queued) {
    TOleContainers& element = *m_vElements[static_cast<size_t>(k)];
    const uint8_t alpha = ElementAlpha(element);
    const engVector origin = ScreenPosition() + m_vHotSpot;
    const engVector scroll = m_bHorizontal ? engVector{m_vScroll.x, 0.0f} : engVector{0.0f, m_vScroll.y};
    const engVector advance = Along(static_cast<float>(k - start) * Segment()) + scroll;
    // The result's picture is drawn first and at full alpha, so the fading source drawn after it
    // uncovers it gradually.
    if (element.m_strName == m_strCombineSource && m_pCombineSprite) {
        const uint32_t opaque = WhiteAt(255);
        const engVector at = origin + advance;
        RenderSprite(m_pCombineSprite, at.x, at.y, 0, 1, 1, &opaque);
    }
    engVector slot = origin;
    engVector offset;
    GetSlotOffset(k, offset);
    slot += offset;
    // With a shift list the offset alone places the slot, as in SlotPosition; otherwise its
    // distance from the start and the running scroll are added.
    if (!SlotsByShiftList()) slot += advance;

    const bool isHovered = k == hovered;
    // The two alphas multiply on a scale of 255: a panel alpha of 200 and an element alpha of
    // 127.5 give 100.
    uint32_t colour = WhiteAt(static_cast<int>(alpha * element.m_fAlpha / 255.0f));
    // The slot of a hovered or taken element replaces that alpha with 128, or with 0 when
    // smooth_increase_invobject is set. The same colour goes to the backlight and to the icon's
    // picture.
    if ((isHovered && !m_bFirstIsHover) || k == m_nTaken) colour = WhiteAt(GameParams().smooth_increase_invobject ? 0 : 128);
    if (m_pBacklight && CurrentGameType() != kNoBacklightGameType)
        RenderSprite(m_pBacklight, slot.x, slot.y, 0, 1, 1, &colour);
    // One emitter serves all the slots, so it must be moved and drawn for each slot in turn before
    // the next one moves it.
    PlaceEmitter(m_hSlotBackFx, slot);
    DrawEmitter(m_hSlotBackFx, 255);

    for (InventoryIcon& icon : element.m_vIcons)
        RenderIcon(element, icon, k, start, isHovered, slot, colour, alpha, queued);
    if (k != m_nTaken && element.m_nStartGame != -1) RenderMorph(element, slot);
    if (k != m_nTaken && !element.m_vIcons.empty() && m_pTemplateText) {
        const InventoryIcon& first = element.m_vIcons.front();
        // A single text control is reused for each element's count. Its position is kept and put
        // back, so the slot's coordinates do not remain in the template.
        const engVector kept = m_pTemplateText->position;
        m_pTemplateText->SetAlpha(alpha);
        m_pTemplateText->SetText(first.countText);
        m_pTemplateText->position = slot + first.textOffset;
        m_pTemplateText->Render();
        m_pTemplateText->position = kept;
    }
    if (CBaseGame* game = GetGameWorldQueries().MainGame(); game && game->IsMatch3Board()) ShowDescription(k, slot);
}

void CMultiElement::RenderIcon(TOleContainers& element, InventoryIcon& icon, int k, int start, bool hovered,
                               const engVector& slot, uint32_t colour, uint8_t alpha,
                               std::vector<DrawnParticle>& queued) {
    // PlaceAttachedFx reads this position on the next draw. It is set per icon, so an element
    // without icons is not recorded.
    element.m_vDrawnAt = slot;
    if (m_fHintTime > 0) {
        if (k == m_nHint1) PlaceEmitter(m_hHintFx1, slot + m_vHintDelta);
        if (k == m_nHint2) PlaceEmitter(m_hHintFx2, slot + m_vHintDelta);
    }
    ServeIconMovies(element, icon, hovered);
    Sprite* sprite = hovered && icon.hoverSprite ? icon.hoverSprite : icon.sprite;
    const bool byMovie = RenderIconMovie(icon, slot);
    if (icon.particlesShown) PlaceIconParticles(element, icon, k, hovered, slot);

    // The neighbours beyond each end and the taken element show no particles of their own. With
    // start 3 and five visible slots, 3 to 7 qualify.
    const bool inView = k >= start && k < start + m_nMaxVisible && k != m_nTaken;
    const int idle = hovered && icon.hoverParticle != -1 ? icon.hoverParticle : icon.idleParticle;
    if (icon.particlesShown && inView && icon.particleUnder && idle != -1) {
        // Particles under the picture must be drawn now, before it, so they cannot wait in the
        // queue. The clip is lifted just for them and set again for what follows.
        ResetClipping();
        DrawEmitter(idle, icon.particleAlpha);
        SetPanelClip();
    }
    // A playing movie stands in for the picture, and the steps below, from the queued particles to
    // the combination effect, are then skipped too.
    if (byMovie || !sprite) return;
    RenderIconSprite(element, sprite, k, slot, colour);
    if (icon.particlesShown && inView && !icon.particleUnder && idle != -1) queued.push_back({idle, icon.particleAlpha});
    if (element.m_bRemoving && element.m_KillFx.emitter != -1) {
        PlaceEmitter(element.m_KillFx.emitter, slot + element.m_KillFx.position);
        queued.push_back({element.m_KillFx.emitter, 255});
    }
    if (icon.addSprite) {
        const int kept = icon.addSprite->GetBlendMode();
        icon.addSprite->SetBlendMode(kBlendIcon);
        // The glow is held to the element's alpha, so it cannot outshine an element that is
        // fading: with alpha 60 and a glow of 200 it is drawn at 60.
        const uint32_t glow = WhiteAt(std::min<int>(alpha, static_cast<int>(icon.glowAlpha)));
        RenderSprite(icon.addSprite, slot.x, slot.y, 0, 1, 1, &glow);
        // The blend mode stays with the sprite after the draw, so the former one is put back.
        icon.addSprite->SetBlendMode(kept);
    }
    PlaceEmitter(element.m_hCombineFx, slot);
    DrawEmitter(element.m_hCombineFx, 255);
}

// Which movies the icon needs now: made when first needed, destroyed once not; a hovered element
// without hover movies plays its hover template, and eases back once it is left.
void CMultiElement::ServeIconMovies(TOleContainers& element, InventoryIcon& icon, bool hovered) {
    const bool idle = m_nTakeState == Idle;
    if (!element.m_bCanCast) {
        DestroyMovie(icon.canCastMovie);
    } else if (idle && !icon.canCastMovie) {
        if ((icon.canCastMovie = MakeMovie(icon.canCastMovieName))) {
            icon.canCastMovie->Reset(false);
            icon.canCastMovie->Update(0);
        }
    }
    if (hovered) {
        // While an object is being taken, a hovered icon keeps the movies it has; none is made or
        // destroyed.
        if (!idle) return;
        DestroyMovie(icon.idleMovie);
        // The can-cast movie outranks the hover ones, so no hover movie or tween is started while
        // it exists.
        if (icon.canCastMovie) return;
        if (!icon.intersectMovieName.empty()) {
            if (!icon.intersectMovie) icon.intersectMovie = MakeMovie(icon.intersectMovieName);
        } else if (!icon.intersectMovieNames.empty()) {
            // The movies for all counts are made together, and RenderIconMovie picks one by the
            // count. An entry may be null if its movie could not be made.
            if (icon.intersectMovies.empty())
                for (const std::string& movieName : icon.intersectMovieNames) icon.intersectMovies.push_back(MakeMovie(movieName));
        } else if (!element.m_bOverTweenOn && !element.FindTween("swap_tween")) {
            // Tweens left from an earlier hover's end would work against the new one, so they are
            // stopped first. The flag and the swap tween are tested above so that neither is cut
            // short on each draw.
            element.StopAllTweens(false);
            PlayOverTween(element);
        }
        return;
    }
    const int count = icon.count;
    // Counts start at 1 and the list at 0, so a count of 2 takes entry 1. A count of 0 or one
    // beyond the list makes no movie. An idle movie that already exists is kept.
    if (!icon.idleMovie && count >= 1 && count <= static_cast<int>(icon.idleMovieNames.size()))
        icon.idleMovie = MakeMovie(icon.idleMovieNames[static_cast<size_t>(count - 1)]);
    if (icon.intersectMovieName.empty()) {
        // The hover tween is ended only for icons without hover movies, the same kind for which
        // the hovered branch starts it.
        if (icon.intersectMovieNames.empty() && element.m_bOverTweenOn) EndOverTween(element);
        for (IMoviePlayer*& movie : icon.intersectMovies) DestroyMovie(movie);
        icon.intersectMovies.clear();
    }
    DestroyMovie(icon.intersectMovie);
}

// The first playing movie of the icon stands for its picture; false when none plays.
bool CMultiElement::RenderIconMovie(InventoryIcon& icon, const engVector& slot) {
    IMoviePlayer* shown = nullptr;
    if (Playing(icon.intersectMovie)) {
        shown = icon.intersectMovie;
    } else if (!icon.intersectMovies.empty()) {
        const int last = static_cast<int>(icon.intersectMovies.size()) - 1;
        // The count is limited to the list: with three movies a count of 5 takes the last, entry
        // 2, and a count of 0 takes the first.
        IMoviePlayer* byCount = icon.intersectMovies[static_cast<size_t>(std::clamp(icon.count - 1, 0, last))];
        if (Playing(byCount)) shown = byCount;
    }
    // The can-cast movie is tried only when no hover movie plays, and the idle one only when
    // neither does.
    if (!shown && Playing(icon.canCastMovie)) shown = icon.canCastMovie;
    if (!shown && Playing(icon.idleMovie)) shown = icon.idleMovie;
    if (!shown) return false;
    shown->RenderAt(slot, nullptr);
    return true;
}

void CMultiElement::PlaceIconParticles(TOleContainers& element, InventoryIcon& icon, int k, bool hovered,
                                       const engVector& slot) {
    IParticleService* particles = DrawParticles();
    if (!particles) return;
    const engVector at = slot + icon.idleDelta + (hovered ? icon.hoverDelta : engVector{});
    if (m_nTakeState == Idle) {
        // The element's mean scale is added, not multiplied: an idle scale of 0.5 gives 1.5 on an
        // element at scale 1, and 0.5 at the start of a pop, when the element's scale is 0.
        const float scale = (hovered ? icon.hoverScale : icon.idleScale) + (element.m_vScale.x + element.m_vScale.y) / 2;
        // Both emitters are moved although only one is drawn, so the other is already in place
        // when hovering begins or ends.
        for (int emitter : {icon.idleParticle, icon.hoverParticle}) {
            if (emitter == -1) continue;
            particles->SetEmitterPosition(emitter, at.x, at.y, true);
            particles->SetEmitterScale(emitter, scale);
        }
    } else if (m_nTakeState == Taken && icon.idleParticle != -1) {
        // The taken element's particles must not stay behind in its slot, so they are parked. The
        // other elements keep theirs at the plain idle scale.
        if (k == m_nTaken) {
            particles->SetEmitterPosition(icon.idleParticle, kParked, kParked, true);
        } else {
            particles->SetEmitterPosition(icon.idleParticle, at.x, at.y, true);
            particles->SetEmitterScale(icon.idleParticle, icon.idleScale);
        }
    }
}

// The lower fill share of the picture, its bottom where the whole picture's would be, turned and
// scaled about the element's pivot.
void CMultiElement::RenderIconSprite(TOleContainers& element, Sprite* sprite, int k, const engVector& slot,
                                     uint32_t colour) {
    const float percent = std::clamp(GetFillPercent(k), 0.0f, 100.0f);
    // The sprite's own values are read before anything is set, as both the cut below and the
    // restoring at the end depend on them.
    const float x = sprite->texX, y = sprite->texY, w = sprite->width, h = sprite->height;
    const float hotX = sprite->hotX, hotY = sprite->hotY;
    const int blend = sprite->GetBlendMode();
    // A picture 80 high at 25 percent shows 20 and cuts 60: the texture is read from 60 rows
    // further down and drawn 60 lower, so the bottom edge stays in place.
    const float shown = h * percent / 100.0f;
    const float cut = h - shown;
    sprite->SetTextureRect(x, y + cut, w, shown);
    // The hot spot becomes the pivot that the turn and the scale work about. The draw position
    // adds the same hot spot back, so moving the pivot does not shift a picture at rest.
    sprite->SetHotSpot(w * element.m_vPivot.x, shown * element.m_vPivot.y);
    sprite->SetBlendMode(kBlendIcon);
    RenderSprite(sprite, slot.x + element.m_vPos.x + sprite->hotX, slot.y + cut + element.m_vPos.y + sprite->hotY,
                 element.m_fRotation, element.m_vScale.x, element.m_vScale.y, &colour);
    sprite->SetBlendMode(blend);
    // The hot spot must be restored because GetElementUnderCursor uses it to place the cursor
    // within the picture. A texture rectangle left cut would make the next draw cut it again.
    sprite->SetHotSpot(hotX, hotY);
    sprite->SetTextureRect(x, y, w, h);
}

void CMultiElement::RenderMorph(TOleContainers& element, const engVector& slot) {
    // This comes first because the movie and the sign below depend on its answer. It returns at
    // once unless a new check was requested.
    RefreshMorphReadiness(element);
    const engVector at = slot + m_vMorphDelta;
    if (!element.m_vIcons.empty()) {
        InventoryIcon& first = element.m_vIcons.front();
        if (!element.m_bMorphReady)
            DestroyMovie(first.morphMovie);
        else if (m_nTakeState == Idle && !first.morphMovie)
            first.morphMovie = MakeMovie(first.morphMovieName);
        if (m_nTakeState == Idle && first.morphMovie) first.morphMovie->RenderAt(at, nullptr);
    }
    CMorphObjectIcon* sign = element.m_pMorphIcon.get();
    IMaterial* material = GetMediaServices().appMaterial;
    if (!sign || !material) return;
    sign->SetPosition(at.x, at.y);
    CRenderContext context;
    context.material = material;
    sign->RenderWithMaterial(&context);
}

void CMultiElement::RenderHints() {
    if (!IsVisible()) return;
    if (GetToolbarPanel() && IsToolbarPanelClosed(0)) return;
    // A taken element keeps the hint wherever the cursor goes; otherwise the element under the
    // cursor gets it.
    const int n = m_nTaken != -1 ? m_nTaken : GetElementUnderCursor();
    if (ValidIndex(n)) {
        const TOleContainers& element = *m_vElements[static_cast<size_t>(n)];
        const auto icon = std::find_if(element.m_vIcons.begin(), element.m_vIcons.end(),
                                       [](const InventoryIcon& i) { return i.sprite != nullptr; });
        if (icon != element.m_vIcons.end()) {
            const engVector panel = ScreenPosition();
            const float half = m_bHorizontal ? icon->sprite->GetWidth() / 2 : icon->sprite->GetHeight() / 2;
            const float hot = m_bHorizontal ? m_vHotSpot.x : m_vHotSpot.y;
            const float scroll = m_bHorizontal ? m_vScroll.x : m_vScroll.y;
            // This is the middle of the icon along the panel's axis. For element 5 with first
            // index 3, a segment of 80, a hot spot of 10, half a width of 32 and no scroll, it is
            // 160 + 10 + 32 = 202 from the panel's edge.
            const float along = static_cast<float>(n - m_nFirst) * Segment() + hot + half + scroll;
            const engVector point = m_bHorizontal ? engVector{panel.x + along, panel.y} : engVector{panel.x, panel.y + along};
            if (!IsCursorOverInventoryButtons() && !InventoryDialogMode()) ShowDescription(n, point);
            if (m_nTaken != -1) RenderTakenEffect(point);
        }
    }
    RenderOverlay();
    IParticleService* particles = DrawParticles();
    // The hint emitters are drawn after the clip is lifted and only while they work, at the
    // panel's own alpha, so they fade with it.
    for (int emitter : {m_hHintFx1, m_hHintFx2})
        if (particles && emitter != -1 && particles->IsWorking(emitter)) particles->RenderEmitterCapped(emitter, GetAlpha());
    DrawEmitter(m_hReturnFx, 255);
}

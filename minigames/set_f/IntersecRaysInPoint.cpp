/*
 * Drags emitters along rails and turns each one by interpolating the angles listed for it.
 * Initialisation builds a rail per emitter, snaps the emitter onto it and starts its particle
 * effect; Update then runs press, drag and release, and Render aims the effects again before
 * drawing them. Sprite positions are field coordinates while the pointer and the particle service
 * use screen coordinates, so m_vFieldOrigin is added or subtracted wherever the two meet.
 * m_mapPaths is keyed by the address of a sprite inside words.Sprites_Desc_States, so that vector
 * must not be resized after initialisation.
 */
#include "minigames/set_f/IntersecRaysInPoint.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr float kIntersecRaysRadian = 3.1415927f / 180.0f;
// The minus sign reverses the turning direction along with the change of unit: an m_fAngle of
// 0.7854 becomes about -45 for the particle service.
constexpr float kIntersecRaysToDegrees = -57.2957763671875f;
constexpr uint32_t kIntersecRaysPointColour = 0xFFE0FFFF;
}  // namespace

CIntersecRaysInPoint::CIntersecRaysInPoint() = default;

CIntersecRaysInPoint::~CIntersecRaysInPoint() {
    IParticleService* particles = GetMediaServices().particles;
    // A negative particleFxEmitter marks an effect that was never created, so there is nothing to
    // destroy for it.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (particles && IsEmitter(&sprite) && sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
}

const CRSpline* CIntersecRaysInPoint::RailOf(TSpriteStates* sprite) const {
    const auto it = m_mapPaths.find(sprite);
    return it == m_mapPaths.end() ? nullptr : it->second.get();
}

// Tries 20 samples per segment, t from 0 to 0.95, and keeps the closest; on equal distances the
// earlier one stays. The segment and t are handed back because SetAngleFromSample interpolates
// from them.
bool CIntersecRaysInPoint::NearestSample(const CRSpline& rail, const engVector& point, engVector& at, int& segment,
                                         float& t) const {
    at = {};
    segment = 0;
    t = 0.0f;
    const int points = static_cast<int>(rail.points.size());
    if (points < 2) return false;
    float best = 999999.0f;
    // Only the segments the rail draws: the last two counted on from the points have no curve, and
    // their (0, 0) would pull an emitter off its rail.
    for (int i = 0; i + 3 < points && i < static_cast<int>(kMostListItems); ++i)
        for (int k = 0; static_cast<float>(k) * kSampleStep < 1.0f; ++k) {
            const float u = static_cast<float>(k) * kSampleStep;
            const engVector sample = rail.PointAt(i, u);
            const float d = (sample - point).Length();
            if (d < best) {
                best = d;
                at = sample;
                segment = i;
                t = u;
            }
        }
    return true;
}

void CIntersecRaysInPoint::SetAngleFromSample(TSpriteStates& sprite, int segment, float t) {
    const std::vector<float>& floats = sprite.floats;
    // Both ends of the segment need an angle; with a shorter list the sprite keeps the angle it
    // has.
    if (segment + 1 >= static_cast<int>(floats.size())) return;
    const float a = Finite(floats[static_cast<size_t>(segment)]), b = Finite(floats[static_cast<size_t>(segment) + 1]);
    // With 0 and 90 degrees at the two ends and t at 0.5 this gives 45 degrees, stored as about
    // 0.785 radians.
    sprite.m_fAngle = (a + (b - a) * t) * kIntersecRaysRadian;
}

// Expects a screen point: a pointer at (500, 300) with the field origin at (100, 50) searches the
// rail around (400, 250). A caller holding a field position must add the origin first.
void CIntersecRaysInPoint::PlaceOnPath(TSpriteStates& emitter, const engVector& pointer) {
    const CRSpline* rail = RailOf(&emitter);
    if (!rail) return;
    engVector at;
    int segment = 0;
    float t = 0.0f;
    NearestSample(*rail, pointer - m_vFieldOrigin, at, segment, t);
    emitter.position = at;
    SetAngleFromSample(emitter, segment, t);
}

void CIntersecRaysInPoint::PlaceLinkedOnPath(TSpriteStates& sprite) {
    const CRSpline* rail = RailOf(&sprite);
    if (!rail) return;
    // The position comes from the spline's own nearest point. The sample search below only
    // supplies the segment and t for the angle, so its point is dropped.
    sprite.position = rail->NearestPoint(sprite.position.x, sprite.position.y, nullptr);
    engVector at;
    int segment = 0;
    float t = 0.0f;
    if (NearestSample(*rail, sprite.position, at, segment, t)) SetAngleFromSample(sprite, segment, t);
}

bool CIntersecRaysInPoint::AllOnTarget() {
    // The negated comparison makes a distance that is not a number count as off target. The limit
    // itself passes: (324, 232) is exactly 40 away from (300, 200).
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsEmitter(&sprite) && !((sprite.position - sprite.need_position).Length() <= kOnTargetReach)) return false;
    return true;
}

void CIntersecRaysInPoint::AimRay(TSpriteStates& emitter) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || emitter.particleFxEmitter < 0) return;
    const engVector at = emitter.position + m_vFieldOrigin;
    particles->SetEmitterPosition(emitter.particleFxEmitter, at.x, at.y, true);
    particles->SetEmitterDirectionMode(emitter.particleFxEmitter, emitter.m_fAngle * kIntersecRaysToDegrees, false);
    // The offset is added along the screen axes and does not turn with the emitter. This second
    // position call comes last, so the effect is left at the offset point.
    const engVector ray = at + emitter.particle_fx_highlight_delta;
    particles->SetEmitterPosition(emitter.particleFxEmitter, Finite(ray.x), Finite(ray.y), true);
}

bool CIntersecRaysInPoint::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The old keys are addresses into the previous sprite list, so they must go before new rails
    // are stored.
    m_mapPaths.clear();
    m_pDragObject = m_pHoverSprite = nullptr;
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsEmitter(&sprite)) continue;
        auto rail = std::make_unique<CRSpline>();
        for (size_t i = 0; i < sprite.Points.size() && i < kMostListItems; ++i)
            rail->AddPoint({Finite(sprite.Points[i].x), Finite(sprite.Points[i].y)});
        rail->ComputeLengths();
        m_mapPaths[&sprite] = std::move(rail);
        // Adding the origin cancels the subtraction inside PlaceOnPath, since the sprite's
        // position is already a field position.
        PlaceOnPath(sprite, sprite.position + m_vFieldOrigin);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Runs after all emitters are placed because AimRay reads the snapped position and angle.
        // An effect number already set is kept, which avoids creating the effect twice.
        if (!IsEmitter(&sprite) || sprite.particle_fx.empty() || sprite.particleFxEmitter >= 0 || !particles) continue;
        sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
        if (sprite.particleFxEmitter < 0) continue;
        particles->StartEmitter(sprite.particleFxEmitter);
        AimRay(sprite);
    }
    m_nPhase = kPhasePlay;
    return read;
}

void CIntersecRaysInPoint::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    // Start positions from the data may lie off the rail, so emitters are snapped again, which
    // also recomputes their angles.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsEmitter(&sprite)) PlaceOnPath(sprite, sprite.m_vStartPosition + m_vFieldOrigin);
    m_nPhase = kPhasePlay;
    m_pHoverSprite = m_pDragObject = nullptr;
}

std::optional<std::string> CIntersecRaysInPoint::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CIntersecRaysInPoint::LoadState(const char* text) { return LoadVectorStateIgnored(text); }

void CIntersecRaysInPoint::Update(float dt) {
    // A negative, infinite or not-a-number time step becomes 0, so the particle effects never
    // receive one.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // While a modal dialog stops the game, neither the drag nor the ray effects advance.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    const engVector pointer = PointerNow();
    TSpriteStates* pointed = PickSpriteAt(pointer);
    SetCursorFromSprite(pointed);
    // The image test leaves a sprite already showing its pressed image alone, both here and when
    // the pointer moves off it.
    if (pointed && pointed->m_nImage <= kImageHover) SetSpriteImage(pointed, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = pointed;
    switch (m_nPhase) {
        case kPhasePlay:
            if (pointed && pointed->mutex != 0 && host.KeyWentDown(CFieldMiniGame::kLeftButton)) {
                SetSpriteImage(pointed, kImagePressed);
                PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                // Other sprites with a non-zero mutex still get the pressed image and sound, but
                // only emitters have a rail and can start a drag.
                if (RailOf(pointed)) {
                    m_pDragObject = pointed;
                    // Remembering the grab point keeps the emitter still until the pointer
                    // actually moves.
                    m_vLastPointer = pointer;
                    m_nPhase = kPhaseDragging;
                }
            }
            break;
        case kPhaseDragging:
            if (!m_pDragObject) {
                m_nPhase = kPhasePlay;
                break;
            }
            if (!host.KeyHeld(CFieldMiniGame::kLeftButton)) {
                PlayDataSound(m_pDragObject->user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
                m_nPhase = AllOnTarget() ? kPhaseSolved : kPhasePlay;
            }
            if (!(pointer == m_vLastPointer)) {
                PlaceOnPath(*m_pDragObject, pointer);
                if (words.type_no_demo)
                    if (TSpriteStates* linked = GetSpriteById(m_pDragObject->parent)) {
                        const float speed = Finite(linked->speed);
                        // The push is applied once per update in which the pointer moved, whatever
                        // the distance or dt. With speed 2 and brush 0, x goes from 150 to 148
                        // before the sprite is put back on its rail.
                        linked->position.x += linked->brush != 0 ? speed : -speed;
                        PlaceLinkedOnPath(*linked);
                    }
                m_vLastPointer = pointer;
            }
            break;
        // The flag is raised on the update after the winning release, not during it.
        case kPhaseSolved: completeFlag = true; break;
        default: break;
    }
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (particles && IsEmitter(&sprite) && !sprite.particle_fx.empty() && sprite.particleFxEmitter >= 0)
            particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    StepHintButton();
}

void CIntersecRaysInPoint::Render() {
    const uint32_t colour = DrawColour();
    // Looked up once per frame and shared by the emitters; without an overlay sprite or picture
    // the pointer stays null and that step is skipped.
    TSpriteStates* overlay = FindSpriteByMutex(kOverlayMutex);
    Sprite* overlayImage = overlay && !overlay->m_vImages[TSpriteStates::kStatesList].empty()
                               ? overlay->m_vImages[TSpriteStates::kStatesList][0]
                               : nullptr;
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Only a visible sprite with images is drawn, an emitter's overlay, ray and rail with it.
        if (sprite.mutex == kOverlayMutex || !sprite.visible || sprite.m_vImages[TSpriteStates::kStatesList].empty())
            continue;
        DrawSprite(sprite);
        if (!IsEmitter(&sprite)) continue;
        if (overlayImage) {
            const engVector at = m_vFieldOrigin + sprite.position + sprite.particle_fx_delta;
            RenderSprite(overlayImage, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (particles && sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter)) {
            // Dragging changes only the sprite, so aiming here is what brings the ray to its
            // current position and angle.
            AimRay(sprite);
            particles->RenderEmitter(sprite.particleFxEmitter);
        }
        if (!words.blink_mg_objects_particle) continue;
        for (size_t i = 0; i < sprite.Points.size() && i < kMostListItems; ++i) {
            const engVector p = m_vFieldOrigin + sprite.Points[i];
            RenderFilledCircle(p.x, p.y, 3.0f, kIntersecRaysPointColour, 10);
            // The first point has no predecessor, so n points are joined by n - 1 straight lines;
            // these show the control points, not the curve.
            if (i == 0) continue;
            const engVector q = m_vFieldOrigin + sprite.Points[i - 1];
            RenderThickLine(q.x, q.y, p.x, p.y, kIntersecRaysPointColour, 3.0f, 150.0f);
        }
    }
}

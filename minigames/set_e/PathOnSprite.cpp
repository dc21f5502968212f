/*
 * Runs a tracing puzzle in which the pen sprite is moved to the pointer and tested each frame
 * against the track's pixels and a list of points. InitFromDescription sorts the sprite records
 * into pen, track and two point lists, and Update then drives the state from waiting to tracing,
 * and on to complete or failed. The touched flags are the shared state: the hit tests set them,
 * the win test, emitters and debug dots read them, and ClearTouches wipes them on a miss, failure
 * or reset.
 */
#include "minigames/set_e/PathOnSprite.h"

#include <algorithm>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kPathOnSpriteHintOff = 0;
constexpr int kPathOnSpriteNoCursor = -1;
constexpr float kPathOnSpriteAlphaThreshold = 0.5f;
constexpr float kPathOnSpriteDotRadius = 3.0f;
constexpr int kPathOnSpriteDotSegments = 10;
constexpr uint32_t kPathOnSpriteTouchedCheckpoint = 0xFF000000u, kPathOnSpriteCheckpoint = 0xFF404680u;
constexpr uint32_t kPathOnSpriteTouchedEffect = 0xFF404680u, kPathOnSpriteEffect = 0xFFFF0000u;

// Orders by x and then by y, so (3,9) comes before (4,1), and (4,1) before (4,2). The binary
// search relies on this order, which a NaN coordinate would break; the coordinates go through
// Finite before they get here.
bool PathOnSpritePointBefore(const engVector& a, const engVector& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Inserts the record in point order unless a record of the same point is there already.
template <class Record>
void PathOnSpriteInsert(std::vector<Record>& records, Record record) {
    // The search gives the first record that is not before the new point, so an equal point can
    // stand only there. One comparison finds a duplicate, and inserting at that place keeps the
    // list sorted.
    auto at = std::lower_bound(records.begin(), records.end(), record.point,
                               [](const Record& r, const engVector& p) { return PathOnSpritePointBefore(r.point, p); });
    // The first record wins: a later effect point at the same place is dropped together with its
    // particle name.
    if (at != records.end() && at->point == record.point) return;
    records.insert(at, std::move(record));
}

// The cast gives null for a null control and for one that is not a button, so both are ignored.
void PathOnSpriteClickControl(CBaseGui* control) {
    if (auto* button = dynamic_cast<CButton*>(control)) button->OnClick();
}
}  // namespace

CPathOnSprite::~CPathOnSprite() {
    DestroyEmitters();
    SetHintButtonState(kPathOnSpriteHintOff);
}

bool CPathOnSprite::Init() { return TemplateGameInit(*this); }

bool CPathOnSprite::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The handles keep their old values afterwards, so the records must be thrown away next, as both
// callers do.
void CPathOnSprite::DestroyEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    for (TPathEffectPoint& point : m_EffectPoints)
        if (particles && point.emitter >= 0) particles->DestroyEmitter(point.emitter);
}

bool CPathOnSprite::InitFromDescription(const std::string& fileName) {
    // This has to come before the lists are cleared, because the emitter handles live in the
    // effect point records.
    DestroyEmitters();
    m_Checkpoints.clear();
    m_EffectPoints.clear();
    m_pPenSprite = m_pTrack = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // At most 4096 checkpoints and effect points, a bound far above any track (each insert walks the
    // set).
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        switch (sprite.mutex) {
            case kTrack:
                m_pTrack = &sprite;
                if (!sprite.error_dialog.empty()) FindDialogOnce(m_pResetControl, sprite.error_dialog, CallListenerReset);
                break;
            case kPen: m_pPenSprite = &sprite; break;
            case kCheckpoints:
                for (const engVector& point : sprite.Points)
                    if (m_Checkpoints.size() < kMostListItems)
                        PathOnSpriteInsert(m_Checkpoints, TPathCheckpoint{{Finite(point.x), Finite(point.y)}});
                break;
            case kEffectPoints:
                // Points and particle names are paired by place and the surplus of the longer list
                // is ignored: three points with two names give two effect points.
                for (size_t i = 0; i < sprite.Points.size() && i < sprite.strings.size(); ++i)
                    if (m_EffectPoints.size() < kMostListItems)
                        PathOnSpriteInsert(m_EffectPoints,
                                           TPathEffectPoint{{Finite(sprite.Points[i].x), Finite(sprite.Points[i].y)},
                                                            sprite.strings[i]});
                break;
            default: break;
        }
    }
    // With only one of the two missing the state is kWaiting, but Update returns before its switch
    // in either case.
    m_nState = !m_pPenSprite && !m_pTrack ? kComplete : kWaiting;
    StampGate();
    return read;
}

void CPathOnSprite::Reset() {
    if (!m_pPenSprite || !m_pTrack) return;
    SetSpriteImage(m_pPenSprite, kImageIdle);
    SetSpriteImage(m_pTrack, kImageIdle);
    // The timer only grows while the state is kFailed, so without this the next failure would
    // restart too early.
    m_fFailTimer = 0.0f;
    m_nState = kWaiting;
    ClearTouches();
}

// ---- the pen, the track and the points ----

void CPathOnSprite::RenderHitImages() const {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // A sprite without pictures of its own shows no mask either.
        if (!ShownSpriteImage(&sprite)) continue;
        if (Sprite* image = GetHitImage(&sprite)) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
    }
}

Sprite* CPathOnSprite::GetHitImage(const TSpriteStates* sprite) const {
    if (!sprite) return nullptr;
    // A named mask is returned even when its pointer is null, with no fall back to the shown
    // image. PenOnTrack then reports no overlap.
    if (!sprite->mask_spt.empty()) return sprite->m_pMaskSprite;
    return ShownSpriteImage(sprite);
}

// Null pen or track sprites are harmless here: GetHitImage returns null for them and the test
// stops before it reads their positions.
bool CPathOnSprite::PenOnTrack() {
    Sprite* pen = GetHitImage(m_pPenSprite);
    Sprite* track = GetHitImage(m_pTrack);
    return pen && track &&
           TestSpritesPixelOverlap(pen, m_pPenSprite->position.x, m_pPenSprite->position.y, track,
                                   m_pTrack->position.x, m_pTrack->position.y, 0.0f, kPathOnSpriteAlphaThreshold, 0);
}

// The search stops at the first covered point in list order, touched or not. With points (10,5)
// and (12,5) both under the pen, only (10,5) is marked; (12,5) gets its mark once the pen covers
// it without the other.
bool CPathOnSprite::TouchCheckpoint() {
    for (TPathCheckpoint& checkpoint : m_Checkpoints)
        if (HitTestSprite(checkpoint.point, m_pPenSprite, nullptr)) {
            checkpoint.touched = true;
            return true;
        }
    return false;
}

bool CPathOnSprite::TouchEffectPoint() {
    for (TPathEffectPoint& point : m_EffectPoints)
        if (HitTestSprite(point.point, m_pPenSprite, nullptr)) {
            point.touched = true;
            return true;
        }
    return false;
}

// An empty list would count as all touched, but tracing starts only after TouchCheckpoint has
// found a point, so a game without checkpoints is not won this way.
bool CPathOnSprite::AllCheckpointsTouched() const {
    return std::all_of(m_Checkpoints.begin(), m_Checkpoints.end(), [](const TPathCheckpoint& c) { return c.touched; });
}

void CPathOnSprite::ClearTouches() {
    for (TPathCheckpoint& checkpoint : m_Checkpoints) checkpoint.touched = false;
    for (TPathEffectPoint& point : m_EffectPoints) point.touched = false;
}

// Runs before the state switch in Update, so a point touched in this frame gets its emitter in the
// next one.
void CPathOnSprite::StepEffectPoints(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TPathEffectPoint& point : m_EffectPoints) {
        if (!point.touched) continue;
        // Emitters are made on first touch and kept through a reset for reuse. A failed creation
        // leaves the handle negative and is tried again next frame.
        if (point.emitter < 0) point.emitter = particles->CreateEmitter(point.particle);
        if (point.emitter < 0) continue;
        if (!particles->IsWorking(point.emitter)) particles->StartEmitter(point.emitter);
        particles->SetEmitterPosition(point.emitter, point.point.x, point.point.y, true);
        particles->UpdateEmitter(point.emitter, dt);
    }
}

void CPathOnSprite::Restart() {
    // The control's click alone resets nothing: it is clicked once for the failure and the game
    // resets itself at the same time, so the restart never repeats.
    PathOnSpriteClickControl(m_pResetControl);
    Reset();
}

// ---- the frame ----

void CPathOnSprite::Update(float dt) {
    if (!InputAllowed(kInputGateMs + 1)) return;
    m_nCursorKind = kPathOnSpriteNoCursor;
    SetGameCursor(kPathOnSpriteNoCursor);
    if (!m_pPenSprite || !m_pTrack) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    // The pen must be moved first, since the overlap and point tests below read its position.
    m_pPenSprite->position = pointer.at;
    const bool onTrack = PenOnTrack();
    StepEffectPoints(dt);
    switch (m_nState) {
        case kWaiting:
            // The checkpoint is marked even when the pen is off the track, but the other branch
            // then clears it. When a press follows, the mark stays, so the starting checkpoint
            // counts towards the win.
            if (TouchCheckpoint() && onTrack) {
                SetSpriteImage(m_pTrack, kImageOnCheckpoint);
                if (pointer.pressed) {
                    KeepDataSoundPlaying(m_pPenSprite->press_sound, "m_pPenSprite->m_srPressSound.c_str()");
                    m_nState = kTracing;
                    SetSpriteImage(m_pTrack, kImageTracing);
                }
            } else {
                SetSpriteImage(m_pTrack, kImageIdle);
                ClearTouches();
            }
            break;
        case kTracing:
            // Failure is tested before the points, so a checkpoint covered in the very frame the
            // pen leaves the track does not count.
            if (!pointer.held || !onTrack) {
                ClearTouches();
                SetSpriteImage(m_pTrack, kImageFailed);
                m_nState = kFailed;
                break;
            }
            TouchCheckpoint();
            TouchEffectPoint();
            if (AllCheckpointsTouched()) {
                // The win is only noted here; completeFlag is raised by the kComplete case on the
                // next update that gets through.
                m_nState = kComplete;
                return;
            }
            break;
        case kFailed:
            m_fFailTimer += dt;
            // The comparison is strict: with a period of 1.5 and steps of 0.5 the sum reaches 1.5
            // on the third frame and the restart comes on the fourth.
            if (m_fFailTimer > Finite(words.time_spawn_period)) Restart();
            break;
        case kComplete: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CPathOnSprite::Render() {
    if (words.debug_info && GetGuiHost().CheatMode() && GetGuiHost().ShowHitMasks())
        RenderHitImages();
    else
        RenderAllSpriteImages(*this);
    IParticleService* particles = GetMediaServices().particles;
    // An emitter outlives its touch, so the flag decides whether it is drawn; clearing the touches
    // hides it at once.
    for (const TPathEffectPoint& point : m_EffectPoints)
        if (particles && point.touched && point.emitter >= 0) particles->RenderEmitter(point.emitter);
    if (!words.debug_info) return;
    for (const TPathCheckpoint& checkpoint : m_Checkpoints)
        RenderFilledCircle(checkpoint.point.x, checkpoint.point.y, kPathOnSpriteDotRadius,
                           checkpoint.touched ? kPathOnSpriteTouchedCheckpoint : kPathOnSpriteCheckpoint,
                           kPathOnSpriteDotSegments);
    for (const TPathEffectPoint& point : m_EffectPoints)
        RenderFilledCircle(point.point.x, point.point.y, kPathOnSpriteDotRadius,
                           point.touched ? kPathOnSpriteTouchedEffect : kPathOnSpriteEffect, kPathOnSpriteDotSegments);
}

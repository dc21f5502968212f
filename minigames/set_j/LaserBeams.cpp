/*
 * Runs a puzzle in which the player carries and turns mirrors and splitters, then fires a beam
 * that has to light every target. Update is a state machine: waiting accepts a pick-up or the fire
 * button, carrying ends in Drop, running advances the beams until EndTest judges them, and a pause
 * leads back to waiting through StopBeams. Beam and sprite positions are relative to
 * m_vFieldOrigin, while the pointer, m_rcField and the emitters use screen coordinates. m_Beams
 * holds the emitter handles, so it is emptied through DestroyBeamEmitters.
 */
#include "minigames/set_j/LaserBeams.h"

#include <cmath>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kLaserLeftButton = 1;
constexpr float kLaserEighth = 0.7853982f;
constexpr float kLaserPi = 3.1415927f;
constexpr float kLaserQuarter = 1.5707964f;
// 135 and 225 degrees: the two differences between beam and mirror angle that give a right-angle
// turn in StepBeam.
constexpr float kLaserBackTurn = 2.3561945f, kLaserOnTurn = 3.926991f;
// A piece put down this near another sprite's place goes back.
constexpr float kLaserCellTaken = 10.0f;

// Wraps a copy and returns it. StepBeam needs a difference of -135 degrees to come back as 225.
float LaserWrapped(float angle) {
    WrapAngle(angle);
    return angle;
}

Sprite* LaserShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}
}  // namespace

CLaser::~CLaser() {
    SetHintButtonState(0);
    DestroyBeamEmitters();
}

bool CLaser::Init() { return TemplateGameInit(*this); }

bool CLaser::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CLaser::DestroyBeamEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    // A negative emitter means the beam has none; the others are released before their handles are
    // lost with the list.
    for (TLaserBeam& beam : m_Beams)
        if (particles && beam.emitter >= 0) particles->DestroyEmitter(beam.emitter);
    m_Beams.clear();
}

// ---- set-up ----

bool CLaser::InitFromDescription(const std::string& fileName) {
    DestroyBeamEmitters();
    m_pDragObject = m_pLaserSpt = m_pOverSpt = nullptr;
    m_nState = kWaiting;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The source is remembered for firing; every other sprite with a mutex gets its angle from
    // eighth turns, so a first_angle of 3 means 135 degrees.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kSource)
            m_pLaserSpt = &sprite;
        else if (sprite.mutex != 0)
            sprite.m_fAngle = LaserWrapped(static_cast<float>(sprite.first_angle) * kLaserEighth);
    }
    // The field needs exactly two corner points; with any other number m_rcField keeps its
    // previous value.
    if (words.points.size() == 2) {
        const engVector a = m_vFieldOrigin + words.points[0], b = m_vFieldOrigin + words.points[1];
        m_rcField.Set(a.x, a.y, b.x, b.y);
    }
    StampGate();
    FindDialogOnce(m_pFailDialog, words.steam_def_anim, nullptr);
    return read;
}

void CLaser::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        if (sprite.mutex == 0) continue;
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kLaserEighth;
    }
    StopBeams();
    m_pDragObject = nullptr;
}

// ---- rules ----

bool CLaser::AllTargetsLit() const {
    // A target's hit image is the only record that it was lit, and with no targets at all the
    // answer is true.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTarget && sprite.m_nImage != kImageHit) return false;
    return true;
}

void CLaser::StopBeams() {
    // Putting the images back also unlights the targets; positions and angles stay as the player
    // set them.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kImageNormal);
    DestroyBeamEmitters();
    m_nState = kWaiting;
}

void CLaser::StartBeam(TLaserBeam& beam, TSpriteStates& source) {
    IParticleService* particles = GetMediaServices().particles;
    beam.emitter = particles && !source.particle_fx.empty() ? particles->CreateEmitter(source.particle_fx) : -1;
    beam.source = &source;
    beam.position = source.m_vStartPosition;
    beam.angle = LaserWrapped(static_cast<float>(source.angles) * kLaserEighth);
    beam.direction = {std::cos(beam.angle), std::sin(beam.angle)};
    beam.lastHit = nullptr;
    beam.finished = false;
    beam.vertices.clear();
    beam.AddVertex(beam.position);
}

// ---- the frame ----

void CLaser::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    SetCursorFromSprite(hit);
    if (hit && hit->mutex != 0 && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (m_pOverSpt && m_pOverSpt != hit && m_pOverSpt->m_nImage < kImageHit) SetSpriteImage(m_pOverSpt, kImageNormal);
    m_pOverSpt = hit;
    const bool pressed = host.KeyWentDown(kLaserLeftButton);
    switch (m_nState) {
        case kWaiting:
            if (!hit || hit->mutex == 0 || !pressed) break;
            if (hit->mutex == kFire) {
                if (m_pLaserSpt) {
                    TLaserBeam beam;
                    StartBeam(beam, *m_pLaserSpt);
                    if (IParticleService* particles = GetMediaServices().particles; particles && beam.emitter >= 0)
                        particles->StartEmitter(beam.emitter);
                    m_Beams.push_back(beam);
                }
                SetSpriteImage(hit, kImageHit);
                m_nState = kRunning;
                PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            } else if (hit->mutex == kSplitter || hit->mutex == kMirror) {
                m_nState = kCarrying;
                m_pDragObject = hit;
                // The offset also takes in the field origin, so subtracting it from a later
                // pointer gives a field position again: pointer (300, 200) and position (250, 180)
                // give (50, 20).
                m_vGrabOffset = pointer - hit->position;
                // Kept so that Drop can tell a click from a move and can undo a move onto a taken
                // cell.
                hit->m_vStoredPoint = hit->position;
                PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            }
            break;
        case kCarrying: StepCarrying(pointer, host.KeyWentUp(kLaserLeftButton)); break;
        case kRunning:
            if (hit && hit->mutex == kFire && pressed) {
                StopBeams();
                break;
            }
            StepBeams(dt);
            // A bomb may have set the pause during StepBeams; EndTest could then replace its pause
            // time with 0.
            if (m_nState == kRunning) EndTest();
            break;
        case kPause:
            m_fPauseTimer -= dt;
            if (m_fPauseTimer < 0.0f) StopBeams();
            break;
        default: break;
    }
    StepHintButton();
}

void CLaser::StepCarrying(const engVector& pointer, bool released) {
    if (!m_pDragObject) {
        m_nState = kWaiting;
        return;
    }
    TSpriteStates& piece = *m_pDragObject;
    piece.position = pointer - m_vGrabOffset;
    if (!released) return;
    Drop(piece, pointer);
    PlayDataSound(piece.user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
    m_nState = kWaiting;
    m_pDragObject = nullptr;
    m_vGrabOffset = {};
}

void CLaser::Drop(TSpriteStates& piece, const engVector& pointer) {
    const engVector drawn = m_vFieldOrigin + piece.position;
    // A piece let go exactly where it was picked up was only clicked: inside the field it turns by
    // 45 degrees.
    if (piece.position == piece.m_vStoredPoint && m_rcField.TestPoint(drawn.x, drawn.y)) {
        piece.m_fAngle = LaserWrapped(piece.m_fAngle + kLaserEighth);
        return;
    }
    const float w = static_cast<float>(words.width_segment), h = static_cast<float>(words.height_segment);
    if (!m_rcField.TestPoint(pointer.x, pointer.y) || w == 0.0f || h == 0.0f) {
        piece.position = piece.m_vStartPosition;
        return;
    }
    const engVector grid = words.border_local_position;
    const engVector d = pointer - m_vFieldOrigin - grid;
    // Snaps to the centre of the cell under the pointer. With the origin at 0, grid (20, 20) and
    // cells of 60, pointer (160, 95) gives d (140, 75), cell (2, 1) and target (170, 110).
    const engVector target = grid + engVector{w * (std::trunc(d.x / w) + 0.5f), h * (std::trunc(d.y / h) + 0.5f)};
    for (const TSpriteStates& other : words.Sprites_Desc_States)
        if (&other != &piece && (other.position - target).Length() < kLaserCellTaken) {
            piece.position = piece.m_vStoredPoint;
            return;
        }
    piece.position = target;
}

void CLaser::StepBeams(float dt) {
    // Beams a splitter appends step in the same pass.
    for (size_t i = 0; i < m_Beams.size(); ++i) StepBeam(i, dt);
}

void CLaser::StepBeam(size_t i, float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_Beams[i].emitter >= 0) particles->UpdateEmitter(m_Beams[i].emitter, dt);
    TLaserBeam& beam = m_Beams[i];
    if (beam.finished) return;
    // A "step" below 0 runs the beam backwards; it ends where it leaves the field.
    const float speed = Finite(words.step);
    const float s = speed == 0.0f ? 1.0f : speed * dt;
    const engVector before = beam.position;
    // Only the end of the advance is tested against the sprites, so it has to stay shorter than a
    // piece for none to be skipped.
    beam.position = beam.position + beam.direction * s;
    const engVector d = m_vFieldOrigin + beam.position;
    if (!m_rcField.TestPoint(d.x, d.y)) {
        beam.finished = true;
        beam.position = before;
        return;
    }
    TSpriteStates* x = PickSpriteAt(d);
    // The beam can spend several frames over one piece; lastHit makes it react once instead of
    // turning or splitting again on each of them.
    if (x && x->mutex != 0 && x != m_pDragObject && x != beam.lastHit) {
        beam.lastHit = x;
        beam.position = x->position;
        const engVector at = m_vFieldOrigin + beam.position;
        if (particles && beam.emitter >= 0) particles->SetEmitterPosition(beam.emitter, at.x, at.y, true);
        switch (x->mutex) {
            case kWall: beam.finished = true; return;
            case kTarget:
                SetSpriteImage(x, kImageHit);
                beam.AddVertex(x->position);
                PlayDataSound(x->user_sound2, "pSptIntersect->m_srUserSound2.c_str()");
                break;
            case kBomb:
                SetSpriteImage(x, kImageHit);
                m_fPauseTimer = words.pause_time;
                m_nState = kPause;
                break;
            case kSplitter:
                SetSpriteImage(x, kImageHit);
                beam.AddVertex(x->position);
                // The reference beam may dangle after this, because Split appends to m_Beams; the
                // return keeps it from being used again. The beam itself goes straight on in the
                // next frame.
                Split(i, *x);
                return;
            case kMirror: {
                float a = beam.angle;
                const float m = x->m_fAngle;
                // The beam runs head-on against the mirror's facing and is sent straight back:
                // angles of 0 and 180 degrees give a product of -1.
                if (std::cos(m) * std::cos(a) + std::sin(m) * std::sin(a) < -0.9f) {
                    a += kLaserPi;
                } else {
                    // With the beam at 0 and the mirror at 225 degrees, e is 135 and the beam
                    // leaves at -90; with the mirror at 135, e is 225 and it leaves at 90. Any
                    // other difference ends the beam.
                    const float e = LaserWrapped(a - m);
                    if (std::fabs(e - kLaserBackTurn) < 0.1f)
                        a -= kLaserQuarter;
                    else if (std::fabs(e - kLaserOnTurn) < 0.1f)
                        a += kLaserQuarter;
                    else {
                        beam.finished = true;
                        return;
                    }
                }
                beam.angle = a;
                SetSpriteImage(x, kImageHit);
                beam.AddVertex(x->position);
                break;
            }
            default: break;
        }
        beam.angle = LaserWrapped(beam.angle);
        beam.direction = {std::cos(beam.angle), std::sin(beam.angle)};
    }
    // Two mirrors facing each other would return a beam without end; the limit on corners finishes
    // it so that EndTest can decide.
    if (beam.vertices.size() >= kMostCorners) beam.finished = true;
    const engVector head = m_vFieldOrigin + beam.position;
    if (particles && beam.emitter >= 0) particles->SetEmitterPosition(beam.emitter, head.x, head.y, true);
}

void CLaser::Split(size_t i, TSpriteStates& splitter) {
    if (m_Beams.size() >= kMostBeams) return;
    // The copy, taken before the vector grows, inherits the corners so far and lastHit, so it does
    // not split again on the same splitter.
    TLaserBeam copy = m_Beams[i];
    // Each beam needs an emitter of its own; a shared handle would be destroyed twice.
    copy.emitter = -1;
    copy.angle = LaserWrapped(copy.angle + kLaserEighth);
    copy.direction = {std::cos(copy.angle), std::sin(copy.angle)};
    IParticleService* particles = GetMediaServices().particles;
    if (m_pLaserSpt && particles && !m_pLaserSpt->particle_fx.empty())
        copy.emitter = particles->CreateEmitter(m_pLaserSpt->particle_fx);
    copy.AddVertex(splitter.position);
    if (particles && copy.emitter >= 0) particles->StartEmitter(copy.emitter);
    m_Beams.push_back(copy);
}

void CLaser::EndTest() {
    for (const TLaserBeam& beam : m_Beams)
        if (!beam.finished) return;
    // Reached only when all beams have ended; with no beams at all that is at once. On success the
    // state stays running and the beams are kept.
    completeFlag = AllTargetsLit();
    if (completeFlag) return;
    // The pause clears the beams; the mirrors and splitters stay where the player put them.
    ShowFoundDialog(m_pFailDialog);
    m_nState = kPause;
    m_fPauseTimer = 0.0f;
}

// ---- drawing and state ----

void CLaser::RenderBeam(const TLaserBeam& beam, uint32_t colour) const {
    if (beam.vertices.empty()) return;
    const engVector o = m_vFieldOrigin;
    engVector from = o + beam.position;
    // Draws from the head back through the corners, newest first: head to last corner, then corner
    // to corner down to the start.
    for (auto it = beam.vertices.rbegin(); it != beam.vertices.rend(); ++it) {
        const engVector to = o + it->second;
        RenderThickLine(from.x, from.y, to.x, to.y, colour, 0.0f, 0.0f);
        from = to;
    }
}

void CLaser::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    const auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = LaserShown(sprite);
        if (!image || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        draw(sprite);
        if (sprite.mutex != kSource) continue;
        // Beams are drawn right after the source, so sprites later in the list cover them.
        for (const TLaserBeam& beam : m_Beams) {
            RenderBeam(beam, colour);
            if (particles && beam.emitter >= 0)
                particles->RenderEmitterCapped(beam.emitter, static_cast<uint8_t>(colour >> 24));
        }
    }
    // Drawn a second time to bring the carried piece to the top.
    if (m_pDragObject) draw(*m_pDragObject);
}

std::optional<std::string> CLaser::SaveState() { return SaveSpritePositionsAndAngles(words.Sprites_Desc_States); }

bool CLaser::LoadState(const char* text) { return LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States); }

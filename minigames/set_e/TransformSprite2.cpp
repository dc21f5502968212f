/*
 * Runs a puzzle of numbered steps in which the offset, rotation and scale of one target picture
 * are brought to a solution with sliders and push controls. Each frame Update finds the sprite
 * under the pointer and runs one state: choosing the target, waiting for a press, sliding or
 * pushing. Releasing the control tests the target, and a solved one plays its effect before
 * m_nStep moves on or the game is won. The target's changing values live in m_mTransforms, keyed
 * by the address of its record, so StartTransforms has to run again whenever the records are read.
 * The sliders are then applied to the active target, which must be chosen first.
 */
#include "minigames/set_e/TransformSprite2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "gui/TextBox.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
// Transforms and slider bounds hold degrees, while m_fAngle and the drawing and turning calls take
// radians: 90 degrees becomes about 1.57.
constexpr float kTransformSprite2DegreesPerRadian = 57.295776f;
constexpr int kTransformSprite2SliderIds[] = {14, 15, 12, 16};
constexpr int kTransformSprite2ClipFloats = 4;

float TransformSprite2Radians(float degrees) { return degrees / kTransformSprite2DegreesPerRadian; }

// An alternative solution: "XxY | XxY | XxY" (position, rotation in the second's y, scales).
bool TransformSprite2Alternative(const std::string& text, engVector out[3]) {
    // For example "120x80 | 0x45 | 1x1.5" gives position (120, 80), rotation 45 and scales 1 and
    // 1.5. Parts after the third are ignored; with fewer than three the text is refused and "out"
    // is left alone.
    std::vector<std::string> pieces;
    SplitString(pieces, text, "|");
    if (pieces.size() < 3) return false;
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> numbers;
        SplitString(numbers, TrimWhiteSpace(pieces[static_cast<size_t>(i)]), "x");
        out[i] = {SetTemplateGame::NumberOf(SetTemplateGame::TextAt(numbers, 0)),
                  SetTemplateGame::NumberOf(SetTemplateGame::TextAt(numbers, 1))};
    }
    return true;
}
}  // namespace

CTransformSprite_2::CTransformSprite_2() = default;

// The emitters are reached through the records, so they go while the records still exist. A
// looping move sound has to be stopped here too, as a drag may be under way.
CTransformSprite_2::~CTransformSprite_2() {
    DestroyRecordParticleEmitters(*this);
    StopMoveSound();
    SetHintButtonState(0);
}

bool CTransformSprite_2::Init() { return TemplateGameInit(*this); }

bool CTransformSprite_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Null for a null sprite and for a sprite that is not a target, since StartTransforms gives
// entries to kTarget records only. Callers use that null as their test for "nothing to transform".
CTransformSprite_2::Transform* CTransformSprite_2::TransformOf(const TSpriteStates* sprite) {
    auto found = m_mTransforms.find(sprite);
    return found == m_mTransforms.end() ? nullptr : &found->second;
}

// The keys are addresses of elements of Sprites_Desc_States, so they hold only while that vector
// is not refilled or moved.
void CTransformSprite_2::StartTransforms() {
    m_mTransforms.clear();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTarget) continue;
        // A positive "speed" is the target's starting scale on both axes, so 0.5 starts it at half
        // size; zero or a negative value gives 1.
        const float s = Finite(sprite.speed) > 0.0f ? Finite(sprite.speed) : 1.0f;
        m_mTransforms[&sprite] = Transform{0.0f, 0.0f, 0.0f, s, s};
    }
}

// Brings the active target into line with where the controls stand now. Without an active target
// that has a transform it changes nothing.
void CTransformSprite_2::SetTargetFromSliders() {
    for (const int id : kTransformSprite2SliderIds) SetTargetFromSlider(GetSpriteById(id));
}

bool CTransformSprite_2::InitFromDescription(const std::string& fileName) {
    // These point into the records about to be replaced, so they are cleared before the read.
    m_pActiveObject = m_pDragObject = m_pHovered = nullptr;
    // The records are read anew: the emitters of the old ones go first.
    DestroyRecordParticleEmitters(*this);
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The box is made once and kept; a later call with a box already present leaves its style,
    // font and size as they were.
    if (!m_pTextBox && !words.words.empty()) {
        m_pTextBox = std::make_unique<CTextBox>();
        m_pTextBox->SetStyle(words.back_counter_check_spt1);
        m_pTextBox->SetFont(words.words);
        const int width = static_cast<int>(Finite(words.fire_position.x));
        const int height = static_cast<int>(Finite(words.fire_position.y));
        m_pTextBox->layoutBounds.right = m_pTextBox->bounds.right = width;
        m_pTextBox->layoutBounds.bottom = m_pTextBox->bounds.bottom = height;
        m_pTextBox->SetPosition(Finite(words.arroy_pos.x), Finite(words.arroy_pos.y));
    }
    StartTransforms();
    Reset();
    if (!m_pActiveObject) m_pActiveObject = GetSpriteById(m_nStep);
    SetTargetFromSliders();
    // The set-up above runs whether or not the read succeeded; the result is only passed on to the
    // caller.
    return read;
}

// A move sound held when the reset comes keeps looping until the next release stops it.
void CTransformSprite_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = 0.0f;
        sprite.brush = 0;
        SetSpriteImage(&sprite, kImageNormal);
    }
    StartTransforms();
    m_fSolvedTimer = 0.0f;
    m_pDragObject = nullptr;
    m_nState = kChoose;
    // Steps count from 1, and the target of a step is the sprite whose "id" equals the step
    // number.
    m_nStep = 1;
    m_pActiveObject = GetSpriteById(m_nStep);
    // Comes last because it needs both the sliders back at their starting places and the active
    // target already chosen.
    SetTargetFromSliders();
}

// ---- the transform ----

void CTransformSprite_2::SetTargetFromSlider(const TSpriteStates* slider) {
    Transform* t = TransformOf(m_pActiveObject);
    // A bound of exactly 0 counts as not given, so a slider with either bound at 0 leaves the
    // target unchanged.
    if (!t || !slider || slider->min_height == 0.0f || slider->max_height == 0.0f) return;
    const float min = Finite(slider->min_height), max = Finite(slider->max_height);
    // A slider of equal bounds has no range to map: it changes nothing.
    if (max == min) return;
    const float value =
        slider->dialog == "vertical" ? slider->position.y : slider->m_fAngle * kTransformSprite2DegreesPerRadian;
    // The slider's place becomes a percentage of its own range, then the same percentage of the
    // target's range. With bounds 100 and 300, a vertical slider at 150 gives 25; a scale range of
    // 0.5 to 1.5 then yields 0.75.
    const float p = (value - min) * 100.0f / (max - min);
    int point = -1;
    float* field = nullptr;
    // The slider's role picks both the field to write and the entry of the target's "Points"
    // holding its range. The vertical offset uses entry 10 because entries 4 to 9 hold the
    // solution and its tolerances.
    switch (slider->mutex) {
        case kOffsetX: point = 0, field = &t->x; break;
        case kRotation: point = 1, field = &t->rotation; break;
        case kScaleX: point = 2, field = &t->scaleX; break;
        case kScaleY: point = 3, field = &t->scaleY; break;
        case kOffsetY: point = 10, field = &t->y; break;
        default: return;
    }
    const std::vector<engVector>& points = m_pActiveObject->Points;
    if (static_cast<size_t>(point) >= points.size()) return;
    // The first number belongs to the slider's min_height end and may be the larger one, which
    // reverses the direction.
    const float lo = Finite(points[static_cast<size_t>(point)].x), hi = Finite(points[static_cast<size_t>(point)].y);
    *field = Finite(lo + p * (hi - lo) / 100.0f, *field);
}

// The amount is the frame's time, so max_height is the change of scale per unit of time and
// icon_position the change of offset.
void CTransformSprite_2::ApplyPushControl(const TSpriteStates& control, float amount) {
    Transform* t = TransformOf(m_pActiveObject);
    // Entry 10 is read below, so a shorter list switches the control off altogether.
    if (!t || m_pActiveObject->Points.size() < 11) return;
    const std::vector<engVector>& points = m_pActiveObject->Points;
    // The limits may come in either order and are themselves excluded. A step that would reach or
    // pass one is dropped whole, not cut short: with limits 0.5 and 2, a scale of 1.95 plus 0.1
    // stays at 1.95.
    auto between = [](float v, const engVector& range) {
        return v > std::min(range.x, range.y) && v < std::max(range.x, range.y);
    };
    const float d = amount * Finite(control.max_height);
    if (between(t->scaleX + d, points[2])) t->scaleX += d;
    if (between(t->scaleY + d, points[2])) t->scaleY += d;
    // The offset is tested with the field origin added: with the origin at 100 and limits 150 and
    // 300, it may lie between 50 and 200.
    const float x = t->x + amount * Finite(control.icon_position.x);
    if (between(m_vFieldOrigin.x + x, points[0])) t->x = x;
    const float y = t->y + amount * Finite(control.icon_position.y);
    if (between(m_vFieldOrigin.y + y, points[10])) t->y = y;
}

bool CTransformSprite_2::RotationMatches(float solution, float rotation, float tolerance) {
    return TargetRotationReached(solution, rotation, tolerance);
}

bool CTransformSprite_2::SolutionMatches(const Transform& t, const engVector& position, float rotation,
                                         const engVector& scales, const std::vector<engVector>& points) const {
    // The caller must have checked that "points" has ten entries. Entry 7 is the position
    // tolerance, entry 8 the rotation's (in y) and entry 9 the scales'. A position difference
    // equal to the tolerance still passes: origin 100 plus offset 47 against a solution of 150
    // needs a tolerance of at least 3.
    const engVector& tolerance = points[7];
    const bool at = std::fabs(position.x - (m_vFieldOrigin.x + t.x)) <= tolerance.x &&
                    std::fabs(position.y - (m_vFieldOrigin.y + t.y)) <= tolerance.y;
    return at && RotationMatches(rotation, t.rotation, points[8].y) && std::fabs(scales.x - t.scaleX) <= points[9].x &&
           std::fabs(scales.y - t.scaleY) <= points[9].y;
}

bool CTransformSprite_2::IsTargetSolved(const TSpriteStates& target) {
    const Transform* t = TransformOf(&target);
    const std::vector<engVector>& points = target.Points;
    // Ten entries are needed even when "strings" supplies the solutions, because the tolerances
    // are still taken from entries 7 to 9.
    if (!t || points.size() < 10) return false;
    // Entries 4 to 6 are the solution only when there are no alternatives; once "strings" has
    // items, one of those must match instead.
    if (target.strings.empty()) return SolutionMatches(*t, points[4], points[5].y, points[6], points);
    for (const std::string& text : target.strings) {
        engVector alternative[3];
        if (TransformSprite2Alternative(text, alternative) &&
            SolutionMatches(*t, alternative[0], alternative[1].y, alternative[2], points))
            return true;
    }
    return false;
}

bool CTransformSprite_2::IsLastStep() {
    // More than a query: it also sets the angle of every sprite to zero. StepSolvedEffect relies
    // on this order, since the next target is then set from turning sliders that are back at 0,
    // while vertical sliders keep their place.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_fAngle = 0.0f;
    return static_cast<int>(Finite(words.step)) == m_nStep;
}

void CTransformSprite_2::UpdateProximitySprites() {
    if (!m_pActiveObject) return;
    // The reach is the length of the position tolerance taken as a vector, so a tolerance of (3,
    // 4) gives 5. Without that entry it is 0 and no point counts as near.
    const float reach = m_pActiveObject->Points.size() > 7 ? m_pActiveObject->Points[7].Length() : 0.0f;
    const engVector at = AbsolutePosition(words.Sprites_Desc_States, *m_pActiveObject);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kProximity) continue;
        for (const engVector& point : sprite.Points)
            SetSpriteImage(&sprite, (point - at).Length() < reach ? kImageWorking : kImageNormal);
    }
}

TSpriteStates* CTransformSprite_2::FindSpriteAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Goes from the last record to the first, so that of two overlapping sprites in one drawing
    // pass the one drawn later, on top, is found.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0) continue;
        engVector p = point;
        // mend: both turns go about the sprite as it is drawn (field origin plus "position"): as
        // written the target's turn goes about its "position" alone, one origin away from the
        // pointer's frame, and a turned target could not be clicked where it is drawn.
        const engVector centre = m_vFieldOrigin + sprite.position;
        if (const Transform* t = sprite.mutex == kTarget ? TransformOf(&sprite) : nullptr) {
            // The pointer is carried back into the unturned, unscaled picture instead of
            // transforming the picture. The turn is undone first because the scales run along the
            // picture's own axes.
            p = RotatePoint(centre, p, -TransformSprite2Radians(t->rotation));
            const engVector d = p - centre;
            // At a scale of 2, a point 40 units right of the centre is tested at 20. A zero scale
            // skips the division.
            p = centre + engVector{t->scaleX != 0.0f ? d.x / t->scaleX : d.x, t->scaleY != 0.0f ? d.y / t->scaleY : d.y};
        }
        if (!sprite.m_vImages[TSpriteStates::kStatesList].empty()) p = RotatePoint(centre, p, -sprite.m_fAngle);
        if (HitTestSprite(p, &sprite, nullptr)) return &sprite;
    }
    return nullptr;
}

// ---- the frame ----

void CTransformSprite_2::Update(float dt) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* found = FindSpriteAt(mouse);
    StepHover(found);
    UpdateProximitySprites();
    // One state runs per frame, so a target chosen in kChoose can first take a press in the next
    // frame. While no sprite has the id of the step, the game stays in kChoose.
    switch (m_nState) {
        case kChoose:
            if (!m_pActiveObject) m_pActiveObject = GetSpriteById(m_nStep);
            if (m_pActiveObject) m_nState = kWaiting;
            break;
        case kWaiting: StepWaiting(found, mouse, host.KeyWentDown(kLeftButton)); break;
        case kSliding: StepSliding(mouse, host.KeyWentUp(kLeftButton)); break;
        case kPushing:
            if (!m_pDragObject) return;
            StepPushing(dt, host.KeyWentUp(kLeftButton));
            break;
        case kSolvedEffect: StepSolvedEffect(dt); break;
        case kWon:
            // The flag also makes the win sound play once, though this state is entered again in
            // later frames.
            if (!completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
    // Has to follow the switch: StepSliding measures the pointer's movement against the value of
    // the frame before.
    m_vLastMouse = mouse;
    // A reset, or the pointer leaving the target, puts it back to kImageNormal; the active target
    // is raised from there to its working look.
    if (m_pActiveObject && m_pActiveObject->m_nImage == kImageNormal) SetSpriteImage(m_pActiveObject, kImageWorking);
}

void CTransformSprite_2::StepHover(TSpriteStates* found) {
    if (IsSlider(found) && !m_pActiveObject) found = nullptr;
    SetCursorFromSprite(found);
    // Relies on the order of the image numbers: a sprite already at kImageHover or above keeps its
    // look, so hovering does not wipe out a working or solved one.
    if (found && found->mutex != 0 && found->m_nImage < kImageHover) SetSpriteImage(found, kImageHover);
    if (m_pHovered && m_pHovered != found && m_pHovered->m_nImage < kImageWorking) SetSpriteImage(m_pHovered, kImageNormal);
    m_pHovered = found;
}

void CTransformSprite_2::StepWaiting(TSpriteStates* found, const engVector& mouse, bool pressed) {
    if (!found || !pressed || !(IsSlider(found) || found->mutex == kPush)) return;
    m_pDragObject = found;
    if (!m_pActiveObject) return;
    if (ISoundService* sounds = GetMediaServices().sound;
        sounds && !found->press_sound.empty() && !sounds->IsPlayingName(found->press_sound))
        PlayDataSound(found->press_sound, "m_pDragObject->m_srPressSound.c_str()");
    if (IsSlider(found)) {
        m_nState = kSliding;
        // Remembers where the slider was gripped so that it does not jump to the pointer. Pressed
        // at y 210 with the slider at 200, the grip is 10, and moving to 230 puts the slider at
        // 220.
        m_vGrab = mouse - found->position;
    } else {
        m_nState = kPushing;
    }
}

// Runs in every frame of a drag or push, so the solved look can come and go; only the test in
// Release ends the step.
void CTransformSprite_2::ShowTargetLook() {
    if (m_pActiveObject) SetSpriteImage(m_pActiveObject, IsTargetSolved(*m_pActiveObject) ? kImageSolved : kImageWorking);
}

void CTransformSprite_2::StepSliding(const engVector& mouse, bool released) {
    if (!m_pDragObject) {
        m_nState = kChoose;
        return;
    }
    TSpriteStates& slider = *m_pDragObject;
    // The held handle stops the loop from being started again each frame; StopMoveSound clears it
    // for the next drag.
    if (!m_MoveSound && !slider.move_sound.empty())
        if (ISoundService* sounds = GetMediaServices().sound) m_MoveSound = sounds->Play(slider.move_sound, true, "");
    const float a = Finite(slider.min_height), b = Finite(slider.max_height);
    // The bounds may be given in either order, while std::clamp needs the lower one first.
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (mouse != m_vLastMouse) {
        if (slider.dialog == "vertical") {
            slider.position.y = std::clamp(mouse.y - m_vGrab.y, lo, hi);
        } else {
            // A slider that is not vertical turns by the angle the pointer has moved since the
            // last frame. Its bounds are in degrees, so -90 and 90 hold m_fAngle within about 1.57
            // either way.
            const float turned = slider.m_fAngle + GetDragAngleDelta(m_vFieldOrigin, &slider, mouse, m_vLastMouse);
            slider.m_fAngle = std::clamp(Finite(turned), TransformSprite2Radians(lo), TransformSprite2Radians(hi));
        }
    }
    // Done before the release is looked at, so that the last movement counts in the solved test.
    SetTargetFromSlider(&slider);
    ShowTargetLook();
    if (!released) return;
    SetSpriteImage(&slider, kImageNormal);
    NormalizeAngleRounded(slider.m_fAngle);
    m_vGrab = {};
    // Must be set before Release, which replaces it with kSolvedEffect when the target is solved;
    // the other way round the solved step would be lost.
    m_nState = kChoose;
    Release(slider);
    StopMoveSound();
}

void CTransformSprite_2::StepPushing(float dt, bool released) {
    // A negative frame time counts as 0, so a push cannot run backwards.
    ApplyPushControl(*m_pDragObject, std::max(0.0f, dt));
    ShowTargetLook();
    if (!released) return;
    m_nState = kChoose;
    // The image is put back before Release, because Release clears m_pDragObject.
    SetSpriteImage(m_pDragObject, kImageNormal);
    Release(*m_pDragObject);
    StopMoveSound();
}

void CTransformSprite_2::Release(const TSpriteStates& control) {
    if (m_pActiveObject && IsTargetSolved(*m_pActiveObject)) {
        PlayDataSound(m_pActiveObject->user_sound1, "m_pActiveObject->m_srUserSound1.c_str()");
        if (IParticleService* particles = GetMediaServices().particles) {
            // A negative handle means no emitter yet. One is created at the first need and the
            // same one is started again later.
            if (m_pActiveObject->particleFxEmitter < 0 && !m_pActiveObject->particle_fx.empty())
                m_pActiveObject->particleFxEmitter = particles->CreateEmitter(m_pActiveObject->particle_fx);
            if (m_pActiveObject->particleFxEmitter >= 0) particles->StartEmitter(m_pActiveObject->particleFxEmitter);
        }
        m_nState = kSolvedEffect;
    } else {
        PlayDataSound(control.user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
    }
    m_pDragObject = nullptr;
}

void CTransformSprite_2::StepSolvedEffect(float dt) {
    m_fSolvedTimer += dt;
    if (m_pActiveObject && m_pActiveObject->particleFxEmitter >= 0)
        if (IParticleService* particles = GetMediaServices().particles;
            particles && particles->IsWorking(m_pActiveObject->particleFxEmitter)) {
            particles->UpdateEmitter(m_pActiveObject->particleFxEmitter, dt);
            const engVector at = m_vFieldOrigin + m_pActiveObject->position + m_pActiveObject->particle_fx_delta;
            particles->SetEmitterPosition(m_pActiveObject->particleFxEmitter, at.x, at.y, true);
        }
    // The wait must be exceeded, not just reached. The emitter is moved on above, so it gets its
    // update in this last frame too.
    if (m_fSolvedTimer <= SpeedOf(words.wait_demo_step)) return;
    m_fSolvedTimer = 0.0f;
    m_pActiveObject = nullptr;
    m_nState = kChoose;
    if (IsLastStep()) {
        m_nState = kWon;
        return;
    }
    // Heard between steps, and not started over while it still plays. The last step returns above
    // and leaves the sound to the kWon state.
    if (ISoundService* sounds = GetMediaServices().sound;
        sounds && !words.sound_win.empty() && !sounds->IsPlayingName(words.sound_win))
        PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    ++m_nStep;
    m_pActiveObject = GetSpriteById(m_nStep);
    // The new target does not start from neutral values: it takes over what the sliders show at
    // this moment.
    SetTargetFromSliders();
}

void CTransformSprite_2::StopMoveSound() {
    if (m_MoveSound)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_MoveSound.get());
    // Dropped even when there is no sound service, so that a later drag can start its sound.
    m_MoveSound = nullptr;
}

// ---- drawing ----

void CTransformSprite_2::DrawLabel(const TSpriteStates& sprite) {
    if (!(sprite.velocity_angle > 0.0f) || !m_pTextBox || sprite.dialog.empty()) return;
    const Localization& texts = GetLocalization();
    // The text is looked up twice: "dialog" names an entry whose content is itself the key of the
    // text to show.
    const std::string token = ToNarrow(texts.GetText(sprite.dialog.c_str()));
    m_pTextBox->SetPosition(Finite(sprite.position.x), Finite(sprite.position.y));
    m_pTextBox->SetText(texts.GetText(token.c_str()));
    // One box serves all labels, so font and scale are set anew for each: the font from
    // error_dialog, the scale from max_height.
    m_pTextBox->SetFont(sprite.error_dialog);
    m_pTextBox->SetScale(Finite(sprite.max_height, 1.0f));
    m_pTextBox->Render();
}

void CTransformSprite_2::DrawPass(bool up) {
    const uint32_t colour = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Each sprite belongs to one pass: Render draws those without render_up, RenderInterface
        // those with it.
        if (sprite.render_up != up) continue;
        DrawLabel(sprite);
        // The clip stays on for the sprites that follow until a kClipEnd sprite of the same pass,
        // so the order of the records matters. It needs exactly four numbers, the first two
        // counted from the field origin.
        if (sprite.mutex == kClipStart && sprite.floats.size() == kTransformSprite2ClipFloats)
            SetClipRect(m_vFieldOrigin + engVector{Finite(sprite.floats[0]), Finite(sprite.floats[1])},
                        {Finite(sprite.floats[2]), Finite(sprite.floats[3])});
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && images[0]) {
            if (sprite.mutex == kTarget) {
                const Transform* t = TransformOf(&sprite);
                // Of all targets only the one of the current step is drawn, moved by its offset
                // from its own "position".
                if (sprite.id == m_nStep && t) {
                    const engVector at = m_vFieldOrigin + sprite.position + engVector{t->x, t->y};
                    RenderSprite(images[0], at.x, at.y, TransformSprite2Radians(t->rotation), t->scaleX, t->scaleY, &colour);
                }
            } else if (sprite.paint == 0 || sprite.paint == m_nStep) {
                // A "paint" of 0 shows the sprite in every step, any other value only in the step
                // of that number.
                const engVector at = m_vFieldOrigin + sprite.position;
                RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
            } else {
                continue;  // a sprite of another step: nor its clip end
            }
        }
        if (sprite.mutex == kClipEnd) ResetClipping();
    }
    if (IParticleService* particles = GetMediaServices().particles)
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter))
                particles->RenderEmitter(sprite.particleFxEmitter);
}

void CTransformSprite_2::Render() {
    // Two zeros mean that no clip is wanted; one non-zero value is enough to switch it on.
    const bool clipped = words.back_fx_up_pos.x != 0.0f || words.back_fx_up_pos.y != 0.0f;
    if (clipped) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    DrawPass(false);
    if (clipped) ResetClipping();
}

void CTransformSprite_2::RenderInterface() {
    CFindObject::RenderInterface();
    if (!IsGameFieldShown(this)) return;
    DrawPass(true);
    const Transform* t = TransformOf(m_pActiveObject);
    // The readout of the target's values appears only if color_stat begins with a non-zero number;
    // an empty text counts as 0.
    if (std::atoi(words.color_stat.c_str()) == 0 || !t) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    char text[96];
    std::snprintf(text, sizeof text, "rotate  : %.2f", t->rotation);
    font->Render(16, 10, 0, std::string_view(text));
    std::snprintf(text, sizeof text, "scale_x : %.2f", t->scaleX);
    font->Render(16, 40, 0, std::string_view(text));
    std::snprintf(text, sizeof text, "scale_y : %.2f", t->scaleY);
    font->Render(16, 55, 0, std::string_view(text));
    // Printed with the field origin added, the same sum that SolutionMatches compares with the
    // solution's position.
    std::snprintf(text, sizeof text, "pos : %.2f   %.2f", m_vFieldOrigin.x + t->x, m_vFieldOrigin.y + t->y);
    font->Render(16, 70, 0, std::string_view(text));
}

// ---- state ----

std::optional<std::string> CTransformSprite_2::SaveState() { return SaveSingleIntState(m_nStep); }

bool CTransformSprite_2::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    if (!state.int_array.empty()) {
        // The step is all that is restored; the target's values are worked out again from the
        // sliders as they stand. An empty list keeps the present step and still counts as loaded.
        m_nStep = state.int_array[0];
        m_pActiveObject = GetSpriteById(m_nStep);
        SetTargetFromSliders();
    }
    return true;
}

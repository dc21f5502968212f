/*
 * Runs a puzzle in which objects are dragged, turned by buttons and zoomed or stretched by sliders
 * until each matches its target. Update finds the sprite under the pointer and steps one state; a
 * press leaves the idle state, and the end of a drag, turn or slide goes back to it and then runs
 * the win check. The held sprite and the active object, the one the sliders and turn buttons act
 * on, are separate pointers. They and the draw order point into the record list, so a new reading
 * must rebuild them. Plain mode picks and draws from the list itself, without transforms.
 */
#include "minigames/set_i/TransformOntoOutlines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "gui/TextBox.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "world/MovieManager.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kTransformLeftButton = 1;
constexpr float kTransformPi = 3.1415927f;
constexpr float kTransformDegreesPerRadian = 57.2957764f;
// The "Points" entry each slider kind acts on.
constexpr int kTransformSliderKinds[] = {CTransformSprite::kZoomSlider, CTransformSprite::kRotationSlider,
                                         CTransformSprite::kStretchXSlider, CTransformSprite::kStretchYSlider};

// Gives null for a sprite without pictures, which DrawAt then leaves undrawn.
Sprite* TransformShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

// Lets ApplySlider and SyncSliders share one mapping from a slider's "mutex" to the value it
// controls. Other numbers give null, which ApplySlider tests before it writes.
float* TransformMember(TSpriteTransform& t, int kind) {
    switch (kind) {
        case CTransformSprite::kZoomSlider: return &t.zoom;
        case CTransformSprite::kRotationSlider: return &t.rotation;
        case CTransformSprite::kStretchXSlider: return &t.scale_x;
        case CTransformSprite::kStretchYSlider: return &t.scale_y;
        default: return nullptr;
    }
}
}  // namespace

CTransformSprite::CTransformSprite() = default;

CTransformSprite::~CTransformSprite() {
    DestroyHintMovies();
    DestroyGameMovie(m_pButtonMovie);
    m_vDrawOrder.clear();
    SetHintButtonState(0);
}

bool CTransformSprite::Init() { return TemplateGameInit(*this); }

bool CTransformSprite::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// A range test, so the numbers of the two other slider kinds have to lie between these ends. Null
// gives false, which lets Update ask about an empty hit.
bool CTransformSprite::IsSlider(const TSpriteStates* sprite) {
    return sprite && sprite->mutex >= kZoomSlider && sprite->mutex <= kStretchYSlider;
}

// Finds the movies through the present records, so it has to run before the list is read again.
void CTransformSprite::DestroyHintMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

// ---- set-up ----

bool CTransformSprite::InitFromDescription(const std::string& fileName) {
    // The list is read anew: its movies and what pointed into it go.
    DestroyHintMovies();
    m_pHoverSprite = m_pDragObject = m_pActiveObject = m_pMovieButton = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The caption box is made once and kept by later readings. The description's general fields
    // serve it here: "words" is the font, "fire_position" the size and "arroy_pos" the place.
    if (!m_pCaption && !words.words.empty()) {
        m_pCaption = std::make_unique<CTextBox>();
        m_pCaption->SetStyle(words.back_counter_check_spt1);
        m_pCaption->SetFont(words.words);
        // Made finite before the cast, because converting a float that does not fit an int is
        // undefined.
        const int width = static_cast<int>(Finite(words.fire_position.x));
        const int height = static_cast<int>(Finite(words.fire_position.y));
        m_pCaption->layoutBounds.right = m_pCaption->bounds.right = width;
        m_pCaption->layoutBounds.bottom = m_pCaption->bounds.bottom = height;
        m_pCaption->SetPosition(Finite(words.arroy_pos.x), Finite(words.arroy_pos.y));
    }
    // With another number of points the drop area keeps the value it had.
    if (words.points.size() == 2) {
        const engVector p0 = m_vFieldOrigin + words.points[0], p1 = m_vFieldOrigin + words.points[1];
        m_rcDropArea.Set(p0.x, p0.y, p1.x, p1.y);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Must be stored before the Reset() below, which copies the start position back into each
        // record.
        sprite.m_vStartPosition = sprite.position;
        if (sprite.mutex != kObject || sprite.movie.empty()) continue;
        // Made only: a pick-up of an object rewinds and starts the hint movies.
        sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
        if (!sprite.m_pMovie) NoteBadData("the hint movie \"" + sprite.movie + "\" is not declared");
    }
    StartObjects();
    Reset();
    return read;
}

// Puts the draw order back to list order and gives each object a fresh transform. The order holds
// addresses of list elements, so the list must not grow or shrink without a new call.
void CTransformSprite::StartObjects() {
    m_vDrawOrder.clear();
    m_mapTransforms.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        m_vDrawOrder.push_back(&sprite);
        if (sprite.mutex != kObject) continue;
        TSpriteTransform& t = TransformOf(&sprite);
        t = {};
        // The transform's rotation is kept in degrees and turned into radians when drawn or hit
        // tested: a "first_angle" of 90 is drawn at about 1.571.
        t.rotation = static_cast<float>(sprite.first_angle);
    }
}

void CTransformSprite::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // A brush of 1 marks an object that has snapped to its target and can no longer be picked
        // outside plain mode; 0 frees it again.
        sprite.brush = 0;
        if (sprite.mutex == kMovieButton) {
            sprite.visible = true;
            // Undoes what the button's movie does at its end: the sprite named by "need_state" is
            // hidden until the movie has played again.
            if (TSpriteStates* revealed = GetSpriteById(sprite.need_state)) revealed->visible = false;
        }
        SetSpriteImage(&sprite, kLookNormal);
    }
    StartObjects();
    DestroyGameMovie(m_pButtonMovie);
    m_pMovieButton = nullptr;
    m_pDragObject = m_pActiveObject = nullptr;
    m_nGameState = kIdle;
}

// ---- rules ----

TSpriteStates* CTransformSprite::PickAt(const engVector& point) {
    // The list is walked backwards because later sprites are drawn over earlier ones, so the
    // topmost one under the pointer wins. Hidden sprites and those with "mutex" 0 are passed over.
    if (PlainMode()) {
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
            if (it->mutex != 0 && it->visible && HitTestSprite(point, &*it, nullptr)) return &*it;
        return nullptr;
    }
    for (auto it = m_vDrawOrder.rbegin(); it != m_vDrawOrder.rend(); ++it) {
        TSpriteStates* sprite = *it;
        if (!sprite || sprite->mutex == kScenery) continue;
        engVector p = point;
        if (sprite->mutex == kObject) {
            const TSpriteTransform& t = TransformOf(sprite);
            const float a = t.rotation * kTransformPi / 180.0f;
            const engVector c = m_vFieldOrigin + sprite->position, d = point - c;
            // The point is turned back instead of turning the picture. With a rotation of 90, a
            // centre of (100,100) and a pointer at (100,120), the offset (0,20) becomes (20,0) and
            // the point (120,100).
            p = {c.x + d.x * std::cos(a) + d.y * std::sin(a), c.y + d.y * std::cos(a) - d.x * std::sin(a)};
            const float sx = t.scale_x * t.zoom, sy = t.scale_y * t.zoom;
            // A scale of 0 shows nothing to hit.
            if (sx == 0.0f || sy == 0.0f) continue;
            // Dividing by the scale finishes the way back to the unscaled picture: at a scale of 2
            // the point (120,100) becomes (110,100), which is then tested against the plain
            // sprite.
            p = {c.x + (p.x - c.x) / sx, c.y + (p.y - c.y) / sy};
        }
        if (HitTestSprite(p, sprite, nullptr)) return sprite;
    }
    return nullptr;
}

// Each question starts with an empty set, since the set only guards one walk along the partners.
bool CTransformSprite::IsAtTarget(const TSpriteStates* object) {
    std::set<const TSpriteStates*> asked;
    return IsAtTargetAsked(object, asked);
}

// Entries 0 to 3 of "Points" are the slider ranges, 4 is the target place, 5.y the rotation and 6
// the two scales; 7, 8.y and 9 are the allowed differences for them. With fewer than 10 entries
// the rotation and scale tests stay false, so such an object is not at its target.
bool CTransformSprite::IsAtTargetAsked(const TSpriteStates* object, std::set<const TSpriteStates*>& asked) {
    if (!object) return false;
    asked.insert(object);
    const std::vector<engVector>& points = object->Points;
    const TSpriteTransform& t = TransformOf(object);
    bool place = false, turn = false, wide = false, high = false;
    if (points.size() >= 8) {
        // The target place is compared with the field origin added to the position; SnapToTarget
        // takes the origin off again for the same reason.
        const engVector at = m_vFieldOrigin + object->position;
        place = std::fabs(points[4].x - at.x) <= points[7].x && std::fabs(points[4].y - at.y) <= points[7].y;
    }
    if (points.size() >= 10) {
        turn = TargetRotationReached(points[5].y, t.rotation, points[8].y);
        // Zoom and stretch are judged by their product, so different slider settings can match: a
        // stretch of 0.75 at zoom 2 meets a target of 1.5 exactly.
        wide = std::fabs(points[6].x - t.scale_x * t.zoom) <= points[9].x;
        high = std::fabs(points[6].y - t.scale_y * t.zoom) <= points[9].y;
    }
    // The object counts only when its partner is at its target as well, and the partner may name a
    // further one. If A and B name each other, asking A asks B, B finds A in the set and answers
    // for itself, and A then answers for itself.
    if (object->need_delta_first_angle > 0) {
        const TSpriteStates* partner = GetSpriteById(object->need_delta_first_angle);
        // A chain that comes back to an object already asked stops there.
        if (partner && !asked.count(partner) && !IsAtTargetAsked(partner, asked)) return false;
    }
    return place && turn && wide && high;
}

void CTransformSprite::SnapToTarget(TSpriteStates& object) {
    object.brush = 1;
    SetSpriteImage(&object, kLookNormal);
    const std::vector<engVector>& points = object.Points;
    if (points.size() >= 5) object.position = points[4] - m_vFieldOrigin;
    // Zoom becomes 1 and the stretches take the target scales, so the products compared by the
    // target test come out exactly right.
    if (points.size() >= 7) TransformOf(&object) = {1.0f, points[5].y, points[6].x, points[6].y};
}

// Does not stop at the first miss, because each object's look is set on the way. With no objects
// in the list the result is true.
bool CTransformSprite::CheckAllAtTarget() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kObject) continue;
        const bool at = IsAtTarget(&sprite);
        SetSpriteImage(&sprite, at ? kLookAtTarget : kLookNormal);
        all = all && at;
    }
    return all;
}

void CTransformSprite::SetActiveObject(TSpriteStates* object) {
    // The old object gets its normal look before the new one gets the active look, so passing the
    // object that is already active leaves it active. Null ends the activity and leaves the
    // sliders where they are.
    if (m_pActiveObject) SetSpriteImage(m_pActiveObject, kLookNormal);
    m_pActiveObject = object;
    SetSpriteImage(object, kLookActive);
    SyncSliders(object);
}

void CTransformSprite::ApplySlider(const TSpriteStates* slider) {
    if (!m_pActiveObject || !slider || slider->min_height == 0.0f || slider->max_height == 0.0f) return;
    // A slider of equal ends has no travel to divide by: it changes nothing.
    if (slider->max_height == slider->min_height) return;
    const float along = HorizontalSliders() ? slider->position.x : slider->position.y;
    const float p = (along - slider->min_height) * 100.0f / (slider->max_height - slider->min_height);
    const auto kind = std::find(std::begin(kTransformSliderKinds), std::end(kTransformSliderKinds), slider->mutex);
    float* member = TransformMember(TransformOf(m_pActiveObject), slider->mutex);
    if (!member) return;
    // The position in the table of kinds is also the index of the range in the object's "Points",
    // so the table's order must match the data.
    const size_t entry = static_cast<size_t>(kind - std::begin(kTransformSliderKinds));
    if (entry >= m_pActiveObject->Points.size()) return;
    // If the result is not finite, the value the object already has is kept.
    const engVector& range = m_pActiveObject->Points[entry];
    *member = Finite(range.x + p * (range.y - range.x) / 100.0f, *member);
}

// The reverse of ApplySlider: a value of 1.0 in a range of 0.5 to 2.5 is 25 percent, which puts a
// slider with ends of 100 and 300 at 150. Without it a slider would still show the last object's
// value, and the new object would jump at the first touch.
void CTransformSprite::SyncSliders(const TSpriteStates* object) {
    if (!object) return;
    for (size_t entry = 0; entry < std::size(kTransformSliderKinds); ++entry) {
        TSpriteStates* slider = FindSpriteByMutex(kTransformSliderKinds[entry]);
        if (!slider || entry >= object->Points.size()) continue;
        const engVector& range = object->Points[entry];
        // An entry of equal ends maps every value to one place: the slider stays.
        if (range.y == range.x) continue;
        const float member = *TransformMember(TransformOf(object), kTransformSliderKinds[entry]);
        const float p = (member - range.x) * 100.0f / (range.y - range.x);
        const float along = Finite(slider->min_height + p * (slider->max_height - slider->min_height) / 100.0f);
        (HorizontalSliders() ? slider->position.x : slider->position.y) = along;
    }
}

// ---- the frame ----

// The update leaves the hint button alone; under a modal dialog nothing happens.
void CTransformSprite::Update(float dt) {
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickAt(pointer);
    // An object that has snapped is treated as no hit, so it gets no hover look and cannot be
    // taken off its target.
    if (!PlainMode() && hit && hit->mutex == kObject && hit->brush == 1) hit = nullptr;
    // A slider has nothing to act on without an active object, so it then shows neither cursor nor
    // hover look.
    if (!(IsSlider(hit) && !m_pActiveObject)) {
        SetCursorFromSprite(hit);
        // Relies on the order of the look numbers: hovering replaces only looks numbered below it,
        // and leaving the sprite below takes back only looks numbered below the active one.
        if (hit && hit->mutex != 0 && hit->m_nImage < kLookHover) SetSpriteImage(hit, kLookHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kLookActive)
        SetSpriteImage(m_pHoverSprite, kLookNormal);
    m_pHoverSprite = hit;
    if (m_pButtonMovie) m_pButtonMovie->Update(dt);
    const bool released = host.KeyWentUp(kTransformLeftButton);
    switch (m_nGameState) {
        case kIdle:
            if (hit && host.KeyWentDown(kTransformLeftButton)) StepIdle(hit, pointer);
            break;
        case kDragging: StepDragging(pointer, released, dt); break;
        case kTurning:
            // Without an object or a button to turn it, the rest of the frame is skipped.
            if (!StepTurning()) return;
            break;
        case kSliding: StepSliding(pointer, released); break;
        case kMovie: StepMovie(); break;
        case kSolved:
            // The flag keeps the win sound to one playing although this state is stepped each
            // frame.
            if (!completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
    StepEffects(dt);
    // The win check gives an active object that is off its target the normal look; this restores
    // the active one in the same frame.
    if (m_pActiveObject && m_pActiveObject->m_nImage == kLookNormal) SetSpriteImage(m_pActiveObject, kLookActive);
}

// Called with a hit on the frame of the press. Turn buttons and sliders need an active object;
// without one the press does nothing.
void CTransformSprite::StepIdle(TSpriteStates* hit, const engVector& pointer) {
    if (hit->mutex == kMovieButton) {
        PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        hit->visible = false;
        m_pMovieButton = hit;
        DestroyGameMovie(m_pButtonMovie);
        m_pButtonMovie = MakeGameMovie(hit->movie2);
        if (!m_pButtonMovie && !hit->movie2.empty()) NoteBadData("the movie \"" + hit->movie2 + "\" is not declared");
        // Without a movie the state is entered all the same, and StepMovie then ends it on its
        // next step.
        m_nGameState = kMovie;
    } else if (hit->mutex == kRotationButton && m_pActiveObject) {
        m_pDragObject = hit;
        // The goal is relative to the present angle and in radians: from 0, a "check_angle" of 90
        // gives about 1.571. StepTurning moves towards it frame by frame.
        m_pActiveObject->m_fTargetAngle = m_pActiveObject->m_fAngle + Finite(hit->check_angle) * kTransformPi / 180.0f;
        PlayDataSound(hit->press_sound, "m_pDragObject->m_srPressSound.c_str()");
        m_nGameState = kTurning;
    } else if (hit->mutex == kObject) {
        m_nGameState = kDragging;
        m_pDragObject = hit;
        m_vGrabOffset = pointer - hit->position;
        PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        // Hint movies of objects still off their target start from the beginning with each
        // pick-up, and objects that name the picked one as partner lose their at-target look.
        for (TSpriteStates& object : words.Sprites_Desc_States) {
            if (object.mutex != kObject) continue;
            if (object.m_pMovie && !IsAtTarget(&object)) {
                object.m_pMovie->Reset(false);
                object.m_pMovie->Update(0.0f);
            }
            if (object.need_delta_first_angle > 0 && object.need_delta_first_angle == hit->id)
                SetSpriteImage(&object, kLookNormal);
        }
        // Moved to the end of the order, the object is drawn over the others and is the first that
        // PickAt tries.
        const auto at = std::find(m_vDrawOrder.begin(), m_vDrawOrder.end(), hit);
        if (at != m_vDrawOrder.end()) {
            m_vDrawOrder.erase(at);
            m_vDrawOrder.push_back(hit);
        }
        // No object is active during a drag; StepDragging relies on this when it tells where the
        // drop was made.
        SetActiveObject(nullptr);
    } else if (IsSlider(hit) && m_pActiveObject) {
        m_nGameState = kSliding;
        m_pDragObject = hit;
        m_vGrabOffset = pointer - hit->position;
        PlayDataSound(hit->press_sound, "m_pDragObject->m_srPressSound.c_str()");
    }
}

void CTransformSprite::StepDragging(const engVector& pointer, bool released, float dt) {
    for (TSpriteStates& object : words.Sprites_Desc_States)
        if (object.mutex == kObject && object.m_pMovie && !IsAtTarget(&object)) object.m_pMovie->Update(dt);
    if (!m_pDragObject) return;
    m_pDragObject->position = pointer - m_vGrabOffset;
    SetSpriteImage(m_pDragObject, !PlainMode() && IsAtTarget(m_pDragObject) ? kLookAtTarget : kLookDragged);
    if (!released) return;
    // A drop inside the area leaves the object there and makes it active; elsewhere it goes back
    // to its start and stays inactive.
    if (m_rcDropArea.TestPoint(pointer.x - m_vFieldOrigin.x, pointer.y - m_vFieldOrigin.y)) {
        SetActiveObject(m_pDragObject);
    } else {
        m_pDragObject->position = m_pDragObject->m_vStartPosition;
        SetSpriteImage(m_pDragObject, kLookNormal);
    }
    m_vGrabOffset = {};
    m_nGameState = kIdle;
    // The active object was cleared at the pick-up, so it is set here only if the drop was made
    // inside the area.
    if (m_pActiveObject && IsAtTarget(m_pActiveObject))
        SnapActiveWithEffect();
    else
        PlayDataSound(m_pDragObject->press_sound, "m_pDragObject->m_srPressSound.c_str()");
    m_pDragObject = nullptr;
    WinCheck();
}

// While ApproachAngle reports that the turn goes on, the angle is only copied into the transform
// in degrees. The frame that reaches the goal wraps the angle, lets go of the button and runs the
// win check. False means that there was nothing to turn.
bool CTransformSprite::StepTurning() {
    if (!m_pActiveObject || !m_pDragObject) return false;
    TSpriteStates& object = *m_pActiveObject;
    TSpriteTransform& t = TransformOf(&object);
    const float speed = SpeedOf(m_pDragObject->speed);
    // Rule (D): a button without a speed would hold the turn, and the game, for good.
    if (speed == 0.0f) {
        NoteBadData("a rotation button's \"speed\" is 0: its turn ends at once");
        object.m_fAngle = object.m_fTargetAngle;
    } else if (ApproachAngle(object.m_fAngle, object.m_fTargetAngle, speed)) {
        t.rotation = object.m_fAngle * kTransformDegreesPerRadian;
        return true;
    }
    WrapAngle(object.m_fAngle);
    // Copied again after the wrap, so the target test below sees the final rotation.
    t.rotation = object.m_fAngle * kTransformDegreesPerRadian;
    SetSpriteImage(&object, IsAtTarget(&object) ? kLookAtTarget : kLookActive);
    m_pDragObject = nullptr;
    m_nGameState = kIdle;
    WinCheck();
    return true;
}

void CTransformSprite::StepSliding(const engVector& pointer, bool released) {
    if (!m_pDragObject) return;
    TSpriteStates& slider = *m_pDragObject;
    SetSpriteImage(&slider, kLookHover);
    if (slider.min_height != 0.0f && slider.max_height != 0.0f) {
        // The ends may be given in either order, while std::clamp needs the lower one first. Ends
        // of 300 and 100 allow the same travel as 100 and 300.
        const float lo = std::min(slider.min_height, slider.max_height), hi = std::max(slider.min_height, slider.max_height);
        if (HorizontalSliders())
            slider.position.x = std::clamp(pointer.x - m_vGrabOffset.x, lo, hi);
        else
            slider.position.y = std::clamp(pointer.y - m_vGrabOffset.y, lo, hi);
    }
    // Applied on each frame of the slide, so the object changes under the player's hand and can
    // show its at-target look before the release.
    ApplySlider(&slider);
    if (m_pActiveObject) SetSpriteImage(m_pActiveObject, IsAtTarget(m_pActiveObject) ? kLookAtTarget : kLookActive);
    if (!released) return;
    SetSpriteImage(&slider, kLookNormal);
    m_vGrabOffset = {};
    m_nGameState = kIdle;
    if (m_pActiveObject && IsAtTarget(m_pActiveObject))
        SnapActiveWithEffect();
    else
        PlayDataSound(slider.user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
    m_pDragObject = nullptr;
    WinCheck();
}

// Needs an active object; both callers test for one first.
void CTransformSprite::SnapActiveWithEffect() {
    TSpriteStates& active = *m_pActiveObject;
    SnapToTarget(active);
    // SnapToTarget leaves the normal look, so this has to follow it.
    SetSpriteImage(&active, kLookAtTarget);
    PlayDataSound(active.user_sound1, "m_pActiveObject->m_srUserSound1.c_str()");
    if (IParticleService* particles = GetMediaServices().particles) {
        // The emitter is made at the first snap, -1 meaning none yet, and later snaps start the
        // same one again.
        if (active.particleFxEmitter == -1 && !active.particle_fx.empty())
            active.particleFxEmitter = particles->CreateEmitter(active.particle_fx);
        if (active.particleFxEmitter >= 0) particles->StartEmitter(active.particleFxEmitter);
    }
    // A snapped object is no longer active, so sliders and turn buttons have no effect until
    // another object is dropped in the area.
    m_pActiveObject = nullptr;
}

// Callers must set the idle state before this call; doing it afterwards would overwrite the solved
// state.
void CTransformSprite::WinCheck() {
    if (CheckAllAtTarget()) m_nGameState = kSolved;
}

void CTransformSprite::StepMovie() {
    // A movie that was not made counts as finished, so the sprite behind the button is still
    // revealed.
    if (m_pButtonMovie && !m_pButtonMovie->IsFinished()) return;
    DestroyGameMovie(m_pButtonMovie);
    if (m_pMovieButton)
        if (TSpriteStates* revealed = GetSpriteById(m_pMovieButton->need_state)) revealed->visible = true;
    m_nGameState = kIdle;
}

void CTransformSprite::StepEffects(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.particleFxEmitter == -1 || !particles->IsWorking(sprite.particleFxEmitter)) continue;
        particles->UpdateEmitter(sprite.particleFxEmitter, dt);
        // The emitter is moved each frame, so the particles stay with a sprite that changes its
        // place.
        const engVector at = m_vFieldOrigin + sprite.position + sprite.particle_fx_delta;
        particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
    }
}

// ---- drawing ----

void CTransformSprite::DrawAt(const TSpriteStates& sprite, float angle, float sx, float sy, uint32_t colour) const {
    Sprite* image = TransformShown(sprite);
    if (!image) return;
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(image, at.x, at.y, angle, sx, sy, &colour);
}

void CTransformSprite::DrawHintMovie(const TSpriteStates& sprite) {
    // A hint shows only during a drag and goes as soon as its own object is on target.
    if (!sprite.m_pMovie || m_nGameState != kDragging || IsAtTarget(&sprite)) return;
    sprite.m_pMovie->RenderAt(sprite.icon_position, nullptr);
}

void CTransformSprite::Render() {
    const uint32_t colour = DrawColour();
    if (!PlainMode()) {
        for (TSpriteStates* sprite : m_vDrawOrder) {
            if (!sprite) continue;
            if (sprite->mutex == kObject) {
                const TSpriteTransform& t = TransformOf(sprite);
                DrawAt(*sprite, t.rotation * kTransformPi / 180.0f, t.scale_x * t.zoom, t.scale_y * t.zoom, colour);
            } else {
                DrawAt(*sprite, 0.0f, 1.0f, 1.0f, colour);
            }
            DrawHintMovie(*sprite);
        }
    } else {
        // Plain mode draws in three passes: scenery first, then the other visible sprites, and the
        // held one last so that it stays on top.
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.visible && sprite.mutex == kScenery) DrawAt(sprite, sprite.m_fAngle, 1.0f, 1.0f, colour);
            DrawHintMovie(sprite);
        }
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.visible && sprite.mutex != kScenery && &sprite != m_pDragObject)
                DrawAt(sprite, sprite.m_fAngle, 1.0f, 1.0f, colour);
        if (m_pDragObject) DrawAt(*m_pDragObject, m_pDragObject->m_fAngle, 1.0f, 1.0f, colour);
    }
    if (IParticleService* particles = GetMediaServices().particles) {
        // Clamped before the cast, since a value such as 300 would otherwise wrap round to 44.
        const uint8_t alpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter >= 0 && particles->IsWorking(sprite.particleFxEmitter))
                particles->RenderEmitterCapped(sprite.particleFxEmitter, alpha);
    }
    DrawOverlay();
    DrawCaption();
    if (m_pButtonMovie && !m_pButtonMovie->IsFinished()) {
        m_pButtonMovie->SetAlpha(static_cast<uint8_t>(GetGameAlpha() & 0xFF));
        const engVector at = m_pMovieButton ? m_pMovieButton->icon_position : engVector{};
        m_pButtonMovie->RenderAt(at, nullptr);
    }
}

void CTransformSprite::DrawOverlay() {
    // The overlay needs "color_stat" to read as a number other than 0; text that is not a number
    // reads as 0 and leaves it off.
    if (std::atoi(words.color_stat.c_str()) == 0) return;
    const engVector o = m_vFieldOrigin;
    const engRect& r = m_rcDropArea;
    const float x1 = r.x1 + o.x, y1 = r.y1 + o.y, x2 = r.x2 + o.x, y2 = r.y2 + o.y;
    RenderThickLine(x1, y1, x2, y1, 0xFFFFFFFFu, 0.0f, 0.0f);
    RenderThickLine(x2, y1, x2, y2, 0xFFFFFFFFu, 0.0f, 0.0f);
    RenderThickLine(x2, y2, x1, y2, 0xFFFFFFFFu, 0.0f, 0.0f);
    RenderThickLine(x1, y2, x1, y1, 0xFFFFFFFFu, 0.0f, 0.0f);
    if (!m_pActiveObject) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    const TSpriteTransform& t = TransformOf(m_pActiveObject);
    const engVector at = o + m_pActiveObject->position;
    char text[96];
    const auto line = [&](float y) { font->Render(16, y, 0, std::string_view(text)); };
    // The comma operator finishes the formatting before the line is drawn. That order is needed
    // because all five lines share one buffer.
    std::snprintf(text, sizeof text, "rotate  : %.2f", t.rotation), line(10);
    std::snprintf(text, sizeof text, "zoom    : %.2f", t.zoom), line(25);
    std::snprintf(text, sizeof text, "scale_x : %.2f", t.scale_x), line(40);
    std::snprintf(text, sizeof text, "scale_y : %.2f", t.scale_y), line(55);
    std::snprintf(text, sizeof text, "pos : %.2f   %.2f", at.x, at.y), line(70);
}

void CTransformSprite::DrawCaption() {
    if (!m_pCaption || words.iterations_matrix.empty()) return;
    const Localization& texts = GetLocalization();
    // Looked up twice: the text found for the key is itself the key of the caption. As this is
    // done at each draw, a change of the texts shows at once.
    const std::string token = ToNarrow(texts.GetText(words.iterations_matrix.c_str()));
    m_pCaption->SetText(texts.GetText(token.c_str()));
    m_pCaption->Render();
}

// ---- state ----

std::optional<std::string> CTransformSprite::SaveState() {
    TSerializeEngVectorArray state;
    // Plain mode stores an empty list. Otherwise each record takes four vectors: position, draw
    // index with brush, zoom with rotation, and the two stretches.
    if (!PlainMode()) {
        std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
        for (TSpriteStates& sprite : sprites) {
            const auto at = std::find(m_vDrawOrder.begin(), m_vDrawOrder.end(), &sprite);
            // The index is the sprite's place in the draw order, or -1 when it has none.
            const float index = at == m_vDrawOrder.end() ? -1.0f : static_cast<float>(at - m_vDrawOrder.begin());
            state.eng_vec_array.push_back(sprite.position);
            state.eng_vec_array.push_back({index, static_cast<float>(sprite.brush)});
            if (sprite.mutex == kObject) {
                const TSpriteTransform& t = TransformOf(&sprite);
                state.eng_vec_array.push_back({t.zoom, t.rotation});
                state.eng_vec_array.push_back({t.scale_x, t.scale_y});
            } else {
                // Sprites that are not objects store two empty vectors, so record k starts at
                // vector 4 * k whatever stands before it; record 2 has the vectors 8 to 11.
                state.eng_vec_array.push_back({});
                state.eng_vec_array.push_back({});
            }
        }
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CTransformSprite::LoadState(const char* text) {
    if (!text) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Emptied even when the text turns out to be unreadable; the loop at the end then fills it in
    // list order.
    if (!PlainMode()) m_vDrawOrder.assign(sprites.size(), nullptr);
    TSerializeEngVectorArray state;
    const bool read = *text && LoadObjectFromXmlString(state, text);
    if (read && !PlainMode()) {
        const std::vector<engVector>& values = state.eng_vec_array;
        const auto finite = [](const engVector& v) { return std::isfinite(v.x) && std::isfinite(v.y); };
        // Stops at the first record whose four vectors are not complete, so a short state restores
        // only the records it covers.
        for (size_t i = 0; i < sprites.size() && 4 * i + 4 <= values.size(); ++i) {
            const engVector* v = &values[4 * i];
            TSpriteStates& sprite = sprites[i];
            if (finite(v[0])) sprite.position = v[0];
            // The position is already taken by now. A sprite without a usable index gets its place
            // in the last loop and keeps its brush and transform.
            if (!std::isfinite(v[1].x) || v[1].x == -1.0f) continue;
            const float index = std::trunc(v[1].x);
            // An index outside the list, or one another sprite took, is passed over.
            if (index < 0.0f || index >= static_cast<float>(sprites.size())) continue;
            TSpriteStates*& entry = m_vDrawOrder[static_cast<size_t>(index)];
            if (entry || std::find(m_vDrawOrder.begin(), m_vDrawOrder.end(), &sprite) != m_vDrawOrder.end()) continue;
            entry = &sprite;
            // Clamped to a range that fits an int, because casting a larger float is undefined.
            sprite.brush = std::isfinite(v[1].y) ? static_cast<int>(std::clamp(v[1].y, -1e7f, 1e7f)) : 0;
            // The transform is taken as a whole or not at all; one value that is not finite leaves
            // the present one.
            if (sprite.mutex == kObject && finite(v[2]) && finite(v[3]))
                TransformOf(&sprite) = {Finite(v[2].x, 1.0f), Finite(v[2].y), Finite(v[3].x, 1.0f), Finite(v[3].y, 1.0f)};
        }
    }
    if (!PlainMode()) {
        // The sprites left without a place fill the empty entries in list order.
        size_t next = 0;
        // There are as many entries as sprites, so no entry stays null. If A was saved at index 2
        // and B and C have no place, the order becomes B, C, A.
        for (TSpriteStates& sprite : sprites) {
            if (std::find(m_vDrawOrder.begin(), m_vDrawOrder.end(), &sprite) != m_vDrawOrder.end()) continue;
            while (next < m_vDrawOrder.size() && m_vDrawOrder[next]) ++next;
            if (next < m_vDrawOrder.size()) m_vDrawOrder[next] = &sprite;
        }
    }
    return read;
}

/*
 * Runs a gear puzzle in which loose gears are carried between axles until the drive reaches the
 * required ones. Update moves m_nState from kIdle to kCarrying on a pick-up, and SetDownGear leads
 * back to kIdle or on to kFinishing, where StepFinishing waits and then wins. RecomputeTrain
 * rebuilds the drive flags and directions from the positions, so it has to follow a pick-up, a
 * set-down and a restore. Turning, sound, looks and the win test all read those flags. m_pDragGear
 * and m_pHovered point into words.Sprites_Desc_States and are dropped before the list is read
 * again.
 */
#include "minigames/set_l/Gears.h"

#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kGearsLeftButton = 1;
constexpr float kGearsDefaultWidth = 1024.0f, kGearsDefaultHeight = 768.0f;
constexpr uint32_t kGearsOuterColour = 0xFFFF0000, kGearsInnerColour = 0xFF0000FF;
constexpr int kGearsCircleSegments = 10;

// A mask replaces the visible picture in the axle test, so a gear can be made to cover an axle
// with a smaller or larger shape than it shows.
Sprite* GearsTestImage(const TSpriteStates& sprite) {
    if (sprite.m_pMaskSprite) return sprite.m_pMaskSprite;
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images.front();
}

// The image must not be null; FindFreeAxle checks both images before it calls this.
engVector GearsPlacement(const TSpriteStates& sprite, const Sprite* image) {
    return {sprite.position.x - image->hotX, sprite.position.y - image->hotY};
}
}  // namespace

CGears::CGears() = default;

CGears::~CGears() { StopTrainSound(); }

bool CGears::Init() { return TemplateGameInit(*this); }

bool CGears::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGears::InitFromDescription(const std::string& fileName) {
    m_pDragGear = m_pHovered = nullptr;
    m_nState = kIdle;
    m_bSkipping = false;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RecomputeTrain();
    // The second point is a size, not a corner: 100,50 and 800,600 give a board from 100,50 to
    // 900,650. Any other number of points falls back to the whole window.
    if (words.points.size() == 2) {
        const engVector at{Finite(words.points[0].x), Finite(words.points[0].y)};
        const engVector size{Finite(words.points[1].x), Finite(words.points[1].y)};
        m_rcBoard.Set(at.x, at.y, at.x + size.x, at.y + size.y);
    } else {
        // The design window, not the desktop size read at start-up: on a desktop smaller than the
        // design the gears past its edge would never be driven and the train never completed.
        const TGameParams& params = GameParams();
        m_rcBoard.Set(0.0f, 0.0f,
                      params.default_window_width > 0 ? static_cast<float>(params.default_window_width) : kGearsDefaultWidth,
                      params.default_window_height > 0 ? static_cast<float>(params.default_window_height) : kGearsDefaultHeight);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        SetSpriteImage(&sprite, !IsGear(sprite) || sprite.active_factor ? kLookDriven : kLookNormal);
    return read;
}

// Walks the list backwards because Render draws it forwards: of overlapping gears the one drawn
// last, on top, is picked.
TSpriteStates* CGears::FindGearAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (size_t i = sprites.size(); i-- > 0;)
        if (IsLooseGear(sprites[i]) && HitTestSprite(point, &sprites[i], nullptr)) return &sprites[i];
    return nullptr;
}

// The first gear gives only its outer radius, and the rest of the distance must fall strictly
// between the second gear's radii. With a's outer radius 50 and b's radii 30 and 40, a distance of
// 85 leaves 35 and meshes, while 80 leaves 30 and 90 leaves 40, and neither does. The driving gear
// is passed first.
bool CGears::IsMeshing(const TSpriteStates* a, const TSpriteStates* b) {
    if (!a || !b) return false;
    const float gap = (a->position - b->position).Length() - a->max_height;
    return b->min_height < gap && gap < b->max_height;
}

void CGears::RecomputeTrain() {
    // The flags are cleared first, or gears cut off from the drivers would go on turning.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsGear(sprite)) sprite.active_factor = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kDriver) continue;
        sprite.active_factor = true;
        // Each driver starts with its own visited set, so its drive also runs through gears an
        // earlier driver reached; such gears keep the direction given last.
        std::set<const TSpriteStates*> visited;
        Propagate(&sprite, visited);
    }
}

// Walks depth first from a turning gear to all it meshes with. The visited set ends the recursion,
// since two meshing gears would otherwise call each other without end.
void CGears::Propagate(TSpriteStates* gear, std::set<const TSpriteStates*>& visited) {
    if (!gear || !visited.insert(gear).second) return;
    for (TSpriteStates& next : words.Sprites_Desc_States) {
        // The carried gear is left out, so the train breaks where it was lifted and nothing is
        // driven by passing it over other gears.
        if (!IsGear(next) || &next == gear || &next == m_pDragGear) continue;
        if (!m_rcBoard.TestPoint(next.position.x, next.position.y) || !IsMeshing(gear, &next)) continue;
        next.active_factor = true;
        // Each neighbour turns against the gear that drives it. This is written before the visited
        // test of the next call, so a gear can be written back by its neighbour; in a simple chain
        // that changes nothing: 1 gives 0, and 0 gives 1 again.
        next.angles = gear->angles == 0 ? 1 : 0;
        Propagate(&next, visited);
    }
}

void CGears::TurnDrivenGears(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsGear(sprite) && sprite.active_factor) sprite.m_fAngle += sprite.angles == 0 ? dt : -dt;
}

void CGears::UpdateTrainSound() {
    bool turning = false;
    // Only loose gears count, so a driver turning alone is silent. The sound handle tells whether
    // it already plays, which keeps it from being started on each frame.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsLooseGear(sprite) && sprite.active_factor) turning = true;
    if (turning && !m_pGearsSound && !words.user_sound2.empty()) {
        if (ISoundService* sound = GetMediaServices().sound)
            m_pGearsSound = sound->Play(words.user_sound2, true, "m_Description.m_srUserSound2.c_str()");
    } else if (!turning && m_pGearsSound) {
        StopTrainSound();
    }
}

void CGears::StopTrainSound() {
    if (!m_pGearsSound) return;
    if (ISoundService* sound = GetMediaServices().sound) sound->Stop(m_pGearsSound.get());
    m_pGearsSound = nullptr;
}

TSpriteStates* CGears::FindGearOnAxle(const TSpriteStates& axle) {
    // Exact equality is enough because SetDownGear copies the axle's position into the gear.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsLooseGear(sprite) && sprite.position == axle.position) return &sprite;
    return nullptr;
}

TSpriteStates* CGears::FindFreeAxle(const TSpriteStates& gear) {
    Sprite* gearImage = GearsTestImage(gear);
    if (!gearImage) return nullptr;
    TSpriteStates* best = nullptr;
    float bestDistance = 0.0f;
    for (TSpriteStates& axle : words.Sprites_Desc_States) {
        if (axle.mutex != kAxle || FindGearOnAxle(axle)) continue;
        Sprite* axleImage = GearsTestImage(axle);
        if (!axleImage) continue;
        if (!TestSpritesOverlap(gearImage, GearsPlacement(gear, gearImage), axleImage, GearsPlacement(axle, axleImage), 0.0f, 0,
                                0, false))
            continue;
        const float distance = (gear.position - axle.position).Length();
        // The first axle covered is taken whatever its distance, later ones only if strictly
        // nearer, so on a tie the earlier in the list stays.
        if (!best || distance < bestDistance) {
            best = &axle;
            bestDistance = distance;
        }
    }
    return best;
}

// Reads the flags of the last RecomputeTrain, so that must have run after the latest move. Driven
// gears are passed over; what an undriven one means depends on the mode, and "type_no_demo" is
// asked before the other flag.
bool CGears::AreRequiredGearsDriven() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsGear(sprite) || sprite.active_factor) continue;
        if (words.type_no_demo) {
            if (sprite.need_state == 1) return false;
        } else if (words.blink_mg_objects_particle) {
            if (sprite.mutex == kDriver || sprite.mutex == kFixedGear) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Needs a carried gear; Update checks that before the call.
void CGears::SetDownGear(const engVector& p) {
    TSpriteStates* gear = m_pDragGear;
    // The pointer itself is tested on the board (the gears' places are tested on it as they are).
    if (m_rcBoard.TestPoint(p.x, p.y)) {
        if (TSpriteStates* axle = FindFreeAxle(*gear)) {
            gear->position = gear->m_vTargetPosition = axle->position;
        } else {
            // m_vTargetPosition holds the last axle the gear was set on, so a miss on the board
            // sends it back there. A drop off the board changes neither position nor target.
            gear->position = gear->m_vTargetPosition;
        }
    }
    PlayDataSound(gear->user_sound2, "m_pDragGear->m_srUserSound2.c_str()");
    // Must be cleared before RecomputeTrain, since Propagate skips the carried gear and the one
    // just set down would stay undriven.
    m_pDragGear = nullptr;
    const float pause = Finite(words.pause_time);
    if (pause != 0.0f) m_fWinDelay = pause;
    RecomputeTrain();
    m_nState = AreRequiredGearsDriven() ? kFinishing : kIdle;
}

void CGears::StepFinishing(float dt) {
    if (words.CheckButtonNeed && m_bSkipping) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            // Gears that have arrived, and those with no solved place, are passed over. Each frame
            // therefore continues with the first gear still out of place, which makes them move
            // one after another.
            if (!IsGear(sprite) || sprite.position == sprite.need_position || sprite.need_position == engVector{0, 0}) continue;
            // (D), a mend: with no "step" (0, below 0 or no number) the gear lands on its place at once
            // (one log line): as written it would stand still or move away, and the skip, which
            // waits on every gear, would never end.
            const float speed = SpeedOf(words.step);
            if (speed == 0.0f) {
                NoteBadData("no \"step\": the skipped gears land on their places at once");
                sprite.position = sprite.need_position;
            } else if (MoveTowards(sprite.position, sprite.need_position, speed, &dt)) {
                return;
            }
            // The gear is marked as driven without a look at the mesh, so it turns while the next
            // ones are still gliding.
            sprite.active_factor = true;
        }
        m_bSkipping = false;
    }
    // Reached only when no gear is left to glide, so the pause starts after the last landing. The
    // win needs a value below 0: a pause of 1 with steps of 0.5 goes 0.5, 0, -0.5 and wins on the
    // third.
    m_fWinDelay -= dt;
    if (m_fWinDelay < 0.0f) {
        StopTrainSound();
        completeFlag = true;
    }
}

void CGears::Update(float dt) {
    // Placed before the dialog test, so the background sound is kept up while a dialog stops the
    // rest.
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (ModalDialogStops()) return;
    LocationHost& host = GetLocationHost();
    engVector p;
    host.PointerPosition(&p.x, &p.y);
    TSpriteStates* h = FindGearAt(p);
    SetCursorFromSprite(h);
    if (h) SetSpriteImage(h, kLookOver);
    // Only looks below 3 are put back, so a gear that has meanwhile got the driven look keeps it.
    if (m_pHovered && m_pHovered != h && m_pHovered->m_nImage < 3)
        SetSpriteImage(m_pHovered, m_pHovered->active_factor ? kLookDriven : kLookNormal);
    m_pHovered = h;
    TurnDrivenGears(dt);
    UpdateTrainSound();
    if (m_nState == kIdle) {
        // Gears are lifted on the release of the button and set down on a later release. The
        // states are an else-if chain, so one release cannot do both.
        if (host.KeyWentUp(kGearsLeftButton) && !m_pDragGear && h) {
            m_pDragGear = h;
            m_nState = kCarrying;
            // The extra 1,1 shifts the lifted gear by one unit up and left. With the field origin
            // at 0,0, a gear at 200,100 taken at 210,105 has the offset 11,6 and stands at 199,99
            // if the pointer rests.
            m_vGrabOffset = p - h->position - m_vFieldOrigin + engVector{1, 1};
            PlayDataSound(h->user_sound1, "m_pDragGear->m_srUserSound1.c_str()");
            // Run after m_pDragGear is set, so the gears driven through the lifted one stop at
            // once.
            RecomputeTrain();
        }
    } else if (m_nState == kCarrying) {
        if (!m_pDragGear) {
            m_nState = kIdle;
        } else {
            m_pDragGear->position = p - m_vFieldOrigin - m_vGrabOffset;
            if (host.KeyWentUp(kGearsLeftButton)) SetDownGear(p);
        }
    } else if (m_nState == kFinishing) {
        StepFinishing(dt);
    }
}

void CGears::DrawGear(const TSpriteStates& sprite) const {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.empty() || !images.front() || !sprite.visible) return;
    const uint32_t colour = DrawColour();
    const engVector at = sprite.position + m_vFieldOrigin;
    RenderSprite(images.front(), at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

void CGears::Render() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) DrawGear(sprite);
    if (!words.words.empty()) {
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.mutex < kDriver || sprite.mutex > 98) continue;
            const engVector at = sprite.position + m_vFieldOrigin;
            // The inner disc is drawn over the outer one, so the ring left visible is the zone in
            // which a neighbour's outer radius has to end.
            RenderFilledCircle(at.x, at.y, Finite(sprite.max_height), kGearsOuterColour, kGearsCircleSegments);
            RenderFilledCircle(at.x, at.y, Finite(sprite.min_height), kGearsInnerColour, kGearsCircleSegments);
        }
    }
    // The carried gear is drawn a second time, which puts it above sprites later in the list.
    if (m_pDragGear) DrawGear(*m_pDragGear);
}

void CGears::Reset() {
    // A running skip is not interrupted: the reset would set kIdle, StepFinishing would no longer
    // be called and the glide would stop halfway.
    if (m_bSkipping) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.active_factor = false;
    }
    StopTrainSound();
    m_nState = kIdle;
    m_pDragGear = nullptr;
}

bool CGears::Skip() {
    // A repeated call during a skip does not start the pause again.
    if (!m_bSkipping) {
        const float pause = Finite(words.pause_time);
        if (pause != 0.0f) m_fWinDelay = pause;
        m_bSkipping = true;
        m_nState = kFinishing;
    }
    // The skip is not complete at once; StepFinishing sets completeFlag when the glide and the
    // pause are over.
    completeFlag = false;
    return false;
}

std::optional<std::string> CGears::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CGears::LoadState(const char* text) {
    const bool read = LoadSpritePositions(text, words.Sprites_Desc_States);
    // The saved text carries positions only, so flags and directions have to be worked out again
    // from them.
    RecomputeTrain();
    return read;
}

/*
 * Runs a staged matching game: a piece is lifted, carried and dropped on the stage's target.
 * Loading sorts the sprites into a map from stage number to sprite pointers, and picking, target
 * search and drawing look up the current stage there. Update drives a small state machine: idle,
 * carrying, then a flight home or a pause that ends in the next stage. The map and the drag and
 * hover pointers point into the description's sprite list, so that list must not be resized while
 * they are in use. One emitter handle serves both effects, with -1 for none.
 */
#include "minigames/set_j/SynonymObject.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "xml/XmlFiles.h"

CSynonymObject::CSynonymObject() = default;

// The emitter lives in the particle service and is known here only by its handle, so it has to be
// given back before the handle is lost.
CSynonymObject::~CSynonymObject() {
    SetHintButtonState(0);
    DestroyEffect();
}

bool CSynonymObject::Init() { return TemplateGameInit(*this); }

bool CSynonymObject::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CSynonymObject::FirstStage() {
    // The map is ordered by key, so its first entry is the lowest stage number: stages 2, 3 and 4
    // start at 2. An empty map leaves the number as it was, and StagesDone is then true whatever
    // it holds.
    if (!m_mapStages.empty()) m_nStage = m_mapStages.begin()->first;
}

bool CSynonymObject::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The pointers and the map are emptied before the refill, so nothing keeps pointing at sprites
    // of an earlier description.
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_nGameState = kIdle;
    m_mapStages.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) m_mapStages[sprite.mutex].push_back(&sprite);
    FirstStage();
    StampGate();
    // Mend: a "step" below 0 reads as 1, as 0 does; as written the piece flying back would fly away
    // from its home for ever and the game would take no input again.
    const float step = SpeedOf(words.step);
    m_fReturnSpeed = step == 0.0f ? 1.0f : step;
    return read;
}

void CSynonymObject::DestroyEffect() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && m_nEffect >= 0) particles->DestroyEmitter(m_nEffect);
    // Set even without a particle service, so a second call does nothing and the tests for a
    // handle of 0 or more see no emitter.
    m_nEffect = -1;
}

TSpriteStates* CSynonymObject::PickStageSpriteAt(const engVector& point) {
    const auto stage = m_mapStages.find(m_nStage);
    if (stage == m_mapStages.end()) return nullptr;
    for (auto it = stage->second.rbegin(); it != stage->second.rend(); ++it)
        if (HitTestSprite(point, *it, nullptr)) return *it;
    return nullptr;
}

bool CSynonymObject::StagesDone() const { return m_mapStages.find(m_nStage) == m_mapStages.end(); }

TSpriteStates* CSynonymObject::StageTarget() const {
    const auto stage = m_mapStages.find(m_nStage);
    if (stage == m_mapStages.end()) return nullptr;
    // With candidates of "sequence" 4 and 7 and non-candidates of 9 and 7, the 9 has no partner
    // and is passed over, and the second non-candidate is the target.
    for (TSpriteStates* target : stage->second) {
        if (target->accept_good_state) continue;
        for (const TSpriteStates* other : stage->second)
            if (other != target && other->sequence == target->sequence) return target;
    }
    return nullptr;
}

void CSynonymObject::Drop() {
    TSpriteStates& piece = *m_pDragSprite;
    PlayDataSound(piece.press_sound, "m_pDragSprite->m_srPressSound.c_str()");
    // The old emitter goes first, which leaves the handle at -1, so the start at the end of this
    // method only concerns an emitter made by this drop.
    DestroyEffect();
    TSpriteStates* target = StageTarget();
    if (!target) return;  // the piece stays carried
    // Sprite positions count from the field's origin, so the effect's position needs that origin
    // added. The overlap test below leaves it out because both pictures share it.
    m_vEffectPos = target->position + target->particle_fx_delta + m_vFieldOrigin;
    IParticleService* particles = GetMediaServices().particles;
    Sprite* targetPicture = MaskOrShownSpriteImage(target);
    Sprite* piecePicture = MaskOrShownSpriteImage(&piece);
    const bool over = targetPicture && piecePicture &&
                      TestSpritesPixelOverlap(targetPicture, target->position.x, target->position.y, piecePicture,
                                              piece.position.x, piece.position.y, 0.0f, 0.0f, 0);
    bool matched = false;
    if (over && piece.sequence == target->sequence) {
        matched = true;
        PlayDataSound(piece.user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
        piece.position = target->position;
        m_fPauseTimer = Finite(words.pause_time);
        if (particles && !piece.particle_fx.empty()) m_nEffect = particles->CreateEmitter(piece.particle_fx);
        m_nGameState = kPause;
        // Dropping the pointer stops the piece from following the mouse; the reference "piece"
        // still names the sprite. A refused piece keeps the pointer, since the flight home moves
        // the sprite through it.
        m_pDragSprite = nullptr;
        m_vGrabOffset = {0.0f, 0.0f};
    } else if (over && particles && !piece.particle_fx_highlight.empty()) {
        m_nEffect = particles->CreateEmitter(piece.particle_fx_highlight);
    }
    if (!matched) {
        PlayDataSound(piece.user_sound2, "m_pDragSprite->m_srUserSound2.c_str()");
        m_nGameState = kFlyingBack;
        SetSpriteImage(&piece, kImageNormal);
    }
    if (particles && m_nEffect >= 0) {
        particles->StartEmitter(m_nEffect);
        particles->SetEmitterPosition(m_nEffect, m_vEffectPos.x, m_vEffectPos.y, true);
    }
}

// MoveTowards answers true while the piece is still under way, which keeps the state. On arrival,
// or with no piece to move, the game turns idle again.
void CSynonymObject::StepFlightAndPause(float dt) {
    if (m_nGameState == kFlyingBack) {
        // The return speed times dt, which the step multiplies by the frame time again.
        if (m_pDragSprite &&
            MoveTowards(m_pDragSprite->position, m_pDragSprite->m_vStartPosition, TimesFrame(m_fReturnSpeed, dt), &dt))
            return;
        m_nGameState = kIdle;
        m_pDragSprite = nullptr;
        m_vGrabOffset = {0.0f, 0.0f};
        completeFlag = StagesDone();
    } else if (m_nGameState == kPause) {
        m_fPauseTimer -= dt;
        // The test is strict, so a "pause_time" of 0 still shows the matched pair until the next
        // step with a positive dt.
        if (m_fPauseTimer < 0.0f) {
            DestroyEffect();
            // Stages must be numbered without gaps: with 1, 2 and 4, the step from 2 to 3 finds no
            // sprites and the game counts as solved.
            ++m_nStage;
            m_nGameState = kIdle;
            completeFlag = StagesDone();
        }
    }
}

void CSynonymObject::Update(float dt) {
    // Input once more than 700 ms have passed. Before it, and under a modal dialog, only the flight
    // back and the pause after a match go on; the hint button is left as it is.
    if (!InputAllowed(kInputGateMs + 1)) {
        StepFlightAndPause(dt);
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickStageSpriteAt(pointer);
    SetCursorFromSprite(hit);
    StepHoverImages(*this, hit, m_pHoverSprite);
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nEffect >= 0)
        particles->UpdateEmitter(m_nEffect, dt);
    // Both lifting and dropping wait for a release. The switch runs one case a frame, so the
    // release that lifts a piece cannot drop it as well; it is carried until the next one.
    const bool released = host.KeyWentUp(CFieldMiniGame::kLeftButton);
    switch (m_nGameState) {
        case kIdle:
            if (!hit || !hit->accept_good_state || !released) break;
            SetSpriteImage(hit, kImageCarried);
            PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_pDragSprite = hit;
            m_nGameState = kCarrying;
            // Keeps the piece from jumping to the pointer: grabbed at (300, 200) while standing at
            // (280, 190), the offset is (20, 10), and a pointer at (350, 240) later puts it at
            // (330, 230).
            m_vGrabOffset = pointer - hit->position;
            break;
        case kCarrying:
            if (!m_pDragSprite) {
                m_nGameState = kIdle;
                break;
            }
            // Moved before Drop, so the overlap test works with this frame's position.
            m_pDragSprite->position = pointer - m_vGrabOffset;
            if (released) Drop();
            break;
        case kFlyingBack:
        case kPause: StepFlightAndPause(dt); break;
        default: break;
    }
    StepHintButton();
}

void CSynonymObject::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = ShownSpriteImage(&sprite);
        if (!image) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == 0) draw(sprite);
    // Sprites of other stages are not drawn, so a finished pair vanishes when the stage number
    // goes up.
    if (const auto stage = m_mapStages.find(m_nStage); stage != m_mapStages.end())
        for (const TSpriteStates* sprite : stage->second) draw(*sprite);
    if (IParticleService* particles = GetMediaServices().particles; particles && m_nEffect >= 0)
        particles->RenderEmitter(m_nEffect);
    // Drawn again after the stage and the effect, so that the moving piece lies above both.
    if (m_pDragSprite) draw(*m_pDragSprite);
}

// Goes back to the lowest stage, not to the start of the current one. The pause timer needs no
// reset because Drop sets it before each pause.
void CSynonymObject::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nGameState = kIdle;
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_vGrabOffset = {0.0f, 0.0f};
    FirstStage();
    DestroyEffect();
}

std::optional<std::string> CSynonymObject::SaveState() { return SaveSingleIntState(m_nStage); }

// Null, empty or unreadable text is refused. Text that holds an empty list is accepted, and in
// both cases the current stage stays.
bool CSynonymObject::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    if (!state.int_array.empty()) m_nStage = state.int_array.front();
    return true;
}

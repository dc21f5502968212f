/*
 * Shows a set of objects, shrinks them away and has the player click, from memory, the one whose
 * id is next in a list. Update runs the round: growing, shown, shrinking, waiting for a click, and
 * back to growing after a wrong click or a plain find. A right click sets "paint" on the object,
 * which takes it out of the scaling so that it stays in view, and moves m_nTargetIndex on; the
 * game is solved when that index passes the end of the list. With "CheckButtonNeed" set, a find
 * first swings the object and its partner round their holders.
 */
#include "minigames/set_e/FindPair2.h"

#include <algorithm>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kFindPairHintOff = 0;
constexpr float kFindPairTurnSpeed = 2.0f;
}  // namespace

CFindPair2::~CFindPair2() { SetHintButtonState(kFindPairHintOff); }

bool CFindPair2::Init() { return TemplateGameInit(*this); }

bool CFindPair2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

std::optional<std::string> CFindPair2::SaveState() { return SaveEmptyFloatState(); }

// Null or empty text fails before the parser is called. The parsed values are dropped, so loading
// restores nothing and just tells whether the text could be read.
bool CFindPair2::LoadState(const char* text) {
    TSerializeFloatArray parsed;
    return text && *text && LoadObjectFromXmlString(parsed, text);
}

// Takes the entry as target only if some sprite has that id; otherwise the target stays as it was,
// and no later entry is tried. The range test keeps a value read for an index outside the list
// from matching a sprite.
void CFindPair2::SeekEntryCarried(int index) {
    const int id = IntAt(words.ints, index);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == id && index >= 0 && static_cast<size_t>(index) < words.ints.size()) {
            m_nTargetId = id;
            return;
        }
}

bool CFindPair2::InitFromDescription(const std::string& fileName) {
    m_pLastHover = m_pFound = m_pPartner = m_pHolderA = m_pHolderB = nullptr;
    m_bTurning = false;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != 0) {
            sprite.m_fScale = 0.0f;
            sprite.position = sprite.m_vStartPosition;
            if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(&sprite, kImageNormal);
        }
        // Keeps the start angle in "velocity_angle", from which Reset takes it back.
        sprite.velocity_angle = sprite.m_fAngle;
    }
    m_nState = kGrowing;
    // Goes on from the present index, whereas Reset starts again at entry 0.
    SeekEntryCarried(m_nTargetIndex);
    StampGate();
    return read;
}

void CFindPair2::Reset() {
    m_fShowTimer = 0.0f;
    m_nState = kGrowing;
    m_nTargetId = m_nTargetIndex = 0;
    m_pFound = m_pPartner = m_pHolderA = m_pHolderB = nullptr;
    m_bTurning = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex != 0) {
            sprite.m_fScale = 0.0f;
            // Cleared on the objects alone: on a holder "paint" is the id of the object it carries
            // and must outlast a reset.
            sprite.paint = 0;
            if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(&sprite, kImageNormal);
        }
        // Angles change only in StepTurn, which runs only with this flag set.
        if (words.CheckButtonNeed) sprite.m_fAngle = sprite.velocity_angle;
    }
    SeekEntryCarried(0);
}

// An empty list counts as all found, and so does a negative index, which is caught before the
// cast.
bool CFindPair2::AllFound() const { return m_nTargetIndex < 0 || static_cast<size_t>(m_nTargetIndex) >= words.ints.size(); }

// The sign of "toward" picks the direction. The clamp lands exactly on 1 or 0, so the exact
// comparison works: with a step of 0.3 the scale goes 0.3, 0.6, 0.9, 1. True when no object is
// left to move.
bool CFindPair2::ScaleObjects(float step, float toward) {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0 || sprite.paint != 0) continue;
        sprite.m_fScale = toward > 0 ? std::min(1.0f, sprite.m_fScale + step) : std::max(0.0f, sprite.m_fScale - step);
        if (sprite.m_fScale != (toward > 0 ? 1.0f : 0.0f)) all = false;
    }
    return all;
}

// A click on nothing or on a sprite of id 0 costs nothing. Any other wrong sprite brings the
// objects back into view with the same target.
void CFindPair2::Click(TSpriteStates* under) {
    if (!under || under->id == 0) return;
    if (under->id == m_nTargetId) {
        under->m_fScale = 1.0f;
        under->paint = 1;
        SetSpriteImage(under, kImageFound);
        m_pFound = under;
        ++m_nTargetIndex;
        // After the last find there is no next entry to read, so the old id stays.
        if (!AllFound()) m_nTargetId = words.ints[static_cast<size_t>(m_nTargetIndex)];
        if (words.CheckButtonNeed) {
            m_nState = kTurning;
            return;
        }
    }
    m_nState = AllFound() ? kSolved : kGrowing;
}

// The first call only picks the four sprites and stores the start values; later calls do the
// moving. If the partner or a holder is not there, the turn is given up and the objects grow
// again.
void CFindPair2::StepTurn() {
    if (!m_bTurning) {
        m_pPartner = m_pHolderA = m_pHolderB = nullptr;
        // The partner is the first sprite whose id equals the found object's "brush".
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (m_pFound && sprite.id == m_pFound->brush && !m_pPartner) m_pPartner = &sprite;
        if (!m_pFound || !m_pPartner) {
            m_nState = kGrowing;
            return;
        }
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!m_pHolderA && sprite.paint == m_pFound->id) m_pHolderA = &sprite;
            if (!m_pHolderB && sprite.paint == m_pPartner->id) m_pHolderB = &sprite;
        }
        if (!m_pHolderA || !m_pHolderB) {
            m_nState = kGrowing;
            return;
        }
        // The holders swap angles: from 0 and 1.5, A turns to 1.5 and B to 0. "max_height" keeps
        // the other holder's start angle for the steps below.
        m_fTargetA = m_pHolderB->m_fAngle;
        m_fTargetB = m_pHolderA->m_fAngle;
        m_pHolderA->max_height = m_pHolderB->m_fAngle;
        m_pHolderB->max_height = m_pHolderA->m_fAngle;
        // Taken once, before anything moves, so each frame rotates the original offset and
        // rounding does not add up.
        m_vOffsetFound = m_pFound->position - m_pHolderA->position;
        m_vOffsetPartner = m_pPartner->position - m_pHolderB->position;
        m_bTurning = true;
        return;
    }
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    ApproachAngle(m_pHolderA->m_fAngle, m_fTargetA, kFindPairTurnSpeed);
    // The angle is B's start less B's present angle. It grows from 0 to the whole turn of A, 1.5
    // in the example, as B goes from 1.5 to 0; the partner's runs the other way to -1.5.
    m_pFound->position = m_pHolderA->position +
                         RotateVector(m_vOffsetFound, m_pHolderA->max_height - m_pHolderB->m_fAngle, 0.0f, true);
    m_pPartner->position = m_pHolderB->position +
                           RotateVector(m_vOffsetPartner, m_pHolderB->max_height - m_pHolderA->m_fAngle, 0.0f, true);
    // Both holders cover the same distance at the same speed, so B's landing stands for both.
    if (ApproachAngle(m_pHolderB->m_fAngle, m_fTargetB, kFindPairTurnSpeed)) return;
    PlayDataSound(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    m_pFound = m_pPartner = m_pHolderA = m_pHolderB = nullptr;
    m_bTurning = false;
    // Goes straight to waiting: after a turn the next object has to be found without another
    // showing.
    m_nState = AllFound() ? kSolved : kWaiting;
}

void CFindPair2::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(under);
    if (m_nState == kWaiting) StepHoverImages(*this, under, m_pLastHover);
    // mend: a growth of no speed or a negative one lands at once: as written the objects would never
    // reach their size (or shrink away for ever) and the game, which waits on them, never go on.
    float step = SpeedOf(words.coeff_swap) * dt;
    if ((m_nState == kGrowing || m_nState == kShrinking) && step == 0.0f) {
        NoteBadData("\"coeff_swap\" gives the objects no speed: they grow and shrink at once");
        step = 1.0f;
    }
    switch (m_nState) {
        case kWaiting:
            // Id 0 means there is no target, so clicks are not read.
            if (m_nTargetId == 0) return;
            if (pointer.pressed) Click(under);
            break;
        case kGrowing:
            if (ScaleObjects(step, 1.0f)) {
                // Zeroed on entry to the shown state, so "pause_time" counts from full size and
                // not from the start of the growth.
                m_fShowTimer = 0.0f;
                m_nState = kShown;
            }
            break;
        case kShown:
            m_fShowTimer += dt;
            if (m_fShowTimer > Finite(words.pause_time)) m_nState = kShrinking;
            break;
        case kShrinking:
            if (ScaleObjects(step, -1.0f)) {
                m_fShowTimer = 0.0f;
                m_nState = kWaiting;
            }
            break;
        case kTurning: StepTurn(); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CFindPair2::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    // A second pass, so the list pictures lie over the field sprites whatever their order. Place 0
    // is the current target, place 1 a found object.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.id != m_nTargetId && sprite.paint == 0) continue;
        const std::vector<Sprite*>& entries = sprite.m_vImages[TSpriteStates::kOverList];
        // Holders come this far too, with an id in "paint"; the range test drops an id that is no
        // place in their list.
        if (sprite.paint < 0 || static_cast<size_t>(sprite.paint) >= entries.size() || !entries[static_cast<size_t>(sprite.paint)]) continue;
        const engVector at = m_vFieldOrigin + sprite.need_position2;
        // Drawn at full scale, because the object's own scale is 0 while it is hidden.
        RenderSprite(entries[static_cast<size_t>(sprite.paint)], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}

/*
 * Runs a swap puzzle over the sprite list, in which a record's index is the place it lies at. An
 * update finds the sprite under the pointer, takes a choice of two pieces from clicks or a pair
 * button, and hands it to TestPair, which starts a flight for neighbours. StepFlight moves both,
 * lands them, exchanges their records and asks CheckSolution for the result. m_pSwapSprite1 and
 * m_pSwapSprite2 carry the choice between these steps, and m_nMode tells choosing from flying. The
 * sprite pointers lead into words.Sprites_Desc_States, so they are cleared whenever that list is
 * read or restored.
 */
#include "minigames/set_k/GameSwapObject.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/media/ExpandingSprite.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateSavers.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kGameSwapObjectNear = 2.0f;

// The count includes slot 0, the shown image, so look n exists when the count is greater than n.
int GameSwapObjectImages(const TSpriteStates& sprite) {
    return static_cast<int>(sprite.m_vImages[TSpriteStates::kStatesList].size());
}
}  // namespace

bool CGameSwapObject::Init() { return TemplateGameInit(*this); }

bool CGameSwapObject::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CGameSwapObject::InitFromDescription(const std::string& fileName) {
    // Cleared before the read, because the read fills the list these pointers lead into.
    m_pSwapSprite1 = m_pSwapSprite2 = m_pPairButton = m_pHoverSprite = nullptr;
    m_nMode = kIdle;
    m_fSwapProgress = 0.0f;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    // The snapshot is taken after the read, so Reset can bring back the order, positions and looks
    // as they were described.
    m_vInitialSprites = words.Sprites_Desc_States;
    return read;
}

int CGameSwapObject::IndexOf(const TSpriteStates* sprite) const {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The range test comes before the subtraction, which is defined only for pointers into the
    // same array; a sprite of another list gives -1.
    if (!sprite || sprites.empty() || sprite < sprites.data() || sprite >= sprites.data() + sprites.size()) return -1;
    return static_cast<int>(sprite - sprites.data());
}

void CGameSwapObject::ShowImageDirectly(TSpriteStates& sprite, int n) {
    std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    if (n < 0 || static_cast<size_t>(n) >= states.size()) return;
    // Slot 0 is what Render draws, so a look is shown by copying its pointer there; the numbered
    // looks behind it stay as they are.
    states[0] = states[static_cast<size_t>(n)];
    sprite.m_nImage = n;
}

// Besides answering, the "type_no_demo" branch sets the look of each piece, so a call also
// refreshes what is on screen.
bool CGameSwapObject::CheckSolution() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (!words.type_no_demo) {
        // Places count from 0 and pairs from 1: k = 1 checks places 0 and 1, k = 2 checks 2 and 3.
        // With five sprites the loop stops after k = 2 and place 4 is not looked at.
        for (size_t k = 1; 2 * k <= sprites.size(); ++k)
            if (sprites[2 * k - 2].mutex != static_cast<int>(k) || sprites[2 * k - 1].mutex != static_cast<int>(k))
                return false;
        return true;
    }
    bool all = true;
    for (TSpriteStates& sprite : sprites) {
        if (sprite.mutex == 0 || sprite.mutex == kPairButton) continue;
        bool near = false;
        for (const engVector& point : sprite.Points) {
            const float dx = sprite.position.x - point.x, dy = sprite.position.y - point.y;
            // The bound itself is too far: an offset of (1, 1) is about 1.41 away and counts, an
            // offset of (2, 0) does not.
            if (std::sqrt(dx * dx + dy * dy) < kGameSwapObjectNear) near = true;
        }
        SetSpriteImage(&sprite, near ? kInPlace : kPlain);
        // No early return on a miss, since the pieces after it still need their look set.
        all = all && near;
    }
    return all;
}

void CGameSwapObject::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer, kGateMs)) return;
    LocationHost& host = GetLocationHost();
    const bool clicked = host.KeyWentDown(kLeftButton);
    TSpriteStates* pointed = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(pointed);
    if (!words.CheckButtonNeed) {
        // A piece under the pointer takes the hover look; any sprite left gives it up, scenery too.
        if (pointed && pointed->mutex != 0 && pointed->m_nImage < kHovered) SetSpriteImage(pointed, kHovered);
        // Looks from kSelected up are kept, so a first chosen piece stays marked while the pointer
        // goes on to the second.
        if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < kSelected)
            SetSpriteImage(m_pHoverSprite, kPlain);
        m_pHoverSprite = pointed;
    }
    if (m_nMode == kFlight) {
        StepFlight(dt);
    } else {
        if (!words.CheckButtonNeed) {
            if (clicked && pointed && pointed->mutex != 0) {
                // The first click fills one pointer and the next click the other. A second click
                // on the same piece fills both with it, and TestPair then drops the choice.
                if (!m_pSwapSprite1) m_pSwapSprite1 = pointed;
                else if (!m_pSwapSprite2) m_pSwapSprite2 = pointed;
                SetSpriteImage(pointed, kSelected);
                PlayDataSound(pointed->press_sound, "B->m_srPressSound.c_str()");
            }
        } else {
            StepButtons(pointed, clicked);
        }
        // Runs in the same update as the choice, so a completed pair never waits with both
        // pointers set while the mode is idle.
        TestPair();
    }
    StepHintButton();
}

void CGameSwapObject::StepButtons(TSpriteStates* pointed, bool clicked) {
    // The result is not needed here; under "type_no_demo" the call sets the plain or in-place
    // looks that the hover code below starts from.
    CheckSolution();
    if (pointed && pointed->mutex != 0 && pointed->paint == 0) {
        if (pointed->m_nImage < kHovered) {
            SetSpriteImage(pointed, kHovered);
            PlayDataSound(pointed->user_sound_place, "B->m_srPlaceSound.c_str()");
        } else if (pointed->m_nImage == kInPlace) {
            if (GameSwapObjectImages(*pointed) > kInPlaceHovered) ShowImageDirectly(*pointed, kInPlaceHovered);
            PlayDataSound(pointed->user_sound_place, "B->m_srPlaceSound.c_str()");
        }
    }
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->paint == 0) {
        if (m_pHoverSprite->m_nImage < kSelected) SetSpriteImage(m_pHoverSprite, kPlain);
        else if (m_pHoverSprite->m_nImage == kInPlaceHovered && GameSwapObjectImages(*m_pHoverSprite) > kInPlace)
            ShowImageDirectly(*m_pHoverSprite, kInPlace);
    }
    m_pHoverSprite = pointed;
    if (pointed && pointed->mutex == kPairButton) {
        m_pPairButton = pointed;
        SetSpriteImage(pointed, kHovered);
        // Without a point the button names no pieces, so there is nothing to light or choose.
        if (pointed->Points.empty()) return;
        const engVector ids = pointed->Points[0];
        // Tested before the cast, because turning a NaN or an infinity into an int is undefined.
        TSpriteStates* first = std::isfinite(ids.x) ? GetSpriteById(static_cast<int>(Finite(ids.x))) : nullptr;
        TSpriteStates* second = std::isfinite(ids.y) ? GetSpriteById(static_cast<int>(Finite(ids.y))) : nullptr;
        for (TSpriteStates* found : {first, second})
            if (found) SetSpriteImage(found, found->m_nImage == kInPlace ? kInPlaceHovered : kHovered);
        // Both ids must have been found; a button with one unknown id lights the other piece but
        // starts nothing.
        if (clicked && first && second) {
            SetSpriteImage(pointed, kSelected);
            m_pSwapSprite1 = first;
            m_pSwapSprite2 = second;
        }
        return;
    }
    // Away from a pair button no choice is kept. Update does not come here during a flight, so the
    // flying pair is not lost.
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
}

void CGameSwapObject::TestPair() {
    if (!m_pSwapSprite1 || !m_pSwapSprite2) return;
    TSpriteStates* first = m_pSwapSprite1;
    TSpriteStates* second = m_pSwapSprite2;
    const int a = IndexOf(first), b = IndexOf(second);
    // Neighbours differ by exactly 1 in the list, whatever their distance on screen: places 1 and
    // 2 may swap, places 0 and 2 may not.
    if (first != second && a >= 0 && b >= 0 && std::abs(a - b) == 1) {
        // The pointers change sides, so the piece chosen second is the one whose place selects the
        // curve offset in StepFlight.
        m_pSwapSprite1 = second;
        m_pSwapSprite2 = first;
        first->need_position = second->position;
        second->need_position = first->position;
        m_nMode = kFlight;
        SetSpriteImage(first, kPlain);
        SetSpriteImage(second, kPlain);
        return;
    }
    SetSpriteImage(first, kPlain);
    SetSpriteImage(second, kPlain);
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
}

void CGameSwapObject::StepFlight(float dt) {
    if (!m_pSwapSprite1 || !m_pSwapSprite2) {
        m_nMode = kIdle;
        return;
    }
    TSpriteStates& p = *m_pSwapSprite1;
    // With "coeff_swap" -10 and a frame of 0.02 the step is 0.01, so a flight takes about 100
    // updates instead of 50.
    TSpriteStates& q = *m_pSwapSprite2;
    // "coeff_swap" 0: progress by the frame time alone, a second a flight; below 0 a slower one.
    const float step = Finite(words.coeff_swap) / 1000.0f + dt;
    // mend: an update that would not take the flight on ends it: as written it would never end and
    // the game would take no click again.
    if (step > 0.0f) m_fSwapProgress += step;
    else m_fSwapProgress = 1.0f;
    if (m_fSwapProgress < 1.0f) {
        const int place = IndexOf(&p);
        if (place >= 0 && static_cast<size_t>(place) < words.points.size()) {
            const engVector o{Finite(words.points[static_cast<size_t>(place)].x),
                              Finite(words.points[static_cast<size_t>(place)].y)};
            // m_vTargetPosition still holds the start of the flight while position moves. Starting
            // at (200, 100) and (100, 100) with offset (20, 40), the middle is (150, 100): p bends
            // through (130, 60) and (170, 60), q through (170, 140) and (130, 140), so they pass
            // on opposite sides.
            const engVector m{(p.m_vTargetPosition.x + q.m_vTargetPosition.x) / 2.0f,
                              (p.m_vTargetPosition.y + q.m_vTargetPosition.y) / 2.0f};
            const float t = m_fSwapProgress;
            p.position = CubicBezier(t, p.m_vTargetPosition, {m.x - o.x, m.y - o.y}, {m.x + o.x, m.y - o.y}, p.need_position);
            q.position = CubicBezier(t, q.m_vTargetPosition, {m.x + o.x, m.y + o.y}, {m.x - o.x, m.y + o.y}, q.need_position);
        }
        // Asked on each update of the flight, so a sound shorter than the flight starts again and
        // a longer one is not doubled.
        if (!p.user_sound2.empty())
            if (ISoundService* sound = GetMediaServices().sound; sound && !sound->IsPlayingName(p.user_sound2))
                sound->Play(p.user_sound2, false, "m_pSwapSprite1->m_srUserSound2.c_str()");
        return;
    }
    // Positions are settled before the records are exchanged, because afterwards p and q refer to
    // each other's record. Setting m_vTargetPosition as well gives the next flight its start.
    p.position = p.m_vTargetPosition = p.need_position;
    q.position = q.m_vTargetPosition = q.need_position;
    SwapSpriteRecords(p, q);
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
    if (m_pPairButton) SetSpriteImage(m_pPairButton, kPlain);
    m_pPairButton = nullptr;
    // Judged after the exchange, since the pair rule reads the order of the list.
    completeFlag = CheckSolution();
    m_fSwapProgress = 0.0f;
    m_nMode = kIdle;
}

void CGameSwapObject::Render() {
    const uint32_t colour = DrawColour();
    intrusive_ptr<ExpandingSprite> frame = GetFrameSprite();
    if (frame) SetClipRect({x, y}, frame->GetSize());
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (states.empty() || !states[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
    if (frame) ResetClipping();
}

void CGameSwapObject::Reset() {
    // Restored only when the sizes agree, so an unfit snapshot cannot replace the list.
    if (m_vInitialSprites.size() == words.Sprites_Desc_States.size()) words.Sprites_Desc_States = m_vInitialSprites;
    m_pHoverSprite = m_pSwapSprite1 = m_pSwapSprite2 = m_pPairButton = nullptr;
    m_nMode = kIdle;
    m_fSwapProgress = 0.0f;
}

std::optional<std::string> CGameSwapObject::SaveState() { return SaveSpriteFirstStates(words.Sprites_Desc_States); }

bool CGameSwapObject::LoadState(const char* text) {
    TSerializeIntArray state;
    return text && *text && LoadObjectFromXmlString(state, text);
}

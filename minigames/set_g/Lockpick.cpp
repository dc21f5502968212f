/*
 * Runs a lock opened by dragging tools to numbered stops in the right order. Update hands the
 * pointer to StepHover and then to the step of the current phase: a release in StepIdle snaps the
 * tool, StepReleased judges the stop one Update later, and a right entry sends a pin sliding until
 * FinishSlide goes back to idle or on to solved. StepIdle and StepReleased share m_pDragSprite,
 * which therefore has to survive the release until the entry is judged. The order of the sprite
 * list is also the layout of the saved state.
 */
#include "minigames/set_g/Lockpick.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/PlaneGeometry.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_g/CirclesState.h"
#include "minigames/set_g/SlidingPins.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kLockpickHintOff = 0;
constexpr int kLockpickLeftButton = 1;
constexpr float kLockpickFullTurn = 6.2831855f;
constexpr float kLockpickThreeQuarters = 4.712389f;
const char* const kLockpickRoot = "Serialize";

}  // namespace

CLockpick::CLockpick() = default;

CLockpick::~CLockpick() { SetHintButtonState(kLockpickHintOff); }

bool CLockpick::Init() { return TemplateGameInit(*this); }

bool CLockpick::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

std::vector<float> CLockpick::StopsOf(const TSpriteStates& tool) const {
    std::vector<float> stops;
    const size_t count = std::min(tool.floats.size(), kMostListItems);
    for (size_t i = 0; i < count; ++i) stops.push_back(Finite(tool.floats[i]));
    return stops;
}

int CLockpick::NearestStop(const std::vector<float>& stops, float value) {
    int best = -1;
    float distance = 0.0f;
    for (size_t i = 0; i < stops.size(); ++i) {
        const float d = std::fabs(stops[i] - value);
        if (best < 0 || d < distance) best = static_cast<int>(i), distance = d;
    }
    return best;
}

int CLockpick::SliderStopCount() {
    const TSpriteStates* slider = FindSpriteByMutex(kSliderMutex);
    return slider ? static_cast<int>(StopsOf(*slider).size()) : 0;
}

// Place -1 (no stops) and place 0 both give the neutral 0. With 4 slider stops, slider places 1 to
// 3 are numbers 1 to 3, and lever places 1 and 2 are 4 - 1 + 1 = 4 and 5, so the two ranges join
// without overlapping.
int CLockpick::StopNumber(const TSpriteStates& tool, int place) {
    if (place <= 0) return 0;
    return tool.mutex == kSliderMutex ? place : SliderStopCount() - 1 + place;
}

// ---- set-up ----

bool CLockpick::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = m_pDragSprite = nullptr;
    m_nPhase = kIdle;
    m_nStep = m_nLastValue = 0;
    LinkParentsByMutexAndTurn(*this);
    // Each tool follows the pointer once with the drag values as they stand (0 at the first set-up):
    // the slider goes to the pointer's x within its stops, the lever turns toward a pointer that is
    // not where the last sample (0, 0 at first) put it; the nearest stops' indicators light.
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) FollowPointer(&sprite, pointer);
    // Update takes no pointer input until this gate opens. m_bStarted then stays set, so the Reset
    // after a wrong entry does not wait again.
    StampGate();
    m_bStarted = false;
    return read;
}

void CLockpick::Reset() {
    PutSpritesBackAtStart(*this, kImageNormal);
    m_nPhase = kIdle;
    m_pHoverSprite = m_pDragSprite = nullptr;
    m_nStep = 0;
    m_nLastValue = 0;
}

// ---- the frame ----

void CLockpick::Update(float dt) {
    if (!m_bStarted) m_bStarted = InputGateOpen(kInputGateMs + 1);
    if (m_bStarted && !ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hovered = FindNestedSpriteAt(pointer);
        SetCursorFromSprite(hovered);
        const bool held = host.KeyHeld(kLockpickLeftButton);
        const bool released = host.KeyWentUp(kLockpickLeftButton);
        StepHover(hovered);
        switch (m_nPhase) {
            case kIdle: StepIdle(hovered, pointer, held, released); break;
            case kReleased: StepReleased(); break;
            case kSliding:
                if (MoveSlidingPieces(*this, words.coeff_swap)) FinishSlide();
                break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
        // Stored after the step, so that FollowPointer compares with the pointer of the frame
        // before; stored earlier, the lever would never see it move.
        m_vLastPointer = pointer;
    }
    StepHintButton();
}

void CLockpick::StepHover(TSpriteStates* hovered) {
    const bool toolFlag = !hovered || IsTool(hovered);
    if (IsTool(hovered) && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    // An image of 3 is left alone, so an indicator that is lit stays lit when the pointer leaves
    // it.
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageKept && toolFlag)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CLockpick::StepIdle(TSpriteStates* hovered, const engVector& pointer, bool held, bool released) {
    // The button being held is enough: a tool is also grabbed when the pointer is brought onto it
    // with the button already down. It then follows even if the pointer leaves it.
    if (held && !m_pDragSprite && IsTool(hovered)) {
        m_pDragSprite = hovered;
        m_fDragStartX = pointer.x;
        m_fDragSpriteX = hovered->position.x;
        PlayDataSound(hovered->press_sound, "m_pDragSprite->m_srPressSound.c_str()");
    }
    if (held && m_pDragSprite) {
        // All visible indicators go out first, because FollowPointer lights one without putting
        // out the one before.
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kIndicatorMutex && sprite.visible) SetSpriteImage(&sprite, kImageNormal);
        FollowPointer(m_pDragSprite, pointer);
    }
    if (released && m_pDragSprite) {
        const std::vector<float> stops = StopsOf(*m_pDragSprite);
        const int place = NearestStop(stops, m_pDragSprite->mutex == kSliderMutex ? m_pDragSprite->position.x
                                                                                  : m_pDragSprite->m_fAngle);
        // A tool without stops stays where it is.
        if (place >= 0) {
            if (m_pDragSprite->mutex == kSliderMutex) m_pDragSprite->position.x = stops[static_cast<size_t>(place)];
            else m_pDragSprite->m_fAngle = stops[static_cast<size_t>(place)];
        }
        PlayDataSound(m_pDragSprite->move_sound, "m_pDragSprite->m_srMoveSound.c_str()");
        m_nPhase = kReleased;
    }
}

void CLockpick::FollowPointer(TSpriteStates* tool, const engVector& pointer) {
    if (!IsTool(tool)) return;
    const std::vector<float> stops = StopsOf(*tool);
    if (tool->mutex == kSliderMutex) {
        // Without stops the slider does not move.
        if (stops.empty()) return;
        // Keeps the grip where the slider was taken: grabbed at pointer 410 while standing at 400,
        // it goes to 440 for a pointer at 450. Outer stops of 300 and 430 then cut that to 430.
        const float x = pointer.x - m_fDragStartX + m_fDragSpriteX;
        tool->position.x = std::clamp(Finite(x, tool->position.x), stops.front(), std::max(stops.front(), stops.back()));
        SetSpriteImage(m_pDragSprite, kImageHover);
        LightIndicatorOf(StopNumber(*tool, NearestStop(stops, tool->position.x)));
        return;
    }
    if (pointer.x == m_vLastPointer.x && pointer.y == m_vLastPointer.y) return;
    m_vLastPointer = pointer;
    if (stops.empty()) return;
    // mend: the lever turns about its place as it is drawn (its parent's place added); as written (its
    // own place alone) a lever with a parent would turn about a point away from it.
    const engVector v = pointer - (AbsolutePosition(words.Sprites_Desc_States, *tool) + m_vFieldOrigin);
    float a = kLockpickFullTurn - DirectedAngle({0.0f, -1.0f}, v);
    // Past three quarters of a turn, with the pointer up and to the left, the lever falls back to
    // its first stop, not its last. With stops from 0 to 3.1, an angle of 4.0 gives 3.1 and 5.0
    // gives 0. Between the outer stops the angle is free until the release.
    if (a < stops.front() || a > kLockpickThreeQuarters) a = stops.front();
    else if (a > stops.back()) a = stops.back();
    tool->m_fAngle = a;
    SetSpriteImage(tool, kImageHover);
    LightIndicatorOf(StopNumber(*tool, NearestStop(stops, a)));
}

void CLockpick::LightIndicatorOf(int number) {
    if (number == 0) return;
    SetSpriteImage(GetSpriteById(kIndicatorBase + number), kImageLit);
}

void CLockpick::StepReleased() {
    // Kept apart because Reset clears m_pDragSprite while the tool's image still has to be set at
    // the end.
    TSpriteStates* tool = m_pDragSprite;
    m_nPhase = kIdle;
    if (!tool) return;
    const std::vector<float> stops = StopsOf(*tool);
    const int place = NearestStop(stops, tool->mutex == kSliderMutex ? tool->position.x : tool->m_fAngle);
    const int value = StopNumber(*tool, place);
    // The right number is tested before the repeat check, so a sequence may ask for one number
    // twice running. With "ints" 2, 5 and 4 slider stops, slider stop 2 and then lever stop 2 (4 -
    // 1 + 2 = 5) are right. With empty "ints" no entry is accepted.
    if (m_nStep >= 0 && m_nStep < static_cast<int>(words.ints.size()) && value == words.ints[static_cast<size_t>(m_nStep)]) {
        ++m_nStep;
        if (TSpriteStates* pin = GetSpriteById(m_nStep)) pin->brush = 1;
        m_nPhase = kSliding;
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    } else if (value != 0 && value != m_nLastValue) {
        // Has to come before Reset, which sets m_nStep and the tools back to their start.
        if (m_nStep == 0 && value < kHintBelow && !words.wall_spt.empty()) OpenHintDialogByName(words.wall_spt);
        PlayDataSound(tool->user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
        Reset();
    }
    SetSpriteImage(tool, kImageNormal);
    m_pDragSprite = nullptr;
    // Written after Reset, which clears it: a second release on the same wrong stop then does not
    // reset the lock again.
    m_nLastValue = value;
}

void CLockpick::FinishSlide() {
    m_nPhase = m_nStep == static_cast<int>(words.ints.size()) ? kSolved : kIdle;
}

void CLockpick::Render() { RenderVisibleSprites(*this); }

// ---- state ----

std::optional<std::string> CLockpick::SaveState() {
    // The saved form has no entry for a slide, so a running one is finished in the live game too
    // and its pin lands at once. Done before the solved flag is written, this stores a save during
    // the last slide as solved.
    if (m_nPhase == kSliding) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == 100 && sprite.brush != 0) {
                sprite.position = sprite.need_position;
                sprite.brush = 0;
            }
        FinishSlide();
    }
    TSerializeEngVectorArray state;
    // Item 0 is the solved flag, then come a position and an angle for each sprite, then the step.
    // Three sprites give 1 + 6 + 1 = 8 items, with the step at index 7.
    state.eng_vec_array.push_back({m_nPhase == kSolved ? 1.0f : 0.0f, 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
    }
    state.eng_vec_array.push_back({static_cast<float>(m_nStep), 0.0f});
    return SaveObjectToXmlString(state, kLockpickRoot);
}

bool CLockpick::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& items = state.eng_vec_array;
    if (!items.empty() && items[0].x == 1.0f) m_nPhase = kSolved;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    size_t restored = 0;
    // A sprite is restored only if both its items are there, and the item after the last restored
    // pair is read as the step: 8 items and 3 sprites end the loop at 3, so index 7.
    for (; restored < sprites.size() && 2 + 2 * restored < items.size(); ++restored) {
        TSpriteStates& sprite = sprites[restored];
        if (CirclesUsablePoint(items[1 + 2 * restored])) sprite.position = items[1 + 2 * restored];
        if (CirclesUsablePoint(items[2 + 2 * restored])) sprite.m_fAngle = items[2 + 2 * restored].x;
    }
    if (1 + 2 * restored < items.size()) {
        // Limited as a float before the cast, since converting a float outside the range of int is
        // undefined.
        const float step = items[1 + 2 * restored].x;
        // The entries made cannot pass the sequence's length.
        if (std::isfinite(step))
            m_nStep = std::clamp(static_cast<int>(std::clamp(step, -1.0f, 1.0e7f)), 0, static_cast<int>(words.ints.size()));
    }
    for (TSpriteStates& sprite : sprites) {
        if (!(sprite.position.x >= kMarkedX)) continue;
        TSpriteStates* shown = FindSpriteByMutex(sprite.need_state);
        if (!shown) continue;
        // Each marked sprite moves the image on by one, so two of them with the same "need_state"
        // take it from 1 to 2 and then to 3, where it stays.
        if (shown->m_nImage == 0 || shown->m_nImage == 1) SetSpriteImage(shown, 2);
        else if (shown->m_nImage == 2) SetSpriteImage(shown, 3);
    }
    return true;
}

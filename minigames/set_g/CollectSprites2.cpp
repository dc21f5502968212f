/*
 * Turns rings of tokens and pushes single tokens out to a receiver, which takes them when the
 * angles match. Releasing the mouse on a group button runs StartTurn, then StepTurn each frame; on
 * a gate it runs StartPush, then StepSlide. StepSlide carries the token out, tests it against the
 * receiver, and either marks it with kPlacedGroup in paint or sends it home. m_nPhase lets only
 * one of these motions run at a time, and the game is solved once EnoughPlaced finds max_count
 * placed sprites.
 */
#include "minigames/set_g/CollectSprites2.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kCollectSprites2LeftButton = 1;
constexpr float kCollectSprites2Pi = 3.1415927f;
constexpr float kCollectSprites2Radian = kCollectSprites2Pi / 180.0f;
// Finding a token at a gate allows twice the error that judging its fit at the receiver does.
constexpr float kCollectSprites2GateTolerance = 0.174533f;  // 10 degrees
constexpr float kCollectSprites2FitTolerance = 0.0872665f;  // 5 degrees

float CollectSprites2Angle(int degrees) { return static_cast<float>(degrees) * kCollectSprites2Radian; }

// A restored value within the data's range, else the sprite keeps its own.
void CollectSprites2Take(float& into, float value) {
    if (std::isfinite(value) && std::fabs(value) <= SetTemplateGame::kLargestNumber) into = value;
}
// The test comes before the cast, because casting NaN or a float outside the range of int is
// undefined.
void CollectSprites2Take(int& into, float value) {
    if (std::isfinite(value) && std::fabs(value) <= SetTemplateGame::kLargestNumber) into = static_cast<int>(value);
}
}  // namespace

CCollectSprites_2::CCollectSprites_2() = default;
CCollectSprites_2::~CCollectSprites_2() = default;

bool CCollectSprites_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Buttons and tokens keep their group of the description in "parent"; the reset gives it back.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsSaved(sprite)) sprite.parent = sprite.paint;
    // Has to follow the loop above: Reset copies parent into paint, so running it first would lose
    // the groups of the description.
    Reset();
    StampGate();
    return read;
}

void CCollectSprites_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsSaved(sprite)) continue;
        if (sprite.States.size() > 1) SetSpriteImage(&sprite, kImageNormal);
        sprite.paint = sprite.parent;
        sprite.position = sprite.m_vStartPosition;
        // brush counts a button's way through its list of steps, so 0 starts that list over.
        sprite.brush = 0;
        sprite.m_fAngle = sprite.m_fTargetAngle = CollectSprites2Angle(sprite.first_angle);
    }
    m_nPhase = kWaiting;
    m_pSlideSprite = m_pGateButton = m_pHoverSprite = nullptr;
    m_bSlidingOut = true;
}

bool CCollectSprites_2::EnoughPlaced() const {
    // Without this test a max_count of 0 would count as reached with nothing placed.
    if (words.max_count < 1) return false;
    int placed = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint == kPlacedGroup) ++placed;
    return placed >= words.max_count;
}

// Gives the next turn in degrees, with brush as the cursor into the button's list. From neighbors
// "90| 45||" the blanks and empty entries go, which leaves 90 and 45, so the calls give 90, 45, 90
// and so on. An empty list gives need_angle each time.
float CCollectSprites_2::NextTurnStep(TSpriteStates& button) {
    std::string steps;
    for (char c : button.neighbors)
        if (!std::isspace(static_cast<unsigned char>(c))) steps += c;
    std::vector<std::string> entries;
    std::vector<std::string> cut;
    SplitAndTrimString(cut, steps, "|", true);
    for (std::string& entry : cut)
        if (!entry.empty()) entries.push_back(entry);
    if (entries.empty()) return static_cast<float>(button.need_angle);
    // After the last entry brush equals the length of the list, and a loaded state can bring in
    // other numbers, so it is checked before it serves as an index.
    if (button.brush < 0 || static_cast<size_t>(button.brush) >= entries.size()) button.brush = 0;
    const float step = NumberOf(entries[static_cast<size_t>(button.brush)]);
    ++button.brush;
    return step;
}

// The button and the tokens of its group get the same step and so turn together; button 103 takes
// the tokens with paint 3. Only targets are set here, and StepTurn moves the angles.
void CCollectSprites_2::StartTurn(TSpriteStates& button) {
    m_fTurnStep = NextTurnStep(button) * kCollectSprites2Radian;
    button.m_fTargetAngle = button.m_fAngle + m_fTurnStep;
    const int group = button.id - 100;
    for (TSpriteStates& token : words.Sprites_Desc_States)
        if (token.mutex == kTokenMutex && token.paint == group) token.m_fTargetAngle = token.m_fAngle + m_fTurnStep;
    PlayDataSound(button.move_sound, "pSpriteTest->m_srMoveSound.c_str()");
    m_nPhase = kTurning;
}

void CCollectSprites_2::StartPush(TSpriteStates& gate) {
    if (gate.vector_int.size() < 2) return;
    const int group = gate.vector_int[0];
    const float direction = CollectSprites2Angle(gate.first_angle);
    TSpriteStates* pushed = nullptr;
    // If several tokens of the ring stand at the gate, the last in the list is taken. With none
    // there the click moves nothing and the phase stays kWaiting.
    for (TSpriteStates& token : words.Sprites_Desc_States)
        if (token.mutex == kTokenMutex && token.paint == group &&
            AnglesWithinTolerance(token.m_fAngle, direction, kCollectSprites2GateTolerance))
            pushed = &token;
    if (!pushed) return;
    m_pSlideSprite = pushed;
    // The way out runs along x only: from (400, 300) with a min_height of 150 it ends at (550,
    // 300). A negative value goes toward smaller x.
    pushed->m_vTargetPosition = pushed->position + engVector{Finite(pushed->min_height), 0.0f};
    m_pGateButton = &gate;
    m_bSlidingOut = true;
    m_nPhase = kSliding;
}

// Returns false only in a frame that finds each saved sprite at its target or within 5 degrees of
// it, so Update leaves kTurning with all of them exactly on their targets.
bool CCollectSprites_2::StepTurn(float dt) {
    const float speed = SpeedOf(words.step) * kCollectSprites2Radian * 10.0f;
    bool turned = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsSaved(sprite)) continue;
        // An angle that is not finite could never come near its target, so the sprite goes back to
        // first_angle.
        if (!std::isfinite(sprite.m_fAngle) || !std::isfinite(sprite.m_fTargetAngle))
            sprite.m_fAngle = sprite.m_fTargetAngle = CollectSprites2Angle(sprite.first_angle);
        if (AnglesWithinTolerance(sprite.m_fAngle, sprite.m_fTargetAngle, kCollectSprites2FitTolerance)) {
            sprite.m_fAngle = sprite.m_fTargetAngle;
            continue;
        }
        // mend: toward the target (the turn's own sense), a frame that would pass it ending on it; as
        // written a step of more than 10 degrees a frame can leap over the 5-degree window, and the
        // game would wait for good on a turn that goes round and round. mend (D): with no "step", or
        // one below 0 (turning away), the turn would never end; it ends at once. A step too small to
        // change the angle ends it too.
        const float before = sprite.m_fAngle;
        GlideTowards(sprite.m_fAngle, sprite.m_fTargetAngle, speed, dt, "the turn (\"step\")");
        if (sprite.m_fAngle == before && dt > 0.0f) sprite.m_fAngle = sprite.m_fTargetAngle;
        turned = true;
    }
    return turned;
}

void CCollectSprites_2::StepSlide(float dt) {
    TSpriteStates* token = m_pSlideSprite;
    if (!token) {
        m_nPhase = kWaiting;
        return;
    }
    // mend (D): the game waits on the slide; with no "step", or one below 0, it would never end.
    const float speed = SpeedOf(words.step) / 10.0f;
    // One phase serves both ways, and m_bSlidingOut picks the end point. The code below the
    // landing test runs only on arrival: at home it ends the slide, at the out point it tests the
    // fit.
    const engVector target = m_bSlidingOut ? token->m_vTargetPosition : token->m_vStartPosition;
    if (!MoveTowardsOrLand(token->position, target, speed, dt, "the slide (\"step\")")) return;
    if (!m_bSlidingOut) {
        m_pSlideSprite = nullptr;
        m_nPhase = kWaiting;
        return;
    }
    const TSpriteStates* receiver = GetSpriteById(kReceiverId);
    if (!receiver) {
        // The description leaves this open: the token slides back, and the game takes clicks again
        // (waiting at its out point would hold the game in its slide for good).
        NoteBadData("no receiver (id 102): a pushed-out token slides back");
        m_bSlidingOut = false;
        return;
    }
    const TSpriteStates& gate = m_pGateButton ? *m_pGateButton : *token;
    // The receiver's present angle counts, so turning it changes what fits. With the gate's
    // need_angle 90 and the receiver at 180, wanted is 270; a token with need_angle 90 has the
    // shape 360 - 90 = 270 and fits. Wrapping brings sums such as 270 + 180 = 450 back to 90
    // before they are compared.
    float wanted = CollectSprites2Angle(gate.need_angle) + receiver->m_fAngle;
    float shape = 2.0f * kCollectSprites2Pi - CollectSprites2Angle(token->need_angle);
    WrapAngle(wanted);
    WrapAngle(shape);
    if (AnglesWithinTolerance(shape, wanted, kCollectSprites2FitTolerance)) {
        // The new paint takes the token out of its ring's group. It must be set before
        // EnoughPlaced is asked, which counts by paint.
        token->paint = kPlacedGroup;
        token->m_fAngle = token->m_fTargetAngle = CollectSprites2Angle(gate.need_angle);
        token->position = {Finite(token->need_position.x), Finite(token->need_position.y)};
        SetSpriteImage(token, kImagePlaced);
        m_pSlideSprite = nullptr;
        KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        m_nPhase = EnoughPlaced() ? kSolved : kWaiting;
    } else {
        KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        // The phase stays kSliding and m_pSlideSprite is kept, so the next frames carry the token
        // back to its start place.
        m_bSlidingOut = false;
    }
}

void CCollectSprites_2::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Under a dialog and in the first 700 ms nothing runs, the hint button included.
    if (!InputAllowed()) return;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    const bool released = GetLocationHost().KeyWentUp(kCollectSprites2LeftButton);
    TSpriteStates* under = FindVisibleSpriteAt(pointer);
    SetCursorFromSprite(under);
    if (under && under->m_nImage < kImageHover)
        KeepDataSoundPlaying(under->user_sound_place, "pSpriteTest->m_srPlaceSound.c_str()");
    StepHoverImages(*this, under, m_pHoverSprite);
    switch (m_nPhase) {
        case kWaiting:
            if (!released || !under) break;
            PlayDataSound(under->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            if (under->mutex == kButtonMutex)
                StartTurn(*under);
            else if (under->mutex == kGateMutex)
                StartPush(*under);
            break;
        case kTurning:
            // Asking here as well lets a count reached through LoadState, which leaves m_nPhase
            // alone, be noticed when a turn ends.
            if (!StepTurn(dt)) m_nPhase = EnoughPlaced() ? kSolved : kWaiting;
            break;
        case kSliding: StepSlide(dt); break;
        default: break;
    }
    if (m_nPhase == kSolved) completeFlag = true;
    StepHintButton();
}

void CCollectSprites_2::Render() { RenderSpriteImages(*this); }

// Writes seven values for each saved sprite, so the second one starts at value 7. LoadState reads
// them by place, so this order, its indices and kValuesPerSprite must change together.
std::optional<std::string> CCollectSprites_2::SaveState() {
    TSerializeFloatArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsSaved(sprite)) continue;
        state.float_array.insert(state.float_array.end(),
                                 {sprite.position.x, sprite.position.y, sprite.m_fTargetAngle, sprite.m_fAngle,
                                  static_cast<float>(sprite.brush), static_cast<float>(sprite.m_nImage),
                                  static_cast<float>(sprite.paint)});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCollectSprites_2::LoadState(const char* text) {
    TSerializeFloatArray state;
    if (!ReadSavedState(state, text) || state.float_array.empty()) return false;
    const std::vector<float>& values = state.float_array;
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsSaved(sprite)) continue;
        // A tail too short for a full set ends the loop, and the sprites not reached keep their
        // present values.
        if (next + kValuesPerSprite > values.size()) break;
        const float* group = &values[next];
        next += kValuesPerSprite;
        CollectSprites2Take(sprite.position.x, group[0]);
        CollectSprites2Take(sprite.position.y, group[1]);
        CollectSprites2Take(sprite.m_fTargetAngle, group[2]);
        CollectSprites2Take(sprite.m_fAngle, group[3]);
        CollectSprites2Take(sprite.brush, group[4]);
        CollectSprites2Take(sprite.paint, group[6]);
        // The image is used only if it is an index into States; otherwise the sprite keeps the one
        // it shows.
        if (std::isfinite(group[5]) && group[5] >= 0.0f && group[5] < static_cast<float>(sprite.States.size()))
            SetSpriteImage(&sprite, static_cast<int>(group[5]));
    }
    return true;
}

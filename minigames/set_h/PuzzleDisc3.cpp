#include "minigames/set_h/PuzzleDisc3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/StateRecords.h"
#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kPuzzleDisc3DegreesToRadians = 3.1415927f / 180.0f;
constexpr float kPuzzleDisc3RadiansToDegrees = 57.295776f;

// An angle brought into [0, 2 pi) by whole turns (a value of no number or beyond the data's range
// reads as 0).
float PuzzleDisc3Wrapped(float angle) {
    angle = SetTemplateGame::Finite(angle);
    angle = std::fmod(angle, CPuzzleDisc_3::kFullTurn);
    if (angle < 0.0f) angle += CPuzzleDisc_3::kFullTurn;
    return angle >= CPuzzleDisc_3::kFullTurn ? 0.0f : angle;
}

float PuzzleDisc3Radians(int degrees) { return static_cast<float>(degrees) * kPuzzleDisc3DegreesToRadians; }

}  // namespace

CPuzzleDisc_3::~CPuzzleDisc_3() {
    SetHintButtonState(0);
    DestroyGameMovie(m_pMovie);
}

bool CPuzzleDisc_3::Init() { return TemplateGameInit(*this); }

bool CPuzzleDisc_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CPuzzleDisc_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // A mend: the discs start on their "first_angle", angle and target, as a reset puts them. Left
    // on the template's angle ("rotate") with their targets at 0, every disc off 0 would be thrown
    // onto 0 by the first turn of another disc, and a reset would move the discs of a fresh game.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsDisc(&sprite)) sprite.m_fAngle = sprite.m_fTargetAngle = PuzzleDisc3Radians(sprite.first_angle);
    m_iState = kWaiting;
    m_pHoverSprite = nullptr;
    StampGate();
    if (!m_pMovie) {
        m_pMovie = MakeGameMovie(words.fire_anim);
        m_vMoviePos = {Finite(words.fire_position.x), Finite(words.fire_position.y)};
    }
    return read;
}

void CPuzzleDisc_3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsDisc(&sprite)) sprite.m_fAngle = sprite.m_fTargetAngle = PuzzleDisc3Radians(sprite.first_angle);
    m_iState = kWaiting;
}

// ---- the rule ----

void CPuzzleDisc_3::TurnDisc(TSpriteStates& disc) {
    disc.m_fTargetAngle = disc.m_fAngle + kClickTurn;
    PlayDataSoundOnce(disc.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const std::vector<int>& links = disc.vector_int;
    for (size_t i = 0; i + 1 < links.size() && i < kMostListItems; i += 2) {
        TSpriteStates* linked = GetSpriteById(links[i]);
        if (!linked) continue;
        const int degrees = std::clamp(links[i + 1], -kLargestLinkedDegrees, kLargestLinkedDegrees);
        linked->m_fTargetAngle = PuzzleDisc3Radians(degrees) + linked->m_fAngle;
    }
    m_iState = kTurning;
}

bool CPuzzleDisc_3::AllDiscsAtTarget() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsDisc(&sprite) && !(std::fabs(sprite.m_fAngle - sprite.m_fTargetAngle) <= kReached)) return false;
    return true;
}

bool CPuzzleDisc_3::IsSolvedNow() {
    int right = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = PuzzleDisc3Wrapped(sprite.m_fAngle);
        sprite.m_fTargetAngle = PuzzleDisc3Wrapped(sprite.m_fTargetAngle);
        // A mend: compared round the circle: a disc turned on to 360 degrees (a float a hair below
        // 2 pi) stands on a target of 0, and a "need_angle" of 360 (or beyond a turn) can be met.
        if (IsDisc(&sprite) && AnglesWithinTolerance(sprite.m_fAngle, PuzzleDisc3Radians(sprite.need_angle), kReached))
            ++right;
    }
    return right == kSolvedDiscs;
}

// ---- the frame ----

void CPuzzleDisc_3::Update(float dt) {
    // (A): behind an open dialog or the gate nothing happens, not even the hint button.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = PickSpriteAt(pointer.at);
    if (m_pMovie) m_pMovie->Update(dt);
    SetCursorFromSprite(hovered);
    StepHoverImages(*this, hovered, m_pHoverSprite);
    switch (m_iState) {
        case kWaiting:
            if (pointer.pressed && IsDisc(hovered)) TurnDisc(*hovered);
            break;
        case kTurning:
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (IsDisc(&sprite)) sprite.m_fAngle = std::min(sprite.m_fTargetAngle, sprite.m_fAngle + kFrameStep);
            if (AllDiscsAtTarget()) m_iState = IsSolvedNow() ? kSolved : kWaiting;
            break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CPuzzleDisc_3::Render() {
    if (m_pMovie && !m_pMovie->IsFinished()) {
        m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
        m_pMovie->RenderAt(m_vMoviePos, nullptr);
    }
    RenderSpriteImages(*this);
}

// ---- state ----

std::optional<std::string> CPuzzleDisc_3::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsDisc(&sprite)) state.eng_vec_array.push_back({sprite.m_fAngle * kPuzzleDisc3RadiansToDegrees, 0.0f});
    return SaveObjectToXmlString(state, "Serialize");
}

bool CPuzzleDisc_3::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    size_t entry = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsDisc(&sprite)) continue;
        if (entry >= state.eng_vec_array.size() || entry >= kMostListItems) break;
        const float degrees = state.eng_vec_array[entry++].x;
        // (G): a number of no use is passed over; the disc keeps its angle.
        if (!std::isfinite(degrees) || std::fabs(degrees) > kLargestNumber) continue;
        sprite.m_fAngle = sprite.m_fTargetAngle = std::floor(degrees + 0.5f) * kPuzzleDisc3DegreesToRadians;
    }
    return true;
}

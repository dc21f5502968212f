/*
 * Update drives a small state machine: choosing gathers a button press or two pieces, and a turn
 * or a swap then runs frame by frame before handing back to choosing. A turn rotates the disc's
 * Points and leaves the pieces where they are, which changes the pairs MatchPath can join. Only
 * the end of a swap leads to the solved state. The two swap slots and the hover pointer point into
 * words.Sprites_Desc_States, so they must be cleared whenever that list is rebuilt.
 */
#include "minigames/set_i/SwapAlongDiscPaths.h"

#include <algorithm>
#include <cmath>

#include "core/Angles.h"
#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kDiscPathsHintOff = 0;
constexpr float kDiscPathsDegree = 3.1415927f / 180.0f;

bool DiscPathsIsTested(const TSpriteStates& sprite) { return sprite.mutex >= 1 && sprite.mutex <= 99; }
// The range takes in the button (100) and stops short of the disc (1000), so the disc never takes
// a click from a piece lying within its area.
bool DiscPathsIsPickable(const TSpriteStates& sprite) { return sprite.mutex > 0 && sprite.mutex < 1000; }

}  // namespace

CSwapObject_3::CSwapObject_3() = default;

CSwapObject_3::~CSwapObject_3() { SetHintButtonState(kDiscPathsHintOff); }

bool CSwapObject_3::Init() { return TemplateGameInit(*this); }

bool CSwapObject_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

TSpriteStates* CSwapObject_3::Disc() { return FindSpriteByMutex(kDiscMutex); }

// ---- set-up ----

bool CSwapObject_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pSwapObject1 = m_pSwapObject2 = m_pHoverSprite = nullptr;
    m_nGameState = kChoosing;
    m_fSwapProgress = 0.0f;
    const float tolerance = Finite(words.min_time_limit);
    // Zero cannot serve as a tolerance: the distance test is strict, so even a piece exactly on
    // its place would fail it.
    m_fTolerance = tolerance != 0.0f ? tolerance : kDefaultTolerance;
    const float degrees = Finite(words.arroy_rotation);
    // Degrees become radians here, so 90 gives about 1.5708; the default is already in radians.
    m_fRotateStep = degrees != 0.0f ? degrees * kDiscPathsDegree : kDefaultRotateStep;
    words.step = Finite(words.step);
    if (words.step == 0.0f) words.step = 1.0f;
    // StepTurn rotates the disc's Points in place, so this copy is the one record of the unturned
    // paths. Reset depends on it.
    m_vDiscPoints.clear();
    if (TSpriteStates* disc = Disc())
        m_vDiscPoints.assign(disc->Points.begin(), disc->Points.begin() + std::min(disc->Points.size(), kMostListItems));
    StampGate();
    return read;
}

// The disc's angle and its Points must go back together, or the picture and the paths would
// disagree. Curves left in the pieces' own Points need no clearing, because MatchPath overwrites
// them before each swap.
void CSwapObject_3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.m_fAngle = 0.0f;
        sprite.position = sprite.m_vStartPosition;
    }
    m_nGameState = kChoosing;
    m_pSwapObject1 = m_pSwapObject2 = m_pHoverSprite = nullptr;
    if (TSpriteStates* disc = Disc()) disc->Points = m_vDiscPoints;
}

// ---- rules ----

TSpriteStates* CSwapObject_3::PickAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Walking from the back lets the later record win where two overlap.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (DiscPathsIsPickable(*it) && HitTestSprite(point, &*it, nullptr)) return &*it;
    return nullptr;
}

bool CSwapObject_3::PiecesOnPlace() const {
    // Records outside 1 to 99 pass without a look at their position.
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [this](const TSpriteStates& s) {
        return !DiscPathsIsTested(s) || IsPointWithinDistance(s.position, s.need_position, m_fTolerance);
    });
}

// ---- the frame ----

void CSwapObject_3::Update(float dt) {
    // The gate holds back the whole state machine, running turns and swaps included; only the hint
    // button is stepped regardless.
    if (InputAllowed(kGateMs)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hit = PickAt(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pHoverSprite);
        if (m_nGameState == kChoosing) {
            // Clicks count in the choosing state alone, so the two slots cannot change while a
            // swap is using them.
            if (hit && host.KeyWentUp(kLeftButton)) Choose(*hit);
        } else if (m_nGameState == kTurning) {
            StepTurn(dt);
        } else if (m_nGameState == kSwapping) {
            StepSwap(dt);
        } else if (m_nGameState == kSolved) {
            CompleteOnceWithWinSound(*this);
        }
    }
    StepHintButton();
}

// Clears the choice but leaves m_nGameState alone: after a failed match the game is still
// choosing, and StepSwap picks the next state itself.
void CSwapObject_3::Release() {
    if (m_pSwapObject1) SetSpriteImage(m_pSwapObject1, kImageNormal);
    if (m_pSwapObject2) SetSpriteImage(m_pSwapObject2, kImageNormal);
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

void CSwapObject_3::Choose(TSpriteStates& hit) {
    PlayDataSound(hit.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    SetSpriteImage(&hit, kImageChosen);
    // The button returns before the slots are touched. A piece chosen before a turn therefore
    // stays chosen, and can be paired with a partner that the turned path now reaches.
    if (hit.mutex == kButtonMutex) {
        if (TSpriteStates* disc = Disc()) disc->m_fTargetAngle = disc->m_fAngle + m_fRotateStep;
        m_nGameState = kTurning;
        return;
    }
    if (!m_pSwapObject1)
        m_pSwapObject1 = &hit;
    else if (!m_pSwapObject2)
        m_pSwapObject2 = &hit;
    if (m_pSwapObject1 && m_pSwapObject2) MatchPath();
}

void CSwapObject_3::MatchPath() {
    TSpriteStates* disc = Disc();
    // The same piece twice, no disc, or a disc without a path: both are released.
    if (m_pSwapObject1 == m_pSwapObject2 || !disc || disc->Points.size() < 4) {
        Release();
        return;
    }
    const std::vector<engVector>& points = disc->Points;
    // Groups are tried in list order and the first that fits wins. With 10 points the groups start
    // at 0 and 4, and points 8 and 9 are never read.
    for (size_t group = 0; group + 4 <= points.size(); group += 4) {
        const engVector& start = points[group];
        const engVector& end = points[group + 3];
        const bool firstAtStart = IsPointWithinDistance(m_pSwapObject1->position, start, m_fTolerance);
        const bool secondAtStart = IsPointWithinDistance(m_pSwapObject2->position, start, m_fTolerance);
        if (!firstAtStart && !secondAtStart) continue;
        // From here the first slot holds the piece at the path's start, whichever was clicked
        // first. A group whose end does not fit may leave the two exchanged, which is fine because
        // the next group tests both again.
        if (secondAtStart) std::swap(m_pSwapObject1, m_pSwapObject2);
        if (!IsPointWithinDistance(m_pSwapObject2->position, end, m_fTolerance)) continue;
        m_pSwapObject1->Points.assign(points.begin() + static_cast<long>(group),
                                      points.begin() + static_cast<long>(group) + 4);
        // Reversing all four points, controls included, gives the same curve run backwards, so one
        // shared progress value moves both pieces.
        m_pSwapObject2->Points.assign(m_pSwapObject1->Points.rbegin(), m_pSwapObject1->Points.rend());
        m_fSwapProgress = 0.0f;
        m_nGameState = kSwapping;
        return;
    }
    Release();
}

void CSwapObject_3::StepTurn(float dt) {
    TSpriteStates* disc = Disc();
    if (!disc) {
        m_nGameState = kChoosing;
        return;
    }
    KeepDataSoundPlaying(disc->user_sound_rotate, "pDisc->m_srRotateSound.c_str()");
    float angle = disc->m_fAngle;
    // mend: a "step" below 0 (or no number) ends the turn at once (one log line) - as written the
    // angle would fall away from its target and state 2 would never end.
    GlideTowards(angle, disc->m_fTargetAngle, words.step, dt, "the disc's turn");
    disc->m_fAngle = angle;
    if (angle < disc->m_fTargetAngle) return;
    disc->m_fAngle = disc->m_fTargetAngle;
    m_nGameState = kChoosing;
    // The wrap waits until the turn is over. The target is not wrapped, so an angle wrapped midway
    // would fall below it again and turn on.
    WrapAngle(disc->m_fAngle);
    if (TSpriteStates* button = FindSpriteByMutex(kButtonMutex)) SetSpriteImage(button, kImageNormal);
    // The paths jump by the whole step once the picture has arrived; during the glide they still
    // hold the old layout. The sign is opposite to the one used for the sprite's angle.
    for (engVector& point : disc->Points) point = RotatePoint(disc->position, point, -m_fRotateStep);
}

void CSwapObject_3::StepSwap(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2 || m_pSwapObject1->Points.size() < 4 || m_pSwapObject2->Points.size() < 4) {
        m_nGameState = kChoosing;
        return;
    }
    // mend: a "step" below 0 (or no number) ends the swap at once (one log line) - as written the
    // progress would never reach 1 and state 7 would never end.
    GlideTowards(m_fSwapProgress, 1.0f, words.step, dt, "a swap");
    for (TSpriteStates* piece : {m_pSwapObject1, m_pSwapObject2}) {
        const std::vector<engVector>& path = piece->Points;
        // The first step puts each piece on the curve even if it stood slightly off the path's
        // end, and progress 1 puts it on the fourth point. Small offsets within the tolerance thus
        // do not build up over many swaps.
        piece->position = CubicBezier(m_fSwapProgress, path[0], path[1], path[2], path[3]);
    }
    KeepDataSoundPlaying(m_pSwapObject1->move_sound, "m_pSwapObject1->m_srMoveSound.c_str()");
    KeepDataSoundPlaying(m_pSwapObject2->move_sound, "m_pSwapObject2->m_srMoveSound.c_str()");
    if (m_fSwapProgress < 1.0f) return;
    // The sound is read before Release empties the slot it comes from.
    PlayDataSound(m_pSwapObject1->user_sound2, "m_pSwapObject1->m_srUserSound2.c_str()");
    Release();
    m_nGameState = PiecesOnPlace() ? kSolved : kChoosing;
}

// ---- drawing and state ----

void CSwapObject_3::Render() { RenderSpriteImagesScaled(*this, nullptr); }

std::optional<std::string> CSwapObject_3::SaveState() {
    if (m_nGameState != kSwapping || !m_pSwapObject1 || !m_pSwapObject2)
        return SaveSpritePositions(words.Sprites_Desc_States);
    // A running swap is written as ended, each piece at its path's end; the swap itself goes on.
    TSpriteStates* const pieces[] = {m_pSwapObject1, m_pSwapObject2};
    // The saver reads the records themselves, so the end places are written into them for the call
    // and the places in mid-glide put back afterwards.
    const engVector kept[] = {m_pSwapObject1->position, m_pSwapObject2->position};
    for (TSpriteStates* piece : pieces)
        if (piece->Points.size() >= 4) piece->position = piece->Points[3];
    std::string text = SaveSpritePositions(words.Sprites_Desc_States);
    for (size_t i = 0; i < 2; ++i) pieces[i]->position = kept[i];
    return text;
}

bool CSwapObject_3::LoadState(const char* text) {
    const bool read = LoadSpritePositions(text, words.Sprites_Desc_States);
    // The flag is worked out from the loaded places, not read from the text. m_nGameState stays as
    // it was, so loading a solved board does not enter the branch that plays the win sound.
    completeFlag = PiecesOnPlace();
    return read;
}

/*
 * Runs a ring puzzle as a small state machine. Update finds the sprite under the pointer, and
 * while m_nPhase is kWaiting a click can start a turn (StartTurn, then StepTurn each frame), an
 * immediate swap (SwapAtOnce) or a swap flight (StartFlight, then StepFlight). A token's ring is
 * the number in paint, so turning picks tokens by paint and swapping exchanges paint along with
 * place and angle. When a turn or swap ends, CheckAllPieces decides whether the phase becomes
 * kSolved. The kept sprite pointers refer to elements of words.Sprites_Desc_States, so that vector
 * must not be resized while they are in use.
 */
#include "minigames/set_g/CollectSprites.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/Angles.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/resources/BitmapFont.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kCollectSpritesLeftButton = 1;
constexpr float kCollectSpritesPi = 3.1415927f;
constexpr float kCollectSpritesRadian = kCollectSpritesPi / 180.0f;
constexpr float kCollectSpritesQuarter = kCollectSpritesPi / 2.0f;
constexpr float kCollectSpritesSnap = 0.08726647f;      // 5 degrees
constexpr float kCollectSpritesSwapReach = 0.17453294f;  // 10 degrees
constexpr uint32_t kCollectSpritesRed = 0xFFFF0000u;

float CollectSpritesWrapped(float angle) {
    WrapAngle(angle);
    return angle;
}

// Refuses NaN, infinity and numbers out of range in a saved state. LoadState casts one of them to
// int, and casting a float that does not fit an int is undefined.
bool CollectSpritesUsable(float value) { return std::isfinite(value) && std::fabs(value) <= SetTemplateGame::kLargestNumber; }

std::wstring CollectSpritesWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }
}  // namespace

CCollectSprites::CCollectSprites() = default;
CCollectSprites::~CCollectSprites() = default;

// The base call comes first because everything below works on the sprites it leaves in words.
// Pointers from before are dropped, as they may refer to elements the list no longer has.
bool CCollectSprites::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    StampGate();
    m_nPhase = kWaiting;
    m_pHoverSprite = m_pGroupButton = m_pSwapButton = m_pSwapFirst = m_pSwapSecond = nullptr;
    m_vHits.clear();
    m_nSwapStep = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsToken(&sprite)) continue;
        // parent keeps the group of the description, because swaps overwrite paint; Reset copies
        // it back. Angle and target start equal, so no turn is pending.
        sprite.parent = sprite.paint;
        sprite.m_fAngle = sprite.m_fTargetAngle = static_cast<float>(sprite.first_angle) * kCollectSpritesRadian;
    }
    m_pDebugFont = words.bonus_matrix.empty() ? nullptr : ::GetFont(words.bonus_matrix.c_str());
    // Called for its images only: the result is dropped, so a board already right at the start
    // still waits until a turn or swap has finished.
    CheckAllPieces();
    return read;
}

void CCollectSprites::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsToken(&sprite)) continue;
        sprite.paint = sprite.parent;
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = sprite.m_fTargetAngle = static_cast<float>(sprite.first_angle) * kCollectSpritesRadian;
    }
    // Has to follow the loop, since the images depend on the places and angles just put back.
    CheckAllPieces();
    m_nPhase = kWaiting;
}

// Walks the list backwards, so a later sprite counts as lying on top of an earlier one. The whole
// list of hits is kept because the click code in Update searches it for a group button lying under
// a token.
TSpriteStates* CCollectSprites::HitsUnderPointer(const engVector& point) {
    m_vHits.clear();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (it->visible && it->mutex != 0 && it->mutex != kBoardMutex && HitTestSprite(point, &*it, nullptr))
            m_vHits.push_back(&*it);
    return m_vHits.empty() ? nullptr : m_vHits.front();
}

void CCollectSprites::SetGroupImage(TSpriteStates* button, int image) {
    if (!button || static_cast<size_t>(image) >= button->States.size()) return;
    const int group = button->id - 100;
    // The limit of 2 keeps a token that shows kImageRight from losing that image when the pointer
    // comes or goes.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint == group && sprite.m_nImage <= 2 && static_cast<size_t>(image) < sprite.States.size())
            SetSpriteImage(&sprite, image);
}

// Decides only the win sound, for the group just turned or the groups just swapped; solving goes
// through CheckAllPieces.
bool CCollectSprites::IsGroupDone(int group) {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kCountedMutex || sprite.paint != group) continue;
        if (sprite.position != sprite.need_position ||
            !AnglesWithinTolerance(sprite.m_fAngle, static_cast<float>(sprite.need_angle) * kCollectSpritesRadian,
                                   kCollectSpritesSnap))
            return false;
    }
    return true;
}

bool CCollectSprites::CheckAllPieces() {
    const bool checkAngles = words.bonus_matrix != "nocheckangles";
    bool all = true;
    // The loop does not stop at the first wrong token, since each counted token needs its image
    // refreshed. Places must match exactly, while angles get 5 degrees: with need_angle 90 a token
    // at 87 is right and one at 84 is not.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kCountedMutex) continue;
        const bool right = sprite.position == sprite.need_position &&
                           (!checkAngles || AnglesWithinTolerance(sprite.m_fAngle, static_cast<float>(sprite.need_angle) *
                                                                                       kCollectSpritesRadian,
                                                                  kCollectSpritesSnap));
        // Image 3 needs four entries in States, as index 0 counts too. A right token with fewer
        // entries keeps the image it has.
        if (right && sprite.States.size() >= 4)
            SetSpriteImage(&sprite, kImageRight);
        else if (!right && sprite.States.size() >= 2)
            SetSpriteImage(&sprite, kImageNormal);
        all = all && right;
    }
    return all;
}

void CCollectSprites::FindSwapPair(const TSpriteStates& button, bool wrap) {
    // Each search starts with no pair (a mend): a piece kept from an earlier search may no longer
    // stand at the swap angle, and a click would then swap it between the rings.
    m_pSwapFirst = m_pSwapSecond = nullptr;
    // The first ring goes with first_angle, the second with need_angle. With vector_int {1, 2} and
    // the angles 90 and 270, a token of ring 1 at 85 degrees and one of ring 2 at 265 make a pair.
    const std::vector<int>& rings = button.vector_int;
    const float firstAngle = static_cast<float>(button.first_angle) * kCollectSpritesRadian;
    const float secondAngle = static_cast<float>(button.need_angle) * kCollectSpritesRadian;
    for (TSpriteStates& token : words.Sprites_Desc_States) {
        if (!IsSwappable(&token)) continue;
        // StepTurn leaves angles wrapped, but first_angle and loaded angles come in as given, so
        // an angle of 450 degrees is compared as 90 only when wrap is set.
        const float angle = wrap ? CollectSpritesWrapped(token.m_fAngle) : token.m_fAngle;
        if (!rings.empty() && token.paint == rings[0] &&
            AnglesWithinTolerance(angle, firstAngle, kCollectSpritesSwapReach))
            m_pSwapFirst = &token;
        if (rings.size() >= 2 && token.paint == rings[1] &&
            AnglesWithinTolerance(angle, secondAngle, kCollectSpritesSwapReach))
            m_pSwapSecond = &token;
    }
}

// Both swap pointers must be set. Each token stores the other's place in need_position2 before
// anything moves, because during the flight those places change. need_position cannot serve for
// this, as it holds the goal.
void CCollectSprites::StartFlight(const engVector& meeting) {
    m_pSwapFirst->need_position2 = m_pSwapSecond->position;
    m_pSwapSecond->need_position2 = m_pSwapFirst->position;
    m_pSwapFirst->m_vStoredPoint = m_pSwapSecond->m_vStoredPoint = meeting;
    m_nSwapStep = 1;
    m_nPhase = kSwapping;
}

// Sets targets only; StepTurn does the turning in later frames. The group is the id minus 100, so
// button 103 turns the tokens with paint 3.
void CCollectSprites::StartTurn(TSpriteStates& button) {
    m_nGroup = button.id - 100;
    for (TSpriteStates& token : words.Sprites_Desc_States) {
        if (!IsToken(&token) || token.paint != m_nGroup) continue;
        if (!words.type_no_demo) {
            token.m_fTargetAngle = token.m_fAngle + kCollectSpritesQuarter;
            continue;
        }
        const float turn = (token.brush == 0 ? 1.0f : -1.0f) *
                           static_cast<float>(token.need_delta_first_angle) * kCollectSpritesRadian;
        token.m_fTargetAngle = token.m_fAngle + turn;
        // A neighbors text of "4|7" gives sprites 4 and 7 the same turn as this token. Ids without
        // a sprite are skipped. If a sprite gets a target more than once in this loop, the last
        // one written counts.
        std::vector<int> carried;
        SplitToInts(carried, token.neighbors, "|");
        if (carried.size() > kMostListItems) carried.resize(kMostListItems);
        for (int id : carried)
            if (TSpriteStates* other = GetSpriteById(id)) other->m_fTargetAngle = other->m_fAngle + turn;
    }
    m_pGroupButton = &button;
    // The button gets a target in either mode, but StepTurn moves it only when
    // blink_mg_objects_particle is set.
    button.m_fTargetAngle = button.m_fAngle + kCollectSpritesQuarter;
    m_nPhase = kTurning;
}

// Must run after paint has been exchanged, since it asks about the rings the tokens have just
// joined.
void CCollectSprites::PlayGroupDoneSounds() {
    for (const TSpriteStates* token : {m_pSwapSecond, m_pSwapFirst})
        if (token && IsGroupDone(token->paint)) KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
}

// Needs both swap pointers set. The first token's values are saved before they are overwritten.
// The target angles go with the angles, or the next StepTurn, which walks all tokens, would turn
// these two toward their old targets.
void CCollectSprites::SwapAtOnce() {
    TSpriteStates& first = *m_pSwapFirst;
    TSpriteStates& second = *m_pSwapSecond;
    const engVector firstAt = AbsolutePosition(words.Sprites_Desc_States, first);
    const int firstPaint = first.paint;
    const float firstAngle = first.m_fAngle;
    first.position = second.position;
    first.paint = second.paint;
    first.m_fAngle = first.m_fTargetAngle = second.m_fAngle;
    second.position = firstAt;
    second.paint = firstPaint;
    second.m_fAngle = second.m_fTargetAngle = firstAngle;
    PlayGroupDoneSounds();
    if (CheckAllPieces()) m_nPhase = kSolved;
}

bool CCollectSprites::MoveSwapPair(const engVector& first, const engVector& second, float dt) {
    // mend (D): the game waits on the flight; with no "step", or one below 0, it would never end.
    const float speed = SpeedOf(words.step) / 10.0f;
    // Both tokens are stepped in each call, even when the first is still under way, so a stage of
    // the flight ends only when the slower one has landed.
    bool there = true;
    const std::pair<TSpriteStates*, const engVector*> moves[] = {{m_pSwapFirst, &first}, {m_pSwapSecond, &second}};
    for (const auto& [token, target] : moves)
        if (!MoveTowardsOrLand(token->position, *target, speed, dt, "the swap flight (\"step\")")) there = false;
    return there;
}

void CCollectSprites::StepTurn(const TSpriteStates* pointed, float dt) {
    if (pointed) KeepDataSoundPlaying(pointed->user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
    // mend (D): the game waits on the turn; with no "step", or one below 0 (turning away), it would
    // never end: every turn ends at once.
    const bool noSpeed = SpeedOf(words.step) == 0.0f;
    // A step of 9 gives 90 degrees a second; in a frame of 0.02 seconds that is 1.8 degrees.
    const float speed = SpeedOf(words.step) * kCollectSpritesRadian * dt * 10.0f;
    if (noSpeed) NoteBadData("no \"step\": every turn ends at once");
    bool running = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const bool turns = IsToken(&sprite) || (words.blink_mg_objects_particle && &sprite == m_pGroupButton);
        if (!turns) continue;
        // Once a step has gone past the target, the target is below the angle and the sprite is
        // set on it; otherwise a step wider than the 5-degree window could miss it and run on. An
        // angle that is not finite would never arrive, so it is replaced too.
        if (noSpeed || AnglesWithinTolerance(sprite.m_fAngle, sprite.m_fTargetAngle, kCollectSpritesSnap) ||
            sprite.m_fTargetAngle < sprite.m_fAngle || !std::isfinite(sprite.m_fAngle)) {
            sprite.m_fAngle = sprite.m_fTargetAngle;
            continue;
        }
        sprite.m_fAngle += speed;
        running = true;
    }
    if (running) return;
    // Brings 270 + 90 = 360 degrees back to about 0, so angles do not grow from turn to turn. This
    // comes after the last sprite has landed, because a target may lie beyond a full circle while
    // the turn runs.
    if (m_pGroupButton) WrapAngle(m_pGroupButton->m_fAngle);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsToken(&sprite)) WrapAngle(sprite.m_fAngle);
    if (IsGroupDone(m_nGroup)) KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    m_nPhase = CheckAllPieces() ? kSolved : kWaiting;
}

// Works in three stages kept in m_nSwapStep: to the meeting point, on to the other token's old
// place, then the end checks. The pair stays the same on the way, because Update searches or
// clears it only in kWaiting.
void CCollectSprites::StepFlight(float dt) {
    if (!m_pSwapFirst || !m_pSwapSecond) {
        m_nPhase = kWaiting;
        return;
    }
    switch (m_nSwapStep) {
        case 1:
            if (MoveSwapPair(m_pSwapFirst->m_vStoredPoint, m_pSwapSecond->m_vStoredPoint, dt)) {
                // At the meeting point the tokens trade rings and angles, so each flies on as a
                // member of its new ring.
                std::swap(m_pSwapFirst->paint, m_pSwapSecond->paint);
                std::swap(m_pSwapFirst->m_fAngle, m_pSwapSecond->m_fAngle);
                m_pSwapFirst->m_fTargetAngle = m_pSwapFirst->m_fAngle;
                m_pSwapSecond->m_fTargetAngle = m_pSwapSecond->m_fAngle;
                m_nSwapStep = 2;
            }
            break;
        case 2:
            if (MoveSwapPair(m_pSwapFirst->need_position2, m_pSwapSecond->need_position2, dt)) m_nSwapStep = 3;
            break;
        case 3:
            m_pSwapButton = nullptr;
            PlayGroupDoneSounds();
            m_nPhase = CheckAllPieces() ? kSolved : kWaiting;
            break;
        default: m_nPhase = kWaiting; break;
    }
}

void CCollectSprites::Update(float dt) {
    // A negative, infinite or NaN frame time counts as 0, so it cannot spoil angles or positions.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    const bool click = host.KeyWentDown(kCollectSpritesLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* pointed = HitsUnderPointer(pointer);
    SetCursorFromSprite(pointed);
    if (m_nPhase == kWaiting && pointed) {
        // An image below 2 marks a sprite that is not lit yet, so lighting and sound come on
        // arrival and not in each frame the pointer rests there.
        if (pointed->mutex != kCountedMutex && pointed->m_nImage < kImageHover) {
            if (!m_bHoverSoundPlayed) PlayDataSoundOnce(pointed->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            m_bHoverSoundPlayed = true;
            SetSpriteImage(pointed, kImageHover);
            SetGroupImage(pointed, kImageHover);
        }
        if (pointed->mutex == kSwapMutex) {
            if (!(m_pSwapFirst && m_pSwapSecond && m_pSwapFirst->m_nImage >= 3 && m_pSwapSecond->m_nImage >= 3)) {
                FindSwapPair(*pointed, false);
                if (m_pSwapFirst && m_pSwapSecond)
                    for (TSpriteStates* token : {m_pSwapFirst, m_pSwapSecond})
                        if (token->m_nImage < 3) SetSpriteImage(token, kImageHover);
            }
        } else {
            // The click code below reads an empty m_pSwapSecond as leave to turn a group, so a
            // pair kept here would block the group buttons.
            m_pSwapFirst = m_pSwapSecond = nullptr;
            for (const TSpriteStates& sprite : words.Sprites_Desc_States)
                if (IsSwappable(&sprite) && sprite.m_nImage < 3) m_bHoverSoundPlayed = false;
        }
    }
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->m_nImage < 3) {
        SetSpriteImage(m_pHoverSprite, kImageNormal);
        SetGroupImage(m_pHoverSprite, kImageNormal);
    }
    m_pHoverSprite = pointed;
    switch (m_nPhase) {
        case kWaiting: {
            if (!click || !pointed) break;
            PlayDataSoundOnce(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            // A counted token can stand in for a swap button: the first one in the list that has
            // the token's ring as its first ring and a first_angle within 10 degrees. A token of
            // ring 2 at 95 degrees finds a button with vector_int {2, 5} and first_angle 90.
            if (words.blink_mg_objects_particle && pointed->mutex == kCountedMutex) {
                const float angle = CollectSpritesWrapped(pointed->m_fAngle);
                m_pSwapButton = nullptr;
                for (TSpriteStates& button : words.Sprites_Desc_States)
                    if (button.mutex == kSwapMutex && !button.vector_int.empty() && button.vector_int[0] == pointed->paint &&
                        AnglesWithinTolerance(angle, static_cast<float>(button.first_angle) * kCollectSpritesRadian,
                                              kCollectSpritesSwapReach)) {
                        m_pSwapButton = &button;
                        break;
                    }
                if (m_pSwapButton) {
                    FindSwapPair(*m_pSwapButton, true);
                    // Both starts meet at the button's own position.
                    if (m_pSwapButton->vector_int.size() >= 2 && m_pSwapFirst && m_pSwapSecond)
                        StartFlight(m_pSwapButton->position);
                }
            }
            // Without a second token the click may turn a group. The hits are searched from the
            // top down, so a click on a token lying over a group button still reaches that button.
            // A flight started above has its second token, so it does not come here.
            if (!m_pSwapSecond) {
                TSpriteStates* button = pointed;
                for (TSpriteStates* hit : m_vHits)
                    if (hit->mutex == kButtonMutex) {
                        button = hit;
                        break;
                    }
                if (button->mutex == kButtonMutex) StartTurn(*button);
            } else if (m_nPhase == kWaiting && pointed->mutex == kSwapMutex && pointed->vector_int.size() >= 2 &&
                       m_pSwapFirst) {
                if (words.CheckButtonNeed) {
                    m_pSwapButton = pointed;
                    StartFlight(pointed->position);
                } else {
                    SwapAtOnce();
                }
            }
            break;
        }
        case kTurning: StepTurn(pointed, dt); break;
        case kSwapping: StepFlight(dt); break;
        default: break;
    }
    // Asked after the switch, so the frame that solves the board also reports it. kSolved has no
    // case of its own, so later clicks start nothing.
    if (m_nPhase == kSolved) completeFlag = true;
    StepHintButton();
}

void CCollectSprites::Render() {
    RenderSpriteImagesBoardFirst(*this, kBoardMutex);
    if (words.debug_info && m_pDebugFont) RenderDebugOverlay();
}

void CCollectSprites::RenderDebugOverlay() {
    BitmapFont& font = *m_pDebugFont;
    const float advance = 1.6f * font.ScaleValue(1.0f, false);
    float y = 0.0f;
    char line[160];
    for (const TSpriteStates& button : words.Sprites_Desc_States) {
        if (button.mutex != kButtonMutex) continue;
        const int group = button.id - 100;
        std::snprintf(line, sizeof line, "paint: %d     ", group);
        std::string text = line;
        for (const TSpriteStates& token : words.Sprites_Desc_States)
            if (IsToken(&token) && token.paint == group) {
                std::snprintf(line, sizeof line, "id: %d , angle :%3.0f   ", token.id,
                              static_cast<double>(token.m_fAngle * 57.295776f));
                text += line;
            }
        text += "\n";
        font.RenderText(CollectSpritesWide(text), 0.0f, y);
        y += advance;
    }
    for (const TSpriteStates& button : words.Sprites_Desc_States) {
        if (button.mutex != kSwapMutex) continue;
        std::snprintf(line, sizeof line, "circle1 : %d , circle2 : %d , changeAngle1: %d , changeAngle2:%d",
                      button.vector_int.empty() ? 0 : button.vector_int[0],
                      button.vector_int.size() < 2 ? 0 : button.vector_int[1], button.first_angle, button.need_angle);
        // The font's colour is put back after each line, so red marks only the swap button in use.
        const uint32_t colour = font.GetDrawColor();
        if (&button == m_pSwapButton) font.SetDrawColor(kCollectSpritesRed);
        font.RenderText(CollectSpritesWide(line), 0.0f, y);
        font.SetDrawColor(colour);
        y += advance;
    }
}

// Writes two points for each sprite, token or not, in list order: sprite 3, counted from 0, lands
// at entries 6 and 7. LoadState finds them by that place alone.
std::optional<std::string> CCollectSprites::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({static_cast<float>(sprite.paint), sprite.m_fAngle});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCollectSprites::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    const std::vector<engVector>& items = state.eng_vec_array;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Stops when either list runs out: with 5 entries, sprites 0 and 1 are restored and the others
    // keep their values.
    for (size_t k = 0; k < sprites.size() && 2 * k + 1 < items.size(); ++k) {
        TSpriteStates& sprite = sprites[k];
        const engVector& at = items[2 * k];
        const engVector& look = items[2 * k + 1];
        // A position is taken whole or not at all, so a saved x is not mixed with a present y.
        if (CollectSpritesUsable(at.x) && CollectSpritesUsable(at.y)) sprite.position = at;
        if (CollectSpritesUsable(look.x)) {
            sprite.paint = static_cast<int>(look.x);
            if (IsToken(&sprite)) sprite.parent = sprite.paint;
        }
        if (CollectSpritesUsable(look.y)) sprite.m_fAngle = sprite.m_fTargetAngle = look.y;
    }
    return true;
}

/*
 * Runs a click puzzle as a state machine that Update steps once a frame, with m_iState naming the
 * current phase. A click on a piece goes to ClickInChain or ClickInGroups, which fill m_pFirst and
 * m_pSecond and enter a waiting phase; when its time is up, JudgeLink or JudgePair changes the
 * pieces and picks the next phase. A wrong pair can lead on through StartShuffle and MoveShuffled
 * before play resumes. Progress lives in the sprite records themselves: brush selects the picture
 * row and marks the carrier, paint holds a partner id or a group, and visible tells what is left.
 */
#include "minigames/set_g/Plate.h"

#include <cmath>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kPlateLeftButton = 1;
const char* const kPlateStateRoot = "Serialize";

// A saved number as an int (truncated), 0 when it is no finite number within the int range.
int PlateInt(float value) {
    // The upper test is >= because INT_MAX as a float rounds up to 2147483648, which no int holds;
    // converting such a float to int is undefined behaviour.
    if (!std::isfinite(value) || value <= static_cast<float>(INT_MIN) || value >= static_cast<float>(INT_MAX)) return 0;
    return static_cast<int>(value);
}
}  // namespace

CPlate::CPlate() = default;
CPlate::~CPlate() { SetHintButtonState(0); }

bool CPlate::Init() { return TemplateGameInit(*this); }

bool CPlate::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- pictures and small tests ----

void CPlate::ShowRowImage(TSpriteStates* sprite, int k) {
    if (!sprite) return;
    if (sprite->mutex == kPieceMutex) SetRowImage(sprite, k);
    else if (sprite->mutex == kCounterMutex) SetSpriteImageIndex(sprite, k);
    else SetSpriteImage(sprite, k);
}

// Pieces of groups already passed keep their picture: with the counter on 3, those of groups 1 and
// 2 are left as they are, so a finished pair that stays on the plate remains lit.
void CPlate::UnselectFrom() {
    if (!m_pCounter) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.paint >= m_pCounter->paint) ShowRowImage(&sprite, kImageNormal);
}

void CPlate::HighlightVisible() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.visible) ShowRowImage(&sprite, kImageSelected);
}

bool CPlate::OneLeft() const {
    int visible = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) visible += IsPiece(&sprite) && sprite.visible;
    return visible == 1;
}

int CPlate::MoveShuffled(float dt) {
    const float speed = SpeedOf(Finite(words.steam_time));
    int moving = 0;
    for (size_t i = 0; i < m_ShufflePieces.size() && i < m_ShuffleSlots.size(); ++i) {
        TSpriteStates& piece = *m_ShufflePieces[i];
        // With no speed the pieces land here and none counts as moving, so the result is 0 and
        // Update ends the shuffle in the same frame.
        if (speed == 0.0f) {
            if (!(piece.position == m_ShuffleSlots[i])) NoteBadData("no \"steam_time\": the shuffle ends at once");
            piece.position = m_ShuffleSlots[i];
            continue;
        }
        moving += MoveTowards(piece.position, m_ShuffleSlots[i], speed, &dt);
    }
    return moving;
}

// ---- set-up and state ----

bool CPlate::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Reset does not touch the hover pointer, so it is cleared separately.
    m_pHoverSprite = nullptr;
    Reset();
    UnselectFrom();
    // Reset has looked the counter up by mutex; this lookup by id replaces that result.
    m_pCounter = GetSpriteById(kCounterId);
    StampGate();
    return read;
}

// The order matters: every sprite first gets the plain brush and picture 1, then the counter and
// the first carrier get their own brush and are drawn again from their second row. Timers are left
// alone because each step into a waiting phase zeroes the one it uses.
void CPlate::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.brush = kPlainPiece;
        sprite.visible = true;
        SetSpriteImage(&sprite, kImageNormal);
    }
    m_pFirst = m_pSecond = nullptr;
    m_pCounter = FindSpriteByMutex(kCounterMutex);
    if (m_pCounter) {
        m_pCounter->brush = 2;
        m_pCounter->paint = m_pCounter->first_state;
        ShowRowImage(m_pCounter, kImageNormal);
    }
    if (TSpriteStates* carrier = GetSpriteById(words.gun_default_strings)) {
        carrier->brush = kCarrier;
        ShowRowImage(carrier, kImageNormal);
    }
    m_ShufflePieces.clear();
    m_ShuffleSlots.clear();
    m_iState = kPlaying;
}

// LoadState walks the sprites in the same order, so both must agree on when the extra counter
// entry appears. In group mode a visible plain piece followed by a visible counter with brush 3 on
// group 2 gives (1, 1), (3, 1), (2, 0). Picks and positions are not stored.
std::optional<std::string> CPlate::SaveState() {
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back({static_cast<float>(sprite.brush), sprite.visible ? 1.0f : 0.0f});
        if (GroupMode() && sprite.mutex == kCounterMutex)
            state.eng_vec_array.push_back({static_cast<float>(sprite.paint), 0.0f});
    }
    return SaveObjectToXmlString(state, kPlateStateRoot);
}

bool CPlate::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    // A null, empty or unreadable text is refused before any sprite changes. A list that is too
    // short is accepted, and the sprites beyond its end keep their values.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& entries = state.eng_vec_array;
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (next >= entries.size()) break;
        sprite.brush = PlateInt(entries[next].x);
        sprite.visible = entries[next].y == 1.0f;
        ++next;
        ShowRowImage(&sprite, kImageNormal);
        if (GroupMode() && sprite.mutex == kCounterMutex && next < entries.size()) sprite.paint = PlateInt(entries[next++].x);
    }
    // Lighting everything visible and then unselecting from the current group on leaves just the
    // finished groups lit. The counter's paint must already be loaded, since UnselectFrom compares
    // against it.
    HighlightVisible();
    UnselectFrom();
    return true;
}

// ---- the clicks ----

void CPlate::ClickInChain(TSpriteStates& piece) {
    m_Timer = 0.0f;
    PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // Update has run UnselectFrom earlier in this frame, so the piece has to be lit again to stay
    // picked.
    if (&piece == m_pFirst) {
        ShowRowImage(&piece, kImageSelected);
        return;
    }
    if (m_pFirst) {
        if (piece.brush == kCarrier && piece.paint == m_pFirst->id) {
            PlayDataSound(piece.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            ShowRowImage(&piece, kImageSelected);
            ShowRowImage(m_pFirst, kImageSelected);
            m_pSecond = m_pFirst;
            m_pFirst = &piece;
            m_iState = kLinking;
            return;
        }
        if (m_pFirst->brush == kCarrier && m_pFirst->paint == piece.id) {
            PlayDataSound(piece.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            ShowRowImage(&piece, kImageSelected);
            ShowRowImage(m_pFirst, kImageSelected);
            m_pSecond = &piece;
            m_iState = kLinking;
            return;
        }
        // A click that makes no link is not lost: the clicked piece becomes the new first pick
        // below.
        PlayDataSound(piece.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
    }
    UnselectFrom();
    ShowRowImage(&piece, kImageSelected);
    m_pFirst = &piece;
}

// Needs a counter, which Update checks before calling. In single-pick mode the piece serves as
// both first and second, so JudgePair tests it twice and needs no case of its own.
bool CPlate::ClickInGroups(TSpriteStates& piece) {
    PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const bool single = words.blink_mg_objects_particle;
    if (single) m_pFirst = &piece;
    if (!m_pFirst) {
        m_pFirst = &piece;
        ShowRowImage(&piece, kImageSelected);
        // A first pick from another group is not held for a partner; kWrongFirst shows it for the
        // pause and then puts it back.
        if (piece.paint != m_pCounter->paint) {
            m_iState = kWrongFirst;
            m_Timer = 0.0f;
        }
        return true;
    }
    if (&piece != m_pFirst || single) {
        if (piece.m_nImage == kImageSelected) return false;
        m_pSecond = &piece;
        ShowRowImage(&piece, kImageSelected);
        m_Timer = 0.0f;
        m_iState = kJudgingPair;
        return true;
    }
    // A second click on the first pick puts it down again.
    ShowRowImage(&piece, kImageNormal);
    m_pFirst = nullptr;
    return true;
}

// ---- the judgements ----

bool CPlate::TimerReached(float& timer, float dt, float limit) const {
    // The caller zeroes the timer on entering a wait. As the test is >=, a limit of 0 is reached
    // on the first frame; with a limit of 0.5 and frames of 0.2 it is the third, at 0.6.
    timer += dt;
    return timer >= Finite(limit);
}

// Runs twice for a link that does not solve: the first pass joins the pieces and clears m_pSecond,
// and after another pause the second pass finds it null and returns to play.
void CPlate::JudgeLink() {
    if (!m_pSecond) {
        m_iState = kPlaying;
        return;
    }
    m_pSecond->brush = kCarrier;
    if (m_pFirst) m_pFirst->visible = false;
    if (OneLeft()) {
        // m_pSecond stays set here, which keeps Update's click shortcut from leaving kSolved.
        m_pSecond->visible = false;
        m_iState = kSolved;
        return;
    }
    // The new carrier is already the first pick, so the player can click its partner straight
    // away.
    m_pFirst = m_pSecond;
    ShowRowImage(m_pFirst, kImageSelected);
    m_Timer = 0.0f;
    m_pSecond = nullptr;
}

void CPlate::JudgePair() {
    if (!m_pFirst || !m_pSecond || !m_pCounter) return;
    if (m_pFirst->paint == m_pCounter->paint && m_pSecond->paint == m_pCounter->paint) {
        PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
        // The limit guards against signed overflow, which is undefined. Paint moves to the next
        // group while brush moves to the next picture row.
        if (m_pCounter->paint < INT_MAX) ++m_pCounter->paint;
        if (m_pCounter->brush < INT_MAX) ++m_pCounter->brush;
        ShowRowImage(m_pCounter, kImageNormal);
        if (words.back_translate_1.empty()) m_pFirst->visible = m_pSecond->visible = false;
        m_Timer = 0.0f;
        m_pFirst = m_pSecond = nullptr;
        // With "first_state" 1 and "need_state" 3, the third right pair takes the counter to 4 and
        // solves the game.
        m_iState = m_pCounter->paint > m_pCounter->need_state ? kSolved : kPlaying;
        return;
    }
    PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    ShowRowImage(m_pFirst, kImageNormal);
    ShowRowImage(m_pSecond, kImageNormal);
    m_Timer = 0.0f;
    m_pFirst = m_pSecond = nullptr;
    m_iState = kPlaying;
    if (!words.CheckButtonNeed) return;
    HighlightVisible();
    m_ShuffleTimer = 0.0f;
    m_iState = kBeforeShuffle;
}

// The slots are the pieces' own current places in random order, so no new place arises. Hidden
// pieces take part too, and entry i of one list belongs to entry i of the other.
void CPlate::StartShuffle() {
    UnselectFrom();
    m_iState = kShuffling;
    m_ShufflePieces.clear();
    m_ShuffleSlots.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        m_ShufflePieces.push_back(&sprite);
        m_ShuffleSlots.push_back(sprite.position);
    }
    RandomShuffle(m_ShuffleSlots.begin(), m_ShuffleSlots.end());
}

// ---- the frame ----

void CPlate::StepHover(TSpriteStates* hovered) {
    // While a second piece awaits judgement, cursor and hover pictures stand still so the lit pair
    // is not redrawn; the hover pointer is still kept up to date.
    if (!m_pSecond) {
        SetCursorFromSprite(hovered);
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) ShowRowImage(hovered, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageSelected)
            ShowRowImage(m_pHoverSprite, kImageNormal);
    }
    m_pHoverSprite = hovered;
}

void CPlate::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    const bool pressed = host.KeyWentDown(kPlateLeftButton);
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    StepHover(hovered);
    const bool pieceClicked = pressed && IsPiece(hovered);
    // In chain mode a click cuts short the pause after a join, and the switch below handles that
    // same click as a normal one. During the pause before the join m_pSecond is set, so clicks are
    // ignored.
    if (!GroupMode() && pieceClicked && !m_pSecond) {
        UnselectFrom();
        m_iState = kPlaying;
    }
    switch (m_iState) {
        case kPlaying:
            if (!pieceClicked) break;
            if (!GroupMode()) ClickInChain(*hovered);
            else if (m_pCounter && !ClickInGroups(*hovered)) return;
            break;
        case kLinking:
            if (TimerReached(m_Timer, dt, words.pause_time)) JudgeLink();
            break;
        case kJudgingPair:
            if (TimerReached(m_Timer, dt, words.pause_time)) JudgePair();
            break;
        case kBeforeShuffle:
            m_ShuffleTimer += dt;
            // Unlike TimerReached this test is strict, so the lit time must be exceeded, not just
            // reached.
            if (m_ShuffleTimer > Finite(words.max_time_limit)) StartShuffle();
            break;
        case kShuffling:
            if (MoveShuffled(dt) == 0) {
                m_iState = kPlaying;
                m_ShufflePieces.clear();
                m_ShuffleSlots.clear();
            }
            break;
        case kWrongFirst:
            if (!TimerReached(m_Timer, dt, words.pause_time)) break;
            PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
            ShowRowImage(m_pFirst, kImageNormal);
            m_Timer = 0.0f;
            m_pFirst = nullptr;
            m_iState = kPlaying;
            break;
        // The judgement only sets the phase, so completion is reported on a later frame.
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CPlate::Render() { RenderSpriteImages(*this); }

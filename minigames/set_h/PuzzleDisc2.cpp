/*
 * Runs a puzzle of discs that turn by a step when clicked and change places through swap buttons,
 * with an optional pawn that passes from disc to disc where their passages meet. Click sets
 * targets and a state but moves nothing; Update then moves the sprites frame by frame, and EndMove
 * tests the result once a turn or swap is over. Skip replays a list of sprite ids through the same
 * Click. The pawn and turning-disc pointers refer into words.Sprites_Desc_States, so that list
 * must stay as it is after InitFromDescription.
 */
#include "minigames/set_h/PuzzleDisc2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kPuzzleDisc2DegreesToRadians = 3.1415927f / 180.0f;

float PuzzleDisc2Radians(float degrees) { return SetTemplateGame::Finite(degrees) * kPuzzleDisc2DegreesToRadians; }

// One frame of a turn toward the target: onto it when it is no more than a step away (or below).
// True when it arrived.
bool PuzzleDisc2StepAngle(TSpriteStates& sprite) {
    // The comparison is negated so that a target that is not a number also counts as reached and
    // cannot hold the game in the turning state.
    if (!(sprite.m_fTargetAngle > sprite.m_fAngle + CPuzzleDisc_2::kFrameStep)) {
        sprite.m_fAngle = sprite.m_fTargetAngle;
        return true;
    }
    sprite.m_fAngle += CPuzzleDisc_2::kFrameStep;
    return false;
}

// Sets the angle to exactly 0 instead of taking off a full turn, which also drops rounding left by
// the small steps. The target follows, as the next click adds to it.
void PuzzleDisc2WrapTurn(TSpriteStates& sprite) {
    if (sprite.m_fAngle >= CPuzzleDisc_2::kWrapAt) sprite.m_fAngle = sprite.m_fTargetAngle = 0.0f;
}

}  // namespace

CPuzzleDisc_2::~CPuzzleDisc_2() {
    SetHintButtonState(0);
    StopLoopSound();
}

bool CPuzzleDisc_2::Init() { return TemplateGameInit(*this); }

bool CPuzzleDisc_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CPuzzleDisc_2::StopLoopSound() {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && m_LoopSound) sounds->Stop(m_LoopSound.get());
    m_LoopSound.reset();
}

// The pawn starts on any sprite of its "first_state" id, and its passages lead to any sprite named
// (a fixed pad of passages that never turns included).
void CPuzzleDisc_2::PlacePawn() {
    // Copies the disc's place and angle, so it has to run after the discs have got theirs. From
    // then on the pawn's "parent" is the id of the sprite it stands on.
    if (!m_pPawn) return;
    TSpriteStates* disc = GetSpriteById(m_pPawn->first_state);
    if (!disc) return;
    m_pPawn->position = m_pPawn->m_vTargetPosition = disc->position;
    m_pPawn->m_fAngle = m_pPawn->m_fTargetAngle = disc->m_fAngle;
    m_pPawn->parent = m_pPawn->first_state;
}

bool CPuzzleDisc_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pPawn = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // "parent" names a sprite that turns with a disc (or the pawn's disc), not a place to draw
        // from: every sprite is drawn and hit at its own "position".
        sprite.parentIndex = -1;
        if (IsDisc(&sprite)) {
            // "brush" starts as the disc's own id and goes on to name the place the disc is on, as
            // swaps exchange it along with the places.
            sprite.brush = sprite.id;
            sprite.m_fAngle = sprite.m_fTargetAngle = PuzzleDisc2Radians(static_cast<float>(sprite.first_angle));
        } else if (sprite.mutex == kPawnMutex && !m_pPawn) {
            m_pPawn = &sprite;
        }
    }
    if (words.coeff_swap == 0.0f) words.coeff_swap = static_cast<float>(kDefaultInPlace);
    PlacePawn();
    m_pHoverSprite = nullptr;
    m_pTurningDisc = nullptr;
    m_AutoClicks.clear();
    m_bAutoPlay = false;
    m_iState = kWaiting;
    StampGate();
    return read;
}

void CPuzzleDisc_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsDisc(&sprite)) {
            sprite.position = sprite.m_vStartPosition;
            // A mend: the move target goes too, else a save after the reset would write the places
            // of the last swap.
            sprite.m_vTargetPosition = {};
            sprite.brush = sprite.id;
            sprite.m_fAngle = sprite.m_fTargetAngle = PuzzleDisc2Radians(static_cast<float>(sprite.first_angle));
            SetSpriteImage(&sprite, kImageNormal);
        } else if (sprite.mutex == kIndicatorMutex) {
            SetSpriteImage(&sprite, kImageNormal);
        }
    }
    PlacePawn();
    StopLoopSound();
    m_pTurningDisc = nullptr;
    m_iState = kWaiting;
}

// True means there is nothing to show. Otherwise the game goes back to its start, the listed
// clicks are played from there, and Update sets completeFlag later.
bool CPuzzleDisc_2::Skip() {
    if (!words.show_skip) return true;
    Reset();
    m_AutoClicks.assign(words.ints.begin(), words.ints.begin() + static_cast<std::ptrdiff_t>(
                                                                  std::min(words.ints.size(), kMostListItems)));
    m_bAutoPlay = true;
    return false;
}

// ---- the rules ----

bool CPuzzleDisc_2::IsSolvedNow() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (words.CheckButtonNeed) {
        for (const TSpriteStates& disc : sprites) {
            if (!IsDisc(&disc)) continue;
            for (const TSpriteStates& other : sprites) {
                // In this mode a disc may not share a column or a row with another sprite of the
                // same angle. Discs at (100,100) and (100,300), both at angle 0, leave the game
                // unsolved. The angles are compared exactly.
                if (&other == &disc || other.m_fAngle != disc.m_fAngle) continue;
                if (other.position.x == disc.position.x || other.position.y == disc.position.y) return false;
            }
        }
        return true;
    }
    int inPlace = 0;
    for (TSpriteStates& disc : sprites) {
        if (!IsDisc(&disc)) continue;
        const TSpriteStates* slot = GetSpriteById(disc.sequence);
        bool placed = false;
        if (slot && disc.position == slot->m_vStartPosition) {
            // A filled "floats" list replaces "need_angle", and one match is enough: with 0 and
            // 180 listed, either angle counts.
            if (disc.floats.empty()) {
                placed = AnglesWithinTolerance(disc.m_fAngle, PuzzleDisc2Radians(static_cast<float>(disc.need_angle)),
                                               kSlotTolerance);
            } else {
                for (size_t i = 0; i < disc.floats.size() && i < kMostListItems && !placed; ++i)
                    placed = AnglesWithinTolerance(disc.m_fAngle, PuzzleDisc2Radians(disc.floats[i]), kSlotTolerance);
            }
        }
        if (placed) ++inPlace;
        SetSpriteImage(&disc, placed ? kImageInPlace : kImageNormal);
        for (TSpriteStates& indicator : sprites)
            if (indicator.mutex == kIndicatorMutex && indicator.paint == disc.sequence)
                SetSpriteImage(&indicator, placed ? kImageLit : kImageNormal);
    }
    // The count has to match exactly: with "coeff_swap" at 4, three or five discs in place do not
    // solve it.
    return static_cast<float>(inPlace) == words.coeff_swap;
}

// A passage is a point whose x is the id of a neighbour and whose y is the angle in degrees that
// neighbour must have. It is open when both sides agree: from sprite 3 at 90 degrees with the
// point (5,180) the pawn may go to sprite 5 at 180 degrees if that has the point (3,90). The first
// open one in list order is taken.
bool CPuzzleDisc_2::FindPawnPassage() {
    if (!m_pPawn) return false;
    TSpriteStates* own = GetSpriteById(m_pPawn->parent);
    if (!own) return false;
    const float ownDegrees = own->m_fAngle * kRadiansToDegrees;
    for (size_t i = 0; i < own->Points.size() && i < kMostListItems; ++i) {
        const engVector passage = own->Points[i];
        TSpriteStates* next = GetSpriteById(static_cast<int>(Finite(passage.x)));
        if (!next) continue;
        if (!(std::fabs(next->m_fAngle * kRadiansToDegrees - passage.y) < kPassageDegrees)) continue;
        for (size_t j = 0; j < next->Points.size() && j < kMostListItems; ++j) {
            const engVector back = next->Points[j];
            if (static_cast<int>(Finite(back.x)) != own->id) continue;
            if (!(std::fabs(ownDegrees - back.y) < kPassageDegrees)) continue;
            m_pPawn->m_vTargetPosition = next->position;
            m_pPawn->m_fTargetAngle = next->m_fAngle;
            m_pPawn->parent = next->id;
            return true;
        }
    }
    return false;
}

void CPuzzleDisc_2::HoldPositions() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsDisc(&sprite)) sprite.m_vTargetPosition = sprite.position;
}

bool CPuzzleDisc_2::FindSwapPair(const TSpriteStates& button, TSpriteStates*& a, TSpriteStates*& b) {
    a = b = nullptr;
    // Buttons 11 to 14 stand for fixed pairs of ids: 11 gives 1 and 2, 12 gives 3 and 4, 13 gives
    // 5 and 6, 14 gives 7 and 8. These are the same discs wherever they stand.
    if (button.id >= 11 && button.id <= 14) {
        a = GetSpriteById(2 * (button.id - 11) + 1);
        b = GetSpriteById(2 * (button.id - 11) + 2);
    }
    if (!a && !b) {
        // When neither of those exists, the button names two places by "brush". After discs 1 and
        // 2 have changed places, disc 2 has brush 1, so the button still works on whatever stands
        // on the two places.
        const int first = static_cast<int>(Finite(button.icon_position.x));
        const int second = static_cast<int>(Finite(button.icon_position.y));
        if (first != 0 && second != 0)
            for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                if (!IsDisc(&sprite)) continue;
                if (!a && sprite.brush == first) a = &sprite;
                if (!b && sprite.brush == second) b = &sprite;
            }
    }
    return a && b;
}

void CPuzzleDisc_2::Click(TSpriteStates& sprite) {
    if (IsDisc(&sprite)) {
        const float step = PuzzleDisc2Radians(words.step);
        sprite.m_fTargetAngle += step;
        if (sprite.parent != 0)
            if (TSpriteStates* linked = GetSpriteById(sprite.parent)) linked->m_fTargetAngle += step;
        for (size_t i = 0; i < sprite.vector_int.size() && i < kMostListItems; ++i)
            if (TSpriteStates* linked = GetSpriteById(sprite.vector_int[i])) linked->m_fTargetAngle += step;
        m_iState = kTurning;
        PlayDataSoundOnce(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        m_pTurningDisc = &sprite;
        return;
    }
    if (sprite.mutex != kSwapMutex) return;
    TSpriteStates* a = nullptr;
    TSpriteStates* b = nullptr;
    if (!FindSwapPair(sprite, a, b)) return;
    // StepSwap moves any disc whose target differs from its place, so the other discs are pinned
    // first; done after the two targets are set, this would overwrite them.
    HoldPositions();
    a->m_vTargetPosition = b->position;
    b->m_vTargetPosition = a->position;
    PlayDataSoundOnce(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // The brush values are exchanged at once while the places follow over the next frames;
    // SaveState writes the move targets, so the two agree in a save.
    std::swap(a->brush, b->brush);
    m_iState = kSwapping;
}

// IsSolvedNow runs in either case, for it may also set images. An open passage takes precedence
// over a solved result, and StepPawn then decides by where the pawn lands. Swaps pass false, so
// the pawn hops after turns alone.
void CPuzzleDisc_2::EndMove(bool withPawnHop) {
    m_iState = IsSolvedNow() ? kSolved : kWaiting;
    if (withPawnHop && m_pPawn && FindPawnPassage()) m_iState = kPawnTravels;
}

void CPuzzleDisc_2::StepTurn() {
    TSpriteStates* disc = m_pTurningDisc;
    if (!disc) {
        m_iState = kWaiting;
        return;
    }
    const bool last = PuzzleDisc2StepAngle(*disc);
    // The pawn takes the angle of the clicked disc or of a moved "vector_int" sprite it stands on
    // (not of the disc's "parent" sprite).
    auto carryPawn = [&](const TSpriteStates& under) {
        if (m_pPawn && &under != m_pPawn && m_pPawn->parent == under.id) m_pPawn->m_fAngle = under.m_fAngle;
    };
    carryPawn(*disc);
    std::vector<TSpriteStates*> moved = {disc};
    if (words.type_no_demo) {
        auto follow = [&](TSpriteStates* linked) {
            if (!linked || linked == disc) return false;
            // The clicked disc sets the pace: when it arrives, the linked sprites are put on their
            // targets, so that the turn ends for all of them in the same frame.
            if (last) linked->m_fAngle = linked->m_fTargetAngle;
            else PuzzleDisc2StepAngle(*linked);
            moved.push_back(linked);
            return true;
        };
        if (disc->parent != 0) follow(GetSpriteById(disc->parent));
        for (size_t i = 0; i < disc->vector_int.size() && i < kMostListItems; ++i)
            if (TSpriteStates* linked = GetSpriteById(disc->vector_int[i]); follow(linked)) carryPawn(*linked);
    }
    if (!last) return;
    // Wrapping waits for the end of the turn, because it clears the target that the sprites are
    // still heading for.
    for (TSpriteStates* sprite : moved) PuzzleDisc2WrapTurn(*sprite);
    EndMove(true);
}

bool CPuzzleDisc_2::StepSwap(float dt) {
    bool moving = false, arrived = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsDisc(&sprite) || sprite.position == sprite.m_vTargetPosition) continue;
        moving = true;
        // The two discs have the same distance to go at the same speed, so one arrival ends the
        // swap; the loop runs on so that both take this frame's step.
        if (!MoveTowards(sprite.position, sprite.m_vTargetPosition, kSwapSpeed, &dt)) arrived = true;
    }
    // A mend: a swap of discs already on each other's place ends at once (no disc would arrive: it
    // would wait for ever).
    return arrived || !moving;
}

void CPuzzleDisc_2::StepPawn(float dt) {
    if (!m_pPawn) {
        m_iState = kWaiting;
        return;
    }
    // (D): a turn or move speed of 0 (or no number) ends on the target at once.
    const float turnSpeed = SpeedOf(m_pPawn->timer);
    bool turned = true;
    if (turnSpeed > 0.0f) turned = !ApproachAngle(m_pPawn->m_fAngle, m_pPawn->m_fTargetAngle, turnSpeed);
    else m_pPawn->m_fAngle = m_pPawn->m_fTargetAngle;
    const bool placed = MoveTowardsOrLand(m_pPawn->position, m_pPawn->m_vTargetPosition, m_pPawn->speed, dt, "the pawn");
    if (turned && placed) m_iState = m_pPawn->parent == m_pPawn->need_state ? kSolved : kWaiting;
}

// ---- the frame ----

void CPuzzleDisc_2::Update(float dt) {
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = PickSpriteAt(pointer.at);
    bool clicked = pointer.pressed;
    if (!m_LoopSound && !words.user_sound2.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            m_LoopSound = sounds->Play(words.user_sound2, true, "m_Description.m_srUserSound2.c_str()");
    SetCursorFromSprite(hovered);
    StepHoverImages(*this, hovered, m_pHoverSprite);
    switch (m_iState) {
        case kWaiting:
            // A listed click is taken when the former move has ended, and it replaces what the
            // player points at or clicks. An id that matches no sprite is used up without effect.
            // An empty list completes the game whatever the discs show.
            if (m_bAutoPlay) {
                if (m_AutoClicks.empty()) {
                    m_iState = kSolved;
                    completeFlag = true;
                    return;
                }
                hovered = GetSpriteById(m_AutoClicks.front());
                m_AutoClicks.erase(m_AutoClicks.begin());
                clicked = true;
            }
            if (hovered && clicked) Click(*hovered);
            break;
        case kTurning: StepTurn(); break;
        case kSwapping:
            if (StepSwap(dt)) EndMove(false);
            break;
        case kPawnTravels: StepPawn(dt); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CPuzzleDisc_2::Render() {
    const uint32_t colour = DrawColour();
    const bool clip = words.back_fx_pos.x != 0.0f && words.back_fx_up_pos.x != 0.0f;
    if (clip) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        Sprite* image = nullptr;
        if (&sprite == m_pPawn && m_iState == kPawnTravels && sprite.m_pIconSprite) image = sprite.m_pIconSprite;
        else if (sprite.visible && !sprite.m_vImages[TSpriteStates::kStatesList].empty())
            image = sprite.m_vImages[TSpriteStates::kStatesList].front();
        if (!image) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    if (clip) ResetClipping();
}

// ---- state ----

std::optional<std::string> CPuzzleDisc_2::SaveState() {
    TSerializeEngVectorArray state;
    // With a pawn the saved list stays empty, and LoadState then changes no disc's place or angle.
    if (!m_pPawn)
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (!IsDisc(&sprite)) continue;
            const engVector& target = sprite.m_vTargetPosition;
            // The target is written so that a save in mid-swap holds the places the discs are
            // going to. A target with a 0 in x or y counts as unset, and the present place is
            // written.
            state.eng_vec_array.push_back(target.x != 0.0f && target.y != 0.0f ? target : sprite.position);
            if (sprite.brush != 0)
                state.eng_vec_array.push_back({static_cast<float>(sprite.brush), static_cast<float>(sprite.brush)});
            state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
        }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CPuzzleDisc_2::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& entries = state.eng_vec_array;
    const size_t count = std::min(entries.size(), kMostListItems);
    size_t i = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsDisc(&sprite)) continue;
        if (i < count) sprite.position = {Finite(entries[i].x, sprite.position.x), Finite(entries[i].y, sprite.position.y)};
        // The brush entry is expected when the disc's brush is not 0, matching SaveState. With it
        // the first disc takes three entries, place at 0, brush at 1 and angle at 2, and i goes
        // from 0 to 1 to 3; without it a disc takes two.
        if (sprite.brush != 0 && i + 1 < count) {
            sprite.brush = static_cast<int>(Finite(entries[i + 1].x, static_cast<float>(sprite.brush)));
            ++i;
        }
        if (i + 1 < count) sprite.m_fAngle = sprite.m_fTargetAngle = Finite(entries[i + 1].x, sprite.m_fAngle);
        i += 2;
    }
    // A mend: the restored places are also the move targets the next save writes (else it would
    // write the targets held before the restore).
    HoldPositions();
    return true;
}

/*
 * Runs a swapping puzzle in which clicked pieces trade places until the check in force passes.
 * Update drives it through m_iState: a frame first tests the arrangement, then handles hover, then
 * carries out the current state, be it a click, an animated exchange, the skip or the finale. The
 * sprite records hold the live position, image, id and drawing order, while the draw list,
 * selection and finale queue only point into them, so set-up must clear and rebuild those
 * pointers. Checks also set images, which hover and the target movies read later in the same
 * frame.
 */
#include "minigames/set_g/SwapObject7.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr int kSwapObject7LeftButton = 1;
constexpr float kSwapObject7Pi = 3.1415927410125732f;

// Sprite angles are kept in radians while the data gives whole degrees: 90 becomes 90 x pi / 180,
// about 1.571.
float SwapObject7Radians(int degrees) { return static_cast<float>(degrees) * kSwapObject7Pi / 180.0f; }

// The leading decimal digits of the text as a number (0 when there are none), held to the int range.
long SwapObject7LeadingNumber(const std::string& text) {
    // strtol stops at the first character that is not part of the number, so "120px" gives 120.
    // The clamp matters where long is wider than int.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return std::clamp<long>(value, INT_MIN, INT_MAX);
}

// Compares whole ids and not text, so id 1 is not found in a list such as "12|13".
bool SwapObject7ListsId(const std::string& neighbors, int id) {
    std::vector<int> ids;
    CTemplateMiniGame::SplitIds(neighbors, ids);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

CSwapObject_7::CSwapObject_7() = default;

CSwapObject_7::~CSwapObject_7() {
    SetHintButtonState(0);
    DestroyMovies();
}

bool CSwapObject_7::Init() { return TemplateGameInit(*this); }

bool CSwapObject_7::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// m_vMovies lists the players made by the set-up. The sprites hold second pointers to the same
// players, so these are nulled here too; otherwise a later set-up or frame could use a destroyed
// movie.
void CSwapObject_7::DestroyMovies() {
    for (IMoviePlayer* movie : m_vMovies) GetMovieManager().DestroyMovie(movie);
    m_vMovies.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_pMovie = nullptr;
}

// ---- set-up ----

void CSwapObject_7::SortDrawList() {
    // Must run again after a "sequence" value changes. The stable sort keeps the present list
    // order for equal values, so sprites on one layer do not change places from one sort to the
    // next.
    std::stable_sort(m_DrawList.begin(), m_DrawList.end(),
                     [](const TSpriteStates* a, const TSpriteStates* b) { return a->sequence < b->sequence; });
}

bool CSwapObject_7::InitFromDescription(const std::string& fileName) {
    // Movies go before the description is read, while the sprite records that point to them are
    // still the old ones.
    DestroyMovies();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // These pointers refer to sprite records of the previous description, so they are dropped even
    // when the read fails. The rest of the set-up also runs in that case, and the read result is
    // returned at the end.
    m_DrawList.clear();
    m_FinaleQueue.clear();
    m_FinalePair = {nullptr, nullptr};
    m_pHoverSprite = m_pFirst = m_pSecond = nullptr;
    m_SelectedId = 0;
    m_CompletedTargets = 0;
    m_iState = kPlaying;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        m_DrawList.push_back(&sprite);
        sprite.m_fAngle = SwapObject7Radians(sprite.first_angle);
        // Keeps the drawing order from the data, because animated exchanges swap "sequence"
        // between pieces; Reset copies it back from here.
        sprite.first_state = sprite.sequence;
        if (!IsTarget(&sprite) || sprite.movie.empty() || sprite.m_pMovie) continue;
        sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
        if (!sprite.m_pMovie) {
            NoteBadData("the movie \"" + sprite.movie + "\" is not declared");
            continue;
        }
        m_vMovies.push_back(sprite.m_pMovie);
        sprite.m_pMovie->Reset(false);
    }
    SortDrawList();
    StampGate();
    return read;
}

void CSwapObject_7::Reset() {
    m_DrawList.clear();
    m_FinaleQueue.clear();
    // The list is rebuilt in record order before sorting, so ties in "sequence" fall as they did
    // after the set-up.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.sequence = sprite.first_state;
        m_DrawList.push_back(&sprite);
        sprite.position = sprite.m_vStartPosition;
        SetSpriteImage(&sprite, kImageNormal);
        sprite.m_fAngle = SwapObject7Radians(sprite.first_angle);
    }
    SortDrawList();
    m_SelectedId = 0;
    m_FinalePair = {nullptr, nullptr};
    m_iState = kPlaying;
}

bool CSwapObject_7::Skip() {
    // Pieces go back to their start positions first and then travel home from there. Completion
    // comes later, when StepSkip finds them all landed.
    Reset();
    m_iState = kSkipping;
    return false;
}

// ---- the checks ----

bool CSwapObject_7::CheckPlaceImages() {
    bool passed = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        const bool home = sprite.position == sprite.need_position;
        if (!home) passed = false;
        // A selected piece keeps its selected image, even at home, so the check that runs each
        // frame does not wipe out the player's choice. Other pieces go back to image 1 or 4, and
        // StepHover may then raise image 1 to 2.
        if (sprite.m_nImage != kImageSelected) SetSpriteImage(&sprite, home ? kImageHome : kImageNormal);
    }
    return passed;
}

bool CSwapObject_7::CheckColumns() {
    bool passed = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        const TSpriteStates* reference = GetSpriteById(sprite.need_state);
        // Only x is compared, so a piece may stand at any height in its column. A piece whose
        // reference id finds no sprite does not hold up the win.
        if (!reference || sprite.position.x == reference->position.x) continue;
        passed = false;
        if (sprite.m_nImage != kImageSelected) SetSpriteImage(&sprite, kImageNormal);
    }
    return passed;
}

// The result depends on the pieces: it is true when each one has a target and stands at home. The
// target images and the count of full targets are worked out along the way.
bool CSwapObject_7::CheckTargets() {
    bool passed = true;
    // On a target, "paint" serves as the running count of its home pieces, so it starts from 0 at
    // each check. On a piece the same field names the target and is left alone.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsTarget(&sprite)) sprite.paint = 0;
    int complete = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        // A piece with "paint" 3 belongs to target 203. The sum is made in a wider type because a
        // "paint" near INT_MAX would overflow an int.
        const long long targetId = static_cast<long long>(sprite.paint) + kTargetMutex;
        TSpriteStates* target = targetId <= INT_MAX ? GetSpriteById(static_cast<int>(targetId)) : nullptr;
        if (!target) {
            passed = false;
            break;
        }
        if (sprite.position == sprite.need_position) {
            SetSpriteImage(&sprite, kImageNormal);
            if (target->paint < INT_MAX) ++target->paint;
            // With "need_angle" 2, the first home piece brings the count to 1 and shows image 1;
            // the second brings it to 2 and shows image 3.
            if (target->paint == target->need_angle) {
                ++complete;
                SetSpriteImage(target, kTargetComplete);
            } else {
                SetSpriteImage(target, kTargetIncomplete);
            }
        } else {
            SetSpriteImage(target, kTargetIncomplete);
            passed = false;
        }
    }
    // The sound is tied to a rise since the last check, so a target that stays full does not start
    // it again each frame.
    if (complete > m_CompletedTargets) KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    m_CompletedTargets = complete;
    return passed;
}

bool CSwapObject_7::CheckArrangement() {
    // The order sets the priority: with both flags set, the "need_position" check decides and the
    // column check is not run.
    if (words.blink_mg_objects_particle) return CheckPlaceImages();
    if (words.CheckButtonNeed) return CheckColumns();
    return CheckTargets();
}

// ---- the finale ----

void CSwapObject_7::StartFinaleOrSolve() {
    if (!words.CheckButtonNeed) {
        m_iState = kSolved;
        return;
    }
    m_FinaleQueue.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite)) m_FinaleQueue.push_back(&sprite);
    // Pairs are taken from left to right: pieces at x 300, 100, 400 and 200 give the pairs 100
    // with 200, then 300 with 400.
    std::stable_sort(m_FinaleQueue.begin(), m_FinaleQueue.end(),
                     [](const TSpriteStates* a, const TSpriteStates* b) { return a->position.x < b->position.x; });
    if (m_FinaleQueue.size() < 2) {
        // Settled: no pair can form, so the passing check completes at once.
        m_FinaleQueue.clear();
        m_iState = kSolved;
        return;
    }
    NextFinalePair();
    m_iState = kFinale;
    KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
}

void CSwapObject_7::NextFinalePair() {
    // Fewer than two pieces form no pair, so a single piece left over is dropped without being
    // moved. The empty queue and null pair together tell StepFinale that the finale is over.
    if (m_FinaleQueue.size() < 2) {
        m_FinaleQueue.clear();
        m_FinalePair = {nullptr, nullptr};
        return;
    }
    m_FinalePair = {m_FinaleQueue[0], m_FinaleQueue[1]};
    m_FinaleQueue.erase(m_FinaleQueue.begin(), m_FinaleQueue.begin() + 2);
}

bool CSwapObject_7::MoveOrLand(engVector& point, const engVector& target, float speed, float dt, const char* what) {
    // Without a speed the point would never arrive and the state would never end, so it is put on
    // the target directly. The log line is left out when it already stands there.
    if (SpeedOf(Finite(speed)) == 0.0f) {
        if (!(point == target)) NoteBadData(std::string("no ") + what + ": the move ends at once");
        point = target;
        return true;
    }
    // MoveTowards reports whether the point is still moving, hence the negation. It gets the
    // address of this function's own copy of dt, so the caller's next piece still has the full
    // frame time.
    return !MoveTowards(point, target, Finite(speed), &dt);
}

void CSwapObject_7::StepFinale(float dt) {
    // Reached on the frame after the last pair lands; the solved state then sets completeFlag on a
    // following Update.
    if (m_FinaleQueue.empty() && !m_FinalePair.first) {
        m_iState = kSolved;
        return;
    }
    bool arrived = true;
    for (TSpriteStates* piece : {m_FinalePair.first, m_FinalePair.second}) {
        if (!piece) continue;
        // The goal keeps the piece's own x, so the finale moves it straight up or down.
        const engVector goal{piece->position.x, piece->need_position2.y};
        // The move is called before "&& arrived" so that both pieces advance in the frame; the
        // other way round, the second would wait for the first.
        arrived = MoveOrLand(piece->position, goal, words.pause_time, dt, "\"pause_time\"") && arrived;
    }
    if (arrived) NextFinalePair();
}

void CSwapObject_7::StepSkip(float dt) {
    bool moving = false;
    for (TSpriteStates* sprite : m_DrawList)
        if (IsPiece(sprite)) moving = !MoveOrLand(sprite->position, sprite->need_position, words.step, dt, "\"step\"") || moving;
    if (moving) return;
    m_iState = kSolved;
    completeFlag = true;
}

void CSwapObject_7::StepExchange(float dt) {
    // OnPieceClicked leaves the selection set when it starts an animated exchange, so it is
    // cleared here.
    m_SelectedId = 0;
    if (!m_pFirst || !m_pSecond) {
        m_iState = kPlaying;
        return;
    }
    // The targets cross over: the first piece goes to where the second stood, and the reverse.
    // Both results are stored before the test so that both pieces move in each frame.
    const bool first = MoveOrLand(m_pFirst->position, m_SecondTarget, words.step, dt, "\"step\"");
    const bool second = MoveOrLand(m_pSecond->position, m_FirstTarget, words.step, dt, "\"step\"");
    if (!first || !second) return;
    m_iState = kPlaying;
    KeepDataSoundPlaying(m_pSecond->user_sound2, "pSpLetterChange2->m_srUserSound2.c_str()");
    SetSpriteImage(m_pFirst, kImageNormal);
    SetSpriteImage(m_pSecond, kImageNormal);
}

// ---- the pieces ----

bool CSwapObject_7::SwapRuleAllows(const TSpriteStates& first, const TSpriteStates& second) const {
    if (words.matrix_fill == "NeighboursMechanics") return SwapObject7ListsId(first.neighbors, second.id);
    if (words.matrix_fill == "TestDistance") {
        if (words.divide_anim_arroy.empty()) return true;
        const engVector way = first.position - second.position;
        // The limit is strict: with "120", pieces 119 apart may exchange and pieces 120 apart may
        // not. Text without a number reads as 0 and allows no exchange.
        return static_cast<double>(SwapObject7LeadingNumber(words.divide_anim_arroy)) > way.Length();
    }
    // Any other "matrix_fill" text, or none, sets no rule.
    return true;
}

void CSwapObject_7::ExchangeIds(TSpriteStates& first, TSpriteStates& second) {
    // The id index stays as the set-up made it: a look-up by id (the column check's reference) finds
    // the record that had the id then, wherever it now stands.
    std::swap(first.neighbors, second.neighbors);
    // Ids and neighbour lists describe places, not pictures. If id 1 with "2|4" trades with id 2
    // with "1|3", the first record becomes id 2 with "1|3" as it moves to that place, so the lists
    // still fit the board.
    std::swap(first.id, second.id);
}

void CSwapObject_7::OnPieceClicked(TSpriteStates& piece) {
    m_pSecond = &piece;
    if (m_SelectedId == 0) {
        m_SelectedId = piece.id;
        SetSpriteImage(&piece, kImageSelected);
        return;
    }
    m_pFirst = nullptr;
    // Scans the current ids instead of using GetSpriteById, whose index may name another record
    // once ids have been exchanged.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == m_SelectedId) {
            m_pFirst = &sprite;
            break;
        }
    if (!m_pFirst) {
        // (B): the selected id names no sprite any more; the click selects anew.
        m_SelectedId = piece.id;
        SetSpriteImage(&piece, kImageSelected);
        return;
    }
    TSpriteStates& first = *m_pFirst;
    const bool sameGroup = first.brush == piece.brush;
    if (!words.type_no_demo) {
        // Clicking the selected piece again also comes here: it swaps with itself, which changes
        // nothing, and is deselected. A piece of another "brush" takes over the selection instead.
        if (sameGroup) {
            std::swap(first.position, piece.position);
            std::swap(first.m_fAngle, piece.m_fAngle);
            SetSpriteImage(&first, kImageNormal);
            SetSpriteImage(&piece, kImageNormal);
            m_SelectedId = 0;
            KeepDataSoundPlaying(piece.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
        } else {
            SetSpriteImage(&first, kImageNormal);
            m_SelectedId = piece.id;
            SetSpriteImage(&piece, kImageSelected);
        }
        return;
    }
    const bool allowed = SwapRuleAllows(first, piece);
    if (allowed && words.matrix_fill == "NeighboursMechanics") ExchangeIds(first, piece);
    if (sameGroup && allowed) {
        // The pieces trade drawing layers before they start to move, so the list must be sorted
        // again at once.
        std::swap(first.sequence, piece.sequence);
        SortDrawList();
        m_SecondTarget = piece.position;
        m_FirstTarget = first.position;
        m_SavedAngle = piece.m_fAngle;
        m_iState = kExchanging;
        return;
    }
    // A refused animated exchange clears the selection entirely, unlike the immediate mode, where
    // a piece of another group becomes the new selection.
    SetSpriteImage(&first, kImageNormal);
    SetSpriteImage(&piece, kImageNormal);
    m_SelectedId = 0;
    m_pFirst = m_pSecond = nullptr;
}

// ---- the frame ----

void CSwapObject_7::StepHover(TSpriteStates* hovered) {
    // Only images below 2 are raised, so selected and home pieces and full targets keep their look
    // under the pointer.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (hovered && hovered != m_pHoverSprite) PlayDataSound(hovered->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    // On leaving, images 1 and 2 return to normal, while 3 and 4 carry a state and stay.
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageSelected)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
}

void CSwapObject_7::StepTargetMovies(float dt) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsTarget(&sprite) || !sprite.m_pMovie) continue;
        if (sprite.m_nImage == kTargetComplete) sprite.m_pMovie->Update(dt);
        else if (sprite.m_nImage == kTargetIncomplete) sprite.m_pMovie->Reset(false);
    }
}

void CSwapObject_7::Update(float dt) {
    // A negative, infinite or NaN frame time counts as 0, so it cannot push positions or movies
    // astray.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        const bool pressed = host.KeyWentDown(kSwapObject7LeftButton);
        TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
        SetCursorFromSprite(hovered);
        // Runs before StepHover because the checks reset images that hover then raises, and before
        // the switch so that a newly solved state sets completeFlag in this same frame. The state
        // test keeps a passing check from restarting the finale.
        if (CheckArrangement() && m_iState != kFinale && m_iState != kSolved) StartFinaleOrSolve();
        StepHover(hovered);
        switch (m_iState) {
            case kPlaying:
                if (pressed && IsPiece(hovered)) {
                    KeepDataSoundPlaying(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                    OnPieceClicked(*hovered);
                }
                break;
            case kFinale: StepFinale(dt); break;
            case kSkipping: StepSkip(dt); break;
            case kExchanging: StepExchange(dt); break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
    }
    // Outside the dialog test, so target movies and the hint button go on while a modal dialog
    // stops play. A closed input gate returns earlier and halts them too.
    StepTargetMovies(dt);
    StepHintButton();
}

void CSwapObject_7::Render() {
    const uint32_t colour = DrawColour();
    // A zero x in either point turns clipping off; the same flag decides the reset at the end, so
    // the clip does not reach later drawing.
    const bool clipped = words.back_fx_pos.x != 0.0f && words.back_fx_up_pos.x != 0.0f;
    if (clipped) SetClipRect(words.back_fx_pos, words.back_fx_up_pos);
    for (const TSpriteStates* sprite : m_DrawList) {
        const std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
        const engVector at = m_vFieldOrigin + sprite->position;
        if (!images.empty() && images[0] && sprite->visible)
            RenderSprite(images[0], at.x, at.y, sprite->m_fAngle, 1.0f, 1.0f, &colour);
        // The movie is drawn straight after its own target, so sprites later in the list cover it.
        if (IsTarget(sprite) && sprite->m_nImage == kTargetComplete && sprite->m_pMovie) {
            sprite->m_pMovie->SetPosition(at);
            sprite->m_pMovie->Render();
        }
    }
    if (clipped) ResetClipping();
}

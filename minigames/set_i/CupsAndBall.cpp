/*
 * Plays rounds in which cups are lifted to show a ball, shuffled in pairs, and one of them is
 * chosen and judged. Update drives m_nGameState from showing through shuffling, choosing, lifted
 * and judging, then back to showing, or to solved once enough right guesses have come in a row.
 * m_Cups and the swap, hover and press pointers all point into words.Sprites_Desc_States, so they
 * hold only until that list is read anew. Curves and the ball are found by exact equality of
 * positions, so a swap has to end exactly on its end point. Skip lets the game play itself through
 * the same states.
 */
#include "minigames/set_i/CupsAndBall.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/resources/BitmapFont.h"
#include "flow/FlowGlobals.h"
#include "game/LocationHost.h"
#include "minigames/shared/CountText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kCupsLeftButton = 1;
constexpr int kCupsNoParent = 2147483647;
constexpr float kCupsFullCharge = 100.0f, kCupsHeldCharge = 99.9f;
constexpr float kCupsNeedReach = 2.0f;
}  // namespace

CThimbles::~CThimbles() {
    // The movie was created by InitFromDescription and belongs to this game, so it is given back
    // here.
    if (m_pMovie) GetMovieManager().DestroyMovie(m_pMovie);
}

bool CThimbles::Init() { return TemplateGameInit(*this); }

bool CThimbles::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CThimbles::InitFromDescription(const std::string& fileName) {
    // The list is read anew: what pointed into it goes.
    m_pSwapObject1 = m_pSwapObject2 = m_pOverSprite = m_pPressSpt = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Cups.clear();
    m_pFont = words.bonus_matrix.empty() ? nullptr : ::GetFont(words.bonus_matrix.c_str());
    if (!m_pFont && !words.bonus_matrix.empty()) NoteBadData("the counter's font \"" + words.bonus_matrix + "\" is not declared");
    // The movie is made once; a later call keeps the one it has.
    if (!m_pMovie && !words.fire_anim.empty()) {
        m_pMovie = GetMovieManager().CreateMovie(words.fire_anim);
        if (m_pMovie) {
            m_pMovie->Reset(false);
            m_pMovie->Update(0.0f);
        } else {
            NoteBadData("the movie \"" + words.fire_anim + "\" is not declared");
        }
    }
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) {
        // Parents are found by "mutex" here, not by "id".
        if (sprite.parent != 0 && sprite.parent != kCupsNoParent) {
            // The pointer found is turned into an index into the list. A parent that does not
            // exist, or a record that names itself, gives -1.
            const TSpriteStates* parent = FindSpriteByMutex(sprite.parent);
            sprite.parentIndex = parent && parent != &sprite ? static_cast<int>(parent - sprites.data()) : -1;
        }
        if (IsCup(sprite)) m_Cups.push_back(&sprite);
    }
    ShowCups(kImageUp);
    StampGate();
    // Rule (D), then a swap of no speed lasts a second.
    words.step = SpeedOf(words.step);
    // The step is the share of a swap done in a second: 0.5 takes two seconds, and 0 would never
    // finish.
    if (words.step == 0.0f) words.step = 1.0f;
    // A bound far above any shuffle a description asks for: so many swaps would never end.
    words.max_count = std::clamp(words.max_count, -1, static_cast<int>(kMostListItems));
    return read;
}

void CThimbles::ShowCups(int image) {
    for (TSpriteStates* cup : m_Cups) SetSpriteImage(cup, image);
}

void CThimbles::Reset() {
    // Every record is lowered and sent home here, scenery included, so the cups can only be lifted
    // after this loop.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageDown);
        sprite.position = sprite.m_vStartPosition;
    }
    m_fTimer = kShowSeconds;
    m_nGameState = kShowing;
    m_pSwapObject1 = m_pSwapObject2 = m_pOverSprite = m_pPressSpt = nullptr;
    m_nRightGuesses = m_nSwapCount = 0;
    ShowCups(kImageUp);
}

// ---- look-ups ----

TSpriteStates* CThimbles::Ball() { return FindSpriteByMutex(kBallMutex); }

// The shuffle moves only the cups, so the ball keeps up with one through its parent. The test is
// exact: a ball set even slightly off its cup's place is under no cup.
bool CThimbles::BallUnder(const TSpriteStates& cup) {
    const TSpriteStates* ball = Ball();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    return ball && AbsolutePosition(sprites, cup) == AbsolutePosition(sprites, *ball);
}

// The ball's need_state is the number of right guesses in a row that wins. With 3 needed and 1
// made, the counter shows 2.
int CThimbles::CounterValue() {
    const TSpriteStates* ball = Ball();
    return ball ? ball->need_state - m_nRightGuesses : 0;
}

bool CThimbles::AllAtNeedPositions() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0) continue;
        const engVector d = sprite.position - sprite.need_position;
        // Written as a negated "less than" so that a NaN distance counts as not there. A distance
        // of exactly 2 is also too far.
        if (!(std::sqrt(d.x * d.x + d.y * d.y) < kCupsNeedReach)) return false;
    }
    return true;
}

// ---- the frame ----

void CThimbles::StepHover(TSpriteStates* hit) {
    // Both tests leave a lifted cup alone, so moving the pointer over it or away does not lower
    // it.
    if (hit && hit->mutex != 0 && hit->m_nImage < kImageOver) SetSpriteImage(hit, kImageOver);
    if (m_pOverSprite && m_pOverSprite != hit && m_pOverSprite->m_nImage < kImageUp) SetSpriteImage(m_pOverSprite, kImageDown);
    m_pOverSprite = hit;
}

void CThimbles::Update(float dt) {
    // Once open, the gate is not asked again. Until then, and under a dialog, the early return
    // also halts the timers, the shuffle and the movie.
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kInputGateMs);
    if (!m_bInputReady || ModalDialogStops()) {
        StepHintButton();
        return;
    }
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    StepHover(hit);
    if (m_pMovie) m_pMovie->Update(dt);
    // While the game plays itself after a skip, the charge is put back to 99.9 each frame, unless
    // it stands at exactly 100, which is left alone.
    if (m_bSkipped && g_fSkipChargePercent != kCupsFullCharge) {
        g_fSkipChargePercent = kCupsHeldCharge;
        g_fSkipChargeDelay = 0.0f;
    }
    switch (m_nGameState) {
        case kShowing:
            m_fTimer -= dt;
            if (m_fTimer < 0.0f) {
                ShowCups(kImageDown);
                // The count starts afresh in each round, so every shuffle has the same number of
                // swaps.
                m_nSwapCount = 0;
                m_nGameState = kShuffling;
            }
            break;
        case kShuffling: StepShuffle(dt); break;
        case kChoosing: StepChoosing(hit); break;
        case kLifted:
            m_fTimer -= dt;
            if (m_fTimer < 0.0f) m_nGameState = kJudging;
            break;
        case kJudging: Judge(); break;
        case kSolved:
            if (!completeFlag) {
                completeFlag = true;
                PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
    m_vLastPointer = pointer;
    StepHintButton();
}

// Points come in fours: start, two control points, end. The start must equal this cup's place and
// the end the other's, so a curve serves one direction only. With no match the doubled end points
// give a straight line that starts and stops gently: a quarter of the time covers 0.15625 of the
// way, half the time covers half.
void CThimbles::TakeCurve(TSpriteStates& cup, const TSpriteStates& other) {
    const std::vector<engVector>& points = words.points;
    // Every group of four that joins the two places sets the curve: a later one replaces an earlier.
    bool found = false;
    for (size_t k = 0; k + 3 < points.size() && k < 4 * kMostListItems; k += 4)
        if (cup.position == points[k] && other.position == points[k + 3]) {
            cup.Points.assign(points.begin() + static_cast<long>(k), points.begin() + static_cast<long>(k) + 4);
            found = true;
        }
    // No curve for this pair: the straight way over.
    if (!found) cup.Points = {cup.position, cup.position, other.position, other.position};
}

void CThimbles::StepShuffle(float dt) {
    // With fewer than two cups the search for a second, different one below would never end.
    if (m_Cups.size() < 2) {
        m_nGameState = kChoosing;
        return;
    }
    if (!m_pSwapObject1) {
        const int last = static_cast<int>(m_Cups.size()) - 1;
        const int first = RandomIntRange(0, last);
        int second = RandomIntRange(0, last);
        while (second == first) second = RandomIntRange(0, last);
        m_pSwapObject1 = m_Cups[static_cast<size_t>(first)];
        m_pSwapObject2 = m_Cups[static_cast<size_t>(second)];
        // Both curves are taken before either cup moves, since each is looked up by the places the
        // two cups hold now.
        TakeCurve(*m_pSwapObject1, *m_pSwapObject2);
        TakeCurve(*m_pSwapObject2, *m_pSwapObject1);
    }
    m_fSwapProgress = std::min(1.0f, m_fSwapProgress + words.step * dt);
    for (TSpriteStates* cup : {m_pSwapObject1, m_pSwapObject2}) {
        const std::vector<engVector>& p = cup->Points;
        // At the end the stored point is assigned instead of a computed one: rounding in the curve
        // would break the exact comparisons in TakeCurve and BallUnder.
        if (p.size() >= 4)
            cup->position = m_fSwapProgress >= 1.0f ? p[3] : CubicBezier(m_fSwapProgress, p[0], p[1], p[2], p[3]);
        KeepDataSoundPlaying(cup->move_sound, "pSprite->m_srMoveSound.c_str()");
    }
    if (m_fSwapProgress < 1.0f) return;
    ++m_nSwapCount;
    m_fSwapProgress = 0.0f;
    // With no pair set, the next frame of the shuffle draws a new one.
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    // The count is raised first and must exceed the limit, so a max_count of 3 makes four swaps,
    // and both 0 and -1 make one.
    if (m_nSwapCount > words.max_count) m_nGameState = kChoosing;
}

void CThimbles::StepChoosing(TSpriteStates* hit) {
    const bool released = GetLocationHost().KeyWentUp(kCupsLeftButton);
    TSpriteStates* chosen = released ? hit : nullptr;
    TSpriteStates* ball = Ball();
    // After a skip the cup over the ball is chosen without a click. It replaces hit as well, so
    // the cursor is set from that cup.
    if (m_bSkipped && ball) {
        for (TSpriteStates* cup : m_Cups)
            if (BallUnder(*cup)) {
                chosen = hit = cup;
                break;
            }
    }
    SetCursorFromSprite(hit);
    // Records with a "mutex" of 100 or more cannot be chosen; the game goes on waiting for a
    // click.
    if (!chosen || chosen->mutex >= 100) return;
    SetSpriteImage(chosen, kImageUp);
    m_fTimer = kLiftSeconds;
    m_pPressSpt = chosen;
    m_nGameState = kLifted;
    if (!ball) return;
    // Only the sound is decided here; the guess is counted in Judge after the lift time. A wrong
    // cup plays its user_sound1 now and again when it is judged.
    if (BallUnder(*chosen)) PlayDataSound(chosen->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    else PlayDataSound(chosen->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
}

void CThimbles::Judge() {
    TSpriteStates* ball = Ball();
    if (!m_pPressSpt || !ball) return;  // the judging waits (the skip ends such a game)
    if (BallUnder(*m_pPressSpt)) {
        ++m_nRightGuesses;
    } else {
        m_nRightGuesses = 0;
        PlayDataSound(m_pPressSpt->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    }
    m_fTimer = kShowSeconds;
    // Compared after the count has changed. With a need_state of 3, the first two right guesses
    // lead to another round and the third solves; a wrong one after two right starts again from 0.
    m_nGameState = m_nRightGuesses < ball->need_state ? kShowing : kSolved;
    ShowCups(kImageUp);
}

bool CThimbles::Skip() {
    if (m_bSkipped) return true;
    if (!Ball()) {
        // Without a ball no guess is ever judged.
        SolveForMissingData("the cups have no ball to find");
        return true;
    }
    // Starts over with no guesses made. From then on StepChoosing picks the right cup in each
    // round until need_state is reached. False tells the caller that the game is not finished yet;
    // a repeated call answers true and does not start over again.
    Reset();
    m_bSkipped = true;
    return false;
}

// ---- drawing ----

void CThimbles::DrawPair() {
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    // The cup with the larger y is drawn a second time, after all the records, so it passes in
    // front of the other wherever it stands in the list. At equal y it is the second cup.
    const TSpriteStates* lower = m_pSwapObject1->position.y > m_pSwapObject2->position.y ? m_pSwapObject1 : m_pSwapObject2;
    const std::vector<Sprite*>& images = lower->m_vImages[TSpriteStates::kStatesList];
    if (!lower->visible || images.empty()) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, *lower);
    RenderSprite(images[0], at.x, at.y, lower->m_fAngle, lower->m_fScale, lower->m_fScale, &colour);
}

void CThimbles::Render() {
    // The movie stands at "fire_position" itself, at its own alpha.
    if (m_pMovie && !m_pMovie->IsFinished()) m_pMovie->RenderAt(words.fire_position, nullptr);
    RenderVisibleSprites(*this);
    DrawPair();
    if (Ball()) DrawCountText(*this, m_pFont, CounterValue(), words.gun_delta_pos_kernel, words.steam_time, false,
                              CountColour::Game);
}

// ---- state ----

std::optional<std::string> CThimbles::SaveState() {
    // A swap in progress ends in the next frame.
    if (m_nGameState == kShuffling && m_pSwapObject1) m_fSwapProgress = 1.0f;
    // Only the sprite list is handed over, so the right guesses, the swap count and the state of
    // the round are not in the text.
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CThimbles::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = text && *text && LoadObjectFromXmlString(state, text);
    // The flag is judged from where the records stand now, not from the text; the answer only
    // tells whether the text could be read.
    completeFlag = AllAtNeedPositions();
    return read;
}

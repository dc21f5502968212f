/*
 * Plays a disc puzzle in which each disc lists the petal kinds and angles it accepts, and which
 * can also solve itself from a script. ReadDiscTargets fills m_mapDiscTargets, and CheckSolved
 * holds the petals against it and sets their looks on the way. Clicks start a turn or select a
 * pair for exchange; StepDiscTurn and StepShortExchange carry the motion and run the solved test
 * at its end. After Skip, each idle frame passes to kDemonstrating, where PlayDueStep starts the
 * next step, until the script ends or the solved test succeeds. The motion code is shared by
 * clicks, script and SaveState, and hands over through m_pDragObject and the two swap pointers.
 */
#include "minigames/set_i/FlowerDiscsTargets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/util/StringSplit.h"
#include "game/LocationHost.h"
#include "minigames/shared/SetMiniGame.h"

namespace {
constexpr int kFlowerTargetsLeftButton = 1;
constexpr float kFlowerTargetsDegrees = 57.29578f;
// The first two are radians, the second just under a whole turn (6.283); the third is degrees and
// is compared after conversion.
constexpr float kFlowerTargetsAngleReach = 0.1f, kFlowerTargetsFullTurn = 6.2f, kFlowerTargetsApart = 170.0f;

// The cast to unsigned char is needed because isspace is undefined for negative char values.
std::string FlowerTargetsWithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// Into [-0.01, 2 pi - 0.01).
float FlowerTargetsBrought(float angle) {
    // The shift keeps rounding errors around zero near zero: -0.005 stays -0.005 instead of
    // becoming 6.278, and 6.28 becomes about -0.003. CheckSolved compares angles by plain
    // difference, so such a jump would matter there.
    angle += 0.01f;
    WrapAngle(angle);
    return angle - 0.01f;
}
}  // namespace

CCollectFlower_3::~CCollectFlower_3() = default;

// ---- set-up ----

void CCollectFlower_3::ReadDiscTargets() {
    // Emptied first because the entries below are appended; a second read would otherwise double
    // them.
    m_mapDiscTargets.clear();
    for (const TSpriteStates& disc : words.Sprites_Desc_States) {
        if (!IsDisc(&disc)) continue;
        for (const std::string& text : disc.Animations) {
            std::vector<std::string> pieces, kept;
            SplitString(pieces, FlowerTargetsWithoutBlanks(text), "|");
            for (const std::string& piece : pieces)
                if (!piece.empty()) kept.push_back(piece);
            // The list is created even when the entry is then dropped. An empty list asks nothing
            // of a petal in CheckSolved, just like a disc without one.
            std::vector<engVector>& list = m_mapDiscTargets[disc.mutex];
            // "2|1.57" gives kind 2 at 1.57 radians. Text without exactly two non-empty parts is
            // dropped, and a first part that is no number reads as kind 0.
            if (kept.size() == 2 && list.size() < kMostListItems)
                list.push_back({static_cast<float>(std::atoi(kept[0].c_str())), Finite(NumberOf(kept[1]))});
        }
    }
}

bool CCollectFlower_3::InitFromDescription(const std::string& fileName) {
    const bool read = CCollectFlower::InitFromDescription(fileName);
    ReadDiscTargets();
    // Run for its side effect, the looks of petals that already stand right; the result is not
    // used. It needs the target lists, so it must follow ReadDiscTargets.
    CheckSolved();
    return read;
}

void CCollectFlower_3::Reset() {
    CCollectFlower::Reset();
    // Gives the petals of the restored layout their looks again; the result is not used.
    CheckSolved();
}

// ---- the solved test ----

bool CCollectFlower_3::CheckSolved() {
    // Starts true and is only ever lowered, so petals that are passed over do not hold up the
    // solution. Each petal is judged against every entry of the disc it is on, and a later entry
    // may overwrite the look an earlier one set.
    bool solved = true;
    std::vector<int> accepted;
    const int ignored = words.max_count;
    for (TSpriteStates& petal : words.Sprites_Desc_States) {
        // max_count is used here as a petal kind to leave out, not as a number of items.
        if (!IsPetal(&petal) || petal.paint == ignored) continue;
        const TSpriteStates* disc = FindSpriteByMutex(petal.sequence);
        if (!disc) continue;
        const auto found = m_mapDiscTargets.find(disc->mutex);
        if (found == m_mapDiscTargets.end()) continue;
        const std::vector<engVector>& entries = found->second;
        for (const engVector& e : entries) {
            const int kind = static_cast<int>(e.x);
            if (kind == ignored) continue;
            // With CheckButtonNeed set, one rightly placed petal stands for its kind: petals of
            // the same "paint" further down the list are no longer judged.
            if (words.CheckButtonNeed && std::find(accepted.begin(), accepted.end(), petal.paint) != accepted.end()) continue;
            if (kind == petal.paint) {
                // Angles count only when type_no_demo is set. For a target of 0, a petal at 6.25
                // fails the 0.1 reach but passes as nearly a full turn, which is the same
                // direction.
                const bool angleRight = !words.type_no_demo || std::fabs(e.y - petal.m_fAngle) <= kFlowerTargetsAngleReach ||
                                        (e.y == 0.0f && std::fabs(petal.m_fAngle) >= kFlowerTargetsFullTurn);
                if (angleRight) {
                    SetSpriteImage(&petal, kImageRight);
                    if (words.CheckButtonNeed) accepted.push_back(petal.paint);
                } else {
                    SetSpriteImage(&petal, kImageNormal);
                    solved = false;
                }
                continue;
            }
            // On a disc listing kinds 2 and 3, a petal of kind 3 does not match the entry for 2.
            // With CheckButtonNeed this is excused because 3 is listed too; without it the puzzle
            // counts as unsolved.
            const bool listed = std::any_of(entries.begin(), entries.end(),
                                            [&](const engVector& other) { return static_cast<int>(other.x) == petal.paint; });
            if (words.CheckButtonNeed && listed) continue;
            SetSpriteImage(&petal, kImageNormal);
            solved = false;
        }
    }
    return solved;
}

// ---- the frame ----

void CCollectFlower_3::StepHoverLooks(TSpriteStates* found) {
    TSpriteStates* previous = m_pHoverSprite;
    if (found && found->mutex != 0 && found->m_nImage < kImageHover) SetSpriteImage(found, kImageHover);
    if (previous && previous != found && previous->m_nImage < kImageSelected) SetSpriteImage(previous, kImageNormal);
    // A rightly placed petal has a hover look of its own and returns to kImageRight afterwards, so
    // pointing at it does not lose the mark CheckSolved gave it.
    if (found && found->mutex != 0 && found->m_nImage == kImageRight) SetSpriteImage(found, kImageRightHover);
    if (previous && previous != found && previous->m_nImage == kImageRightHover) SetSpriteImage(previous, kImageRight);
    m_pHoverSprite = found;
}

void CCollectFlower_3::Update(float dt) {
    // Input once more than 700 ms have passed, never under a modal dialog.
    if (InputAllowed(kInputGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        TSpriteStates* found = PointedRecord();
        StepHoverLooks(found);
        switch (m_nGameState) {
            case kIdle:
                // Tested before the clicks, so once a skip is requested the idle state takes no
                // more input and leads straight to the next script step.
                if (m_bSkipped) {
                    m_nGameState = kDemonstrating;
                    return;
                }
                if (!found || found->mutex == 0 || !host.KeyWentUp(kFlowerTargetsLeftButton)) break;
                if (IsDisc(found)) StartTurn(*found);
                else if (found->mutex == kSelectablePetal) ClickPetal(*found);
                break;
            case kTurning:
            case kExchanging: StepMoves(dt); break;
            case kSolved: completeFlag = true; break;
            case kDemonstrating: PlayDueStep(); break;
            default: break;
        }
    }
    StepHintButton();
}

// The first click stores a petal, the second on another one tries the exchange. CheckButtonNeed
// decides which test the pair must pass.
void CCollectFlower_3::ClickPetal(TSpriteStates& petal) {
    SetSpriteImage(&petal, kImageSelected);
    if (!m_pSwapObject1) {
        m_pSwapObject1 = &petal;
        PlayDataSound(petal.press_sound, "m_pSwapObject1->m_srPressSound.c_str()");
        return;
    }
    // Clicking the selected petal again changes nothing; the selection stays open for a partner.
    if (m_pSwapObject2 || &petal == m_pSwapObject1) return;
    m_pSwapObject2 = &petal;
    PlayDataSound(m_pSwapObject1->press_sound, "m_pSwapObject1->m_srPressSound.c_str()");
    const bool passes = words.CheckButtonNeed ? PassesTurnedTest(*m_pSwapObject1, petal)
                                              : PassesExchangeTest(*m_pSwapObject1, petal);
    if (passes) {
        StartShortExchange(*m_pSwapObject1, petal);
        PlayDataSound(m_pSwapObject1->user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
        return;
    }
    ClearSelection();
    // Selecting replaced the look of both petals, so the test is run again to mark those that
    // stand right.
    CheckSolved();
}

// Passes for petals that face nearly opposite ways and stand close together but not on one point.
// Angles 0 and 3.14 are about 179.9 degrees apart and pass, 0 and 1.57 are about 90 and fail. The
// distance must be below divide_max_lim.
bool CCollectFlower_3::PassesTurnedTest(const TSpriteStates& first, const TSpriteStates& second) const {
    const float apart = std::fabs(first.m_fAngle - second.m_fAngle) * kFlowerTargetsDegrees;
    return apart > kFlowerTargetsApart && (first.position - second.position).Length() < Finite(words.divide_max_lim) &&
           first.position != second.position;
}

// Makes no test of its own, so a script step can use it directly. Both petals must be different
// sprites; the callers see to that.
void CCollectFlower_3::StartShortExchange(TSpriteStates& first, TSpriteStates& second) {
    m_pSwapObject1 = &first;
    m_pSwapObject2 = &second;
    m_nGameState = kExchanging;
    m_bCurveSwap = false;
    const engVector middle = (first.position + second.position) * 0.5f;
    // The shared midpoint is what StepShortExchange later recognises as the meeting point.
    first.m_vTargetPosition = second.m_vTargetPosition = middle;
    first.need_position = second.position;
    second.need_position = first.position;
    // min_length holds the partner's target angle until arrival, when StepShortExchange copies it
    // to m_fTargetAngle. Any earlier value of min_length is lost.
    first.min_length = second.m_fTargetAngle;
    second.min_length = first.m_fTargetAngle;
}

bool CCollectFlower_3::StepMoves(float dt) {
    if (m_nGameState == kDemonstrating) PlayDueStep();
    if (m_nGameState == kTurning) StepDiscTurn(dt);
    else if (m_nGameState == kExchanging) StepShortExchange(dt);
    // SaveState hands this result on to tell whether another step is needed.
    return m_nGameState == kTurning || m_nGameState == kExchanging;
}

void CCollectFlower_3::StepDiscTurn(float dt) {
    // A script turn that names an unknown sprite arrives here with no disc; going idle lets the
    // script move on to its next step.
    if (!m_pDragObject) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& disc = *m_pDragObject;
    const float a = dt * TurnSpeed();
    const bool shortOfTarget = TurnDiscBy(disc, a);
    const std::vector<std::pair<TSpriteStates*, bool>> linked = LinkedDiscs(disc);
    if (shortOfTarget) {
        // Discs linked backwards turn by the same amount in the opposite direction.
        for (auto& [other, backwards] : linked) other->m_fAngle += backwards ? -a : a;
    } else {
        // The linked discs take their targets, which stay as they were; the disc's own target is
        // brought into the turn with its angle.
        for (auto& [other, backwards] : linked) other->m_fAngle = FlowerTargetsBrought(other->m_fTargetAngle);
        disc.m_fAngle = FlowerTargetsBrought(disc.m_fTargetAngle);
        // Target and angle are made equal so that the test below sees the turn as finished, and so
        // that the next turn starts from a wrapped value.
        disc.m_fTargetAngle = disc.m_fAngle;
        m_nGameState = kIdle;
    }
    // Must come before the solved test, which reads the petals' m_fAngle.
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    if (!(disc.m_fTargetAngle > disc.m_fAngle)) {
        m_pDragObject = nullptr;
        // Replaces the idle state set above, so a solved turn goes to kSolved and Update then sets
        // completeFlag.
        if (CheckSolved()) m_nGameState = kSolved;
    }
}

void CCollectFlower_3::StepShortExchange(float dt) {
    // Also the way out for a script touch without a valid pair: the game goes idle and the script
    // continues.
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    const float speed = SwapSpeed();
    const bool firstMoves = StepPetal(first.position, first.m_vTargetPosition, speed, dt);
    const bool secondMoves = StepPetal(second.position, second.m_vTargetPosition, speed, dt);
    const bool arrived = !firstMoves && !secondMoves;
    if (arrived) {
        // The petals have met, so they are put straight on each other's old places. The targets
        // move along and no longer point at the middle.
        if (first.m_vTargetPosition == second.m_vTargetPosition) {
            first.m_vTargetPosition = first.position = first.need_position;
            second.m_vTargetPosition = second.position = second.need_position;
        }
        first.m_fTargetAngle = first.min_length;
        second.m_fTargetAngle = second.min_length;
        // "sequence" names the disc a petal is on. Without the swap CheckSolved would judge both
        // petals by the discs they left.
        std::swap(first.sequence, second.sequence);
        // Clears the selected look; CheckSolved below marks the petals that now stand right.
        SetSpriteImage(&first, kImageNormal);
        SetSpriteImage(&second, kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        m_nGameState = kIdle;
    }
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
    // Waits until the child sprites are updated, because the test may compare the petals' angles.
    if (arrived && CheckSolved()) m_nGameState = kSolved;
}

// ---- the demonstration ----

void CCollectFlower_3::ReadScript() {
    // "rotate:3|touch:5x8" gives step 0, a turn of sprite 3, and step 1, an exchange of sprites 5
    // and 8. Steps are keyed from 0 without gaps, as PlayDueStep counts them.
    m_mapSkipSteps.clear();
    std::vector<std::string> pieces;
    SplitAndTrimString(pieces, words.bonus_matrix, "|", true);
    for (size_t i = 0; i < pieces.size() && i < kMostListItems; ++i) {
        SkipStep step;
        step.index = static_cast<int>(i);
        const std::string& piece = pieces[i];
        const size_t colon = piece.find(':');
        std::vector<int> numbers;
        if (colon != std::string::npos) SplitToInts(numbers, piece.substr(colon + 1), "x");
        const bool numbered = colon != std::string::npos && piece.find_first_of("0123456789", colon + 1) != std::string::npos;
        // Settled: a piece without ":" or without a number is a step of kind 0, which ends the script.
        if (numbered) {
            const std::string name = TrimWhiteSpace(piece.substr(0, colon));
            // An unknown name becomes kStepOther, which PlayDueStep treats as the end of the
            // script.
            step.kind = name == "rotate" ? kStepTurn : name == "touch" ? kStepTouch : kStepOther;
            step.x = numbers.empty() ? 0 : numbers[0];
            step.y = numbers.size() < 2 ? 0 : numbers[1];
        }
        m_mapSkipSteps[step.index] = step;
    }
}

bool CCollectFlower_3::Skip() {
    if (m_bSkipped) return false;
    // The script's turns are relative to the current angles, so it has to begin from the start
    // layout. The steps themselves begin later, when Update finds the game idle. A repeated call
    // returns above and does not restart them.
    Reset();
    m_bSkipped = true;
    m_nSkipStep = 0;
    ReadScript();
    return false;
}

void CCollectFlower_3::PlayDueStep() {
    const auto found = m_mapSkipSteps.find(m_nSkipStep);
    // Running past the last step ends the game as solved, without asking CheckSolved.
    if (found == m_mapSkipSteps.end()) {
        m_nGameState = kSolved;
        return;
    }
    const SkipStep step = found->second;
    // Counted before it is played, so a step that cannot run is passed over and not tried again.
    ++m_nSkipStep;
    if (step.kind == kStepTurn) {
        m_pDragObject = GetSpriteById(step.x);
        if (m_pDragObject) {
            TSpriteStates& disc = *m_pDragObject;
            // One step on from the present angle: with a step of 0.5, a disc at 1.0 aims at 1.5,
            // and one linked backwards at 1.0 aims at 0.5.
            disc.m_fTargetAngle = disc.m_fAngle + m_fStepAngle;
            for (auto& [other, backwards] : LinkedDiscs(disc))
                other->m_fTargetAngle = backwards ? other->m_fAngle - m_fStepAngle : other->m_fAngle + m_fStepAngle;
        }
        m_nGameState = kTurning;
    } else if (step.kind == kStepTouch) {
        TSpriteStates* first = GetSpriteById(step.x);
        TSpriteStates* second = GetSpriteById(step.y);
        m_pSwapObject1 = first;
        m_pSwapObject2 = second;
        // Settled: a demonstrated touch gets a clicked exchange's set-up, without the test.
        if (first && second && first != second) StartShortExchange(*first, *second);
        else m_pSwapObject1 = m_pSwapObject2 = nullptr;
        // Set even without a pair; StepShortExchange then finds empty pointers and returns to
        // idle, so the script is not stuck.
        m_nGameState = kExchanging;
    } else {
        m_nGameState = kSolved;
    }
}

// ---- drawing and state ----

void CCollectFlower_3::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Sprites are drawn in list order, so later ones cover earlier ones. One without a first
        // image is skipped.
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!sprite.visible || images.empty() || !images[0]) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
    if (words.debug_info) RenderDebugLines();
}

void CCollectFlower_3::RenderDebugLines() {
    Font* font = SetMiniGame::LocationFont("fnt_system");
    if (!font) return;
    float x = 15.0f, y = 0.0f;
    const int ignored = words.max_count;
    for (const TSpriteStates& petal : words.Sprites_Desc_States) {
        if (!IsPetal(&petal) || petal.paint == ignored) continue;
        const TSpriteStates* disc = FindSpriteByMutex(petal.sequence);
        const auto found = disc ? m_mapDiscTargets.find(disc->mutex) : m_mapDiscTargets.end();
        if (found == m_mapDiscTargets.end()) continue;
        for (const engVector& e : found->second) {
            const int kind = static_cast<int>(e.x);
            // Lists only the entries for the petal's own kind, so a petal on a disc that does not
            // accept it gets no line.
            if (kind == ignored || kind != petal.paint) continue;
            wchar_t line[96];
            // The size is given in wide characters, not bytes, as swprintf expects. "g" is the
            // petal's angle in whole degrees, while "gin" is the target in radians.
            std::swprintf(line, sizeof line / sizeof line[0], L"id: %d, g: %d, in:%d, gin:%1.3f", petal.paint,
                          static_cast<int>(petal.m_fAngle * kFlowerTargetsDegrees), kind, static_cast<double>(e.y));
            font->Render(x - 20.0f, y, 0, std::wstring_view(line));
            y += 20.0f;
            // A new column starts 250 to the right after 23 lines, when y reaches 460.
            if (y > 450.0f) x += 250.0f, y = 0.0f;
        }
    }
}

// Rule (F): a running turn or exchange ends, or the step that is due plays, before the base writes.
std::optional<std::string> CCollectFlower_3::SaveState() {
    // Noted before settling starts. Together with "played" it limits a save to one script step,
    // whose motion is then run to its end; later steps stay for the frames.
    const bool due = m_nGameState == kDemonstrating;
    bool played = false;
    SettleForSave([&](float step) {
        if (due && !played && m_nGameState == kDemonstrating) {
            played = true;
            PlayDueStep();
        }
        // A step that ended the script or started no motion leaves nothing to settle.
        if (m_nGameState != kTurning && m_nGameState != kExchanging) return false;
        return StepMoves(step);
    });
    return CCollectFlower::SaveState();
}

/*
 * Runs a turn-based shooting game in which the player and the computer fire at a grid of bubbles;
 * a hit cell takes the shooter's state, and equal cells in a line are removed for points. Update
 * drives it as a state machine: kAiming fires, kFlying moves the shot until it hits or misses,
 * kResolving removes and scores, kSettling closes up the rows and returns to kAiming, while a miss
 * goes straight back to kAiming. The cells in m_vCells are the shared state: each has its own
 * state and place but borrows its pictures from a look sprite. Match lists and m_pHitCell point
 * into that vector, so it must not be rebuilt while they are in use.
 */
#include "minigames/set_e/BubblesSwap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/PlaneGeometry.h"
#include "data/StateRecords.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteStateChange.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kBubblesHintOff = 0;
constexpr float kBubblesScreenWidth = 1280.0f, kBubblesScreenHeight = 800.0f;
// A bound against absurd data (a "max_count" far above the looks there are): at most this many draws
// a cell, far above what any deal needs, then the first look.
constexpr int kBubblesMostDraws = 100000;
const char* const kBubblesStateRoot = "Serialize";

// Image indexes start at 0, so showing image n needs a count of n + 1.
bool BubblesHasImages(const TSpriteStates& sprite, size_t count) {
    return sprite.m_vImages[TSpriteStates::kStatesList].size() >= count;
}
}  // namespace

CBubblesSwap::~CBubblesSwap() { SetHintButtonState(kBubblesHintOff); }

bool CBubblesSwap::Init() { return TemplateGameInit(*this); }

bool CBubblesSwap::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The hover pointer, the cells and the hit cell go before the description is read, because they
// refer to the sprites and grid of the previous one. Emptying m_vCells also makes SetupGame build
// a new grid. The setup runs even when the read fails; the result only reports the read.
bool CBubblesSwap::InitFromDescription(const std::string& fileName) {
    m_pHovered = nullptr;
    m_vCells.clear();
    m_pHitCell = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    SetupGame();
    return read;
}

void CBubblesSwap::ReadCounter(const std::string& text, BitmapFont*& font, int (&digits)[4]) {
    std::vector<std::string> pieces;
    SplitAndTrimString(pieces, text, "|", true);
    font = nullptr;
    std::fill(std::begin(digits), std::end(digits), 0);
    if (pieces.empty() || text.empty()) return;
    font = pieces[0].empty() ? nullptr : ::GetFont(pieces[0].c_str());
    // font|x hundreds|x tens|x units|y; missing numbers read as 0.
    pieces.resize(5, "0");
    // Stored units first, the order in which DrawCounter takes the digits. "f|10|30|50|700" gives
    // {50, 30, 10, 700}: units at x 50, tens at 30, hundreds at 10, all at y 700.
    digits[0] = std::atoi(pieces[3].c_str());
    digits[1] = std::atoi(pieces[2].c_str());
    digits[2] = std::atoi(pieces[1].c_str());
    digits[3] = std::atoi(pieces[4].c_str());
}

// Shared by InitFromDescription and Reset. The grid and the state are set only when there are no
// cells, so a caller that wants a fresh deal must clear m_vCells first. Guns and shots are found
// by fixed mutex numbers, and each of them may be absent: the later steps test the pointers.
void CBubblesSwap::SetupGame() {
    StampGate();
    if (m_vCells.empty()) m_nState = BuildGrid() ? kAiming : kSettling;
    m_pPlayerGun = FindSpriteByMutex(100);
    m_pComputerGun = FindSpriteByMutex(101);
    m_pPlayerShot = FindSpriteByMutex(200);
    m_pComputerShot = FindSpriteByMutex(201);
    if (m_pPlayerShot && m_pPlayerGun) m_pPlayerShot->position = m_pPlayerGun->position;
    if (m_pComputerShot && m_pComputerGun) m_pComputerShot->position = m_pComputerGun->position;
    m_pDebugFont = SetMiniGame::LocationFont(words.words);
    ReadCounter(words.bonus_matrix, m_pPlayerFont, m_PlayerDigits);
    ReadCounter(words.matrix_fill, m_pOpponentFont, m_OpponentDigits);
}

// Needs exactly eight numbers, of which the first six are x0, y0, the column step, the row step,
// the columns and the rows. With x0 = 100 and a step of 60, column 2 stands at x = 220. On false
// no cell is added.
bool CBubblesSwap::BuildGrid() {
    std::vector<int> numbers;
    SplitToInts(numbers, words.alpha_matrix, "|");
    if (numbers.size() != 8) {
        if (!words.alpha_matrix.empty()) NoteBadData("\"alpha_matrix\" does not hold eight numbers: no grid");
        return false;
    }
    m_fX0 = static_cast<float>(numbers[0]);
    m_fY0 = static_cast<float>(numbers[1]);
    m_fDX = static_cast<float>(numbers[2]);
    m_fDY = static_cast<float>(numbers[3]);
    // At most 256 cells a side, a bound far above any grid (each frame walks the cells).
    m_nColumns = CountOf(numbers[4], kLargestGridSide);
    m_nRows = CountOf(numbers[5], kLargestGridSide);
    std::vector<int> states;
    if (!words.iterations_matrix.empty()) SplitToInts(states, words.iterations_matrix, "|");
    m_vCells.clear();
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nColumns; ++c) {
            VirtSprite cell;
            cell.x = std::trunc(m_fX0 + static_cast<float>(c) * m_fDX);
            cell.y = std::trunc(m_fY0 + static_cast<float>(r) * m_fDY);
            cell.column = c;
            cell.row = r;
            // The start states are listed row by row: with 8 columns, row 1, column 2 reads entry
            // 10. Without a list the whole grid starts neutral. A kNone cell is hidden but keeps
            // its place, so the indexes stay regular.
            cell.nState = words.iterations_matrix.empty() ? kNeutral : IntAt(states, r * m_nColumns + c);
            cell.bVisible = cell.nState != kNone;
            m_vCells.push_back(cell);
        }
    // Looks are dealt after the last push_back, when the cells no longer move in memory.
    AssignLooks();
    return true;
}

// Deals each cell a random look among the sprites with ids 1 to "max_count". The ids may have
// gaps: with 5 looks and only ids 2 and 4 present, draws of 1, 3 or 5 are repeated.
void CBubblesSwap::AssignLooks() {
    // At most 4096 looks, a bound far above any game's.
    const int looks = CountOf(words.max_count, static_cast<long>(kMostListItems));
    bool any = false;
    // Finding at least one look here guarantees that the fallback search below ends with a sprite,
    // so look can be dereferenced without a test.
    for (int id = 1; id <= looks && !any; ++id) any = GetSpriteById(id) != nullptr;
    if (!any) {
        if (!m_vCells.empty()) NoteBadData("no look sprite among the ids 1 to \"max_count\": the bubbles have no look");
        for (VirtSprite& cell : m_vCells) cell.pTemplate = nullptr;
        return;
    }
    for (VirtSprite& cell : m_vCells) {
        TSpriteStates* look = nullptr;
        for (int draw = 0; draw < kBubblesMostDraws && !look; ++draw) look = GetSpriteById(RandomIntRange(1, looks));
        for (int id = 1; id <= looks && !look; ++id) look = GetSpriteById(id);
        cell.pTemplate = look;
        // Several cells can share one look sprite, so its state and position end up as those of
        // the last cell dealt to it. Drawing therefore goes by the cell's own nState, x and y.
        ChangeSpriteState(*look, cell.nState);
        cell.mutex = look->mutex;
        look->position = {cell.x, cell.y};
    }
}

// The cells must be emptied before SetupGame, which otherwise keeps the old grid, and m_pHitCell
// must go with them because it points into the vector.
void CBubblesSwap::Reset() {
    m_vCells.clear();
    m_pHitCell = nullptr;
    m_nPlayerScore = m_nOpponentScore = 0;
    SetupGame();
}

// ---- the state text ----

std::optional<std::string> CBubblesSwap::SaveState() {
    // The layout is player score, opponent score, turn, then one state per cell in grid order, so
    // an 8 by 6 grid gives 51 numbers. LoadState relies on this order. Looks and a shot in flight
    // are not stored.
    TSerializeIntArray state;
    state.int_array = {m_nPlayerScore, m_nOpponentScore, m_bPlayerTurn ? 1 : 0};
    for (const VirtSprite& cell : m_vCells) state.int_array.push_back(cell.nState);
    return SaveObjectToXmlString(state, kBubblesStateRoot);
}

bool CBubblesSwap::LoadState(const char* text) {
    // Whatever the text, the next frame closes up the rows (also the gaps the start rows have).
    m_nState = kSettling;
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<int>& v = state.int_array;
    // Scores beyond ten million are passed over: the counters keep theirs.
    auto score = [](int value) { return std::abs(static_cast<long long>(value)) <= static_cast<long long>(kLargestNumber); };
    // The limit test widens to long long before taking the absolute value, since the absolute
    // value of the smallest int does not fit an int.
    if (v.size() > 0 && score(v[0])) m_nPlayerScore = v[0];
    if (v.size() > 1 && score(v[1])) m_nOpponentScore = v[1];
    if (v.size() > 2) m_bPlayerTurn = v[2] != 0;
    // Cell i reads number i + 3. Writing the test as i + 3 < v.size() avoids an unsigned
    // subtraction that would wrap on a short list; cells past the end of the list keep their
    // states. Visibility is not saved but derived from the state's range.
    for (size_t i = 0; i < m_vCells.size() && i + 3 < v.size(); ++i) {
        m_vCells[i].nState = v[i + 3];
        m_vCells[i].bVisible = v[i + 3] >= kComputer && v[i + 3] <= kPlayer;
    }
    // The text holds no looks, so the bubbles are dealt new ones after a load.
    AssignLooks();
    return true;
}

// ---- lines, runs and removals ----

std::vector<VirtSprite*> CBubblesSwap::Row(int r) {
    // The result includes hidden cells and runs by rising column, because BuildGrid adds the cells
    // row by row. FindRuns and SettleRow both depend on that.
    std::vector<VirtSprite*> line;
    for (VirtSprite& cell : m_vCells)
        if (cell.row == r) line.push_back(&cell);
    return line;
}

std::vector<VirtSprite*> CBubblesSwap::Column(int c) {
    std::vector<VirtSprite*> line;
    for (VirtSprite& cell : m_vCells)
        if (cell.column == c) line.push_back(&cell);
    return line;
}

// Appends the cells of each run of three or more equal states, wherever it lies on the line and
// whatever its state, neutral included. For states A A A B C C the change to B stores the three A,
// and the two C are dropped at the end.
void CBubblesSwap::FindRuns(const std::vector<VirtSprite*>& line, bool isRow, std::vector<VirtSprite*>& matches) const {
    std::vector<VirtSprite*> run;
    auto end = [&] {
        if (run.size() > 2) matches.insert(matches.end(), run.begin(), run.end());
        run.clear();
    };
    for (VirtSprite* cell : line) {
        if (!run.empty() && cell->nState != run.back()->nState) end();
        run.push_back(cell);
        const bool last = isRow ? cell->column == m_nColumns - 1 : cell->row == m_nRows - 1;
        // The last cell has no successor to close its run, so it is closed here. A hidden or
        // removed cell also ends at once as a run of one, which keeps neighbouring gaps from
        // adding up to a match.
        if (last || !cell->bVisible || cell->nState == kRemoved) end();
    }
}

void CBubblesSwap::RemoveMatches() {
    // Taken before the removals, so the small-row rules below go by the number of bubbles the row
    // had when it was hit.
    std::vector<VirtSprite*> visible;
    for (VirtSprite* cell : Row(m_pHitCell->row))
        if (cell->bVisible) visible.push_back(cell);
    auto remove = [](VirtSprite* cell) {
        cell->bVisible = false;
        cell->nState = kRemoved;
    };
    if (m_vRowMatches.size() >= 3) std::for_each(m_vRowMatches.begin(), m_vRowMatches.end(), remove);
    if (m_vColumnMatches.size() >= 3) std::for_each(m_vColumnMatches.begin(), m_vColumnMatches.end(), remove);
    const bool hitIn = std::find(visible.begin(), visible.end(), m_pHitCell) != visible.end();
    // A row with one or two bubbles left can't form a run of three, so it has its own rule: a hit
    // clears a pair of equal, non-neutral states, or a single non-neutral bubble. Without it such
    // a row could be emptied only through column runs.
    if (visible.size() == 2 && hitIn && visible[0]->nState == visible[1]->nState && visible[0]->nState != kNeutral) {
        for (VirtSprite* cell : visible) {
            remove(cell);
            m_vRowMatches.push_back(cell);
        }
    } else if (visible.size() == 1 && hitIn && visible[0]->nState != kNeutral) {
        remove(visible[0]);
        m_vRowMatches.push_back(visible[0]);
    }
    // One point per list entry. A cell in both a row run and a column run counts in each, so two
    // crossing runs of three give 6 points. Clearing just one or two bubbles scores without a
    // sound.
    const int n = static_cast<int>(m_vRowMatches.size() + m_vColumnMatches.size());
    if (n >= 3) {
        if (m_bPlayerTurn) PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
        else PlayDataSound(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    }
    (m_bPlayerTurn ? m_nPlayerScore : m_nOpponentScore) += n;
    // FindRuns only appends, so the lists must be empty before the next hit.
    m_vRowMatches.clear();
    m_vColumnMatches.clear();
}

void CBubblesSwap::SettleRow(int r) {
    // Packs the visible states together in their order and centres them. With 7 cells and 4
    // visible, e = 3 and k = 1, so cells 1 to 4 are filled and the odd gap falls on the right.
    // Only states and visibility move; each cell keeps its look. A full or empty row is left as it
    // is.
    const std::vector<VirtSprite*> line = Row(r);
    // The states are copied out first because the loop below overwrites the same cells.
    std::vector<int> states;
    for (const VirtSprite* cell : line)
        if (cell->bVisible) states.push_back(cell->nState);
    const size_t v = states.size(), e = line.size() - v;
    if (v == 0 || e == 0) return;
    const size_t k = e / 2;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool filled = i >= k && i < k + v;
        line[i]->bVisible = filled;
        line[i]->nState = filled ? states[i - k] : kRemoved;
    }
}

// ---- the frame ----

void CBubblesSwap::TraceAim(const engVector& from, const engVector& to) {
    // Keeps the last cell in grid order that the aiming line crosses, not the one nearest the
    // pointer. It lights up only if the pointer is also within the radius of it on both axes, so a
    // bubble under the pointer stays unlit when a later cell lies on the line.
    const float radius = Finite(words.prompt_time_max_limit);
    VirtSprite* last = nullptr;
    for (VirtSprite& cell : m_vCells) {
        if (!cell.bVisible) continue;
        cell.bHighlight = false;
        if (SegmentHitsCircle(from, to, {cell.x, cell.y}, radius)) last = &cell;
    }
    if (last) last->bHighlight = std::fabs(to.x - last->x) < radius && std::fabs(to.y - last->y) < radius;
}

// Raises the sprite under the pointer to image 2 and puts the one just left back to image 1.
// Sprites already at image 3 or above are left alone.
void CBubblesSwap::StepHover(TSpriteStates* under) {
    if (under && under->mutex != 0 && under->m_nImage < 2 && BubblesHasImages(*under, 3)) SetSpriteImage(under, 2);
    if (m_pHovered && m_pHovered != under && m_pHovered->m_nImage < 3 && BubblesHasImages(*m_pHovered, 2))
        SetSpriteImage(m_pHovered, 1);
    m_pHovered = under;
}

void CBubblesSwap::Aim(TSpriteStates* gun, const engVector& target) {
    // The angle is taken from the direction (0, -1), straight up on the screen, to the target.
    gun->m_fAngle = -DirectedAngle({0.0f, -1.0f}, target - gun->position);
}

// Ends a turn without a hit. It skips kResolving and kSettling, as no cell has changed.
void CBubblesSwap::Miss() {
    if (m_pSpriteMainBub && ShooterGun()) m_pSpriteMainBub->position = ShooterGun()->position;
    PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    m_nState = kAiming;
    m_bPlayerTurn = !m_bPlayerTurn;
}

void CBubblesSwap::Fire(TSpriteStates* shot, const engVector& target) {
    m_pSpriteMainBub = shot;
    PlayDataSound(shot->press_sound, "m_pSpriteMainBub->m_srPressSound.c_str()");
    // This vector points from the target back to the shot, which is why StepFlight subtracts it.
    // From (640, 700) to (640, 300) it is (0, 400), the direction becomes (0, 1) and y falls
    // during the flight.
    const engVector way = shot->position - target;
    const float length = way.Length();
    // Set before the test below, because Miss puts the state back to kAiming and must have the
    // last word.
    m_nState = kFlying;
    // mend: a shot at its own place or of no speed counts as a miss: as written it would stand there
    // for ever and the turn never pass. A negative speed flies the shot backwards, as written.
    if (!(length > 0.0f) || !std::isfinite(length) || Finite(shot->speed) == 0.0f) {
        Miss();
        return;
    }
    m_vShotDir = way * (1.0f / length);
}

void CBubblesSwap::StepFlight(float dt) {
    TSpriteStates* shot = m_pSpriteMainBub;
    if (!shot) {
        Miss();
        return;
    }
    shot->position = shot->position - m_vShotDir * (Finite(shot->speed) * dt);
    const float halfWidth = Finite(words.prompt_time_max_limit), halfHeight = Finite(words.prompt_time_min_limit);
    // A hit is a box test around the cell's centre, with separate limits for width and height. The
    // first visible cell in grid order that passes takes the shooter's state, whatever it had
    // before.
    for (VirtSprite& cell : m_vCells) {
        if (!cell.bVisible || !(std::fabs(shot->position.x - cell.x) < halfWidth) ||
            !(std::fabs(shot->position.y - cell.y) < halfHeight))
            continue;
        if (ShooterGun()) shot->position = ShooterGun()->position;
        m_pHitCell = &cell;
        const int side = m_bPlayerTurn ? kPlayer : kComputer;
        if (cell.pTemplate) ChangeSpriteState(*cell.pTemplate, side);
        cell.nState = side;
        PlayDataSound(shot->user_sound1, "m_pSpriteMainBub->m_srUserSound1.c_str()");
        m_nState = kResolving;
        // One shot changes one cell. The loop must also stop because the shot may already be back
        // at its gun.
        break;
    }
    const engVector& at = shot->position;
    // This also runs after a hit, when the shot is back at its gun, so the guns must stand within
    // the screen area for the hit to keep its kResolving state. The negated form makes a NaN
    // position count as a miss.
    if (!(at.x >= 0.0f && at.x <= kBubblesScreenWidth && at.y >= 0.0f && at.y <= kBubblesScreenHeight)) Miss();
}

void CBubblesSwap::Update(float dt) {
    // While input is not allowed everything here stands still, including a shot in flight.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    // mend (rule N): the screen-point look-up hands the pointer to the hit test as it is: the pointer
    // less the field origin would miss every sprite by one origin.
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(under);
    StepHover(under);
    // Tested ahead of the switch, so it overrides the current state and the game completes in the
    // same frame. The player must be strictly ahead: a game without cells at 0 to 0 is not won.
    if (!words.type_no_demo && m_nPlayerScore > m_nOpponentScore &&
        std::none_of(m_vCells.begin(), m_vCells.end(), [](const VirtSprite& cell) { return cell.bVisible; }))
        m_nState = kWon;
    switch (m_nState) {
        case kAiming:
            if (m_bPlayerTurn) {
                if (m_pPlayerGun) {
                    Aim(m_pPlayerGun, pointer.at);
                    TraceAim(m_pPlayerGun->position, pointer.at);
                }
                if (pointer.held && m_pPlayerShot) Fire(m_pPlayerShot, pointer.at);
            } else if (m_pComputerGun) {
                std::vector<const VirtSprite*> shown;
                for (const VirtSprite& cell : m_vCells)
                    if (cell.bVisible) shown.push_back(&cell);
                if (shown.empty()) {
                    // Nothing to aim at: the turn passes.
                    m_bPlayerTurn = true;
                    break;
                }
                // Both bounds of the random range are included, hence the size less one. The
                // computer aims and fires in one frame, and another bubble on the way may take the
                // shot.
                const VirtSprite* target = shown[static_cast<size_t>(RandomIntRange(0, static_cast<int>(shown.size()) - 1))];
                Aim(m_pComputerGun, {target->x, target->y});
                if (m_pComputerShot) Fire(m_pComputerShot, {target->x, target->y});
            }
            break;
        case kFlying: StepFlight(dt); break;
        case kResolving:
            if (m_pHitCell) {
                // Only the row and column of the hit cell are searched, and before the rows close
                // up. Runs that form by settling stay until a later hit on one of their lines.
                FindRuns(Row(m_pHitCell->row), true, m_vRowMatches);
                FindRuns(Column(m_pHitCell->column), false, m_vColumnMatches);
                RemoveMatches();
            }
            m_nState = kSettling;
            // The turn passes only after RemoveMatches, which credits the points by m_bPlayerTurn.
            m_bPlayerTurn = !m_bPlayerTurn;
            break;
        case kWon: completeFlag = true; break;
        case kSettling:
            // All rows are settled, since a column run opens gaps in several of them.
            for (int r = 0; r < m_nRows; ++r) SettleRow(r);
            m_nState = kAiming;
            break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CBubblesSwap::DrawCounter(BitmapFont* font, const int (&digits)[4], int score) const {
    if (!font) return;
    const uint32_t previous = font->GetDrawColor();
    font->SetDrawColor(DrawColour());
    // Units, tens and hundreds, matching the order of digits. A score of 7 shows as 007, 1234 as
    // 234, and a minus sign is dropped.
    const int values[3] = {std::abs(score) % 10, std::abs(score) / 10 % 10, std::abs(score) / 100 % 10};
    for (int i = 0; i < 3; ++i) {
        wchar_t text[8];
        std::swprintf(text, sizeof text / sizeof text[0], L"%d", values[i]);
        font->RenderText(std::wstring_view(text), static_cast<float>(digits[i]), static_cast<float>(digits[3]), 0.0f);
    }
    // The font's previous colour is put back so that other texts drawn with it are not tinted.
    font->SetDrawColor(previous);
}

void CBubblesSwap::DrawDebugTexts(const VirtSprite& cell, const engVector& pointer) const {
    char text[128];
    // The details appear only for cells within 50 pixels of the pointer on both axes, while the
    // column and row numbers below are drawn on each cell passed in. The caller has already
    // checked that the debug font exists.
    if (std::fabs(pointer.x - cell.x) < 50.0f && std::fabs(pointer.y - cell.y) < 50.0f) {
        std::snprintf(text, sizeof text, "VirtSprite Param: mutex = %d, vXY = (%d, %d), nState=%d, bVisible=%d", cell.mutex,
                      cell.column, cell.row, cell.nState, cell.bVisible ? 1 : 0);
        m_pDebugFont->Render(50.0f, 20.0f, 0, std::string_view(text));
    }
    std::snprintf(text, sizeof text, "%d, %d", cell.column, cell.row);
    m_pDebugFont->Render(cell.x, cell.y, 0, std::string_view(text));
}

void CBubblesSwap::Render() {
    const uint32_t colour = DrawColour();
    const bool debug = words.type_no_demo && m_pDebugFont;
    const engVector pointer = debug ? ReadTemplatePointer().at : engVector{};
    for (const VirtSprite& cell : m_vCells) {
        // Negative states are skipped here because the state becomes an unsigned picture index
        // below.
        if (!cell.pTemplate || !cell.bVisible || cell.nState < 0) continue;
        const std::vector<Sprite*>& states = cell.pTemplate->m_vImages[TSpriteStates::kStatesList];
        const std::vector<Sprite*>& errors = cell.pTemplate->m_vImages[TSpriteStates::kErrorList];
        if (static_cast<size_t>(cell.nState) >= states.size()) continue;
        // An aimed bubble uses the error list's picture for its state, and falls back to the
        // normal one when that list is too short.
        const bool aimed = cell.bHighlight && static_cast<size_t>(cell.nState) < errors.size();
        Sprite* image = aimed ? errors[static_cast<size_t>(cell.nState)] : states[static_cast<size_t>(cell.nState)];
        if (!image) continue;
        RenderSprite(image, cell.x, cell.y, 0.0f, 1.0f, 1.0f, &colour);
        if (debug) DrawDebugTexts(cell, pointer);
    }
    DrawCounter(m_pPlayerFont, m_PlayerDigits, m_nPlayerScore);
    DrawCounter(m_pOpponentFont, m_OpponentDigits, m_nOpponentScore);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        // Look sprites are left out because the cells have already drawn them. The remaining
        // sprites, guns and shots among them, come last and so lie over the bubbles and counters.
        if (images.empty() || !images[0] || !sprite.visible || sprite.mutex == kLookMutex) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    }
}

/*
 * Drops queued figures onto sliding pallets and checks the stacks against each pallet's wanted
 * layout. BuildLists makes the queue and the pallet records from the sprite list, and Reset builds
 * them anew for each attempt. Update then runs one state a frame: a lever press starts the fall, a
 * landing writes the figure into a pallet's grid, and the queue moves up until it is empty. After
 * the state's step the pallets snap and pull their figures along. Queue and records hold plain
 * pointers into the sprite list, which must therefore keep its size.
 */
#include "minigames/set_j/TetrisFromFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kTetrisHintOff = 0;
// Rows and columns a pallet's wanted layout may hold (rule (C)'s lists).
constexpr size_t kTetrisMostRows = SetTemplateGame::kMostListItems;
constexpr size_t kTetrisMostColumns = SetTemplateGame::kMostListItems;

// Answers null for a missing sprite or an empty image list, so callers have to test the result
// before measuring or overlapping it.
Sprite* TetrisShownImage(const TSpriteStates* sprite) {
    if (!sprite) return nullptr;
    const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

// The sprite's image placed with its hot spot on the sprite's position: its top-left corner.
engVector TetrisCorner(const TSpriteStates& sprite, const Sprite& image) {
    // A position of (100, 50) with a hot spot of (10, 5) gives the corner (90, 45).
    return sprite.position - engVector{image.hotX, image.hotY};
}

// Null is a valid argument and answers false, which lets StepFall pass on the result of a search
// that found nothing.
bool TetrisIsPallet(const TSpriteStates* sprite) {
    return sprite && (sprite->mutex == CTetrisFromFigure::kPalletA || sprite->mutex == CTetrisFromFigure::kPalletB);
}

bool TetrisIsFigure(const TSpriteStates* sprite) {
    return sprite && sprite->mutex >= CTetrisFromFigure::kFirstFigureMutex;
}
}  // namespace

// ---- the pallet ----

bool TFigurePallet::Overlaps(const TFigurePallet& other) const {
    // A pallet always covers itself, so comparing a record with itself has to answer false.
    if (!pallet || !other.pallet || &other == this) return false;
    Sprite* mine = TetrisShownImage(pallet);
    Sprite* theirs = TetrisShownImage(other.pallet);
    if (!mine || !theirs) return false;
    return TestSpritesOverlap(mine, TetrisCorner(*pallet, *mine), theirs, TetrisCorner(*other.pallet, *theirs), 0.0f, 0,
                              0, false);
}

void TFigurePallet::Follow() {
    if (!pallet) return;
    if (snap && HasCells()) {
        float x = pallet->position.x;
        float a = pallet->min_height, b = 0.0f;
        const float s = pallet->min_length;
        // Walks the grid lines with "a" as the line under test and "b" as the one before. From 100
        // in cells of 40, x = 150 stops at a = 180 and b = 140 and snaps to 140; a tie goes to the
        // lower line. The extra cell in the bound lets the walk reach the first line at or past x
        // for any x up to "max_height".
        for (int cells = 0; a < pallet->max_height + s && cells < kMostCells; ++cells) {
            if (x == a) {
                snap = false;
                break;
            }
            if (x > a) {
                b = a;
                a += s;
                continue;
            }
            x = std::fabs(a - x) < std::fabs(b - x) ? a : b;
            snap = false;
            break;
        }
        pallet->position.x = x;
    }
    // The stored point is the pallet's position less the figure's at landing. A pallet at (140,
    // 400) and a figure at (220, 360) store (-80, 40), so a pallet moved to x = 180 puts the
    // figure at x = 260.
    for (auto& [row, figures] : placed)
        for (TSpriteStates* figure : figures)
            if (figure) figure->position = pallet->position - figure->m_vStoredPoint;
}

// Needs the figure already resting at its final height, because the row is worked out from its
// position.
int TFigurePallet::PlaceFigure(TSpriteStates* figure) {
    if (!figure || figure->mutex <= 1 || !HasCells()) return 0;
    Sprite* image = TetrisShownImage(pallet);
    if (!image) return 0;
    const float x = figure->position.x;
    // The right edge is left out: a pallet at 140 with an image 120 wide takes x from 140 up to,
    // but not including, 260.
    if (x < pallet->position.x || x >= pallet->position.x + image->GetWidth()) return 0;
    const float s = pallet->min_length;
    figure->m_vStoredPoint = pallet->position - figure->position;
    // Adding 0.5 makes the cast below round to the nearest cell, so an image a little off the cell
    // size still finds its row. With cells of 40, a figure 37 above the pallet gives 1.425, then
    // 1, then row 0; one 80 above gives row 1.
    const double rowValue = static_cast<double>(figure->m_vStoredPoint.y) / s + 0.5;
    // A row beyond the range of a whole number (a cell of no size to speak of) enters no grid.
    if (!std::isfinite(rowValue) || std::fabs(rowValue) > SetTemplateGame::kLargestNumber) return 1;
    const int row = static_cast<int>(rowValue) - 1;
    int column = -1;
    float c = pallet->position.x;
    // Columns count from the pallet's present x, and the figure has to stand exactly on a line.
    // With the pallet at 140 and cells of 40, a figure at 220 is in column 2.
    for (int i = 0; pallet->max_height + s > c && i < kMostCells; ++i, c += s)
        if (x == c) {
            column = i;
            break;
        }
    // A figure between two lines enters no cell, yet the answer of 1 ends the search through the
    // pallets in LandFigure.
    if (column < 0) return 1;
    std::vector<TSpriteStates*>& cells = placed[row];
    // Cells skipped on the way are filled with null: a first figure in column 2 makes a row of
    // three with two empty cells.
    if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1, nullptr);
    cells[static_cast<size_t>(column)] = figure;
    // The figure is stored before this check. That does no harm on a mismatch, since the restart
    // that follows throws the records away. A row the layout does not name raises no mismatch here
    // and is left to IsComplete.
    auto want = wanted.find(row);
    if (want != wanted.end() &&
        (static_cast<size_t>(column) >= want->second.size() || figure->mutex != want->second[static_cast<size_t>(column)]))
        return -1;
    return 1;
}

bool TFigurePallet::IsComplete() const {
    // Equal sizes are needed before the walk, as only "placed" is tested for its end while both
    // iterators advance. A pallet that wants nothing and holds nothing is complete.
    if (placed.size() != wanted.size()) return false;
    auto w = wanted.begin();
    for (auto p = placed.begin(); p != placed.end(); ++p, ++w) {
        if (p->second.size() != w->second.size()) return false;
        // An empty cell counts as 0, so a row of null and a figure of 100 fits a wanted "0|100".
        for (size_t i = 0; i < p->second.size(); ++i)
            if ((p->second[i] ? p->second[i]->mutex : 0) != w->second[i]) return false;
    }
    return true;
}

void TFigurePallet::SetWanted(int row, int column, int value) {
    std::vector<int>& cells = wanted[row];
    // New cells start at 0, the value that stands for an empty cell.
    if (cells.size() <= static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column) + 1, 0);
    cells[static_cast<size_t>(column)] = value;
}

// ---- the game ----

CTetrisFromFigure::CTetrisFromFigure() = default;

CTetrisFromFigure::~CTetrisFromFigure() {
    SetHintButtonState(kTetrisHintOff);
    ReleasePallets();
}

bool CTetrisFromFigure::Init() { return TemplateGameInit(*this); }

bool CTetrisFromFigure::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The drag pointer and the state go with the records, so no slide or fall carries on with lists
// that are about to be rebuilt.
void CTetrisFromFigure::ReleasePallets() {
    m_Pallets.clear();
    m_pDragPallet = nullptr;
    m_nState = kWaiting;
}

bool CTetrisFromFigure::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The lists are rebuilt even when the read fails, so they match whatever sprites the
    // description now holds.
    BuildLists();
    return read;
}

// ReleasePallets leaves the game waiting, and AdvanceQueue may then change that to a moving queue,
// so it has to come last, once the queue is full.
void CTetrisFromFigure::BuildLists() {
    m_FigureQueue.clear();
    m_pFallingFigure = nullptr;
    ReleasePallets();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (TetrisIsFigure(&sprite)) m_FigureQueue.push_back(&sprite);
        if (!TetrisIsPallet(&sprite)) continue;
        auto record = std::make_unique<TFigurePallet>();
        record->pallet = &sprite;
        const size_t rows = std::min(sprite.Animations.size(), kTetrisMostRows);
        if (rows < sprite.Animations.size()) NoteBadData("a pallet wants more than 4096 rows; the rest are passed over");
        for (size_t row = 0; row < rows; ++row) {
            const std::string& text = sprite.Animations[row];
            int column = 0;
            // Splits the text at the bars. Empty pieces are skipped without using up a column:
            // "100||101" fills columns 0 and 1, so an empty cell has to be written as 0. An empty
            // text adds no row, though the rows after it keep their numbers.
            for (size_t start = 0; start <= text.size() && static_cast<size_t>(column) < kTetrisMostColumns;) {
                const size_t bar = std::min(text.find('|', start), text.size());
                if (bar > start) record->SetWanted(static_cast<int>(row), column++, std::atoi(text.substr(start, bar - start).c_str()));
                start = bar + 1;
            }
        }
        m_Pallets.push_back(std::move(record));
    }
    AdvanceQueue();
    StampGate();
}

// Positions go back before the lists are built, because AdvanceQueue compares them with the
// lever's point and hands them out as the queue's new places.
void CTetrisFromFigure::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        SetSpriteImage(&sprite, kImageNormal);
    }
    BuildLists();
}

void CTetrisFromFigure::AdvanceQueue() {
    if (m_FigureQueue.empty()) return;
    m_pFallingFigure = m_FigureQueue.front();
    const TSpriteStates* lever = FindSpriteByMutex(kLeverMutex);
    if (!lever || !m_pFallingFigure || lever->need_position == m_pFallingFigure->position) {
        m_nState = kWaiting;
        return;
    }
    // Each figure is sent to the place of the one ahead. With the lever's point at (200, 50) and
    // figures at (260, 50) and (320, 50), the first goes to (200, 50) and the second to (260, 50).
    engVector before = lever->need_position;
    for (TSpriteStates* figure : m_FigureQueue) {
        const engVector own = figure->position;
        figure->need_position = before;
        before = own;
    }
    m_nState = kQueueMoving;
}

TSpriteStates* CTetrisFromFigure::FindHoverSprite(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The upper limit of 99 keeps figures out, so they neither light up under the pointer nor take
    // a press.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (it->mutex >= 1 && it->mutex <= 99 && HitTestSprite(point, &*it, nullptr)) return &*it;
    return nullptr;
}

TSpriteStates* CTetrisFromFigure::FindLandingSprite(TSpriteStates* figure) {
    Sprite* falling = TetrisShownImage(figure);
    if (!falling) return nullptr;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The first overlap found is returned even when it is neither pallet nor figure, such as the
    // lever; StepFall then lets the figure fall on.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        if (it->mutex == 0 || &*it == figure) continue;
        Sprite* image = TetrisShownImage(&*it);
        if (image && TestSpritesOverlap(falling, TetrisCorner(*figure, *falling), image, TetrisCorner(*it, *image), 0.0f,
                                        0, 0, false))
            return &*it;
    }
    return nullptr;
}

TFigurePallet* CTetrisFromFigure::PalletOf(const TSpriteStates* sprite) {
    for (auto& record : m_Pallets)
        if (record->Owns(sprite)) return record.get();
    return nullptr;
}

// ---- the frame ----

void CTetrisFromFigure::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    // mend: a "step" below 0 falls as 0 does, a unit a frame: a figure rising would be waited for for
    // ever.
    const float step = SpeedOf(words.step);
    // At a "step" of 120 and a dt of 0.05 the figure falls 6 units this frame.
    const float fall = step > 0.0f ? step * dt : 1.0f;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = FindHoverSprite(pointer);
    StepHover(hit);
    switch (m_nState) {
        case kWaiting:
            if (hit && host.KeyWentDown(kLeftButton)) StepPress(hit, pointer);
            break;
        // The held state is tested besides the release, since a release during a frame that
        // returned early above would otherwise go unnoticed and the pallet would stick to the
        // pointer.
        case kSliding: StepSlide(hit, pointer, host.KeyWentUp(kLeftButton) || !host.KeyHeld(kLeftButton)); break;
        case kFalling:
            // A figure in a wrong cell ends the frame here, so the pallets do not snap or move
            // their figures before the restart.
            if (!StepFall(fall)) return;
            break;
        case kQueueMoving: StepQueue(dt); break;
        case kRestart:
            Reset();
            m_nState = kWaiting;
            break;
        case kSolved: StepFinalMove(dt); break;
        default: break;
    }
    // Runs after the state's step, so a slide, a release or the final glide shows on the carried
    // figures in the same frame.
    for (auto& record : m_Pallets) record->Follow();
    // Stored only after StepSlide has compared it with the new position.
    m_vLastMouse = pointer;
    StepHintButton();
}

void CTetrisFromFigure::StepHover(TSpriteStates* hit) {
    SetCursorFromSprite(hit);
    // Only a sprite below the hover image is changed, on entering as on leaving, so one that shows
    // image 3 keeps it.
    if (hit && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (m_pOverSpt && m_pOverSpt != hit && m_pOverSpt->m_nImage < kImageLit) SetSpriteImage(m_pOverSpt, kImageNormal);
    m_pOverSpt = hit;
}

void CTetrisFromFigure::StepPress(TSpriteStates* hit, const engVector& pointer) {
    if (hit->mutex < kPalletA) return;
    if (TetrisIsPallet(hit)) {
        m_pDragPallet = hit;
        m_nState = kSliding;
        m_vGrabOffset = pointer - hit->position;
        PlayDataSound(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        // Follow runs at the end of this same frame and would pull the pallet to a grid line under
        // the player's hand if the flag were still set.
        if (TFigurePallet* record = PalletOf(hit)) record->snap = false;
        return;
    }
    if (hit->mutex == kLeverMutex) {
        m_nState = kFalling;
        PlayDataSound(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    }
}

void CTetrisFromFigure::StepSlide(TSpriteStates* hit, const engVector& pointer, bool letGo) {
    if (!m_pDragPallet) {
        m_nState = kWaiting;
        return;
    }
    TFigurePallet* record = PalletOf(m_pDragPallet);
    if (letGo) {
        // Follow sees the flag later in the same frame and does the snapping.
        if (record) record->snap = true;
        m_nState = kWaiting;
        m_pDragPallet = nullptr;
        m_vGrabOffset = {};
        return;
    }
    if (pointer == m_vLastMouse) return;
    if (hit) KeepDataSoundPlaying(hit->user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
    const float before = m_pDragPallet->position.x;
    float x = pointer.x - m_vGrabOffset.x;
    // With limits of 100 and 300, a pointer that asks for 350 leaves the pallet at 300. The upper
    // limit is applied last and wins if the two are crossed.
    x = std::max(x, m_pDragPallet->min_height);
    x = std::min(x, m_pDragPallet->max_height);
    m_pDragPallet->position.x = x;
    if (!record) return;
    // The new x has to be written before the overlap test, which reads it from the sprite. On a
    // collision the pallet returns to its old x, and one hit is enough to decide that.
    for (auto& other : m_Pallets)
        if (other.get() != record && other->Overlaps(*record)) {
            other->snap = true;
            m_pDragPallet->position.x = before;
            break;
        }
}

bool CTetrisFromFigure::StepFall(float fall) {
    TSpriteStates* figure = m_pFallingFigure;
    if (!figure) {
        m_nState = kWaiting;
        return true;
    }
    figure->position.y += fall;
    if (figure->position.y > figure->min_length) {
        FailAttempt();
        PlayDataSound(figure->user_sound1, "m_pFallingFigure->m_srUserSound1.c_str()");
    }
    TSpriteStates* on = FindLandingSprite(figure);
    if (!(TetrisIsPallet(on) || TetrisIsFigure(on))) return true;
    // The queue is left alone after a wrong landing, because Reset builds it again.
    if (!LandFigure(*figure, *on)) return false;
    m_pFallingFigure = nullptr;
    // The falling figure is the front of the queue, as AdvanceQueue picked it there.
    if (!m_FigureQueue.empty()) m_FigureQueue.pop_front();
    if (!m_FigureQueue.empty()) {
        AdvanceQueue();
        return true;
    }
    m_nState = kWaiting;
    // Judged only once the last figure has landed. Reset frees the very records this loop walks
    // over, so the return has to follow it at once.
    for (auto& record : m_Pallets)
        if (!record->IsComplete()) {
            Reset();
            return true;
        }
    m_nState = kSolved;
    return true;
}

bool CTetrisFromFigure::LandFigure(TSpriteStates& figure, const TSpriteStates& on) {
    PlayDataSound(figure.user_sound1, "m_pFallingFigure->m_srUserSound1.c_str()");
    // The pallet's "mutex" doubles as the image number, so a figure over pallet 3 shows image 3.
    // This comes before the height is read below, as the new image may differ in size.
    for (int mutex : {kPalletA, kPalletB}) {
        const TSpriteStates* pallet = FindSpriteByMutex(mutex);
        Sprite* image = TetrisShownImage(pallet);
        if (image && pallet->position.x <= figure.position.x && figure.position.x < pallet->position.x + image->GetWidth()) {
            SetSpriteImage(&figure, mutex);
            break;
        }
    }
    // Rests the figure on what it hit: on something at y = 400, an image 40 high ends at 360.
    // PlaceFigure takes the row from this height.
    if (Sprite* image = TetrisShownImage(&figure)) figure.position.y = on.position.y - image->GetHeight();
    // An answer of 0 passes the figure to the next pallet, 1 ends the search and -1 ends the
    // attempt. A figure that no pallet takes still counts as landed.
    for (auto& record : m_Pallets) {
        const int answer = record->PlaceFigure(&figure);
        if (answer == 1) break;
        if (answer == -1) {
            PlayDataSound(record->pallet->user_sound3, "pPlt->m_srUserSound3.c_str()");
            FailAttempt();
            return false;
        }
    }
    return true;
}

// Only marks the restart; Update carries it out in a later frame that no modal dialog holds up.
// Without a dialog the attempt restarts all the same.
void CTetrisFromFigure::FailAttempt() {
    if (CBaseGui* dialog = FindDialogOnce(m_pWrongDialog, words.words, nullptr)) ShowFoundDialogOrReset(dialog);
    m_nState = kRestart;
}

void CTetrisFromFigure::StepQueue(float dt) {
    bool moved = false;
    // MoveTowards stands before "|| moved" on purpose: the other way round, the first figure still
    // moving would keep the rest from being stepped. The lever works again only when the whole
    // queue is at rest.
    for (TSpriteStates* figure : m_FigureQueue)
        moved = MoveTowards(figure->position, figure->need_position, TimesFrame(kQueueSpeed, dt), &dt) || moved;
    if (!moved) m_nState = kWaiting;
}

void CTetrisFromFigure::StepFinalMove(float dt) {
    // "coeff_swap" times dt, which the step multiplies by the frame time again; 1 without one. mend:
    // below 0 it moves as 0 does: pallets moving away would hold the completion for ever.
    const float coeff = SpeedOf(words.coeff_swap);
    const float speed = coeff > 0.0f ? TimesFrame(coeff, dt) : 1.0f;
    bool moved = false;
    // The call comes first here too, so that every pallet moves each frame. The game is complete
    // only in a frame where none of them had any way left to go.
    for (auto& record : m_Pallets)
        moved = MoveTowards(record->pallet->position, record->pallet->need_position, speed, &dt) || moved;
    if (!moved) completeFlag = true;
}

// ---- drawing and state ----

void CTetrisFromFigure::Render() { RenderSpriteImages(*this); }

std::optional<std::string> CTetrisFromFigure::SaveState() {
    return SaveSpritePositionsAndAngles(words.Sprites_Desc_States);
}

// Null is read as an empty text.
bool CTetrisFromFigure::LoadState(const char* text) { return LoadEmptyVectorState(text ? text : ""); }

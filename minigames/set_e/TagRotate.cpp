/*
 * Runs a tile puzzle on top of CTag2, in which pieces trade places with empty slots or are turned
 * by buttons. Moves and turns last several frames: a click sets targets and switches m_iState,
 * StepMoving or StepTurning carries them out, and play then resumes or ends. m_pPressSprite and
 * m_pEmptySprite hold the selected piece and its slot until EndMove clears them. IsSolvedNow
 * judges the goal and also sets the in-place images, which later steps read. In path mode m_Grid
 * mirrors the layout and has to be updated before the goal is judged.
 */
#include "minigames/set_e/TagRotate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr float kTagRotatePi = 3.1415927f;
constexpr int kTagRotateLeftButton = 1;
constexpr int kTagRotateHintOff = 0;

float TagRotateRadians(float degrees) { return degrees * kTagRotatePi / 180.0f; }

// A row or column of the data: no finite number within +-1e7 reads as off the grid.
int TagRotateCell(float value) {
    // The bound keeps the cast within int's range; a fraction is cut off, so 2.7 gives cell 2.
    return std::isfinite(value) && std::fabs(value) <= 1.0e7f ? static_cast<int>(value) : -1;
}

bool TagRotateNear(const engVector& a, const engVector& b, float reach) { return (a - b).Length() <= reach; }
}  // namespace

CTagRotate::~CTagRotate() {
    SetHintButtonState(kTagRotateHintOff);
    m_Grid.clear();
    m_DrawOrder.clear();
    StopTurnChannel();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

// ---- set-up ----

void CTagRotate::BuildGrid() {
    // An empty grid is also the result outside path mode or for data that does not fit. On an
    // empty grid FollowPath answers kNoCell for each walk.
    m_Grid.clear();
    if (!PathMode() || words.iterations_matrix.empty()) return;
    std::vector<int> ids;
    SplitToInts(ids, words.iterations_matrix, "|");
    // The list of ids gives the cells: a grid is made only when it holds "width" x "height" of them.
    const int columns = words.width, rows = words.height;
    // Dividing avoids overflowing width * height. With width 3 and height 2, 7 ids pass the
    // quotient test, as 7 / 3 = 2, but fail on the remainder 1.
    if (columns <= 0 || rows <= 0 || ids.size() / static_cast<size_t>(columns) != static_cast<size_t>(rows) ||
        ids.size() % static_cast<size_t>(columns) != 0)
        return;
    m_Grid.assign(static_cast<size_t>(rows), std::vector<TSpriteStates*>(static_cast<size_t>(columns), nullptr));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            m_Grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = GetSpriteById(ids[static_cast<size_t>(r * columns + c)]);
}

// Here first_state is the drawing rank, renumbered in description order on each build. TryMoveInto
// swaps ranks, and a reset undoes that by building again.
void CTagRotate::BuildDrawOrder() {
    m_DrawOrder.clear();
    if (words.back_translate_3.empty()) return;
    int rank = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.first_state = rank++;
        m_DrawOrder.push_back(&sprite);
    }
    SortByRank();
}

void CTagRotate::SortByRank() {
    std::stable_sort(m_DrawOrder.begin(), m_DrawOrder.end(),
                     [](const TSpriteStates* a, const TSpriteStates* b) { return a->first_state < b->first_state; });
}

bool CTagRotate::InitFromDescription(const std::string& fileName) {
    m_SocketButtons.clear();
    m_Grid.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    CTag2::InitFromDescription(fileName);
    // The base judged the start by places alone; the points and path goals are judged below.
    if (!words.words.empty() || PathMode()) m_iState = kPlaying;
    m_pSocket = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.id == kSocketId) {
            m_pSocket = &sprite;
            break;
        }
    if (m_pSocket) SplitToInts(m_SocketButtons, m_pSocket->neighbors, "|");
    if (PathMode()) {
        BuildGrid();
        if (!m_Grid.empty() && IsSolvedNow()) m_iState = kSolved;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = sprite.m_fTargetAngle = TagRotateRadians(static_cast<float>(sprite.first_angle));
        if (sprite.mutex == kSourceMutex) sprite.active_factor = false;
    }
    m_EmptySprites = CollectSpritesByMutex(kEmptyMutex);
    BuildDrawOrder();
    m_pPressSprite = m_pEmptySprite = m_pTurning = nullptr;
    m_fTimer = 0.0f;
    StampGate();
    return true;
}

void CTagRotate::Reset() {
    // Rebuilding from the ids undoes the cell exchanges EndMove has made.
    BuildGrid();
    // A turn sound held when the reset comes keeps looping until the next turn ends.
    m_pPressSprite = m_pEmptySprite = m_pTurning = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = sprite.m_fTargetAngle = StartAngle(sprite);
        if (sprite.mutex == kSourceMutex) {
            sprite.active_factor = false;
            DestroyGameMovie(sprite.m_pMovie);
        }
    }
    // Judged only after the positions, angles and images are back, since it reads them.
    m_iState = IsSolvedNow() ? kSolved : kPlaying;
    m_pHoverSprite = nullptr;
    BuildDrawOrder();
}

// ---- the goal ----

engVector CTagRotate::FollowPath(int row, int column, int colour) {
    // Each step marks a cell, and a marked cell ends the walk: at most every cell once.
    const size_t cells = m_Grid.empty() ? 0 : m_Grid.size() * m_Grid.front().size();
    // Walks along cells of the given colour, marking each with kOnPath in need_angle, and returns
    // the row and column where it stopped, or kNoCell twice once it leaves the grid. From (1, 0),
    // a cell pointing right and then one pointing down lead to (2, 1); if that cell has another
    // colour, (2, 1) is the result.
    for (size_t steps = 0; steps <= cells; ++steps) {
        if (row < 0 || column < 0 || static_cast<size_t>(row) >= m_Grid.size() ||
            static_cast<size_t>(column) >= m_Grid[static_cast<size_t>(row)].size())
            return {static_cast<float>(kNoCell), static_cast<float>(kNoCell)};
        TSpriteStates* cell = m_Grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
        if (!cell || cell->paint != colour || cell->mutex == kEmptyMutex || cell->m_nImage == kImageInPlace ||
            cell->need_angle == kOnPath) {
            // The cell that stops the walk ends up unmarked, even one the walk itself had marked
            // earlier. EndMove reads these marks to pick its sounds.
            if (cell) cell->need_angle = 0;
            return {static_cast<float>(row), static_cast<float>(column)};
        }
        cell->need_angle = kOnPath;
        // A selected piece keeps its selected look, so it does not count as covered yet.
        if (cell->m_nImage != kImageChosen && cell->m_nImage != kImageChosenHover) SetSpriteImage(cell, kImageInPlace);
        switch (cell->need_delta_first_angle) {
            case 1: --row; break;
            case 2: ++column; break;
            case 3: ++row; break;
            case 4: --column; break;
            // Without a direction the walk stays put, meets its own mark in the next round and
            // stops.
            default: break;
        }
    }
    return {static_cast<float>(row), static_cast<float>(column)};
}

// Judges one of three goals: paths, places with angles, or lists of points. It also changes images
// as it goes: sprites that fit get the in-place look and those that no longer fit return to
// normal, so a call has visible effects.
bool CTagRotate::IsSolvedNow() {
    if (PathMode()) {
        // Marks and in-place looks from the last judging go first, because FollowPath stops at
        // either. In path mode need_angle is this mark; in the goal by places it is the wanted
        // angle in degrees.
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.mutex == 0) continue;
            sprite.need_angle = 0;
            if (sprite.m_nImage == kImageInPlace) SetSpriteImage(&sprite, kImageNormal);
        }
        bool ends = true;
        for (TSpriteStates& source : words.Sprites_Desc_States) {
            if (source.mutex != kSourceMutex) continue;
            const engVector end = FollowPath(TagRotateCell(source.icon_position.x), TagRotateCell(source.icon_position.y), source.paint);
            // need_position2 is a row and column here, not a screen position. A source whose pair
            // is kNoCell twice wants its path to leave the grid.
            if (end != source.need_position2) ends = false;
        }
        bool covered = true;
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (IsPiece(&sprite) && sprite.m_nImage != kImageInPlace) covered = false;
        return ends && covered;
    }
    if (words.words.empty()) {
        int misplaced = 0;
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            // A needed position of zero means no goal for this sprite. If no sprite has one,
            // nothing is misplaced and the puzzle counts as solved.
            if (sprite.mutex == 0 || sprite.need_position == engVector{}) continue;
            const bool placed = TagRotateNear(sprite.position, sprite.need_position, kPlaceTolerance) &&
                                AnglesWithinTolerance(sprite.m_fAngle, TagRotateRadians(static_cast<float>(sprite.need_angle)), kAngleTolerance);
            if (placed) {
                if (sprite.m_nImage != kImageChosen && sprite.m_nImage != kImageChosenHover) SetSpriteImage(&sprite, kImageInPlace);
            } else {
                ++misplaced;
                if (sprite.m_nImage == kImageInPlace) SetSpriteImage(&sprite, kImageNormal);
            }
        }
        return misplaced == 0;
    }
    bool solved = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == 0 || sprite.Points.empty()) continue;
        const bool placed = std::find(sprite.Points.begin(), sprite.Points.end(), sprite.position) != sprite.Points.end();
        if (placed) {
            SetSpriteImage(&sprite, kImageInPlace);
        } else {
            if (sprite.m_nImage == kImageInPlace) SetSpriteImage(&sprite, kImageNormal);
            solved = false;
        }
    }
    return solved;
}

// ---- selection ----

bool CTagRotate::TrySelectNearSlot(TSpriteStates* sprite) {
    // Works only while nothing is selected, and only for a piece within width_segment of an empty
    // slot. A true result tells StepSelectClick that the click is used up.
    if (m_pPressSprite || !IsPiece(sprite)) return false;
    const float reach = static_cast<float>(words.width_segment);
    const bool near = std::any_of(m_EmptySprites.begin(), m_EmptySprites.end(),
                                  [&](const TSpriteStates* slot) { return TagRotateNear(slot->position, sprite->position, reach); });
    if (!near) return false;
    m_pPressSprite = sprite;
    SetSpriteImage(sprite, kImageChosen);
    PlayDataSound(sprite->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    return true;
}

bool CTagRotate::IsSocketButton(const TSpriteStates* sprite) const {
    return sprite && std::find(m_SocketButtons.begin(), m_SocketButtons.end(), sprite->id) != m_SocketButtons.end();
}

TSpriteStates* CTagRotate::FindSpriteOnSocket() {
    if (!m_pSocket) return nullptr;
    // Slots and sockets may share the place, so they are skipped; of the rest, the first in
    // description order wins.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kEmptyMutex || sprite.mutex == kSlotMutex2 || sprite.mutex == kSocketMutex) continue;
        if (&sprite != m_pSocket && sprite.position == m_pSocket->position) return &sprite;
    }
    return nullptr;
}

// ---- the frame ----

float CTagRotate::TurnDegrees(const TSpriteStates& button) {
    if (std::abs(button.angles) <= kMostTurnDegrees) return static_cast<float>(button.angles);
    NoteBadData("a button's \"angles\" beyond ten turns: its remainder of a turn is taken");
    // The remainder keeps its sign: 4000 gives 40 and -4000 gives -40.
    return static_cast<float>(button.angles % 360);
}

void CTagRotate::StepSlotHover(TSpriteStates* hovered) {
    if (m_EmptySprites.empty()) return;
    const float reach = static_cast<float>(words.width_segment);
    // The hovered sprite is tested against each slot. The previous hover sprite gets its look back
    // in the first round only, because m_pHoverSprite equals hovered from then on.
    for (TSpriteStates* slot : m_EmptySprites) {
        bool lit = false;
        if (hovered && TagRotateNear(AbsolutePosition(words.Sprites_Desc_States, *hovered),
                                     AbsolutePosition(words.Sprites_Desc_States, *slot), reach)) {
            SetCursorFromSprite(hovered);
            if (IsPiece(hovered) || (hovered == slot && m_pPressSprite && m_iState == kPlaying)) {
                if (hovered->m_nImage == 0 || hovered->m_nImage == kImageNormal) SetSpriteImage(hovered, kImageHover);
                else if (hovered->m_nImage == kImageChosen) SetSpriteImage(hovered, kImageChosenHover);
                lit = m_pPressSprite != nullptr;
            }
        }
        if (m_pHoverSprite && m_pHoverSprite != hovered) {
            if (m_pHoverSprite->m_nImage == kImageHover) SetSpriteImage(m_pHoverSprite, kImageNormal);
            else if (m_pHoverSprite->m_nImage == kImageChosenHover) SetSpriteImage(m_pHoverSprite, kImageChosen);
        }
        m_pHoverSprite = hovered;
        SetSpriteImage(slot, lit && m_iState == kPlaying ? kImageHover : kImageNormal);
    }
}

// Needs a selected piece, which StepSelectClick checks. Without point lists the neighbour test
// decides, with them the distance to the slot; a refusal also drops the selection.
void CTagRotate::TryMoveInto(TSpriteStates* slot) {
    TSpriteStates* piece = m_pPressSprite;
    SetSpriteImage(piece, kImageChosen);
    PlayDataSound(slot->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    const bool allowed = words.words.empty() ? AreNeighbours(*piece, *slot)
                                             : TagRotateNear(slot->position, piece->position, static_cast<float>(words.width_segment));
    if (!allowed) {
        SetSpriteImage(slot, kImageNormal);
        SetSpriteImage(piece, kImageNormal);
        m_pPressSprite = nullptr;
        return;
    }
    // Piece and slot trade places, so the gap moves to where the piece was. StepMoving slides
    // both, and EndMove repeats the exchange in the grid.
    piece->m_vTargetPosition = slot->position;
    slot->m_vTargetPosition = piece->position;
    m_pEmptySprite = slot;
    m_iState = kMoving;
    if (!words.back_translate_3.empty()) {
        std::swap(piece->first_state, slot->first_state);
        SortByRank();
    }
}

void CTagRotate::StartButtonTurn(const TSpriteStates& button) {
    TSpriteStates* turned = nullptr;
    // The loop runs on after a match: if several sprites lie at the button's place, the last in
    // the list is turned.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kEmptyMutex && sprite.position == button.need_position2) turned = &sprite;
    if (!turned) return;
    PlayDataSound(button.user_sound_rotate, "pSpriteTest->m_srRotateSound.c_str()");
    turned->m_fTargetAngle = turned->m_fAngle + TurnSign(button) * TagRotateRadians(TurnDegrees(button));
    m_pTurning = turned;
    m_iState = kTurning;
}

void CTagRotate::StepSelectClick(TSpriteStates* hovered) {
    if (!hovered || TrySelectNearSlot(hovered)) return;
    // With a piece already selected, a click on it drops the selection and a click on another
    // sprite of this kind selects that one instead. The new one is not tested for a nearby slot;
    // TryMoveInto decides once a slot is clicked.
    if (m_pPressSprite && hovered->mutex < kEmptyMutex) {
        SetSpriteImage(m_pPressSprite, kImageNormal);
        if (hovered == m_pPressSprite) {
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_pPressSprite = nullptr;
        } else {
            m_pPressSprite = hovered;
            SetSpriteImage(hovered, kImageChosen);
            PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
        return;
    }
    if (hovered->mutex == kEmptyMutex && m_pPressSprite) {
        TryMoveInto(hovered);
        return;
    }
    if (hovered->mutex == kButtonMutex) StartButtonTurn(*hovered);
}

// Uses whether the button is held, not the moment of the press, so keeping it down starts another
// turn as soon as the last one is done.
void CTagRotate::StepHoldMode(TSpriteStates* hovered, bool held) {
    if (held && IsSocketButton(hovered)) {
        if (TSpriteStates* turned = FindSpriteOnSocket()) {
            // Whole degrees first, so that turn after turn does not drift.
            const int degrees = static_cast<int>(turned->m_fAngle * 180.0f / kTagRotatePi) % 360;
            turned->m_fAngle = TagRotateRadians(static_cast<float>(degrees));
            turned->m_fTargetAngle = turned->m_fAngle + TurnSign(*hovered) * TagRotateRadians(TurnDegrees(*hovered));
            m_pTurning = turned;
            m_iState = kTurning;
            return;
        }
    }
    // The sliding game's own step: a click moves a piece next to the first slot, which this game's
    // moving step then carries out. That step keeps the hint button at 4; this game's own steps
    // leave the button alone.
    StepSliding();
    StepHintButton();
}

void CTagRotate::StopTurnChannel() {
    ISoundService* sounds = GetMediaServices().sound;
    if (sounds && m_TurnChannel) sounds->Stop(m_TurnChannel.get());
    m_TurnChannel = nullptr;
}

void CTagRotate::StepTurning() {
    if (!m_pTurning) {
        m_iState = kPlaying;
        return;
    }
    ISoundService* sounds = GetMediaServices().sound;
    // Reached in each frame of the turn; the kept channel stops the loop from being started twice.
    if (!m_TurnChannel && sounds && !m_pTurning->user_sound2.empty())
        m_TurnChannel = sounds->Play(m_pTurning->user_sound2, true, "");
    if (ApproachAngle(m_pTurning->m_fAngle, m_pTurning->m_fTargetAngle, kTurnSpeed)) return;
    // The target can lie beyond a full turn, so the angle is wrapped only on arrival and the
    // target is then set to match.
    WrapAngle(m_pTurning->m_fAngle);
    m_pTurning->m_fTargetAngle = m_pTurning->m_fAngle;
    StopTurnChannel();
    m_pTurning = nullptr;
    m_iState = kPlaying;
}

// Gives a movie to each source whose colour has no piece left out of place, and removes it
// otherwise. It reads the images IsSolvedNow has set, so it has to follow a fresh judging.
void CTagRotate::RefreshPathMovies() {
    bool made = false;
    for (TSpriteStates& source : words.Sprites_Desc_States) {
        if (source.mutex != kSourceMutex) continue;
        const bool left = std::any_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                                      [&](const TSpriteStates& s) { return IsPiece(&s) && s.paint == source.paint && s.m_nImage != kImageInPlace; });
        if (left) {
            DestroyGameMovie(source.m_pMovie);
        } else if (!source.m_pMovie) {
            source.m_pMovie = MakeGameMovie(source.movie);
            if (source.m_pMovie) {
                source.m_pMovie->SetPosition(source.position);
                made = true;
            }
        }
    }
    // A movie started by the winning move holds back the end: kPathMovies lasts for kPathMovieTime
    // before kSolved returns. Without a new movie the state stays solved.
    if (made && m_iState == kSolved) {
        m_iState = kPathMovies;
        m_fTimer = 0.0f;
    }
}

void CTagRotate::EndMove() {
    TSpriteStates* piece = m_pPressSprite;
    TSpriteStates* slot = m_pEmptySprite;
    piece->m_vTargetPosition = slot->m_vTargetPosition = {};
    // The grid must follow the move before the judging, or FollowPath would walk the old layout.
    for (auto& row : m_Grid)
        for (TSpriteStates*& cell : row) {
            if (cell == piece) cell = slot;
            else if (cell == slot) cell = piece;
        }
    // A piece moved by clicks still has the selected look in this judging, so it cannot count as
    // covered, but its path mark is now set for the sounds below.
    m_iState = IsSolvedNow() ? kSolved : kPlaying;
    SetSpriteImage(piece, kImageNormal);
    const bool placed = !PathMode() && TagRotateNear(piece->position, piece->need_position, kPlaceTolerance);
    if ((piece->need_angle == kOnPath && piece->paint == 1) || placed)
        PlayDataSound(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    if (piece->need_angle == kOnPath && piece->paint == 2)
        PlayDataSound(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    m_pPressSprite = m_pEmptySprite = nullptr;
    if (!PathMode()) return;
    // Judged again now that the piece looks normal and can take the in-place image, which the path
    // goal asks of each piece.
    m_iState = IsSolvedNow() ? kSolved : kPlaying;
    RefreshPathMovies();
}

void CTagRotate::StepMoving() {
    if (!m_pPressSprite || !m_pEmptySprite) {
        m_iState = kPlaying;
        return;
    }
    KeepDataSoundPlaying(m_pPressSprite->move_sound, "m_pPressSprite->m_srMoveSound.c_str()");
    // Two separate calls, so both slide in each frame; joined in one condition, the slot would
    // wait for the piece to arrive.
    const bool pieceThere = SlideSpriteToTarget(*this, *m_pPressSprite);
    const bool slotThere = SlideSpriteToTarget(*this, *m_pEmptySprite);
    if (pieceThere && slotThere) EndMove();
}

void CTagRotate::Update(float dt) {
    if (!InputAllowed(kInputGateMs + 1)) return;
    LocationHost& host = GetLocationHost();
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = FindNestedSpriteAt(pointer.at);
    if (hovered && hovered->mutex == kButtonMutex) SetCursorFromSprite(hovered);
    StepSlotHover(hovered);
    // Outside path mode the goal is judged in each frame, which also catches a finished turn.
    // Paths depend on the cells, and during play these change in EndMove, which judges them
    // itself.
    if (!PathMode() && IsSolvedNow()) m_iState = kSolved;
    switch (m_iState) {
        case kPlaying:
            // type_no_demo picks the controls: unset means socket buttons that can be held plus
            // the sliding step, set means selecting by click.
            if (!words.type_no_demo)
                StepHoldMode(hovered, pointer.held);
            else if (host.KeyWentDown(kTagRotateLeftButton))
                StepSelectClick(hovered);
            break;
        case kTurning: StepTurning(); break;
        case kMoving: StepMoving(); break;
        case kPathMovies:
            m_fTimer += dt;
            if (m_fTimer > kPathMovieTime) m_iState = kSolved;
            break;
        case kSolved: CompleteOnceWithWinSound(*this); break;
        default: break;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
}

// ---- drawing and state ----

void CTagRotate::Render() {
    if (words.back_translate_3.empty()) {
        CTag2::Render();
        return;
    }
    const uint32_t colour = DrawColour();
    const int alpha = std::clamp(GetGameAlpha(), 0, 255);
    for (TSpriteStates* sprite : m_DrawOrder) {
        Sprite* image = sprite->visible ? GetSpriteImage(sprite) : nullptr;
        if (image) {
            const engVector at = AbsolutePosition(words.Sprites_Desc_States, *sprite) + m_vFieldOrigin;
            RenderSprite(image, at.x, at.y, sprite->m_fAngle, sprite->m_fScale, sprite->m_fScale, &colour);
        }
        // Drawn straight after its own sprite, so sprites of higher rank cover the movie. It is
        // shown even when the sprite is hidden or has no image.
        if (sprite->m_pMovie) {
            sprite->m_pMovie->SetAlpha(static_cast<uint8_t>(alpha));
            sprite->m_pMovie->Render();
        }
    }
}

std::optional<std::string> CTagRotate::SaveState() {
    // A move under way is put to its end first, so the text does not hold a piece halfway between
    // two places.
    if (m_pPressSprite && m_pEmptySprite) {
        m_pPressSprite->position = m_pPressSprite->m_vTargetPosition;
        m_pEmptySprite->position = m_pEmptySprite->m_vTargetPosition;
    }
    // With the ranked drawing order an empty list is passed, so no sprite's position is handed
    // over for saving.
    if (!words.back_translate_3.empty()) return SaveSpritePositions({});
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CTagRotate::LoadState(const char* text) {
    // Path mode refuses the text, since loading positions alone would not update m_Grid, which its
    // goal reads.
    if (PathMode() || !text) return false;
    return LoadSpritePositions(text, words.Sprites_Desc_States);
}

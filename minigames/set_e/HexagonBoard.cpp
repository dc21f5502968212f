/*
 * Moves pieces between linked cells: a place in a cell's "vector_int" is a direction, the value
 * there the neighbour's "id" (-1 for none). Each frame Update refreshes hover images and locks,
 * then advances one state. A click in kReady goes through StartMove to kTurning and kMoving, then
 * back to kReady or on to kSolved and kComplete; the skip alternates kChoosingStep and
 * kSolutionMove until kSolved. These steps share the selected piece, its current cell and the path
 * still to travel. "paint" 1 marks a blocked cell, and a piece's "brush" holds the id of its cell.
 */
#include "minigames/set_e/HexagonBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string_view>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/PlaneGeometry.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/CountText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr float kHexagonPi = 3.14159265f;
constexpr int kHexagonHintOff = 0;

bool HexagonOnPath(const std::vector<TSpriteStates*>& path, const TSpriteStates* cell) {
    return std::find(path.begin(), path.end(), cell) != path.end();
}

// The history keeps cell ids as floats, newest last. The list must not be empty, so callers test
// that first. A value that is not finite or is too large gives kNoCell, because casting it to int
// would be undefined.
int HexagonHistoryTop(const TSpriteStates& piece) {
    const float top = piece.floats.back();
    return std::isfinite(top) && std::fabs(top) < SetTemplateGame::kLargestNumber ? static_cast<int>(top)
                                                                                  : HexagonBoardGame::kNoCell;
}

// A connection has no direction: the stored pair (3, 7) matches a = 7, b = 3 as well. The range
// test comes before the casts, which are undefined for values an int cannot hold.
bool HexagonEdgeIs(const engVector& edge, int a, int b) {
    if (!std::isfinite(edge.x) || !std::isfinite(edge.y) || std::fabs(edge.x) > SetTemplateGame::kLargestNumber ||
        std::fabs(edge.y) > SetTemplateGame::kLargestNumber)
        return false;
    const int x = static_cast<int>(edge.x), y = static_cast<int>(edge.y);
    return (x == a && y == b) || (x == b && y == a);
}
}  // namespace

// ---- the shared operations ----

TSpriteStates* HexagonNeighbour(CTemplateMiniGame& game, const TSpriteStates& cell, int d) {
    // An out-of-range direction and the entry -1 both mean there is no neighbour, so callers can
    // pass a direction without checking it.
    if (d < 0 || static_cast<size_t>(d) >= cell.vector_int.size() || cell.vector_int[static_cast<size_t>(d)] == -1)
        return nullptr;
    return game.GetSpriteById(cell.vector_int[static_cast<size_t>(d)]);
}

// mend: a slide that comes back to a cell it passed stops there: as written a ring of free cells
// would slide for ever. The 4096 steps bound a walk far above any board.
TSpriteStates* SlideInDirection(CTemplateMiniGame& game, TSpriteStates* cell, int d, std::vector<TSpriteStates*>& path) {
    if (!cell) return nullptr;
    for (size_t steps = 0; steps < SetTemplateGame::kMostListItems; ++steps) {
        TSpriteStates* next = HexagonNeighbour(game, *cell, d);
        // A blocked cell is not entered: the walk ends on the last free one. With A, B, C in a row
        // and C blocked, a slide from A adds B to the path and returns B. The starting cell is not
        // added here, so StartMove puts it into the path beforehand.
        if (!next || next->paint == 1 || next == cell || HexagonOnPath(path, next)) return cell;
        path.push_back(next);
        cell = next;
    }
    return cell;
}

// The same guard and bound as SlideInDirection.
TSpriteStates* SlideToCell(CTemplateMiniGame& game, TSpriteStates* cell, int d, int stopId,
                           std::vector<TSpriteStates*>& path) {
    // Unlike SlideInDirection, this gives null when not even the first step is possible, so the
    // caller can tell that the piece would not move.
    if (!cell || cell->vector_int.empty()) return nullptr;
    TSpriteStates* lastFree = nullptr;
    for (size_t steps = 0; steps < SetTemplateGame::kMostListItems; ++steps) {
        TSpriteStates* next = HexagonNeighbour(game, *cell, d);
        if (!next || next->paint == 1 || next == cell || HexagonOnPath(path, next)) return lastFree;
        path.push_back(next);
        // The walk ends early on the wanted cell. From cell 1 through 2, 3 and 4, a stop id of 3
        // gives the path 2, 3. If the stop id is not met before a block, the last free cell is
        // returned instead, so the result can differ from the cell asked for.
        if (next->id == stopId) return next;
        lastFree = cell = next;
    }
    return lastFree;
}

// A piece is placed when the id of its cell ("brush") equals "need_state". The flag is set here
// but not taken back when the piece leaves; PlacePiecesOnStart clears it on a restart.
void LockPlacedPieces(CTemplateMiniGame& game) {
    for (TSpriteStates& sprite : game.words.Sprites_Desc_States)
        if (sprite.mutex == HexagonBoardGame::kPiece && sprite.brush == sprite.need_state) sprite.accept_good_state = true;
}

// True means there is nothing to replay and the board is left alone. False means the solution will
// be played frame by frame from the starting layout. The state is set after Reset, which would
// otherwise put it back to kReady, and the step count starts at 0 so that the cap covers this
// replay.
bool HexagonSkip(SetTemplateGame& game) {
    if (!game.words.show_skip) return true;
    game.Reset();
    game.m_nState = HexagonBoardGame::kChoosingStep;
    if (auto* board = dynamic_cast<HexagonBoardGame*>(&game)) board->m_nSkipSteps = 0;
    return false;
}

// ---- set-up and reset ----

HexagonBoardGame::~HexagonBoardGame() {
    m_Path.clear();
    SetHintButtonState(kHexagonHintOff);
    StopMoveChannel();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool HexagonBoardGame::Init() { return TemplateGameInit(*this); }

bool HexagonBoardGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The second argument carries the game's address as an integer; zero is ignored.
void HexagonBoardGame::OnResetControl(uintptr_t, uintptr_t data) {
    if (auto* game = reinterpret_cast<HexagonBoardGame*>(data)) game->Reset();
}

bool HexagonBoardGame::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list, so they are dropped before the description is read again;
    // the movies are destroyed first for the same reason, while their sprites can still be
    // reached.
    m_pHexagon = m_pCurrentCell = m_pPrevCell = m_pHovered = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
    // A failed read does not stop the set-up: the remaining steps still put the fields into a
    // known state, and the result is handed back at the end.
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The flags go back to their defaults before ReadFeatures, so a second set-up keeps none from
    // the first. This has to come before the sprite loop and PlacePiecesOnStart, which both read
    // them.
    m_Features = Features{};
    ReadFeatures();
    FindDialogOnce(m_pResetControl, words.spec_obj_matrix, &HexagonBoardGame::OnResetControl);
    m_pCounterFont = words.matrix_fill.empty() ? nullptr : ::GetFont(words.matrix_fill.c_str());
    m_nMovesLeft = CountOf(words.max_count, static_cast<long>(kLargestNumber));
    m_Path.clear();
    m_Trails.clear();
    m_UsedEdges.clear();
    m_nState = kReady;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fScale = 1.0f;
        sprite.accept_good_state = false;
        sprite.m_nValue = kNoCell;
        sprite.m_nCounter = 0;
        if (m_Features.movies && sprite.mutex == kPiece && !sprite.movie.empty() && !sprite.m_pMovie)
            sprite.m_pMovie = MakeGameMovie(sprite.movie);
    }
    PlacePiecesOnStart();
    StampGate();
    return read;
}

// Puts each piece on its "first_state" cell and blocks that cell. Set-up and Reset share it; it
// expects scales, images and "paint" to be prepared already, since it adds the starting cells'
// blocks on top.
void HexagonBoardGame::PlacePiecesOnStart() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kPiece) continue;
        sprite.brush = sprite.first_state;
        sprite.accept_good_state = false;
        // Degrees become radians here: a "first_angle" of 90 gives about 1.571.
        sprite.m_fAngle = m_Features.startAngles ? Finite(static_cast<float>(sprite.first_angle)) * kHexagonPi / 180.0f
                                                 : 0.0f;
        // Without a starting cell the piece keeps the position it has, and no cell is blocked for
        // it.
        TSpriteStates* start = GetSpriteById(sprite.first_state);
        if (start) {
            start->paint = 1;
            sprite.position = start->position + sprite.icon_position;
        }
        // With one piece on the board no click is needed to select it. Piece and cell are both set
        // before ShowMoveTargets, which reads them, and the selected image comes last because that
        // call can put the piece back to its normal image.
        if (m_Features.singlePiece) {
            m_pHexagon = &sprite;
            m_pCurrentCell = start;
            if (start) ShowMoveTargets(kShowTargets);
            if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 3) SetSpriteState(&sprite, kImageSelected);
        }
    }
}

// Takes the board back to its starting layout without reading the description again. "paint" is
// cleared on all sprites before PlacePiecesOnStart runs; in the other order the starting cells
// would lose their block.
void HexagonBoardGame::Reset() {
    m_UsedEdges.clear();
    m_Trails.clear();
    m_Path.clear();
    m_nMovesLeft = CountOf(words.max_count, static_cast<long>(kLargestNumber));
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        // This also wipes the visited images, which ShowMoveTargets leaves alone.
        if (sprite.m_vImages[TSpriteStates::kStatesList].size() > 1) SetSpriteImage(&sprite, kImageNormal);
        sprite.paint = 0;
        sprite.need_angle = 0;
        // Without starting angles the present angle is kept here, which matters for sprites that
        // are not pieces: PlacePiecesOnStart sets the pieces to 0 afterwards.
        sprite.m_fAngle = m_Features.startAngles ? Finite(static_cast<float>(sprite.first_angle)) * kHexagonPi / 180.0f
                                                 : sprite.m_fAngle;
        sprite.m_fScale = 1.0f;
    }
    StopMoveChannel();
    PlacePiecesOnStart();
    // The current cell and the win timer stay as they were.
    m_pPrevCell = nullptr;
    m_nState = kReady;
    // In the single-piece variant PlacePiecesOnStart has just selected the piece, so the selection
    // must survive; elsewhere the player starts with nothing selected.
    if (!m_Features.singlePiece) m_pHexagon = nullptr;
}

// ---- the board's rules ----

void HexagonBoardGame::SetSpriteState(TSpriteStates* sprite, int n) {
    if (!sprite) return;
    SetSpriteImage(sprite, n);
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    // A cell turning to the visited image can show which way the piece left. Slot 0 is the picture
    // DrawSprite draws, so it is replaced after SetSpriteImage: a piece that left in direction 2
    // puts its "States_Error" picture 2 there. The piece's "need_angle" must therefore hold the
    // direction before this call.
    if (sprite->mutex != kCell || n != kImageVisited || !m_pHexagon || images.empty()) return;
    const std::vector<Sprite*>& trail = m_pHexagon->m_vImages[TSpriteStates::kErrorList];
    const int d = m_pHexagon->need_angle;
    if (d >= 0 && static_cast<size_t>(d) < m_pHexagon->States_Error.size() && static_cast<size_t>(d) < trail.size())
        images[0] = trail[static_cast<size_t>(d)];
}

// The mode is also the image number given to the neighbours. First the unblocked, unvisited
// sprites return to normal, pieces included, which is why callers set the piece's selected image
// after this call. Then the current cell's neighbours and arrows get the new image.
void HexagonBoardGame::ShowMoveTargets(int mode) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint != 1 && sprite.m_nImage != kImageVisited && sprite.m_vImages[TSpriteStates::kStatesList].size() > 1)
            SetSpriteImage(&sprite, kImageNormal);
    if (!m_pCurrentCell) return;
    // The cell the piece came from is not marked as a target, though its arrow is still shown and
    // ClickInReady accepts a click on it as a step back.
    const int previous = m_Features.history && m_pHexagon && !m_pHexagon->floats.empty()
                             ? HexagonHistoryTop(*m_pHexagon)
                             : kNoCell;
    // At most 4096 directions a cell (here and below), a bound far above any board.
    const size_t directions = std::min(m_pCurrentCell->vector_int.size(), kMostListItems);
    std::vector<bool> arrowKept(words.Sprites_Desc_States.size(), false);
    for (size_t d = 0; d < directions; ++d) {
        const int n = m_pCurrentCell->vector_int[d];
        for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
            TSpriteStates& s = words.Sprites_Desc_States[i];
            if (s.mutex != kArrow && s.id == n && s.paint != 1 && n != previous && s.m_nImage != kImageVisited &&
                (mode != kShowTargets || !IsEdgeUsed(m_pCurrentCell, &s)))
                SetSpriteState(&s, mode);
            // The arrow for direction d carries the id kArrow + d, so direction 2 belongs to the
            // arrow kArrow + 2. One set of arrows serves the whole board by being moved to the
            // current cell.
            if (s.mutex == kArrow && s.id == kArrow + static_cast<int>(d) && n != -1) {
                const TSpriteStates* neighbour = GetSpriteById(n);
                // The arrow towards a blocked neighbour is left as it was: it is not moved or
                // shown, and being marked as kept it is not hidden at the end either.
                if (neighbour && neighbour->paint == 1 && n != previous) {
                    arrowKept[i] = true;
                } else {
                    s.position = m_pCurrentCell->position;
                    SetSpriteImage(&s, mode);
                    s.visible = true;
                    arrowKept[i] = true;
                }
            }
        }
    }
    // Arrows for directions the current cell lacks are hidden in the clearing mode; the showing
    // mode leaves their visibility unchanged.
    if (mode == kShowTargets) return;
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i)
        if (words.Sprites_Desc_States[i].mutex == kArrow && !arrowKept[i]) words.Sprites_Desc_States[i].visible = false;
}

bool HexagonBoardGame::IsEdgeUsed(const TSpriteStates* a, const TSpriteStates* b) const {
    if (!m_Features.singleUse || !a || !b) return false;
    for (const engVector& edge : m_UsedEdges)
        if (HexagonEdgeIs(edge, a->id, b->id)) return true;
    return false;
}

bool HexagonBoardGame::AreAllEdgesUsed(const TSpriteStates* cell) const {
    // With single use off the answer is true, so in StartMove a forward move then uses up the cell
    // it leaves.
    if (!m_Features.singleUse || !cell) return true;
    // Entries of -1 do not count. Cell 5 with neighbours 2, 8 and -1 is used up once (5, 2) and
    // (8, 5) are both stored, whichever way each was travelled.
    for (int neighbour : cell->vector_int) {
        if (neighbour == -1) continue;
        bool used = false;
        for (const engVector& edge : m_UsedEdges) used = used || HexagonEdgeIs(edge, neighbour, cell->id);
        if (!used) return false;
    }
    return true;
}

// Looks at all pieces, not just the selected one: a single free neighbour anywhere means play can
// go on. Pieces without a cell are passed over, so a board with no placed piece counts as blocked.
bool HexagonBoardGame::IsBlocked() {
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kPiece) continue;
        const TSpriteStates* cell = CellOf(piece);
        if (!cell) continue;
        for (int id : cell->vector_int)
            if (const TSpriteStates* neighbour = GetSpriteById(id); neighbour && neighbour->paint != 1) return false;
    }
    return true;
}

// Goes by the neighbours' images instead of "paint", so the targets must be freshly shown:
// StepMoving calls ShowMoveTargets(kShowTargets) before asking.
bool HexagonBoardGame::HasNoReachableCell() {
    if (!m_pHexagon || !m_pCurrentCell) return true;
    for (int id : m_pCurrentCell->vector_int)
        if (const TSpriteStates* neighbour = GetSpriteById(id); neighbour && neighbour->m_nImage == kImageSelected)
            return false;
    return true;
}

// In the covering variant the cell the piece stands on is exempt, since a cell becomes visited
// when it is left. Otherwise each piece must stand on its "need_state" cell.
bool HexagonBoardGame::IsPuzzleSolved() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (m_Features.covering) {
            if (sprite.mutex == kCell && &sprite != m_pCurrentCell && sprite.m_nImage != kImageVisited) return false;
        } else if (sprite.mutex == kPiece && sprite.brush != sprite.need_state) {
            return false;
        }
    }
    return true;
}

void HexagonBoardGame::RestartByControl() { Reset(); }

bool HexagonBoardGame::IsLocked(const TSpriteStates* sprite) const {
    return sprite && words.CheckButtonNeed && sprite->mutex == kPiece && sprite->accept_good_state;
}

// mend: the skip takes at most as many steps as the solutions have points: as written a solution
// that leads a piece round a circle would replay for ever.
int HexagonBoardGame::SkipStepCap() const {
    // Pieces with 4 and 6 points give a cap of 10 steps. The sum is bounded before it is cast to
    // int.
    size_t points = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPiece) points += std::min(sprite.Points.size(), kMostListItems);
    return static_cast<int>(std::min(points, kMostListItems * 4));
}

// ---- the frame ----

void HexagonBoardGame::PlayUnlessPlaying(const std::string& name, const char* label) {
    ISoundService* sounds = GetMediaServices().sound;
    if (!sounds || name.empty() || sounds->IsPlayingName(name)) return;
    sounds->Play(name, false, label);
}

void HexagonBoardGame::StopMoveChannel() {
    if (m_MoveChannel)
        if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_MoveChannel.get());
    // The handle is emptied as well as stopped, because StartMove starts a move sound only when it
    // finds no handle.
    m_MoveChannel = SoundChannelHandle();
}

// Lets an arrow light up together with the cell it points to. The role is tested as well as the
// id, since the lookup is by id alone and could return another sprite.
void HexagonBoardGame::ShowArrowsLeadingTo(const TSpriteStates& cell, int image) {
    if (!m_pCurrentCell) return;
    const size_t directions = std::min(m_pCurrentCell->vector_int.size(), kMostListItems);
    for (size_t d = 0; d < directions; ++d)
        if (m_pCurrentCell->vector_int[d] == cell.id)
            if (TSpriteStates* arrow = GetSpriteById(kArrow + static_cast<int>(d)); arrow && arrow->mutex == kArrow)
                SetSpriteImage(arrow, image);
}

void HexagonBoardGame::StepHover(TSpriteStates* under) {
    if (under && under->mutex != 0) {
        // Once the hover image is set this test fails on the following frames, so the sound plays
        // once when the pointer arrives and not on every frame it stays.
        if (under->m_nImage < kImageHover && !IsLocked(under)) {
            SetSpriteImage(under, kImageHover);
            if (m_Features.hoverSound) PlayDataSound(under->user_sound_place, "pSpriteTest->m_srPlaceSound.c_str()");
        }
        if (under->m_nImage == kImageSelected) {
            if (m_Features.hoverSelected) SetSpriteImage(under, kImageHoverSelected);
            if (under->mutex == kCell) ShowArrowsLeadingTo(*under, kImageHover);
        }
    }
    // The sprite the pointer has left gets back the image it had before: selected if it was a
    // hovered target, normal if it was below the selected image. Arrows leading to a left cell
    // return to their selected image.
    if (m_pHovered && m_pHovered != under) {
        if (m_Features.hoverSelected && m_pHovered->m_nImage == kImageHoverSelected)
            SetSpriteImage(m_pHovered, kImageSelected);
        else if (m_pHovered->m_nImage < kImageSelected)
            SetSpriteImage(m_pHovered, kImageNormal);
        if (m_pHovered->mutex == kCell) ShowArrowsLeadingTo(*m_pHovered, kImageSelected);
    }
    m_pHovered = under;
}

// Lets go of the selected piece once it is locked, so that the next click must choose another. The
// targets are cleared while the piece is still set, because ShowMoveTargets reads its history.
void HexagonBoardGame::StepLock() {
    if (!words.CheckButtonNeed) return;
    LockPlacedPieces(*this);
    if (!m_pHexagon || !m_pHexagon->accept_good_state) return;
    PlayUnlessPlaying(m_Features.pieceLockSound ? m_pHexagon->user_sound2 : words.user_sound2,
                      m_Features.pieceLockSound ? "m_pHexagon->m_srUserSound2.c_str()"
                                                : "m_Description.m_srUserSound2.c_str()");
    ShowMoveTargets(kClearTargets);
    m_pHexagon = nullptr;
    if (m_Features.earlyLockRestart && !IsPuzzleSolved()) RestartByControl();
}

void HexagonBoardGame::Update(float dt) {
    // While input is not allowed the whole game stands still, with moves, turns and the win pause
    // included.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    const bool nextToCell = under && m_pCurrentCell &&
                            std::find(m_pCurrentCell->vector_int.begin(), m_pCurrentCell->vector_int.end(), under->id) !=
                                m_pCurrentCell->vector_int.end();
    const bool takesCursor = under && (nextToCell || (m_Features.arrowCursor && under->mutex == kArrow) ||
                                       (!IsLocked(under) && ((under->mutex == kPiece && m_nState != kSolved) ||
                                                             under->mutex == kCursorOnly)));
    if (takesCursor) SetCursorFromSprite(under);
    StepHover(under);
    // Locks are brought up to date before StepState handles the click, so a piece that landed in
    // the last frame can no longer be picked up in this one.
    StepLock();
    // A piece's movie advances only while the piece is on its "need_state" cell.
    if (m_Features.movies)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kPiece && sprite.m_pMovie && sprite.brush == sprite.need_state) sprite.m_pMovie->Update(dt);
    StepState(dt, pointer.pressed, under);
    StepHintButton();
}

void HexagonBoardGame::StepState(float dt, bool clicked, TSpriteStates* under) {
    switch (m_nState) {
        case kReady:
            if (clicked && under) ClickInReady(under);
            break;
        case kTurning: StepTurning(); break;
        case kMoving: StepMoving(dt); break;
        case kSolved:
            if (m_pCurrentCell) ShowMoveTargets(kClearTargets);
            m_fWinTimer += dt;
            // The timer must pass the pause, not just reach it. Counting from 0, a pause of 0
            // completes on the first frame whose dt is above 0.
            if (m_fWinTimer > Finite(words.pause_time)) {
                m_nState = kComplete;
                completeFlag = true;
            }
            break;
        case kComplete: completeFlag = true; break;
        case kChoosingStep: StepChoosingStep(); break;
        case kSolutionMove: StepSolutionMove(dt); break;
        default: break;
    }
}

void HexagonBoardGame::Deselect() {
    // The cell is looked up from the piece first, so that the clearing happens around the place
    // where it really stands. With both pointers null, clicks on cells are ignored until a piece
    // is selected.
    if (m_pHexagon) m_pCurrentCell = CellOf(*m_pHexagon);
    if (m_pCurrentCell) ShowMoveTargets(kClearTargets);
    m_pHexagon = m_pCurrentCell = nullptr;
}

void HexagonBoardGame::Select(TSpriteStates& piece) {
    m_pHexagon = &piece;
    PlayUnlessPlaying(piece.press_sound, "m_pHexagon->m_srPressSound.c_str()");
    m_pCurrentCell = CellOf(piece);
    if (m_pCurrentCell) ShowMoveTargets(kShowTargets);
    SetSpriteState(&piece, kImageSelected);
}

void HexagonBoardGame::ClickInReady(TSpriteStates* under) {
    if (under == m_pHexagon && !m_Features.singlePiece) {
        Deselect();
        return;
    }
    if (under->mutex == kPiece) {
        if (!IsLocked(under)) Select(*under);
        return;
    }
    // A click on an arrow is turned into a click on the neighbour it points to: id minus kArrow is
    // the direction. If there is no neighbour the arrow stays the clicked sprite and the role test
    // below ends the click.
    if (m_Features.arrowClicks && under->mutex == kArrow && m_pCurrentCell)
        if (TSpriteStates* cell = HexagonNeighbour(*this, *m_pCurrentCell, under->id - kArrow)) under = cell;
    if (under->mutex != kCell || !m_pCurrentCell || !m_pHexagon) return;
    if (under->m_nImage != kImageVisited || !m_Features.blockedClickSound)
        PlayUnlessPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    // AddTrailSegment starts its line at this cell, so it must be noted before StartMove changes
    // the current cell.
    m_pPrevCell = m_pCurrentCell;
    // Returning to the newest cell in the history is allowed even though that cell is blocked.
    const bool back = m_Features.history && !m_pHexagon->floats.empty() && HexagonHistoryTop(*m_pHexagon) == under->id;
    const size_t directions = std::min(m_pCurrentCell->vector_int.size(), kMostListItems);
    for (size_t d = 0; d < directions; ++d) {
        if (m_pCurrentCell->vector_int[d] != under->id) continue;
        if (under->paint != 1 || back) {
            StartMove(*m_pHexagon, *m_pCurrentCell, static_cast<int>(d), *under, back);
            return;
        }
        if (m_Features.blockedClickSound) PlayUnlessPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
    }
}

// Turns a click into a move: works out the facing, the path and the end cell, records the move,
// and leaves the travelling to StepTurning and StepMoving. A refused move leaves the state at
// kReady.
void HexagonBoardGame::StartMove(TSpriteStates& piece, TSpriteStates& cell, int d, TSpriteStates& to, bool back) {
    if (d >= 0 && static_cast<size_t>(d) < words.ints.size()) {
        float target = Finite(static_cast<float>(words.ints[static_cast<size_t>(d)])) * kHexagonPi / 180.0f;
        // Avoids the long way round from an angle of 0: for a target of 300 degrees the piece
        // starts from 360 and turns back by 60.
        if (target > kHexagonPi && piece.m_fAngle == 0.0f) piece.m_fAngle = 2.0f * kHexagonPi;
        if (m_Features.faceCell) {
            target = kHexagonPi - DirectedAngle({0.0f, 1.0f}, to.position - piece.position);
            WrapAngle(target);
            // Brings the present angle within half a turn of the target. From 350 to 10 degrees,
            // 350 becomes -10, leaving 20 to turn. From 10 to 350, 10 becomes -350, which is still
            // too far, and adding two turns gives 370, again 20 away.
            if (std::fabs(piece.m_fAngle - target) > kHexagonPi) piece.m_fAngle -= 2.0f * kHexagonPi;
            if (std::fabs(piece.m_fAngle - target) > kHexagonPi) piece.m_fAngle += 4.0f * kHexagonPi;
        }
        piece.m_fTargetAngle = target;
    }
    cell.paint = 0;
    // The clicked cell is the first stop, and having it in the path also ends a slide that comes
    // round to it.
    m_Path.assign(1, &to);
    // A non-empty "words" list limits the move to the neighbouring cell; otherwise the piece
    // slides on until something stops it.
    TSpriteStates* end = words.words.empty() ? SlideInDirection(*this, &to, d, m_Path) : &to;
    // A connection is recorded from the start to the end of the whole slide, so it can be tested
    // only once the end is known. On refusal the path is dropped and the cell blocked again.
    if (IsEdgeUsed(end, &cell)) {
        m_Path.clear();
        cell.paint = 1;
        return;
    }
    piece.need_angle = d;
    const bool remembers = m_Features.history &&
                           std::find(piece.strings.begin(), piece.strings.end(), "rememberance") != piece.strings.end();
    // The history and the used connections hold at most 4096 entries, far above any board (a forward
    // move blocks a cell or uses a single-use connection up; other connections are never looked up).
    if (!back && remembers && piece.floats.size() < kMostListItems) {
        piece.floats.push_back(static_cast<float>(cell.id));
    } else if (back) {
        // The id is kept before it is removed, because AddTrailSegment needs it when the history
        // becomes empty. A history of 4, 7 going back to 7 leaves 4, with 7 in m_nValue.
        piece.m_nValue = HexagonHistoryTop(piece);
        piece.floats.pop_back();
    }
    if (m_UsedEdges.size() < kMostListItems) m_UsedEdges.push_back({static_cast<float>(cell.id), static_cast<float>(end->id)});
    // A forward move blocks the cell it leaves once its connections are used up. A step back frees
    // the cell instead, so it can be entered again.
    if (!back && AreAllEdgesUsed(&cell)) {
        SetSpriteState(&cell, kImageVisited);
        cell.paint = 1;
    } else {
        SetSpriteState(&cell, kImageNormal);
        cell.paint = 0;
    }
    // The current cell is the end of the move from now on, while the piece's "brush" follows cell
    // by cell as it travels.
    m_pCurrentCell = end;
    piece.m_vTargetPosition = m_Path.front()->position + piece.icon_position;
    m_nState = kTurning;
    ShowMoveTargets(kClearTargets);
    SetSpriteState(&piece, kImageSelected);
    if (!m_MoveChannel && !piece.move_sound.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            m_MoveChannel = sounds->Play(piece.move_sound, true, "m_pHexagon->m_srMoveSound.c_str()");
}

void HexagonBoardGame::StepTurning() {
    TSpriteStates* piece = m_pHexagon;
    // StepLock may have let go of the piece during this state. StepMoving then finds no piece and
    // returns the game to kReady.
    if (!piece) {
        m_nState = kMoving;
        return;
    }
    if (!words.ints.empty()) {
        // mend: a turn of no speed or a negative one lands at once: as written it would never end (or
        // turn away for ever) and the move, which waits on it, never start.
        if (!ApproachAngleOrLand(piece->m_fAngle, piece->m_fTargetAngle, words.wait_demo_step, FrameTime(), "the turn"))
            return;
        // The turn can end outside the normal range, such as at 370 degrees, so the angle is
        // wrapped only after it has landed. The move sound then gives way to the piece's own
        // sound, if it has one.
        WrapAngle(piece->m_fAngle);
        StopMoveChannel();
        if (!piece->user_sound_rotate.empty())
            if (ISoundService* sounds = GetMediaServices().sound)
                m_MoveChannel = sounds->Play(piece->user_sound_rotate, true, "m_pHexagon->m_srUserSoundRotate.c_str()");
    }
    m_nState = kMoving;
}

// mend: a piece of no speed or a negative one lands at once: as written it would never arrive (or
// move away for ever) and the game, which waits on the move, never go on.
bool HexagonBoardGame::MovePiece(float dt) {
    // There must be a selected piece; StepAlongPath tests this before calling.
    TSpriteStates& piece = *m_pHexagon;
    return MoveTowardsOrLand(piece.position, piece.m_vTargetPosition, piece.speed, dt, "a piece (\"speed\")");
}

void HexagonBoardGame::AddTrailSegment(TSpriteStates& piece, TSpriteStates& to, bool testBacktrack) {
    if (!m_Features.trails) return;
    std::vector<HexagonTrailSegment>& trail = m_Trails[&piece];
    if (testBacktrack) {
        const int from = piece.floats.empty() ? piece.m_nValue : HexagonHistoryTop(piece);
        for (const HexagonTrailSegment& segment : trail)
            if (segment.fromCell == from) {
                trail.pop_back();
                return;
            }
    }
    if (!piece.m_pIconSprite || !m_pPrevCell || trail.size() >= kMostListItems) return;
    HexagonTrailSegment segment;
    segment.piece = &piece;
    segment.x = m_pPrevCell->position.x;
    segment.y = m_pPrevCell->position.y;
    // The line begins at the previous cell and is as long as the distance to the reached one; half
    // a turn is added because this vector points backwards.
    const engVector along = m_pPrevCell->position - to.position;
    segment.length = along.Length();
    segment.angle = DirectedAngle(along, {1.0f, 0.0f}) + kHexagonPi;
    segment.fromCell = piece.floats.empty() ? -1 : HexagonHistoryTop(piece);
    trail.push_back(segment);
}

// Gives the cell reached in this frame, or null while the piece is between cells. Without a piece
// or a path it switches to the state the caller names, so neither kind of move can hang.
TSpriteStates* HexagonBoardGame::StepAlongPath(float dt, bool testBacktrack, int whenNoPath) {
    if (!m_pHexagon || m_Path.empty()) {
        m_nState = whenNoPath;
        return nullptr;
    }
    if (!MovePiece(dt)) return nullptr;
    TSpriteStates& piece = *m_pHexagon;
    TSpriteStates* reached = m_Path.front();
    // The trail is added before the previous cell is replaced, since it runs from the old one to
    // the one just reached.
    AddTrailSegment(piece, *reached, testBacktrack);
    m_pPrevCell = reached;
    piece.brush = reached->id;
    m_Path.erase(m_Path.begin());
    if (!m_Path.empty()) piece.m_vTargetPosition = m_Path.front()->position + piece.icon_position;
    return reached;
}

void HexagonBoardGame::StepMoving(float dt) {
    if (!StepAlongPath(dt, true, kReady)) return;
    TSpriteStates& piece = *m_pHexagon;
    // "brush" changes at each cell of the path, so this sound also plays when the piece merely
    // passes over its cell.
    if (m_Features.moveSounds && piece.brush == piece.need_state)
        PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (!m_Path.empty()) return;
    // From here the piece has come to rest, and StepAlongPath has made this the cell it stands on.
    m_pPrevCell->paint = 1;
    ShowMoveTargets(kShowTargets);
    SetSpriteState(&piece, kImageSelected);
    const bool solved = IsPuzzleSolved();
    m_nState = solved ? kSolved : kReady;
    PlayDataSound(piece.user_sound3, "m_pHexagon->m_srUserSound3.c_str()");
    StopMoveChannel();
    // The stuck test follows ShowMoveTargets, whose images HasNoReachableCell reads. A solved
    // board is not tested, because having no move left is normal there.
    if (!solved && (m_Features.stuckBySelectedCell ? HasNoReachableCell() : IsBlocked())) {
        RestartByControl();
        return;
    }
    // A limit of 3 restarts the board after the third move unless that move solves it. A starting
    // count of 0 goes to -1 and does not meet the test, so moves are then unlimited.
    --m_nMovesLeft;
    if (m_nMovesLeft == 0 && !solved) RestartByControl();
}

// Picks the next move of the replay: the first piece not on its place that has a usable step. Each
// call starts one move at most, and StepSolutionMove comes back here when it ends.
void HexagonBoardGame::StepChoosingStep() {
    if (m_nSkipSteps >= SkipStepCap()) {
        m_nState = kSolved;
        m_fWinTimer = 0.0f;
        return;
    }
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kPiece || piece.brush == piece.need_state) continue;
        m_pHexagon = &piece;
        const size_t points = std::min(piece.Points.size(), kMostListItems);
        int a = -1, b = -1;
        // A point holds a cell id in x and, in y, the direction that leads into it. With points
        // (1, 0), (4, 2), (6, 3), a piece on cell 1 gets a = 2 and b = 4: slide in direction 2 up
        // to cell 4. If a cell is listed more than once the last match counts.
        for (size_t k = 0; k + 1 < points; ++k)
            if (static_cast<int>(Finite(piece.Points[k].x, -1.0f)) == piece.brush) {
                a = static_cast<int>(Finite(piece.Points[k + 1].y, -1.0f));
                b = static_cast<int>(Finite(piece.Points[k + 1].x, -1.0f));
            }
        m_Path.clear();
        TSpriteStates* end = nullptr;
        // With single-use connections a route may cross the same cell repeatedly, so looking up
        // the present cell would be ambiguous. The points are taken in order by the piece's own
        // counter, and running out of them ends the replay as solved.
        if (m_Features.singleUse) {
            if (static_cast<size_t>(std::max(piece.m_nCounter, 0)) >= points) {
                m_nState = kSolved;
                m_fWinTimer = 0.0f;
                return;
            }
            end = GetSpriteById(static_cast<int>(Finite(piece.Points[static_cast<size_t>(piece.m_nCounter)].x, -1.0f)));
            if (end) m_Path.push_back(end);
            ++piece.m_nCounter;
        }
        if (!end && (a == -1 || b == -1)) continue;
        TSpriteStates* cell = CellOf(piece);
        m_pCurrentCell = cell;
        if (!end) end = SlideToCell(*this, cell, a, b, m_Path);
        if (!end || m_Path.empty()) continue;
        m_pPrevCell = cell;
        // Set before the cell is marked visited, because SetSpriteState picks the trail picture by
        // this direction.
        piece.need_angle = a;
        if (cell) {
            cell->paint = 1;
            SetSpriteState(cell, kImageVisited);
        }
        m_pCurrentCell = end;
        piece.m_vTargetPosition = m_Path.front()->position + piece.icon_position;
        m_nState = kSolutionMove;
        ++m_nSkipSteps;
        if (m_Features.moveSounds) PlayUnlessPlaying(piece.move_sound, "m_pHexagon->m_srMoveSound.c_str()");
        return;
    }
    // No piece has a step left, whether because all are in place or because no solution step
    // applies. The replay ends as solved in both cases.
    m_nState = kSolved;
    m_fWinTimer = 0.0f;
}

// Cells passed on the way take the visited image. The one where the piece stops is then blocked
// and returned to normal, as it is occupied and not yet left.
void HexagonBoardGame::StepSolutionMove(float dt) {
    TSpriteStates* reached = StepAlongPath(dt, false, kChoosingStep);
    if (!reached) return;
    m_pCurrentCell = reached;
    SetSpriteState(reached, kImageVisited);
    if (!m_Path.empty()) return;
    m_pPrevCell->paint = 1;
    SetSpriteState(m_pCurrentCell, kImageNormal);
    SetSpriteState(m_pHexagon, kImageSelected);
    m_nState = kChoosingStep;
}

// ---- drawing ----

void HexagonBoardGame::DrawSprite(const TSpriteStates& sprite, float scale) const {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.empty() || !images[0] || !sprite.visible) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, scale, scale, &colour);
}

void HexagonBoardGame::DrawTrails() const {
    const uint32_t colour = DrawColour();
    for (const auto& [piece, trail] : m_Trails) {
        Sprite* image = piece->m_pIconSprite;
        if (!image) continue;
        // The trail picture is cut to each line's length by narrowing its texture rectangle: a
        // distance of 80 draws 80 of its width. The segments share one sprite, so the original
        // rectangle is put back afterwards.
        const float x = image->texX, y = image->texY, w = image->width, h = image->height;
        for (const HexagonTrailSegment& segment : trail) {
            image->SetTextureRect(x, y, segment.length, h);
            RenderSprite(image, m_vFieldOrigin.x + segment.x, m_vFieldOrigin.y + segment.y, segment.angle, 1.0f, 1.0f,
                         &colour);
        }
        image->SetTextureRect(x, y, w, h);
    }
}

void HexagonBoardGame::DrawCounter(bool centred) const {
    DrawCountText(*this, m_pCounterFont, m_nMovesLeft, words.gun_delta_pos_kernel,
                  CountScaleUnlessZero(words.divide_max_lim), centred, CountColour::Game);
}

void HexagonBoardGame::DrawCellIds(bool withOrigin) const { DrawHexagonCellIds(*this, withOrigin); }

void DrawHexagonCellIds(const CTemplateMiniGame& game, bool withOrigin) {
    // Without location resources or the system font no labels are drawn.
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    const engVector origin = withOrigin ? game.m_vFieldOrigin : engVector{};
    char label[32];
    for (const TSpriteStates& cell : game.words.Sprites_Desc_States) {
        if (cell.mutex != HexagonBoardGame::kCell) continue;
        const engVector at = origin + cell.position;
        std::snprintf(label, sizeof label, "id: %d", cell.id);
        font->Render(at.x, at.y, 0, std::string_view(label));
        const size_t count = std::min(cell.vector_int.size(), SetTemplateGame::kMostListItems);
        for (size_t i = 0; i < count; ++i) {
            std::snprintf(label, sizeof label, "%d", cell.vector_int[i]);
            // Neighbour ids run diagonally down from the cell in order of direction: direction 0
            // is 25 to the right and below, direction 2 is 75. Entries of -1 are printed too, so
            // the place still tells the direction.
            font->Render(at.x + 25.0f * static_cast<float>(i + 1), at.y + 25.0f * static_cast<float>(i + 1), 0,
                         std::string_view(label));
        }
    }
}

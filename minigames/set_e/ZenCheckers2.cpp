/*
 * Runs a board of jump captures in the manner of peg solitaire. Cells and pieces share one sprite
 * list, and a cell's m_nValue links them: it is the list index of the piece on it, or -1.
 * ResetBoard builds the links, Press picks a piece and then a landing cell, and StepJump animates
 * the capture and moves the links at its end. m_nState chooses the step Update runs, so presses
 * count only in kPlaying.
 */
#include "minigames/set_e/ZenCheckers2.h"

#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

namespace {
constexpr int kZenCheckersHintOff = 0;
constexpr float kZenCheckersShrinkDefault = 0.001f;
constexpr float kZenCheckersDelayDefault = 1.5f;

bool ZenCheckersIsCell(const TSpriteStates& sprite) { return sprite.mutex == CZenCheckers_2::kCellMutex; }
bool ZenCheckersIsPiece(const TSpriteStates& sprite) { return sprite.mutex == CZenCheckers_2::kPieceMutex; }
// Jump coordinates are floats that carry ids, cut toward zero (3.9 gives 3). NaN, infinity and
// sizes from 1.0e7 up give 0, because converting a float outside the range of int is undefined.
int ZenCheckersId(float value) {
    return std::isfinite(value) && std::fabs(value) < 1.0e7f ? static_cast<int>(value) : 0;
}
}  // namespace

CZenCheckers_2::~CZenCheckers_2() {
    SetHintButtonState(kZenCheckersHintOff);
    for (auto& [point, movie] : m_movies) DestroyGameMovie(movie);
}

bool CZenCheckers_2::Init() { return TemplateGameInit(*this); }

bool CZenCheckers_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CZenCheckers_2::InitFromDescription(const std::string& fileName) {
    m_pHovered = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    FindDialogOnce(m_pLoseDialog, words.spec_obj_matrix, CallListenerReset);
    // Cleared first, so that the lists of an earlier description cannot linger when the new one
    // has no such group.
    m_videos = TParam{};
    FindParamGroup(words.params, "videos", m_videos);
    // A repeated set-up keeps the movies already made; they live until the destructor.
    if (m_movies.empty()) MakeMovies();
    ResetBoard();
    m_nState = kPlaying;
    m_nSelected = m_nLanding = m_nJumped = -1;
    StampGate();
    return read;
}

// Name i goes with point i, so the shorter list sets the count. A name that yields no movie is
// passed over and leaves no entry in the map.
void CZenCheckers_2::MakeMovies() {
    // At most 4096 movies, a bound far above the few of any board.
    const size_t count = std::min({m_videos.actions.size(), m_videos.points.size(), kMostListItems});
    for (size_t i = 0; i < count; ++i) {
        IMoviePlayer* movie = MakeGameMovie(m_videos.actions[i]);
        if (!movie) continue;
        auto [at, added] = m_movies.emplace(m_videos.points[i], movie);
        if (!added) {
            // A point given twice keeps its first movie.
            NoteBadData("\"videos\" gives one point two movies; the first is kept");
            DestroyGameMovie(movie);
        }
    }
}

// Links hold list places, not ids: with first_state 4 and the piece of id 4 at place 9, the cell's
// m_nValue becomes 9. A piece that no cell names stays where it is but is shown again.
void CZenCheckers_2::ResetBoard() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.m_fScale = 1.0f;
        sprite.visible = true;
        sprite.m_nValue = -1;
    }
    for (TSpriteStates& cell : sprites) {
        if (!ZenCheckersIsCell(cell) || cell.first_state == 0) continue;
        // The first piece in list order with the id is taken. For a cell at (100, 50) and an
        // icon_position of (0, -8) it stands at (100, 42).
        for (size_t p = 0; p < sprites.size(); ++p) {
            TSpriteStates& piece = sprites[p];
            if (!ZenCheckersIsPiece(piece) || piece.id != cell.first_state) continue;
            cell.m_nValue = static_cast<int>(p);
            piece.position = cell.position + piece.icon_position;
            piece.m_vTargetPosition = piece.position;
            break;
        }
    }
}

void CZenCheckers_2::Reset() {
    ResetBoard();
    m_nState = kPlaying;
    m_nSelected = m_nLanding = m_nJumped = -1;
}

// Starts from a fresh board, so captured pieces return at full scale before they shrink. Update
// then carries the skip on through StepSkip.
bool CZenCheckers_2::Skip() {
    Reset();
    // Chosen once, so later skips keep the same piece.
    if (m_nKept < 0)
        for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i)
            if (ZenCheckersIsPiece(words.Sprites_Desc_States[i])) {
                m_nKept = static_cast<int>(i);
                break;
            }
    m_nState = kSkipping;
    return false;
}

// ---- the board ----

int CZenCheckers_2::CellOfId(int id) const {
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i)
        if (ZenCheckersIsCell(words.Sprites_Desc_States[i]) && words.Sprites_Desc_States[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Accepts the -1 of CellOfId and passes it on, so callers can chain the two before testing either.
int CZenCheckers_2::PieceOn(int cell) const { return cell < 0 ? -1 : At(cell).m_nValue; }

// For the jump (2, 3) from cell 1, cell 2 must hold a piece whose paint differs from the one on
// cell 1, and cell 3 must be empty. The index tests stand before the paint comparison because At
// checks no range.
bool CZenCheckers_2::JumpOpen(int from, const engVector& jump) const {
    const int over = CellOfId(ZenCheckersId(jump.x)), onto = CellOfId(ZenCheckersId(jump.y));
    const int mine = PieceOn(from), theirs = PieceOn(over);
    return mine >= 0 && over >= 0 && onto >= 0 && theirs >= 0 && PieceOn(onto) < 0 &&
           At(theirs).paint != At(mine).paint;
}

// Shown pieces count even when no cell links to them. The value compared with height is the id of
// the piece the cell started with, not of the one now on it: with max_count 1 and height 7, the
// last piece must stand on a cell whose first_state is 7.
bool CZenCheckers_2::Solved() const {
    int count = 0, last = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (ZenCheckersIsPiece(sprite) && sprite.visible) ++count;
        if (ZenCheckersIsCell(sprite) && sprite.m_nValue >= 0 && At(sprite.m_nValue).visible) last = sprite.first_state;
    }
    return count <= words.max_count && (words.height == 0 || last == words.height);
}

// One open jump by a piece of any paint keeps the game going; the colours take no turns.
bool CZenCheckers_2::NoJumpLeft() const {
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        const TSpriteStates& cell = words.Sprites_Desc_States[i];
        if (!ZenCheckersIsCell(cell) || cell.m_nValue < 0) continue;
        for (const engVector& jump : cell.Points)
            if (JumpOpen(static_cast<int>(i), jump)) return false;
    }
    return true;
}

void CZenCheckers_2::ShowAll(int image) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, image);
}

// Searches the links for the piece's cell; a piece on no cell leaves nothing selected. Old lights
// must be cleared beforehand, since none are turned off here.
void CZenCheckers_2::Select(int piece) {
    m_nSelected = -1;
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i)
        if (ZenCheckersIsCell(words.Sprites_Desc_States[i]) && words.Sprites_Desc_States[i].m_nValue == piece)
            m_nSelected = static_cast<int>(i);
    if (m_nSelected < 0) return;
    for (const engVector& jump : At(m_nSelected).Points)
        if (JumpOpen(m_nSelected, jump)) SetSpriteImage(&At(CellOfId(ZenCheckersId(jump.y))), kImageLit);
    SetSpriteImage(&At(piece), kImageLit);
}

// ---- the frame ----

void CZenCheckers_2::Press(int index) {
    TSpriteStates& pressed = At(index);
    if (ZenCheckersIsPiece(pressed)) {
        PlayDataSound(words.user_sound1, "m_srUserSound1.c_str()");
        // A second press on the chosen piece puts it down again.
        if (m_nSelected >= 0 && PieceOn(m_nSelected) == index) {
            m_nSelected = -1;
            ShowAll(kImageNormal);
            return;
        }
        if (m_nSelected >= 0) ShowAll(kImageNormal);
        Select(index);
        return;
    }
    // The lit image doubles as the mark of a reachable cell, so other code must not overwrite it.
    // A press on an unlit cell leaves the choice as it was.
    if (!ZenCheckersIsCell(pressed) || pressed.m_nImage != kImageLit || m_nSelected < 0) return;
    int jumped = -1;
    // If two open jumps end on this cell, the later one in Points decides which piece is taken.
    for (const engVector& jump : At(m_nSelected).Points)
        if (ZenCheckersId(jump.y) == pressed.id && JumpOpen(m_nSelected, jump)) jumped = CellOfId(ZenCheckersId(jump.x));
    if (jumped < 0) return;
    m_nJumped = jumped;
    m_nLanding = index;
    TSpriteStates& piece = At(PieceOn(m_nSelected));
    piece.m_vTargetPosition = pressed.position + piece.icon_position;
    m_nState = kJumping;
    PlayDataSound(words.user_sound2, "m_srUserSound2.c_str()");
}

// Runs each frame until the slide has arrived and the jumped piece is hidden. The links must stay
// unchanged until then, because both pieces are looked up through them every frame.
void CZenCheckers_2::StepJump(float dt) {
    TSpriteStates& jumped = At(PieceOn(m_nJumped));
    TSpriteStates& piece = At(PieceOn(m_nSelected));
    // mend: a shrink below 0 reads as 0 (0.001): as written the jumped piece would grow for ever and
    // the jump never end.
    const float shrink = SpeedOf(words.steam_time) == 0.0f ? kZenCheckersShrinkDefault : SpeedOf(words.steam_time);
    // The shrink is per frame, not per second. At steam_time 0.25 the scale goes 0.75, 0.5, 0.25,
    // 0, and the fifth frame falls below 0 and hides the piece.
    if (jumped.visible) {
        const float value = jumped.m_fScale - shrink;
        if (value < 0.0f) jumped.visible = false;
        else if (value < 1.0f) jumped.m_fScale = value;
    }
    bool moving = false;
    // mend: a slide of no speed or a negative one lands at once: as written it would never arrive
    // (or move away for ever) and the jump, which waits on it, never end.
    if (SpeedOf(words.step) == 0.0f) {
        if (!(piece.position == piece.m_vTargetPosition)) NoteBadData("\"step\" gives the slide no speed: it lands at once");
        piece.position = piece.m_vTargetPosition;
    } else {
        moving = MoveTowards(piece.position, piece.m_vTargetPosition, SpeedOf(words.step), &dt);
    }
    if (jumped.visible || moving) return;
    // The landing cell copies the link before the start cell drops it; in the other order the
    // moving piece would be lost from the board.
    At(m_nLanding).m_nValue = At(m_nSelected).m_nValue;
    At(m_nJumped).m_nValue = -1;
    At(m_nSelected).m_nValue = -1;
    m_nSelected = m_nLanding = m_nJumped = -1;
    ShowAll(kImageNormal);
    m_nState = kPlaying;
    // The win is tested first, since a won board may have no jump left either and would then count
    // as a dead end.
    if (Solved()) {
        m_nState = kSolved;
        m_fSolveTimer = 0.0f;
    } else if (NoJumpLeft()) {
        if (m_pLoseDialog) ShowFoundDialogOrReset(m_pLoseDialog);
        else Reset();
    }
}

// Works by time, unlike the shrink of a jump: with pause_time 2 and a dt of 0.125 each piece loses
// 0.25 a frame and reaches 0 after four. The fifth frame finds no change and moves on to kSolved.
void CZenCheckers_2::StepSkip(float dt) {
    // mend: a shrink rate below 0 reads as 0 (the skip ends at once): as written the pieces would grow
    // for ever and the skip never end.
    const float rate = SpeedOf(words.pause_time) * (std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);
    bool changed = false;
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        TSpriteStates& piece = words.Sprites_Desc_States[i];
        if (!ZenCheckersIsPiece(piece) || static_cast<int>(i) == m_nKept || piece.m_fScale <= 0.0f) continue;
        const float value = std::max(0.0f, piece.m_fScale - rate);
        changed = changed || value != piece.m_fScale;
        piece.m_fScale = value;
    }
    // The solve timer goes on from where it stood: it starts at 0 only with a solving jump.
    if (!changed) m_nState = kSolved;
}

void CZenCheckers_2::Update(float dt) {
    if (!InputAllowed()) return;
    for (auto& [point, movie] : m_movies) {
        if (movie->IsFinished()) {
            movie->Reset(false);
            movie->Update(0.0f);
        } else {
            movie->Update(dt);
        }
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    if (m_nState != kSolved && m_nState != kSkipping) {
        const bool pointable = under && (ZenCheckersIsPiece(*under) || (ZenCheckersIsCell(*under) && under->m_nImage == kImageLit));
        SetCursorFromSprite(pointable ? under : nullptr);
        // Hover raises only images below 2, so a chosen piece or lit cell keeps image 3, which
        // Press relies on.
        if (under && under->mutex != 0 && under->m_nImage < kImageHover) {
            SetSpriteImage(under, kImageHover);
            if (under != m_pHovered) PlayDataSound(words.back_translate_1, "m_srAnimTranslate1.c_str()");
        }
        // m_pHovered still names the sprite of the frame before, so this must come ahead of the
        // assignment below.
        if (m_pHovered && m_pHovered != under && m_pHovered->m_nImage < kImageLit) SetSpriteImage(m_pHovered, kImageNormal);
        m_pHovered = under;
    }
    switch (m_nState) {
        case kPlaying:
            // The subtraction gives a list index because the found sprite is an element of this
            // list.
            if (pointer.pressed && under) Press(static_cast<int>(under - words.Sprites_Desc_States.data()));
            break;
        case kJumping: StepJump(dt); break;
        case kSolved: {
            const float delay = Finite(words.divide_life_Time) == 0.0f ? kZenCheckersDelayDefault : Finite(words.divide_life_Time);
            m_fSolveTimer += dt;
            if (m_fSolveTimer > delay) completeFlag = true;
            break;
        }
        case kSkipping: StepSkip(dt); break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

IMoviePlayer* CZenCheckers_2::MovieBefore(int index) const {
    // An entry past the 4096 movies names none.
    const size_t count = std::min(m_videos.actions2.size(), kMostListItems);
    // Place i in actions2 picks the i-th movie in map order, which PointOrder sets from the
    // points, not the order of the names. The first entry naming this sprite decides, even when
    // there is no i-th movie.
    for (size_t i = 0; i < count; ++i) {
        if (static_cast<int>(NumberOf(m_videos.actions2[i], -1.0f)) != index) continue;
        if (i >= m_movies.size()) return nullptr;
        auto it = m_movies.begin();
        std::advance(it, static_cast<long>(i));
        return it->second;
    }
    return nullptr;
}

void CZenCheckers_2::Render() {
    const uint32_t colour = DrawColour();
    for (size_t i = 0; i < words.Sprites_Desc_States.size(); ++i) {
        // Drawn ahead of the tests below, so a movie shows even when its sprite is hidden or has
        // no picture.
        if (IMoviePlayer* movie = MovieBefore(static_cast<int>(i))) movie->Render();
        const TSpriteStates& sprite = words.Sprites_Desc_States[i];
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0] || !sprite.visible) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    }
}

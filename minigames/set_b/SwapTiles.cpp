/*
 * Runs a tile-turning puzzle on a grid, with a cursor sprite and a looping movie behind the tiles.
 * Setup lays out tiles and cursor from the "Main" group. In play, Update gets a tile from the
 * pointer or from the skip's script, and Move turns it over, sends the cursor to it and shifts
 * tiles on other lines the opposite way. StepSlide carries out the motion and tests for the win
 * once everything has arrived. Positions are compared for exact equality, so slides have to end
 * exactly on their targets.
 */
#include "minigames/set_b/SwapTiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/ParamLookup.h"
#include "engine/util/SmallUtils.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "player/ProfileQueries.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"

namespace {
constexpr float kSwapTilesDotRadius = 3.0f;
constexpr int kSwapTilesDotSegments = 10;
constexpr uint32_t kSwapTilesDotColour = 0xFFFFFFFFu;

// A coordinate the engine can compute with: what is no finite number reads as 0, and a value
// beyond the largest number of the data as that bound.
float SwapTilesCoordinate(float value) {
    if (!std::isfinite(value)) return 0.0f;
    const float bound = static_cast<float>(SetMiniGame::kLargestNumber);
    return std::clamp(value, -bound, bound);
}

// The ids of a "|" list; an empty text names none.
void SwapTilesIds(const std::string& text, std::vector<int>& out) {
    out.clear();
    if (TrimWhiteSpace(text).empty()) return;
    SplitToInts(out, text, "|");
}
}  // namespace

// The vectors have their full count from the start, so they can be indexed even before Setup has
// run.
CSwapTiles::CSwapTiles() : m_vVectors(kVectorCount) {}

CSwapTiles::~CSwapTiles() {
    if (CMoviePlayer* movie = LiveMovie()) GetMovieManager().Destroy(movie);
    m_pMovie = nullptr;
}

bool CSwapTiles::Init() { return TemplateGameInit(*this); }

bool CSwapTiles::IsSolved() { return ::GetIsComplete(*this); }

bool CSwapTiles::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

std::optional<std::string> CSwapTiles::SaveState() { return SaveEmptyIntState(); }

bool CSwapTiles::LoadState(const char* text) { return text && LoadEmptyIntState(text); }

// ---- the movie behind the tiles ----

CMoviePlayer* CSwapTiles::LiveMovie() const {
    // The stored pointer alone cannot tell whether the movie still exists, so the manager is asked
    // each time; a movie that is gone reads as null.
    return m_pMovie && GetMovieManager().IsLive(m_pMovie) ? m_pMovie : nullptr;
}

void CSwapTiles::RewindMovie() {
    if (CMoviePlayer* movie = LiveMovie()) {
        movie->Reset(false);
        movie->Update(0.0f);
    }
}

// ---- set-up ----

bool CSwapTiles::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_fWinTimer = words.pause_time;
    m_nStartTime = CoreMilliseconds();
    // A movie that is still live is kept, so reading the description again does not create a
    // second one.
    if (!LiveMovie() && !words.fire_anim.empty()) {
        m_pMovie = GetMovieManager().Create(words.fire_anim);
        if (m_pMovie) {
            m_pMovie->SetPosition(m_vFieldOrigin + words.arroy_pos);
            RewindMovie();
        }
    }
    Setup();
    return read;
}

void CSwapTiles::Setup() {
    m_sTargets.clear();
    // Entries absent from the data stay at 0,0, and none survives from an earlier set-up.
    m_vVectors.assign(kVectorCount, engVector{});
    RewindMovie();
    m_Main = TParam{};
    FindParamGroup(words.params, "Main", m_Main);
    std::vector<std::string> texts;
    SplitAndTrimString(texts, m_Main.value, "|", true);
    for (std::string& text : texts) text = TrimWhiteSpace(text);
    std::vector<engVector> read;
    ParseVector2List(texts, read, "x");
    for (size_t i = 0; i < read.size() && i < m_vVectors.size(); ++i)
        m_vVectors[i] = {SwapTilesCoordinate(read[i].x), SwapTilesCoordinate(read[i].y)};
    std::vector<int> ids;
    SwapTilesIds(m_Main.value2, ids);
    m_sTargets.insert(ids.begin(), ids.end());
    std::vector<int> layout;
    SwapTilesIds(m_Main.value3, layout);

    // The sprites were read again: nothing of the last set-up is kept.
    m_pLastHover = nullptr;
    m_pCursor = FindSpriteByMutex(kCursorMutex);
    const engVector origin = m_vVectors[kGridOrigin], cell = m_vVectors[kCellSize];
    // With the origin 100,80, cells of 50 by 50 and the cursor cell 2,1, the cursor starts at
    // 200,130.
    const engVector cursorStart{origin.x + m_vVectors[kCursorCell].x * cell.x,
                                origin.y + m_vVectors[kCursorCell].y * cell.y};
    if (m_pCursor) m_pCursor->m_vStartPosition = m_pCursor->position = m_pCursor->m_vTargetPosition = cursorStart;
    // The i-th id goes to the i-th cell; an id naming no sprite leaves its cell empty without
    // shifting those after it. Position, start and target are set alike so that nothing slides at
    // first. The tile in the cursor's cell starts turned: both points come from the same formula,
    // which lets them be compared for equality.
    for (size_t i = 0; i < layout.size(); ++i) {
        const auto [column, row] = CellOfIndex(static_cast<int>(i), m_vVectors[kGridSize].x, m_vVectors[kGridSize].y);
        const engVector point{origin.x + column * cell.x, origin.y + row * cell.y};
        TSpriteStates* tile = GetSpriteById(layout[i]);
        if (!tile) continue;
        tile->position = tile->m_vStartPosition = tile->m_vTargetPosition = point;
        SetSpriteImage(tile, point == cursorStart ? kBackTurned : kFrontNormal);
    }
}

void CSwapTiles::Reset() {
    Setup();
    m_nPhase = kPlaying;
}

// The look is passed on from the sprite to its parents. A sprite with no picture of that index
// ends the walk, leaving it and the parents beyond unchanged, while those already visited keep the
// new look. The sprite passed in is returned, null included.
TSpriteStates* CSwapTiles::SetSpriteImage(TSpriteStates* sprite, int index) {
    // The "parent" chain is followed at most once round the sprite list, so a chain that loops
    // back on itself ends.
    TSpriteStates* const first = sprite;
    for (size_t steps = 0; sprite && steps <= words.Sprites_Desc_States.size(); ++steps) {
        const std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
        if (index < 0 || static_cast<size_t>(index) >= states.size()) break;
        sprite->m_nStateIndex = sprite->m_nImage = index;
        if (sprite->parent == kNoParent) break;
        sprite = GetSpriteById(sprite->parent);
    }
    return first;
}

// ---- the frame ----

bool CSwapTiles::WithinReach(const TSpriteStates& tile) const {
    // With a step of 60 on cells of 50, the neighbours at distance 50 are in reach and the
    // diagonal ones at about 70.7 are not. Without a cursor nothing is in reach.
    return m_pCursor && (tile.position - m_pCursor->position).Length() < words.step;
}

TSpriteStates* CSwapTiles::FindTileUnderPointer(const engVector& pointer) {
    if (!m_pCursor) return nullptr;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Render draws the tiles in list order, so the search runs from the end to find the uppermost
    // one first.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        TSpriteStates& tile = *it;
        if (tile.mutex != kTileMutex || !WithinReach(tile) || tile.position == m_pCursor->position) continue;
        if (HitTestSprite(pointer, &tile, nullptr)) return &tile;
    }
    return nullptr;
}

// The caller makes sure that m_nSkipCount lies within the script. A faulty entry may still return
// its sprite; the conditions in Update then refuse the move, and the same entry is tried again on
// the next update.
TSpriteStates* CSwapTiles::ScriptedTile() {
    const int id = words.ints[static_cast<size_t>(m_nSkipCount)];
    TSpriteStates* tile = GetSpriteById(id);
    // An entry that cannot make a move holds the script where it stands (a second skip ends the
    // game): the data author learns which entry once.
    const char* reason = nullptr;
    if (!tile)
        reason = "names no sprite";
    else if (tile->mutex != kTileMutex)
        reason = "names no tile";
    else if (m_pCursor && tile->position == m_pCursor->position)
        reason = "names the tile under the cursor";
    if (reason)
        NoteScriptFault("skip entry " + std::to_string(m_nSkipCount) + " (id " + std::to_string(id) + ") " + reason +
                        "; the skip waits there");
    return tile;
}

void CSwapTiles::NoteScriptFault(const std::string& what) {
    // A waiting script reports its fault on each update, so a text already in the set is not
    // logged again.
    if (m_sNotedFaults.insert(what).second) CoreLog("Mini-game %s: %s", descriptionFile.c_str(), what.c_str());
}

// The comparisons rely on the order of the state numbers: front looks lie below kBackTurned, so a
// tile that is left gets the normal look of the side it shows. This also turns kBackTurned into
// kBackNormal after a move, when the tile is no longer the hovered one. m_pLastHover is set last
// because the reset and the sound both compare with the previous tile.
void CSwapTiles::UpdateHover(TSpriteStates* tile) {
    if (tile) {
        SetCursorFromSprite(tile);
        if (WithinReach(*tile)) {
            if (tile->m_nStateIndex < kFrontHover)
                SetSpriteImage(tile, kFrontHover);
            else if (tile->m_nStateIndex > kFrontHover)
                SetSpriteImage(tile, kBackHover);
        }
    }
    if (m_pLastHover && m_pLastHover != tile)
        SetSpriteImage(m_pLastHover, m_pLastHover->m_nStateIndex < kBackTurned ? kFrontNormal : kBackNormal);
    if (tile && WithinReach(*tile) && tile != m_pLastHover) PlaySoundNamed(words.user_sound1);
    m_pLastHover = tile;
}

void CSwapTiles::Move(TSpriteStates* tile) {
    PlaySoundNamed(words.user_sound2);
    m_pCursor->m_vTargetPosition = tile->position;
    SetSpriteImage(tile, tile->m_nStateIndex < kBackTurned ? kBackTurned : kFrontNormal);
    // Just the cursor's target has changed so far, so Slide is given the line the cursor is
    // leaving.
    Slide(m_pCursor->position, m_pCursor->position - tile->position);
    m_nPhase = kSliding;
}

// The vector d runs from the chosen tile to the cursor. With the cursor at 100,100 and the tile at
// 150,100 it is -50,0: tiles in the row y = 100 stay, the chosen one included, and a tile at
// 100,150 gets the target 50,150. With CheckButtonNeed, lines at a distance of step or more stay
// too. A diagonal d moves no tile.
void CSwapTiles::Slide(const engVector& cursor, const engVector& d) {
    const bool horizontal = d.y == 0.0f;
    if (!horizontal && d.x != 0.0f) return;
    for (TSpriteStates& tile : words.Sprites_Desc_States) {
        if (tile.mutex != kTileMutex) continue;
        const float own = horizontal ? tile.position.y : tile.position.x;
        const float line = horizontal ? cursor.y : cursor.x;
        if (own == line) continue;
        if (words.CheckButtonNeed && !(std::fabs(own - line) < words.step)) continue;
        tile.m_vTargetPosition += d;
    }
}

// Position and target shift together, so the distance still to go is unchanged. In a field from 0
// to 200, a tile at -5 bound for -25 becomes one at 195 bound for 175. A call makes up one field
// size in each direction at most.
void CSwapTiles::WrapInField(TSpriteStates& sprite) const {
    const engVector corner = m_vVectors[kFieldCorner], size = m_vVectors[kFieldSize];
    engVector& at = sprite.position;
    engVector& target = sprite.m_vTargetPosition;
    if (at.x < corner.x) at.x += size.x, target.x += size.x;
    if (at.y < corner.y) at.y += size.y, target.y += size.y;
    if (at.x > corner.x + size.x) at.x -= size.x, target.x -= size.x;
    if (at.y > corner.y + size.y) at.y -= size.y, target.y -= size.y;
}

void CSwapTiles::StepSlide(float dt) {
    bool moving = false;
    auto step = [&](TSpriteStates& sprite) {
        if (MoveTowards(sprite.position, sprite.m_vTargetPosition, kSlideSpeed, &dt)) moving = true;
        WrapInField(sprite);
    };
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kTileMutex) step(sprite);
    if (m_pCursor) step(*m_pCursor);
    // The phase holds until the last tile and the cursor have arrived, since a win judged earlier
    // would cut the slide short.
    if (moving) return;
    m_nPhase = IsWinning() ? kSolved : kPlaying;
    // A script entry is used up when its slide ends. Once the count reaches the script's size, the
    // next ungated Update sets the solved phase.
    if (m_bSkipping) ++m_nSkipCount;
}

bool CSwapTiles::IsWinning() {
    // Both kinds of mismatch fail: with the targets 3 and 5, tile 3 not on its second side, or
    // tile 4 on it.
    for (const TSpriteStates& tile : words.Sprites_Desc_States)
        if (tile.mutex == kTileMutex && IsSecondSide(tile) != (m_sTargets.count(tile.id) > 0)) return false;
    return true;
}

void CSwapTiles::Update(float dt) {
    // The movie is stepped ahead of the gate below, so it goes on looping while a dialog is open;
    // slides and the countdown after the win wait.
    if (CMoviePlayer* movie = LiveMovie()) {
        if (movie->IsFinished())
            movie->Reset(false);
        else
            movie->Update(dt);
    }
    if (CoreMilliseconds() - m_nStartTime < kInputGateMs || GetGameWorldQueries().ModalDialogOpen()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    if (!m_bSkipping) host.PointerPosition(&pointer.x, &pointer.y);
    const bool pressed = host.KeyWentDown(kLeftButton);
    const size_t script = words.ints.size();
    // The script's end solves the game, so a game without "ints" counts as solved at once.
    if (script == 0) NoteScriptFault("no \"ints\" (the skip's moves): the game counts as solved at once");
    if (static_cast<size_t>(m_nSkipCount) >= script) m_nPhase = kSolved;
    switch (m_nPhase) {
        case kPlaying: {
            TSpriteStates* tile = nullptr;
            if (m_bSkipping && m_nSkipCount >= 0 && static_cast<size_t>(m_nSkipCount) < script)
                tile = ScriptedTile();
            else
                tile = FindTileUnderPointer(pointer);
            UpdateHover(tile);
            // Reach is not tested here: a tile found by the pointer has already passed that test,
            // and a scripted one moves from any distance. The script needs no press.
            if (tile && m_pCursor && tile->mutex == kTileMutex && (pressed || m_bSkipping) &&
                tile->position != m_pCursor->position)
                Move(tile);
            break;
        }
        case kSliding: StepSlide(dt); break;
        case kSolved:
            // Each time the pause runs out the game is complete and the win sounds.
            if (!TimerCountDown(dt, &m_fWinTimer, words.pause_time)) {
                completeFlag = true;
                PlaySoundNamed(words.sound_win);
            }
            break;
        default: break;
    }
}

bool CSwapTiles::Skip() {
    // The first call starts the script at entry 0 and leaves the moves to Update; a further call,
    // while it is running, goes straight to the solved phase.
    if (m_bSkipping) {
        m_nPhase = kSolved;
        return true;
    }
    m_nSkipCount = 0;
    m_bSkipping = true;
    return false;
}

// ---- drawing ----

uint32_t CSwapTiles::GameColour() {
    // Alpha fills the top byte, so 128 gives 0x80FFFFFF. Without the clamp, 256 would be shifted
    // out altogether and read as fully transparent.
    return (static_cast<uint32_t>(std::clamp(GetGameAlpha(), 0, 255)) << 24) | 0x00FFFFFFu;
}

void CSwapTiles::DrawSprite(TSpriteStates& sprite, const engVector& offset, uint32_t colour) {
    Sprite* picture = StateImage(sprite);
    if (!picture) return;
    const engVector at = m_vFieldOrigin + sprite.position + offset;
    RenderSprite(picture, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

void CSwapTiles::Render() {
    const uint32_t colour = GameColour();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& sprite : sprites)
        if (sprite.mutex != kTileMutex && !sprite.render_up) DrawSprite(sprite, {}, colour);
    if (CMoviePlayer* movie = LiveMovie()) movie->Render();
    const engVector corner = m_vVectors[kFieldCorner], size = m_vVectors[kFieldSize];
    // The clip needs the screen layout's profile flag, which nothing else keeps up to date while a
    // game runs: it is taken from the current profile for this drawing and put back after.
    ClipSettings& clip = GetClipSettings();
    const bool hadProfile = clip.hasProfile;
    clip.hasProfile = hadProfile || GetProfileQueries().CurrentProfile() != nullptr;
    // The clip works together with the copies drawn below. In a field 200 wide, a tile at 195 has
    // a copy at -5; the clip cuts both at the edges, and the two visible parts make up one tile.
    SetClipRect(m_vFieldOrigin + corner, size);
    for (TSpriteStates& tile : sprites) {
        if (tile.mutex != kTileMutex) continue;
        DrawSprite(tile, {}, colour);
        if (words.debug_info) {
            // mend: the dot marks the tile, drawn at the field origin plus its position: at its
            // position alone it would stand one origin away from the tile it marks.
            const engVector at = m_vFieldOrigin + tile.position;
            RenderFilledCircle(at.x, at.y, kSwapTilesDotRadius, kSwapTilesDotColour, kSwapTilesDotSegments);
        }
        // A tile crossing an edge shows on the opposite side too.
        for (const engVector& copy : {engVector{size.x, 0}, engVector{-size.x, 0}, engVector{0, size.y},
                                      engVector{0, -size.y}})
            DrawSprite(tile, copy, colour);
    }
    ResetClipping();
    clip.hasProfile = hadProfile;
}

void CSwapTiles::RenderInterface() {
    CFindObject::RenderInterface();
    // The sprites marked render_up were left out by Render and are drawn here, after the base
    // class's interface, while the field is shown.
    if (!IsGameFieldShown(this)) return;
    const uint32_t colour = GameColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kTileMutex && sprite.render_up) DrawSprite(sprite, {}, colour);
}

/*
 * Moves tokens from cell to cell over a graph whose links are the "Points" of each cell. A release
 * on a token makes FindTargets light the cells it may go to; a release on one of those makes
 * FindPath fill m_Path, which StepWalk then uses up cell by cell. Both searches share
 * WalkFreeCells, so a cell that was offered can also be reached. The state runs from idle through
 * choosing and walking back to idle, or to solved once AllAtTargets holds. Cells, links and tokens
 * are matched by equal positions, so a token at rest must stand exactly on a cell.
 */
#include "minigames/set_i/CellGraphTokens.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kCellGraphHintOff = 0;

// Takes a null sprite, since m_pMoveObject may be empty when a choice or a walk ends.
void CellGraphSetImage(CControlledMaze_2& game, TSpriteStates* sprite, int image) {
    if (sprite) game.SetSpriteImage(sprite, image);
}
}  // namespace

CControlledMaze_2::CControlledMaze_2() = default;

CControlledMaze_2::~CControlledMaze_2() {
    SetHintButtonState(kCellGraphHintOff);
    m_Path.clear();
    m_Targets.clear();
}

bool CControlledMaze_2::Init() { return TemplateGameInit(*this); }

bool CControlledMaze_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CControlledMaze_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The list was read anew: pointers into the old one go.
    m_pOverSprite = m_pMoveObject = nullptr;
    m_Targets.clear();
    m_Path.clear();
    m_nGameState = kIdle;
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    StampGate();
    return read;
}

// Tokens jump home at once. A choice or walk in progress is dropped whole, since a path left
// behind would belong to no token.
void CControlledMaze_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nGameState = kIdle;
    m_pMoveObject = nullptr;
    m_Path.clear();
    m_Targets.clear();
}

// ---- rules ----

bool CControlledMaze_2::IsFreeCell(const engVector& point) const {
    return std::none_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(),
                        [&](const TSpriteStates& s) { return IsToken(s) && s.position == point; });
}

bool CControlledMaze_2::AllAtTargets() const {
    // Records with a "mutex" outside 101 to 199 have no say; those inside must each stand on their
    // own "need_position".
    return std::all_of(words.Sprites_Desc_States.begin(), words.Sprites_Desc_States.end(), [](const TSpriteStates& s) {
        return s.mutex < 101 || s.mutex > 199 || s.position == s.need_position;
    });
}

int CControlledMaze_2::CellIndexAt(const engVector& point) const {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The first match wins, so several cells at one position share one index, and marking that
    // index as visited covers them all. -1 means that no cell stands there.
    for (size_t i = 0; i < sprites.size(); ++i)
        if (IsCell(sprites[i]) && sprites[i].position == point) return static_cast<int>(i);
    return -1;
}

bool CControlledMaze_2::WalkFreeCells(int start, const std::function<bool(int, const std::vector<int>&)>& enter) {
    // Depth first in the order of each cell's "Points", every cell entered once (cells are known by
    // their position: the first cell at it stands for them all), so that boards with loops take time
    // linear in their links. `route` holds the cells from the start to the one entered.
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    std::vector<char> visited(sprites.size(), 0);
    // "route" and "next" grow and shrink together: next[k] is the link to try next from route[k].
    // If cell 0 links to 1 and 2, and 1 links to 3, the cells are entered as 0, 1, 3, 2, with
    // route 0, 1, 3 at cell 3 and 0, 2 at cell 2. "start" must be a valid index. It is not tested
    // for being free, as the token to be moved stands on it.
    std::vector<int> route{start};
    std::vector<size_t> next{0};
    visited[static_cast<size_t>(start)] = 1;
    if (enter(start, route)) return true;
    while (!route.empty()) {
        const std::vector<engVector>& links = sprites[static_cast<size_t>(route.back())].Points;
        if (next.back() >= std::min(links.size(), kMostListItems)) {
            route.pop_back();
            next.pop_back();
            continue;
        }
        const engVector point = links[next.back()++];
        // A cell under a token is neither entered nor passed through, so tokens block the way to
        // whatever lies behind them.
        if (!IsFreeCell(point)) continue;
        const int to = CellIndexAt(point);
        if (to < 0 || visited[static_cast<size_t>(to)]) continue;
        visited[static_cast<size_t>(to)] = 1;
        route.push_back(to);
        next.push_back(0);
        if (enter(to, route)) return true;
    }
    return false;
}

// The colour that counts is the "brush" of the cell under the token, not the token's own. From a
// cell of brush 2 that reaches cells of brush 1, 2 and 2, the last two become targets; the first
// can be walked through but is not offered. The callback answers false each time so that the walk
// covers everything in reach.
bool CControlledMaze_2::FindTargets(TSpriteStates* token) {
    m_Targets.clear();
    const int start = token ? CellIndexAt(token->position) : -1;
    if (start < 0) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const int colour = sprites[static_cast<size_t>(start)].brush;
    WalkFreeCells(start, [&](int cell, const std::vector<int>&) {
        TSpriteStates& entered = sprites[static_cast<size_t>(cell)];
        if (cell != start && entered.brush == colour) m_Targets.push_back(&entered);
        return false;
    });
    return !m_Targets.empty();
}

// Keeps the first route the depth-first walk finds, which need not be the shortest. The route
// begins with the start cell, so the first entry of m_Path is where the token already stands.
// Without a route m_Path stays empty, and StepWalk then ends the walk on its next step.
bool CControlledMaze_2::FindPath(const engVector& target, TSpriteStates* cell) {
    m_Path.clear();
    const int start = cell ? CellIndexAt(cell->position) : -1;
    if (start < 0) return false;
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    return WalkFreeCells(start, [&](int entered, const std::vector<int>& route) {
        if (sprites[static_cast<size_t>(entered)].position != target) return false;
        for (int step : route) m_Path.push_back(sprites[static_cast<size_t>(step)].position);
        return true;
    });
}

// ---- the frame ----

void CControlledMaze_2::Update(float dt) {
    engVector pointer;
    if (BeginPointerStep(pointer, kGateMs)) {
        TSpriteStates* hit = FindAnySpriteAt(pointer);
        SetCursorFromSprite(hit);
        StepHoverImages(*this, hit, m_pOverSprite);
        const bool released = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
        if (m_nGameState == kWalking)
            StepWalk(dt);
        else if (m_nGameState == kSolved)
            CompleteOnceWithWinSound(*this);
        else if (released)
            OnRelease(hit);
    }
    StepHintButton();
}

void CControlledMaze_2::OnRelease(TSpriteStates* hit) {
    if (m_nGameState == kIdle) {
        if (!hit || !IsToken(*hit)) return;
        PlayDataSound(hit->press_sound, "pSpt->m_srPressSound.c_str()");
        SetSpriteImage(hit, kImageChosen);
        if (FindTargets(hit)) {
            m_pMoveObject = hit;
            m_nGameState = kChoosing;
            for (TSpriteStates* cell : m_Targets) SetSpriteImage(cell, kImageChosen);
        } else {
            SetSpriteImage(hit, kImageNormal);
            m_pMoveObject = nullptr;
        }
        return;
    }
    // A release on nothing, or on a record with "mutex" 0, leaves the choice open. A hit on some
    // other record that is no target cancels it, and choosing a different token then takes a
    // further release.
    if (m_nGameState != kChoosing || !hit || hit->mutex == 0) return;
    PlayDataSound(hit->press_sound, "pSpt->m_srPressSound.c_str()");
    bool lit = false;
    if (m_Targets.empty()) {
        CellGraphSetImage(*this, m_pMoveObject, kImageNormal);
        m_pMoveObject = nullptr;
    } else {
        for (TSpriteStates* cell : m_Targets) SetSpriteImage(cell, kImageNormal);
        // Membership has to be tested before m_Targets is cleared below, as it decides both the
        // path and the next state.
        lit = std::find(m_Targets.begin(), m_Targets.end(), hit) != m_Targets.end();
        if (lit && m_pMoveObject) {
            const int start = CellIndexAt(m_pMoveObject->position);
            FindPath(hit->position, start < 0 ? nullptr : &words.Sprites_Desc_States[static_cast<size_t>(start)]);
        } else {
            CellGraphSetImage(*this, m_pMoveObject, kImageNormal);
            m_pMoveObject = nullptr;
        }
    }
    m_Targets.clear();
    m_nGameState = lit ? kWalking : kIdle;
}

void CControlledMaze_2::StepWalk(float dt) {
    // At most one cell is finished per step. The move sound is started again whenever it is no
    // longer playing, which keeps it going for as long as the walk lasts.
    if (m_pMoveObject && !m_Path.empty()) {
        TSpriteStates& token = *m_pMoveObject;
        ISoundService* sounds = GetMediaServices().sound;
        if (!Settling() && !token.move_sound.empty() && sounds && !sounds->IsPlayingName(token.move_sound))
            sounds->Play(token.move_sound, false, "pSpt->m_srMoveSound.c_str()");
        // (D): a token of no speed would never arrive; it lands on each cell at once.
        if (MoveTowardsOrLand(token.position, m_Path.front(), token.speed, dt, "a token's walk"))
            m_Path.pop_front();
        return;
    }
    // Reached on the step after the last cell was taken off the path. The token has kept its
    // chosen image until now.
    CellGraphSetImage(*this, m_pMoveObject, kImageNormal);
    m_pMoveObject = nullptr;
    m_Path.clear();
    m_nGameState = AllAtTargets() ? kSolved : kIdle;
}

// ---- drawing and state ----

// Mend: each record is drawn at its absolute position, its "parent"'s position added, where the hit
// test finds it; drawn at its own position alone, a record with a parent could not be clicked where
// it is seen.
void CControlledMaze_2::Render() { RenderVisibleSprites(*this); }

// A token saved between two cells would match no cell when restored, so FindTargets would find it
// nowhere to go; the end of its path is a cell's position.
std::optional<std::string> CControlledMaze_2::SaveState() {
    // A walking token is first put where it is going.
    if (m_nGameState == kWalking && m_pMoveObject && !m_Path.empty()) m_pMoveObject->position = m_Path.back();
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CControlledMaze_2::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }

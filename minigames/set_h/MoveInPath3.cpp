/*
 * Runs the walk as a state machine over one shared sprite list: a start click leads from
 * kProgramming to kNextStep, which tests for a patrol, then for the goal, then prepares a step,
 * and kWalking glides until that step ends and hands back to kNextStep. InitFromDescription has to
 * come first, as it fills the rule lists and the raw pointers into the sprite list that the walk
 * uses. PrepareNextStep sets no more than a target position and UpdateStepMove moves the figure
 * there, so the cell is worked out afresh from the position. A failed walk ends in Reset, while a
 * patrol's catch passes through kCatchMovie and kCarried back to kProgramming without one.
 * SetKindImage ties state to picture by copying the chosen image into entry 0 of a sprite's list,
 * which Render draws.
 */
#include "minigames/set_h/MoveInPath3.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {

constexpr int kMoveInPath3LeftButton = 1;
constexpr float kMoveInPath3OverlapThreshold = 0.2f;
// The alpha byte is left zero because Render puts in the alpha of the current draw colour.
constexpr uint32_t kMoveInPath3Red = 0x00FF2222u;

void MoveInPath3StripSpaces(std::string& text) {
    // The lambda takes an unsigned char because std::isspace is undefined for negative values,
    // which a plain char above 127 can have.
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }), text.end());
}

// Empty pieces are kept, so places in the list stay true: "1||2" gives three pieces, and an empty
// text gives one empty piece. Text beyond kMostListItems pieces is dropped.
std::vector<std::string> MoveInPath3Split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    size_t from = 0;
    while (pieces.size() < SetTemplateGame::kMostListItems) {
        const size_t to = text.find(at, from);
        pieces.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return pieces;
}

// A whole number as C reads it, held to the int range; false when the text holds none.
bool MoveInPath3Int(const std::string& text, int& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // Trailing text is ignored, so "12abc" reads as 12; end stays at begin when there is no number
    // at all.
    const long read = std::strtol(begin, &end, 10);
    if (end == begin) return false;
    // A long can be wider than an int, so the value is clamped before the cast instead of being
    // cut.
    value = read > INT_MAX ? INT_MAX : read < INT_MIN ? INT_MIN : static_cast<int>(read);
    return true;
}

// The leading whole numbers of the pieces at `at`, up to the first piece that holds none.
std::vector<int> MoveInPath3Ints(const std::string& text, char at) {
    std::vector<int> values;
    for (const std::string& piece : MoveInPath3Split(text, at)) {
        int value = 0;
        if (!MoveInPath3Int(piece, value)) break;
        values.push_back(value);
    }
    return values;
}

// Piece `step` of a step-state text ("neighbors", white space removed, split at "|"); false past
// its end.
bool MoveInPath3StepEntry(std::string& text, int step, int& value) {
    // The white space is removed from the caller's own text, so the sprite record is changed;
    // doing it again at the next step alters nothing.
    MoveInPath3StripSpaces(text);
    const std::vector<std::string> pieces = MoveInPath3Split(text, '|');
    if (step < 0 || static_cast<size_t>(step) >= pieces.size()) return false;
    // An empty piece or one that is no number reads as 0 and still counts as an entry; only a step
    // outside the list gives false.
    value = std::atoi(pieces[static_cast<size_t>(step)].c_str());
    return true;
}

}  // namespace

CMoveInPath_3::~CMoveInPath_3() {
    SetHintButtonState(0);
    // Emitters are held by number, and a negative number means that none was made.
    if (IParticleService* particles = SpriteParticles())
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter >= 0) particles->DestroyEmitter(sprite.particleFxEmitter);
    DestroyMovies();
    // The ambient channel is let go, not stopped.
    m_pAmbientChannel.reset();
}

bool CMoveInPath_3::Init() { return TemplateGameInit(*this); }

bool CMoveInPath_3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// Serves both the destructor and a new load. The sprite pointers are nulled after the movies go,
// so a second call finds nothing to destroy there.
void CMoveInPath_3::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) {
            GetMovieManager().DestroyMovie(sprite.m_pMovie);
            sprite.m_pMovie = nullptr;
        }
    DestroyGameMovie(m_pSceneMovie);
    DestroyGameMovie(m_pHitMovie);
}

void CMoveInPath_3::PlayOnce(const std::string& name, const char* label) {
    KeepDataSoundPlaying(name, label);
}

void CMoveInPath_3::StopAmbient() {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && m_pAmbientChannel) sounds->Stop(m_pAmbientChannel.get());
}

// ---- cells and images ----

CMoveInPath_3::Cell CMoveInPath_3::StepCell(Cell cell, int direction) {
    // The same numbers serve as tile directions and as kinds of cell action. Any other number,
    // such as the 0 of a tile not yet set, returns the cell unchanged, so that step is spent
    // standing still. Grid edges are not tested here.
    switch (direction) {
        case 1: cell.column += 1; break;
        case 2: cell.row += 1; break;
        case 3: cell.column -= 1; break;
        case 4: cell.row -= 1; break;
        default: break;
    }
    return cell;
}

// Shows state `a` of a sprite, counted from 1. For tiles and the start button the place in the
// image list also depends on "brush", so callers set the brush first. An index outside the list
// changes neither picture nor m_nImage.
void CMoveInPath_3::SetKindImage(TSpriteStates* sprite, int a) {
    if (!sprite) return;
    long long index = a;
    // Two images per direction: brush 3 with state 2 gives 2 + 6 - 2 = 6, the highlighted picture
    // for left.
    if (IsTile(*sprite)) index = static_cast<long long>(a) + 2LL * sprite->brush - 2;
    else if (sprite->mutex == kStartMutex) index = a + (static_cast<long long>(sprite->brush) - 1) * sprite->sequence;
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index < 0 || index >= static_cast<long long>(states.size())) return;
    // Entry 0 is the slot for the picture on show, so real images are numbered from 1 and whatever
    // entry 0 held before is overwritten.
    states[0] = states[static_cast<size_t>(index)];
    // Keeps the state within the block, not the list index, so tests such as "image 3" mean the
    // same for every brush.
    sprite->m_nImage = a;
}

// Finds the cell whose centre lies nearest to the figure, so it gives an answer in the middle of a
// glide too. Equal distances keep the first cell in row order. It is false when there is no figure
// or no centre to compare, and callers then must not use the cell.
bool CMoveInPath_3::FindControlledCell(Cell& cell) const {
    if (!m_pControlledSpt) return false;
    const int width = CountOf(words.width, kMostGridSide), height = CountOf(words.height, kMostGridSide);
    float best = 999999.0f;
    bool compared = false;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            const size_t index = static_cast<size_t>(j + width * i);
            // A list of centres shorter than the grid is allowed; cells without a centre are
            // passed over.
            if (index >= words.points.size()) continue;
            const engVector d = m_pControlledSpt->position - words.points[index];
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            if (distance < best) {
                best = distance;
                cell = {static_cast<float>(j), static_cast<float>(i)};
            }
            compared = true;
        }
    return compared;
}

// Leaves `point` untouched when it returns false, which PrepareNextStep relies on: it fills in the
// figure's position beforehand as the fallback.
bool CMoveInPath_3::GetCellPoint(const Cell& cell, engVector& point) const {
    if (cell.column < 0 || cell.column >= static_cast<float>(words.width) || cell.row < 0 ||
        cell.row >= static_cast<float>(words.height))
        return false;
    // Worked out in double and checked before the cast to size_t. With a width of 4, cell (2, 1)
    // is entry 2 + 4 x 1 = 6.
    const double index = std::trunc(static_cast<double>(cell.column) + static_cast<double>(words.width) * cell.row);
    // Written as !(index >= 0) so that a NaN is refused as well.
    if (!(index >= 0) || index >= static_cast<double>(words.points.size())) return false;
    point = words.points[static_cast<size_t>(index)];
    return true;
}

// ---- set-up ----

void CMoveInPath_3::ReadRules(TSpriteStates& figure) {
    MoveInPath3StripSpaces(figure.neighbors);
    if (!figure.neighbors.empty())
        for (const std::string& entry : MoveInPath3Split(figure.neighbors, '|')) {
            const std::vector<int> v = MoveInPath3Ints(entry, ',');
            // An entry with fewer than four leading numbers is skipped, and the rest of the list
            // is still read. "41,2,3,1" becomes: caught on column 3, row 1 while sprite 41 shows
            // image 2.
            if (v.size() < 4 || m_vCatchRules.size() >= kMostListItems) continue;
            m_vCatchRules.push_back({v[0], v[1], static_cast<float>(v[2]), static_cast<float>(v[3])});
        }
    for (std::string& entry : figure.Animations) {
        MoveInPath3StripSpaces(entry);
        const size_t colon = entry.find(':');
        int kind = 0;
        // A text without a colon, or without a number before it, adds no actions.
        if (colon == std::string::npos || !MoveInPath3Int(entry.substr(0, colon), kind)) continue;
        for (const std::string& piece : MoveInPath3Split(entry.substr(colon + 1), ';')) {
            const std::vector<int> v = MoveInPath3Ints(piece, ',');
            if (v.size() < 2 || m_vCellActions.size() >= kMostListItems) continue;
            // "2:3,1;4,1,35" gives two actions of kind 2: cell (3, 1) with gate 0, which counts at
            // every step, and cell (4, 1) with gate sprite 35.
            m_vCellActions.push_back({kind, static_cast<float>(v[0]), static_cast<float>(v[1]), v.size() == 3 ? v[2] : 0});
        }
    }
}

bool CMoveInPath_3::InitFromDescription(const std::string& fileName) {
    // These point into the sprite list, so they are dropped before the base class loads the
    // description.
    m_pHoverSprite = m_pControlledSpt = m_pCarrier = nullptr;
    DestroyMovies();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent": every sprite stands, and is hit, at its own place.
    ForgetSpriteParents(*this);
    // ReadRules appends, so both lists have to be emptied before the loop below, or a second load
    // would add to the rules of the first.
    m_vCatchRules.clear();
    m_vCellActions.clear();
    // Lets StepSprites ask once more for each sprite's emitter and movie.
    m_vEffectsTried.assign(words.Sprites_Desc_States.size(), 0);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetKindImage(&sprite, 1);
        if (sprite.mutex == kFigureMutex) {
            m_pControlledSpt = &sprite;
            // True means not caught; Render draws the figure red while it is false.
            sprite.accept_good_state = true;
            ReadRules(sprite);
        }
        if (words.CheckButtonNeed && sprite.mutex == kPatrolMutex) {
            // Sends the patrol on its outward leg, from its starting place.
            sprite.paint = 1;
            sprite.position = sprite.m_vStartPosition;
            SetKindImage(&sprite, 1);
        }
    }
    // Target and position must agree while the figure rests, since a step without a move counts as
    // landed when the two are equal.
    if (m_pControlledSpt) m_pControlledSpt->m_vTargetPosition = m_pControlledSpt->position;
    if (!m_pSceneMovie) {
        m_pSceneMovie = MakeGameMovie(words.steam_right_anim);
        if (m_pSceneMovie) m_pSceneMovie->SetPosition(words.steam_position);
    }
    m_iState = kProgramming;
    StampGate();
    return read;
}

// Puts the figure, patrols and step counters back to the start. The program tiles are turned to
// "step" only when that is not 0 and m_bKeepTiles is not set; otherwise their brushes stay and a
// highlighted tile merely goes back to normal.
void CMoveInPath_3::Reset() {
    const int step = static_cast<int>(std::trunc(Finite(words.step)));
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.visible = true;
        if (sprite.mutex == kStepStateMutex) SetSpriteImage(&sprite, 1);
        if (sprite.mutex >= kFirstTileMutex && sprite.mutex <= kLastResetTileMutex) {
            if (!m_bKeepTiles && step != 0) {
                // The brush goes first, because SetKindImage picks the image from it.
                sprite.brush = step;
                SetKindImage(&sprite, 1);
            } else if (sprite.m_nImage == 2) {
                SetKindImage(&sprite, 1);
            }
        }
        if (words.CheckButtonNeed && sprite.mutex == kPatrolMutex) {
            sprite.paint = 1;
            sprite.position = sprite.m_vStartPosition;
            if (sprite.m_vImages[TSpriteStates::kStatesList].size() >= 2) SetSpriteImage(&sprite, 1);
        }
    }
    // The flag holds for one Reset: a failed walk sets it just before the call, and the next Reset
    // from elsewhere is a full one again.
    m_bKeepTiles = false;
    if (TSpriteStates* figure = FindSpriteByMutex(kFigureMutex)) {
        SetKindImage(figure, 1);
        figure->accept_good_state = true;
        SetKindImage(FindSpriteByMutex(kGoalMutex), 1);
    }
    // Moving the target along with the position keeps the figure from gliding off towards the
    // target of the broken walk.
    if (m_pControlledSpt) m_pControlledSpt->position = m_pControlledSpt->m_vTargetPosition = m_pControlledSpt->m_vStartPosition;
    DestroyGameMovie(m_pHitMovie);
    m_pCarrier = nullptr;
    m_iStep = 0;
    m_iState = kProgramming;
    m_fStepTimer = 0.0f;
    m_bLeaving = false;
    m_bAtGoal = false;
}

// Writes the solution into the tiles and lets the normal walk play it, so it returns false with
// the walk still to run. It returns true when no tile has a "need_state" above 0 and there is
// nothing to play.
bool CMoveInPath_3::Skip() {
    // Comes first so that the walk begins at the start position; a later Reset could turn the
    // tiles again and would stop the walk.
    Reset();
    bool any = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsTile(sprite) || sprite.need_state <= 0) continue;
        sprite.brush = sprite.need_state;
        SetKindImage(&sprite, 2);
        any = true;
    }
    if (!any) return true;
    RewindSpriteMovies();
    m_iStep = 0;
    m_iState = kNextStep;
    return false;
}

// ---- the walk ----

void CMoveInPath_3::ApplyStepStates() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kStepStateMutex) continue;
        int g = 0;
        // A sprite whose list is shorter than the walk keeps the last image it was given.
        if (!MoveInPath3StepEntry(sprite.neighbors, m_iStep, g)) continue;
        // Compared before the image is set, so the sound is played only at a real change.
        if (g != sprite.m_nImage) PlayDataSound(sprite.user_sound_place, "pSpt->m_srPlaceSound.c_str()");
        SetSpriteImage(&sprite, g);
    }
}

// Decides whether a cell action works at this step. An entry of 2 in the gate sprite's list turns
// it off: with "1|2|1" it is off at step 1, counted from 0, and on at steps 0 and 2. A gate that
// does not exist, or whose list has ended, leaves it on.
bool CMoveInPath_3::ActionCounts(const CellAction& action) {
    if (action.gate == 0) return true;
    TSpriteStates* gate = GetSpriteById(action.gate);
    int value = 0;
    return !(gate && MoveInPath3StepEntry(gate->neighbors, m_iStep, value) && value == 2);
}

// Sets up step m_iStep: guard images, tile highlight, timer and the figure's target. False means
// the walk is over without a goal, because the tiles have run out or the last step sent the figure
// off the grid. True does not promise a move: a blocked step is spent in place.
bool CMoveInPath_3::PrepareNextStep() {
    // Guard images change at the start of the step, so CheckCaught at its end compares against the
    // images of this same step.
    ApplyStepStates();
    TSpriteStates* tile = GetSpriteById(kFirstTileId + m_iStep);
    if (!m_pControlledSpt || !tile || m_bLeaving) return false;
    SetKindImage(tile, 2);
    // Takes the highlight off the tile before. At step 0 the id is 19, and SetKindImage accepts
    // the null pointer if there is no such sprite.
    SetKindImage(GetSpriteById(kFirstTileId - 1 + m_iStep), 1);
    m_fStepTimer = Finite(words.pause_time);
    const int d = tile->brush;
    // Only left and right choose a picture for the figure; up and down keep the one it has.
    if (d == 3) SetKindImage(m_pControlledSpt, m_bAtGoal ? 5 : 3);
    if (d == 1) SetKindImage(m_pControlledSpt, m_bAtGoal ? 4 : 1);
    Cell cell;
    if (!FindControlledCell(cell)) return true;
    Cell dest = StepCell(cell, d);
    const float width = static_cast<float>(words.width), height = static_cast<float>(words.height);
    // Actions belong to the cell the figure stands on as the step begins, and each pushes the
    // destination on from where the tile put it. From (2, 1), a tile with 1 gives (3, 1) and an
    // action of kind 2 makes that (3, 2), reached in one straight glide.
    for (const CellAction& action : m_vCellActions) {
        if (!(Cell{action.column, action.row} == cell) || !ActionCounts(action)) continue;
        // An action that points over the edge its cell lies on sends the figure off the grid
        // instead of pushing it.
        const bool exit = (action.kind == 2 && cell.row == height - 1) || (action.kind == 3 && cell.column == 0) ||
                          (action.kind == 4 && cell.row == 0) || (action.kind == 1 && cell.column == width - 1);
        if (exit) {
            engVector at = m_pControlledSpt->position;
            GetCellPoint(cell, at);
            if (action.kind == 2) at.y += kOffGrid;
            if (action.kind == 3) at.x -= kOffGrid;
            if (action.kind == 4) at.y -= kOffGrid;
            if (action.kind == 1) at.x += kOffGrid;
            m_pControlledSpt->m_vTargetPosition = at;
            // The glide off the grid still takes its step; the next call sees this flag and
            // returns false, which leads to Reset.
            m_bLeaving = true;
            return true;
        }
        PlayOnce(words.back_translate_1, "m_Description.m_srAnimTranslate1.c_str()");
        dest = StepCell(dest, action.kind);
    }
    if (dest.column < 0 || dest.column > width || dest.row < 0 || dest.row > height) return true;
    // Only the final destination is compared, not a cell that a push passes over. On a match the
    // target stays where the figure stands, so the step passes without a move.
    for (const engVector& blocked : m_pControlledSpt->Points)
        if (blocked.x == dest.column && blocked.y == dest.row) return true;
    engVector point;
    if (GetCellPoint(dest, point)) m_pControlledSpt->m_vTargetPosition = point;
    return true;
}

// Returns false only when the figure is caught. A step ends once its time is up and the figure has
// landed: with a pause of 0.5 seconds and a glide of 0.8, it lasts for the glide.
bool CMoveInPath_3::UpdateStepMove(float dt) {
    m_fStepTimer -= dt;
    if (m_pControlledSpt) PlayOnce(m_pControlledSpt->move_sound, "m_pControlledSpt->m_srMoveSound.c_str()");
    if (m_fStepTimer <= 0.0f) {
        if (!m_pControlledSpt || m_pControlledSpt->position == m_pControlledSpt->m_vTargetPosition) m_iState = kNextStep;
        // Guards are tested at the end of a step, so passing through a guarded cell does not
        // count. When this returns false, Update replaces the kNextStep just set with
        // kFailurePause.
        if (m_iState == kNextStep && CheckCaught()) return false;
    }
    if (!m_pControlledSpt) return true;
    // (D): a glide of no speed would never end the step; the figure lands at once.
    MoveTowardsOrLand(m_pControlledSpt->position, m_pControlledSpt->m_vTargetPosition, words.coeff_swap, dt,
                      "\"coeff_swap\"");
    return true;
}

bool CMoveInPath_3::CheckCaught() {
    Cell cell;
    if (!m_pControlledSpt || !FindControlledCell(cell)) return false;
    for (const CatchRule& rule : m_vCatchRules) {
        TSpriteStates* guard = GetSpriteById(rule.id);
        // Image and cell must both match; a rule that names a sprite that does not exist is passed
        // over.
        if (!guard || guard->m_nImage != rule.state || !(Cell{rule.column, rule.row} == cell)) continue;
        PlayOnce(guard->press_sound, "pSpt->m_srPressSound.c_str()");
        return true;
    }
    return false;
}

bool CMoveInPath_3::CheckGoal() {
    Cell cell;
    const bool found = FindControlledCell(cell);
    // `found` is tested first because it is false when there is no figure, which keeps the pointer
    // from being read.
    const bool onGoal = found && cell.column == m_pControlledSpt->need_position.x && cell.row == m_pControlledSpt->need_position.y;
    if (words.CheckButtonNeed && onGoal) {
        // In patrol mode the list order decides: a goal sprite with the figure's own
        // "need_position" solves at once, while a patrol before it that is not yet caught (image
        // other than 3) refuses the goal, unless "bonus_matrix" holds text.
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (sprite.mutex == kGoalMutex && sprite.need_position == m_pControlledSpt->need_position) return true;
            if (words.bonus_matrix.empty() && sprite.mutex == kPatrolMutex && sprite.m_nImage != 3) return false;
        }
    }
    if (!onGoal) return false;
    m_bAtGoal = true;
    SetKindImage(FindSpriteByMutex(kGoalMutex), 3);
    TSpriteStates* figure = FindSpriteByMutex(kFigureMutex);
    SetKindImage(figure, 2);
    if (figure) PlayOnce(figure->press_sound, "pSptFish->m_srPressSound.c_str()");
    return true;
}

void CMoveInPath_3::MovePatrols() {
    for (TSpriteStates& patrol : words.Sprites_Desc_States) {
        // Image 3 marks a patrol that has already made its catch; it stands still from then on.
        if (patrol.mutex != kPatrolMutex || patrol.m_nImage == 3) continue;
        const float speed = SpeedOf(patrol.speed);
        // "paint" is the leg, 1 out and 2 back. Because of the else, a patrol that reaches an end
        // only turns round in this frame and starts back in the next.
        if (patrol.paint == 1 && !MoveTowards(patrol.position, patrol.need_position, speed)) patrol.paint = 2;
        else if (patrol.paint == 2 && !MoveTowards(patrol.position, patrol.m_vStartPosition, speed)) patrol.paint = 1;
    }
}

TSpriteStates* CMoveInPath_3::FindCollidingPatrol() {
    if (!m_pControlledSpt) return nullptr;
    Sprite* figure = StateImage(*m_pControlledSpt);
    if (!figure) figure = m_pControlledSpt->m_vImages[TSpriteStates::kStatesList].empty()
                              ? nullptr
                              : m_pControlledSpt->m_vImages[TSpriteStates::kStatesList][0];
    for (TSpriteStates& patrol : words.Sprites_Desc_States) {
        // Leaving out patrols with image 3 keeps the one that has just carried the figure from
        // catching it again at once.
        if (patrol.mutex != kPatrolMutex || patrol.m_nImage == 3) continue;
        const std::vector<Sprite*>& images = patrol.m_vImages[TSpriteStates::kStatesList];
        Sprite* own = images.empty() ? nullptr : images[0];
        if (!figure || !own) continue;
        const engVector a = m_pControlledSpt->position, b = patrol.position;
        // Positions mark the hot spot, so it is taken off to get the corner of each picture for
        // the pixel test.
        if (TestSpritesPixelOverlap(figure, a.x - static_cast<float>(figure->hotX), a.y - static_cast<float>(figure->hotY), own,
                                    b.x - static_cast<float>(own->hotX), b.y - static_cast<float>(own->hotY), 0.0f,
                                    kMoveInPath3OverlapThreshold, 0))
            return &patrol;
    }
    return nullptr;
}

bool CMoveInPath_3::FollowCarrierPath() {
    if (!m_pControlledSpt || !m_pCarrier) return false;
    if (!MoveTowardsOrLand(m_pControlledSpt->position, m_pControlledSpt->m_vTargetPosition, words.coeff_swap,
                           FrameTime(), "\"coeff_swap\""))
        return true;
    // A mend: the path is followed by place in the list, not by looking the reached point up in it:
    // a point the path visits twice is passed, never walked back to (found again by its value, it
    // would send the figure round the same stretch for ever).
    const std::vector<engVector>& path = m_pCarrier->Points;
    // Written as + 1 >= size so that an empty path ends at once; size() - 1 would wrap round. With
    // three points the index goes 0, 1, 2, and then 3 >= 3 ends the ride.
    if (m_iCarrierPoint + 1 >= path.size()) return false;
    m_pControlledSpt->m_vTargetPosition = path[++m_iCarrierPoint];
    return true;
}

void CMoveInPath_3::RewindSpriteMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
}

// Starts a catch. One found between steps uses the scene movie's place, one during a glide the hit
// movie's, and only the latter hides the figure and holds up kCatchMovie. If no hit movie can be
// made, the figure stays visible and the ride begins on the next frame.
void CMoveInPath_3::CatchByPatrol(TSpriteStates& patrol, bool hitMovie) {
    SetKindImage(&patrol, 3);
    // A reference to the member, so that a movie made here is kept in it.
    IMoviePlayer*& movie = hitMovie ? m_pHitMovie : m_pSceneMovie;
    if (!movie) {
        movie = MakeGameMovie(patrol.movie);
        const engVector at = hitMovie ? patrol.position + patrol.icon_position : patrol.position;
        if (movie) {
            movie->SetPosition(at);
            if (hitMovie) {
                m_vHitMoviePos = at;
                if (m_pControlledSpt) m_pControlledSpt->visible = false;
            }
        }
    }
    // The first path point becomes the target to match m_iCarrierPoint 0. With an empty path the
    // old target stays, and the figure finishes its last glide before the ride ends.
    if (m_pControlledSpt && !patrol.Points.empty()) m_pControlledSpt->m_vTargetPosition = patrol.Points.front();
    m_iCarrierPoint = 0;
    m_pCarrier = &patrol;
    m_iState = kCatchMovie;
}

// ---- the frame ----

void CMoveInPath_3::StepSprites(float dt) {
    IParticleService* particles = SpriteParticles();
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (m_vEffectsTried.size() != sprites.size()) m_vEffectsTried.assign(sprites.size(), 0);
    for (size_t i = 0; i < sprites.size(); ++i) {
        TSpriteStates& sprite = sprites[i];
        // Marked as tried before the attempt, so a name that makes nothing is not asked for in
        // every frame.
        if (!m_vEffectsTried[i]) {
            m_vEffectsTried[i] = 1;
            if (particles && sprite.particleFxEmitter < 0 && !sprite.particle_fx.empty()) {
                sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
                if (sprite.particleFxEmitter >= 0) {
                    const engVector at = sprite.position + sprite.particle_fx_delta;
                    particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
                    particles->SetEmitterDirectionMode(sprite.particleFxEmitter, Finite(sprite.speed), false);
                    particles->StartEmitter(sprite.particleFxEmitter);
                }
            }
            if (!sprite.m_pMovie && !sprite.particle_fx_highlight.empty()) {
                sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.particle_fx_highlight);
                if (sprite.m_pMovie) {
                    sprite.m_pMovie->SetPosition(sprite.particle_fx_highlight_delta);
                    sprite.m_pMovie->Reset(false);
                }
            }
        }
        for (TSpriteStates& other : sprites)
            if (other.m_pMovie && other.m_pMovie->IsFinished()) other.m_pMovie->Reset(false);
        if (sprite.m_pMovie) sprite.m_pMovie->Update(dt);
        if (particles && sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    }
}

void CMoveInPath_3::Update(float dt) {
    // Under a modal dialog the effects and the hint button keep running, but input, patrols and
    // the walk stand still.
    if (ModalDialogStops()) {
        StepSprites(dt);
        StepHintButton();
        return;
    }
    // Stepped ahead of the input gate, so both movies play on while it is closed.
    if (m_pSceneMovie) m_pSceneMovie->Update(dt);
    if (m_pHitMovie) m_pHitMovie->Update(dt);
    if (!InputGateOpen()) return;
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    TSpriteStates* hovered = PickSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    if (ISoundService* sounds = GetMediaServices().sound;
        sounds && !words.user_sound1.empty() && !(m_pAmbientChannel && sounds->IsPlaying(m_pAmbientChannel.get())))
        m_pAmbientChannel = sounds->Play(words.user_sound1, false, "");
    // Step-state sprites take no hover image because their m_nImage is what CheckCaught compares.
    // The limits here and below leave image 3 alone, which marks a caught patrol or a pressed
    // button.
    if (hovered && hovered->mutex != kStepStateMutex && hovered->m_nImage < 2) SetKindImage(hovered, 2);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < 3 && m_pHoverSprite->mutex != kStepStateMutex)
        SetKindImage(m_pHoverSprite, 1);
    m_pHoverSprite = hovered;
    if (words.CheckButtonNeed) MovePatrols();
    const bool clicked = GetLocationHost().KeyWentDown(kMoveInPath3LeftButton);
    switch (m_iState) {
        case kProgramming: {
            TSpriteStates* start = FindSpriteByMutex(kStartMutex);
            // Brush 2 is the running look. Putting it back here covers each way a walk can end,
            // and also a brush of 2 that came in through LoadState.
            if (start && start->brush == 2) {
                start->brush = 1;
                SetKindImage(start, 1);
            }
            if (hovered && hovered->mutex == kStartMutex && GetLocationHost().KeyHeld(kMoveInPath3LeftButton))
                SetKindImage(hovered, 3);
            if (!clicked || !hovered) break;
            if (IsTile(*hovered)) {
                // With a sequence of 4 the clicks go 1, 2, 3, 4, 1; a tile that has no direction
                // yet goes from 0 to 1.
                hovered->brush = hovered->brush < hovered->sequence ? hovered->brush + 1 : 1;
                SetKindImage(hovered, 2);
                PlayOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            } else if (hovered->mutex == kStartMutex) {
                RewindSpriteMovies();
                m_iStep = 0;
                m_iState = kNextStep;
                PlayOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                hovered->brush = 2;
                SetKindImage(hovered, 1);
            }
            break;
        }
        case kNextStep:
            // The patrol test comes before the goal, so a figure touched on its goal cell is
            // carried off, not counted as solved.
            if (words.CheckButtonNeed)
                if (TSpriteStates* patrol = FindCollidingPatrol()) {
                    CatchByPatrol(*patrol, false);
                    return;
                }
            // Tested before the next tile is read, so a program whose last tile ends on the goal
            // is solved, and so is one that still has tiles left there.
            if (CheckGoal()) {
                m_iState = kSolved;
            } else if (PrepareNextStep()) {
                // Counted up only after PrepareNextStep, which uses the old value for the tile's
                // id and for the step-state lists.
                ++m_iStep;
                m_iState = kWalking;
            } else {
                if (m_pControlledSpt) PlayOnce(m_pControlledSpt->user_sound1, "m_pControlledSpt->m_srUserSound1.c_str()");
                m_bKeepTiles = true;
                Reset();
            }
            break;
        case kWalking:
            if (!UpdateStepMove(dt)) {
                // The timer counts down during a step but up during the pause, so it starts again
                // from zero.
                m_fStepTimer = 0.0f;
                if (TSpriteStates* figure = FindSpriteByMutex(kFigureMutex)) {
                    // Turns the figure red in Render until Reset sets it back.
                    figure->accept_good_state = false;
                    PlayOnce(figure->user_sound1, "pSptFish->m_srUserSound1.c_str()");
                }
                m_iState = kFailurePause;
            } else if (TSpriteStates* patrol = words.CheckButtonNeed ? FindCollidingPatrol() : nullptr) {
                CatchByPatrol(*patrol, true);
                return;
            } else if (clicked && hovered && (hovered->mutex == kStartMutex || hovered->mutex == kStopMutex)) {
                SetKindImage(hovered, 3);
                m_iState = kFailurePause;
            }
            break;
        case kCarried:
            if (FollowCarrierPath()) break;
            // There is no Reset here: the figure stays where the path ended and the next walk
            // starts from that place, with the brushes kept and the patrol still marked as caught.
            m_iState = kProgramming;
            for (TSpriteStates& sprite : words.Sprites_Desc_States) {
                if (sprite.mutex == kStepStateMutex) SetSpriteImage(&sprite, 1);
                if (sprite.mutex >= kFirstTileMutex && sprite.mutex <= kLastResetTileMutex) SetKindImage(&sprite, 1);
            }
            break;
        case kCatchMovie:
            if (!m_pHitMovie) {
                m_iState = kCarried;
            } else if (m_pHitMovie->IsFinished()) {
                // CatchByPatrol hid the figure for the length of the hit movie.
                if (m_pControlledSpt) m_pControlledSpt->visible = true;
                DestroyGameMovie(m_pHitMovie);
                m_iState = kCarried;
            }
            break;
        case kFailurePause:
            m_fStepTimer += dt;
            if (m_fStepTimer > words.pause_time) {
                m_bKeepTiles = true;
                Reset();
            }
            break;
        case kSolved:
            // Comes after the restart of the ambient sound above, so a sound started earlier in
            // this same frame is stopped too.
            StopAmbient();
            completeFlag = true;
            break;
        default: break;
    }
    StepSprites(dt);
    StepHintButton();
}

// ---- drawing ----

void CMoveInPath_3::Render() {
    const uint32_t white = DrawColour();
    // Keeps the alpha of the draw colour so that the red figure fades with the rest: 0x80FFFFFF
    // gives 0x80FF2222.
    const uint32_t red = (white & 0xFF000000u) | kMoveInPath3Red;
    const bool caught = m_pControlledSpt && !m_pControlledSpt->accept_good_state;
    IParticleService* particles = SpriteParticles();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const uint32_t colour = sprite.mutex == kFigureMutex && caught ? red : white;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && images[0] && sprite.visible) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        if (particles && sprite.particleFxEmitter >= 0) particles->RenderEmitterCapped(sprite.particleFxEmitter, static_cast<uint8_t>(white >> 24));
        // The movie is left out while the tiles are being set, and also while its sprite shows
        // image 2.
        if (sprite.m_pMovie && !sprite.m_pMovie->IsFinished() && sprite.m_nImage != 2 && m_iState != kProgramming) {
            sprite.m_pMovie->SetAlpha(static_cast<uint8_t>(white >> 24));
            sprite.m_pMovie->RenderAt(sprite.particle_fx_highlight_delta, nullptr);
        }
    }
    // Drawn after the whole sprite list, so these two lie on top of it, the hit movie above the
    // scene movie.
    for (IMoviePlayer* movie : {m_pSceneMovie, m_pHitMovie}) {
        if (!movie) continue;
        movie->SetAlpha(static_cast<uint8_t>(white >> 24));
        movie->RenderAt(movie == m_pHitMovie ? m_vHitMoviePos : words.steam_position, nullptr);
    }
}

// ---- state ----

std::optional<std::string> CMoveInPath_3::SaveState() {
    // Update starts the sound again when it next runs past the input gate.
    StopAmbient();
    return SaveSpriteBrushes(words.Sprites_Desc_States);
}

bool CMoveInPath_3::LoadState(const char* text) {
    return LoadSpriteInts(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, int value) {
        // The brush has to be in place before SetKindImage, which works out the image of a tile or
        // the start button from it.
        sprite.brush = value;
        SetKindImage(&sprite, 1);
    });
}

/*
 * Runs a puzzle in which a click sends an element from its cell to a free neighbouring one. Cells
 * and elements share one sprite list, and an element belongs to the cell whose position equals its
 * own exactly, so code that moves an element must leave it precisely on a cell.
 * InitFromDescription fills the list and must come before play. Update then finds the sprite under
 * the pointer, sets the looks and runs one step by m_nState: StepIdle starts a move, StepMove
 * carries it to Arrive, and StepChain may shift a ring of cells before CheckSolved decides again.
 */
#include "minigames/set_k/MotionElement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/ParamLookup.h"
#include "data/ParamRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/TextBox.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr float kMotionElementPi = 3.1415927f;

// The cells a "need_states" text accepts, as SplitToInts reads it (at most 4096).
std::vector<int> MotionElementWantedCells(const std::string& text) {
    std::vector<int> cells;
    SplitToInts(cells, text, "|");
    if (cells.size() > SetTemplateGame::kMostListItems) cells.resize(SetTemplateGame::kMostListItems);
    return cells;
}

// The ids of a "neighbors" text: every piece between the bars that is not empty, read as atoi reads
// it (at most 4096).
std::vector<int> MotionElementNeighbourIds(const std::string& text) {
    std::vector<int> ids;
    // The end of the text counts as a last bar, so the final piece is read too. "3||7" gives 3 and
    // 7: the empty piece between the bars is passed over, and from then reaches 5, past the size
    // of 4, which ends the loop.
    size_t from = 0;
    while (from <= text.size() && ids.size() < SetTemplateGame::kMostListItems) {
        const size_t bar = std::min(text.find('|', from), text.size());
        if (bar > from) ids.push_back(std::atoi(text.substr(from, bar - from).c_str()));
        from = bar + 1;
    }
    return ids;
}

// Elements of mutex 778 pass this test, so they count towards the solution although Highlight
// leaves their looks alone.
bool MotionElementCounted(const TSpriteStates& sprite) {
    return sprite.mutex != CMotionElement::kCell && sprite.mutex != CMotionElement::kIndicator &&
           sprite.mutex != CMotionElement::kFree;
}

// Whether the element stands on a cell it belongs to: its "need_states" list when given, else
// "need_state".
bool MotionElementPlaced(const TSpriteStates& sprite) {
    // A list that is given but yields no cell makes this false, while CheckSolved leaves such an
    // element out of its count.
    if (!sprite.need_states.empty()) {
        const std::vector<int> cells = MotionElementWantedCells(sprite.need_states);
        return std::find(cells.begin(), cells.end(), sprite.first_state) != cells.end();
    }
    return sprite.first_state == sprite.need_state;
}

// A cell id from a chain point's x, truncated; a value that is no whole number in range names none.
int MotionElementCellId(float x) {
    // The range is tested before the cast because converting a float that does not fit an int is
    // undefined. Within the range the fraction is dropped, so 5.9 names cell 5.
    if (!std::isfinite(x) || std::fabs(x) > 2.0e9f) return INT_MIN;
    return static_cast<int>(x);
}
}  // namespace

CMotionElement::CMotionElement() = default;

CMotionElement::~CMotionElement() {
    // Both loops would play on after the game is gone unless they are stopped through their
    // handles here.
    StopMoveLoop();
    if (ISoundService* sounds = GetMediaServices().sound; sounds && m_AmbientSound) sounds->Stop(m_AmbientSound.get());
    m_AmbientSound = nullptr;
    m_vLabels.clear();
    if (m_pSceneMovie) GetMovieManager().DestroyMovie(m_pSceneMovie);
    SetHintButtonState(0);
}

bool CMotionElement::Init() { return TemplateGameInit(*this); }

bool CMotionElement::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The comparison has no tolerance: a point slightly off a cell finds nothing. Where two cells
// share a place, the earlier one in the list wins.
TSpriteStates* CMotionElement::CellAt(const engVector& at) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kCell && sprite.position == at) return &sprite;
    return nullptr;
}

// Derives an element's cell id from where it stands, which is why saved states need only
// positions. With angles, all sprites that are not cells take id and angle; without, only the
// counted ones take the id. A sprite off the cells keeps the id it had.
void CMotionElement::ReadCellsUnderElements(bool withAngles) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kCell || (!withAngles && !MotionElementCounted(sprite))) continue;
        if (TSpriteStates* cell = CellAt(sprite.position)) {
            sprite.first_state = cell->first_state;
            if (withAngles) sprite.m_fAngle = cell->m_fAngle;
        }
    }
}

bool CMotionElement::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Labels, chain, moving sprite and hovered sprite all point into the sprite list that has just
    // been read, so the old pointers are dropped before anything can follow them.
    m_vLabels.clear();
    m_SpriteMotion = m_pHoverSprite = nullptr;
    m_nState = kIdle;
    m_vChain.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.neighbors.empty()) sprite.m_vNeighbourIds = MotionElementNeighbourIds(sprite.neighbors);
        // Angles are given in degrees and kept in radians: a first_angle of 90 becomes about
        // 1.571.
        sprite.m_fAngle = static_cast<float>(sprite.first_angle) * kMotionElementPi / 180.0f;
    }
    // A description may be read again on the same object, so the earlier movie is given back
    // before its pointer is replaced.
    if (m_pSceneMovie) GetMovieManager().DestroyMovie(m_pSceneMovie);
    m_pSceneMovie = words.fire_anim.empty() ? nullptr : GetMovieManager().CreateMovie(words.fire_anim);
    if (m_pSceneMovie) {
        m_pSceneMovie->Reset(false);
        m_pSceneMovie->Update(0.0f);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kCell || sprite.drop_spt.empty()) continue;
        auto label = std::make_unique<CTextBox>();
        label->SetStyle(words.iterations_matrix);
        label->SetFont(words.gun_anim);
        // Only right and bottom are set, from the width and height in the data; layout box and
        // drawing box get the same size.
        label->layoutBounds.right = label->bounds.right = static_cast<int>(Finite(sprite.particle_fx_delta.x));
        label->layoutBounds.bottom = label->bounds.bottom = static_cast<int>(Finite(sprite.particle_fx_delta.y));
        // mend: the label stands at the field origin plus the element's place and "icon_position".
        // As written it stands at the place and "icon_position" alone while the element is drawn at
        // the origin plus its place: in a field of an origin every label would stand away from its
        // element by that origin.
        const engVector at = m_vFieldOrigin + sprite.position + sprite.icon_position;
        label->SetPosition(Finite(at.x), Finite(at.y));
        label->SetText(GetLocalization().GetText(sprite.drop_spt.c_str()));
        label->SetRotation(Finite(sprite.min_height) * kMotionElementPi / 180.0f);
        const float scale = Finite(sprite.max_height);
        // A scale of 0 is what absent data gives and would make the label vanish, so it is taken
        // as full size.
        label->SetScale(scale == 0.0f ? 1.0f : scale);
        // The label keeps the address of its sprite, so the sprite list must not grow or be
        // reordered while labels exist.
        m_vLabels.emplace_back(std::move(label), &sprite);
    }
    // This has to follow the loop that converts the angles, because elements copy the finished
    // m_fAngle of their cell. An element on a cell of 90 degrees starts at 90 degrees whatever its
    // own first_angle says.
    ReadCellsUnderElements(true);
    StampGate();
    return read;
}

// The neighbours are those of the cell under the element, found by position, so an element off the
// cells has none. Links go one way: cell 1 listing 2 lets an element go from 1 to 2, but the way
// back needs 1 in the list of cell 2.
bool CMotionElement::IsNeighbourCell(const TSpriteStates* element, int cellId) const {
    if (!element) return false;
    for (const TSpriteStates& cell : words.Sprites_Desc_States) {
        if (cell.mutex != kCell || cell.position != element->position) continue;
        if (std::find(cell.m_vNeighbourIds.begin(), cell.m_vNeighbourIds.end(), cellId) != cell.m_vNeighbourIds.end())
            return true;
    }
    return false;
}

// Occupation is judged by position, not by first_state. Indicators and elements of mutex 1000 do
// not block a cell; those of mutex 778 do. Null or a sprite that is no cell gives false.
bool CMotionElement::IsCellFree(const TSpriteStates* cell) const {
    if (!cell || cell->mutex != kCell) return false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kCell && sprite.mutex != kIndicator && sprite.mutex != kFree &&
            sprite.position == cell->position)
            return false;
    return true;
}

// Gives the sprite standing on the cell, or the cell itself when nothing stands there, or null
// when no cell has the id. PrepareChain relies on getting the empty cell, since a gap is a link of
// the chain too.
TSpriteStates* CMotionElement::FindCellOccupant(int cellId) {
    TSpriteStates* last = nullptr;
    for (TSpriteStates& cell : words.Sprites_Desc_States) {
        if (cell.mutex != kCell || cell.first_state != cellId) continue;
        last = &cell;
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (&sprite != &cell && sprite.mutex != 0 && sprite.position == cell.position) return &sprite;
    }
    return last;
}

// More than a test: it also refreshes the indicators, the stored count and the sound for a newly
// placed element. With no counted element at all the result is true.
bool CMotionElement::CheckSolved() {
    int count = 0;
    bool all = true;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!MotionElementCounted(sprite)) continue;
        if (!sprite.need_states.empty()) {
            const std::vector<int> cells = MotionElementWantedCells(sprite.need_states);
            // A list without a single id neither counts as placed nor holds back the solution.
            if (cells.empty()) continue;
            if (std::find(cells.begin(), cells.end(), sprite.first_state) != cells.end()) ++count;
            else all = false;
        } else if (sprite.first_state == sprite.need_state) {
            ++count;
        } else {
            all = false;
        }
    }
    for (TSpriteStates& indicator : words.Sprites_Desc_States) {
        std::vector<Sprite*>& images = indicator.m_vImages[TSpriteStates::kStatesList];
        if (indicator.mutex != kIndicator || images.size() <= static_cast<size_t>(count) + 3) continue;
        // Slot 0 holds the picture that DrawSprite shows. With two elements placed, the picture of
        // slot 5 is copied there, which needs at least six images; an indicator with fewer keeps
        // its last picture.
        images[0] = images[static_cast<size_t>(count) + 3];
        // A value other than kImageNormal keeps the reset loop in Update from putting the plain
        // picture back over the number.
        indicator.m_nImage = 3;
    }
    // The sound goes with a rise only, not with an element leaving its place. The stored count
    // begins at 0, so elements placed from the start are a rise at the first check.
    if (count > m_nCorrectCount) KeepDataSoundPlaying(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
    m_nCorrectCount = count;
    return all;
}

void CMotionElement::StopMoveLoop() {
    if (ISoundService* sounds = GetMediaServices().sound; sounds && m_MoveLoopSound) sounds->Stop(m_MoveLoopSound.get());
    // StepIdle starts the loop only while this handle is empty, so without clearing it the next
    // move would be silent.
    m_MoveLoopSound = nullptr;
}

bool CMotionElement::MoveOn(engVector& position, const engVector& target, float speed, float dt) {
    if (SpeedOf(speed) == 0.0f) {
        // mend: an element of no "speed" (0 or below) ends its move at once - as written it would
        // stand still or move away for ever, and the game takes no click until it arrives.
        NoteBadData("an element without \"speed\" ends its move at once");
        position = target;
        return false;
    }
    // True while the element is still on its way, false once it has arrived; StepMove and
    // StepChain both end on the false.
    return MoveTowards(position, target, SpeedOf(speed), &dt);
}

// Shows which elements are placed on three kinds of sprite: the element, the sprite whose id is
// its mutex, and the sprites whose first_state is its need_state, among them the target cell. When
// several elements reach the same sprite, the last in the list decides.
void CMotionElement::Highlight() {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& p : sprites) {
        if (p.mutex == kCell || p.mutex == kIndicator || p.mutex == kCountedOnly) continue;
        const int k = p.mutex != kFree && MotionElementPlaced(p) ? kImagePlaced : kImageNormal;
        TSpriteStates* linked = GetSpriteById(p.mutex);
        if (linked && linked->mutex != kIndicator) SetSpriteImage(linked, k);
        // The sprite hovered in the last frame keeps its hover look; otherwise it would be
        // overwritten here, and Update sets that look only when the pointer enters.
        if (&p == m_pHoverSprite) continue;
        for (TSpriteStates& q : sprites)
            if (&q != &p && &q != m_pHoverSprite && q.first_state == p.need_state) SetSpriteImage(&q, k);
        SetSpriteImage(&p, k);
    }
}

void CMotionElement::Update(float dt) {
    ISoundService* sounds = GetMediaServices().sound;
    // Started here and not at set-up, so it is tried again each frame until a sound service and a
    // channel are there. The handle keeps it from starting twice.
    if (!m_AmbientSound && !words.user_sound2.empty() && sounds) m_AmbientSound = sounds->Play(words.user_sound2, true, "");
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    if (m_pSceneMovie) {
        // Restarting a finished movie makes it loop for as long as the game is updated.
        if (m_pSceneMovie->IsFinished()) m_pSceneMovie->Reset(false);
        else m_pSceneMovie->Update(dt);
    }
    LocationHost& host = GetLocationHost();
    const bool clicked = host.KeyWentDown(CFieldMiniGame::kLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.m_vImages[TSpriteStates::kStatesList].empty() && sprite.m_nImage == kImageNormal)
            SetSpriteImage(&sprite, kImageNormal);
    TSpriteStates* spriteTest = FindNestedSpriteAt(pointer);
    SetCursorFromSprite(spriteTest);
    // Has to run before the hover test, which reads the image number set here to choose between
    // the plain and the placed hover look, and before m_pHoverSprite changes, since it skips the
    // sprite hovered so far.
    Highlight();
    // Comparing with the last hovered sprite lets sound and look change once on entry, not in each
    // frame the pointer rests there. Image 3, the selected look, matches neither branch below and
    // stays.
    if (spriteTest && spriteTest->mutex != 0 && spriteTest != m_pHoverSprite) {
        if (spriteTest->m_nImage <= kImageHover) {
            PlayDataSound(spriteTest->user_sound_place, "SpriteTest->m_srPlaceSound.c_str()");
            SetSpriteImage(spriteTest, kImageHover);
        }
        if (spriteTest->m_nImage >= kImagePlaced) {
            PlayDataSound(spriteTest->user_sound_place, "SpriteTest->m_srPlaceSound.c_str()");
            SetSpriteImage(spriteTest, kImagePlacedHover);
        }
    }
    m_pHoverSprite = spriteTest;
    switch (m_nState) {
        case kIdle: StepIdle(spriteTest, clicked); break;
        case kMoving: StepMove(dt); break;
        case kChainStep: StepChain(dt); break;
        case kSolved:
            // The flag is raised together with the sound, so the winning sound is asked for once
            // although this state is stepped each frame.
            if (!completeFlag) {
                completeFlag = true;
                KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            }
            break;
        default: break;
    }
    StepHintButton();
}

// Checks the solution, picks the element from the click or from the demonstration, looks for a
// free neighbouring cell and prepares the move. It moves nothing itself; StepMove takes over in
// the next update.
void CMotionElement::StepIdle(TSpriteStates* spriteTest, bool clicked) {
    m_nState = CheckSolved() ? kSolved : kIdle;
    const bool solved = m_nState == kSolved;
    TSpriteStates* element = nullptr;
    if (m_bAutoSolve) {
        // (E): a demonstration that stops short of the solution would leave the skip waiting for ever.
        if (m_nAutoStep >= words.ints.size()) {
            if (!solved) SolveForMissingData("the demonstration ran out of moves before the puzzle was solved");
            return;
        }
        // A demonstration lists elements by mutex and gives no destination: the cell is found by
        // the same search as for a click, so the list works only from the starting layout.
        element = FindSpriteByMutex(words.ints[m_nAutoStep]);
        if (!element || element->mutex == kCell) {
            if (!solved) SolveForMissingData("a demonstration move names no element");
            return;
        }
    } else {
        if (!clicked) return;
        element = spriteTest;
    }
    // A click on empty ground or on a cell ends here, before the present selection is touched.
    if (!element || element->mutex == kCell) return;
    // An element that had nowhere to go stays selected in m_SpriteMotion, so its look is put back
    // when another one is chosen.
    if (m_SpriteMotion) SetSpriteImage(m_SpriteMotion, kImageNormal);
    m_SpriteMotion = element;
    SetSpriteImage(element, kImageMoving);
    TSpriteStates* destination = nullptr;
    // The order of the sprite list decides, not the order in "neighbors". With cells 2 and 4 both
    // free and a list of "4|2", the element goes to 2 if cell 2 comes first in the description.
    for (TSpriteStates& cell : words.Sprites_Desc_States)
        if (IsCellFree(&cell) && IsNeighbourCell(element, cell.first_state)) {
            destination = &cell;
            break;
        }
    if (!destination) {
        if (m_bAutoSolve && !solved) SolveForMissingData("a demonstration move has no free cell to go to");
        return;
    }
    PlayDataSound(element->user_sound1, "m_SpriteMotion->m_srUserSound1.c_str()");
    ISoundService* sounds = GetMediaServices().sound;
    if (!m_MoveLoopSound && !words.user_sound1.empty() && sounds) m_MoveLoopSound = sounds->Play(words.user_sound1, true, "");
    m_fCurveTime = 0.0f;
    m_vCurvePoints = {element->position};
    // Both ids are taken before first_state is overwritten below. The smaller goes first, so moves
    // from 2 to 5 and from 5 to 2 both look up "From2to5".
    const int from = element->first_state, to = destination->first_state;
    char name[48];
    std::snprintf(name, sizeof name, "From%dto%d", std::min(from, to), std::max(from, to));
    if (const TParam* group = FindParamGroupPtr(words.params, name))
        for (size_t i = 0; i < group->points.size() && m_vCurvePoints.size() < kMostListItems; ++i)
            m_vCurvePoints.push_back(group->points[i]);
    // The destination is added after the limited inner points, so the curve ends on the cell even
    // when the group is cut short or missing.
    m_vCurvePoints.push_back(destination->position);
    m_nState = kMoving;
    element->m_vTargetPosition = destination->position;
    // The element carries the id of its new cell from the start of the move, while its position is
    // still travelling. Looks based on first_state therefore change before it arrives.
    element->first_state = destination->first_state;
    element->m_fTargetAngle = destination->m_fAngle;
}

// Moves and turns the element side by side and calls Arrive only when both are finished, so a
// short move may wait for a long turn.
void CMotionElement::StepMove(float dt) {
    if (!m_SpriteMotion) return;
    TSpriteStates& element = *m_SpriteMotion;
    bool arrived = false;
    if (words.back_translate_5.empty()) {
        arrived = !MoveOn(element.position, element.m_vTargetPosition, element.speed, dt);
    } else if (SpeedOf(element.speed) == 0.0f) {
        // mend: as in MoveOn - as written the curve's time would never pass 1 and the move never end.
        NoteBadData("an element without \"speed\" ends its move at once");
        arrived = true;
    } else if (m_fCurveTime <= 1.0f) {
        element.position = EvaluateBezier(m_vCurvePoints, &m_fCurveTime);
        // The curve advances by call and not by dt: at speed 2 it gains 0.02 a step and needs
        // about 50 steps, whatever the distance.
        m_fCurveTime += SpeedOf(element.speed) / 100.0f;
    } else {
        arrived = true;
    }
    bool turned = true;
    // mend: an element of no speed is turned at once - as written its turn would stand still or run
    // round and round, and the move waits for the turn.
    if (SpeedOf(element.speed) == 0.0f) element.m_fAngle = element.m_fTargetAngle;
    else turned = !ApproachAngle(element.m_fAngle, element.m_fTargetAngle, SpeedOf(element.speed) * 5.0f);
    if (arrived && turned) Arrive(element);
}

void CMotionElement::Arrive(TSpriteStates& element) {
    if (element.first_state == element.need_state)
        KeepDataSoundPlaying(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    else
        KeepDataSoundPlaying(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    StopMoveLoop();
    // The last step of a curve may stop a little short. Setting the exact place lets the position
    // comparisons in IsCellFree and CellAt find the element on its cell again.
    element.position = element.m_vTargetPosition;
    SetSpriteImage(&element, kImageNormal);
    m_nState = CheckSolved() ? kSolved : kIdle;
    m_SpriteMotion = nullptr;
    // Counted on arrival, so the next demonstration move waits until this one has ended.
    if (m_bAutoSolve) ++m_nAutoStep;
    if (!words.points.empty()) {
        PrepareChain();
        // The chain overrides even a solved state, because it may carry elements off their places;
        // StepChain checks again once it has stopped.
        m_nState = kChainStep;
    }
}

// Gives each link the place of the next and the last link the place of the first. With A on cell
// 1, cell 2 empty and B on cell 3, A goes to 2 and B to 1, while cell 2 keeps its place and id.
void CMotionElement::PrepareChain() {
    m_vChain.clear();
    for (const engVector& point : words.points)
        if (TSpriteStates* entry = FindCellOccupant(MotionElementCellId(point.x))) m_vChain.push_back(entry);
    if (m_vChain.empty()) return;
    // Id and place of the first link are saved now, since the loop overwrites its id before the
    // last link needs it.
    const int first = m_vChain.front()->first_state;
    const engVector firstAt = m_vChain.front()->position;
    for (size_t i = 0; i + 1 < m_vChain.size(); ++i) {
        m_vChain[i]->m_vTargetPosition = m_vChain[i + 1]->position;
        // Going front to back reads the next link's id before that link is changed itself.
        if (m_vChain[i]->mutex != 0) m_vChain[i]->first_state = m_vChain[i + 1]->first_state;
    }
    TSpriteStates* last = m_vChain.back();
    last->m_vTargetPosition = firstAt;
    if (last->mutex != 0) last->first_state = first;
}

// Links may arrive at different times; the step ends when none is moving. An empty chain ends at
// the first call, which leads back to idle or solved.
void CMotionElement::StepChain(float dt) {
    bool moving = false;
    for (TSpriteStates* entry : m_vChain)
        if (entry->mutex != 0 && MoveOn(entry->position, entry->m_vTargetPosition, entry->speed, dt)) moving = true;
    if (!moving) {
        m_vChain.clear();
        m_nState = CheckSolved() ? kSolved : kIdle;
    }
}

void CMotionElement::DrawSprite(const TSpriteStates& sprite, uint32_t colour) const {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (images.empty() || !images[0]) return;
    const engVector at = sprite.position + m_vFieldOrigin;
    RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
}

// Labels are matched by the address of their sprite; a sprite without a label draws nothing.
void CMotionElement::DrawLabelsOf(const TSpriteStates& sprite) const {
    for (const auto& [label, element] : m_vLabels)
        if (element == &sprite) label->Render();
}

void CMotionElement::Render() {
    const uint32_t colour = DrawColour();
    if (words.blink_mg_objects_particle && m_pSceneMovie && !m_pSceneMovie->IsFinished())
        m_pSceneMovie->RenderAt(words.fire_position, nullptr);
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (!words.back_counter_check_spt4.empty() && (m_nState == kChainStep || m_nState == kMoving)) {
        // Two passes, cells first, keep a travelling element from passing beneath a cell that
        // comes later in the list. Labels are left out for the time of the move.
        for (const bool cells : {true, false})
            for (const TSpriteStates& sprite : sprites)
                if (!sprite.render_up && (sprite.mutex == kCell) == cells) DrawSprite(sprite, colour);
        return;
    }
    for (const TSpriteStates& sprite : sprites) {
        if (sprite.render_up) continue;
        DrawSprite(sprite, colour);
        if (sprite.m_nImage == kImagePlaced ||
            (words.back_counter_check_spt4.empty() && !words.back_translate_5.empty()))
            DrawLabelsOf(sprite);
    }
}

void CMotionElement::RenderInterface() {
    CFindObject::RenderInterface();
    if (IsGameFieldShown(this)) {
        const uint32_t colour = DrawColour();
        for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
            // Takes just the sprites that Render leaves out, so a sprite is drawn in one of the
            // two passes.
            if (!sprite.render_up) continue;
            DrawSprite(sprite, colour);
            if (sprite.m_nImage == kImagePlaced || !words.back_translate_5.empty()) DrawLabelsOf(sprite);
        }
    }
    if (!words.blink_mg_objects_particle && m_pSceneMovie && !m_pSceneMovie->IsFinished())
        m_pSceneMovie->RenderAt(words.fire_position, nullptr);
}

void CMotionElement::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    // Positions are put back first, because the ids and angles are read from the cells the
    // elements now stand on.
    ReadCellsUnderElements(true);
    StopMoveLoop();
    m_nAutoStep = 0;
    m_bAutoSolve = false;
    m_vChain.clear();
    m_SpriteMotion = nullptr;
    m_nState = kIdle;
}

bool CMotionElement::Skip() {
    if (!words.show_skip) return true;
    // The demonstration is written for the starting layout, so the board is put back first. Reset
    // also clears m_bAutoSolve, which is why the flag is set after it.
    Reset();
    m_bAutoSolve = true;
    return false;
}

std::optional<std::string> CMotionElement::SaveState() {
    // A place between two cells would match no cell on loading and leave the element without
    // neighbours, so a move under way is saved as finished. The live element jumps there too.
    if (m_nState == kMoving && m_SpriteMotion) m_SpriteMotion->position = m_SpriteMotion->m_vTargetPosition;
    if (m_nState == kChainStep)
        for (TSpriteStates* entry : m_vChain) entry->position = entry->m_vTargetPosition;
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CMotionElement::LoadState(const char* text) {
    const bool read = LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States);
    // The text holds positions only, so the cell ids are derived again from them; the angles stay
    // as they are.
    ReadCellsUnderElements(false);
    return read;
}

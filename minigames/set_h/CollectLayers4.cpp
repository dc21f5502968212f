/*
 * Plays a grid puzzle layer by layer: a click on a button gives the pieces of one row or column a
 * target cell, the following frames slide them there, and the layer is judged once they have
 * arrived. Control runs through m_iState, from kWaiting to kSliding and then back, or on to
 * kSolved. The layer lists hold pointers into words.Sprites_Desc_States, so that vector must not
 * be resized while they are in use. Start and target cells are columns and rows; CellPosition
 * turns them into field coordinates and needs the grid that SetUpLayer finds.
 */
#include "minigames/set_h/CollectLayers4.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/bases/Tag2.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kCollectLayers4Root = "Serialize";

// A number of the data or of a saved text as a whole cell or layer number: cut toward zero, no
// finite number within +-1e7 reading as 0.
int CollectLayers4Whole(float value) { return static_cast<int>(SetTemplateGame::Finite(value)); }

// Unlike Finite, which replaces a bad number, this lets LoadState skip it, so the sprite keeps the
// place or angle it already has. NaN fails through isfinite.
bool CollectLayers4Usable(float value) { return std::isfinite(value) && std::fabs(value) <= SetTemplateGame::kLargestNumber; }

// Only the first picture of the list is drawn; an empty list or a null first entry draws nothing.
void CollectLayers4Draw(const TSpriteStates& sprite, const engVector& at, uint32_t colour) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    if (!states.empty() && states[0])
        RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
}
}  // namespace

CCollectLayers4::~CCollectLayers4() { DestroyMovies(); }

bool CCollectLayers4::Init() { return TemplateGameInit(*this); }

bool CCollectLayers4::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The pointer is cleared with the player, so a second call finds nothing left to destroy and the
// set-up sees that a new player is needed.
void CCollectLayers4::DestroyMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie) {
            GetMovieManager().DestroyMovie(sprite.m_pMovie);
            sprite.m_pMovie = nullptr;
        }
}

// ---- set-up ----

bool CCollectLayers4::InitFromDescription(const std::string& fileName) {
    // A new description brings a new sprite list: the players of the last one go first.
    if (!fileName.empty()) DestroyMovies();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The lists point at sprites the read may have replaced, and CheckLayer erases finished
    // layers, so they are built again from nothing.
    m_Layers.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        if (sprite.sequence != 0) m_Layers[sprite.sequence].push_back(&sprite);
        // A player kept through a reset is used again. Creating a second one would overwrite the
        // only pointer DestroyMovies has to the first.
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = GetMovieManager().CreateMovie(sprite.movie);
    }
    // The map is sorted, so play starts at the smallest number: with layers 5, 2 and 3 that is 2.
    // SetUpLayer reads the number and therefore comes after.
    if (!m_Layers.empty()) m_iCurrentLayer = m_Layers.begin()->first;
    SetUpLayer();
    StampGate();
    return read;
}

// Null when the current number has no list, as after the last layer was erased or when a saved
// number fits no layer.
const std::vector<TSpriteStates*>* CCollectLayers4::CurrentLayer() const {
    const auto found = m_Layers.find(m_iCurrentLayer);
    return found == m_Layers.end() ? nullptr : &found->second;
}

// Column and row are cut to whole numbers before the multiplication, so one cell yields the same
// floats at each call, which the == tests in StartShift rely on. With the grid at (100, 50) and
// cells of 60 by 40, cell (2, 1) lies at (220, 90).
engVector CCollectLayers4::CellPosition(float column, float row) const {
    if (!m_pGridSprite) return {};
    const engVector grid = AbsolutePosition(words.Sprites_Desc_States, *m_pGridSprite);
    return grid + engVector{static_cast<float>(CollectLayers4Whole(column)) * Finite(m_pGridSprite->rect.x2),
                            static_cast<float>(CollectLayers4Whole(row)) * Finite(m_pGridSprite->rect.y2)};
}

void CCollectLayers4::SetUpLayer() {
    m_pGridSprite = nullptr;
    const std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return;
    for (TSpriteStates* sprite : *layer)
        if (sprite->mutex == kGridMutex) {
            m_pGridSprite = sprite;
            break;
        }
    // For a piece m_vStartPosition is a column and a row. The grid must be known by now, as
    // CellPosition would otherwise send each piece to (0, 0).
    for (TSpriteStates* sprite : *layer)
        if (IsPiece(sprite)) sprite->position = CellPosition(sprite->m_vStartPosition.x, sprite->m_vStartPosition.y);
}

void CCollectLayers4::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        // This leaves a piece with its cell numbers as its place until SetUpLayer converts them
        // for the layer in play.
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
    }
    m_iState = kWaiting;
    m_pHoverSprite = m_pPressSprite = m_pGridSprite = nullptr;
    // The empty name keeps the movie players but builds the lists again, which brings back the
    // layers that were finished and returns play to the lowest.
    InitFromDescription("");
}

// ---- the rules ----

TSpriteStates* CCollectLayers4::PickGroupSpriteAt(CTemplateMiniGame& game, const std::vector<TSpriteStates*>* group,
                                                  const engVector& point) {
    if (!group) return nullptr;
    // Render draws the list from its front, so the search from the end meets the sprite on top
    // first. The form i-- > 0 also ends correctly for an empty group, where an unsigned i cannot
    // go below 0.
    for (size_t i = group->size(); i-- > 0;) {
        TSpriteStates* sprite = (*group)[i];
        // Sprite places are relative to the field, so the origin is taken off for the turn and
        // added again for the hit test.
        const engVector at =
            CTemplateMiniGame::RotatePoint(sprite->position, point - game.m_vFieldOrigin, sprite->m_fAngle) +
            game.m_vFieldOrigin;
        if (game.HitTestSprite(at, sprite, nullptr)) return sprite;
    }
    return nullptr;
}

bool CCollectLayers4::StartShift(const TSpriteStates& button) {
    const std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return false;
    // Each piece first targets its own place, so those outside the line stay where they are during
    // the slide.
    for (TSpriteStates* sprite : *layer)
        if (IsPiece(sprite)) sprite->m_vTargetPosition = sprite->position;
    // A line needs the grid: without one no piece is shifted.
    if (!m_pGridSprite) {
        NoteBadData("a layer without a grid sprite (mutex 1000) shifts nothing");
        return false;
    }
    const engVector line = CellPosition(button.need_position.x, button.need_position.y);
    const bool column = button.need_position.x >= 0.0f;
    // The negated comparison also refuses a NaN row. A button with (-1, -1) names no line.
    if (!column && !(button.need_position.y >= 0.0f)) return false;
    // By the ordering coordinate; of pieces on one coordinate only the last of the list stays.
    std::map<float, TSpriteStates*> pieces;
    for (TSpriteStates* sprite : *layer) {
        if (!IsPiece(sprite)) continue;
        if (column && sprite->position.x == line.x) pieces[sprite->position.y] = sprite;
        if (!column && sprite->position.y == line.y) pieces[sprite->position.x] = sprite;
    }
    if (pieces.empty()) return false;
    const engRect& grid = m_pGridSprite->rect;
    const engVector gridAt = m_pGridSprite->position;
    const float cellW = Finite(grid.x2), cellH = Finite(grid.y2);
    const float cell = column ? cellH : cellW;
    const float origin = column ? gridAt.y : gridAt.x;
    const float length = column ? Finite(grid.y1) * cellH : Finite(grid.x1) * cellW;
    const TSpriteStates* before = nullptr;
    auto shift = [&](TSpriteStates* piece, bool forward) {
        engVector& target = piece->m_vTargetPosition;
        float& along = column ? target.y : target.x;
        const float at = column ? piece->position.y : piece->position.x;
        // With origin 100, length 300 and cells of 60, a piece at 280 may go right because 400 >
        // 340, while one at 340 stays because 400 > 400 fails. Going left, a piece at 160 reaches
        // 100 and one at 100 stays.
        if (forward ? length + origin > at + cell : origin <= at - cell) along = at + (forward ? cell : -cell);
        // A blocked piece blocks the next one: with 340 held at the edge, the piece at 280 would
        // also end on 340 and is put back to 280.
        if (before && target == before->m_vTargetPosition) target = piece->position;
        before = piece;
    };
    // The piece nearest the edge it moves toward must be settled first, since the next one is
    // tested against its target. A shift right or down therefore walks the sorted pieces from the
    // largest coordinate.
    if (button.accept_good_state)
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) shift(it->second, true);
    else
        for (auto& entry : pieces) shift(entry.second, false);
    return true;
}

// This is more than a question: a finished layer is erased and the next one set up, so it is
// called once, at the end of a slide. A layer without pieces counts as finished.
bool CCollectLayers4::CheckLayer() {
    const std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (layer)
        for (const TSpriteStates* sprite : *layer) {
            if (!IsPiece(sprite)) continue;
            const bool placed = std::any_of(sprite->Points.begin(), sprite->Points.end(), [&](const engVector& cell) {
                return sprite->position == CellPosition(cell.x, cell.y);
            });
            if (!placed) return false;
        }
    if (m_Layers.empty()) return true;
    // Layers are played in ascending order and LoadState drops those below the restored one, so a
    // current layer that has a list is the first entry.
    m_Layers.erase(m_Layers.begin());
    if (m_Layers.empty()) return true;
    // The next number need not follow directly: with layers 1, 2 and 4, finishing 2 leads to 4.
    m_iCurrentLayer = m_Layers.begin()->first;
    SetUpLayer();
    return false;
}

// ---- the frame ----

void CCollectLayers4::Update(float dt) {
    // Input once more than 700 ms have passed since the first set-up; a reset does not close it again.
    if (LatchedInputAllowed(*this)) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hovered = PickGroupSpriteAt(*this, CurrentLayer(), mouse);
        SetCursorFromSprite(hovered);
        // Hover and leave change only lower image numbers, so a pressed button keeps its picture
        // while the pointer moves during the slide.
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        switch (m_iState) {
            case kWaiting:
                if (IsButton(hovered) && host.KeyWentUp(kLeftButton)) {
                    SetSpriteImage(hovered, kImagePressed);
                    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                    if (StartShift(*hovered)) m_iState = kSliding;
                    m_pPressSprite = hovered;
                }
                break;
            case kSliding: StepSlide(dt); break;
            case kSolved: CompleteOnceWithWinSound(*this); break;
            default: break;
        }
    }
    StepHintButton();
}

void CCollectLayers4::StepSlide(float dt) {
    bool moving = false;
    if (const std::vector<TSpriteStates*>* layer = CurrentLayer())
        for (TSpriteStates* sprite : *layer)
            if (IsPiece(sprite) && !SlideSpriteToTarget(*this, *sprite, &dt)) moving = true;
    // The layer is judged only when no piece is moving, because a place between two cells matches
    // no target.
    if (moving) return;
    SetSpriteImage(m_pPressSprite, kImageNormal);
    m_pPressSprite = nullptr;
    m_iState = CheckLayer() ? kSolved : kWaiting;
}

void CCollectLayers4::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.sequence == 0) CollectLayers4Draw(sprite, m_vFieldOrigin + sprite.position, colour);
    const std::vector<TSpriteStates*>* layer = CurrentLayer();
    if (!layer) return;
    for (const TSpriteStates* sprite : *layer) {
        const engVector at = m_vFieldOrigin + AbsolutePosition(words.Sprites_Desc_States, *sprite);
        CollectLayers4Draw(*sprite, at, colour);
        if (sprite->m_pMovie) sprite->m_pMovie->RenderAt(at, nullptr);
    }
}

// ---- state ----

std::optional<std::string> CCollectLayers4::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.reserve(2 + 2 * words.Sprites_Desc_States.size());
    // Entry 0 holds the layer and entry 1 is zeros that LoadState does not read. Sprite i then
    // takes entries 2 + 2i and 3 + 2i, so sprite 3 is at 8 and 9.
    state.eng_vec_array.push_back({static_cast<float>(m_iCurrentLayer), 0.0f});
    state.eng_vec_array.push_back({0.0f, 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
    }
    return SaveObjectToXmlString(state, kCollectLayers4Root);
}

bool CCollectLayers4::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!ReadSavedState(state, text)) return false;
    const std::vector<engVector>& saved = state.eng_vec_array;
    if (!saved.empty()) {
        m_iCurrentLayer = CollectLayers4Whole(saved[0].x);
        // The layers below the restored one were done before the save: they are played no more (a
        // mend: kept, each finish would drop the smallest of them and set the restored layer up
        // from its start cells again, so its solved layout is lost and it is played once more for
        // every layer below it).
        m_Layers.erase(m_Layers.begin(), m_Layers.lower_bound(m_iCurrentLayer));
        // This puts the pieces on their start cells, so it must run before the loop below lays the
        // saved places over them.
        SetUpLayer();
    }
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // A short text restores as many sprites as it has full pairs for, and the others keep their
    // places: 8 entries serve 3 sprites.
    for (size_t i = 0; i < sprites.size() && 2 + 2 * i + 1 < saved.size(); ++i) {
        const engVector& place = saved[2 + 2 * i];
        const float angle = saved[2 + 2 * i + 1].x;
        if (CollectLayers4Usable(place.x) && CollectLayers4Usable(place.y)) sprites[i].position = place;
        if (CollectLayers4Usable(angle)) sprites[i].m_fAngle = angle;
    }
    return true;
}

/*
 * Plays a puzzle in two layers: in layer 1 pieces are carried onto cells, in layer 2 pairs of
 * pieces change places until their angles are right. Update is the state machine: Click starts a
 * carry or picks a pair, Drop ends in a snap or a flight home, and EndMove and Swap ask
 * CheckLayer, which also moves the game from layer 1 to layer 2. m_Layers groups pointers into the
 * sprite list by sequence, and CurrentLayer gives the active group for picking, testing and
 * drawing. The sprite list must therefore not be reallocated once InitFromDescription has filled
 * the groups.
 */
#include "minigames/set_h/CollectLayers3.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/bases/Tag2.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
constexpr float kCollectLayers3Pi = 3.1415927f;

float CollectLayers3Radians(int degrees) { return static_cast<float>(degrees) * kCollectLayers3Pi / 180.0f; }

// A cell's vector_int names the mutexes of the pieces it accepts.
bool CollectLayers3Lists(const TSpriteStates& cell, int mutex) {
    return std::find(cell.vector_int.begin(), cell.vector_int.end(), mutex) != cell.vector_int.end();
}

void CollectLayers3Draw(const CTemplateMiniGame& game, const TSpriteStates& sprite, const engVector& at,
                        uint32_t colour) {
    // Entry 0 of the state list is drawn, at the sprite's own angle and scale; a sprite without
    // that image is passed over.
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    if (states.empty() || !states[0]) return;
    RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
}
}  // namespace

CCollectLayers3::~CCollectLayers3() {
    SetHintButtonState(0);
    // The movies were made in InitFromDescription and belong to this game, so they end with it.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

bool CCollectLayers3::Init() { return TemplateGameInit(*this); }

bool CCollectLayers3::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CCollectLayers3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // This game resolves no "parent": every sprite stands, and is hit, at its own place.
    ForgetSpriteParents(*this);
    m_Layers.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        // Sequence 0 marks a sprite outside the layers: Render draws it beneath them, and it
        // cannot be picked, because LayerSpriteAt looks through the current layer alone.
        if (sprite.sequence != 0) m_Layers[sprite.sequence].push_back(&sprite);
        if (!sprite.movie.empty() && !sprite.m_pMovie) sprite.m_pMovie = MakeGameMovie(sprite.movie);
    }
    // The map is ordered by key, so its first entry is the lowest layer.
    if (!m_Layers.empty()) m_iCurrentLayer = m_Layers.begin()->first;
    m_iState = kWaiting;
    m_pHoverSprite = m_pPressSprite = m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
    StampGate();
    return read;
}

void CCollectLayers3::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = CTag2::StartAngle(sprite);
        if (sprite.m_pMovie) sprite.m_pMovie->Reset(false);
    }
    m_iState = kWaiting;
    m_pHoverSprite = m_pPressSprite = m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
    if (!m_Layers.empty()) m_iCurrentLayer = m_Layers.begin()->first;
}

// An unknown layer gives a shared empty list, so callers can loop over the result without a test.
const std::vector<TSpriteStates*>& CCollectLayers3::CurrentLayer() const {
    static const std::vector<TSpriteStates*> none;
    const auto found = m_Layers.find(m_iCurrentLayer);
    return found == m_Layers.end() ? none : found->second;
}

TSpriteStates* CCollectLayers3::LayerSpriteAt(const engVector& mouse) {
    const std::vector<TSpriteStates*>& layer = CurrentLayer();
    // The search runs backwards because Render draws the layer forwards: where sprites overlap,
    // the one drawn last is found first.
    for (auto it = layer.rbegin(); it != layer.rend(); ++it) {
        TSpriteStates* sprite = *it;
        // The pointer is turned about the sprite's place by the sprite's angle, in field
        // coordinates, and then moved back to the screen for the hit test. This lets a turned
        // sprite be tested at the pointer's matching spot.
        const engVector at = RotatePoint(sprite->position, mouse - m_vFieldOrigin, sprite->m_fAngle) + m_vFieldOrigin;
        if (HitTestSprite(at, sprite, nullptr)) return sprite;
    }
    return nullptr;
}

// Answers true only for a finished layer 2. A finished layer 1 is handled here by switching to
// layer 2, and the answer is still false because the swaps are yet to come.
bool CCollectLayers3::CheckLayer() {
    const std::vector<TSpriteStates*>& layer = CurrentLayer();
    if (m_iCurrentLayer == 1) {
        // A piece counts as placed once it has left its start place. The exact comparison works
        // because Reset and a landing without speed copy that very position back.
        for (const TSpriteStates* sprite : layer)
            if (sprite->mutex >= 1 && sprite->mutex <= 999 && sprite->position == sprite->m_vStartPosition) return false;
        m_iCurrentLayer = 2;
        // CurrentLayer now gives layer 2, while the reference named layer still holds layer 1's
        // list. Pieces are paired by mutex, and the later piece takes over the place and turn its
        // partner was given on the cell.
        for (TSpriteStates* piece : CurrentLayer()) {
            if (piece->mutex == 0) continue;
            for (const TSpriteStates* placed : layer)
                if (placed->mutex == piece->mutex) {
                    piece->position = placed->position;
                    piece->m_fAngle = placed->m_fAngle;
                }
        }
        return false;
    }
    if (m_iCurrentLayer != 2) return false;
    for (const TSpriteStates* sprite : layer)
        if (!(std::fabs(sprite->m_fAngle - CollectLayers3Radians(sprite->need_angle)) <= kAngleTolerance)) return false;
    return true;
}

// ---- the frame ----

void CCollectLayers3::Update(float dt) {
    engVector mouse;
    // Input once more than the gate's time has passed.
    if (BeginPointerStep(mouse, kInputGateMs + 1)) {
        const bool released = GetLocationHost().KeyWentUp(kLeftButton);
        TSpriteStates* hovered = LayerSpriteAt(mouse);
        SetCursorFromSprite(hovered);
        StepHoverImagesAnyLeft(*this, hovered, m_pHoverSprite);
        switch (m_iState) {
            case kWaiting:
                // A release picks the piece up and a second release drops it, so the button need
                // not be held in between.
                if (hovered && hovered->mutex != 0 && released) Click(hovered, mouse);
                break;
            case kCarrying:
                // Overrides the cursor that SetCursorFromSprite chose above for as long as a piece
                // is carried.
                SetGameCursor(-1);
                m_nCursorKind = -1;
                if (!m_pPressSprite) {
                    m_iState = kWaiting;
                    break;
                }
                // The grab offset keeps the piece from jumping to the pointer. With the origin at
                // (100, 50), a grab at (300, 200) of a piece at (180, 130) stores (20, 20); the
                // pointer at (350, 200) then puts the piece at (230, 130).
                m_pPressSprite->position = mouse - m_vFieldOrigin - m_vGrabOffset;
                if (released) Drop();
                break;
            case kFlyingBack: {
                if (!m_pPressSprite) {
                    m_iState = kWaiting;
                    break;
                }
                const float speed = SpeedOf(m_pPressSprite->speed);
                bool moving = false;
                // A speed of 0 would leave the piece on its way for good and the game stuck in
                // this state, so it is set down at home instead.
                if (speed > 0.0f) {
                    moving = MoveTowards(m_pPressSprite->position, m_pPressSprite->m_vStartPosition, speed, &dt);
                } else {
                    NoteBadData("a piece without \"speed\" flies home; it lands there at once");
                    m_pPressSprite->position = m_pPressSprite->m_vStartPosition;
                }
                if (!moving) {
                    PlayDataSound(m_pPressSprite->user_sound_place, "m_pPressSprite->m_srPlaceSound.c_str()");
                    EndMove();
                }
                break;
            }
            case kSwapping:
                // The exchange is made in the frame after the second click and takes a single
                // call.
                Swap();
                break;
            case kSolved:
                CompleteOnceWithWinSound(*this);
                break;
            default:
                break;
        }
    }
    StepHintButton();
}

void CCollectLayers3::Click(TSpriteStates* sprite, const engVector& mouse) {
    SetSpriteImage(sprite, kImageClicked);
    PlayDataSound(sprite->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (m_iCurrentLayer == 1) {
        m_pPressSprite = sprite;
        m_vGrabOffset = mouse - sprite->position - m_vFieldOrigin;
        m_iState = kCarrying;
        return;
    }
    // Layers other than 1 and 2 have no rule for a click, so nothing further happens there.
    if (m_iCurrentLayer != 2) return;
    if (!m_pSwapSprite1) m_pSwapSprite1 = sprite;
    else if (!m_pSwapSprite2) m_pSwapSprite2 = sprite;
    if (!m_pSwapSprite1 || !m_pSwapSprite2) return;
    // A pair needs two different sprites of equal "paint": 3 with 3 goes on to the swap, 3 with 5
    // is given up, and so is a second click on the same sprite. Both choices are then empty and
    // the next click starts a new pair.
    if (m_pSwapSprite1 == m_pSwapSprite2 || m_pSwapSprite1->paint != m_pSwapSprite2->paint) {
        SetSpriteImage(m_pSwapSprite1, kImageNormal);
        m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
        return;
    }
    m_iState = kSwapping;
}

void CCollectLayers3::Drop() {
    TSpriteStates* piece = m_pPressSprite;
    const std::vector<TSpriteStates*>& layer = CurrentLayer();
    bool snapped = false;
    for (auto it = layer.rbegin(); it != layer.rend() && !snapped; ++it) {
        const TSpriteStates* cell = *it;
        // The distance must be strictly below the piece's own min_length: with 30 a drop 29 away
        // snaps and one 30 away does not, and with 0 no cell can take it. The cell must also list
        // the piece's mutex.
        if (cell->mutex != kCellMutex || !((cell->position - piece->position).Length() < piece->min_length) ||
            !CollectLayers3Lists(*cell, piece->mutex))
            continue;
        // A mend: the carried piece is left out of the test. It is one of the layer's sprites too,
        // and dropped right on the cell's place it would find the cell taken by itself: the best
        // drop would send it home.
        const bool taken = std::any_of(layer.begin(), layer.end(), [&](const TSpriteStates* other) {
            return other != piece && other->mutex != kCellMutex && other->position == cell->position;
        });
        if (taken) continue;
        // The cell's position is copied exactly, which is what lets the test for a taken cell
        // compare positions with ==.
        piece->position = cell->position;
        // The piece takes the cell's turn, and CheckLayer later hands that angle on to its partner
        // in layer 2.
        piece->m_fAngle = CollectLayers3Radians(cell->need_angle);
        PlayDataSound(piece->user_sound_place, "m_pPressSprite->m_srPlaceSound.c_str()");
        snapped = true;
    }
    PlayDataSound(piece->user_sound_place, "m_pPressSprite->m_srPlaceSound.c_str()");
    SetSpriteImage(piece, kImageNormal);
    // A snapped piece ends the move at once. Otherwise m_pPressSprite has to stay set, because the
    // flight home still moves it and calls EndMove on landing.
    if (snapped) EndMove();
    else m_iState = kFlyingBack;
}

void CCollectLayers3::EndMove() {
    m_pPressSprite = nullptr;
    m_vGrabOffset = {};
    // In layer 1 CheckLayer answers false even when it switches layers, so a finished carry leads
    // back to kWaiting with layer 2 active.
    m_iState = CheckLayer() ? kSolved : kWaiting;
}

void CCollectLayers3::Swap() {
    if (!m_pSwapSprite1 || !m_pSwapSprite2) {
        m_iState = kWaiting;
        return;
    }
    KeepDataSoundPlaying(m_pSwapSprite1->move_sound, "m_pSwapSprite1->m_srMoveSound.c_str()");
    KeepDataSoundPlaying(m_pSwapSprite2->move_sound, "m_pSwapSprite2->m_srMoveSound.c_str()");
    std::swap(m_pSwapSprite1->position, m_pSwapSprite2->position);
    // The angle belongs to the place and is exchanged along with it. A piece at 90 degrees that
    // needs 180 and one at 180 that needs 90 are both right after one swap.
    std::swap(m_pSwapSprite1->m_fAngle, m_pSwapSprite2->m_fAngle);
    SetSpriteImage(m_pSwapSprite1, kImageNormal);
    SetSpriteImage(m_pSwapSprite2, kImageNormal);
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
    m_iState = CheckLayer() ? kSolved : kWaiting;
}

void CCollectLayers3::Render() {
    const uint32_t colour = DrawColour();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Sprites outside the layers go first as the ground, then the current layer; sprites of other
    // layers are not drawn.
    for (const TSpriteStates& sprite : sprites)
        if (sprite.sequence == 0) CollectLayers3Draw(*this, sprite, m_vFieldOrigin + sprite.position, colour);
    for (const TSpriteStates* sprite : CurrentLayer()) {
        const engVector at = m_vFieldOrigin + AbsolutePosition(sprites, *sprite);
        CollectLayers3Draw(*this, *sprite, at, colour);
        if (sprite->m_pMovie) sprite->m_pMovie->RenderAt(at, nullptr);
    }
    // The carried or returning piece is drawn once more at the end so that it lies above its whole
    // layer.
    if (m_pPressSprite)
        CollectLayers3Draw(*this, *m_pPressSprite, m_vFieldOrigin + AbsolutePosition(sprites, *m_pPressSprite), colour);
}

// ---- state ----

std::optional<std::string> CCollectLayers3::SaveState() {
    TSerializeEngVectorArray state;
    state.eng_vec_array.push_back({static_cast<float>(m_iCurrentLayer), 0.0f});
    // An empty second point is part of the layout, and LoadState skips it. Sprite i, counted from
    // 0, then has its position at index 2 + 2i and its angle at 3 + 2i.
    state.eng_vec_array.push_back({0.0f, 0.0f});
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back(sprite.position);
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCollectLayers3::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    const std::vector<engVector>& points = state.eng_vec_array;
    // A readable text with no points counts as a success and changes nothing.
    if (points.empty()) return true;
    // A mend: a layer the description does not have is not taken. Taken, nothing would be drawn or
    // played and no layer test could pass: the game could not be finished.
    const float layer = Finite(points[0].x);
    if (m_Layers.count(static_cast<int>(layer))) m_iCurrentLayer = static_cast<int>(layer);
    else NoteBadData("a restored layer the description does not have; the layer stays");
    // The sprites' pairs start after the layer and the empty point.
    size_t next = 2;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // Both points of a pair must be there; when the text ends early, the remaining sprites
        // keep the place and angle they have.
        if (next + 1 >= points.size()) break;
        sprite.position = {Finite(points[next].x), Finite(points[next].y)};
        sprite.m_fAngle = Finite(points[next + 1].x);
        next += 2;
    }
    return true;
}

#include "minigames/set_f/SwapSprites2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kSwapSprites2Root = "Serialize";

bool SwapSprites2Moves(const TSpriteStates& sprite) {
    return sprite.mutex == CSwapSprites_2::kTileMutex || sprite.mutex == CSwapSprites_2::kLaunchMutex;
}

// The kinds of the shift buttons (300 to 311; of them only 300, 301, 310 and 311 collect a line).
bool SwapSprites2IsShift(int mutex) { return mutex >= CSwapSprites_2::kColumnUp && mutex <= CSwapSprites_2::kRowRight; }

bool SwapSprites2Usable(const engVector& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) <= 1.0e7f &&
           std::fabs(point.y) <= 1.0e7f;
}
}  // namespace

CSwapSprites_2::CSwapSprites_2() = default;

CSwapSprites_2::~CSwapSprites_2() { DestroySpriteEmitters(); }

int CSwapSprites_2::WholeOf(float value) {
    return std::isfinite(value) && std::fabs(value) <= kLargestNumber ? static_cast<int>(value) : 0;
}

engVector CSwapSprites_2::CellPlace(const engVector& cell) const {
    const engVector size{Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    const engVector corner{Finite(words.gun_delta_pos_kernel.x), Finite(words.gun_delta_pos_kernel.y)};
    return {Finite(cell.x) * size.x + corner.x, Finite(cell.y) * size.y + corner.y};
}

bool CSwapSprites_2::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the sprite list anew: the emitters of the old list go first.
    DestroySpriteEmitters();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    m_vMoveList1.clear();
    m_vMoveList2.clear();
    m_vHighlightList.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!HasOverImages(sprite)) sprite.need_position2 = sprite.position;
        SetRowImage(&sprite, kTileAway);
        StartSpriteEmitter(sprite, sprite.position + m_vFieldOrigin + sprite.particle_fx_delta);
    }
    PlaceOnGrid();
    m_nPhase = kPhasePlay;
    StampGate();
    return read;
}

void CSwapSprites_2::PlaceOnGrid() {
    if (!words.blink_mg_objects_particle) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsTile(&sprite)) continue;
        sprite.position = CellPlace(sprite.icon_position);
        sprite.need_position = CellPlace(sprite.particle_fx_highlight_delta);
        sprite.m_vTargetPosition = sprite.need_position2 = sprite.position;
    }
}

void CSwapSprites_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (!HasOverImages(sprite)) sprite.need_position2 = sprite.position;
        SetRowImage(&sprite, kTileAway);
    }
    m_vMoveList1.clear();
    m_vMoveList2.clear();
    PlaceOnGrid();
    m_nPhase = kPhasePlay;
}

bool CSwapSprites_2::Skip() {
    if (m_bAutoPlay) {
        m_nPhase = kPhaseSolved;
        return true;
    }
    Reset();
    m_bAutoPlay = true;
    m_iAutoStep = 0;
    return false;
}

bool CSwapSprites_2::IsCursorOverGui() { return CBaseGame::IsCursorOverGui() || IsPointerInBlockRect(*this); }

void CSwapSprites_2::SetOverImage(TSpriteStates* sprite, int index) {
    if (!sprite) return;
    std::vector<Sprite*>& over = sprite->m_vImages[TSpriteStates::kOverList];
    if (index < 0 || static_cast<size_t>(index) >= over.size()) return;
    over[0] = over[static_cast<size_t>(index)];
    sprite->need_state = index;
}

// ---- lines ----

void CSwapSprites_2::CollectLine(std::vector<TSpriteStates*>& list, bool highlight) {
    list.clear();
    const int command = m_iLineCommand;
    const bool column = command == kColumnUp || command == kColumnDown;
    const bool row = command == kRowLeft || command == kRowRight;
    m_bShiftBack = command == kColumnUp || command == kRowLeft;
    // A line beyond the data's numbers (a "parent" left out) is no line of the grid.
    if ((!column && !row) || std::abs(static_cast<double>(m_iLineIndex)) > kLargestNumber) return;
    const engVector line = CellPlace({static_cast<float>(m_iLineIndex), static_cast<float>(m_iLineIndex)});
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsTile(&sprite) && (column ? sprite.position.x == line.x : sprite.position.y == line.y))
            list.push_back(&sprite);
    std::stable_sort(list.begin(), list.end(), [column](const TSpriteStates* a, const TSpriteStates* b) {
        return column ? a->position.y < b->position.y : a->position.x < b->position.x;
    });
    if (highlight) {
        for (TSpriteStates* tile : list) SetRowImage(tile, kTileLit);
        list.clear();
        return;
    }
    if (list.empty()) return;
    const engVector cell = column ? engVector{0.0f, Finite(words.gun_delta_pos.y)} : engVector{Finite(words.gun_delta_pos.x), 0.0f};
    TSpriteStates& first = *list.front();
    TSpriteStates& last = *list.back();
    if (m_bShiftBack) {
        const engVector lastAt = last.position;
        for (TSpriteStates* tile : list)
            if (tile != &first) tile->need_position2 = tile->position - cell;
        first.position = lastAt + cell;
        first.need_position2 = lastAt;
    } else {
        const engVector firstAt = first.position;
        for (TSpriteStates* tile : list)
            if (tile != &last) tile->need_position2 = tile->position + cell;
        last.position = firstAt - cell;
        last.need_position2 = firstAt;
    }
}

bool CSwapSprites_2::RefreshTiles(TSpriteStates* hovered) {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsTile(&sprite)) continue;
        const bool home = sprite.position == sprite.need_position;
        SetRowImage(&sprite, home ? kTileHome : kTileAway);
        all = all && home;
    }
    if (hovered) {
        m_iLineCommand = hovered->mutex;
        m_iLineIndex = hovered->paint;
        CollectLine(m_vHighlightList, true);
        m_iLineCommand = WholeOf(hovered->max_height);
        m_iLineIndex = hovered->parent;
        CollectLine(m_vHighlightList, true);
    }
    return all;
}

// ---- presses ----

TSpriteStates* CSwapSprites_2::TileNear(const engVector& point, float radius) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsTile(&sprite) && (sprite.position - point).Length() <= radius) return &sprite;
    return nullptr;
}

void CSwapSprites_2::PressSwap(TSpriteStates& button) {
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_vMoveList1.clear();
    m_vMoveList2.clear();
    const engVector nowhere{9999.0f, 9999.0f};
    const float radius = Finite(button.min_height);
    TSpriteStates* a = TileNear(button.Points.size() > 0 ? button.Points[0] : nowhere, radius);
    TSpriteStates* b = TileNear(button.Points.size() > 1 ? button.Points[1] : nowhere, radius);
    if (!a || !b) return;
    a->need_position2 = b->position;
    b->need_position2 = a->position;
    m_vMoveList1 = {a, b};
    m_nPhase = kPhaseShift;
}

bool CSwapSprites_2::Press(TSpriteStates& pressed) {
    const int kind = pressed.mutex;
    if (SwapSprites2IsShift(kind)) {
        PlayDataSound(pressed.press_sound, "pSpriteTest->m_srPressSound.c_str()");
        SetRowImage(&pressed, kTileHome);
        m_iLineCommand = kind;
        m_iLineIndex = pressed.paint;
        CollectLine(m_vMoveList1, false);
        m_iLineCommand = WholeOf(pressed.max_height);
        m_iLineIndex = pressed.parent;
        CollectLine(m_vMoveList2, false);
        m_nPhase = kPhaseShift;
        return true;
    }
    if (kind == kLaunchMutex) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (SwapSprites2Moves(sprite)) {
                sprite.need_position2 = sprite.position;
                sprite.m_vTargetPosition = sprite.position + engVector{Finite(words.steam_position.x), Finite(words.steam_position.y)};
            }
        m_nPhase = kPhaseLaunch;
        return true;
    }
    if (kind == kSwapMutex) {
        PressSwap(pressed);
        return m_nPhase == kPhaseShift;
    }
    return false;
}

void CSwapSprites_2::AdvanceReplay() {
    if (m_bAutoPlay) ++m_iAutoStep;
}

// ---- motion ----

// mend (rule D): the roll-back and the shifts end only once nothing moves, which a speed of 0 never
// brings and one below 0 drives away from for ever; such a move lands at once.
bool CSwapSprites_2::StepMoving(float speed, float dt, bool launchTargets, const char* what) {
    bool moved = false;
    const auto step = [&](TSpriteStates& sprite) {
        const engVector target = launchTargets ? sprite.m_vTargetPosition : sprite.need_position2;
        if (sprite.position == target) return;
        MoveStep(sprite.position, target, speed, dt, what);
        moved = true;
    };
    if (launchTargets) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (SwapSprites2Moves(sprite)) step(sprite);
    } else {
        for (TSpriteStates* sprite : m_vMoveList1) step(*sprite);
        for (TSpriteStates* sprite : m_vMoveList2) step(*sprite);
    }
    return moved;
}

bool CSwapSprites_2::LaunchTouchesObstacle(const TSpriteStates& moving) {
    const TSpriteStates* obstacle = FindSpriteByMutex(kObstacleMutex);
    const std::vector<Sprite*>& images = moving.m_vImages[TSpriteStates::kStatesList];
    if (!obstacle || !obstacle->m_pMaskSprite || images.empty() || !images[0]) return false;
    return TestSpritesPixelOverlap(images[0], moving.position.x, moving.position.y, obstacle->m_pMaskSprite,
                                   obstacle->position.x, obstacle->position.y, 0.0f, kOverlapAlpha, 0);
}

// mend (rule D): the game is won only once the launch has ended, so a "min_time_limit" of 0 or below
// lands the launch at once (the obstacle is tested where it lands).
bool CSwapSprites_2::StepLaunch(float dt) {
    std::vector<TSpriteStates*> moved;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!SwapSprites2Moves(sprite) || sprite.position == sprite.m_vTargetPosition) continue;
        MoveStep(sprite.position, sprite.m_vTargetPosition, words.min_time_limit, dt, "the launch");
        moved.push_back(&sprite);
    }
    if (moved.empty()) {
        completeFlag = true;
        return false;
    }
    for (const TSpriteStates* sprite : moved) {
        if (!LaunchTouchesObstacle(*sprite)) continue;
        m_nPhase = kPhaseRollBack;
        for (TSpriteStates& back : words.Sprites_Desc_States)
            if (SwapSprites2Moves(back)) back.m_vTargetPosition = back.need_position2;
        break;
    }
    return true;
}

bool CSwapSprites_2::StepMotion(float dt) {
    switch (m_nPhase) {
        case kPhaseLaunch: return StepLaunch(dt);
        case kPhaseRollBack:
            if (StepMoving(words.pause_time, dt, true, "the launch's roll-back")) return true;
            AdvanceReplay();
            m_nPhase = kPhasePlay;
            return false;
        case kPhaseShift:
            if (StepMoving(words.step, dt, false, "the shift")) return true;
            m_nPhase = kPhasePlay;
            AdvanceReplay();
            return false;
        default: return false;
    }
}

// ---- the frame ----

void CSwapSprites_2::StepHoverLooks(TSpriteStates* hovered) {
    TSpriteStates* last = m_pHoverSprite;
    // A button reached straight from another sprite sounds by both rules: twice.
    if (m_nPhase == kPhasePlay && hovered && !IsTile(hovered)) {
        SetRowImage(hovered, kTileLit);
        SetOverImage(hovered, kTileLit);
        if (last && last != hovered) PlayDataSound(hovered->user_sound3, "pSpriteTest->m_srUserSound3.c_str()");
    }
    if (last && last != hovered) {
        if (last->m_nImage < kTileHome) SetRowImage(last, kTileAway);
        if (last->m_nImage < 5) SetOverImage(last, kTileAway);
    }
    if (hovered && hovered != last && hovered->mutex >= kColumnUp && hovered->mutex <= kSwapMutex)
        PlayDataSound(hovered->user_sound3, "pSpriteTest->m_srUserSound3.c_str()");
    m_pHoverSprite = hovered;
}

void CSwapSprites_2::Update(float dt) {
    // A dialog first: under it only the effects and the hint button step, before the gate too;
    // before the gate without a dialog nothing does.
    if (!ModalDialogStops()) {
        if (!InputGateOpen()) return;
        const bool click = ClickedNow();
        const engVector pointer = m_bAutoPlay ? engVector{} : PointerNow();
        TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
        SetCursorFromSprite(hovered);
        StepHoverLooks(hovered);
        if (m_nPhase == kPhasePlay) {
            TSpriteStates* pressed = nullptr;
            if (m_bAutoPlay) {
                // The replay run out: solved, and nothing more this frame.
                if (m_iAutoStep < 0 || static_cast<size_t>(m_iAutoStep) >= words.ints.size()) {
                    m_nPhase = kPhaseSolved;
                    return;
                }
                // An id naming no sprite, or a sprite that starts no move, holds the replay on its
                // step (a second skip ends the game).
                pressed = GetSpriteById(words.ints[static_cast<size_t>(m_iAutoStep)]);
            } else if (click) {
                pressed = hovered;
            }
            if (pressed) Press(*pressed);
            if (m_nPhase == kPhasePlay && RefreshTiles(pressed ? pressed : hovered)) m_nPhase = kPhaseSolved;
        } else {
            StepMotion(dt);
        }
        if (m_nPhase == kPhaseSolved) completeFlag = true;
    }
    if (IParticleService* particles = GetMediaServices().particles)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.particleFxEmitter >= 0) particles->UpdateEmitter(sprite.particleFxEmitter, dt);
    StepHintButton();
}

void CSwapSprites_2::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    const bool clip = m_nPhase != kPhaseLaunch && m_nPhase != kPhaseRollBack;
    const engVector cell{Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)};
    const engVector cells{Finite(words.dynamic_border_local_position.x), Finite(words.dynamic_border_local_position.y)};
    const engVector corner = m_vFieldOrigin + engVector{Finite(words.gun_delta_pos_kernel.x), Finite(words.gun_delta_pos_kernel.y)};
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_vImages[TSpriteStates::kStatesList].empty()) continue;
        const bool clipped = clip && IsTile(&sprite);
        if (clipped)
            SetClipRectXYWH(static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(cell.x * cells.x),
                            static_cast<int>(cell.y * cells.y));
        DrawSprite(sprite);
        if (clipped) ResetClipping();
        if (particles && sprite.particleFxEmitter >= 0)
            particles->RenderEmitterCapped(sprite.particleFxEmitter, static_cast<uint8_t>(colour >> 24));
        const std::vector<Sprite*>& over = sprite.m_vImages[TSpriteStates::kOverList];
        if (!over.empty() && over[0]) {
            const engVector at = m_vFieldOrigin + sprite.need_position2;
            RenderSprite(over[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
    }
}

// ---- state ----

// The sprites' move targets, as the game stands: a shift or a swap under way is saved as ended.
std::optional<std::string> CSwapSprites_2::SaveState() {
    TVectorAndStrings state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!HasOverImages(sprite)) state.vectors.push_back(sprite.need_position2);
    return SaveObjectToXmlString(state, kSwapSprites2Root);
}

bool CSwapSprites_2::LoadState(const char* text) {
    TVectorAndStrings state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text, kSwapSprites2Root)) return false;
    size_t next = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (HasOverImages(sprite)) continue;
        if (next >= state.vectors.size()) break;
        const engVector& point = state.vectors[next++];
        if (SwapSprites2Usable(point)) sprite.position = sprite.need_position2 = point;
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetRowImage(&sprite, kTileAway);
    return true;
}

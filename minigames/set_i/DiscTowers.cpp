#include "minigames/set_i/DiscTowers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "flow/GameStateQueries.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/CountText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kDiscTowersLeftButton = 1;
constexpr int kDiscTowersHintOff = 0;

Sprite* DiscTowersShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

bool DiscTowersHasGlide(const TSpriteStates& sprite) {
    const engVector& to = sprite.need_position2;
    return !(to.x == 0.0f && to.y == 0.0f) && !(to.x == 9999.0f && to.y == 9999.0f);
}
}  // namespace

CHanoiTower::~CHanoiTower() { SetHintButtonState(kDiscTowersHintOff); }

bool CHanoiTower::Init() { return TemplateGameInit(*this); }

bool CHanoiTower::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CHanoiTower::IsDisc(const TSpriteStates* sprite) {
    return sprite && sprite->mutex >= 1 && sprite->mutex <= kLastDisc;
}

bool CHanoiTower::IsAxis(const TSpriteStates* sprite) { return sprite && sprite->mutex > kAxisAbove; }

// ---- set-up ----

bool CHanoiTower::InitFromDescription(const std::string& fileName) {
    // The list is read anew: what pointed into it goes.
    m_pDragObject = m_pHoverSprite = m_pTargetAxis = nullptr;
    m_mapAxes.clear();
    m_nGameState = kWaiting;
    m_nSourceAxis = -1;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.m_vStartPosition = sprite.position;
    LayoutStacks();
    StampGate();
    if (MoveLimitOn()) {
        m_pMovesFont = words.matrix_fill.empty() ? nullptr : ::GetFont(words.matrix_fill.c_str());
        m_nMovesLeft = std::atoi(words.words.c_str());
        if (!words.trap_anim.empty()) FindDialogOnce(m_pNoMovesDialog, words.trap_anim, CallListenerReset);
    }
    return read;
}

void CHanoiTower::PlaceOnStack(TSpriteStates& disc, const TSpriteStates& axis, const TSpriteStates* below,
                               size_t level) {
    Sprite* image = DiscTowersShown(disc);
    if (!image) return;
    const float w = image->GetWidth(), h = image->GetHeight();
    disc.position.x = axis.position.x - w / 2.0f;
    const bool normal = !OffsetLayout() || level >= disc.Points.size();
    if (OffsetLayout() && level >= disc.Points.size())
        NoteBadData("the disc of \"mutex\" " + std::to_string(disc.mutex) + " has no place for level " +
                    std::to_string(level) + "; it lies as in the normal layout");
    if (normal) {
        disc.position.y = below ? below->position.y - h : axis.min_height - h;
        return;
    }
    disc.position.y = axis.min_height - disc.Points[level].y;
    disc.position.x += disc.Points[level].x;
}

void CHanoiTower::LayoutStacks() {
    m_mapAxes.clear();
    std::set<const TSpriteStates*> laid;
    for (TSpriteStates& axis : words.Sprites_Desc_States) {
        if (!IsAxis(&axis)) continue;
        // A second axis of one "mutex" lays its own list in place of the first one's.
        if (const auto earlier = m_mapAxes.find(axis.mutex); earlier != m_mapAxes.end())
            for (const TSpriteStates* disc : earlier->second) laid.erase(disc);
        std::vector<TSpriteStates*> stack;
        for (int value : axis.vector_int) {
            TSpriteStates* disc = FindSpriteByMutex(value);
            // mend: a disc goes on one stack once. Listed again it would stay on an axis after it
            // left it, and that axis, or the win test, would never let the game be won.
            if (!IsDisc(disc) || !DiscTowersShown(*disc) || laid.count(disc)) continue;
            PlaceOnStack(*disc, axis, stack.empty() ? nullptr : stack.back(), stack.size());
            if (OffsetLayout()) SetSpriteLook(disc, kLookNormal);
            stack.push_back(disc);
            laid.insert(disc);
        }
        m_mapAxes[axis.mutex] = std::move(stack);
    }
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteLook(&sprite, kLookNormal);
}

void CHanoiTower::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteLook(&sprite, kLookNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    m_nMovesLeft = std::atoi(words.words.c_str());
    m_nGameState = kWaiting;
    m_pDragObject = nullptr;
    m_pTargetAxis = nullptr;
    m_nSourceAxis = -1;
    LayoutStacks();
}

// ---- rules ----

int CHanoiTower::AxisHolding(const TSpriteStates* disc) const {
    int key = -1;
    for (const auto& [axis, stack] : m_mapAxes)
        if (std::find(stack.rbegin(), stack.rend(), disc) != stack.rend()) key = axis;
    return key;
}

TSpriteStates* CHanoiTower::PickAt(const engVector& point) {
    for (auto& [key, stack] : m_mapAxes) {
        if (m_nGameState == kWaiting) {
            if (!stack.empty() && IsDisc(stack.back()) && HitTestSprite(point, stack.back(), nullptr))
                return stack.back();
        } else if (m_nGameState == kCarrying) {
            TSpriteStates* axis = FindSpriteByMutex(key);
            if (axis && HitTestSprite(point, axis, nullptr)) return axis;
        }
    }
    return nullptr;
}

void CHanoiTower::SetSpriteLook(TSpriteStates* sprite, int look) {
    if (!sprite) return;
    long index = look;
    if (IsDisc(sprite) && look != kLookCarried) {
        const int key = AxisHolding(sprite);
        if (key >= 0) index = look + 2L * static_cast<long>(m_mapAxes[key].size()) + 1;
    }
    std::vector<Sprite*>& images = sprite->m_vImages[TSpriteStates::kStatesList];
    if (index < 0 || static_cast<size_t>(index) >= images.size()) return;
    images[0] = images[static_cast<size_t>(index)];
    sprite->m_nImage = static_cast<int>(index);
    sprite->m_nValue = look;
}

TSpriteStates* CHanoiTower::FindDropAxis(TSpriteStates* disc, const engVector& point) {
    if (!IsDisc(disc)) return nullptr;
    TSpriteStates* axis = PickAt(point);
    if (!axis || axis->mutex == m_nSourceAxis) return nullptr;
    const auto stack = m_mapAxes.find(axis->mutex);
    if (stack == m_mapAxes.end()) return nullptr;
    if (!stack->second.empty()) {
        const TSpriteStates* top = stack->second.back();
        if (!(disc->paint > 0 && top->paint > 0 && disc->paint <= top->paint)) return nullptr;
        if (OffsetLayout() && stack->second.size() == disc->Points.size()) return nullptr;
    }
    return axis;
}

bool CHanoiTower::CheckSolved(bool playSounds) {
    bool solved = true;
    std::set<int> misplaced;
    for (auto& [key, stack] : m_mapAxes) {
        TSpriteStates* axis = FindSpriteByMutex(key);
        bool good = true;
        if (!words.CheckButtonNeed) {
            for (auto disc = stack.rbegin(); disc != stack.rend(); ++disc)
                if ((*disc)->need_state != key) {
                    solved = good = false;
                    misplaced.insert((*disc)->need_state);
                    break;
                }
        } else {
            const std::vector<float> wanted = axis ? axis->floats : std::vector<float>{};
            if (stack.size() != wanted.size()) {
                solved = false;
                SetSpriteLook(axis, kLookNormal);
                continue;
            }
            // From the top down: the first disc out of order is the one whose axis loses its look.
            for (size_t i = stack.size(); i-- > 0;)
                if (static_cast<float>(stack[i]->mutex) != wanted[i]) {
                    solved = good = false;
                    misplaced.insert(stack[i]->need_state);
                    break;
                }
        }
        if (axis && good && stack.size() == axis->vector_int.size()) {
            if (axis->m_nValue != kLookComplete && playSounds)
                PlayDataSound(axis->user_sound3, "pAxis->m_srUserSound3.c_str()");
            SetSpriteLook(axis, kLookComplete);
        } else {
            SetSpriteLook(axis, kLookNormal);
        }
    }
    for (int key : misplaced)
        if (m_mapAxes.count(key)) SetSpriteLook(FindSpriteByMutex(key), kLookNormal);
    return solved;
}

void CHanoiTower::OnMovesExhausted() { ShowFoundDialogOrReset(m_pNoMovesDialog); }

// ---- the frame ----

void CHanoiTower::Update(float dt) {
    // Input once more than 700 ms have passed.
    if (!InputAllowed(kInputGateMs + 1)) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    const bool released = host.KeyWentUp(kDiscTowersLeftButton);
    TSpriteStates* hovered = PickAt(pointer);
    SetCursorFromSprite(hovered);
    if (hovered && hovered->mutex != 0 && hovered->m_nValue < kLookHover) SetSpriteLook(hovered, kLookHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nValue < kLookCarried)
        SetSpriteLook(m_pHoverSprite, kLookNormal);
    m_pHoverSprite = hovered;

    if (m_nGameState == kWaiting) {
        if (MoveLimitOn() && m_nMovesLeft <= 0) OnMovesExhausted();
        if (released && IsDisc(hovered)) {
            m_pDragObject = hovered;
            m_nGameState = kCarrying;
            SetSpriteLook(hovered, kLookCarried);
            PlayDataSound(hovered->press_sound, "m_pDragObject->m_srPressSound.c_str()");
            hovered->m_vStoredPoint = hovered->position;
            m_nSourceAxis = AxisHolding(hovered);
        }
    } else if (m_nGameState == kCarrying) {
        StepCarrying(pointer, released);
    } else if (m_nGameState == kSolving) {
        StepSolving(dt);
    }
    StepHintButton();
}

void CHanoiTower::StepCarrying(const engVector& pointer, bool released) {
    if (!m_pDragObject) {
        m_nGameState = kWaiting;
        return;
    }
    if (pointer != m_vLastMouse || released) {
        m_pDragObject->position = pointer - m_vFieldOrigin;
        SetSpriteLook(m_pTargetAxis, kLookNormal);
        m_pTargetAxis = FindDropAxis(m_pDragObject, pointer);
        SetSpriteLook(m_pTargetAxis, kLookCarried);
        if (released) Drop(*m_pDragObject);
    }
    m_vLastMouse = pointer;
}

void CHanoiTower::Drop(TSpriteStates& disc) {
    if (TSpriteStates* target = m_pTargetAxis) {
        std::vector<TSpriteStates*>& stack = m_mapAxes[target->mutex];
        if (Sprite* image = DiscTowersShown(disc)) {
            const float w = image->GetWidth(), h = image->GetHeight();
            disc.position.x = target->position.x - w / 2.0f;
            const size_t k = stack.size();
            if (!OffsetLayout()) {
                disc.position.y = stack.empty() ? target->min_height - h : stack.back()->position.y - h;
            } else if (k < disc.Points.size()) {
                disc.position.y = target->min_height - disc.Points[k].y;
                disc.position.x += disc.Points[k].x;
            }
        }
        --m_nMovesLeft;
        stack.push_back(&disc);
        const auto source = m_mapAxes.find(m_nSourceAxis);
        if (source != m_mapAxes.end()) {
            const auto from = std::find(source->second.begin(), source->second.end(), &disc);
            if (from != source->second.end()) source->second.erase(from);
        }
    } else {
        disc.position = disc.m_vStoredPoint;
    }
    SetSpriteLook(&disc, kLookNormal);
    PlayDataSound(disc.user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
    m_nGameState = kWaiting;
    m_pDragObject = nullptr;
    SetSpriteLook(m_pTargetAxis, kLookNormal);
    m_pTargetAxis = nullptr;
    completeFlag = CheckSolved(true);
}

void CHanoiTower::StepSolving(float dt) {
    bool moving = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!DiscTowersHasGlide(sprite)) continue;
        // (D): no speed lands the piece at once with one log line.
        if (!MoveTowardsOrLand(sprite.position, sprite.need_position2, sprite.speed, dt, "the solving glide")) moving = true;
    }
    if (!moving) completeFlag = true;
}

// ---- drawing ----

void CHanoiTower::DrawShown(const TSpriteStates& sprite, uint32_t colour) const {
    Sprite* image = DiscTowersShown(sprite);
    if (!image) return;
    const engVector at = m_vFieldOrigin + sprite.position;
    RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}

void CHanoiTower::Render() {
    const uint32_t colour = DrawColour();
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (!OffsetLayout()) {
        for (const TSpriteStates& sprite : sprites) DrawShown(sprite, colour);
    } else {
        for (const TSpriteStates& sprite : sprites)
            if (sprite.mutex == kBackAxis) DrawShown(sprite, colour);
        for (const auto& [key, stack] : m_mapAxes)
            for (const TSpriteStates* disc : stack) DrawShown(*disc, colour);
        for (const TSpriteStates& sprite : sprites)
            if (IsAxis(&sprite) && sprite.m_nValue == kLookComplete) DrawShown(sprite, colour);
        if (!words.back_fx.empty())
            for (const TSpriteStates& sprite : sprites) DrawShown(sprite, colour);
    }
    if (MoveLimitOn() && m_pMovesFont)
        DrawCountText(*this, m_pMovesFont, m_nMovesLeft, words.steam_position, std::nullopt, false,
                      CountColour::FontOwn);
}

void CHanoiTower::RenderInterface() {
    CFindObject::RenderInterface();
    if (IsGameFieldShown(this) && m_pDragObject) DrawShown(*m_pDragObject, DrawColour());
}

// ---- skip and state ----

bool CHanoiTower::Skip() {
    if (!words.show_skip) return true;
    Reset();
    completeFlag = false;
    m_nGameState = kSolving;
    return false;
}

std::optional<std::string> CHanoiTower::SaveState() {
    TSerializeIntArray state;
    for (const auto& [key, stack] : m_mapAxes) {
        state.int_array.push_back(key);
        state.int_array.push_back(static_cast<int>(stack.size()));
        for (const TSpriteStates* disc : stack) state.int_array.push_back(disc->mutex);
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CHanoiTower::LoadState(const char* text) {
    TSerializeIntArray state;
    const bool read = text && *text && LoadObjectFromXmlString(state, text);
    if (!read) {
        LayoutStacks();
        CheckSolved(false);
        return false;
    }
    m_mapAxes.clear();
    std::set<const TSpriteStates*> laid;
    const std::vector<int>& values = state.int_array;
    size_t next = 0;
    while (next < values.size()) {
        const int key = values[next++];
        const long count = next < values.size() ? values[next++] : 0;
        const size_t end = count <= 0 ? next : std::min(values.size(), next + static_cast<size_t>(count));
        const size_t from = next;
        next = end;
        TSpriteStates* axis = FindSpriteByMutex(key);
        // A group of an axis already laid, or of a key that is no axis, lays nothing; a disc goes on
        // one stack once (the mend of the start layout).
        if (!IsAxis(axis) || m_mapAxes.count(key)) continue;
        std::vector<TSpriteStates*> stack;
        for (size_t i = from; i < end; ++i) {
            TSpriteStates* disc = FindSpriteByMutex(values[i]);
            if (!IsDisc(disc) || !DiscTowersShown(*disc) || laid.count(disc)) continue;
            PlaceOnStack(*disc, *axis, stack.empty() ? nullptr : stack.back(), stack.size());
            stack.push_back(disc);
            laid.insert(disc);
        }
        m_mapAxes[key] = std::move(stack);
    }
    CheckSolved(false);
    return true;
}

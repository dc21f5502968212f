/*
 * Plays a lever puzzle through three modes: a click on a lever while idle starts its animation,
 * the animation's end leads to the switch, and the switch steps the driven indicators, tests the
 * solution and returns to idle. The mode, the id of the playing animation and the pulled lever are
 * shared by the update, the drawing and the reset, so they have to change together. Sprite
 * pointers and animation ids belong to one reading of the description and are dropped before the
 * next. During the animation the drawing already blends in the picture that the switch then makes
 * current.
 */
#include "minigames/set_k/GameLevers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "data/MiniGameRecords.h"
#include "engine/gfx/Animation.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/AnimationManager.h"

namespace {
constexpr int kGameLeversHintOff = 0;

// White with the given opacity in the top byte: 128 gives 0x80FFFFFF. The mask keeps the low eight
// bits, so 256 would turn fully transparent; callers pass 0 to 255.
uint32_t GameLeversWhite(int alpha) { return (static_cast<uint32_t>(alpha & 0xFF) << 24) | 0x00FFFFFFu; }

int GameLeversPictureCount(const TSpriteStates& sprite) {
    return static_cast<int>(sprite.m_vImages[TSpriteStates::kStatesList].size());
}
}  // namespace

CGameLevers::~CGameLevers() {
    SetHintButtonState(kGameLeversHintOff);
    ReleaseAnimations();
}

bool CGameLevers::Init() { return TemplateGameInit(*this); }

bool CGameLevers::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CGameLevers::ReleaseAnimations() {
    for (auto& [name, id] : m_mapAnimations)
        if (id != -1) GetAnimationManager().ReleaseAnimation(id, true);
    // The ids are dead once released, so the map and the playing id are dropped with them; the
    // mode is left to the caller.
    m_mapAnimations.clear();
    m_nAnimation = -1;
}

void CGameLevers::ShowImage(TSpriteStates& sprite, int index) {
    if (IsCountedIndicator(sprite))
        sprite.m_nImage = index;
    else
        SetSpriteImage(&sprite, index);
}

bool CGameLevers::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the list anew: the animations of the old one go first.
    ReleaseAnimations();
    // Both point into the sprite list that the read below replaces.
    m_pDragSprite = m_pHoverSprite = nullptr;
    m_nMode = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // One instance per animation name, shared by the sprites that name it. A failed creation
        // stays in the map as -1, which StartPull and ReleaseAnimations test for.
        if (!sprite.dialog.empty() && !m_mapAnimations.count(sprite.dialog))
            m_mapAnimations[sprite.dialog] = GetAnimationManager().CreateAnimation(sprite.dialog.c_str());
        // A sprite already on its last picture keeps it: of three pictures, index 2 stays while 0
        // or 1 goes to "first_state".
        if (sprite.m_nImage != GameLeversPictureCount(sprite) - 1) ShowImage(sprite, sprite.first_state);
    }
    StampGate();
    return read;
}

void CGameLevers::StepImage(TSpriteStates& sprite) {
    // With three pictures the index runs 0, 1, 2, 0; an index past the end also returns to 0.
    sprite.m_nImage = sprite.m_nImage >= GameLeversPictureCount(sprite) - 1 ? 0 : sprite.m_nImage + 1;
}

bool CGameLevers::CheckSolution() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsCountedIndicator(sprite) && sprite.m_nImage != GameLeversPictureCount(sprite) - 1) return false;
    return true;
}

void CGameLevers::Update(float dt) {
    Step(dt, true);
}

// One update. `again` allows a second pass for the switch after an animation ends; that pass gets
// false, so the recursion is one level deep.
void CGameLevers::Step(float dt, bool again) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    const bool clicked = GetLocationHost().KeyWentDown(kLeftButton);
    TSpriteStates* hovered = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(hovered);
    StepHoverImages(*this, hovered, m_pHoverSprite);
    CAnimationManager& animations = GetAnimationManager();
    switch (m_nMode) {
        case kIdle:
            if (clicked && IsLever(hovered)) StartPull(hovered);
            break;
        case kAnimating:
            if (m_nAnimation == -1) {
                m_nMode = kSwitch;
                break;
            }
            animations.UpdateAnimation(m_nAnimation, dt);
            // Tested after the animation has advanced, so the lever shows again in the very update
            // in which its animation stops.
            if (m_pDragSprite) m_pDragSprite->visible = !animations.IsAnimationPlaying(m_nAnimation);
            if (!animations.IsAnimationPlaying(m_nAnimation)) {
                animations.StopAnimation(m_nAnimation);
                m_nAnimation = -1;
                m_nMode = kSwitch;
                // The switch follows in the same update.
                if (again) {
                    // Mode and id are already set for the switch, which does not use dt, so
                    // passing it twice advances nothing twice. The inner pass also steps the hint
                    // button, hence the return.
                    Step(dt, false);
                    return;
                }
            }
            break;
        case kSwitch: SwitchIndicators(); break;
        default: break;
    }
    StepHintButton();
}

void CGameLevers::StartPull(TSpriteStates* lever) {
    // Set before the animation is looked up, because the switch needs the lever even when there is
    // nothing to play. In that case the indicators step on the next update, and no sound is
    // played.
    m_pDragSprite = lever;
    auto found = m_mapAnimations.find(lever->dialog);
    if (found == m_mapAnimations.end() || found->second == -1) {
        m_nMode = kSwitch;
        return;
    }
    PlayDataSound(lever->user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
    m_nMode = kAnimating;
    m_nAnimation = found->second;
    CAnimationManager& animations = GetAnimationManager();
    // The instance is kept from pull to pull, so it is restarted before it plays.
    animations.RestartAnimation(m_nAnimation);
    animations.PlayAnimation(m_nAnimation, true, false, false);
}

void CGameLevers::SwitchIndicators() {
    if (m_pDragSprite)
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (&sprite != m_pDragSprite && sprite.mutex == 0 && sprite.sequence == m_pDragSprite->mutex) StepImage(sprite);
    m_pDragSprite = nullptr;
    m_nMode = kIdle;
    // Tested after the indicators have stepped; a lever of "mutex" 2 has by now moved on each
    // sprite of "mutex" 0 and "sequence" 2.
    completeFlag = CheckSolution();
}

// ---- drawing ----

void CGameLevers::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        const engVector at = m_vFieldOrigin + sprite.position;
        if (!images.empty() && sprite.visible) {
            if (sprite.sequence == 0)
                RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
            else if (IsCountedIndicator(sprite) && sprite.m_nImage >= 0 && sprite.m_nImage < static_cast<int>(images.size()))
                RenderIndicator(sprite, at);
        }
        // Outside the visibility test, since the lever is hidden while its animation plays. It is
        // drawn at the lever's turn in the list, so later sprites cover it, and without the field
        // origin.
        if (&sprite == m_pDragSprite && m_nAnimation != -1)
            GetAnimationManager().RenderAnimation(m_nAnimation, sprite.need_position.x, sprite.need_position.y, 0.0f,
                                                  nullptr, nullptr);
    }
}

void CGameLevers::RenderIndicator(const TSpriteStates& sprite, const engVector& at) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    const size_t shown = static_cast<size_t>(sprite.m_nImage);
    auto draw = [&](size_t index, int alpha) {
        const uint32_t colour = GameLeversWhite(alpha);
        RenderSprite(images[index], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
    };
    Animation* frames = m_nAnimation == -1 ? nullptr : GetAnimationManager().GetCurrentFrameAnimation(m_nAnimation);
    if (m_nMode == kAnimating && frames && m_pDragSprite && sprite.sequence == m_pDragSprite->mutex) {
        // With 20 frames the fade starts at frame 10. At frame 15, 5 / 10 * 255 rounds to 128: the
        // next picture is drawn at 128 and the current one at 127. A single frame gives half 0,
        // which must not divide.
        const int half = frames->GetFrames() / 2;
        const int past = frames->GetFrame() - half;
        if (past >= 0 && half != 0) {
            const int alpha = static_cast<int>(std::lround(static_cast<double>(past) / half * 255.0));
            const int fadeIn = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
            // Wraps to 0 after the last picture just as StepImage does, so the picture faded in is
            // the one the switch selects.
            draw(shown + 1 < images.size() ? shown + 1 : 0, fadeIn);
            draw(shown, 255 - fadeIn);
            return;
        }
    }
    draw(shown, 255);
}

// ---- state ----

void CGameLevers::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) ShowImage(sprite, sprite.first_state);
    // A pull under way ends: its animation stops and the lever it hid shows again.
    if (m_nAnimation != -1) GetAnimationManager().StopAnimation(m_nAnimation);
    m_nAnimation = -1;
    if (m_pDragSprite) m_pDragSprite->visible = true;
    m_nMode = kIdle;
    m_pDragSprite = nullptr;
}

// A pull under way is not in the text: the indexes are those from before its switch.
std::optional<std::string> CGameLevers::SaveState() { return SaveSpriteImageIndexes(words.Sprites_Desc_States); }

bool CGameLevers::LoadState(const char* text) {
    return LoadSpriteInts(text, words.Sprites_Desc_States,
                          [this](TSpriteStates& sprite, int value) { ShowImage(sprite, value); });
}

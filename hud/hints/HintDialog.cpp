/*
 * Keeps a tutorial message on screen: outside code sets its pictures, texts and animations,
 * UpdateTransition advances them each frame and Render draws them. The place of record is
 * m_vPosition; Render copies it into the inherited position, which the base class draws from, and
 * shifts that only for the length of a drawing. Animation instances belong to the dialog from
 * SetAnimations until ClearAnimations, which closing, releasing and destruction all reach.
 */
#include "hud/hints/HintDialog.h"

#include <algorithm>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "core/ScreenTransform.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameScreenLookups.h"
#include "flow/TutorialPlayHooks.h"
#include "game/LocationHost.h"
#include "gui/CheckBox.h"
#include "gui/DeveloperControls.h"
#include "gui/GuiHost.h"
#include "hud/inventory/Inventory.h"
#include "player/ProfileQueries.h"
#include "world/AnimationManager.h"

namespace {
constexpr int kHintGameEventType = 1;
constexpr int kHintTutorialOffEvent = 8;
constexpr int kHintRightButton = 2;

// The dialog's alpha over a picture's own colour.
uint32_t HintColourWithAlpha(const Sprite* sprite, uint32_t alpha) {
    // Replaces the top byte and keeps the lower 24 bits: colour 0xFF336699 with alpha 128 becomes
    // 0x80336699. The alpha must already lie in 0 to 255, as higher bits would be shifted out.
    return (sprite->GetColor() & 0x00FFFFFFu) | (alpha << 24);
}

// A conversation shows over the game: the message waits under it.
bool HintConversationShown() {
    for (const char* name : {"dialog_dialogs", "dialog_dialogs_obj"}) {
        CBaseGui* dialog = GetGuiHost().FindGuiObject(name);
        if (dialog && dialog->IsVisible()) return true;
    }
    return false;
}

// The view offset as the dialog compensates it: (-X, +Y).
engVector HintViewCompensation() {
    const CScreenTransform& view = GetScreenTransform();
    return {-view.offsetX, view.offsetY};
}
}  // namespace

CHintDialog::CHintDialog() {
    CBaseGui::SetScale(0.0f);
    renderPriority = kRenderPriority;
}

CHintDialog::~CHintDialog() {
    // Released here too: a dialog that goes while shown must not leave its instances running.
    ClearAnimations();
    // After Release() this second pass does nothing, because both helpers leave their member empty
    // or null.
    DropTextLayout();
}

// The child pointers are only borrowed, so they are cleared before the base class releases the
// dialog. The developer selection is dropped only when it is this dialog; another selected control
// stays selected.
void CHintDialog::Release() {
    ClearAnimations();
    DropTextLayout();
    m_pTextDesc = m_pTextDesc2 = nullptr;
    if (g_pDebugControl == this) g_pDebugControl = nullptr;
    CXDialog::Release();
}

void CHintDialog::DropTextLayout() {
    if (!m_pTextDescLayout) return;
    m_pTextDescLayout->Release();
    CBaseGui::DeleteControl(m_pTextDescLayout);
    m_pTextDescLayout = nullptr;
}

// May run again on the same dialog: the old copy is dropped before a new one is cloned. The copy
// must be taken here, before the tutorial changes the text control. Without "text_desc" both
// pointers stay null and the text methods do nothing.
bool CHintDialog::LoadParams() {
    CXDialog::LoadParams();
    DropTextLayout();
    m_pTextDesc = GetControl("text_desc");
    if (m_pTextDesc) m_pTextDesc->CloneWithName(m_pTextDesc->name.c_str(), &m_pTextDescLayout);
    m_pTextDesc2 = GetControl("text_desc2");
    return true;
}

// Resetting the counter makes the next two unblocked Render calls draw nothing; the third is the
// first to show the message.
void CHintDialog::Show() {
    CXDialog::Show();
    CBaseGui::SetScale(0.0f);
    m_nRenderDelay = 0;
}

// ---- the text ----

void CHintDialog::SetText(const std::wstring& text) {
    if (m_pTextDesc) m_pTextDesc->SetText(text);
}

void CHintDialog::PlaceText(float x, float y) {
    if (m_pTextDesc) m_pTextDesc->SetPosition(x, y);
}

// Writes the value as the right edge of both rectangles, so that the current and the layout bounds
// agree. The fraction is cut off: 240.9 gives 240.
void CHintDialog::SetTextWidth(float width) {
    if (!m_pTextDesc) return;
    m_pTextDesc->bounds.right = m_pTextDesc->layoutBounds.right = static_cast<int>(width);
}

void CHintDialog::SetTextHeight(float height) {
    if (!m_pTextDesc) return;
    m_pTextDesc->bounds.bottom = m_pTextDesc->layoutBounds.bottom = static_cast<int>(height);
}

void CHintDialog::SetTextStyle(const std::string& style) {
    if (m_pTextDesc) m_pTextDesc->SetStyle(style);
}

void CHintDialog::SetTextFont(const std::string& font) {
    if (m_pTextDesc) m_pTextDesc->SetFont(font);
}

// Undoes a step's changes to place, font, alignment and the right and bottom edges, using the copy
// made in LoadParams. The words currently shown are not touched.
void CHintDialog::RestoreTextLayout() {
    if (!m_pTextDesc || !m_pTextDescLayout) return;
    CBaseGui& text = *m_pTextDesc;
    CBaseGui& layout = *m_pTextDescLayout;
    text.SetPosition(layout.position.x, layout.position.y);
    text.SetFont(layout.GetFont());
    text.SetAlign(layout.GetVerticalAlign(), layout.GetHorizontalAlign());
    text.bounds.right = layout.bounds.right;
    text.bounds.bottom = layout.bounds.bottom;
    text.layoutBounds.right = layout.layoutBounds.right;
    text.layoutBounds.bottom = layout.layoutBounds.bottom;
}

// ---- children ----

CBaseGui* CHintDialog::PlaceKillTutorialBox(const engVector& point) {
    CBaseGui* box = GetControl("ch_kill_tutorial");
    if (box) box->SetPosition(point.x, point.y);
    return box;
}

CBaseGui* CHintDialog::PlaceSkipButton(float x, float y) {
    CBaseGui* button = GetControl("button_skip");
    if (button) button->SetPosition(x, y);
    return button;
}

void CHintDialog::PlaceControl(const char* name, float x, float y) {
    if (!name) return;
    if (CBaseGui* control = GetControl(name)) control->SetPosition(x, y);
}

void CHintDialog::ShowControl(const char* name, bool shown) {
    if (!name) return;
    CBaseGui* control = GetControl(name);
    if (!control) return;
    control->SetEnable(shown);
    control->SetVisible(shown);
}

// ---- animations ----

void CHintDialog::SetAnimations(const std::vector<CAnimation>& animations) {
    ClearAnimations();
    CAnimationManager& manager = GetAnimationManager();
    // Without an inventory panel of this class the pointer is null, and pinned animations keep
    // their plain anim_pos.
    auto* inventory = dynamic_cast<CInventory*>(GetInventoryPanel());
    for (const CAnimation& desc : animations) {
        Animation animation;
        animation.desc = desc;
        // The item's place is added to the dialog's own copy of the record, so the caller's list
        // stays as it was. It is read once: an offset of (10, -5) on an item at (300, 500) gives
        // (310, 495), even if the item moves later.
        if (!desc.inv_obj.empty() && inventory) animation.desc.anim_pos += inventory->GetItemPosition(desc.inv_obj, true);
        animation.instance = manager.CreateAnimation(desc.anim_name.c_str());
        manager.RestartAnimation(animation.instance);
        manager.PlayAnimation(animation.instance, true, false, false);
        m_vAnimations.push_back(animation);
    }
}

// Emptying the list after the releases keeps a repeated call from releasing an instance twice.
void CHintDialog::ClearAnimations() {
    if (m_vAnimations.empty()) return;
    CAnimationManager& manager = GetAnimationManager();
    for (Animation& animation : m_vAnimations) manager.ReleaseAnimation(animation.instance, true);
    m_vAnimations.clear();
}

// ---- hit test and frame ----

bool CHintDialog::HitTestPixel(float x, float y) {
    Sprite* sprite = m_pBackSprite;
    if (!sprite) return false;
    const engVector local{x - m_vPosition.x, y - m_vPosition.y};
    if (local.x < 0 || local.y < 0 || local.x >= sprite->GetWidth() || local.y >= sprite->GetHeight()) return false;
    // The local point is shifted to the sprite's place in its texture: with m_vPosition.x 100 and
    // texX 64, a screen x of 130 becomes 30 and then 94.
    return TestSpritePixelHit(sprite, local + engVector{sprite->texX, sprite->texY}, 0.0f, 0.5f, false, 0, 0);
}

// Gives the size only, with the corner at 0,0. Without a background the caller's rectangle is left
// unchanged.
void CHintDialog::GetFrameRect(IntRect& out) {
    if (!m_pBackSprite) return;
    out = IntRect{0, 0, static_cast<int>(m_pBackSprite->GetWidth()), static_cast<int>(m_pBackSprite->GetHeight())};
}

// ---- the frame ----

bool CHintDialog::DeveloperPlacementOn() { return GameParams().new_tutorial_settings && GetGuiHost().CheatMode(); }

void CHintDialog::UpdateTransition(float dt) {
    if (!IsVisible() || !IsEnabled()) return;
    if (DeveloperPlacementOn() && GetLocationHost().KeyWentUp(kHintRightButton)) {
        float mx = 0, my = 0;
        GetGuiHost().GetMousePos(&mx, &my);
        // Releasing the right button over the message selects it for placement; Render then takes
        // its place from position instead of the other way round.
        if (HitTestPixel(mx, my)) g_pDebugControl = this;
    }
    CXDialog::UpdateTransition(dt);
    // The base Update must be called by name here, since this class overrides Update with an empty
    // body.
    CXDialog::Update(dt);
    CAnimationManager& manager = GetAnimationManager();
    for (Animation& animation : m_vAnimations) manager.UpdateAnimation(animation.instance, dt);
}

void CHintDialog::Render() {
    // Returning before the counter means that frames hidden by a conversation do not use up the
    // skipped drawings.
    if (HintConversationShown()) return;
    if (m_nRenderDelay < kSkippedDrawings) {
        ++m_nRenderDelay;
        return;
    }
    const engVector offset = m_bCompensateViewOffset ? HintViewCompensation() : engVector{};
    // For the selected dialog position is the source, so a move made to the control is stored in
    // m_vPosition before the line below would overwrite it.
    if (DeveloperPlacementOn() && g_pDebugControl == this) m_vPosition = position;
    // The control scale follows the opening or closing effect, as the dialog base draws it.
    CBaseGui::SetScale(scalePercent / 100);
    position = m_vPosition;
    engVector saved;
    ApplyEffectOffset(saved);
    const float sx = guiScale.x * scale.x, sy = guiScale.y * scale.y;
    // Clamped while still signed, because a negative value cast straight to unsigned would become
    // huge: -3 gives 0 and 300 gives 255.
    const uint32_t alpha = static_cast<uint32_t>(std::clamp(static_cast<int>(dialogAlpha), 0, 255));
    if (m_pBackSprite) {
        const uint32_t colour = HintColourWithAlpha(m_pBackSprite, alpha);
        RenderSprite(m_pBackSprite, position.x + offset.x, position.y + offset.y, 0, sx, sy, &colour);
    }
    if (m_pSecondSprite) {
        const uint32_t colour = HintColourWithAlpha(m_pSecondSprite, alpha);
        RenderSprite(m_pSecondSprite, position.x + m_vSecondSpriteOffset.x + offset.x,
                     position.y + m_vSecondSpriteOffset.y + offset.y, 0, sx, sy, &colour);
    }
    RenderPointer(offset, sx, sy, alpha);
    // Starts again from m_vPosition, so the children and the animations get the view compensation
    // but no earlier change made to position during this drawing.
    position = m_vPosition + offset;
    CXDialog::Render();
    RenderAnimations(sx, static_cast<uint8_t>(alpha));
    // Takes the compensation out again. Otherwise a selected dialog would copy the shifted place
    // into m_vPosition on the next drawing and drift by the offset every frame.
    if (m_bCompensateViewOffset) position = position - offset;
}

// The pointer swings between two ends on a line through its base: with distance 3, angle 0 and
// base (100, 50) they are (103, 50) and (97, 50). MoveTowards returns false on arrival, which
// turns the direction round for the next drawing. As the step is made here, the pointer stands
// still while the dialog is not drawn.
void CHintDialog::RenderPointer(const engVector& offset, float sx, float sy, uint32_t alpha) {
    if (!m_pPointerSprite) return;
    engVector swing{m_fPointerDistance, 0.0f};
    swing.Rotate(m_fPointerAngle);
    const engVector target = m_bPointerOutward ? m_vPointerBase + swing : m_vPointerBase - swing;
    if (!MoveTowards(m_vPointerPos, target, m_fPointerSpeed)) m_bPointerOutward = !m_bPointerOutward;
    const uint32_t colour = HintColourWithAlpha(m_pPointerSprite, alpha);
    RenderSprite(m_pPointerSprite, m_vPointerPos.x + offset.x, m_vPointerPos.y + offset.y, m_fPointerAngle, sx, sy,
                 &colour);
}

void CHintDialog::RenderAnimations(float sx, uint8_t alpha) {
    CAnimationManager& manager = GetAnimationManager();
    for (Animation& animation : m_vAnimations) {
        const CAnimation& desc = animation.desc;
        // A global animation uses its own coordinates; the others are relative to position, which
        // Render has already compensated when it calls this.
        const engVector at = desc.global_pos ? desc.anim_pos : position + desc.anim_pos;
        manager.RenderAnimation(animation.instance, at.x, at.y, desc.anim_rotation, &sx, &alpha);
    }
}

// ---- closing ----

void CHintDialog::Close(int closeResult) {
    // The message closes only for a player; the box decides whether the tutorial stays on.
    if (GetProfileQueries().CurrentProfile()) {
        CXDialog::Close(closeResult);
        auto* box = dynamic_cast<CCheckBox*>(GetControl("ch_kill_tutorial"));
        if (box && box->GetCheck()) {
            // The answer is saved before the event is sent, so a listener that reads it finds the
            // new value.
            SetTutorialSavedAnswer(false);
            GetEventManager().SendMessage(kHintGameEventType, kHintTutorialOffEvent, reinterpret_cast<EventSender>(this));
        }
        ClearAnimations();
    }
    // Outside the profile check: the second text is hidden even when no profile exists and the
    // dialog itself is not closed.
    if (m_pTextDesc2) {
        m_pTextDesc2->SetEnable(false);
        m_pTextDesc2->SetVisible(false);
    }
}

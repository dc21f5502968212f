#include "gui/BackGround.h"

#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "gui/GuiHost.h"
#include "gui/Interface.h"

namespace {
// The panel clicked last among those with "selected": it draws its select sprite at every frame.
const CBackGround* g_selectedPanel = nullptr;
}  // namespace

CBackGround::CBackGround() { guiType = 0; }

CBackGround::~CBackGround() {
    if (g_selectedPanel == this) g_selectedPanel = nullptr;
}

void CBackGround::CopyPanelSettings(const CBackGround& source) {
    selected = source.selected;
    selectSprite = source.selectSprite;
}

CBaseGui* CBackGround::Clone() {
    auto* copy = new CBackGround();
    copy->CopyFrom(*this);
    copy->CopyPanelSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CBackGround::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    if (!*clone) {
        auto* copy = new CBackGround();
        copy->CopyFrom(*this);
        copy->CopyPanelSettings(*this);
        if (cloneName) copy->name = cloneName;
        CopyChildrenTo(copy);
        *clone = copy;
    }
    CBaseGui::CloneWithName(cloneName, clone);
}

bool CBackGround::LoadParams() {
    CBaseGui::LoadParams();
    if (std::string v = GetParamValue("selected"); !v.empty()) selected = std::atoi(v.c_str()) != 0;
    const std::string spriteName = GetParamValue("select_spt");
    selectSprite = resources && !spriteName.empty() ? resources->GetSprite(spriteName) : nullptr;
    return true;
}

Sprite* CBackGround::HitPicture() {
    if (AnimState* state = GetCurrentAnimState(); state && state->data) return state->data;
    if (ownResource) return ownResource;
    return GetCurrentFrameSprite();
}

bool CBackGround::HitTestPixel(float x, float y, int flagA, int flagB, bool withParentOffset) {
    Sprite* picture = HitPicture();
    if (!picture) return false;
    const engVector local = engVector{x, y} - GetScreenPosition(withParentOffset) + engVector{picture->hotX, picture->hotY};
    return TestSpritePixelHit(picture, local, 0, 0.5f, flagA != 0, flagB, 0);
}

bool CBackGround::HitTestMouse() {
    Sprite* frame = GetCurrentFrameSprite();
    if (!frame) return false;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    const engVector local = mouse - GetScreenPosition(true) + engVector{frame->hotX, frame->hotY};
    return TestSpritePixelHit(frame, local, 0, 0.5f, true, 0, 1);
}

bool CBackGround::IsMouseOver() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return HitTestPoint(mouse.x, mouse.y);
}

void CBackGround::Update(float dt) {
    CBaseGui::Update(dt);
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    const EventSender self = reinterpret_cast<EventSender>(this);
    // Only a release and a tooltip ask whether the mouse is over the picture: the pixel test
    // decodes the picture, which a panel that is never drawn (a closed dialog's back) leaves alone.
    const bool released = GetGuiHost().LeftButtonReleased();
    const bool over = (released || !tooltip.empty()) && HitTestPixel(mouse.x, mouse.y, 0, 0, false);
    if (released) {
        CEventManager& hub = GetEventManager();
        bool hit = false;
        if (hub.HasListener(0, kPanelNoteReleased, self) || hub.HasListener(0, kPanelNoteReleasedOver, self)) {
            hit = HitTestMouse();
            if (hit) SendGuiMessage(kPanelNoteReleased);
        }
        if (hit && over) {
            SendGuiMessage(kPanelNoteReleasedOver);
            if (selected) {
                g_selectedPanel = this;
                SendGuiMessage(kPanelNoteClick);
            }
        }
        // A panel's Click actions are never switched off: a release over its picture runs them
        // whether or not the panel is enabled (a disabled panel is updated only by its owner).
        if (over) FireTrigger(TriggerClick);
    }
    if (!tooltip.empty() && over) GetGuiHost().ShowPopupAt(tooltip, this);
}

void CBackGround::Render() {
    BeginRenderClip();
    CBaseGui::Render();
    if (selected && selectSprite) {
        const uint32_t colour = 0xFFFFFFFF;
        if (enabled && IsMouseOver())
            RenderSprite(selectSprite, position.x, position.y, 0, scale.x, scale.y, &colour);
        if (g_selectedPanel == this) RenderSprite(selectSprite, position.x, position.y, 0, scale.x, scale.y, &colour);
    }
    EndRenderClip();
}

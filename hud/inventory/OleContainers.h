// One element of the inventory's element panel: the item it stands for (name, the group of a whole
// object whose parts it collects, the description it was made from), its icons, its effects and
// the tweenable placement of its icons. Reference counted; the panel (and a clone of the panel)
// holds it, and the last holder's release gives back its icons and effects.
#pragma once
#include <string>
#include <vector>

#include "core/HandleRecords.h"
#include "core/Tween.h"
#include "hud/inventory/InventoryIcon.h"
#include "hud/inventory/MorphObjectIcon.h"

struct THidingObjectDesc;
struct TweensPool;

class TOleContainers : public TweenerObject {
public:
    TOleContainers() = default;
    ~TOleContainers() override;

    // The tweenable properties: the icons' offset from the slot, a stored size, their scale,
    // rotation (radians) and alpha (0-255).
    const engVector* GetPosition() override { return &m_vPos; }
    void SetPosition(float x, float y) override { m_vPos = {x, y}; }
    void SetPositionV(const engVector& v) override { m_vPos = v; }
    float GetX() override { return m_vPos.x; }
    float GetY() override { return m_vPos.y; }
    void SetX(float x) override { m_vPos.x = x; }
    void SetY(float y) override { m_vPos.y = y; }
    float GetWidth() override { return m_vSize.x; }
    float GetHeight() override { return m_vSize.y; }
    void SetWidth(float w) override { m_vSize.x = w; }
    void SetHeight(float h) override { m_vSize.y = h; }
    engVector GetSize() override { return m_vSize; }
    void SetSize(float w, float h) override { m_vSize = {w, h}; }
    void SetSizeV(const engVector& v) override { m_vSize = v; }
    float GetRotation() override { return m_fRotation; }
    void SetRotation(float angle) override { m_fRotation = angle; }
    const engVector* GetScale() override { return &m_vScale; }
    void SetScale(float sx, float sy) override { m_vScale = {sx, sy}; }
    void SetScaleV(const engVector& v) override { m_vScale = v; }
    float GetScaleX() override { return m_vScale.x; }
    void SetScaleX(float sx) override { m_vScale.x = sx; }
    float GetScaleY() override { return m_vScale.y; }
    void SetScaleY(float sy) override { m_vScale.y = sy; }
    // The alpha as a byte, truncated; a new alpha keeps only its low byte.
    uint8_t GetAlpha() override { return static_cast<uint8_t>(static_cast<int>(m_fAlpha)); }
    void SetAlpha(uint8_t a) override { m_fAlpha = static_cast<float>(a); }

    // The sprite of icon `index` (the hidden-object search's revert mode shows an object's state
    // picture so); an index out of range changes nothing.
    void SetIconSprite(int index, Sprite* sprite);

    // --- what the element was made from ---
    std::vector<InventoryIcon> m_vIcons;  // drawn in order
    std::string m_strName;                // the inventory object's name; elements are found by it
    std::string m_strGroup;               // the whole object whose parts it collects, else empty
    std::string m_strDescKey;             // the description's "name_desc"
    Sprite* m_pDragSprite = nullptr;      // "drag_spt", else "sprite_icon"
    CParticleRef m_KillFx;                // "particle_inventory_kill", played when it is removed
    CParticleRef m_AddFx;                 // "particle_inventory_add"
    THidingObjectDesc* m_pDesc = nullptr;  // not owned
    std::string m_strTooltip;             // "text_inv_bbt"
    Sprite* m_pBackSprite = nullptr;      // "sprite_icon_back"
    bool m_bTakeable = true;              // false while a multi-part item is incomplete
    int m_hCombineFx = -1;                // running "particle_combine_objects" emitter
    bool m_bCanCast = false;
    int m_nStartGame = -1;                // "start_game": the game a click starts, -1 none
    intrusive_ptr<CMorphObjectIcon> m_pMorphIcon;
    bool m_bHasMorph = false;
    bool m_bMorphCheck = true;
    bool m_bMorphReady = false;
    bool m_bDraggable = true;             // the description's "drag"

    // --- run-time state ---
    bool m_bRemoving = false;             // the kill effect runs; the element goes when it ends
    engVector m_vPos;
    engVector m_vDrawnAt{9999.0f, 9999.0f};  // the slot at the last draw; 9999: never drawn
    engVector m_vSize;
    engVector m_vScale{1.0f, 1.0f};
    float m_fRotation = 0;
    engVector m_vPivot;                   // of scale and rotation, as a fraction of the icon
    float m_fAlpha = 255;
    bool m_bOverTweenOn = false;
    TweensPool* m_pTween = nullptr;       // the hover tween template, not owned
};

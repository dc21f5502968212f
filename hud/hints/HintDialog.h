// The tutorial's message dialog "hint_splash": a framed message with a background and a second
// picture, a text, up to six buttons, the box that switches the tutorial off, a pointer that swings
// toward what the message is about and looping animations that may be pinned to inventory items.
// The tutorial fills it step by step; the dialog draws and animates what it was given, lets a
// developer move it, and on closing may switch the tutorial off.
#pragma once
#include <string>
#include <vector>

#include "data/MovieRecords.h"
#include "gui/XDialog.h"

class Sprite;

class CHintDialog : public CXDialog {
public:
    // One animation of the step with its running instance (-1 none).
    struct Animation {
        CAnimation desc;
        int instance = -1;
    };
    static constexpr float kInventoryItemMissing = -1000.0f;
    static constexpr int kSkippedDrawings = 2;
    static constexpr int kRenderPriority = 60;

    CHintDialog();
    ~CHintDialog() override;

    void Render() override;
    // The frame work runs in UpdateTransition.
    void Update(float dt) override {}
    bool LoadParams() override;
    void SetText(const std::wstring& text) override;
    void UpdateTransition(float dt) override;
    void Close(int result) override;
    void Show() override;
    bool IsModeless() override { return true; }
    void GetFrameRect(IntRect& out) override;
    void Release() override;

    // The text "text_desc": place, size, style, font, and its layout's own values back.
    void PlaceText(float x, float y);
    void SetTextWidth(float width);
    void SetTextHeight(float height);
    void SetTextStyle(const std::string& style);
    void SetTextFont(const std::string& font);
    void RestoreTextLayout();
    // Children by name; null (or nothing) when absent.
    CBaseGui* PlaceKillTutorialBox(const engVector& point);
    CBaseGui* PlaceSkipButton(float x, float y);
    void PlaceControl(const char* name, float x, float y);
    void ShowControl(const char* name, bool shown);
    // The step's animations: the previous ones released, the new ones created and started.
    void SetAnimations(const std::vector<CAnimation>& animations);
    void ClearAnimations();
    // The point (screen) lies on a set pixel of the background placed at m_vPosition.
    bool HitTestPixel(float x, float y);

    // --- what the tutorial sets directly ---
    bool m_bCompensateViewOffset = false;
    CBaseGui* m_pTextDesc = nullptr;
    CBaseGui* m_pTextDescLayout = nullptr;  // owned copy of "text_desc" as the layout left it
    CBaseGui* m_pTextDesc2 = nullptr;
    Sprite* m_pBackSprite = nullptr;
    Sprite* m_pSecondSprite = nullptr;
    engVector m_vPosition;
    engVector m_vSecondSpriteOffset;
    Sprite* m_pPointerSprite = nullptr;
    engVector m_vPointerBase;
    float m_fPointerAngle = 0.0f;  // radians
    bool m_bPointerOutward = true;
    engVector m_vPointerPos;
    float m_fPointerDistance = 3.0f;
    float m_fPointerSpeed = 0.05f;
    int m_nRenderDelay = 0;
    std::vector<Animation> m_vAnimations;

private:
    void DropTextLayout();
    // The pointer's step toward its current end and its drawing.
    void RenderPointer(const engVector& offset, float sx, float sy, uint32_t alpha);
    void RenderAnimations(float sx, uint8_t alpha);
    bool DeveloperPlacementOn();
};

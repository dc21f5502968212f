// The clickable control: five looks (normal, hover, pressed, pressed with hover, disabled), a hit
// test by shape or by sprite mask, hover and press sounds, an optional label, dialogs opened and
// closed by a click, and the notifications 5 (mouse entered), 0 (pressed) and 1 (clicked).
#pragma once
#include <string>

#include "engine/media/SoundChannel.h"
#include "gui/BaseGui.h"
#include "gui/ButtonLabel.h"

class Sprite;

class CButton : public CBaseGui {
public:
    enum Look { Normal = 0, Hover = 1, Pressed = 2, PressedHover = 3, Disabled = 4 };
    enum Shape { Box = 0, Circle = 1 };

    CButton();
    ~CButton() override;

    CBaseGui* Clone() override;
    bool LoadParams() override;
    void LoadChildElement(const pugi::xml_node& element) override;
    void Update(float dt) override;
    void Render() override;
    // The draw inside the display tree: the frame through the context, then the label.
    void DrawSelf(const CRenderContext* ctx) override;
    // The base input pass, then the two-player rule of "ButtonPlayer1" and "ButtonPlayer2".
    void UpdateInput(float dt) override;
    bool ContainsPoint(const engVector& p) override { return HitTestPoint(p.x, p.y, true); }
    bool IsMouseOver() override;
    void SetEnable(bool enable) override;
    void SetText(const std::wstring& t) override;
    void SetFont(const std::string& f) override;
    void SetStyle(const std::string& style) override;
    int IsHighlighted() override { return buttonState != Normal; }
    bool ShowsNormalLook() override { return buttonState == Normal || (buttonState == Pressed && pressedSubtype); }
    bool IsHoverLook() override { return buttonState >= Hover && buttonState <= PressedHover; }
    // The layout-state exchange: the base part, then the button's input and hit settings.
    bool SwapStateWith(CBaseGui* other, int state) override;
    // The skin switch keeps the logical-enable flag that a disabled dialog set.
    bool SetSubState(int skin, bool withChildren) override;

    // Point in game coordinates; useMask false ignores the button's mask for the sprite test.
    bool HitTestPoint(float x, float y, bool useMask);
    void SetButtonState(int state);
    int GetButtonState() const { return buttonState; }
    virtual void OnClick();
    // The click effects without any change of look and without the enable rules.
    virtual void Press();
    virtual void OnPressHook(bool) {}
    bool ApplyTextParamList(const CButtonLabel::TextParams& params) {
        return label.ApplyTextParamList(params, *this, buttonState);
    }

    bool updatedThisFrame = false;
    std::string openDialogName;        // "open_dialog_by_click"
    std::string openDialogParam;       // "open_dialog_by_click_param"
    std::string closeDialogName;       // "close_dialog_by_click"
    CButtonLabel label;
    bool useAlternativeMask = false;
    bool invisibleWhenDisabled = false;  // "invis_if_disable"
    bool stayPressedWhileHeld = false;
    bool queuedPress = false;
    int buttonState = Normal;
    int hitShape = Circle;             // "subtype"
    bool pressedSubtype = false;       // "subsubtype" "pressed"
    bool standardShape = false;        // "standart"
    bool spriteTest = false;           // "special"
    bool firstFrameTest = false;       // "first_frame_test"
    std::string m_srOverSnd;
    std::string m_srPressSnd;
    bool inputActive = true;
    bool pressStarted = false;
    Sprite* overSprite = nullptr;      // "over_btn_sprite"
    engVector overSpriteOffset;        // "over_btn_sprite_pos"
    SoundChannelPtr overChannel;
    bool logicalEnable = true;
    CBaseGui* disabledDialog = nullptr;  // "btn_disabled_dialog"
    std::string hoverGroup;            // "hover_group"
    Sprite* maskSprite = nullptr;      // "mask_sprite" / "mask_sprite2"
    Sprite* alternativeMaskSprite = nullptr;
    int clientWidth = 0;
    int clientHeight = 0;
    bool worldTransformValid = false;  // the last draw went through the display tree

    // Copies the button's settings (not the base control's) from another button, as a clone of
    // this class or of a derived one takes them (the same label, over sprite, disabled dialog and
    // over-sound channel).
    void CopyButtonSettings(const CButton& source);

private:
    Sprite* LoadSprite(const std::string& spriteName);
    Sprite* ButtonMask() const;
    void EnterHover();
    void LeaveHover();
    void HandleHover(bool over, bool down, bool up);
    void StartPress();
    void ApplyHoverFonts(bool entering);
    void ActOnDialogs();
    void FinishClick();
    void ApplyTwoPlayerRule();
    void ApplyHoverCursor(bool withAngle);
    void RenderHitMask();
    void DrawHitMask(const CRenderContext* ctx);
    void OpenClickedAddresses();
};

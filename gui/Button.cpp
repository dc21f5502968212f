/*
 * Turns mouse input into looks, sounds, triggers, messages and dialogs for a clickable control.
 * Update steps buttonState through Normal, Hover and Pressed and hands a completed press to
 * OnClick, while Press runs the click effects directly; both end in FinishClick. HitTestPoint
 * decides what counts as over and relies on worldTransformValid, left behind by the latest Render
 * or DrawSelf. Those draws also use up updatedThisFrame, so the hover cursor needs an Update
 * before each draw. SetEnable keeps a button with a disabled dialog clickable and stores the
 * wanted state in logicalEnable, which OnClick checks.
 */
#include "gui/Button.h"

#include <cmath>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/RenderContext.h"
#include "core/SpriteHitTest.h"
#include "core/TutorialEvents.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/system/Engine.h"
#include "data/Vocabulary.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"

namespace {

// The first three are ids for the control's own FireTrigger, the last one for the host's
// FireWorldTrigger. The two numberings are separate.
constexpr int kButtonTriggerClick = 0;
constexpr int kButtonTriggerIntersect = 2;
constexpr int kButtonTriggerIntersectLost = 3;
constexpr int kButtonWorldTriggerClick = 15;  // "CLICK_BUTTON" of the world-object registry

std::string ButtonTrim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Empty parts are kept, so a caller can check the count: " 1 | 2 " gives "1" and "2", "a||b" gives
// three parts, and an empty text gives one empty part.
std::vector<std::string> ButtonSplitTrim(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(ButtonTrim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// The returned channel is dropped, so the button cannot stop this sound later; the over sound is
// kept in overChannel for that.
void ButtonPlayAndRelease(const std::string& sound) { GetSoundManager().Play(sound, false, ""); }

}  // namespace

CButton::CButton() {
    cursor = "spt_cursor_hand-finger";
}

CButton::~CButton() {
    if (overChannel) GetSoundManager().Stop(overChannel);
    overChannel = nullptr;
    overSprite = nullptr;
}

// worldTransformValid is not copied: a clone starts with false and hit-tests from its position
// until its own DrawSelf has run. The sprites and disabledDialog are copied as pointers, so both
// buttons refer to the same objects.
void CButton::CopyButtonSettings(const CButton& s) {
    updatedThisFrame = s.updatedThisFrame;
    openDialogName = s.openDialogName;
    openDialogParam = s.openDialogParam;
    closeDialogName = s.closeDialogName;
    label = s.label;
    useAlternativeMask = s.useAlternativeMask;
    invisibleWhenDisabled = s.invisibleWhenDisabled;
    stayPressedWhileHeld = s.stayPressedWhileHeld;
    queuedPress = s.queuedPress;
    buttonState = s.buttonState;
    hitShape = s.hitShape;
    pressedSubtype = s.pressedSubtype;
    standardShape = s.standardShape;
    spriteTest = s.spriteTest;
    firstFrameTest = s.firstFrameTest;
    m_srOverSnd = s.m_srOverSnd;
    m_srPressSnd = s.m_srPressSnd;
    inputActive = s.inputActive;
    pressStarted = s.pressStarted;
    overSprite = s.overSprite;
    overSpriteOffset = s.overSpriteOffset;
    overChannel = s.overChannel;  // a reference to the same channel
    logicalEnable = s.logicalEnable;
    disabledDialog = s.disabledDialog;
    hoverGroup = s.hoverGroup;
    maskSprite = s.maskSprite;
    alternativeMaskSprite = s.alternativeMaskSprite;
    clientWidth = s.clientWidth;
    clientHeight = s.clientHeight;
}

CBaseGui* CButton::Clone() {
    auto* copy = new CButton();
    copy->CopyFrom(*this);
    copy->CopyButtonSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

// If the other control is not a button, just the base part is exchanged. buttonState, label and
// logicalEnable are left out of the button's part.
bool CButton::SwapStateWith(CBaseGui* other, int state) {
    const bool swapped = CBaseGui::SwapStateWith(other, state);
    auto* o = dynamic_cast<CButton*>(other);
    if (!o) return swapped;
    std::swap(stayPressedWhileHeld, o->stayPressedWhileHeld);
    std::swap(queuedPress, o->queuedPress);
    std::swap(hitShape, o->hitShape);
    std::swap(pressedSubtype, o->pressedSubtype);
    std::swap(standardShape, o->standardShape);
    std::swap(spriteTest, o->spriteTest);
    std::swap(firstFrameTest, o->firstFrameTest);
    std::swap(m_srOverSnd, o->m_srOverSnd);
    std::swap(m_srPressSnd, o->m_srPressSnd);
    std::swap(inputActive, o->inputActive);
    std::swap(maskSprite, o->maskSprite);
    std::swap(alternativeMaskSprite, o->alternativeMaskSprite);
    std::swap(pressStarted, o->pressStarted);
    return swapped;
}

// With a disabled dialog SetEnable writes logicalEnable, so an enable applied during the switch
// would replace the wanted state. The value is saved before the base call and put back after it.
bool CButton::SetSubState(int skin, bool withChildren) {
    const bool keptLogicalEnable = logicalEnable;
    const bool applied = CBaseGui::SetSubState(skin, withChildren);
    logicalEnable = keptLogicalEnable;
    return applied;
}

Sprite* CButton::LoadSprite(const std::string& spriteName) {
    return resources && !spriteName.empty() ? resources->GetSprite(spriteName) : nullptr;
}

// Settings read under a non-empty test keep their former value when the parameter is absent. Those
// read without one, such as "first_frame_test" and "invis_if_disable", go back to false or to an
// empty text.
bool CButton::LoadParams() {
    clientWidth = layoutBounds.right;
    clientHeight = layoutBounds.bottom;
    CBaseGui::LoadParams();
    if (const std::string v = GetParamValue("subtype"); v == "circle") hitShape = Circle;
    else if (v == "box") hitShape = Box;
    if (GetParamValue("subsubtype") == "pressed") pressedSubtype = true;
    if (const std::string v = GetParamValue("client_width"); !v.empty()) clientWidth = std::atoi(v.c_str());
    if (const std::string v = GetParamValue("client_height"); !v.empty()) clientHeight = std::atoi(v.c_str());
    if (const std::string v = GetParamValue("standart"); !v.empty()) standardShape = std::atoi(v.c_str()) != 0;
    if (const std::string v = GetParamValue("special"); !v.empty()) spriteTest = std::atoi(v.c_str()) != 0;
    hoverGroup = GetParamValue("hover_group");
    // A name the resources do not know leaves no mask.
    if (const std::string v = GetParamValue("mask_sprite"); !v.empty()) maskSprite = LoadSprite(v);
    // Read second, so it replaces the result of "mask_sprite", even when its own name gives no
    // sprite.
    if (const std::string v = GetParamValue("mask_sprite2"); !v.empty()) maskSprite = LoadSprite(v);
    if (const std::string v = GetParamValue("alternative_mask_sprite"); !v.empty()) alternativeMaskSprite = LoadSprite(v);
    firstFrameTest = std::atoi(GetParamValue("first_frame_test").c_str()) != 0;
    m_srOverSnd = GetSoundParam("over_sound");
    m_srPressSnd = GetSoundParam("press_sound");
    invisibleWhenDisabled = std::atoi(GetParamValue("invis_if_disable").c_str()) != 0;
    // A repeated load keeps the sprite and offset already set. The offset needs two parts: "12|-5"
    // gives (12, -5), while "12" leaves it unchanged.
    if (!overSprite) {
        overSprite = LoadSprite(GetParamValue("over_btn_sprite"));
        const std::vector<std::string> xy = ButtonSplitTrim(GetParamValue("over_btn_sprite_pos"), '|');
        if (overSprite && xy.size() == 2)
            overSpriteOffset = {static_cast<float>(std::atoi(xy[0].c_str())), static_cast<float>(std::atoi(xy[1].c_str()))};
    }
    if (const std::string v = GetParamValue("state"); !v.empty()) SetButtonState(std::atoi(v.c_str()));
    if (const std::string v = GetParamValue("btn_disabled_dialog"); !v.empty()) {
        // The dialog must be set before SetEnable is called. A button that is disabled at this
        // point then gets logicalEnable false but stays enabled for input, and its look becomes
        // Normal, overriding the "state" value applied above.
        disabledDialog = GetGuiManager().FindByUniqueName(v);
        SetEnable(IsEnabled());
    }
    openDialogName = GetParamValue("open_dialog_by_click");
    openDialogParam = GetParamValue("open_dialog_by_click_param");
    closeDialogName = GetParamValue("close_dialog_by_click");
    return true;
}

void CButton::LoadChildElement(const pugi::xml_node& element) {
    if (std::string(element.name()) == "btn_text") label.ReadElement(element, *this, buttonState);
}

Sprite* CButton::ButtonMask() const {
    return useAlternativeMask && alternativeMaskSprite ? alternativeMaskSprite : maskSprite;
}

// A current frame that is valid normally leads to a pixel test. The shape test needs
// standardShape, or an animation state without a valid frame, and spriteTest rules it out. A zero
// scale on either axis is a miss, which also protects the division below. Without standardShape, a
// button with neither an animation state nor a mask has no sprite to test and is missed too.
bool CButton::HitTestPoint(float x, float y, bool useMask) {
    const engVector total{scale.x * guiScale.x, scale.y * guiScale.y};
    if (total.x == 0 || total.y == 0) return false;
    // After a draw through the display tree the point goes through the inverse world transform
    // and the origin is the node's own; otherwise the origin is the position.
    const engVector local = worldTransformValid ? ScreenToLocal({x, y}) : engVector{x - position.x, y - position.y};
    // Both values are in unscaled units; u has the position added back because the shape tests
    // compare with it. Without a world transform, position.x 100, a total scale of 2 and a point
    // at 150 give local 50, d 25 and u 125.
    const engVector d{local.x / total.x, local.y / total.y};
    const engVector u = position + d;
    AnimState* tested = nullptr;
    if (firstFrameTest) tested = states.empty() ? nullptr : &states[0];
    else tested = GetCurrentAnimState();
    const bool frameValid = tested && frameIndex >= 0 && frameIndex < static_cast<int>(tested->frames.size());
    Sprite* frameSprite = frameValid ? tested->frames[frameIndex] : nullptr;
    const bool shapeTest = !spriteTest && (standardShape || (tested && !frameValid));
    auto pixelHit = [&](Sprite* sprite) {
        return TestSpritePixelHit(sprite, d + engVector{sprite->hotX, sprite->hotY}, 0, 0, false, 0, 0);
    };
    if (!shapeTest) {
        // The mask comes first if useMask allows it. The state's own sprite replaces the frame
        // just when the button has no mask, so with useMask false a masked button is tested
        // against its frame.
        Sprite* sprite = ButtonMask() && useMask ? ButtonMask() : frameSprite;
        if (tested && tested->data && !ButtonMask()) sprite = tested->data;
        return sprite && pixelHit(sprite);
    }
    if (hitShape == Circle) {
        const engVector centre = position + engVector{static_cast<float>(layoutBounds.right / 2),
                                                      static_cast<float>(layoutBounds.bottom / 2)};
        return std::hypot(u.x - centre.x, u.y - centre.y) <= layoutBounds.right * 0.5f;
    }
    // A box is still tested by pixels when a sprite is found, here with the state's sprite ahead
    // of the mask, and useMask plays no part. The client rectangle, edges included, is the last
    // resort.
    Sprite* sprite = tested && tested->data ? tested->data : ButtonMask();
    if (!sprite) sprite = frameSprite;
    if (sprite) return pixelHit(sprite);
    return position.x <= u.x && u.x <= position.x + clientWidth && position.y <= u.y && u.y <= position.y + clientHeight;
}

bool CButton::IsMouseOver() {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    return ContainsPoint(mouse);
}

// The lost trigger fires on a change from Hover to another look, the step to Pressed included.
// buttonState still holds Hover while its actions run.
void CButton::SetButtonState(int state) {
    SetState(state);
    if (buttonState == Hover && state != Hover) FireTrigger(kButtonTriggerIntersectLost);
    buttonState = state;
    if (label.Label()) label.ApplyLook(state);
}

// With a disabled dialog the base control stays enabled, so Update still sees the click and
// OnClick can show that dialog. The look is reset unless the button was enabled and stays so: a
// second SetEnable(true) leaves a hovered button in Hover, while enabling a disabled one gives
// Normal.
void CButton::SetEnable(bool enable) {
    const bool wasEnabled = IsEnabled();
    if (disabledDialog) {
        logicalEnable = enable;
        enable = true;
    }
    CBaseGui::SetEnable(enable);
    if (!(wasEnabled && enable)) SetButtonState(enable ? Normal : Disabled);
}

void CButton::SetText(const std::wstring& t) {
    CBaseGui::SetText(t);
    label.SetText(t);
}

void CButton::SetFont(const std::string& f) {
    CBaseGui::SetFont(f);
    label.SetFont(f);
}

void CButton::SetStyle(const std::string& style) {
    CBaseGui::SetStyle(style);
    label.SetStyle(style);
}

// Each group member takes the hover or normal font of its own label, and its colour is not
// touched. Names that are not buttons of the current layer are skipped, and this button changes
// here only if its group lists it. "name_welcome", by contrast, takes the font of this button.
void CButton::ApplyHoverFonts(bool entering) {
    const int look = entering ? Hover : Normal;
    if (!hoverGroup.empty())
        for (const std::string& member : ButtonSplitTrim(hoverGroup, '|'))
            if (auto* button = dynamic_cast<CButton*>(GetGuiManager().FindControl(GetGuiManager().currentLayer, member.c_str())))
                button->SetFont(button->label.GetLookFont(look));
    if (name == "ch_profile")
        if (CBaseGui* welcome = GetGuiManager().FindControl(GetGuiManager().currentLayer, "name_welcome"))
            welcome->SetFont(label.GetLookFont(look));
}

void CButton::EnterHover() {
    FireTrigger(kButtonTriggerIntersect);
    SendGuiMessage(5);
    SetButtonState(Hover);
    ApplyHoverFonts(true);
    if (!m_srOverSnd.empty()) overChannel = GetSoundManager().Play(m_srOverSnd, false, "");
}

void CButton::LeaveHover() {
    // Leaving the hover look, SetButtonState runs the "OnMouseIntersectLost" actions a second time;
    // leaving the pressed look they run once.
    FireTrigger(kButtonTriggerIntersectLost);
    SetButtonState(Normal);
    ApplyHoverFonts(false);
}

// pressStarted lets a later release count as a click. The world trigger fires here and again in
// FinishClick, so a mouse press with its release raises it twice, while Press raises it once.
void CButton::StartPress() {
    IGuiHost& host = GetGuiHost();
    pressStarted = true;
    SetButtonState(Pressed);
    host.FireWorldTrigger(kButtonWorldTriggerClick, name, "");
    if (!m_srPressSnd.empty()) ButtonPlayAndRelease(m_srPressSnd);
    host.RecordPressedControl(uniqueName);
    SendGuiMessage(0);
    OpenClickedAddresses();
}

// The file and the address are independent, so one press can hand over both. The log lines are
// reached when the host returns false for the address.
void CButton::OpenClickedAddresses() {
    IGuiHost& host = GetGuiHost();
    if (const std::string file = GetParamValue("url_file"); !file.empty()) host.OpenUrlFromFile(file);
    const std::string address = GetParamValue("open_url_link_by_click");
    if (address.empty() || host.OpenWebAddress(address)) return;
    Engine* engine = GetCoreEngine();
    if (!engine) return;
    // Without a desktop there is no browser to open: the press is a no-op, and no failure.
    if (platform::IsWebAddress(address) && !platform::DisplayAvailable())
        engine->System_Log("Button %s: %s waits for a desktop browser; this run has no display", name.c_str(),
                           address.c_str());
    else
        engine->System_Log("Button %s: web address not opened: %s", name.c_str(), address.c_str());
}

// The release counts if the press began on this button: press, slide out, come back still holding
// and let go, and the click goes through. A release of a press begun elsewhere does nothing.
void CButton::HandleHover(bool over, bool down, bool up) {
    if (!over) {
        if (overChannel) GetSoundManager().Stop(overChannel);
        LeaveHover();
        return;
    }
    if (!tooltip.empty()) GetGuiHost().ShowPopupAt(tooltip, this);
    if (down) StartPress();
    else if (up && pressStarted) OnClick();
}

void CButton::Update(float dt) {
    CBaseGui::Update(dt);
    if (!inputActive || !IsEnabled()) return;
    IGuiHost& host = GetGuiHost();
    bool over = IsMouseOver();
    bool down = host.LeftButtonPressed();
    const bool held = host.LeftButtonHeld();
    bool up = host.LeftButtonReleased();
    // A queued press needs no mouse. buttonState is set directly, so the enter effects are
    // skipped, and the Hover case below calls StartPress. The flag is already cleared when the
    // next checks run, so if the control is not allowed or another button has taken the mouse, the
    // press is lost and the look returns to Normal.
    if (queuedPress) {
        queuedPress = false;
        buttonState = Hover;
        over = down = true;
    }
    if (!host.IsControlAllowed(this)) over = down = up = false;
    // The first button updated with the mouse over it claims the hover; later ones see over as
    // false, so overlapping buttons do not react together. The update order decides which one
    // wins.
    if (ButtonPressTaken()) over = false;
    else if (over) ButtonPressTaken() = true;
    switch (buttonState) {
        case Normal:
            if (!over) break;
            // Entering does not end the step: a press that arrives in the same call as the mouse
            // is handled at once.
            EnterHover();
            HandleHover(over, down, up);
            break;
        case Hover:
            HandleHover(over, down, up);
            break;
        case Pressed:
            if (over && up) OnClick();
            else if (!over && !(stayPressedWhileHeld && held)) LeaveHover();
            break;
        default:
            break;
    }
    // Cleared after the switch, which still needs it, and also for a release outside the button,
    // so that an abandoned press cannot become a click later.
    if (up) pressStarted = false;
    if (over) ButtonHovered() = true;
    updatedThisFrame = true;
}

// Names are looked up in the current layer. An unknown name is reported and a control of another
// type is logged, and the other step still runs. Opening comes before closing.
void CButton::ActOnDialogs() {
    CGuiManager& manager = GetGuiManager();
    auto dialogNamed = [&](const std::string& dialogName) -> CXDialog* {
        CBaseGui* found = manager.GetDialog(manager.currentLayer, dialogName);
        if (!found) {
            ReportUnresolvedName("dialog", dialogName,
                                 "(button " + name + ") is unknown: the interface holds no dialog of that name; the click "
                                 "opens and closes nothing",
                                 layoutFile);
            return nullptr;
        }
        auto* dialog = dynamic_cast<CXDialog*>(found);
        if (!dialog)
            if (Engine* engine = GetCoreEngine())
                engine->System_Log("Button %s: control %s is not a dialog, skipped", name.c_str(), dialogName.c_str());
        return dialog;
    };
    if (!openDialogName.empty())
        if (CXDialog* dialog = dialogNamed(openDialogName)) {
            if (!openDialogParam.empty()) dialog->ShowByCommand(openDialogParam);
            else dialog->Show();
        }
    if (!closeDialogName.empty())
        if (CXDialog* dialog = dialogNamed(closeDialogName)) dialog->Close(1);
}

// The clicked list takes uniqueName, while the tutorial and the world trigger take name.
void CButton::FinishClick() {
    FireTrigger(kButtonTriggerClick);
    ClickedButtonNames().push_back(uniqueName);
    TutorialRecordButtonClick(name);
    GetGuiHost().FireWorldTrigger(kButtonWorldTriggerClick, name, "");
}

// With pressedSubtype the look stays as it is, and neither the default sound nor OnPressHook runs.
// FinishClick follows every branch, so the click trigger fires even when a logically disabled
// button just shows its dialog.
void CButton::OnClick() {
    if (!pressedSubtype) {
        SetButtonState(Hover);
        if (m_srPressSnd.empty()) ButtonPlayAndRelease("button_click");
        OnPressHook(true);
    }
    if (logicalEnable) {
        if (IsVisible() && IsEnabled() && parentControl)
            if (const std::string v = GetParamValue("visible_enable"); !v.empty())
                for (const std::string& item : ButtonSplitTrim(v, '|')) {
                    // An item reads name:visible:enable, and the number 1 means yes.
                    // "door:1:0|key:0:0" shows door but disables it, and hides and disables key.
                    // Items without exactly three parts are skipped.
                    const std::vector<std::string> parts = ButtonSplitTrim(item, ':');
                    if (parts.size() != 3) continue;
                    if (CBaseGui* sibling = parentControl->GetControl(parts[0].c_str())) {
                        sibling->SetVisible(std::atoi(parts[1].c_str()) == 1);
                        sibling->SetEnable(std::atoi(parts[2].c_str()) == 1);
                    }
                }
        ActOnDialogs();
        SendGuiMessage(1);
    } else if (auto* dialog = dynamic_cast<CXDialog*>(disabledDialog)) {
        dialog->Show();
    } else if (disabledDialog) {
        if (Engine* engine = GetCoreEngine())
            engine->System_Log("Button %s: its disabled dialog is not a dialog, skipped", name.c_str());
    } else {
        SendGuiMessage(1);
    }
    FinishClick();
}

// Plays the default sound even if the button has a press sound, skips the "visible_enable" list
// and sends no message 0.
void CButton::Press() {
    ButtonPlayAndRelease("button_click");
    OnPressHook(true);
    ActOnDialogs();
    SendGuiMessage(1);
    FinishClick();
}

// Requires an Update since the last draw, so a button that is drawn but no longer updated stops
// setting the cursor.
void CButton::ApplyHoverCursor(bool withAngle) {
    if (!updatedThisFrame || cursor.empty() || buttonState < Hover || buttonState > PressedHover) return;
    GetGuiHost().SetGameCursor(FindGameCursorIndex(cursor), cursorAngle, withAngle);
}

// Clearing worldTransformValid makes the next hit test measure from position. The cursor call must
// come before updatedThisFrame is cleared. A button hidden by its disabled look returns first and
// leaves both flags as they were.
void CButton::Render() {
    if (invisibleWhenDisabled && buttonState == Disabled) return;
    worldTransformValid = false;
    CBaseGui::Render();
    ApplyHoverCursor(true);
    if (overSprite) {
        // White with the button's alpha in the top byte: alpha 128 gives 0x80FFFFFF.
        const uint32_t colour = static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
        RenderSprite(overSprite, position.x + overSpriteOffset.x, position.y + overSpriteOffset.y, rotation,
                     scale.x * guiScale.x, scale.y * guiScale.y, &colour);
    }
    updatedThisFrame = false;
    label.Render(*this, invisibleWhenDisabled, buttonState);
    RenderHitMask();
}

void CButton::RenderHitMask() {
    Sprite* mask = ButtonMask();
    if (!mask || !GetGuiHost().ShowHitMasks()) return;
    // Keeps the mask's own tint and takes the button's alpha: 0xFF20A040 at alpha 128 becomes
    // 0x8020A040.
    const uint32_t colour = static_cast<uint32_t>(alpha) << 24 | (mask->GetColor(0) & 0xFFFFFFu);
    RenderSprite(mask, position.x, position.y, rotation, scale.x * guiScale.x, scale.y * guiScale.y, &colour);
}

// Setting worldTransformValid sends later hit tests through ScreenToLocal, so they match where the
// display tree placed the button.
void CButton::DrawSelf(const CRenderContext* ctx) {
    if (invisibleWhenDisabled && buttonState == Disabled) return;
    worldTransformValid = true;
    CAnimObject::DrawSelf(ctx);
    ApplyHoverCursor(false);
    updatedThisFrame = false;
    label.Render(*this, invisibleWhenDisabled, buttonState);
    DrawHitMask(ctx);
}

void CButton::DrawHitMask(const CRenderContext* ctx) {
    Sprite* mask = ButtonMask();
    if (!mask || !ctx || !ctx->material || !GetGuiHost().ShowHitMasks()) return;
    // Here the alpha is the context's, not the button's. The colour and the rectangle, stretched
    // to the layout bounds, are written into the sprite itself, whereas RenderHitMask passes its
    // colour with the call.
    mask->SetColor(static_cast<uint32_t>(ctx->alpha) << 24 | (mask->GetColor(0) & 0xFFFFFFu));
    mask->SetTextureRect(0, 0, static_cast<float>(layoutBounds.right), static_cast<float>(layoutBounds.bottom), true);
    ctx->material->DrawSpriteAt(mask, ctx, nullptr, 0, 0);
}

void CButton::UpdateInput(float dt) {
    CBaseGui::UpdateInput(dt);
    if (name == "ButtonPlayer1" || name == "ButtonPlayer2") ApplyTwoPlayerRule();
}

// Acts on a mouse release over a player button that looks Disabled or Pressed, and just while no
// modal dialog, mini window, movie or conversation is showing.
void CButton::ApplyTwoPlayerRule() {
    IGuiHost& host = GetGuiHost();
    if (!host.LeftButtonReleased() || GetGuiManager().IsModalDialogOpen()) return;
    if (host.LocationHasMiniWindow() || host.LocationMoviePlaying()) return;
    if (CBaseGui* conversation = host.FindGuiObject("dialog_dialogs"); conversation && conversation->IsVisibleInTree(true))
        return;
    if (!IsVisible() || (buttonState != Disabled && buttonState != Pressed) || !IsMouseOver()) return;
    CBaseGui* other = GetGuiManager().FindByUniqueName(name == "ButtonPlayer1" ? "ButtonPlayer2" : "ButtonPlayer1");
    if (!other) return;
    const bool shown = other->IsVisibleInTree(true);
    const char* key = nullptr;
    // The hint depends on both skins. With skin 0 here, a hidden partner gives bbt0, a partner
    // with skin 0 gives bbt1 and another skin gives bbt3. With another skin here, a shown partner
    // with skin 0 gives bbt2, and otherwise no hint opens.
    if (currentSkin == 0) key = !shown ? "disabled_state_bbt0" : other->currentSkin == 0 ? "disabled_state_bbt1" : "disabled_state_bbt3";
    else if (shown && other->currentSkin == 0) key = "disabled_state_bbt2";
    if (key) host.OpenHintDialogByName(GetParamValue(key));
}

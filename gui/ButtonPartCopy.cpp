/*
 * Fills a clone by assignment, the base-control part first through CopyFrom and then the button's
 * own fields. A button field that neither CopyFrom nor this list covers keeps the value the clone
 * was constructed with.
 */
#include "gui/ButtonPartCopy.h"

#include "gui/Button.h"

void CopyButtonPart(CButton& to, const CButton& s) {
    to.CopyFrom(s);
    to.updatedThisFrame = s.updatedThisFrame;
    to.openDialogName = s.openDialogName;
    to.openDialogParam = s.openDialogParam;
    to.closeDialogName = s.closeDialogName;
    // The label holds its text box by counted pointer, so both buttons then draw one box, and text
    // set through either shows on both.
    to.label = s.label;
    to.useAlternativeMask = s.useAlternativeMask;
    to.invisibleWhenDisabled = s.invisibleWhenDisabled;
    to.stayPressedWhileHeld = s.stayPressedWhileHeld;
    to.queuedPress = s.queuedPress;
    to.buttonState = s.buttonState;
    to.hitShape = s.hitShape;
    to.pressedSubtype = s.pressedSubtype;
    to.standardShape = s.standardShape;
    to.spriteTest = s.spriteTest;
    to.firstFrameTest = s.firstFrameTest;
    to.m_srOverSnd = s.m_srOverSnd;
    to.m_srPressSnd = s.m_srPressSnd;
    to.inputActive = s.inputActive;
    to.pressStarted = s.pressStarted;
    to.overSprite = s.overSprite;
    to.overSpriteOffset = s.overSpriteOffset;
    to.overChannel = s.overChannel;
    to.logicalEnable = s.logicalEnable;
    to.disabledDialog = s.disabledDialog;
    to.hoverGroup = s.hoverGroup;
    to.maskSprite = s.maskSprite;
    to.alternativeMaskSprite = s.alternativeMaskSprite;
    to.clientWidth = s.clientWidth;
    to.clientHeight = s.clientHeight;
}

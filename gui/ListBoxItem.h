// One item of a list box: its text, an optional picture with a count, an icon, an attached
// control, an animation and a particle emitter, sub-items shown when it is expanded, and the
// owner's user data (not owned). The box keeps its own copy; owners keep the pointer it returns.
#pragma once
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class BitmapFont;
class CBaseListBox;
class CText;
class Font;
class Sprite;

class CListBoxBaseElement {
public:
    CListBoxBaseElement() = default;
    CListBoxBaseElement(const CListBoxBaseElement&) = default;
    CListBoxBaseElement& operator=(const CListBoxBaseElement&) = default;
    virtual ~CListBoxBaseElement() = default;

    // Draws the item through the box's template text at (x, y).
    virtual void Draw(CBaseListBox& box, CText* templateText, float x, float y, float width, const engVector& extraOffset);

    // Creates and starts the item's emitter, advanced once; it lives 2 s.
    void StartParticle(const std::string& particleName);
    // Creates the item's animation instance when it has none.
    void StartAnimation(const std::string& animationName);
    // The child box is emptied and takes a copy of every sub-item (nothing without a child box).
    void ShowSubItems(CBaseListBox* childBox);
    // Gives back the emitter and the animation instance.
    void ReleaseMedia();

    int attachedControl = -1;  // serial number of a control that takes the item's alpha
    std::wstring text;
    std::string pictureName;   // shown by a rich-text template in place of the text
    int count = -1;            // shown after the picture as " №n"; -1 none
    void* userData = nullptr;  // the owner's object, not owned
    std::vector<CListBoxBaseElement> subItems;
    bool expanded = false;
    Sprite* icon = nullptr;
    engVector textOffset;
    bool active = true;        // inactive: drawn at "alpha_word", its animation played once
    bool animationOver = false;
    float alpha = 255;
    int emitter = -1;
    Font* fontOverride = nullptr;
    BitmapFont* listFontOverride = nullptr;
    int animation = -1;
    engVector expanderOffset;
    float emitterTime = 0;     // seconds the emitter still lives
    float animationTime = 0.5f;

private:
    void StepEmitter(float dt);
    void StepAnimation(float dt);
    void DrawTemplate(CBaseListBox& box, CText* templateText, float x, float y);
    void DrawExtras(CBaseListBox& box, float x, float y, const engVector& extraOffset);
};

// The count text shown after an item's picture: a space, the numero sign and the number.
std::wstring ListItemCountText(int count);

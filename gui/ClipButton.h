// Buttons that show how far a charge has filled: the part inside a clip rectangle that grows with
// the charge is drawn in the normal look, the rest in the disabled look. The hint charge and the
// mini-game skip charge are known; the button decides its own visibility and enabling from the
// running game, plays a charge movie while charging and answers a click while charging with a
// hint text. CHintButton also hides from the end of a named movie until that movie stops.
#pragma once
#include <string>

#include "gui/Button.h"

class CClipButton : public CButton {
public:
    enum Kind { KindNone = 0, KindHint = 1, KindSkip = 2 };

    ~CClipButton() override;
    void Release() override;
    void Render() override;
    void Update(float dt) override;
    bool LoadParams() override;
    void UpdateInput(float dt) override;

    // Drawn by the interface layer over everything when "RenderTextOverAll" is set.
    void RenderTextOverAll();
    void RenderFillSprite();
    void RenderEmptyLook();
    void ShowChargingText();
    // The charge from 0 to 1 of the button's kind (a hint charge time of 0 or less is full).
    float ComputeFill() const;
    // The clip rectangle (x, y, width, height) for the fill.
    IntRect FillClip(float fillValue) const;

    // --- read from the layout ---
    std::string clipRectangle;        // "ClipRectangle"
    std::string hoverSound;           // "hover_sound"
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    int kind = KindNone;              // "control"
    int fillSprite = 0;               // "FillSprite": animation state of the fill decoration
    bool isHorizontal = true;
    bool isReverse = false;
    bool renderText = false;          // "RenderText"
    bool renderTextOverAll = false;   // "RenderTextOverAll"
    bool isOverRedraw = false;
    IMoviePlayer* movieHintCharge = nullptr;  // owned through the movie service
    IMoviePlayer* movieSkipCharge = nullptr;
    // --- run-time state ---
    float fill = 1.0f;
    bool hoverPending = false;
    bool full = false;

    // --- disabled-button tips ---
    // The layout's "DisableBBT" text (a copy): the tip shown while the disabled button is pointed at.
    std::string GetDisableBbtText() const { return GetParamValue("DisableBBT"); }

private:
    void DestroyChargeMovies();
    void RenderText();
    bool ChargeAtExactEnd() const;
    void DecideShownAndEnabled();
};

class CHintButton : public CClipButton {
public:
    ~CHintButton() override;
    void Render() override;
    bool LoadParams() override;

    std::string onHintMovie;  // "on_hint_movie"
    bool hidden = false;

private:
    bool listening = false;
};

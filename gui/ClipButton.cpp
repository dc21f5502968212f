/*
 * Turns the hint or skip charge into a fill from 0 to 1 and draws the button in two looks split by
 * a clip rectangle. Render computes the fill and the full flag; UpdateInput then reads both to
 * enable the button and to answer clicks on it while disabled, so these decisions rest on the last
 * drawn frame. A button with neither charge kind counts as full and keeps the visibility and
 * enabling set elsewhere. CHintButton adds a hidden flag, switched by two movie events, that
 * suppresses the drawing.
 */
#include "gui/ClipButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/ScreenControlUtil.h"
#include "gui/XDialog.h"

namespace {

constexpr int kClipEventMovieEnded = 24;
constexpr int kClipEventMovieStopped = 25;
constexpr int kClipNoteFullWhileDisabled = 2;

IMoviePlayer* ClipCreateMovie(const std::string& movieName) {
    IMovieService* movies = GetMediaServices().movies;
    IMoviePlayer* player = movies && !movieName.empty() ? movies->CreateMovie(movieName) : nullptr;
    if (player) player->Reset(false);
    return player;
}

// Takes the pointer by reference and nulls it, so Release followed by the destructor does not
// destroy the same movie twice.
void ClipDestroyMovie(IMoviePlayer*& player) {
    if (player)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(player);
    player = nullptr;
}

// The current frame of an animation state, or null.
Sprite* ClipStateFrame(CAnimObject& control, int state) {
    if (state < 0 || state >= static_cast<int>(control.states.size())) return nullptr;
    const AnimState& s = control.states[state];
    if (s.frames.empty()) return nullptr;
    // The frame index belongs to the whole control, while the state asked for may have fewer
    // frames; an index outside its list falls back to frame 0.
    const int frame = control.frameIndex >= 0 && control.frameIndex < static_cast<int>(s.frames.size()) ? control.frameIndex : 0;
    return s.frames[frame];
}

void ClipRenderFrame(CBaseGui& control, Sprite* sprite) {
    if (!sprite) return;
    // Keeps the sprite's own red, green and blue and replaces only the top byte with the control's
    // alpha: alpha 128 gives 0x80 there.
    const uint32_t colour = (sprite->GetColor(0) & 0x00FFFFFF) | static_cast<uint32_t>(control.alpha) << 24;
    RenderSprite(sprite, control.position.x, control.position.y, control.rotation, control.scale.x * control.guiScale.x,
                 control.scale.y * control.guiScale.y, &colour);
}

}  // namespace

CClipButton::~CClipButton() { DestroyChargeMovies(); }

void CClipButton::DestroyChargeMovies() {
    ClipDestroyMovie(movieHintCharge);
    ClipDestroyMovie(movieSkipCharge);
}

void CClipButton::Release() {
    DestroyChargeMovies();
    CBaseGui::Release();
}

bool CClipButton::LoadParams() {
    CButton::LoadParams();
    // On unless the layout says exactly "false", so a missing parameter means horizontal.
    isHorizontal = GetParamValue("isHorizontal") != "false";
    isReverse = ScreenParamSwitch(GetParamValue("isReverse"));
    renderText = ScreenParamSwitch(GetParamValue("RenderText"));
    renderTextOverAll = ScreenParamSwitch(GetParamValue("RenderTextOverAll"));
    isOverRedraw = ScreenParamSwitch(GetParamValue("isOverRedraw"));
    const std::string sprite = GetParamValue("FillSprite");
    fillSprite = sprite.empty() ? 0 : std::atoi(sprite.c_str());
    clipRectangle = GetParamValue("ClipRectangle");
    const std::vector<int> rect = ScreenParamInts(clipRectangle);
    if (rect.size() >= 4) {
        clipX = rect[0], clipY = rect[1], clipWidth = rect[2], clipHeight = rect[3];
    } else {
        // With fewer than four numbers the layout bounds stand in; their right and bottom are
        // taken as width and height, as in the clip rectangle.
        clipX = layoutBounds.left, clipY = layoutBounds.top, clipWidth = layoutBounds.right, clipHeight = layoutBounds.bottom;
    }
    hoverSound = GetSoundParam("hover_sound");
    const std::string control = GetParamValue("control");
    kind = control == "hint" ? KindHint : control == "skip" ? KindSkip : KindNone;
    // Created only when not yet held, so loading the parameters again keeps the existing player
    // instead of losing track of it.
    if (!movieHintCharge) movieHintCharge = ClipCreateMovie(GetParamValue("movie_hint_charge"));
    if (!movieSkipCharge) movieSkipCharge = ClipCreateMovie(GetParamValue("movie_skip_charge"));
    return true;
}

// A hint charge of 15 against a charge time of 60 gives 0.25, and a skip charge of 40 gives 0.4.
// The profile's charge time is used when there is one, otherwise the one in the game parameters.
float CClipButton::ComputeFill() const {
    IGuiHost& host = GetGuiHost();
    float value = 1.0f;
    if (kind == KindHint) {
        float chargeTime = 0;
        if (!host.ProfileHintChargeTime(&chargeTime)) chargeTime = GameParams().hint_charge_time;
        // A charge time of 0 (the default) or less counts as fully charged, not as a division by 0.
        value = chargeTime > 0 ? host.HintCharge() / chargeTime : 1.0f;
    } else if (kind == KindSkip) {
        value = host.SkipCharge() / 100.0f;
    }
    // Must come before the clamp, which would let a NaN through.
    if (!std::isfinite(value)) return 1.0f;
    return std::clamp(value, 0.0f, 1.0f);
}

// The right and bottom of the result hold a width and a height. With clipX 10, clipWidth 200 and a
// fill of 0.25, the normal direction gives left 10 and width 50. In reverse, left becomes 10 + 200
// - 50 = 160, so the filled part grows from the far edge.
IntRect CClipButton::FillClip(float f) const {
    IntRect r{clipX, clipY, clipWidth, clipHeight};
    if (isHorizontal) {
        if (isReverse) r.left = static_cast<int>(clipX + clipWidth - clipWidth * f);
        r.right = static_cast<int>(clipWidth * f);
    } else {
        if (isReverse) r.top = static_cast<int>(clipY + clipHeight - clipHeight * f);
        r.bottom = static_cast<int>(clipHeight * f);
    }
    return r;
}

void CClipButton::RenderText() { label.Render(*this, invisibleWhenDisabled, buttonState); }

void CClipButton::RenderTextOverAll() {
    if (renderTextOverAll && IsVisible()) RenderText();
}

void CClipButton::RenderFillSprite() { ClipRenderFrame(*this, ClipStateFrame(*this, fillSprite)); }

void CClipButton::RenderEmptyLook() {
    if (states.size() <= 4) return;
    ClipRenderFrame(*this, ClipStateFrame(*this, Disabled));
}

// The order of drawing matters: the disabled look goes down first without a clip, then the normal
// look covers its filled part inside the clip rectangle. What is drawn later lies on top, so the
// text follows the artwork and the charge movie comes last.
void CClipButton::Render() {
    fill = ComputeFill();
    // Exact comparison works here because the clamp returns exactly 1.0 for any charge at or past
    // the end.
    full = fill == 1.0f;
    const IntRect clip = FillClip(fill);
    if (!(isOverRedraw && full && IsMouseOver())) RenderEmptyLook();
    if (renderText) RenderText();
    SetClipRectXYWH(clip.left, clip.top, clip.right, clip.bottom);
    if (fill < 1) {
        CButton::Render();
        RenderFillSprite();
    }
    RenderText();
    ResetClipping();
    // A full button is drawn after the clipping is reset, so its artwork is not cut to the clip
    // rectangle.
    if (fill >= 1) CButton::Render();
    if (kind == KindHint && fill < 1 && movieHintCharge && alpha != 0) ScreenRenderMovie(movieHintCharge);
    if (kind == KindSkip && fill != 1 && movieSkipCharge) ScreenRenderMovie(movieSkipCharge);
}

void CClipButton::Update(float dt) {
    CButton::Update(dt);
    if (IsEnabled() && (buttonState == Hover || buttonState == PressedHover)) hoverPending = true;
    // The hover sound plays when the hover ends, and in every frame of the pressed hover look.
    if (hoverPending && buttonState != Hover) {
        if (!hoverSound.empty()) GetSoundManager().Play(hoverSound, false, "srRHoverSound.c_str()");
        hoverPending = false;
    }
}

// Tests the raw charge rather than the fill. A skip charge of 99.5 keeps the charge movie
// advancing, and 100 stops it and lets a click rewind it.
bool CClipButton::ChargeAtExactEnd() const {
    IGuiHost& host = GetGuiHost();
    if (kind == KindHint) return host.HintCharge() == GameParams().hint_charge_time;
    if (kind == KindSkip) return host.SkipCharge() == 100.0f;
    return false;
}

void CClipButton::UpdateInput(float dt) {
    CButton::UpdateInput(dt);
    IGuiHost& host = GetGuiHost();
    if (host.LeftButtonReleased()) {
        IMoviePlayer* chargeMovie = kind == KindHint ? movieHintCharge : kind == KindSkip ? movieSkipCharge : nullptr;
        if (chargeMovie && ChargeAtExactEnd() && IsMouseOver()) chargeMovie->Reset(false);
        // Only a disabled button that is shown and fully opaque answers here; one still fading,
        // with an alpha below 255, stays silent.
        if (!IsEnabled() && IsVisibleInTree(true) && alpha == 255 && IsMouseOver()) {
            const float target = kind == KindHint ? 1.0f : 0.0f;
            if (std::fabs(fill - target) < 0.001f) SendGuiMessage(kClipNoteFullWhileDisabled);
            else ShowChargingText();
        }
    }
    if (!host.HasControlCentre() || !host.HasProfile()) return;
    if (kind == KindHint || kind == KindSkip) DecideShownAndEnabled();
    if (kind == KindHint && movieHintCharge && !ChargeAtExactEnd()) movieHintCharge->Update(dt);
    if (kind == KindSkip && movieSkipCharge && !ChargeAtExactEnd()) movieSkipCharge->Update(dt);
}

// The two kinds complement each other. In a puzzle whose state is 1 the skip button is shown and
// the hint button is not; in other cases it is the other way round. When the main game enables its
// skip button, skip is shown and hint hidden regardless of the puzzle. With no running game both
// flags stay as they were.
void CClipButton::DecideShownAndEnabled() {
    IGuiHost& host = GetGuiHost();
    int number = -1;
    bool puzzle = false;
    if (!host.RunningGame(&number, &puzzle)) return;
    const int state = host.GameState(number);
    bool shown;
    if (kind == KindHint) {
        shown = !puzzle || state != 1;
        if (shown && host.MainGameSkipButtonEnabled()) shown = false;
    } else {
        shown = puzzle && state == 1;
        if (!shown && host.MainGameSkipButtonEnabled()) shown = true;
    }
    const bool allowed = kind == KindHint ? host.ProfileHintsAllowed() : host.ProfileSkipAllowed();
    // The visibility follows shown only when the enabled flag differs from it.
    if (IsEnabled() != shown) SetVisible(shown);
    // A button that is shown but still charging ends up disabled, which is the condition under
    // which UpdateInput offers the charging text.
    SetEnable(full && shown && allowed);
}

void CClipButton::ShowChargingText() {
    if (GetGuiManager().IsModalDialogOpen()) return;
    const std::string text = GetParamValue("fill_in_process_click_bbt_text");
    if (text.empty()) return;
    auto* dialog = dynamic_cast<CXDialog*>(GetGuiHost().FindGuiObject("BBTDialog"));
    // A dialog already on screen is left alone, so repeated clicks do not issue the command again.
    if (dialog && !dialog->IsVisible()) dialog->ShowByCommand(text);
}

// ---- CHintButton ----

namespace {

void HintButtonMovieEnded(EventSender, uintptr_t data) {
    auto* button = reinterpret_cast<CHintButton*>(data);
    const char* movie = GetEventManager().GetMessageParam(0);
    if (movie && button->onHintMovie == movie) button->hidden = true;
}

void HintButtonMovieStopped(EventSender, uintptr_t data) {
    auto* button = reinterpret_cast<CHintButton*>(data);
    const char* movie = GetEventManager().GetMessageParam(0);
    if (movie && button->onHintMovie == movie) button->hidden = false;
}

}  // namespace

// The listeners carry this object's address as their data, so they must be gone before the object
// is.
CHintButton::~CHintButton() { GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this)); }

bool CHintButton::LoadParams() {
    CClipButton::LoadParams();
    onHintMovie = GetParamValue("on_hint_movie");
    // The flag keeps a second LoadParams from registering the same two listeners again.
    if (!onHintMovie.empty() && !listening) {
        listening = true;
        const auto self = reinterpret_cast<uintptr_t>(this);
        GetEventManager().AddListener(1, kClipEventMovieEnded, kAnySender, self, &HintButtonMovieEnded, true);
        GetEventManager().AddListener(1, kClipEventMovieStopped, kAnySender, self, &HintButtonMovieStopped, true);
    }
    return true;
}

// While hidden, the fill and the full flag keep their last values, since only the base Render
// computes them.
void CHintButton::Render() {
    if (!hidden) CClipButton::Render();
}

// The chapter map's draw pass: the page in its layers around the layout controls, the open
// frames' children, the hint emitter, and the task frame of the hovered game with its caption and
// active tasks, growing open in a quarter of a second.
#include <algorithm>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/ExpandingSprite.h"
#include "engine/media/SoundManager.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "flow/GameCursor.h"
#include "gui/GuiManager.h"
#include "gui/TextBox.h"
#include "hud/maps/MapLevels.h"
#include "player/Profile.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/ParticleManager.h"

namespace {
// The caption background's margin around the text.
constexpr float kMapCaptionMarginX = 30.0f, kMapCaptionMarginY = 10.0f;

// Draws the frame's sprites scaled by `s` about the pivot.
struct MapFramePen {
    engVector pivot;
    float s;
    uint32_t colour;
    // The pivot stays in place and other points move towards it: with the pivot at (100, 100) and
    // a scale of 0.5, the point (60, 80) lands on (80, 90).
    engVector At(const engVector& p) const { return pivot + (p - pivot) * s; }
    void Draw(Sprite* sprite, const engVector& p, float sx = 1.0f, float sy = 1.0f) const {
        if (!sprite) return;
        const engVector at = At(p);
        RenderSprite(sprite, at.x, at.y, 0.0f, sx * s, sy * s, &colour);
    }
};

// Returns a pointer into the saved game's own map, to be used at once and not kept. Null means no
// profile or no entry for the game.
const std::set<int>* MapActiveTasks(int game) {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    if (!owner) return nullptr;
    const auto& signs = owner->GetActiveSaveLocation().m_mapMapSigns;
    auto found = signs.find(game);
    return found == signs.end() ? nullptr : &found->second;
}

bool MapTaskTextsOn() {
    auto* profile = dynamic_cast<Profile*>(GetProfileQueries().CurrentProfile());
    return profile && profile->m_Options.m_bActiveTaskIndication;
}
}  // namespace

// Called twice per frame, below and above the layout's own controls. A closed game is drawn in the
// lower pass only, one in another state in the upper pass only.
void CMapLevels::RenderPageControls(bool upper, const uint8_t* a) {
    const std::vector<CControl*> controls = PageControls(currentPage);
    if (upper) {
        // Over the layout: the games in a state other than 0, then every arrow above them.
        for (CControl* control : controls)
            if (control->kind == CControl::kGame && control->state != CControl::kClosed) control->Render(position, a, 1.0f);
        for (CControl* control : controls)
            if (control->kind == CControl::kArrow) control->Render(position, a, 1.0f);
        return;
    }
    for (CControl* control : controls) {
        const bool gameOrArrow = control->kind == CControl::kGame || control->kind == CControl::kArrow;
        if (!gameOrArrow || control->state == CControl::kClosed) control->Render(position, a, 1.0f);
    }
}

void CMapLevels::Render() {
    // Clamped first, because converting a float outside the range of a byte is undefined.
    const uint8_t a = static_cast<uint8_t>(std::clamp(dialogAlpha, 0.0f, 255.0f));
    RenderBlackout();
    if (CBaseGui* back = GetControl("BackGround")) {
        // The control's position is relative to the dialog. It is shifted for the draw and put
        // back, or the background would wander further with each frame.
        const engVector saved = back->position;
        back->SetAlpha(a);
        back->position = saved + position;
        back->Render();
        back->position = saved;
    }
    if (CurrentPageControls()) {
        RenderPageControls(false, &a);
        for (CFrameControl* frame : openFrames) frame->RenderChildren(position, &a);
        // Drawn once more here so that they also lie over the children of the open frames.
        for (CControl* control : PageControls(currentPage))
            if (control->kind == CControl::kSpriteInfo) control->Render(position, &a, 1.0f);
    }
    CXDialog::Render();
    if (CurrentPageControls()) RenderPageControls(true, &a);
    if (hintEmitter != -1) GetParticleManager().RenderEmitter(hintEmitter, &a, true);
    RenderTaskFrame(&a);
    if (hovered) SetGameCursor(FindGameCursorIndex("spt_cursor_hand-finger"));
    // Must follow RenderTaskFrame, which compares the two to notice a new hover. Since it also
    // records a null, leaving a game and coming back starts the growth again.
    previousHovered = hovered;
    CBlackBlender::Render();
    if (strategyGuideButton && g_pRightMenu)
        if (CBaseGui* guide = GetGuiManager().GetDialog(2, "StrategyGuide"); guide && guide->IsVisible()) {
            const engVector saved = guide->position;
            guide->position = saved + g_pRightMenu->position;
            guide->Render();
            guide->position = saved;
        }
}

// Needs a hovered game that has a mini frame, and a frame set of the active part with its top,
// centre and bottom sprites; if one of these is missing nothing is drawn.
void CMapLevels::RenderTaskFrame(const uint8_t* a) {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    if (!owner || !hovered || hovered->kind != CControl::kGame || !hovered->showMiniFrame) return;
    auto set = file.frameSets.find(owner->GetActiveSaveLocation().m_nActivePart);
    if (set == file.frameSets.end() || set->second.size() < 3) return;
    Sprite* top = set->second[0];
    Sprite* centre = set->second[1];
    Sprite* bottom = set->second[2];
    if (!top || !centre || !bottom) return;
    if (hovered != previousHovered) {
        frameScale = 0.0f;
        if (!file.showFrameSound.empty()) GetSoundManager().Play(file.showFrameSound, false, "");
    }
    // The growth is stepped in percent and kept as a factor from 0 to 1.
    float percent = frameScale * 100.0f;
    ApproachValueFrame(percent, 100.0f, kTaskFrameSpeed);
    frameScale = percent / 100.0f;

    auto* taskText = dynamic_cast<CTextBox*>(GetControl("text_task"));
    const bool texts = taskText && MapTaskTextsOn();
    std::vector<std::wstring> lines;
    std::vector<float> heights;
    // Starts with the margin above the first text and gains each text and its gap. A margin of 40,
    // texts of 20 and 30 and a gap of 5 make 40 + 25 + 35 = 100.
    float height = taskText ? taskText->basePosition.y : 0.0f;
    if (texts)
        if (const std::set<int>* active = MapActiveTasks(hovered->gameNumber))
            for (int number : *active) {
                lines.push_back(GetLocalization().GetText(GetTaskToken(hovered->gameNumber, number).c_str()));
                // The box is filled only to measure the text; the drawing loop below sets each
                // line again.
                taskText->SetText(lines.back());
                heights.push_back(taskText->GetTextSize().y);
                height += heights.back() + kTaskTextGap;
            }

    // This is the lower left corner of the body, from which the frame grows upwards by its height.
    // The bottom sprite is drawn from here.
    engVector anchor = position + hovered->pos + engVector{file.frameX, file.frameY} + hovered->miniFrameShift;
    const float topWidth = top->GetWidth();
    engVector topLeft{anchor.x, anchor.y - height};
    engVector shift;
    // Pushes the frame back into the window. A top at -12 moves it down by 12; in a window 1024
    // wide, a frame 200 wide at x 900 moves left by 76. A frame that already begins left of the
    // window is not moved sideways.
    if (topLeft.y < 0) shift.y = -topLeft.y;
    const float windowWidth = static_cast<float>(GameParams().default_window_width);
    if (anchor.x + topWidth > windowWidth && topLeft.x >= 0) shift.x = windowWidth - (anchor.x + topWidth);
    anchor += shift;
    topLeft += shift;

    // The alpha goes into the top byte over white, so an alpha of 128 gives 0x80FFFFFF.
    const uint32_t colour = (static_cast<uint32_t>(*a) << 24) | 0x00FFFFFF;
    const MapFramePen pen{{anchor.x + topWidth / 2, anchor.y - height / 2}, frameScale, colour};
    if (captionBelowFrame) RenderCaption(topLeft);
    // Drawn before the three frame pieces, so their edges cover it.
    if (hovered->miniFrameSprite) pen.Draw(hovered->miniFrameSprite, topLeft + hovered->miniFramePos);
    const float centreHeight = centre->GetHeight();
    // The centre piece is stretched to fill the body below the top piece: a height of 200 with a
    // top of 40 and a centre of 20 needs a factor of 8. A centre without height would divide by
    // zero.
    const float stretch = centreHeight > 0 ? (height - top->GetHeight()) / centreHeight : 1.0f;
    pen.Draw(centre, {topLeft.x, topLeft.y + top->GetHeight()}, 1.0f, stretch);
    pen.Draw(top, topLeft);
    pen.Draw(bottom, anchor);
    // The text box does not go through the pen and so does not scale with the frame; it waits
    // until the frame has its full size.
    if (frameScale >= 1.0f && texts) {
        const engVector saved = taskText->position;
        float y = topLeft.y + taskText->basePosition.y;
        // Uses the heights measured above, so the lines fill exactly the room reserved for them.
        for (size_t i = 0; i < lines.size(); ++i) {
            taskText->SetText(lines[i]);
            taskText->position = {topLeft.x + taskText->basePosition.x, y};
            taskText->Render();
            y += heights[i] + kTaskTextGap;
        }
        taskText->position = saved;
    }
    if (!captionBelowFrame) RenderCaption(topLeft);
}

void CMapLevels::RenderCaption(const engVector& frameTopLeft) {
    // The caption waits for the full size of the frame, as the task texts do.
    if (!locationCaption || frameScale < 1.0f || !hovered) return;
    const engVector saved = locationCaption->position;
    locationCaption->SetScale(frameScale);
    locationCaption->SetText(hovered->caption);
    locationCaption->position = frameTopLeft + locationCaption->basePosition;
    auto* box = dynamic_cast<CTextBox*>(locationCaption);
    if (captionBackground && box) {
        // Read after SetText, since the background is fitted to the caption of the game hovered
        // now.
        const engVector text = box->GetTextSize();
        captionBackground->SetWidth(text.x + kMapCaptionMarginX);
        captionBackground->SetHeight(text.y + kMapCaptionMarginY);
        const engVector boxSize = box->size;
        const engVector centre = locationCaption->position + boxSize * 0.5f;
        // The background is centred on the box, not on its top left corner: a size of 150 by 50
        // about the centre (400, 300) starts at (325, 275).
        captionBackground->SetPosition(centre.x - captionBackground->size.x / 2, centre.y - captionBackground->size.y / 2);
        captionBackground->Render();
    }
    locationCaption->Render();
    locationCaption->position = saved;
}

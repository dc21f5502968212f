// The playable location's hint markers (arrow and particle where the hint points, exit markers),
// the availability tests the hint step asks, and the drawing of its interface layer: the markers,
// the objects' particles, the win picture, the next-location text and an object's text popup.
#include <cmath>

#include "core/AnimObject.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/Button.h"
#include "gui/GuiHost.h"
#include "gui/TextBox.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "scenes/PopupController.h"
#include "world/WorldObject.h"

namespace {

uint8_t HintAlphaByte(float timeLeft) { return static_cast<uint8_t>(std::lround(timeLeft) & 0xFF); }

}  // namespace

HintMarker& CFindObject::AddHintMarker(float px, float py, bool arrow, bool clearOthers, float offsetX,
                                       float offsetY) {
    if (clearOthers)
        for (HintMarker& marker : hintMarkers) marker.arrow = false;
    HintMarker marker;
    marker.x = px;
    marker.y = py;
    marker.offsetX = offsetX;
    marker.offsetY = offsetY;
    marker.timeLeft = GameParams().life_time_hint_arrow;
    marker.shown = true;
    marker.arrow = arrow;
    hintMarkers.push_back(marker);
    if (IParticleService* particles = GetMediaServices().particles; particles && hintEmitter != -1) {
        particles->StopEmitter(hintEmitter, true);
        particles->StartEmitter(hintEmitter);
    }
    return hintMarkers.back();
}

void CFindObject::ClearHintMarkers(bool clear) {
    if (!clear) return;
    for (HintMarker& marker : hintMarkers) {
        marker.timeLeft = 0.0f;
        marker.arrow = false;
    }
}

// Exit markers: every sub-game of this game that is a location of the current sub-location and
// whose exit object here is in a state the sub-game lists gets a marker at the state's arrow
// position; a marker already at that place and angle is refreshed instead.
void CFindObject::RefreshSceneItems() {
    if (!description || !g_pCurrentSubLocation) return;
    for (const TSubGameDesc& sub : description->subgames) {
        const TGame* target = g_pCurrentSubLocation->FindGame(sub.game);
        if (!target || !target->Location) continue;
        CWorldObject* exit = nullptr;
        for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
            if (object && object->GetTypeName() == sub.clk_object) exit = object;
        if (!exit || !sub.IsInStateList(exit->GetStateIndex())) continue;
        const TStateHidingObjDesc* state = exit->GetCurrentState();
        if (!state) continue;
        bool refreshed = false;
        for (HintMarker& marker : hintMarkers) {
            if (marker.x == state->arrow_hint_pos.x && marker.y == state->arrow_hint_pos.y &&
                marker.arrow == (state->arrow_hint_rot != 0.0f)) {
                marker.shown = true;
                marker.timeLeft = GameParams().life_time_hint_arrow;
                refreshed = true;
            }
        }
        if (!refreshed)
            AddHintMarker(state->arrow_hint_pos.x, state->arrow_hint_pos.y, state->arrow_hint_rot != 0.0f, false,
                          state->arrow_hint_particle_offset.x, state->arrow_hint_particle_offset.y);
    }
}

void CFindObject::RenderInterface() {
    LocationHost& host = GetLocationHost();
    auto* hintButton = dynamic_cast<CButton*>(GetGuiHost().FindGuiObject("ButtonHint"));
    if (host.KeyWentDown(1) && !(hintButton && hintButton->GetButtonState() == 2)) {
        FadeOutHintParticles(0.0f);
        RestoreToolbarPanels();
    }
    IParticleService* particles = GetMediaServices().particles;
    IAnimationService* animations = GetMediaServices().animations;
    for (const HintMarker& marker : hintMarkers) {
        if (marker.timeLeft <= 0.0f) continue;
        const uint8_t alphaByte = HintAlphaByte(marker.timeLeft);
        if (marker.arrow && animations) animations->RenderAnimation(hintArrow, marker.x, marker.y, 0.0f, 1.0f, alphaByte);
        if (particles && hintEmitter != -1) {
            particles->SetEmitterPosition(hintEmitter, marker.x + marker.offsetX, marker.y + marker.offsetY);
            particles->RenderEmitterCapped(hintEmitter, alphaByte);
        }
    }
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
    if (particles) {
        for (auto& [object, emitter] : objectEmitters) {
            if (emitter == -1 || !object) continue;
            const engVector* at = object->GetPosition();
            Sprite* sprite = object->GetDragOrMainSprite();
            const float halfW = sprite ? sprite->GetWidth() / 2.0f : 0.0f;
            const float halfH = sprite ? sprite->GetHeight() / 2.0f : 0.0f;
            particles->SetEmitterPosition(emitter, at->x + halfW, at->y + halfH);
            particles->RenderEmitter(emitter);
        }
    }
    cursor = 0;
    if (winPhase == 1 && description) {
        // Play resolves the win sprite in the location's resources; otherwise the interface's.
        Sprite* win = description->m_pSpriteWin;
        if (!win) win = host.InterfaceSprite(description->sprite_win);
        if (win)
            host.DrawSprite(win, description->pos_sprite_win.x, description->pos_sprite_win.y, 1.0f, 1.0f);
        if (particles && description->m_nParticleWin != -1) particles->RenderEmitter(description->m_nParticleWin);
    }
    if (description && cursor == 0 && !description->minigame_cursor.empty()) {
        const int index = host.CursorIndex(description->minigame_cursor);
        if (index >= 0) {
            cursor = index;
            GetGuiHost().SetGameCursor(cursor, 0.0f, false);
        }
    }
}

void CFindObject::RenderNextLocationText() {
    if (GetProfileQueries().ReplayMode()) return;
    auto* box = dynamic_cast<CTextBox*>(GetGuiHost().FindGuiObject("text_next_location"));
    if (!box || !box->IsVisible() || box->text.empty()) return;
    LocationHost& host = GetLocationHost();
    Sprite* left = host.InterfaceSprite("spt_left_part_text_nextlocation");
    Sprite* right = host.InterfaceSprite("spt_right_part_text_nextlocation");
    Sprite* centre = host.InterfaceSprite("spt_center_part_text_nextlocation");
    const engVector at = box->GetScreenPosition(true);
    const float textWidth = box->GetTextSize().x;
    for (Sprite* sprite : {left, right, centre})
        if (sprite) sprite->SetColor(0xFFFFFFFF, -1);
    if (left) host.DrawSprite(left, at.x - (left->GetWidth() - 3.0f), at.y, 1.0f, 1.0f);
    if (right) host.DrawSprite(right, at.x + textWidth - 3.0f, at.y, 1.0f, 1.0f);
    if (centre) {
        // A centre piece without width is drawn as it is rather than stretched by a division by 0.
        const float stretch = centre->GetWidth() > 0.0f ? textWidth / centre->GetWidth() : 1.0f;
        host.DrawSprite(centre, at.x, at.y, stretch, 1.0f);
    }
    box->Render();
}

// The game an exit object leads to: the first sub-game of this game that the object opens in its
// state, its number or, for -1, the object's saved second state; -1 when the object is no exit.
int CFindObject::ExitTargetGame(CWorldObject* object) {
    if (!description) return -1;
    for (const TSubGameDesc& sub : description->subgames) {
        if (sub.clk_object != object->GetTypeName() || !sub.IsInStateList(object->GetStateIndex())) continue;
        if (sub.game != -1) return sub.game;
        SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
        return profile ? profile->GetActiveSaveLocation().GetObjectSecondState(m_nCurrentSubLocation) : -1;
    }
    return -1;
}

// The object's "text_next_location"; without one an exit shows the caption the chapter map gives
// the game it leads to. The popup stands at "delta_text_next_location" from the pointer when that
// is not (0, 0).
void CFindObject::ShowObjectText(CWorldObject* object, bool force) {
    LocationHost& host = GetLocationHost();
    const int state = host.ControlCentreState();
    if (state == 3 || state == 4 || !object) return;
    if (!force && !exitHovered) return;
    const THidingObjectDesc* desc = object->GetDescription();
    if (!desc) return;
    std::wstring text = GetLocalization().GetText(desc->text_next_location.c_str());
    if (text.empty())
        if (const int target = ExitTargetGame(object); target != -1) host.MapGameCaption(target, &text);
    PopupController* popups = GetPopupController();
    if (!popups) return;
    const std::string& popup = GameParams().next_location_popup_name;
    const engVector delta = desc->delta_text_next_location;
    if (delta.x != 0 || delta.y != 0)
        popups->ShowWithOffset(popup, text, delta.x, delta.y);
    else
        popups->Show(popup, text);
}

bool CFindObject::IsExitObject(CWorldObject* object) {
    if (!object || !description || !g_pCurrentSubLocation) return false;
    for (const TSubGameDesc& sub : description->subgames) {
        if (sub.clk_object != object->GetTypeName() || !sub.IsInStateList(object->GetStateIndex())) continue;
        const TGame* target = g_pCurrentSubLocation->FindGame(sub.game);
        if (!target) continue;
        if (sub.mini_window && !HasGlobalHint(target, false)) continue;
        return true;
    }
    return false;
}

// The rule of the hint search's worthy states: a "hint_check_game" and a "StartGame" state ask
// whether the hint has something to show in that game (asking the start of a game by number would
// start the game from a hint test).
bool CFindObject::IsStateActionable(const TStateHidingObjDesc* state) {
    if (!state || state->mode.empty()) return false;
    return IsHintWorthyState(state);
}

bool CFindObject::HasGlobalHint(const TGame* game, bool) { return globalHintsOn && game; }

void CFindObject::MakeButtonStates(Sprite* normal, Sprite* over, Sprite* pressed, Sprite* pressedOver,
                                   Sprite* disabled, CAnimObject* object) {
    if (!object) return;
    const int kept = object->stateIndex;
    object->ClearStates();
    for (Sprite* sprite : {normal, over, pressed, pressedOver}) object->AddState({sprite}, nullptr);
    if (disabled) object->AddState({disabled}, nullptr);
    if (kept >= 0 && kept < static_cast<int>(object->states.size())) object->SetState(kept);
    if (!normal) return;
    const IntRect rect{static_cast<int32_t>(normal->texX), static_cast<int32_t>(normal->texY),
                       static_cast<int32_t>(normal->width), static_cast<int32_t>(normal->height)};
    object->bounds = rect;
    object->layoutBounds = rect;
}

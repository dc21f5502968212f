// The companions of the match-3 helper board: the lamps, the bonus buttons that spend the player's
// counters, and the objects the scene finds for cleared marks.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BitmapFontText.h"
#include "minigames/set_k/GameMatch3FromHidden.h"
#include "minigames/set_k/HelperGameLinks.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
// These numbers are places in a sprite's state list, counted from zero, and the lamps and the
// bonus buttons share them. A lamp goes between dark and lit; a button also has a look for the
// pointer resting on it and one for an empty counter. A picture can be shown when the list is
// longer than its number, so lit (3) needs at least four images.
constexpr int kMatch3PanelDark = 1, kMatch3PanelOver = 2, kMatch3PanelLit = 3, kMatch3PanelOff = 4;
// Written into a cell's m_nBack, where it picks a background picture; it is not a sprite's shown
// image like the numbers above.
constexpr int kMatch3PanelPreviewBack = 3;
constexpr float kMatch3PanelDarkDelay = 0.5f;

size_t Match3PanelImageCount(const TSpriteStates& sprite) {
    return sprite.m_vImages[TSpriteStates::kStatesList].size();
}

// Shows image k of the record (as its first image) and records k; nothing past its pictures.
void Match3PanelShow(TSpriteStates& sprite, int k) {
    std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    // A missing picture leaves m_nImage as it was. Code that tests m_nImage therefore goes on
    // seeing the old state, which is how a lamp with too few images stays dark after it has been
    // "lit".
    if (k < 0 || static_cast<size_t>(k) >= images.size()) return;
    sprite.m_nImage = k;
}

Sprite* Match3PanelShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    // The cast turns a negative m_nImage into a huge index, so one comparison covers both ends of
    // the list. Callers take null as nothing to draw.
    return static_cast<size_t>(sprite.m_nImage) < images.size() ? images[static_cast<size_t>(sprite.m_nImage)] : nullptr;
}

TSaveLocation* Match3PanelSave() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    // Null when no profile is current. The button refresh and the button's use both give up in
    // that case.
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}
}  // namespace

// ---- the lamps ----

CGameMatch3FromHidden::CLightPanel::~CLightPanel() = default;

// Stops the lamps' emitters but keeps their handles, so LightNext can start the same emitter again
// in the next round instead of creating another.
void CGameMatch3FromHidden::CLightPanel::Reset() {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates* lamp : m_vLamps) {
        if (Match3PanelImageCount(*lamp) >= 2) Match3PanelShow(*lamp, kMatch3PanelDark);
        if (particles && lamp->particleFxEmitter >= 0) particles->StopEmitter(lamp->particleFxEmitter, false);
    }
}

// Lights the first dark lamp in list order. When no lamp is dark, the first pass falls through to
// Reset and the second pass lights the first lamp that went dark, so one call can both close a
// full round and open the next.
void CGameMatch3FromHidden::CLightPanel::LightNext() {
    // A call that comes while the full panel waits out its delay cancels the delayed reset. The
    // loop below then resets at once; without this, Update would darken the newly lit lamp a
    // moment later.
    m_bAllLit = false;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < m_vLamps.size(); ++i) {
            TSpriteStates& lamp = *m_vLamps[i];
            if (lamp.m_nImage != kMatch3PanelDark || Match3PanelImageCount(lamp) < 2) continue;
            // A lamp with two or three images keeps its dark picture here, so the next call stops
            // at the same lamp again.
            if (Match3PanelImageCount(lamp) >= 4) Match3PanelShow(lamp, kMatch3PanelLit);
            IParticleService* particles = GetMediaServices().particles;
            // The emitter is made on the first lighting and reused afterwards; a negative handle
            // means none exists yet.
            if (particles && !lamp.particle_fx.empty() && lamp.particleFxEmitter < 0) {
                lamp.particleFxEmitter = particles->CreateEmitter(lamp.particle_fx);
                const engVector at = lamp.position + lamp.particle_fx_delta;
                if (lamp.particleFxEmitter >= 0) particles->SetEmitterPosition(lamp.particleFxEmitter, at.x, at.y, true);
            }
            if (particles && lamp.particleFxEmitter >= 0) particles->StartEmitter(lamp.particleFxEmitter);
            // Lamps are taken in order, so reaching the last one means no earlier lamp is still
            // dark. The reset is left to Update, which lets the full panel be seen for half a
            // second.
            if (i + 1 == m_vLamps.size()) {
                m_bAllLit = true;
                m_fResetDelay = kMatch3PanelDarkDelay;
            }
            return;
        }
        // No lamp that can show its dark image: such a panel lights nothing (else it never ends).
        bool canDarken = false;
        for (TSpriteStates* lamp : m_vLamps) canDarken = canDarken || Match3PanelImageCount(*lamp) >= 2;
        if (!canDarken) return;
        Reset();
    }
}

void CGameMatch3FromHidden::CLightPanel::LightNextTimes(uint32_t times) {
    // A count of lamps to light is below "max_count", which absurd data makes as large as 2^31: one
    // light at a time would take minutes. After at most every lamp once and a reset the panel lights
    // its lamps that can go dark (the rounds) in turn, or stays on a lamp that cannot light, so whole
    // rounds past the first two are left out; the lamps end as the long count leaves them.
    uint64_t count = times;
    const uint64_t lamps = m_vLamps.size();
    const uint64_t round = static_cast<uint64_t>(std::count_if(
        m_vLamps.begin(), m_vLamps.end(), [](const TSpriteStates* lamp) { return Match3PanelImageCount(*lamp) >= 2; }));
    // With three lamps that can all go dark, a round is 3 and settled is 3 + 1 + 3 = 7. A count of
    // 100 becomes 7 + 93 % 3 = 7 calls and 101 becomes 8, while counts below 10 run in full.
    const uint64_t settled = lamps + 1 + round;
    // With no lamp that can go dark, LightNext does no more than clear m_bAllLit, so one call
    // equals any number of them. This branch also keeps the modulo below from dividing by zero.
    if (round == 0) count = std::min<uint64_t>(count, 1);
    else if (count >= settled + round) count = settled + (count - settled) % round;
    for (uint64_t i = 0; i < count; ++i) LightNext();
}

void CGameMatch3FromHidden::CLightPanel::Update(float dt) {
    if (m_bAllLit) {
        m_fResetDelay -= dt;
        // m_bAllLit is cleared with the reset so that it happens once; otherwise the time left
        // would stay negative and every later frame would darken the panel again.
        if (m_fResetDelay < 0.0f) {
            Reset();
            m_bAllLit = false;
        }
    }
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    // Emitters are stepped and drawn only while their lamp shows the lit image, so the particles
    // of a darkened lamp vanish at once instead of fading.
    for (TSpriteStates* lamp : m_vLamps)
        if (lamp->m_nImage == kMatch3PanelLit && lamp->particleFxEmitter >= 0) particles->UpdateEmitter(lamp->particleFxEmitter, dt);
}

void CGameMatch3FromHidden::CLightPanel::Render(const engVector& origin, uint32_t colour) {
    IParticleService* particles = GetMediaServices().particles;
    for (TSpriteStates* lamp : m_vLamps) {
        if (lamp->visible)
            if (Sprite* image = Match3PanelShown(*lamp)) {
                const engVector at = origin + lamp->position;
                RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
            }
        if (particles && lamp->m_nImage == kMatch3PanelLit && lamp->particleFxEmitter >= 0)
            particles->RenderEmitter(lamp->particleFxEmitter);
    }
}

void CGameMatch3FromHidden::CLightPanel::DestroyEmitters() {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    for (TSpriteStates* lamp : m_vLamps)
        if (lamp->particleFxEmitter >= 0) particles->DestroyEmitter(lamp->particleFxEmitter);
}

// ---- the bonus buttons ----

void CGameMatch3FromHidden::RefreshBonusButtons() {
    // Brings each button's look, counter text and active_factor up to date from the save.
    // UpdateStep runs this before StepIdle, so BonusButtonPress judges the press by this frame's
    // counter and not by an old one.
    TSaveLocation* save = Match3PanelSave();
    if (m_vBonusButtons.empty() || !save) return;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* under = FindVisibleSpriteAt(pointer);
    // Counts the buttons that name a counter, not all buttons. A button without one takes no text,
    // and the texts stay paired with the remaining buttons in list order.
    size_t text = 0;
    for (TSpriteStates* button : m_vBonusButtons) {
        bool available = false;
        if (!button->need_states.empty()) {
            const int n = save->GetCounter(button->need_states, true);
            available = n >= 1;
            if (text < m_vCounterTexts.size()) {
                m_vCounterTexts[text].m_pText->SetText(std::to_wstring(n));
                m_vCounterTexts[text].m_vPoint = button->position + button->particle_fx_delta;
                ++text;
            }
        }
        button->active_factor = available;
        // A button without a counter, or with a count below one, shows the off image and cannot be
        // pressed, as active_factor is now false.
        if (!available) {
            Match3PanelShow(*button, kMatch3PanelOff);
            continue;
        }
        // A selected button keeps image 3 and one that shows image 4 keeps it until it is pressed.
        if (button->m_nImage >= kMatch3PanelLit) continue;
        if (button == under) {
            Match3PanelShow(*button, kMatch3PanelOver);
            SetCursorFromSprite(button);
        } else {
            Match3PanelShow(*button, kMatch3PanelDark);
        }
    }
}

// Toggles the selection: pressing the selected button drops it, pressing another moves the
// selection there. The result tells whether a button took the press. The pointer is read afresh
// here, so the cell StepIdle worked out plays no part.
bool CGameMatch3FromHidden::BonusButtonPress(bool press) {
    if (!press) return false;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* under = FindVisibleSpriteAt(pointer);
    if (!under || under->mutex != kBonusButtonMutex || !under->active_factor || under->id == 0) return false;
    PlayDataSound(under->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (under == m_pSelectedBonusButton) {
        Match3PanelShow(*under, kMatch3PanelOver);
        m_pSelectedBonusButton = nullptr;
        // mend: the preview comes off with the selection. As written only a selected button undoes its
        // preview, so the cells it covered would keep background 3 and the next match on them would
        // take that for a mark: marks the board never had, lamps lit and objects found for them.
        RestoreBackgrounds();
    } else {
        // One button at most is selected, so the old one goes dark before the pointer moves on.
        if (m_pSelectedBonusButton) Match3PanelShow(*m_pSelectedBonusButton, kMatch3PanelDark);
        Match3PanelShow(*under, kMatch3PanelLit);
        m_pSelectedBonusButton = under;
    }
    return true;
}

// Needs a selected button, which StepIdle checks before the call. It runs each idle frame, so the
// preview follows the pointer.
void CGameMatch3FromHidden::ShowBonusPreview(TMatch3Cell* hovered) {
    SetCursorFromSprite(m_pSelectedBonusButton);
    // Takes off the last frame's preview first; otherwise the marked area would leave a trail of
    // background 3 behind the pointer.
    RestoreBackgrounds();
    if (!hovered) return;
    const engVector at = CellCoords(hovered);
    const int column = static_cast<int>(at.x), row = static_cast<int>(at.y);
    const std::string& effect = m_pSelectedBonusButton->neighbors;
    // Both square effects cover the same cells. CellAt gives null off the board, so at the corner
    // cell (0, 0) four cells are marked instead of nine.
    if (effect == "bonus_effect_3x3" || effect == "bonus_effect_full_3x3") {
        for (int r = row - 1; r <= row + 1; ++r)
            for (int c = column - 1; c <= column + 1; ++c)
                if (TMatch3Cell* cell = CellAt(c, r)) cell->m_nBack = kMatch3PanelPreviewBack;
    } else if (effect == "bonus_effect_full_line") {
        for (int c = 0; c < columns; ++c)
            if (TMatch3Cell* cell = CellAt(c, row)) cell->m_nBack = kMatch3PanelPreviewBack;
    }
}

// Spends one of the selected button's counter on the pressed cell and hands the board to
// StepResolving. Without a save it returns false before any cell changes, and the button stays
// selected.
bool CGameMatch3FromHidden::UseBonusButton(TMatch3Cell* pressed) {
    TSpriteStates* button = m_pSelectedBonusButton;
    PlayDataSound(button->user_sound_place, "m_pSelectedBonusButton->m_srPlaceSound.c_str()");
    TSaveLocation* save = Match3PanelSave();
    if (!save) return false;
    m_setMatched.clear();
    const engVector at = CellCoords(pressed);
    // CellCoords answers 9999 for a cell it cannot place; the effect is then skipped.
    if (at.x != 9999.0f) {
        const int column = static_cast<int>(at.x), row = static_cast<int>(at.y);
        // The preview must go before cells are destroyed, because ClearLayer reads m_nBack to
        // decide whether a cell carried a mark.
        RestoreBackgrounds();
        // Stays empty for the plain square effect; RenderOverlays then draws the emitter once, at
        // the place set below, instead of once per cell.
        m_vBonusParticlePoints.clear();
        const std::string& effect = button->neighbors;
        if (effect == "bonus_effect_3x3") {
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = column - 1; c <= column + 1; ++c) DestroyCellAt(c, r);
        } else if (effect == "bonus_effect_full_line") {
            for (int c = 0; c < columns; ++c) {
                TMatch3Cell* cell = CellAt(c, row);
                if (cell) m_vBonusParticlePoints.push_back(cell->m_vHome + button->particle_fx_highlight_delta);
                DestroyCellAt(c, row);
            }
        } else if (effect == "bonus_effect_full_3x3") {
            // The kind travels with the copied sprite, so a save keeps the copies.
            for (int r = row - 1; r <= row + 1; ++r)
                for (int c = column - 1; c <= column + 1; ++c)
                    if (TMatch3Cell* cell = CellAt(c, r)) {
                        // Nothing enters m_setMatched here. StepResolving finds the set empty and
                        // goes straight to DropAndRefill, whose FindMatches picks up the runs the
                        // copies have formed.
                        cell->m_Piece.m_pSprite = pressed->m_Piece.m_pSprite;
                        cell->m_Piece.m_nKind = pressed->m_Piece.m_nKind;
                        m_vBonusParticlePoints.push_back(cell->m_vHome + button->particle_fx_highlight_delta);
                    }
        }
        IParticleService* particles = GetMediaServices().particles;
        if (particles && m_hBonusButtonParticle < 0 && !button->particle_fx.empty())
            m_hBonusButtonParticle = particles->CreateEmitter(button->particle_fx);
        if (particles && m_hBonusButtonParticle >= 0) {
            particles->StartEmitter(m_hBonusButtonParticle);
            const engVector place = pressed->m_vHome + button->particle_fx_highlight_delta;
            particles->SetEmitterPosition(m_hBonusButtonParticle, place.x, place.y, true);
        }
    }
    // FindMatches did not run for these cells, so the hit count and the destroy animation it would
    // have given them are set here. ClearLayer needs the hits, and StepResolving waits for the
    // animations.
    for (int index : m_setMatched) {
        TMatch3Cell* cell = m_vCells[static_cast<size_t>(index)].get();
        ++cell->m_nHits;
        ReplaceAnimation(cell->m_Piece.m_nAnim[1], CreatePieceAnimation(cell->m_Piece.m_nKind, 1));
        PlayCellAnimation(cell, 1);
        if (m_bSoundsOn && cell->m_Piece.m_pSprite)
            PlayDataSound(cell->m_Piece.m_pSprite->user_sound2, "pState->m_srUserSound2.c_str()");
    }
    StartIdleMatchEmitters();
    save->SpendCounter(button->need_states, 1, true);
    Match3PanelShow(*button, kMatch3PanelDark);
    m_pSelectedBonusButton = nullptr;
    // A half-made swap is forgotten, since its cells may be among those being cleared.
    m_pFirstCell = m_pSecondCell = nullptr;
    m_nState = kResolving;
    return true;
}

void CGameMatch3FromHidden::RenderOverlays(const engVector& origin, uint32_t colour) {
    for (TSpriteStates* button : m_vBonusButtons) {
        if (!button->visible) continue;
        if (Sprite* image = Match3PanelShown(*button)) {
            const engVector at = origin + button->position;
            RenderSprite(image, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
        }
    }
    // Drawn after the button pictures, so the numbers lie on top of them.
    for (TMatch3CounterText& text : m_vCounterTexts)
        if (text.m_pText && text.m_pText->GetFont()) text.m_pText->Render(text.m_vPoint, 0.0f, 1.0f, 1.0f);
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || m_hBonusButtonParticle < 0) return;
    if (!particles->IsWorking(m_hBonusButtonParticle)) {
        particles->DestroyEmitter(m_hBonusButtonParticle);
        return;
    }
    if (m_vBonusParticlePoints.empty()) {
        particles->RenderEmitter(m_hBonusButtonParticle);
        return;
    }
    // One emitter serves all the points: it is moved and drawn again for each cell in the same
    // frame.
    for (const engVector& at : m_vBonusParticlePoints) {
        particles->SetEmitterPosition(m_hBonusButtonParticle, at.x, at.y, true);
        particles->RenderEmitter(m_hBonusButtonParticle);
    }
}

// ---- the finds ----

bool CGameMatch3FromHidden::AwardFoundObject() {
    // ClearLayer calls this when enough marks are gone. The inventory route returns its own
    // result; the other route asks the main game for its next object and returns false even when
    // one is found.
    if (!m_pLinkedGame) return false;
    const TGame* desc = m_pLinkedGame->GetDescription();
    // A game without a description gets -1, which matches no inventory type and so takes the main
    // game route.
    const int type = desc ? desc->game_type : -1;
    const bool inventoryRoute = type == 43 || type == 157 || (type == 2000 && m_pLinkedGame->GetInventoryMode() == 2);
    if (inventoryRoute) return AwardThroughInventory();
    // The cast gives null when the main game is of another type, and then nothing is awarded.
    if (auto* main = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame())) main->FindNextObject();
    return false;
}

// The mini window drawn each frame from the location's front interface pass: every running
// additional game from the bottom up with its blackout, back, field, frame, window and interface;
// while a game fades or scales it is drawn into the screen-sized target "MiniFrameRT" and the
// target is drawn as one sprite with the window's alpha, scaled from the point the player opened it
// at. The same pass sets the buttons' alphas and advances the three fades: the fade-in after a
// start, the fade-out that ends in the close, and the fade-out that only hides the buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "data/ParamLookup.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "player/VariantSet.h"
#include "world/ObjectTriggers.h"
#include "world/SceneEffectManager.h"
#include "world/SpriteWorldObject.h"

namespace {
// The mini-window render flag, and with it the switch that makes world objects draw with their
// game's own alpha, while a game's stage is drawn inside the mini window.
void SetMiniWindowRender(bool on) {
    g_bMiniWindowRender = on;
    CSpriteWorldObject::GamesDrawOwnAlpha() = on;
}
constexpr float kMiniFullAlpha = 255.0f;
constexpr int kMiniMatch3Type = 14;
constexpr int kMiniStageDrawnType = 3000;
constexpr int kMiniHintKeepsAlphaType = 65;
constexpr int kMiniSceneEffectLayer = 1;
constexpr int kMiniZoomClosing = 3;
constexpr int kMiniZoomOpen = 2;

bool MiniVisible(CBaseGui* control) { return control && control->IsVisible(); }

void MiniHideAndDisable(CBaseGui* control) {
    if (!control) return;
    control->SetVisible(false);
    control->SetEnable(false);
}

uint8_t MiniAlphaByte(float value) {
    if (value <= 0) return 0;
    return value >= 255.0f ? 255 : static_cast<uint8_t>(static_cast<int>(value));
}

// Moves a game's effective alpha (its override when set, else its alpha) toward a target at the
// fade speed; a speed of 0 or less finishes the fade at once. True once the target is reached.
bool MiniFadeGame(CBaseGame* game, float target) {
    float& value = game->alphaOverride >= 0.0f ? game->alphaOverride : game->alpha;
    const float speed = GameParams().mini_window_coeff_open;
    if (speed <= 0.0f)
        value = target;
    else
        ApproachValueFrame(value, target, speed);
    game->UpdateFrame();
    return value == target;
}

// The hint button back on after a mini window, as the main game's record wants it.
void MiniRestoreHintButton() {
    if (g_bTutorialLock) return;
    SetHintButtonOverride(g_pMainGameDesc && g_pMainGameDesc->disable_hint ? kHintOverrideLockedShown : kHintOverrideNone);
}
}  // namespace

void CGameControlCenter::RenderMiniWindows() {
    bool anyShown = false;
    {
        // The games are drawn unscrolled: the render offset is (0, 0) for the whole pass.
        SceneScrollZeroed unscrolled;
        if (g_pMainGameDesc) {
            bool fieldShownBefore = false;
            const std::vector<TGame*> games = g_pMainGameDesc->m_AddlyGames;
            for (TGame* entry : games)
                if (entry && entry->m_pGame && RenderMiniWindowGame(*entry, entry->m_pGame, fieldShownBefore))
                    anyShown = true;
        }
        GetSceneEffectManager().RenderLayer(kMiniSceneEffectLayer);
    }
    if (g_pAdditionalGame) {
        const bool match3 = g_pMainGameDesc && g_pMainGameDesc->game_type == kMiniMatch3Type;
        const uint8_t alpha = match3 ? MiniAlphaByte(kMiniFullAlpha - g_pAdditionalGame->EffectiveAlpha()) : 0;
        SetModeButtonsAlpha(alpha);
    }
    SetMiniWindowButtonAlphas();
    AdvanceMiniWindowFades(anyShown);
}

bool CGameControlCenter::RenderMiniWindowGame(TGame& entry, CBaseGame* game, bool& fieldShownBefore) {
    // A game that keeps its alpha is drawn whole for this pass.
    const float ownAlpha = game->alpha;
    float a = game->EffectiveAlpha();
    if (entry.disable_alpha_change) {
        game->SetGameAlpha(kMiniFullAlpha);
        a = game->EffectiveAlpha();
    }
    // The game's blackout under its window.
    game->RenderBlackout();
    // A fading or scaling game is drawn into the screen-sized target; in a frame whose screen keeps
    // no pixels the target's picture would only go there, and the game draws straight on.
    Engine* engine = GetCoreEngine();
    const bool offscreen = (a != kMiniFullAlpha || game->specialScalePhase != 0) && m_pMiniFrameTarget &&
                           m_pMiniFrameTarget->target && engine && !engine->System_GetStateBool(StateScreenDiscarded);
    const float savedAlpha = game->alpha;
    const float savedOverride = game->alphaOverride;
    if (offscreen) {
        game->alpha = kMiniFullAlpha;
        game->alphaOverride = kMiniFullAlpha;
        game->UpdateFrame();
        engine->Gfx_BeginTarget(m_pMiniFrameTarget->target);
        engine->Gfx_Clear(0);
    }
    // The game's field, frame, interface layer and stage.
    bool shown = true;
    DrawMiniWindowGameBody(entry, game, shown, fieldShownBefore);
    // The drawn target goes to the screen at the game's alpha.
    if (offscreen) {
        engine->Gfx_EndTarget();
        game->alpha = savedAlpha;
        game->alphaOverride = savedOverride;
        game->UpdateFrame();
        DrawMiniFrameTarget(game, a);
    }
    // The opening effect ends once the game is fully shown.
    EndMiniWindowOpening(game, a);
    if (entry.disable_alpha_change) game->SetGameAlpha(ownAlpha);
    return shown;
}

void CGameControlCenter::DrawMiniWindowGameBody(TGame& entry, CBaseGame* game, bool& shown, bool& fieldShownBefore) {
    const bool lifeInGame = !game->GetParam("RenderLifeInGame").empty();
    if (lifeInGame) game->RenderSceneLife();
    PlayHost& host = GetPlayHost();
    // A game is drawn once a frame: a field drawn here is left out of the stage's draw.
    bool fieldDrawn = false;
    if (!game->IsOpen()) {
        // A game whose win has been shown long enough no longer counts as shown.
        if (game->IsFinished() && game->winTime >= entry.time_win) {
            shown = false;
            if (GameParams().scene_scale_effect_enabled && g_pMainGameDesc && g_pMainGameDesc->m_AddlyGames.size() == 1 &&
                host.LocationZoomMode() == kMiniZoomOpen)
                host.SetLocationZoomMode(kMiniZoomClosing);
        }
        game->SelectBackground();
        game->CBaseGame::Render();
        if (IsGameFieldShown(game)) {
            game->Render();
            fieldDrawn = true;
            if (!entry.frame_render_down) game->RenderFrame(false);
            fieldShownBefore = true;
        } else if (!(entry.frame_render_down && fieldShownBefore)) {
            game->RenderFrame(false);
        }
        game->RenderGuiLayer(false);
        if (lifeInGame) game->RenderSceneLife();
        SetMiniWindowRender(true);
        game->RenderMiniWindowHook();
        SetMiniWindowRender(false);
        const int state = GetGameState(entry.n);
        TVariantSet variant(entry);
        const std::string top = variant.GetSecondText();
        const std::string inside = variant.GetFirstText();
        const bool stageShown = (state == 0 && !top.empty()) || (state == 2 && !inside.empty()) ||
                                (top.empty() && inside.empty()) || entry.game_type == kMiniStageDrawnType;
        if (stageShown) {
            SetMiniWindowRender(
                !(GetGameFamilyTests().isFirstFamilyPuzzle(game) && entry.game_type != kMiniStageDrawnType));
            if (!lifeInGame) game->RenderSceneLife();
            const TRECT& clip = entry.clip_params;
            if (clip.left != 0) SetClipRectXYWH(clip.left, clip.top, clip.right, clip.bottom);
            if (intrusive_ptr<GameStage> stage = GetGameStage(game)) {
                stage->SetDrawsGameField(!fieldDrawn);
                RenderWithDefaultContext(stage.get());
                stage->SetDrawsGameField(true);
            }
            SetMiniWindowRender(false);
            if (clip.left != 0) {
                ResetClipping();
                if (CBaseGui* close = FindGuiObject("CloseMiniWindowBtn")) close->Render();
            }
        }
    } else {
        game->RenderWindow();
        if (game->IsSceneLifeDrawnByStage() && !lifeInGame) game->RenderSceneLife();
    }
    // The hidden-object family draws its stage here.
    if (game->IsSceneLifeDrawnByStage()) {
        SetMiniWindowRender(true);
        if (intrusive_ptr<GameStage> stage = GetGameStage(game)) RenderWithDefaultContext(stage.get());
        SetMiniWindowRender(false);
    }
    // A match-3 game with a hint dialog draws its board over its stage.
    if (entry.game_type == kMiniMatch3Type && UsesHintDialog(game)) game->Render();
    // The interface, the effect lists (the upper scene life, the hint particles) and the background,
    // unscrolled: the upper scene life stands over the game's field and objects.
    game->RenderInterface();
    game->RenderSceneLifeTop();
    game->RenderHintParticles();
    game->RenderBackground();
    // The close button over an opening or closing window.
    if (game != g_pAdditionalGame || m_nMiniOpenEffect == 0 || (m_nMiniEffectState != 1 && m_nMiniEffectState != 2))
        return;
    TSubGameDesc* item = ActivateSceneItem(entry.n, CurrentSubLocationIndex());
    if (item && item->sub_game_block.button_close_layer != -1) return;
    CBaseGui* close = FindGuiObject("CloseMiniWindowBtn");
    if (MiniVisible(FindGuiObject("SkipMiniWindowBtn")) && GameParams().inventory_type == 0) MiniHideAndDisable(close);
    if (MiniVisible(close)) close->Render();
}

void CGameControlCenter::DrawMiniFrameTarget(CBaseGame* game, float alpha) {
    Sprite* sprite = m_pMiniFrameTarget ? m_pMiniFrameTarget->sprite.get() : nullptr;
    if (!sprite) return;
    float s = 1.0f;
    engVector at{0, 0};
    if (m_nMiniOpenEffect == 1 && (m_nMiniEffectState == 1 || m_nMiniEffectState == 2)) {
        s = alpha / kMiniFullAlpha;
        at = {game->openPoint.x - s * game->openPoint.x, game->openPoint.y - s * game->openPoint.y};
    } else if (m_nMiniOpenEffect == 2) {
        s = game->specialScaleProgress;
        at = {game->openPoint.x - s * game->openPoint.x, game->openPoint.y - s * game->openPoint.y};
    }
    const uint32_t colour = static_cast<uint32_t>(MiniAlphaByte(alpha)) << 24 | 0x00FFFFFFu;
    RenderSprite(sprite, at.x, at.y, 0.0f, s, s, &colour);
}

void CGameControlCenter::EndMiniWindowOpening(CBaseGame* game, float alpha) {
    bool complete = false;
    if (m_nMiniOpenEffect == 2) {
        // The special scale ends its opening once: when its phase has come back to 0.
        complete = m_nMiniEffectState == 1 && game->specialScalePhase == 0;
    } else if (m_nMiniOpenEffect == 1 && m_nMiniEffectState == 1) {
        const TGame* current = g_pAdditionalGame ? g_pAdditionalGame->GetDescription() : nullptr;
        const bool maximizeAlways = current && !g_pAdditionalGame->GetParam("open_maximize_always").empty();
        complete = alpha >= kMiniFullAlpha && (!maximizeAlways || game == g_pAdditionalGame);
    }
    if (!complete) return;
    m_nMiniEffectState = 0;
    if (g_pAdditionalGame) FireForGameAndPartner(TriggerOpenFrame, g_pAdditionalGame);
}

void CGameControlCenter::SetMiniWindowButtonAlphas() {
    CBaseGui* close = FindGuiObject("CloseMiniWindowBtn");
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    CBaseGame* current = g_pAdditionalGame;
    if (current) {
        const uint8_t alpha = MiniAlphaByte(current->EffectiveAlpha());
        if (close) close->SetAlpha(alpha);
        if (skip && !current->HasParentMiniGame()) skip->SetAlpha(alpha);
    }
    if (CBaseGui* hint = FindGuiObject("ButtonHint")) {
        const TGame* desc = current ? current->GetDescription() : nullptr;
        uint8_t alpha = static_cast<uint8_t>(255 - (MiniVisible(skip) ? skip->GetAlpha() : 0));
        if (desc && desc->game_type == kMiniHintKeepsAlphaType) alpha = 255;
        hint->SetAlpha(alpha);
        if (alpha == 0) hint->SetEnable(false);
    }
    if (current && current->alphaOverride >= 0.0f) current->alphaOverride = -1.0f;
}

void CGameControlCenter::AdvanceMiniWindowFades(bool anyShown) {
    // The mini-window game fades out without closing; nothing else fades meanwhile.
    if (m_bMiniFadeOut && g_fMiniWindowDelay <= 0 && m_pMiniWindowGame) {
        if (MiniFadeGame(m_pMiniWindowGame, 0.0f)) {
            m_bMiniFadeOut = false;
            m_fGameEndWait = 0;
        }
        return;
    }
    if (!m_bMiniCloseRequest && !m_bMiniHideRequest) {
        if (g_fMiniWindowDelay > 0) return;
        if (g_pAdditionalGame) MiniFadeGame(g_pAdditionalGame, anyShown ? kMiniFullAlpha : 0.0f);
        if (!anyShown) {
            for (const char* name : {"CloseMiniWindowBtn", "SkipMiniWindowBtn"})
                if (CBaseGui* button = FindGuiObject(name)) button->SetEnable(false);
        }
        return;
    }
    if (g_fMiniWindowDelay > 0 || !g_pAdditionalGame) return;
    CBaseGame* game = g_pAdditionalGame;
    if (!MiniFadeGame(game, 0.0f)) return;
    if (m_bMiniCloseRequest) {
        m_bMiniCloseRequest = false;
        const TGame* desc = game->GetDescription();
        if (desc && HasParamSwitch(desc->game_params, "Disable_Back_Sound")) {
            StopGameBackSounds();
            m_pLastMusicGame = g_pMainGameDesc;
        }
        if (m_nMiniOpenEffect != 0 && m_nMiniEffectState == 2) m_nMiniEffectState = 0;
        CloseMiniWindow(false, false);
        MiniRestoreHintButton();
    }
    if (m_bMiniHideRequest) {
        MiniHideAndDisable(FindGuiObject("SkipMiniWindowBtn"));
        MiniHideAndDisable(FindGuiObject("CloseMiniWindowBtn"));
        MiniRestoreHintButton();
        m_bMiniHideRequest = false;
    }
}

/*
 * Changes what the player sees around the mouse in three kinds of search, while the base class
 * runs the search itself. For the glass and the magnifier, Update runs the base step and then
 * draws the scene and game layers into a shared render target, and the later draw call cuts a
 * window out of that picture. A flag raised while the target is filled keeps the lens out of its
 * own picture. The lantern needs no target: it draws a scaled light sprite and then a panel over
 * it.
 */
#include "game/hidden/LensSearches.h"

#include <cmath>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/CoreLog.h"
#include "data/GameParamsGlobal.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/system/Engine.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kLensBlendAlpha = 2;
constexpr int kLensCursorHidden = -1;

// Text that does not start with a number gives 0, and a fraction is cut off: "12.7" gives 12.
int LensParamInt(const CBaseGame& game, const char* name) { return std::atoi(game.GetParam(name).c_str()); }

bool LensHasEntry(CBaseGame* game) { return GetWorldObjectRegistry().GetGameEntry(game) != nullptr; }

bool LensModalOpen() { return GetGameWorldQueries().ModalDialogOpen(); }

void LensMouse(float& x, float& y) { GetLocationHost().PointerPosition(&x, &y); }

// Draws a window of the target's picture: the texture rectangle is moved to the window's source and
// put back after the one draw.
void LensDrawWindow(RenderTargetEntry* target, float srcX, float srcY, float srcW, float srcH, float atX, float atY,
                    float scale) {
    Sprite* sprite = target ? target->sprite.get() : nullptr;
    if (!sprite) return;
    // All four values are saved because the sprite belongs to the target and is used again next
    // frame. Left unrestored, the offsets would add up: a window at 300 would start from 300 the
    // next time and land at 600.
    const float tx = sprite->texX, ty = sprite->texY, tw = sprite->width, th = sprite->height;
    sprite->SetTextureRect(srcX + tx, srcY + ty, srcW, srcH);
    sprite->RenderEx(atX, atY, 0.0f, scale, scale);
    sprite->SetTextureRect(tx, ty, tw, th);
}

}  // namespace

namespace hidden {

RenderTargetEntry* FindLensTarget() { return GetPlayHost().FindRenderTarget("LupaEmulation"); }

void DrawLayersIntoTarget(RenderTargetEntry* target, bool& drawing) {
    Engine* engine = GetCoreEngine();
    if (!target || !target->target || !engine) return;
    // When the target cannot be opened, the flag stays off and the closing call is skipped, so
    // begin and end remain paired.
    if (!engine->Gfx_BeginTarget(target->target)) return;
    engine->Gfx_Clear(0xFF000000);
    // Raised only around the two layer calls. If they reach the search's own drawing, it sees the
    // flag and leaves out the lens, so the target is not drawn into itself.
    drawing = true;
    GetSceneManager().RenderSceneLayer();
    GetSceneManager().RenderGameLayer();
    drawing = false;
    engine->Gfx_EndTarget();
}

Sprite* LensSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (Sprite* sprite = GetWorldObjectRegistry().GetLocationSprite(name)) return sprite;
    return GetPlayHost().CommonSprite(name);
}

}  // namespace hidden

// ---- the glass ----

CGlassFinding::~CGlassFinding() { m_lReserved.clear(); }

bool CGlassFinding::Init() {
    CFindObject::Init();
    m_fWidth = static_cast<float>(LensParamInt(*this, "width"));
    m_fHeight = static_cast<float>(LensParamInt(*this, "height"));
    m_pGlassSprite = hidden::LensSprite(GetParam("glass"));
    // Looked up once and kept, so the entry must outlive the search. With null the window is left
    // out, but the glass sprite is still drawn.
    m_pLensTarget = hidden::FindLensTarget();
    m_fDx = static_cast<float>(LensParamInt(*this, "dx"));
    m_fDy = static_cast<float>(LensParamInt(*this, "dy"));
    if (m_pLensTarget && m_pLensTarget->sprite) m_pLensTarget->sprite->SetBlendMode(kLensBlendAlpha);
    return true;
}

void CGlassFinding::Update(float dt) {
    // An open modal dialog stops the base search step too, and the target keeps its last picture.
    // The magnifier's Update differs: it goes on with both.
    if (LensModalOpen()) return;
    CFindObject::Update(dt);
    cursor = LensHasEntry(this) ? kLensCursorHidden : 0;
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
    // Comes after the base step so that the picture shows the state just updated.
    hidden::DrawLayersIntoTarget(m_pLensTarget, m_bInTarget);
}

void CGlassFinding::Render() {
    CFindObject::Render();
    if (LensModalOpen() || !LensHasEntry(this)) return;
    float mx = 0, my = 0;
    LensMouse(mx, my);
    cursor = kLensCursorHidden;
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
    if (m_pLensTarget && !m_bInTarget) {
        // The same corner serves as source and screen position, so at scale 1 the picture lines up
        // with the scene beneath. With the mouse at (400, 300), size 200 by 100 and shifts 10 and
        // 0, the window starts at (310, 250).
        const float left = mx - m_fWidth / 2 + m_fDx, top = my - m_fHeight / 2 + m_fDy;
        LensDrawWindow(m_pLensTarget, left, top, m_fWidth, m_fHeight, left, top, 1.0f);
    }
    if (m_pGlassSprite && !m_bInTarget) {
        // The alpha goes into the top byte over white, so the default 100 gives 0x64FFFFFF. Keep
        // it within 0 to 255, as higher bits are lost in the shift: 300 would act as 44.
        m_pGlassSprite->SetColor((static_cast<uint32_t>(std::lround(m_fGlassAlpha)) << 24) | 0x00FFFFFFu);
        m_pGlassSprite->Render(mx, my);
    }
}

// ---- the magnifier ----

bool CLupaFinding::Init() {
    CFindObject::Init();
    m_pLupaSprite = hidden::LensSprite("spt_lupa");
    m_fRadius = static_cast<float>(LensParamInt(*this, "radius"));
    // Replaces the member's initial 2 even when the text holds no number. The result is then 0,
    // which RenderInterface tests for before dividing.
    m_fScale = static_cast<float>(std::atof(GetParam("scale").c_str()));
    m_fWidth = static_cast<float>(LensParamInt(*this, "width"));
    m_fHeight = static_cast<float>(LensParamInt(*this, "height"));
    m_fDx = static_cast<float>(LensParamInt(*this, "dx"));
    m_fDy = static_cast<float>(LensParamInt(*this, "dy"));
    m_pLensTarget = hidden::FindLensTarget();
    if (m_pLensTarget && m_pLensTarget->sprite) m_pLensTarget->sprite->SetBlendMode(kLensBlendAlpha);
    return true;
}

void CLupaFinding::Update(float dt) {
    CFindObject::Update(dt);
    const bool hidden = !IsCursorOverInterface(false) && !LensModalOpen() && LensHasEntry(this);
    cursor = hidden ? kLensCursorHidden : 0;
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
    // The local bool named hidden does not get in the way here, because a name before :: is looked
    // up only among namespaces, types and templates.
    hidden::DrawLayersIntoTarget(m_pLensTarget, m_bInTarget);
}

void CLupaFinding::RenderInterface() {
    CFindObject::RenderInterface();
    if (IsCursorOverInterface(false) || LensModalOpen() || !LensHasEntry(this)) return;
    float mx = 0, my = 0;
    LensMouse(mx, my);
    cursor = kLensCursorHidden;
    GetGuiHost().SetGameCursor(cursor, 0.0f, false);
    if (m_pLensTarget && !m_bInTarget) {
        const float s = m_fScale;
        // The negated comparison also catches NaN, which atof can return for the text "nan"; the
        // second test catches infinity. Either way the magnifier sprite below is still drawn.
        if (!(s > 0.0f) || !std::isfinite(s)) {
            // A magnification of 0 or below has no finite source window.
            if (!m_bScaleLogged)
                CoreLog("Lens search: \"scale\" %g of game %d draws no magnified picture", s, GetGameNumber());
            m_bScaleLogged = true;
        } else {
            // The source is the screen window divided by the scale, placed so that the point under
            // the mouse stays put. With mouse x 500, width 200, shift 100 and scale 2, the source
            // runs from 450 to 550 and the screen window from 400 to 600, so source x 500 lands on
            // screen x 500.
            LensDrawWindow(m_pLensTarget, mx + (m_fDx - m_fWidth) / s, my + (m_fDy - m_fHeight) / s, m_fWidth / s,
                           m_fHeight / s, mx - m_fWidth + m_fDx, my - m_fHeight + m_fDy, s);
        }
    }
    if (m_pLupaSprite && !m_bInTarget) m_pLupaSprite->Render(mx, my);
}

// ---- the lantern ----

bool CFindObjectLantern::Init() {
    CFindObject::Init();
    m_pLanternSprite = hidden::LensSprite("spt_lantern");
    m_nHintAlpha = LensParamInt(*this, "hint_alpha");
    // Half the screen the engine keeps; the first drawn frame moves the light to the mouse.
    if (Engine* engine = GetCoreEngine()) {
        // A width of 1024 gives 512. Without an engine the members keep their initial values.
        m_vLightPos[0] = static_cast<float>(engine->System_GetStateInt(StateScreenWidth)) / 2;
        m_vLightPos[1] = static_cast<float>(engine->System_GetStateInt(StateScreenHeight)) / 2;
    }
    return true;
}

void CFindObjectLantern::Update(float dt) {
    CFindObject::Update(dt);
    if (!LensHasEntry(this)) GetGuiHost().SetGameCursor(0, 0.0f, false);
}

void CFindObjectLantern::RenderInterface() {
    CFindObject::RenderInterface();
    // The light follows the mouse at drawing time, not in Update, so it uses the newest pointer
    // position.
    LensMouse(m_vLightPos[0], m_vLightPos[1]);
    if (m_pLanternSprite) {
        // The mask keeps the setting within one byte before the shift; -1 would become 255.
        const uint32_t alpha = static_cast<uint32_t>(GameParams().finding_with_lantern_alpha) & 0xFFu;
        m_pLanternSprite->SetColor((alpha << 24) | 0x00FFFFFFu);
        m_pLanternSprite->RenderEx(m_vLightPos[0], m_vLightPos[1], 0.0f, kLightScale, kLightScale);
    }
    if (!sideMenu) return;
    CBaseGui* dark = sideMenu->FindChild("HidingBackGround", true);
    if (!dark) return;
    // Taken as a copy, since the panel is moved for one direct draw. Adding the menu's position
    // turns its relative place into a screen place: (10, 20) in a menu at (0, 600) is drawn at
    // (10, 620). Without the restore it would drift further each frame.
    const engVector saved = dark->position;
    dark->SetPosition(saved.x + sideMenu->position.x, saved.y + sideMenu->position.y);
    // Drawn after the light sprite, so the panel lies over it.
    dark->Render();
    dark->SetPosition(saved.x, saved.y);
}

void CFindObjectLantern::SetHintObject(CWorldObject* object) {
    const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
    const TDescLoadedParts* parts = GetDescriptionLoadedParts(desc);
    Sprite* sprite = parts ? parts->silhouette : nullptr;
    // An object without a silhouette leaves the previous hint's fields as they were.
    if (!sprite) return;
    m_bHintSet = true;
    m_nHintMode = 2;
    // Stores the corner that centres the silhouette on the object: at (300, 200) with an 80 by 40
    // silhouette it is (260, 180).
    m_vHintPos[0] = object->GetPosition()->x - sprite->GetWidth() / 2;
    m_vHintPos[1] = object->GetPosition()->y - sprite->GetHeight() / 2;
}

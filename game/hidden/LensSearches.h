// The lens and lantern searches (game types 9, 8 and 6): the search is the location's own; only
// what the player sees around the mouse changes. The glass and the magnifier draw the scene and
// game layers into the render target "LupaEmulation" each frame and show a window of it at the
// mouse (the magnifier enlarged); the lantern draws a large light sprite under a dark panel.
// Data keys of CGlassFinding:
//   the keys of CFindObject (game/FindObject.h), and in the game record's "game_params":
//     "glass": sprite name; default none. The glass drawn round the pointer.
//     "width", "height": whole numbers, pixels; default 0. The glass window's size.
//     "dx", "dy": whole numbers, pixels; default 0. How far the view shown through it is shifted.
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
//
// Data keys of CLupaFinding:
//   the keys of CFindObject (game/FindObject.h), and in the game record's "game_params":
//     "scale": number; default 0. The magnification inside the lens.
//     "width", "height": whole numbers, pixels; default 0. The lens window's size.
//     "dx", "dy": whole numbers, pixels; default 0. How far the enlarged view is shifted.
//     "radius": whole number; default 0. Read, not used.
//   the location's resources:
//     "spt_lupa": sprite name; default none. The magnifier drawn round the pointer.
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
//
// Data keys of CFindObjectLantern:
//   the keys of CFindObject (game/FindObject.h), and in the game record's "game_params":
//     "hint_alpha": whole number, 0 to 255; default 0. The alpha of the object a hint shows in the dark.
//   the location's resources:
//     "spt_lantern": sprite name; default none. The light round the pointer; the rest of the scene is dark.
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
#pragma once
#include <list>

#include "game/FindObject.h"

struct RenderTargetEntry;
class Sprite;

namespace hidden {
// The lens target by name from the render-target list; null when the list has none.
RenderTargetEntry* FindLensTarget();
// Draws the current scene's scene and game layers into the target, cleared to opaque black;
// `drawing` is set while they are drawn.
void DrawLayersIntoTarget(RenderTargetEntry* target, bool& drawing);
// A sprite of the location's resources, else of the common ones; null when neither has it.
Sprite* LensSprite(const std::string& name);
}  // namespace hidden

class CGlassFinding : public CFindObject {
public:
    ~CGlassFinding() override;
    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool IsSceneLifeDrawnByStage() override { return false; }

    RenderTargetEntry* m_pLensTarget = nullptr;
    Sprite* m_pGlassSprite = nullptr;
    int m_nReserved = 0;
    std::list<unsigned> m_lReserved;
    float m_fGlassAlpha = 100.0f;
    bool m_bInTarget = false;
    float m_fWidth = 0.0f, m_fHeight = 0.0f;
    float m_fDx = 0.0f, m_fDy = 0.0f;
};

class CLupaFinding : public CFindObject {
public:
    bool Init() override;
    void Update(float dt) override;
    void RenderInterface() override;

    Sprite* m_pLupaSprite = nullptr;
    float m_fRadius = 5.0f;  // read at set-up, used nowhere else
    float m_fScale = 2.0f;
    RenderTargetEntry* m_pLensTarget = nullptr;
    bool m_bInTarget = false;
    float m_fWidth = 0.0f, m_fHeight = 0.0f;
    float m_fDx = 0.0f, m_fDy = 0.0f;
    bool m_bScaleLogged = false;  // the unusable "scale" is logged once
};

class CFindObjectLantern : public CFindObject {
public:
    bool Init() override;
    void Update(float dt) override;
    void RenderInterface() override;
    bool WriteStateText(GameStateRecord& record) override { return false; }
    void SetHintObject(CWorldObject* object) override;
    bool ShowsStandardHint() override { return false; }
    int GetHintAlpha() override { return m_nHintAlpha; }

    static constexpr float kLightScale = 16.0f;

    Sprite* m_pLanternSprite = nullptr;
    float m_vLightPos[2] = {512.0f, 384.0f};
    int m_nHintAlpha = 255;
    int m_nHintMode = 0;
    float m_fReserved[5] = {256.0f, 256.0f, 600.0f, 10000.0f, 10000.0f};
    bool m_bHintSet = false;
    float m_vHintPos[2] = {0.0f, 0.0f};
};

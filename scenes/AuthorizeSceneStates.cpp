// The main menu's look from the program's resources and from the saved game: the screen
// background of the main resources and the saved interface states of the menu's controls.
#include <string>

#include "core/CoreEngine.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/LocationSceneHost.h"
#include "scenes/ScreenBackground.h"

namespace {
// Dresses the menu from two sources: the background sprite and texture of the global resources,
// and the control states kept in the current profile's active save. The two methods share no
// state, and each does nothing if its source is absent.
constexpr int kAuthorizeStatesLayer = 1;
constexpr float kAuthorizeUnsetPosition = 9999.0f;
}  // namespace

void CAuthorizeScene::SetUpMenuBackground() {
    ResourceManager* global = GetLocationSceneHost().GlobalResources();
    if (!global) return;
    CPolySprite& background = ScreenBackground();
    background.Setup(global->GetSprite("spt_default_back"), 0, 0, nullptr);
    HTEXTURE texture = OptionalBackgroundTexture(global, "tex_back_default");
    Engine* engine = GetCoreEngine();
    // Without an engine or a texture the size is 0, so the engine is never asked about a null
    // texture.
    const float width = engine && texture ? static_cast<float>(engine->Texture_GetWidth(texture, true)) : 0;
    const float height = engine && texture ? static_cast<float>(engine->Texture_GetHeight(texture, true)) : 0;
    background.SetTexture(texture, width, height);
}

// Returns how many controls were changed. Saved names that the menu's layer does not have are
// skipped and not counted.
int CAuthorizeScene::ApplySavedInterfaceStates() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return 0;
    int applied = 0;
    for (const auto& [name, state] : profile->GetActiveSaveLocation().m_mapGuiStates) {
        CBaseGui* control = GetGuiManager().FindControl(kAuthorizeStatesLayer, name.c_str());
        if (!control) continue;
        control->SetVisible(state.visible);
        control->SetEnable(state.enable);
        control->SetSubState(state.skin, false);
        // The position is left alone only if both coordinates hold the 9999 marker. A saved (120,
        // 9999) counts as set, and both values are applied.
        if (state.pos.x != kAuthorizeUnsetPosition || state.pos.y != kAuthorizeUnsetPosition)
            control->SetPosition(state.pos.x, state.pos.y);
        ++applied;
    }
    return applied;
}

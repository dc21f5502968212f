// The initialising scenes; see InitializatorScenes.h.
#include "scenes/InitializatorScenes.h"

#include "core/CoreEngine.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "scenes/ScreenBackground.h"

// Lends this scene's sprite and texture to the shared screen background when that has no sprite
// yet, and takes them back on release. ownsBackground_ records the loan, so Release leaves a
// background that was set elsewhere untouched.
bool CBaseInitializatorScene::Create(const char* script) {
    if (!CBaseScene::Create(script)) return false;
    CPolySprite& background = ScreenBackground();
    if (background.GetSprite() || !resources_) return true;
    background.Setup(resources_->GetSprite("spt_back_default"), 0, 0, nullptr);
    HTEXTURE texture = OptionalBackgroundTexture(resources_.get(), "GrayBG");
    Engine* engine = GetCoreEngine();
    // Without an engine or a texture the size is 0; the background is still set up and creation
    // succeeds.
    const float width = engine && texture ? static_cast<float>(engine->Texture_GetWidth(texture, true)) : 0;
    const float height = engine && texture ? static_cast<float>(engine->Texture_GetHeight(texture, true)) : 0;
    background.SetTexture(texture, width, height);
    ownsBackground_ = true;
    return true;
}

void CBaseInitializatorScene::Release() {
    // This comes before the base Release, while the resources behind the sprite are still held.
    if (ownsBackground_) {
        CPolySprite& background = ScreenBackground();
        background.Setup(nullptr, 0, 0, nullptr);
        background.SetTexture(nullptr, 0, 0);
        ownsBackground_ = false;
    }
    CBaseScene::Release();
}

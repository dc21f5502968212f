// The screen background; see ScreenBackground.h.
#include "scenes/ScreenBackground.h"

#include "engine/gfx/Sprite.h"
#include "engine/resources/ResDesc.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/SmallUtils.h"
#include "world/AnimationManager.h"

BackdropState g_BackdropState;

// The pending flag is cleared even when drawing is disabled.
void BackdropState::Flush() {
    if (enabled) GetAnimationManager().RenderAll();
    pending = false;
}

// A first of 0 and a null point list keep the earlier values, while the sprite and second are
// overwritten even by null or 0.
void CPolySprite::Setup(Sprite* sprite, int first, int second, const std::vector<engVector>* points) {
    if (sprite) sprite->SetHotSpot(0, 0);
    sprite_ = sprite;
    if (first != 0) first_ = first;
    second_ = second;
    if (points) points_ = *points;
}

void CPolySprite::SetTexture(HTEXTURE texture, float width, float height) {
    quad_.tex = texture;
    textureWidth_ = width;
    textureHeight_ = height;
    // The coordinates are fractions of the texture size, so a new size makes the old ones wrong
    // even if the scroll has not moved.
    FitTextureToScreen(scrollX_, scrollY_, screenWidth_, screenHeight_, fitScale_);
}

// Example: a 2048 x 1024 texture, scroll (512, -256), a 1024 x 768 screen and scale 1 give left
// 0.25, top 0.25, right 0.75 and bottom 1.
void CPolySprite::FitTextureToScreen(float scrollX, float scrollY, float screenWidth, float screenHeight,
                                     float scale) {
    // Stored before the size check, so a fit asked for while the texture size is zero is still
    // applied by the next SetTexture with a usable size.
    scrollX_ = scrollX, scrollY_ = scrollY, screenWidth_ = screenWidth, screenHeight_ = screenHeight;
    fitScale_ = scale;
    // A zero size or scale would make infinite coordinates: the last fit stays.
    if (textureWidth_ <= 0 || textureHeight_ <= 0 || scale <= 0) return;
    const float left = scrollX / textureWidth_;
    const float top = -scrollY / textureHeight_;
    const float right = left + (screenWidth / scale) / textureWidth_;
    const float bottom = top + (screenHeight / scale) / textureHeight_;
    const float u[4] = {left, right, right, left};
    const float v[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
        quad_.v[i].tx = u[i];
        quad_.v[i].ty = v[i];
    }
}

CPolySprite& ScreenBackground() {
    static CPolySprite background;
    return background;
}

HTEXTURE OptionalBackgroundTexture(ResourceManager* resources, const char* name) {
    if (!resources || !name) return nullptr;
    // Asks for the texture only after the name is found as a declared resource or a file, so an
    // absent optional picture never reaches GetTexture.
    if (!resources->FindResource(RES_TEXTURE, name) && !FileExistsOnDisk(name)) return nullptr;
    return resources->GetTexture(name);
}

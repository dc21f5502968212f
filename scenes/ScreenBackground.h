// The screen background: a textured quad whose texture coordinates follow the scene scroll so the
// picture fills the screen, and the loading-screen record that holds it.
#pragma once
#include <vector>

#include "engine/system/EngineTypes.h"
#include "engine/util/engVector.h"

class ResourceManager;
class Sprite;

class CPolySprite {
public:
    // The sprite (its hot spot becomes (0, 0)), the first setting when not 0, the second
    // setting, and a copy of the point list when one is given.
    void Setup(Sprite* sprite, int first, int second, const std::vector<engVector>* points);
    // Empties the point list, keeping its storage; FreePoints frees the storage too.
    void ClearPoints() { points_.clear(); }
    void FreePoints() { std::vector<engVector>().swap(points_); }
    // Stores the texture with its size in texels and refits with the last scroll and screen.
    void SetTexture(HTEXTURE texture, float width, float height);
    // left = sx / tw, top = -sy / th, right = left + (W / k) / tw, bottom = top + (H / k) / th,
    // on the vertices top-left, top-right, bottom-right, bottom-left; positions stay.
    void FitTextureToScreen(float scrollX, float scrollY, float screenWidth, float screenHeight, float scale);

    Sprite* GetSprite() const { return sprite_; }
    HTEXTURE GetTexture() const { return quad_.tex; }
    // The fitted quad; the scenes draw the sprite, so the fit is read here only.
    const Quad& GetQuad() const { return quad_; }
    int FirstSetting() const { return first_; }
    int SecondSetting() const { return second_; }
    const std::vector<engVector>& Points() const { return points_; }

private:
    Sprite* sprite_ = nullptr;
    int first_ = 0, second_ = 0;
    float textureWidth_ = 1024.0f, textureHeight_ = 1024.0f;
    std::vector<engVector> points_;
    Quad quad_;
    // The last fit's inputs, for SetTexture.
    float scrollX_ = 0, scrollY_ = 0, screenWidth_ = 1024, screenHeight_ = 768, fitScale_ = 1;
};

// The loading-screen record: its enabled flag, the loading-screen polygon sprite and a pending
// flag. Flush has the animation manager draw its self-updated instances while enabled.
struct BackdropState {
    bool enabled = true;
    bool reserved[2] = {false, false};
    CPolySprite loadingSprite;
    bool pending = false;

    void Flush();
    void UpdateAnimations(float dt) {}
};

extern BackdropState g_BackdropState;
// The one screen background of the scenes.
CPolySprite& ScreenBackground();

// A background texture the game's data need not have ("GrayBG", "tex_back_default",
// "tex_back_loading"): the resource manager's texture when it declares one of that name or a file
// of that name is in the game folder, else none, and nothing is logged for its absence.
HTEXTURE OptionalBackgroundTexture(ResourceManager* resources, const char* name);

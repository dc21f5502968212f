// The chapter map's light-weight widgets: CControl, one picture on a map page (a game, an arrow to
// another page, a decoration, a check-box place, a frame's close button) with its own sprites,
// emitters, movie, caption box and looping tween queues; CFrameControl, a control holding child
// controls that zooms open out of the pointer. The map draws and updates them itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Tween.h"
#include "core/TweenTransform.h"
#include "engine/util/engVector.h"

class CTextBox;
class IMoviePlayer;
class ResourceManager;
class Sprite;

class CControl : public TweenerObject {
public:
    enum Kind {
        kSprite = 0,
        kSpriteInfo = 1,
        kGame = 2,
        kArrow = 3,
        kHideHintCheckBox = 4,
        kHideExtraCheckBox = 5,
        kFrame = 6,
        kFrameCloseButton = 7
    };
    enum State { kClosed = 0, kOpen = 1, kHovered = 2, kUnavailable = 9 };
    static constexpr int kStateSlots = 10;

    explicit CControl(int kind);
    ~CControl() override;

    // Property slots in the display node's order, so the tween factories drive a control.
    const engVector* GetPosition() override { return &pos; }
    void SetPosition(float px, float py) override { pos = {px, py}; }
    void SetPositionV(const engVector& v) override { pos = v; }
    float GetX() override { return pos.x; }
    float GetY() override { return pos.y; }
    void SetX(float v) override { pos.x = v; }
    void SetY(float v) override { pos.y = v; }
    float GetWidth() override { return size.x; }
    float GetHeight() override { return size.y; }
    void SetWidth(float w) override { size.x = w; }
    void SetHeight(float h) override { size.y = h; }
    engVector GetSize() override { return size; }
    void SetSize(float w, float h) override { size = {w, h}; }
    void SetSizeV(const engVector& v) override { size = v; }
    float GetRotation() override { return rotation; }
    void SetRotation(float r) override { rotation = r; }
    const engVector* GetScale() override { return &scale; }
    void SetScale(float sx, float sy) override { scale = {sx, sy}; }
    void SetScaleV(const engVector& v) override { scale = v; }
    float GetScaleX() override { return scale.x; }
    void SetScaleX(float sx) override { scale.x = sx; }
    float GetScaleY() override { return scale.y; }
    void SetScaleY(float sy) override { scale.y = sy; }
    uint8_t GetAlpha() override { return alpha; }
    void SetAlpha(uint8_t a) override { alpha = a; }

    // Draws at the owner's origin with the owner's alpha byte; `s` multiplies positions and sizes.
    virtual void Render(const engVector& origin, const uint8_t* ownerAlpha, float s);
    virtual void Update(float dt);
    // Whether the pointer is on the control; moves the state between open and hovered.
    bool HitTest(const engVector& origin, const engVector& pointer);
    // Ten state slots from the names of one sprite set (1, 3, 5, 7 or 9); slot 0 always.
    void SelectStateSprites(ResourceManager* resources, int set);
    // Stops the movie, destroys the three emitters, clears the state slots, drops the text box.
    void ReleaseResources();
    // How many state slots hold a sprite.
    int FilledStateSlots() const;

    CControl* parent = nullptr;
    std::string spriteName;
    Sprite* sprite = nullptr;
    engVector pos;
    std::vector<std::string> spriteNames;
    std::vector<Sprite*> stateSprites;
    std::string miniFrameSpriteName;
    std::string maskSpriteName;
    Sprite* maskSprite = nullptr;
    Sprite* miniFrameSprite = nullptr;
    engVector miniFramePos;
    engVector miniFrameShift;
    bool showMiniFrame = true;
    engVector disabledParticlePos;
    std::string popupDialogName, popupDialogText;
    CTextBox* textBox = nullptr;  // owned
    engVector textOffset;
    engVector textSize;
    std::string textFontName, textFontStyle, textToken;
    int particle = -1;
    engVector particlePos;
    IMoviePlayer* movie = nullptr;  // released through the movie manager
    engVector moviePos;
    int disabledParticle = -1;
    int closedParticle = -1;
    engVector closedParticlePos;
    std::wstring caption;
    bool extraAvailable = false;
    Sprite* extraSprite = nullptr;
    engVector extraPos;
    std::vector<TweenTransformList> loopTweens;
    int kind = kSprite;
    int gameNumber = -1;
    int layer = -1;
    int state = kClosed;
    engVector size;
    engVector scale{1, 1};
    uint8_t alpha = 255;
    float rotation = 0;

private:
    void StartLoopTweens();
    void DrawAt(Sprite* picture, const engVector& origin, float s, const uint32_t* colour);
};

class CFrameControl : public CControl {
public:
    enum FrameState { kOpening = 0, kFrameOpen = 1, kFrameClosed = 3 };
    static constexpr float kOpenSpeed = 400.0f;  // percent per second

    CFrameControl() : CControl(kFrame) {}
    void Update(float dt) override;
    // The frame's own draw at scale 1.
    void RenderFixed(const engVector& origin, const uint8_t* ownerAlpha) { Render(origin, ownerAlpha, 1.0f); }
    // Each child drawn around the zoom centre at the frame's opening size.
    void RenderChildren(const engVector& origin, const uint8_t* ownerAlpha);
    // Starts opening from the closed state (pointer as zoom centre); false otherwise.
    bool Open();

    std::vector<CControl*> children;
    int frameState = kFrameClosed;
    int openMode = 1;
    engVector zoomOffset;
    float openPercent = 100;
    engVector zoomCentre;
};

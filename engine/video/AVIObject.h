// A video shown as a sprite: the player uploads the due picture into a texture of the video's
// size and a sprite over that texture draws it with a position, rotation, scales, hot spot, flips
// and alpha. Every opened video sprite is listed in VideoObjects so that it can drop and rebuild
// its texture when the graphics device is lost and restored.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/system/EngineTypes.h"
#include "engine/util/engVector.h"
#include "engine/video/VideoPlayer.h"

struct CRenderContext;

// Objects told about the loss and the restoration of the graphics device.
class CRenderConditionListener {
public:
    virtual ~CRenderConditionListener() = default;
    virtual void OnDeviceLost() = 0;
    virtual void OnDeviceRestored() = 0;
};

class CAVIObject : public CRenderConditionListener {
public:
    CAVIObject() = default;
    ~CAVIObject() override;
    CAVIObject(const CAVIObject&) = delete;
    CAVIObject& operator=(const CAVIObject&) = delete;

    void OnDeviceLost() override;
    void OnDeviceRestored() override;
    // Always true: a file that fails still gives an opened object whose player ends at once.
    virtual bool Open(const std::string& name);
    virtual void Update(float dt);
    virtual void SeekTo(float seconds);
    virtual void Play();
    virtual void Release();

    void Restart();
    // Draws at the position with the rotation and scales, coloured white with `alpha`.
    void Render(uint8_t alpha);
    void RenderWithMatrix(const CRenderContext* ctx);

    void SetScale(float x, float y) { scaleX_ = x, scaleY_ = y; }
    void SetRotation(float radians) { rotation_ = radians; }
    float GetRotation() const { return rotation_; }
    void SetHotSpot(const engVector& point);
    void SetLoop(bool loop);
    // The player switched on or off, and its current frame put into the texture.
    void SetEnabledAndUpload(bool enabled);
    void SetPosition(float x, float y) { x_ = x, y_ = y; }
    void SetFlip(bool horizontal, bool vertical) { flipX_ = horizontal, flipY_ = vertical; }
    bool FlippedX() const { return flipX_; }
    bool FlippedY() const { return flipY_; }
    void SetMaskSprite(Sprite* mask) { mask_ = mask; }
    engVector GetVirtualSizeScale(const engVector& virtualSize) const;

    bool IsOpened() const { return opened_; }
    bool IsPlaying() const { return playing_; }
    bool IsEnded() const { return ended_; }
    bool IsReleased() const { return released_; }
    HTEXTURE Texture() const { return texture_; }
    Sprite* GetSprite() const { return sprite_.get(); }
    Sprite* MaskSprite() const { return mask_; }
    VideoPlayer* Player() const { return player_.get(); }

private:
    // Makes the texture (and the sprite over it) when missing.
    void EnsureTexture();

    HTEXTURE texture_ = 0;
    std::unique_ptr<Sprite> sprite_;
    bool opened_ = false;
    bool playing_ = false;
    float clockMs_ = 0;
    Sprite* mask_ = nullptr;  // handed over by a movie layer; not owned, not drawn here
    bool loop_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    engVector hotSpot_{0, 0};
    bool flipX_ = false, flipY_ = false;
    bool openedOnce_ = false;
    float x_ = 0, y_ = 0;
    bool released_ = false;
    bool ended_ = false;
    std::unique_ptr<VideoPlayer> player_;
};

// The opened video sprites, each listed once.
class VideoObjectList {
public:
    void Add(CAVIObject* object);
    void Remove(CAVIObject* object);
    bool Contains(const CAVIObject* object) const;
    size_t Count(const CAVIObject* object) const;
    size_t Size() const { return objects_.size(); }
    // Called by the program when the graphics device is lost and when it is back.
    void OnDeviceLost();
    void OnDeviceRestored();

private:
    std::vector<CAVIObject*> objects_;
};

VideoObjectList& VideoObjects();

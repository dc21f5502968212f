/*
 * Plays a video through a sprite and keeps a process-wide list of opened videos for device loss.
 * Open makes the player and lists the object, Play lets Update run, and Update creates the texture
 * when needed before the player uploads into it. The sprite outlives a lost texture and gets the
 * new one later. Release undoes all of this and takes the object off the list.
 */
#include "engine/video/AVIObject.h"

#include <algorithm>

#include "core/DebugDraw.h"
#include "core/RenderContext.h"
#include "engine/system/Engine_Impl.h"

namespace {

constexpr int kVideoTextureUsage = 3;
constexpr int kVideoTextureFormat = 1;

}  // namespace

CAVIObject::~CAVIObject() {
    if (opened_) Release();
    VideoObjects().Remove(this);
}

bool CAVIObject::Open(const std::string& name) {
    // While opened, a further call keeps the current player and ignores the new name.
    if (!opened_) {
        player_ = std::make_unique<VideoPlayer>();
        player_->Open(name);  // a failure leaves the player without a decoder
        if (!VideoObjects().Contains(this)) VideoObjects().Add(this);
        opened_ = true;
        openedOnce_ = true;
    }
    return true;
}

void CAVIObject::Play() {
    if (!opened_) return;
    playing_ = true;
    if (player_) player_->Play();
}

void CAVIObject::EnsureTexture() {
    Engine_Impl* engine = Engine_Impl::Current();
    // A texture of 0 means none, so each later call tries again until creation succeeds.
    if (texture_ || !player_ || !engine) return;
    texture_ = engine->Texture_Create(static_cast<int>(player_->Width()), static_cast<int>(player_->Height()),
                                      kVideoTextureUsage, kVideoTextureFormat);
    // A sprite that survived a device loss keeps its settings and only needs the new texture.
    if (!sprite_) {
        sprite_ = std::make_unique<Sprite>(texture_, 0.0f, 0.0f, player_->Width(), player_->Height());
        sprite_->SetHotSpot(hotSpot_.x, hotSpot_.y);
        clockMs_ = 0;
    } else {
        sprite_->SetTexture(texture_);
    }
}

void CAVIObject::Update(float dt) {
    if (!playing_) return;
    EnsureTexture();
    clockMs_ += dt * 1000.0f;
    if (!player_) return;
    // A player without a decoder has no size and so no texture; it reports its end all the same.
    bool uploaded = texture_ && player_->Update(texture_, dt);
    // If the step that reaches the end also uploads a picture, ended_ waits for a later Update
    // that uploads nothing.
    if (!uploaded && player_->IsEnded()) ended_ = true;
}

void CAVIObject::SeekTo(float seconds) {
    // This must come before the clock is set, since making the first sprite puts clockMs_ back to
    // 0.
    EnsureTexture();
    clockMs_ = seconds * 1000.0f;
    if (player_) player_->SeekTo(seconds);
}

void CAVIObject::Restart() {
    clockMs_ = 0;
    released_ = ended_ = false;
    if (player_) player_->Rewind();
}

void CAVIObject::Release() {
    released_ = ended_ = true;
    opened_ = playing_ = false;
    // The sprite goes before its texture is freed, so it never holds a dead handle.
    sprite_.reset();
    if (texture_) {
        if (Engine_Impl* engine = Engine_Impl::Current()) engine->Texture_Free(texture_);
        texture_ = 0;
    }
    VideoObjects().Remove(this);
    player_.reset();
}

void CAVIObject::OnDeviceLost() {
    if (!texture_) return;
    if (Engine_Impl* engine = Engine_Impl::Current()) engine->Texture_Free(texture_);
    texture_ = 0;
    if (sprite_) sprite_->SetTexture(0);
}

void CAVIObject::OnDeviceRestored() {
    // One frame's duration normally makes the next picture due, so the new texture gets content at
    // once.
    if (player_) Update(player_->FrameDuration());
}

void CAVIObject::Render(uint8_t alpha) {
    if (!sprite_) return;
    // Alpha 128 gives 0x80FFFFFF: the colour stays white and only the opacity changes.
    const uint32_t colour = uint32_t(alpha) << 24 | 0x00FFFFFFu;
    RenderSprite(sprite_.get(), x_, y_, rotation_, scaleX_, scaleY_, &colour);
}

void CAVIObject::RenderWithMatrix(const CRenderContext* ctx) {
    if (!sprite_ || !ctx || !ctx->material) return;
    // SetFlip merely stores the flips; they reach the sprite here.
    sprite_->SetFlip(flipX_, flipY_, false);
    ctx->material->DrawSprite(sprite_.get(), ctx);
}

void CAVIObject::SetHotSpot(const engVector& point) {
    // Kept as well because the sprite may not exist yet; EnsureTexture passes it on.
    hotSpot_ = point;
    if (sprite_) sprite_->SetHotSpot(point.x, point.y);
}

void CAVIObject::SetLoop(bool loop) {
    loop_ = loop;
    if (player_) player_->SetLoop(loop);
}

void CAVIObject::SetEnabledAndUpload(bool enabled) {
    if (!player_) return;
    player_->SetEnabled(enabled);
    // This upload does not look at the enabled flag, so switching off refreshes the texture too.
    if (texture_) player_->UploadCurrentFrame(texture_);
}

engVector CAVIObject::GetVirtualSizeScale(const engVector& virtualSize) const {
    // Avoids dividing by zero without a usable size; otherwise a 1024x768 area over a 512x384
    // video gives (2, 2).
    if (!player_ || player_->Width() <= 0 || player_->Height() <= 0) return {1, 1};
    return {virtualSize.x / player_->Width(), virtualSize.y / player_->Height()};
}

void VideoObjectList::Add(CAVIObject* object) {
    if (object && !Contains(object)) objects_.push_back(object);
}

void VideoObjectList::Remove(CAVIObject* object) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), object), objects_.end());
}

bool VideoObjectList::Contains(const CAVIObject* object) const { return Count(object) > 0; }

size_t VideoObjectList::Count(const CAVIObject* object) const {
    return static_cast<size_t>(std::count(objects_.begin(), objects_.end(), object));
}

void VideoObjectList::OnDeviceLost() {
    // Iterates over a copy, so a callback may change the list without upsetting the loop.
    for (CAVIObject* object : std::vector<CAVIObject*>(objects_)) object->OnDeviceLost();
}

void VideoObjectList::OnDeviceRestored() {
    for (CAVIObject* object : std::vector<CAVIObject*>(objects_)) object->OnDeviceRestored();
}

VideoObjectList& VideoObjects() {
    static VideoObjectList list;
    return list;
}

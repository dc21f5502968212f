// The animation instances of the media services (core/MediaServices.h) over the animation
// manager: what the interface controls and the scene decor create, play, advance and draw.
#pragma once
#include "core/MediaServices.h"

class CAnimationManager;

class AnimationService : public IAnimationService {
public:
    explicit AnimationService(CAnimationManager& manager) : manager_(manager) {}
    int CreateAnimation(const std::string& name) override;
    void PlayAnimation(int id, bool fromStart) override;
    // True when the update finished the sequence (or wrapped a looping one).
    bool UpdateAnimation(int id, float dt) override;
    void RestartAnimation(int id) override;
    void StopAnimation(int id) override;
    bool IsAnimationFinished(int id) override;
    void RenderAnimation(int id, float x, float y, float angle, float scale, uint8_t alpha) override;
    void ReleaseAnimation(int& id, bool forced) override;

private:
    CAnimationManager& manager_;
};

// The program's service over GetAnimationManager().
AnimationService& GetAnimationService();

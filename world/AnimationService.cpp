// The animation instances of the media services; see AnimationService.h.
#include "world/AnimationService.h"

#include "world/AnimationManager.h"

// Without a name check of its own, passes the text as a C string that only has to live for this
// call.
int AnimationService::CreateAnimation(const std::string& name) { return manager_.CreateAnimation(name.c_str()); }

void AnimationService::PlayAnimation(int id, bool fromStart) { manager_.PlayAnimation(id, true, false, fromStart); }

// The manager's finished flag takes no id and describes its latest update, so the two calls belong
// together: updating another animation between them would report that one's end under this id.
bool AnimationService::UpdateAnimation(int id, float dt) {
    manager_.UpdateAnimation(id, dt);
    return manager_.Finished();
}

void AnimationService::RestartAnimation(int id) { manager_.RestartAnimation(id); }

void AnimationService::StopAnimation(int id) { manager_.StopAnimation(id); }

bool AnimationService::IsAnimationFinished(int id) { return manager_.IsAnimationFinished(id); }

void AnimationService::RenderAnimation(int id, float x, float y, float angle, float scale, uint8_t alpha) {
    // The manager takes alpha and scale by address, so both pointers refer to variables of this
    // call.
    const unsigned char a = alpha;
    manager_.RenderAnimation(id, x, y, angle, &scale, &a);
}

void AnimationService::ReleaseAnimation(int& id, bool forced) { manager_.ReleaseAnimation(id, forced); }

AnimationService& GetAnimationService() {
    static AnimationService service(GetAnimationManager());
    return service;
}

// The declared frame animations played by integer id: each animation is a named sequence of parts
// (frame animations of a resource script loaded at the first use), shared by all its instances;
// every instance keeps its own playing state, loaded into the shared part before it is advanced or
// drawn and saved back afterwards.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Animation.h"

class ResourceManager;

// The texture coordinates of a part's frames, worked out once each while the part's rectangle, its
// texture and its flips stay as they were (instances at other frames load theirs by copying).
struct AnimationFrameCache {
    // Compared bit for bit: a rectangle that differs only in the sign of a zero is worked out anew.
    struct Key {
        float texX = 0, texY = 0, width = 0, height = 0, texWidth = 0, texHeight = 0;  // as the sprite lays them out
        int textureWidth = 0, frameCount = 0;
        bool flipX = false, flipY = false;
    };
    // Whether the key was taken from `part` as it is now.
    bool KeyOf(const Animation& part) const {
        return std::memcmp(&key.texX, &part.texX, 6 * sizeof(float)) == 0 && key.textureWidth == part.textureWidth &&
               key.frameCount == part.frameCount && key.flipX == part.flipX && key.flipY == part.flipY;
    }
    struct Coords {
        bool known = false;
        float tx[4] = {}, ty[4] = {};
    };
    Key key;
    bool valid = false;  // the key was taken and every frame lies in the rectangle's first row
    std::vector<Coords> frames;
};

struct AnimationDecl {
    std::string script;              // the resource script declaring the parts
    std::vector<std::string> parts;  // frame-animation names, in order
    int uses = 0;                    // instances created and not released
    std::unique_ptr<ResourceManager> resources;  // null until the first use and after an unload
    std::vector<Animation*> partAnimations;      // the parts' frame animations while loaded (null: undeclared)
    float rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    int currentPart = 0;  // while an instance's state is loaded
    bool forward = true;
    std::vector<AnimationFrameCache> frameCaches;  // one per part while loaded

    // The frame animation of part `index`; null outside the list, while unloaded or undeclared.
    Animation* Part(int index) const {
        return size_t(index) < partAnimations.size() ? partAnimations[size_t(index)] : nullptr;  // -1 wraps round
    }
    int LastPart() const { return static_cast<int>(parts.size()) - 1; }
};

// The frame table's key and the draw compare the sprite's texture rectangle (x, y, width, height,
// then the texture's size) and the declaration's rectangle as runs of floats.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"  // Sprite has virtual members; its fields lie in order all the same
static_assert(offsetof(Sprite, texHeight) - offsetof(Sprite, texX) == 5 * sizeof(float));
#pragma GCC diagnostic pop
static_assert(offsetof(AnimationDecl, rectHeight) - offsetof(AnimationDecl, rectX) == 3 * sizeof(float));
static_assert(offsetof(AnimationFrameCache::Key, texHeight) - offsetof(AnimationFrameCache::Key, texX) ==
              5 * sizeof(float));

struct AnimationInstanceKey {
    const void* owner = nullptr;
    int id = -1;
    const AnimationDecl* decl = nullptr;
    bool operator<(const AnimationInstanceKey& o) const {
        return std::tie(owner, id, decl) < std::tie(o.owner, o.id, o.decl);
    }
};

struct AnimationInstanceState {
    const void* owner = nullptr;
    int part = 0;
    int frame = 0;
    float time = 0;
    AnimationDecl* decl = nullptr;
    bool playing = false;
    float angle = 0, x = 0, y = 0;  // self-updated instances
    bool forward = true;
    float delay = 0;  // start delay of the part
};

class CAnimationManager {
public:
    static constexpr const char* kLooseListPath = "data/scripts/system/animations.xml";
    static constexpr const char* kListPath = "data/Scripts/Animations/Animations.xml";

    CAnimationManager();
    ~CAnimationManager();
    CAnimationManager(const CAnimationManager&) = delete;
    CAnimationManager& operator=(const CAnimationManager&) = delete;

    // The loose list on disk when it exists, else the packed one.
    void LoadAnimations();
    // Drops every declaration (and the instances of them) and reads the list; false when the list
    // cannot be read.
    bool LoadAnimationList(const char* path);

    int CreateAnimation(const char* name);
    bool ReleaseAnimation(int& id, bool force);
    bool PlayAnimation(int id, bool first, bool rewind, bool fromStart);
    void StopAnimation(int id);
    void RestartAnimation(int id);
    void SetAnimationLoop(int id, bool loop);
    void UpdateAnimation(int id, float dt);
    void RenderAnimation(int id, float x, float y, float angle, const float* scale, const unsigned char* alpha);
    // Draws the instance's current frame with the fractions of its width and height taken off each
    // side (left, top, right, bottom); the visible part stays where it is in the whole frame. The
    // frame's rectangle, texture coordinates and hot spot are what they were afterwards.
    void RenderAnimationCropped(int id, float x, float y, float angle, const float* scale, const unsigned char* alpha,
                                const float crop[4]);
    bool IsAnimationPlaying(int id);
    bool IsAnimationFinished(int id);
    void JumpToEnd(int id);
    Animation* GetCurrentFrameAnimation(int id, AnimationDecl** decl = nullptr);
    Animation* FindFrameAnimation(const std::string& name, int part);
    const AnimationInstanceState* GetInstanceEntry(int id) const;

    // Self-updated instances (the draw queue): advanced by UpdateAll, drawn at their own place by
    // RenderAll, whose queued state replaces the running state of the same key, and dropped once
    // their part stops playing. AddSelfUpdated starts one of a declared animation.
    int AddSelfUpdated(const char* name, float x, float y, float angle);
    void UpdateAll(float dt);
    void RenderAll();
    void DropSelfUpdatedInstances();

    // Unloads every script and forgets the declarations (program stop).
    void UnloadAll();

    // Set while the location is released: a last release then unloads the script as a forced one does.
    void SetLocationReleasing(bool on) { locationReleasing_ = on; }
    bool IsLocationReleasing() const { return locationReleasing_; }
    // Whether the last sequence step finished a part sequence (or a loop wrapped).
    bool Finished() const { return finished_; }
    const AnimationDecl* FindDecl(const std::string& name) const;
    size_t InstanceCount() const { return running_.size(); }

private:
    // The key of a live id; null for a released or unknown one.
    const AnimationInstanceKey* FindId(int id) const {
        auto found = ids_.find(id);
        return found == ids_.end() ? nullptr : &found->second;
    }
    // Reads one animation file into `decl`; false when unreadable or without a named part.
    static bool ReadAnimationFile(const std::string& path, AnimationDecl& decl);
    AnimationDecl* AcquireDecl(const char* name);
    AnimationInstanceState* CreateInstance(const AnimationInstanceKey& key);
    // The running state of an id, and the frame animation of its current part as last looked up
    // (good while the part index is the same; -1 after any declaration's parts changed).
    struct alignas(32) IdSlot {  // a power of two: the slot of an id is found by a shift
        AnimationInstanceState* state = nullptr;
        Animation* part = nullptr;
        int partIndex = -1;
    };
    // The slot of an id with a running state (null: none); the update and the draw of every
    // instance come through here.
    IdSlot* SlotOf(int id) {
        if (size_t(id) < states_.size() && states_[size_t(id)].state) return &states_[size_t(id)];  // -1 wraps round
        return FindRunningState(id) ? &states_[size_t(id)] : nullptr;
    }
    AnimationInstanceState* StateOf(int id) {
        IdSlot* slot = SlotOf(id);
        return slot ? slot->state : nullptr;
    }
    // The frame animation of the slot's state's current part (the slot holds a state).
    Animation* SlotPart(IdSlot& slot) {
        const int index = slot.state->part;
        if (slot.partIndex != index) {
            slot.part = slot.state->decl->Part(index);
            slot.partIndex = index;
        }
        return slot.part;
    }
    // After a change of any declaration's frame animations (a load, an unload): every slot looks
    // its part up again.
    void ForgetSlotParts() {
        for (IdSlot& slot : states_) slot.partIndex = -1;
    }
    // The running state of a live id not in the table (its self-updated state was dropped, and
    // perhaps running again since); null while it is not running or for a released id.
    AnimationInstanceState* FindRunningState(int id);
    // Notes the running state of an id (null: not running, or released).
    void SetIdState(int id, AnimationInstanceState* state);
    void PlayInstance(const AnimationInstanceKey& key, bool first, bool rewind);
    void UpdateInstance(const AnimationInstanceKey& key, float dt);
    void UpdateState(AnimationInstanceState& state, Animation* part, float dt);
    void SaveState(AnimationInstanceState& state);
    // Loads an instance's state into its current part, `part` (every update and draw starts here).
    // With `deferCoords`, when the part's frame table is good the frame goes in without its
    // coordinates: the table is returned, and the caller copies them (FinishDeferredCoords) unless
    // the part worked them out itself meanwhile. Else null.
    static const AnimationFrameCache* LoadPartState(AnimationDecl& decl, Animation& part,
                                                    const AnimationInstanceState& state, bool deferCoords);
    static void FinishDeferredCoords(const AnimationFrameCache* frames, Animation& part) {
        if (frames && std::bit_cast<uint32_t>(part.quad.v[0].tx) == std::bit_cast<uint32_t>(kCoordsPending))
            CopyFrameCoords(frames->frames[size_t(part.frame)], part);
    }
    // Puts part `index` of the declaration on frame n, as Animation::SetFrame does.
    static void SetPartFrame(AnimationDecl& decl, int index, Animation& part, int n);
    // The frame table of part `index` when it holds frame n's coordinates and is good for the
    // part as it is now (each frame's coordinates the same as Animation::SetFrame works out); else null.
    static const AnimationFrameCache* KnownFrames(const AnimationDecl& decl, int index, const Animation& part, int n) {
        if (size_t(index) >= decl.frameCaches.size()) return nullptr;  // -1 wraps round
        const AnimationFrameCache& cache = decl.frameCaches[size_t(index)];
        if (!cache.valid || !cache.KeyOf(part) || size_t(n) >= cache.frames.size() || !cache.frames[size_t(n)].known)
            return nullptr;
        return &cache;
    }
    static void CopyFrameCoords(const AnimationFrameCache::Coords& coords, Animation& part) {
        for (int i = 0; i < 4; ++i) part.quad.v[i].tx = coords.tx[i], part.quad.v[i].ty = coords.ty[i];
    }
    // Never a coordinate the part works out (no arithmetic gives a signalling NaN).
    static inline const float kCoordsPending = std::bit_cast<float>(0x7FA5A5A5u);
    // The mode of a part played in the given direction (the reverse bit follows the forward flag).
    static int DirectedMode(int mode, bool forward) { return forward ? (mode & ~ANIM_REV) : (mode | ANIM_REV); }
    // Advances the loaded part, `part`, of the part sequence; false when it ran out (NextPart then
    // moves the sequence on).
    bool AdvancePart(AnimationDecl& decl, Animation& part, float dt);
    void NextPart(AnimationDecl& decl, float dt);
    void DrawPart(Animation& part, float x, float y, float angle, float scale, const float* crop);
    // Draws the part cropped, or on the declaration's rectangle when it is not on it (`ownRect` false).
    void DrawPartOnRect(const AnimationDecl& decl, Animation& part, float x, float y, float angle, float s,
                        const float* crop, bool ownRect);
    // `part`: the state's current part.
    void DrawState(AnimationInstanceState& state, Animation* part, float x, float y, float angle, const float* scale,
                   const unsigned char* alpha, const float* crop = nullptr);
    void PurgeStoppedInstances();
    void ForgetId(int id);

    std::map<std::string, AnimationDecl> decls_;
    std::map<AnimationInstanceKey, AnimationInstanceState> running_;
    std::map<AnimationInstanceKey, AnimationInstanceState> selfUpdated_;
    std::unordered_map<int, AnimationInstanceKey> ids_;  // the live ids
    // The running map's node of each id, by id (ids count up from 0 and are never reused; map
    // nodes stay put until erased). Null for a released id and while an id is not running.
    std::vector<IdSlot> states_;
    int nextId_ = 0;
    bool finished_ = false;
    bool locationReleasing_ = false;
};

// The update and the draw of an id are the path every instance takes each frame: inline, with
// the rare turns (another part, a stopped part, a frame to look up) out of line.

inline const AnimationFrameCache* CAnimationManager::LoadPartState(AnimationDecl& decl, Animation& part,
                                                                  const AnimationInstanceState& state,
                                                                  bool deferCoords) {
    // Another instance may have left the shared part stopped: this one plays on from its own frame.
    if (state.playing && !part.IsPlaying()) [[unlikely]] part.Play();
    part.clock = state.time;
    const AnimationFrameCache* frames = nullptr;
    if (part.frame != state.frame) {
        frames = deferCoords ? KnownFrames(decl, state.part, part, state.frame) : nullptr;
        if (frames)
            part.frame = state.frame, part.quad.v[0].tx = kCoordsPending;
        else
            SetPartFrame(decl, state.part, part, state.frame);
    }
    part.delay = state.delay;
    decl.currentPart = state.part;
    decl.forward = state.forward;
    return frames;
}

inline bool CAnimationManager::AdvancePart(AnimationDecl& decl, Animation& part, float dt) {
    finished_ = false;
    // The part's mode and step for the sequence's direction (a mode set without a restart).
    const int mode = DirectedMode(part.mode, decl.forward);
    const int direction = (mode & ANIM_REV) ? -1 : 1;
    if (part.mode != mode) part.mode = mode;
    if (part.direction != direction) part.direction = direction;
    part.wrapped = false;  // the flag of an earlier update (or instance) must not count here
    part.Update(dt);
    const bool ranOut = decl.forward ? part.wrapped || (part.frame == part.frameCount - 1 && !part.IsPlaying())
                                     : part.frame == 0;
    if (ranOut) [[unlikely]] return false;
    finished_ = !part.IsPlaying();
    return true;
}

inline void CAnimationManager::UpdateState(AnimationInstanceState& state, Animation* part, float dt) {
    if (!state.playing || !part) return;
    AnimationDecl& decl = *state.decl;
    // An update that steps the frame works its coordinates out anyway: only one that does not
    // takes them from the table afterwards.
    const AnimationFrameCache* frames = LoadPartState(decl, *part, state, true);
    const bool advanced = AdvancePart(decl, *part, dt);
    FinishDeferredCoords(frames, *part);
    if (!advanced) [[unlikely]] {
        NextPart(decl, dt);
        SaveState(state);
        return;
    }
    // Still in the part loaded, in the direction loaded: the rest of the state is as it was.
    state.time = part->clock;
    state.frame = part->frame;
    state.delay = part->delay;
}

inline void CAnimationManager::UpdateAnimation(int id, float dt) {
    finished_ = false;
    if (IdSlot* slot = SlotOf(id)) UpdateState(*slot->state, SlotPart(*slot), dt);
}

inline void CAnimationManager::DrawState(AnimationInstanceState& state, Animation* part, float x, float y,
                                         float angle, const float* scale, const unsigned char* alpha,
                                         const float* crop) {
    if (!part) return;
    AnimationDecl& decl = *state.decl;
    LoadPartState(decl, *part, state, false);  // drawing changes no state: nothing to save back
    const uint32_t colour = alpha ? (uint32_t(*alpha) << 24) | 0xFFFFFFu : 0xFFFFFFFFu;
    if (part->GetColor(0) != colour || part->GetColor(3) != colour) [[unlikely]] part->SetColor(colour);
    const float s = scale ? *scale : 1.0f;
    // The part draws with the declaration's texture rectangle (the one the parts gave at the first
    // use) and gets its own back afterwards; a part already on that rectangle draws as it is.
    // (Bit for bit first, one test in place of four; a rectangle equal only as numbers, such as a
    // zero of the other sign, passes the second test.)
    const bool ownRect = std::memcmp(&part->texX, &decl.rectX, 4 * sizeof(float)) == 0 ||
                         (part->texX == decl.rectX && part->texY == decl.rectY && part->width == decl.rectWidth &&
                          part->height == decl.rectHeight);
    if (ownRect && !crop) [[likely]] return part->RenderEx(x, y, angle, s, s);
    DrawPartOnRect(decl, *part, x, y, angle, s, crop, ownRect);
}

inline void CAnimationManager::RenderAnimation(int id, float x, float y, float angle, const float* scale,
                                               const unsigned char* alpha) {
    if (alpha && *alpha == 0) return;
    if (IdSlot* slot = SlotOf(id)) DrawState(*slot->state, SlotPart(*slot), x, y, angle, scale, alpha);
}

// The program's one manager.
CAnimationManager& GetAnimationManager();

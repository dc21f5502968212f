// The declared frame animations played by integer id: each animation is a named sequence of parts
// (frame animations of a resource script loaded at the first use), shared by all its instances;
// every instance keeps its own playing state, loaded into the shared part before it is advanced or
// drawn and saved back afterwards.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class Animation;
class ResourceManager;

// The texture coordinates of a part's frames, worked out once each while the part's rectangle, its
// texture and its flips stay as they were (instances at other frames load theirs by copying).
struct AnimationFrameCache {
    struct Key {
        float texX = 0, texY = 0, width = 0, height = 0, texWidth = 0, texHeight = 0;
        int textureWidth = 0, frameCount = 0;
        bool flipX = false, flipY = false;
        bool operator==(const Key&) const = default;
    };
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

    // Self-updated instances: advanced by UpdateAll, drawn at their own place by RenderAll, and
    // dropped once their part stops playing. AddSelfUpdated starts one of a declared animation.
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
    bool IsDeclared(const std::string& name) const { return decls_.count(name) > 0; }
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
    // (good while the part index and the parts' generation are the same).
    struct IdSlot {
        AnimationInstanceState* state = nullptr;
        Animation* part = nullptr;
        int partIndex = -1;
        unsigned partsGeneration = 0;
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
        if (slot.partIndex != index || slot.partsGeneration != partsGeneration_) {
            slot.part = slot.state->decl->Part(index);
            slot.partIndex = index;
            slot.partsGeneration = partsGeneration_;
        }
        return slot.part;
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
    // Counts the changes of any declaration's frame animations (loads, unloads), so that a part
    // looked up before one is looked up again.
    unsigned partsGeneration_ = 1;
    int nextId_ = 0;
    bool finished_ = false;
    bool locationReleasing_ = false;
};

// The program's one manager.
CAnimationManager& GetAnimationManager();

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
    Animation* Part(int index) const;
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
    struct IdEntry {
        AnimationInstanceKey key;
        AnimationInstanceState* state = nullptr;  // the running map's node (stable while it exists)
    };
    IdEntry* FindId(int id);
    // Reads one animation file into `decl`; false when unreadable or without a named part.
    static bool ReadAnimationFile(const std::string& path, AnimationDecl& decl);
    AnimationDecl* AcquireDecl(const char* name);
    AnimationInstanceState* CreateInstance(const AnimationInstanceKey& key);
    AnimationInstanceState* StateOf(int id);
    void PlayInstance(const AnimationInstanceKey& key, bool first, bool rewind);
    void UpdateInstance(const AnimationInstanceKey& key, float dt);
    void UpdateState(AnimationInstanceState& state, float dt);
    void LoadState(AnimationInstanceState& state);
    // Puts part `index` of the declaration on frame n, as Animation::SetFrame does.
    static void SetPartFrame(AnimationDecl& decl, int index, Animation& part, int n);
    void SaveState(AnimationInstanceState& state);
    void AdvanceAnimationPlaylist(AnimationDecl& decl, float dt);
    void DrawPart(Animation& part, float x, float y, float angle, float scale, const float* crop);
    void DrawState(AnimationInstanceState& state, float x, float y, float angle, const float* scale,
                   const unsigned char* alpha, const float* crop = nullptr);
    void PurgeStoppedInstances();
    void ForgetId(int id);

    std::map<std::string, AnimationDecl> decls_;
    std::map<AnimationInstanceKey, AnimationInstanceState> running_;
    std::map<AnimationInstanceKey, AnimationInstanceState> selfUpdated_;
    std::unordered_map<int, IdEntry> ids_;
    // The entries by id (ids count up from 0 and are never reused; null: released).
    std::vector<IdEntry*> idSlots_;
    // The entry found last (an update and a draw of one id come in pairs); map nodes stay put
    // until erased, and every erase forgets it.
    int lastId_ = -1;
    IdEntry* lastEntry_ = nullptr;
    int nextId_ = 0;
    bool finished_ = false;
    bool locationReleasing_ = false;
};

// The program's one manager.
CAnimationManager& GetAnimationManager();

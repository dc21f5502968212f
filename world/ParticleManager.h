// The one service through which the game shows particle effects: it turns a particle name of the
// particle list into a running emitter of the particle layer and hands out an integer handle (-1:
// none). Each particle file loads once per name into a stopped master that every creation copies;
// emitters handed over with ReleaseWhenFinished live out their particles and are destroyed by the
// per-frame pass.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/particles/MP_Manager.h"
#include "engine/util/engVector.h"

class Engine;
class Sprite;
struct CRenderContext;

// One entry of the particle list.
struct TParticleDesc {
    struct Link {
        std::string control;
        std::vector<std::string> params;
    };
    static constexpr int kStatusCheckLink = 0;

    std::string path;
    int loop = 1;
    int need_level = 2;
    int type = 0;
    bool hide_on_active_hint = false;
    std::string m_SoundFX;
    std::map<int, Link> links;
};

class CParticleManager {
public:
    static constexpr const char* kLooseListPath = "data/scripts/system/particles.xml";
    static constexpr const char* kListPath = "Data/Scripts/Particles/magic.xml";
    static constexpr const char* kSnowName = "001-snow";
    static constexpr int kMaxDescriptions = 4096;
    static constexpr int kMaxLinkParams = 64;

    // What the manager asks of the program, which installs both: whether the window has the focus
    // (always, until installed) and the status-check controls (none, until installed). Its files
    // come through the engine's loader, the options from the profile manager's current profile.
    struct Hooks {
        std::function<bool()> windowFocused;
        // Attaches (or detaches) an emitter to the status-check control of that name once per
        // parameter text; a missing control or one of another kind is ignored.
        std::function<void(const std::string& control, int handle, const std::vector<std::string>& params,
                           bool attach)>
            statusCheck;
    };

    CParticleManager();
    ~CParticleManager();
    CParticleManager(const CParticleManager&) = delete;
    CParticleManager& operator=(const CParticleManager&) = delete;

    Hooks& GetHooks() { return hooks_; }

    // Reads the particle list and makes the drawing adapter on the engine (none: nothing drawn).
    void Init(Engine* engine, int width, int height);
    // Drops every emitter, master, description and the adapter (stop routine and tests).
    void Shutdown();

    bool LoadDescriptions(const std::string& path);
    bool LoadDescriptionsFromText(const std::string& text);
    const TParticleDesc* FindDescription(const std::string& name, bool force) const;
    bool HasDescription(const std::string& name) const { return FindDescription(name, false) != nullptr; }
    int GetNeedLevel(const std::string& name) const;
    // Live emitters made of the name (destroyed ones no longer count).
    int CountEmitters(const std::string& name) const;
    // The description's flag to hide its emitters while a hint's splash is up.
    bool HidesOnActiveHint(const std::string& name) const;

    int CreateEmitter(const std::string& name, bool force = false);
    void StartEmitter(int h);
    void StopEmitter(int h, bool immediately);
    bool IsEmitterWorking(int h);
    // The emitter's live particles, every type together; 0 for no such emitter.
    int LiveParticleCount(int h);
    // Each live particle of one type of the emitter, in order: its place is handed to `visit`, which
    // may change it, and the particle moves there. Nothing for no such emitter or type. `visit` must
    // not make, advance or destroy emitters.
    void ForEachLiveParticle(int h, int type, const std::function<void(engVector&)>& visit);
    void UpdateEmitter(float dt, int* h);
    void Update(float dt);
    void DestroyEmitter(int* h);
    void ReleaseWhenFinished(int h, int list = 1);
    void RenderReleaseList(int list = 1);
    void RenderEmitter(int h, const uint8_t* cap, bool toScreen);
    void RenderEmitterDirect(int h, const CRenderContext& context);

    void SetEmitterPosition(int h, const engVector& p, bool moveParticles);
    void PlaceEmitter(int h, const engVector& p);
    bool GetEmitterPosition(int h, engVector* p);  // false for an unknown emitter
    void SetEmitterDirection(int h, float angle);
    void SetEmitterDirectionMode(int h, float angle, bool mode);
    void SetEmitterLoopMode(int h, bool loop);
    void SetEmitterScale(int h, float scale);
    void SetDiagramFactor(int h, int diagram, float factor);
    bool ChangeEmitterImage(int h, Sprite* sprite);
    // The byte-mask step of ChangeEmitterImage: 255 where a 32-bit pixel's alpha is non-zero.
    bool ChangeEmitterMask(int h, int width, int height, const uint32_t* pixels);

    const std::vector<int>* ReleaseList(int list) const;
    int FileLoads() const { return fileLoads_; }

private:
    int LoadParticleFile(const TParticleDesc& d);
    bool ReadFile(const std::string& path, std::string* bytes);
    void AdvanceEmitter(int h, float dt);
    void DrawMoved(int h, const engVector& at, const std::function<void()>& draw);
    bool IsMaster(int h) const;
    void LinkStatusCheck(const TParticleDesc& d, int h, bool attach);

    Hooks hooks_;
    std::unique_ptr<MP_Manager> library_;
    std::unique_ptr<class MP_Device> device_;
    Engine* engine_ = nullptr;
    std::map<std::string, int> masters_;
    std::map<std::string, std::shared_ptr<const TParticleDesc>> descriptions_;
    std::map<int, std::vector<int>> releaseLists_;
    std::map<int, std::shared_ptr<const TParticleDesc>> emitterDescs_;  // kept past a re-read list
    std::map<int, std::string> emitterNames_;
    std::map<std::string, int> nameCounts_;
    int fileLoads_ = 0;
    std::set<std::string> unreadable_;  // logged once each
    std::set<std::string> broken_;      // read, but gave no emitter (logged when read)
};

// The program's one particle manager.
CParticleManager& GetParticleManager();

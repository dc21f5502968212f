// The particle layer's front: loads emitter files from memory, keeps every emitter under a handle
// (handles count up and are never reused, so a stale one finds nothing), copies emitters cheaply,
// places the frames of the particle types into atlases of the device and draws emitters through them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/particles/EmitterFile.h"
#include "engine/particles/MP_Device.h"
#include "engine/particles/MP_Emitter.h"

class MP_Manager {
public:
    static constexpr int kAtlasSize = 1024;
    // Particles are turned into quads this many at a time before they are handed to an atlas (the
    // size of an engine batch, so a full run is one draw).
    static constexpr int kQuadRun = 1000;
    // Live particles of all emitters together. A frame of the demo keeps a few hundred alive; the
    // three quarters that big particle types may take, drawn by a software renderer, add less than
    // a garden frame's own time, whatever an emitter file asks for.
    static constexpr int kMaxLiveParticles = 2000;

    MP_Manager();
    ~MP_Manager();
    MP_Manager(const MP_Manager&) = delete;
    MP_Manager& operator=(const MP_Manager&) = delete;

    // The device that makes atlases (not owned); set it before the first load to draw.
    void SetDevice(MP_Device* device) { device_ = device; }
    void SetLog(MP_LogFunc log) { log_ = std::move(log); }
    // Every emitter made afterwards draws its generator's seed from this sequence.
    void SetSeed(uint32_t seed) { seeds_.state = seed; }

    // Loads every emitter of an emitter file held in memory, each stopped under a new handle, and
    // places their frames into atlases. Answers the handle of the last emitter of the file, or -1
    // when nothing loads. `handles`, when given, receives every new handle in file order.
    int LoadEmittersFromMemory(const std::string& fileName, const void* data, size_t size,
                               std::vector<int>* handles = nullptr);
    // A copy of an emitter under a new handle; -1 when there is no such emitter.
    int DuplicateEmitter(int handle);
    void DeleteEmitter(int handle);
    MP_Emitter* GetEmitter(int handle);
    int EmitterCount() const { return int(emitters_.size()); }
    // The live particles of every emitter together, and the most there may be (0: no limit).
    int LiveParticles() const { return budget_.live; }
    void SetParticleLimit(int limit) { budget_.limit = limit; }

    // Draws the live particles of an emitter, each type after telling the atlases its intense flag:
    // with an alpha cap (may be null) or through a render context. False when there is no emitter.
    bool RenderEmitter(int handle, const uint8_t* cap);
    bool RenderEmitterContext(int handle, const MP_Context& context);

    const std::vector<MP_FrameSlot>& Frames(const MP_TypeDef* type) const;

private:
    void PlaceFrames(const MP_EmitterDef& def);
    // The budget ran full: the file of the emitter holding the most particles is named, once.
    void ReportBudgetFull();
    bool NewAtlas();
    template <class Draw>
    bool Render(int handle, Draw& draw);

    MP_Device* device_ = nullptr;
    MP_LogFunc log_;
    MP_Random seeds_;
    // Declared before the emitters, which count out of it as they go.
    MP_ParticleBudget budget_;
    std::set<std::string> reportedFiles_;  // the files named for a full budget
    std::map<int, std::unique_ptr<MP_Emitter>> emitters_;
    int nextHandle_ = 0;
    std::vector<std::shared_ptr<const MP_EmitterDef>> loaded_;  // keeps the type pointers below valid
    std::vector<std::unique_ptr<MP_Atlas>> atlases_;
    std::map<std::string, std::vector<MP_FrameSlot>> placed_;  // frames by image, count and cell
    std::map<const MP_TypeDef*, std::vector<MP_FrameSlot>> typeFrames_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;  // free place in the last atlas
    std::vector<MP_Quad> runQuads_;  // the quads of the run being drawn
    std::vector<int> runAtlases_;
};

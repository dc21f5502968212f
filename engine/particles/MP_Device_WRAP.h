// The particle layer's device and atlas on the engine: atlases are engine textures, frames are
// copied into them nearest-neighbour, and every particle is drawn as an engine quad (additive for
// intense types, alpha blended otherwise).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/particles/MP_Device.h"
#include "engine/system/Engine.h"

// The folder of the particle textures, inside the game folder.
inline constexpr const char* kParticleTextureFolder = "Data/Sprites/fx_textures";

class MP_Atlas_WRAP final : public MP_Atlas {
public:
    // An empty file name creates an empty texture of that size; otherwise the texture is loaded from
    // the particle textures folder.
    MP_Atlas_WRAP(int width, int height, const std::string& file, Engine* engine, std::function<bool()> cheatMode);
    ~MP_Atlas_WRAP() override;

    void Destroy() override;
    void LoadFrame(const MP_FrameLoad& change) override;
    void LoadFrames(const MP_FrameLoad* changes, int count) override;
    void SetIntense(bool intense) override;
    void DrawParticle(const MP_Quad& quad, const uint8_t* cap) override;
    void DrawParticleContext(const MP_Quad& quad, const MP_Context& context) override;
    void DrawParticles(const MP_Quad* quads, int count, const uint8_t* cap) override;
    // The engine's batch, as much of it as one draw takes.
    Vertex* BeginQuadRun(bool textured, int count, int* room) override;
    void EndQuadRun(int written) override;

    HTEXTURE Texture() const { return texture_; }

private:
    HTEXTURE LoadSource(const MP_FrameLoad& change);
    void CopyFrame(HTEXTURE source, const MP_FrameLoad& change);
    void Submit(const MP_Quad& quad, uint32_t colour);

    Engine* engine_;
    std::function<bool()> cheatMode_;
    HTEXTURE texture_ = nullptr;
    Quad quad_;  // reused for every particle
};

class MP_Device_WRAP final : public MP_Device {
public:
    MP_Device_WRAP(int width, int height, Engine* engine) : MP_Device(width, height), engine_(engine) {}

    // Whether texture failures go to the game log (cheat mode); none: never.
    void SetCheatMode(std::function<bool()> cheatMode) { cheatMode_ = std::move(cheatMode); }
    std::unique_ptr<MP_Atlas> NewAtlas(int width, int height, const std::string& file) override;

private:
    Engine* engine_;
    std::function<bool()> cheatMode_;
};

// Descriptors of declared resources: what a resource script said about one resource, and the
// resource itself once the first request has created it. One descriptor type per kind.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/system/EngineTypes.h"

class Engine;
class ResourceManager;

// Kind numbers: a command keyword's token number minus 11; 0 is the script itself.
enum ResKind : int {
    RES_SCRIPT = 0,
    RES_RESOURCE = 1,
    RES_TEXTURE = 2,
    RES_EFFECT = 3,
    RES_MUSIC = 4,
    RES_STREAM = 5,
    RES_TARGET = 6,
    RES_SPRITE = 7,
    RES_ANIMATION = 8,
    RES_FONT = 9,
    RES_PARTICLE = 10,
    RES_DISTORT = 11,
    RES_STRINGTABLE = 12,
    RES_KIND_COUNT = 13,
};

struct ResDesc {
    ResDesc();
    ResDesc(const ResDesc& other);
    ResDesc& operator=(const ResDesc&) = delete;
    virtual ~ResDesc();
    // The created object or handle, made on the first call; null when it cannot be made.
    virtual void* Get(ResourceManager* manager);
    // Frees what Get made; a later Get makes it again.
    virtual void Free() = 0;
    // A copy of the declared parameters with nothing created (a base for another declaration).
    virtual std::unique_ptr<ResDesc> Clone() const = 0;

    std::string name;
    int resgroup = 0;
    void* handle = nullptr;
    void* link = nullptr;
    // Where it was declared (the script as it was named, and the line of its name); empty for a
    // file registered under its own name.
    std::string script;
    int line = 0;

protected:
    Engine* engine_ = nullptr;
};

template <class T>
struct ResDescOf : ResDesc {
    std::unique_ptr<ResDesc> Clone() const override {
        auto copy = std::make_unique<T>(static_cast<const T&>(*this));
        copy->handle = nullptr;
        return copy;
    }
};

struct RScript : ResDescOf<RScript> {
    void Free() override {}
};

struct RResource : ResDescOf<RResource> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string filename;
};

struct RTexture : ResDescOf<RTexture> {
    // The loaded texture (so Precache loads textures too, and a loaded one counts as made).
    void* Get(ResourceManager* manager) override;
    void Free() override;
    // Loads the texture on first use; answers the address of `texture`.
    virtual HTEXTURE* GetHandle(ResourceManager* manager);
    std::unique_ptr<ResDesc> Clone() const override;
    std::string filename;
    bool mipmap = false;
    HTEXTURE texture = nullptr;
};

struct REffect : ResDescOf<REffect> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string filename;
};

struct RMusic : ResDescOf<RMusic> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string filename;
    int amplify = 50;
};

struct RStream : ResDescOf<RStream> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string filename;
};

struct RTarget : ResDescOf<RTarget> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    int width = 256, height = 256;
    bool zbuffer = false;
};

struct RSpriteParams {
    std::string textureName;
    float rect[4] = {0, 0, 0, 0};  // x, y, w, h in texels
    float hotspot[2] = {0, 0};
    int blendMode = BLEND_DEFAULT;
    uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    bool flipX = false, flipY = false;
};

struct RSprite : ResDescOf<RSprite>, RSpriteParams {
    void* Get(ResourceManager* manager) override;
    void Free() override;
};

struct RAnimation : ResDescOf<RAnimation>, RSpriteParams {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    int frames = 1;
    float fps = 12.0f;
    int mode = 4;  // forward, no ping-pong, looping
    float minLimit = 0, maxLimit = 0;
};

struct RFont : ResDescOf<RFont> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string filename;
    bool mipmap = false;
    int blendMode = BLEND_DEFAULT;
    uint32_t color = 0xFFFFFFFF;
    float z = 0.5f, scale = 1, proportion = 1, tracking = 0, spacing = 1, rotation = 0;
};

// Particle systems belong to the particle layer, which plugs in through SetParticleFactory.
struct RParticle : ResDescOf<RParticle> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string filename;
    std::string spriteName;
};

struct RDistort : ResDescOf<RDistort> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string textureName;
    float rect[4] = {0, 0, 0, 0};
    int cols = 2, rows = 2;
    int blendMode = BLEND_DEFAULT;
    uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
};

struct RStringTable : ResDescOf<RStringTable> {
    void* Get(ResourceManager* manager) override;
    void Free() override;
    std::string filename;
};

class Sprite;
// The particle layer's seam: makes a particle system from its file and sprite, and deletes one.
// Until a layer registers, "Particle" resources answer null.
struct ParticleFactory {
    void* (*make)(const char* filename, Sprite* sprite) = nullptr;
    void (*destroy)(void* system) = nullptr;
};
void SetParticleFactory(const ParticleFactory& factory);

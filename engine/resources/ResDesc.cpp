/*
 * Turns resource descriptions into live objects on demand. Each Get builds its object on the first
 * call, keeps it in handle (RTexture in texture) and returns the same one until Free destroys it
 * and clears the field, after which Get builds it again. Sprites, animations and distortions ask
 * the manager for their texture by name and group, and particles ask it for their sprite. A failed
 * load leaves the field null, so the next Get tries again.
 */
#include "engine/resources/ResDesc.h"

#include <cstdint>
#include <cstdio>

#include "engine/files/GameLog.h"
#include "engine/gfx/Animation.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundResources.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceReport.h"
#include "engine/resources/StringTable.h"
#include "engine/system/Engine.h"

namespace {

// Built on first use, so the factory can be set without depending on the order in which globals
// are initialised.
ParticleFactory& Particles() {
    static ParticleFactory factory;
    return factory;
}

// Sound handles are 32-bit numbers kept in the pointer-sized handle field and never followed as
// addresses. Zero becomes null, so a failed make counts as not loaded.
void* FromDescHandle(uint32_t h) { return reinterpret_cast<void*>(uintptr_t(h)); }
uint32_t ToDescHandle(void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }

// A declared texture whose picture does not load.
void ReportPictureProblem(const RTexture& texture) {
    ReportResourceProblem("Picture \"" + texture.filename + "\" of texture \"" + texture.name + "\" (" +
                          DeclaredAt(texture) + ") " + PictureProblem(texture.filename) + "; what draws it stays empty.");
}

// A sprite or animation whose texture is declared nowhere in its set and is no picture file either
// (one that names no texture at all is a plain quad, as intended).
void ReportUndeclaredTexture(const ResDesc& user, const std::string& texture) {
    if (texture.empty()) return;
    ReportResourceProblem("Texture \"" + texture + "\" named by \"" + user.name + "\" (" + DeclaredAt(user) +
                          ") is unknown: its scripts do not declare it, and it is no picture file; it is not drawn.");
}

// Shared by sprites and animations, since an Animation can be passed as a Sprite.
void ApplySpriteParams(Sprite& s, const RSpriteParams& p) {
    s.SetColor(p.color);
    s.SetZ(p.z);
    s.SetBlendMode(p.blendMode);
    s.SetHotSpot(p.hotspot[0], p.hotspot[1]);
    s.SetFlip(p.flipX, p.flipY, false);
}

}  // namespace

void SetParticleFactory(const ParticleFactory& factory) { Particles() = factory; }

ResDesc::ResDesc() : engine_(CreateEngine(ENGINE_VERSION)) {}
// The copy takes its own engine reference because each destructor releases one. The copied fields
// only describe the resource.
ResDesc::ResDesc(const ResDesc& other)
    : name(other.name),
      resgroup(other.resgroup),
      script(other.script),
      line(other.line),
      engine_(CreateEngine(ENGINE_VERSION)) {}
ResDesc::~ResDesc() {
    if (engine_) engine_->Release();
}
void* ResDesc::Get(ResourceManager*) { return nullptr; }

void* RResource::Get(ResourceManager*) {
    if (!handle && engine_) handle = engine_->Resource_Load(filename.c_str());
    return handle;
}
void RResource::Free() {
    if (handle && engine_) engine_->Resource_Free(handle);
    handle = nullptr;
}

// Returns the field's address, not its value, so the caller gets a valid pointer even when the
// load failed and sees later changes made by Free or a reload. That address lasts as long as this
// description.
HTEXTURE* RTexture::GetHandle(ResourceManager*) {
    if (texture || !engine_) return &texture;
    texture = engine_->Texture_Load(filename.c_str(), 0, mipmap);
    if (!texture) ReportPictureProblem(*this);
    return &texture;
}
void* RTexture::Get(ResourceManager* manager) { return *GetHandle(manager); }
void RTexture::Free() {
    if (texture && engine_) engine_->Texture_Free(texture);
    texture = nullptr;
}
std::unique_ptr<ResDesc> RTexture::Clone() const {
    auto copy = std::make_unique<RTexture>(*this);
    // Both descriptions would otherwise free the same texture; the clone loads its own on its
    // first Get.
    copy->handle = nullptr;
    copy->texture = nullptr;
    return copy;
}

void* REffect::Get(ResourceManager*) {
    if (!handle && engine_) handle = FromDescHandle(MakeEffectResource(*engine_, filename.c_str()));
    return handle;
}
void REffect::Free() {
    if (handle && engine_) FreeEffectResource(*engine_, ToDescHandle(handle));
    handle = nullptr;
}

// The amplify value is used only when the music is made, so a change to it needs Free and another
// Get.
void* RMusic::Get(ResourceManager*) {
    if (!handle && engine_) handle = FromDescHandle(MakeMusicResource(*engine_, filename.c_str(), amplify));
    return handle;
}
void RMusic::Free() {
    if (handle && engine_) FreeMusicResource(*engine_, ToDescHandle(handle));
    handle = nullptr;
}

void* RStream::Get(ResourceManager*) {
    if (!handle && engine_) handle = FromDescHandle(MakeStreamResource(*engine_, filename.c_str()));
    return handle;
}
void RStream::Free() {
    if (handle && engine_) FreeStreamResource(*engine_, ToDescHandle(handle));
    handle = nullptr;
}

void* RTarget::Get(ResourceManager*) {
    if (!handle && engine_) handle = engine_->Target_Create(width, height, zbuffer, false);
    return handle;
}
void RTarget::Free() {
    if (handle && engine_) engine_->Target_Free(static_cast<HTARGET>(handle));
    handle = nullptr;
}

void* RSprite::Get(ResourceManager* manager) {
    if (handle) return handle;
    HTEXTURE tex = manager ? manager->GetTexture(textureName.c_str(), resgroup) : nullptr;
    // Only a texture that is not declared is reported here; a declared one whose picture fails is
    // reported by RTexture.
    if (!tex && manager && !manager->FindResource(RES_TEXTURE, textureName.c_str()))
        ReportUndeclaredTexture(*this, textureName);
    // The sprite is made even without a texture, so users get an object and not null.
    auto* sprite = new Sprite(tex, rect[0], rect[1], rect[2], rect[3]);
    ApplySpriteParams(*sprite, *this);
    return handle = sprite;
}
void RSprite::Free() {
    // The handle is a void pointer, so it must be cast back to the exact type Get stored for the
    // right destructor to run. The other Free methods that delete follow the same rule.
    delete static_cast<Sprite*>(handle);
    handle = nullptr;
}

void* RAnimation::Get(ResourceManager* manager) {
    if (handle) return handle;
    // Checked before anything is built, so a bad rectangle leaves handle null and every later Get
    // comes back here. FirstReport decides whether the line is logged.
    if (!Animation::FrameRectFits(rect[0], rect[1], rect[2], rect[3])) {
        char line[256];
        std::snprintf(line, sizeof line, "Animation %s: rect %g, %g, %g, %g is out of range; the animation is not made.",
                      name.c_str(), double(rect[0]), double(rect[1]), double(rect[2]), double(rect[3]));
        if (engine_ && GetGameLog().FirstReport(line)) engine_->System_Log("%s", line);
        return nullptr;
    }
    HTEXTURE tex = manager ? manager->GetTexture(textureName.c_str(), resgroup) : nullptr;
    if (!tex && manager && !manager->FindResource(RES_TEXTURE, textureName.c_str()))
        ReportUndeclaredTexture(*this, textureName);
    auto* anim = new Animation(tex, frames, fps, rect[0], rect[1], rect[2], rect[3]);
    ApplySpriteParams(*anim, *this);
    anim->SetDelayRange(minLimit, maxLimit);
    // The delay range and mode belong to the animation alone, so they follow the settings shared
    // with sprites.
    anim->SetMode(mode, true);
    return handle = anim;
}
void RAnimation::Free() {
    delete static_cast<Animation*>(handle);
    handle = nullptr;
}

void* RFont::Get(ResourceManager*) {
    if (handle) return handle;
    // An unreadable file still gives a Font, just one without glyphs, so Get does not return null
    // for it.
    auto* font = new Font(filename.c_str(), mipmap);
    // The colour is written into each glyph sprite, so it has to follow the constructor, which
    // reads the glyphs.
    font->SetColor(color);
    font->SetZ(z);
    font->SetBlendMode(blendMode);
    font->SetGlyphScale(scale);
    font->SetProportion(proportion);
    font->SetTracking(tracking);
    font->SetSpacing(spacing);
    font->SetRotation(rotation);
    return handle = font;
}
void RFont::Free() {
    delete static_cast<Font*>(handle);
    handle = nullptr;
}

void* RParticle::Get(ResourceManager* manager) {
    // Until a factory is set this returns null and keeps nothing, so a Get after
    // SetParticleFactory can still succeed.
    if (handle || !Particles().make) return handle;
    Sprite* sprite = manager ? manager->GetSprite(spriteName.c_str()) : nullptr;
    return handle = Particles().make(filename.c_str(), sprite);
}
void RParticle::Free() {
    if (handle && Particles().destroy) Particles().destroy(handle);
    handle = nullptr;
}

void* RDistort::Get(ResourceManager* manager) {
    if (handle) return handle;
    // A grid from a script is bounded so a bad "mesh" value cannot ask for gigabytes of nodes.
    constexpr int kMaxNodesPerSide = 1024;
    // The limit holds for each side, so the largest mesh has 1024 x 1024 = 1,048,576 nodes. A
    // refused mesh leaves handle null and is logged again at each Get.
    if (cols > kMaxNodesPerSide || rows > kMaxNodesPerSide) {
        if (engine_) engine_->System_Log("Distortion %s: a mesh of %d x %d nodes is too large.", name.c_str(), cols, rows);
        return nullptr;
    }
    auto* mesh = new DistortionMesh(cols, rows);
    // Without a manager the mesh is made untextured.
    mesh->SetTexture(manager ? manager->GetTexture(textureName.c_str(), resgroup) : nullptr);
    mesh->SetTextureRect(rect[0], rect[1], rect[2], rect[3]);
    mesh->SetBlendMode(blendMode);
    mesh->Clear(color, z);
    return handle = mesh;
}
void RDistort::Free() {
    delete static_cast<DistortionMesh*>(handle);
    handle = nullptr;
}

void* RStringTable::Get(ResourceManager*) {
    // The file name is read only here; a changed one takes effect after Free.
    if (!handle) handle = new StringTable(filename.c_str());
    return handle;
}
void RStringTable::Free() {
    delete static_cast<StringTable*>(handle);
    handle = nullptr;
}

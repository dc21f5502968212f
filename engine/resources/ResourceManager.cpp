/*
 * Answers requests for resources by name: every declaration sits as a descriptor in the map of its
 * kind, and a lookup hands the request to that descriptor, which makes its object when first
 * asked. The parser fills the maps through Add. Kinds that are plain files have a second path:
 * when no descriptor is found, the name is loaded as a file and filed in a descriptor that already
 * carries the result, so the next request finds it. The engine is obtained before the first parse
 * and released after the last descriptor is freed.
 */
#include "engine/resources/ResourceManager.h"

#include <cstdint>
#include <string_view>

#include "engine/media/SoundResources.h"
#include "engine/resources/ScriptCache.h"
#include "engine/resources/StringTable.h"
#include "engine/system/Engine.h"

namespace {

// Group 0 in a request matches everything, but a descriptor left in group 0 is reached by that
// request alone: Purge(3) does not touch it.
bool InGroup(const ResDesc& d, int group) { return group == 0 || d.resgroup == group; }
// Sound handles are 32-bit numbers, while a descriptor keeps its result as a pointer; this pair
// converts between the two, and 0 maps to null and back.
uint32_t ToResHandle(void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }
void* FromResHandle(uint32_t h) { return reinterpret_cast<void*>(uintptr_t(h)); }

// Stands in for a declaration: with the file name under both fields, the entry is found by that
// name and can be loaded again after a Purge.
template <class T>
std::unique_ptr<T> FileDesc(const char* name, int group) {
    auto d = std::make_unique<T>();
    d->name = name;
    d->filename = name;
    d->resgroup = group;
    return d;
}

}  // namespace

ResourceManager::ResourceManager(const char* script) : engine_(CreateEngine(ENGINE_VERSION)) {
    ParseScriptFile(script);
}

ResourceManager::~ResourceManager() {
    // Must come before the Release below, so that descriptors free their objects while the engine
    // is still held.
    RemoveAll();
    if (engine_) engine_->Release();
}

// Adds to what is already declared. Parsing the same file twice without RemoveAll reads it again
// and reports its names as already defined.
void ResourceManager::ParseScriptFile(const char* script) {
    if (!script) return;
    // The first script names the set: after a.res and then b.res, ScriptName() still answers a.res
    // until ChangeScript clears it.
    if (script_.empty()) script_ = script;
    ParseScript(this, nullptr, script);
    // Script descriptors only guard one parse against double and cyclic includes.
    for (auto& [name, desc] : maps_[RES_SCRIPT]) desc->Free();
    maps_[RES_SCRIPT].clear();
}

void ResourceManager::ChangeScript(const char* script) {
    RemoveAll();
    script_.clear();
    ParseScriptFile(script);
}

void ResourceManager::RemoveAll() {
    for (ResMap& map : maps_) {
        for (auto& [name, desc] : map) desc->Free();
        map.clear();
    }
    heldScripts_.clear();
}

bool ResourceManager::Precache(int group) {
    bool ok = true;
    for (ResMap& map : maps_) {
        for (auto& [name, desc] : map) {
            // After a failure the loops run on but do nothing. Kinds go in number order, names in
            // byte order within a kind.
            if (!ok || !InGroup(*desc, group)) continue;
            ok = desc->Get(this) != nullptr;
        }
    }
    return ok;
}

void ResourceManager::Purge(int group) {
    for (ResMap& map : maps_)
        for (auto& [name, desc] : map)
            if (InGroup(*desc, group)) desc->Free();
}

void* ResourceManager::GetDeclared(int kind, const char* name) {
    ResDesc* d = FindResource(kind, name);
    return d ? d->Get(this) : nullptr;
}

void* ResourceManager::GetResource(const char* name, int group) {
    if (!name) return nullptr;
    // A declared name is answered by its descriptor even when that fails; the file of the same
    // name is not tried instead.
    if (ResDesc* d = FindResource(RES_RESOURCE, name)) return d->Get(this);
    void* data = engine_ ? engine_->Resource_Load(name) : nullptr;
    // A failed load leaves no entry, so the next request tries the file again.
    if (!data) return nullptr;
    auto d = FileDesc<RResource>(name, group);
    d->handle = data;
    Add(RES_RESOURCE, std::move(d));
    return data;
}

HTEXTURE ResourceManager::GetTexture(const char* name, int group) {
    if (!name) return nullptr;
    if (auto* d = static_cast<RTexture*>(FindResource(RES_TEXTURE, name))) return *d->GetHandle(this);
    HTEXTURE tex = engine_ ? engine_->Texture_Load(name, 0, false) : nullptr;
    if (!tex) return nullptr;
    // The group counts only on the call that registers the file: asking for it later with another
    // group does not move it.
    auto d = FileDesc<RTexture>(name, group);
    d->texture = tex;
    Add(RES_TEXTURE, std::move(d));
    return tex;
}

template <class Desc>
uint32_t ResourceManager::GetSoundOfKind(int kind, const char* name, int group, uint32_t (*make)(Engine&, const char*)) {
    if (!name) return 0;
    if (ResDesc* d = FindResource(kind, name)) return ToResHandle(d->Get(this));
    // `make` runs only when no descriptor has the name; a handle of 0 means failure and is not
    // registered.
    const uint32_t h = engine_ ? make(*engine_, name) : 0;
    if (!h) return 0;
    auto d = FileDesc<Desc>(name, group);
    d->handle = FromResHandle(h);
    Add(kind, std::move(d));
    return h;
}

HEFFECT ResourceManager::GetEffect(const char* name, int group) {
    return GetSoundOfKind<REffect>(RES_EFFECT, name, group, &MakeEffectResource);
}

// No amplification is set for a music file no script declares.
HMUSIC ResourceManager::GetMusic(const char* name, int group) {
    return GetSoundOfKind<RMusic>(RES_MUSIC, name, group,
                                  [](Engine& engine, const char* file) { return MakeMusicResource(engine, file, -1); });
}

HSTREAM ResourceManager::GetStream(const char* name, int group) {
    return GetSoundOfKind<RStream>(RES_STREAM, name, group, &MakeStreamResource);
}

StringTable* ResourceManager::GetStringTable(const char* name, int group) {
    if (!name) return nullptr;
    if (ResDesc* d = FindResource(RES_STRINGTABLE, name)) return static_cast<StringTable*>(d->Get(this));
    // Only a file that exists is registered (a missing one would be an empty table).
    void* data = engine_ ? engine_->Resource_Load(name) : nullptr;
    if (!data) return nullptr;
    // The data served only as the existence test; the table is built from the name.
    engine_->Resource_Free(data);
    auto d = FileDesc<RStringTable>(name, group);
    auto* table = new StringTable(name);
    d->handle = table;
    Add(RES_STRINGTABLE, std::move(d));
    return table;
}

HTARGET ResourceManager::GetTarget(const char* name) { return static_cast<HTARGET>(GetDeclared(RES_TARGET, name)); }
Sprite* ResourceManager::GetSprite(const char* name) { return static_cast<Sprite*>(GetDeclared(RES_SPRITE, name)); }
Animation* ResourceManager::GetAnimation(const char* name) {
    return static_cast<Animation*>(GetDeclared(RES_ANIMATION, name));
}
Font* ResourceManager::GetFont(const char* name) { return static_cast<Font*>(GetDeclared(RES_FONT, name)); }
void* ResourceManager::GetParticleSystem(const char* name) { return GetDeclared(RES_PARTICLE, name); }
DistortionMesh* ResourceManager::GetDistortionMesh(const char* name) {
    return static_cast<DistortionMesh*>(GetDeclared(RES_DISTORT, name));
}

// Creates neither resource. The answer points into the texture's descriptor and lasts only as long
// as that declaration.
const char* ResourceManager::GetSpriteTextureFile(const char* sprite) {
    auto* s = static_cast<RSprite*>(FindResource(RES_SPRITE, sprite));
    if (!s) return nullptr;
    auto* t = static_cast<RTexture*>(FindResource(RES_TEXTURE, s->textureName.c_str()));
    return t ? t->filename.c_str() : nullptr;
}

ResDesc* ResourceManager::FindResource(int kind, const char* name) {
    ResMap* map = GetKindMap(kind);
    if (!map || !name) return nullptr;
    auto it = map->find(std::string_view(name));
    return it == map->end() ? nullptr : it->second.get();
}

ResDesc* ResourceManager::Find(ResourceManager* manager, int kind, const char* name) {
    return manager ? manager->FindResource(kind, name) : nullptr;
}

void ResourceManager::Add(int kind, std::unique_ptr<ResDesc> desc) {
    ResMap* map = GetKindMap(kind);
    if (!map || !desc || desc->name.empty()) return;
    std::unique_ptr<ResDesc>& slot = (*map)[desc->name];
    // The old object is freed before its descriptor is destroyed by the assignment; pointers to
    // either are dead afterwards.
    if (slot) slot->Free();
    slot = std::move(desc);
}

void ResourceManager::HoldScript(std::shared_ptr<const ScannedScript> script) {
    if (script) heldScripts_.push_back(std::move(script));
}

ResMap* ResourceManager::GetKindMap(int kind) {
    // The range is checked while kind is still signed; after the cast a negative one would index
    // far past the array.
    if (kind < 0 || kind >= RES_KIND_COUNT) return nullptr;
    return &maps_[size_t(kind)];
}

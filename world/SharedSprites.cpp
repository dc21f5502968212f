// The shared sprite and texture tables and the filling of a description's cached sprites.
#include "world/SharedSprites.h"

#include <map>

#include "core/CoreEngine.h"
#include "data/WorldObjectRecords.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResDesc.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/ResourceReport.h"
#include "engine/platform/PathResolver.h"
#include "engine/system/Engine.h"
#include "world/StateRuntime.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Shares sprites and textures by name between world objects and counts their uses.
// CreateSpriteFromResource finds or makes both and adds one use to each; ReleaseCachedSprite takes
// one off each and frees what reaches zero, so a successful create needs one release under the
// same name. A texture's count is thus the sum of the uses of its sprites. LoadDescriptionSprites
// fills the slots of a description's runtime through the same path, deriving mask names on the
// way. The start-up resource set has to be installed first for names that neither the location nor
// the instruments declare.
struct SharedSpriteEntry {
    Sprite* sprite = nullptr;
    int uses = 0;
    // Key into the texture table, kept so that a release finds the texture without asking the
    // resource sets, which may have changed since.
    std::string texture;
};

struct SharedTextureEntry {
    HTEXTURE texture = nullptr;
    int uses = 0;
    std::string file;
};

struct SharedSpriteTables {
    std::map<std::string, SharedSpriteEntry> sprites;
    std::map<std::string, SharedTextureEntry> textures;
};

// Holds the address of the owner's pointer, not the manager itself: the owner can replace its
// manager and the next lookup sees the new one. That pointer must stay in place as long as sprites
// are looked up.
ResourceManager* const*& SharedSpriteResourceSource() {
    static ResourceManager* const* source = nullptr;
    return source;
}

// The resource set that declares a sprite: the location's objects, then the instruments, then the set
// installed at start-up (the main resources), which also answers for names nobody declares.
ResourceManager* SharedSpriteResourcesFor(const std::string& name) {
    ResourceManager* fallback = SharedSpriteResourceSource() ? *SharedSpriteResourceSource() : nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    // The first set that declares the name wins, so a location's sprite goes before an
    // instrument's or a main one of the same name.
    for (ResourceManager* set : {registry.locationResources.get(), registry.instrumentsResources.get()})
        if (set && set->FindResource(RES_SPRITE, name.c_str())) return set;
    return fallback;
}

SharedSpriteTables& TheSharedSprites() {
    static SharedSpriteTables tables;
    return tables;
}

// The file name of an image without its extension, followed by "-mask.png".
std::string SharedMaskFileName(const std::string& file) {
    const size_t slash = file.find_last_of("/\\");
    const size_t dot = file.find_last_of('.');
    // A dot starts an extension when it comes after the last slash: "img/cup.png" gives
    // "img/cup-mask.png", while "img.v2/cup" is kept whole and gives "img.v2/cup-mask.png".
    const std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                                 ? file.substr(0, dot)
                                 : file;
    return stem + "-mask.png";
}

// The resource scripts a world object's sprite is looked up in, for a report.
std::string SharedSpriteScripts() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    ResourceManager* const* installed = SharedSpriteResourceSource();
    std::string scripts;
    for (ResourceManager* set : {registry.locationResources.get(), registry.instrumentsResources.get(),
                                 installed ? *installed : nullptr}) {
        if (!set || set->ScriptName().empty()) continue;
        if (!scripts.empty()) scripts += ", ";
        scripts += set->ScriptName();
    }
    return scripts.empty() ? "the location's resource scripts" : scripts;
}

// The sprite has no picture: it is declared nowhere (and is no picture file), its texture is
// declared nowhere, or its texture's picture does not load. Named once, with the file that names it.
void ReportSpriteNotMade(const std::string& name, const RSprite* sprite, const RTexture* texture, const std::string& file) {
    if (!sprite && platform::GetPathResolver().Exists(name)) {
        ReportUnresolvedName("sprite", name, "cannot be drawn: its file " + PictureProblem(name));
    } else if (!sprite) {
        ReportUnresolvedName("sprite", name,
                             "is unknown: none of " + SharedSpriteScripts() +
                                 " declares it, and it is no picture file of the game folder; it is not drawn");
    } else if (!texture) {
        ReportUnresolvedName("sprite", name,
                             "(" + DeclaredAt(*sprite) + ") cannot be drawn: its texture \"" + sprite->textureName +
                                 "\" is unknown, declared nowhere and no picture file");
    } else {
        ReportUnresolvedName("sprite", name,
                             "cannot be drawn: its picture \"" + file + "\" (texture \"" + texture->name + "\", " +
                                 DeclaredAt(*texture) + ") " + PictureProblem(file));
    }
}

void SharedCacheSprite(const std::string& name, Sprite*& slot, bool clip, std::string* fileOut = nullptr) {
    // A filled slot already has its use, and taking another would leave one too many after the
    // release. fileOut is then left untouched.
    if (slot || name.empty()) return;
    CreateSpriteFromResource(name, &slot, 0, clip, fileOut);
}

// Whether a derived mask is there to load: a sprite of that name is declared, or its file exists.
// A state without a mask file simply hit-tests its own sprite, so its absence is not reported.
bool SharedDerivedMaskExists(const std::string& maskName) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    ResourceManager* const* installed = SharedSpriteResourceSource();
    for (ResourceManager* set : {registry.locationResources.get(), registry.instrumentsResources.get(),
                                 installed ? *installed : nullptr})
        if (set && set->FindResource(RES_SPRITE, maskName.c_str())) return true;
    return platform::GetPathResolver().Exists(maskName);
}

// The mask of one sprite state: named, or derived from the main sprite's image file.
void SharedCacheMask(std::string& maskName, Sprite*& slot, const std::string& mainFile, bool clip) {
    if (slot) return;
    if (!maskName.empty()) {
        CreateSpriteFromResource(maskName, &slot, 0, clip);
        return;
    }
    if (mainFile.empty()) return;
    maskName = SharedMaskFileName(mainFile);
    // maskName is the description's own field: a derived name that loaded stays there, as
    // releasing the sprite needs it, and one that did not is cleared so that the state again names
    // no mask.
    if (!SharedDerivedMaskExists(maskName) || !CreateSpriteFromResource(maskName, &slot, 0, clip)) maskName.clear();
}

}  // namespace

bool DescriptionNamesNoSprite(const THidingObjectDesc& desc) {
    if (!desc.sprite.empty() || !desc.animation_descs.empty()) return false;
    for (const TStateHidingObjDesc& st : desc.states)
        if (!st.sprite.empty() || !st.mask_sprite.empty() || !st.sprite_second_state.empty() || !st.over_sprite.empty())
            return false;
    return true;
}

bool CreateSpriteFromResource(const std::string& name, Sprite** out, int, bool clip, std::string* fileOut) {
    ResourceManager* resources = name.empty() ? nullptr : SharedSpriteResourcesFor(name);
    Engine* engine = GetCoreEngine();
    if (!resources || !engine || !out || name.empty()) return false;
    SharedSpriteTables& tables = TheSharedSprites();
    auto* res = static_cast<RSprite*>(resources->FindResource(RES_SPRITE, name.c_str()));
    // An undeclared name doubles as texture name and, further down, as file name, so a plain
    // picture path works as a sprite.
    const std::string textureName = res ? res->textureName : name;

    HTEXTURE texture = nullptr;
    bool newTexture = false;
    std::string file;
    // The key is the texture name alone. Once loaded, the texture is shared even by a sprite from
    // another resource set that declares the name with a different file.
    auto tex = tables.textures.find(textureName);
    if (tex != tables.textures.end()) {
        texture = tex->second.texture;
        file = tex->second.file;
    } else {
        auto* texRes = static_cast<RTexture*>(resources->FindResource(RES_TEXTURE, textureName.c_str()));
        file = texRes ? texRes->filename : textureName;
        texture = engine->Texture_Load(file.c_str());
        newTexture = true;
        if (!texture) ReportSpriteNotMade(name, res, texRes, file);
    }
    // Nothing has been entered or counted up to here, so a failed load leaves the tables and the
    // caller's pointer as they were, and the next request tries again.
    if (!texture) return false;
    if (fileOut) *fileOut = file;

    Sprite* sprite = nullptr;
    auto found = tables.sprites.find(name);
    // A known sprite comes back as first made: the clip argument and the declared rectangle count
    // at its creation, not here.
    if (found != tables.sprites.end()) {
        ++found->second.uses;
        sprite = found->second.sprite;
    } else if (res) {
        sprite = new Sprite(texture, 0, 0, res->rect[2], res->rect[3]);
        // A clipped sprite keeps half a texel off its rectangle's edges (its neighbours on a
        // shared sheet do not bleed in).
        if (clip) {
            sprite->inset = true;
            sprite->insetAmount = 0.5f;
        }
        sprite->SetTextureRect(res->rect[0], res->rect[1], res->rect[2], res->rect[3], true);
        sprite->SetHotSpot(res->hotspot[0], res->hotspot[1]);
        sprite->SetBlendMode(res->blendMode);
    } else {
        sprite = new Sprite(texture, 0, 0, static_cast<float>(engine->Texture_GetWidth(texture)),
                            static_cast<float>(engine->Texture_GetHeight(texture)));
    }
    if (found == tables.sprites.end()) tables.sprites[name] = {sprite, 1, textureName};
    // The texture gains a use even when the sprite was already known, to match the release. Taking
    // sprite A twice and B once from one sheet leaves A at 2, B at 1 and the sheet at 3.
    if (newTexture) tables.textures[textureName] = {texture, 1, file};
    else ++tables.textures[textureName].uses;
    *out = sprite;
    return true;
}

void ReleaseCachedSprite(const std::string& name, Sprite*& sprite) {
    if (name.empty() || !sprite) return;
    SharedSpriteTables& tables = TheSharedSprites();
    auto found = tables.sprites.find(name);
    if (found == tables.sprites.end()) {
        // Not in the table, for instance after ReleaseEverySharedSprite: the pointer is dropped
        // without being followed.
        sprite = nullptr;
        return;
    }
    --found->second.uses;
    auto tex = tables.textures.find(found->second.texture);
    // The texture's count is not below that of a sprite on it, so the texture is freed here when
    // this sprite's last use goes too.
    if (tex != tables.textures.end() && --tex->second.uses <= 0) {
        if (Engine* engine = GetCoreEngine()) engine->Texture_Free(tex->second.texture);
        tables.textures.erase(tex);
    }
    sprite = nullptr;
    if (found->second.uses <= 0) {
        delete found->second.sprite;
        tables.sprites.erase(found);
    }
}

void ReleaseEverySharedSprite() {
    // Works on a copy because ReleaseCachedSprite erases entries of the live table, which would
    // invalidate the loop, and because the copy's use count stays fixed while the live one falls.
    const std::map<std::string, SharedSpriteEntry> copy = TheSharedSprites().sprites;
    for (const auto& [name, entry] : copy)
        for (int use = 0; use < entry.uses; ++use) {
            // It is this local pointer that is set to null; slots elsewhere keep their old value,
            // so their owners must not draw from them afterwards.
            Sprite* sprite = entry.sprite;
            ReleaseCachedSprite(name, sprite);
        }
}

void LoadDescriptionSprites(THidingObjectDesc* desc, TDescRuntime* runtime) {
    if (!desc || !runtime) return;
    const NamingFile namedIn(GetWorldObjectRegistry().DescriptionFile(desc));
    runtime->Prepare(*desc);
    const bool clip = desc->clip_textures;
    SharedCacheSprite(desc->sprite, runtime->sprite, clip);
    // Both sizes bound the loop, so a description state without a runtime state is passed over.
    for (size_t i = 0; i < desc->states.size() && i < runtime->states.size(); ++i) {
        TStateHidingObjDesc& st = desc->states[i];
        TStateRuntime& rt = runtime->states[i];
        std::string mainFile, secondFile;
        // mainFile stays empty if the sprite is unnamed, fails to load or was in its slot already,
        // and no mask is then derived from it. The masks have to come after the sprites for this
        // reason.
        SharedCacheSprite(st.sprite, rt.sprite, clip, &mainFile);
        SharedCacheSprite(st.over_sprite, rt.overSprite, clip);
        SharedCacheSprite(st.press_sprite, rt.pressSprite, clip);
        SharedCacheSprite(st.sprite_second_state, rt.secondSprite, clip, &secondFile);
        SharedCacheSprite(st.over_sprite_second_state, rt.overSecondSprite, clip);
        if (!st.no_sprite_mask) {
            SharedCacheMask(st.mask_sprite, rt.maskSprite, mainFile, clip);
            SharedCacheMask(st.mask_sprite_second_state, rt.secondMaskSprite, secondFile, clip);
            // Without a mask the runtime's hot spot values stay as they were.
            if (rt.maskSprite) {
                rt.maskHotX = rt.maskSprite->hotX;
                rt.maskHotY = rt.maskSprite->hotY;
            }
        }
        SharedCacheSprite(st.sprite_effect, rt.effectSprite, clip);
    }
}

void SetSharedSpriteResources(ResourceManager* const* source) { SharedSpriteResourceSource() = source; }

int SharedSpriteUseCount(const std::string& name) {
    auto found = TheSharedSprites().sprites.find(name);
    return found == TheSharedSprites().sprites.end() ? 0 : found->second.uses;
}

// Looks up by texture name, not by file, and gives the total over the sprites on it; 0 means it is
// not loaded.
int SharedTextureUseCount(const std::string& name) {
    auto found = TheSharedSprites().textures.find(name);
    return found == TheSharedSprites().textures.end() ? 0 : found->second.uses;
}

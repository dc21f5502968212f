// Holds the resources that resource scripts declare, one descriptor per (kind, name), and creates
// each resource on its first request. Objects answered by the getters belong to the manager.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/ResDesc.h"
#include "engine/system/EngineTypes.h"

class Engine;
class Sprite;
class Animation;
class Font;
class DistortionMesh;
class StringTable;
struct ScannedScript;

// Ordered by name (byte order); looked up by any text without making a string of it.
using ResMap = std::map<std::string, std::unique_ptr<ResDesc>, std::less<>>;

class ResourceManager {
public:
    // Parses the script (and what it includes); a null name parses nothing.
    explicit ResourceManager(const char* script = nullptr);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    void ParseScriptFile(const char* script);
    void ChangeScript(const char* script);
    // The script the set was last made from (as it was named; empty for none), for messages.
    const std::string& ScriptName() const { return script_; }
    void RemoveAll();
    // Creates every resource of the group (0: all); false once one fails (later ones are not tried).
    bool Precache(int group = 0);
    // Frees every created resource of the group (0: all); the declarations stay.
    void Purge(int group = 0);

    // Declared resources, or undeclared files loaded and registered under their file name.
    void* GetResource(const char* name, int group = 0);
    HTEXTURE GetTexture(const char* name, int group = 0);
    HEFFECT GetEffect(const char* name, int group = 0);
    HMUSIC GetMusic(const char* name, int group = 0);
    HSTREAM GetStream(const char* name, int group = 0);
    StringTable* GetStringTable(const char* name, int group = 0);
    // Declared resources only.
    HTARGET GetTarget(const char* name);
    Sprite* GetSprite(const char* name);
    Animation* GetAnimation(const char* name);
    Font* GetFont(const char* name);
    void* GetParticleSystem(const char* name);
    DistortionMesh* GetDistortionMesh(const char* name);

    // The file of the declared texture a sprite names; null when either is not declared.
    const char* GetSpriteTextureFile(const char* sprite);
    ResDesc* FindResource(int kind, const char* name);
    static ResDesc* Find(ResourceManager* manager, int kind, const char* name);
    // Files the descriptor under its name, replacing (freeing) one of that name; an empty name is dropped.
    void Add(int kind, std::unique_ptr<ResDesc> desc);
    ResMap* GetKindMap(int kind);
    // Keeps a script it parsed as read, for other managers parsing the same file while this one lives.
    void HoldScript(std::shared_ptr<const ScannedScript> script);

private:
    void* GetDeclared(int kind, const char* name);
    // A sound of the kind: the declared one, else the file of that name made by `make` and, when it
    // loads, registered under the kind with the name and group.
    template <class Desc>
    uint32_t GetSoundOfKind(int kind, const char* name, int group, uint32_t (*make)(Engine&, const char*));

    std::array<ResMap, RES_KIND_COUNT> maps_;
    std::vector<std::shared_ptr<const ScannedScript>> heldScripts_;
    std::string script_;
    Engine* engine_ = nullptr;
};

// Parses one script into the manager; `including` is the lexer of the script that includes it.
class ScriptLexer;
void ParseScript(ResourceManager* manager, ScriptLexer* including, const char* name);

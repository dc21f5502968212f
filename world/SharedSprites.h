// Sprites and textures shared by name across objects, states and locations: made once from a
// sprite resource (or straight from an image file), handed out with a use count and freed with the
// last release; and the filling of a description's and its states' cached sprites.
#pragma once
#include <string>

class ResourceManager;
class Sprite;
struct THidingObjectDesc;
struct TDescRuntime;

// Makes (or shares) the sprite of that name; true with the sprite in out. clip is the
// description's "clip_textures"; fileOut, when given, receives the file name of the texture.
bool CreateSpriteFromResource(const std::string& name, Sprite** out, int unused, bool clip,
                              std::string* fileOut = nullptr);
// Gives one use of the named sprite back (freeing sprite and texture with the last) and clears
// the caller's pointer.
void ReleaseCachedSprite(const std::string& name, Sprite*& sprite);
// Gives back every use of every shared sprite, walking a copy of the table (the location play's
// release): each sprite is released as many times as it is held, so the table ends empty.
void ReleaseEverySharedSprite();
// Fills the cached sprites of the description and of each of its states, deriving "-mask.png"
// masks from the main sprites' image files where a state names no mask.
void LoadDescriptionSprites(THidingObjectDesc* desc, TDescRuntime* runtime);
// True when nothing of the described object can be seen or clicked: neither it nor any state names
// a sprite, a mask, a second look or a hover look, and it binds no animation.
bool DescriptionNamesNoSprite(const THidingObjectDesc& desc);

// Where the resource manager of the sprite and texture resources is found (the program's global
// pointer, read at each request); without one no sprite is made.
void SetSharedSpriteResources(ResourceManager* const* source);

// Uses of the named sprite and of the named texture (0 when not held); for diagnostics and tests.
int SharedSpriteUseCount(const std::string& name);
int SharedTextureUseCount(const std::string& name);

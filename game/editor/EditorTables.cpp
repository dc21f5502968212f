/*
 * Holds the two tables, each made by the first Get, and the latest message. Textures sit in a
 * vector, which keeps the order of adding and makes Find a linear search; sprites sit in a map
 * whose key must equal the record's own name. Records are held by pointer, so an address from Find
 * survives growth of the table but not Clear, Destroy or replacement by Rename. Texture handles
 * must be given back to the engine explicitly, while sprites are deleted with their records.
 */
#include "game/editor/EditorTables.h"

#include "core/CoreEngine.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

// The static holds a pointer and not the table itself, so Destroy can empty it and a later Get can
// start afresh.
std::unique_ptr<EditorTextureTable>& TextureTableSlot() {
    static std::unique_ptr<EditorTextureTable> table;
    return table;
}

std::unique_ptr<EditorSpriteTable>& SpriteTableSlot() {
    static std::unique_ptr<EditorSpriteTable> table;
    return table;
}

void FreeEditorTexture(HTEXTURE texture) {
    if (!texture) return;
    // The table may be cleared when there is no engine; the handle is then dropped without a call.
    if (Engine* engine = GetCoreEngine()) engine->Texture_Free(texture);
}

}  // namespace

// ---- textures ----

EditorTextureTable& EditorTextureTable::Get() {
    auto& slot = TextureTableSlot();
    if (!slot) slot = std::make_unique<EditorTextureTable>();
    return *slot;
}

void EditorTextureTable::Destroy() { TextureTableSlot().reset(); }

EditorTextureTable::~EditorTextureTable() { Clear(); }

EditorTexture* EditorTextureTable::Find(const std::string& name) {
    for (const auto& record : records_)
        if (record->name == name) return record.get();
    return nullptr;
}

bool EditorTextureTable::Add(const std::string& name, const std::string& path, HTEXTURE texture) {
    for (const auto& record : records_) {
        // Each record is tested for name, then path, before the next one is looked at. With A at
        // a.png and B at b.png, adding B at a.png meets A first and gives the path message.
        const char* refusal = record->name == name   ? editor_text::kTextureNameExists
                              : record->path == path ? editor_text::kTexturePathLoaded
                                                     : nullptr;
        if (!refusal) continue;
        ShowEditorMessage(refusal);
        // The table takes over the handle even when it refuses it, so the caller must not use or
        // free it after false.
        FreeEditorTexture(texture);
        return false;
    }
    auto record = std::make_unique<EditorTexture>();
    record->name = name;
    record->path = path;
    record->texture = texture;
    records_.push_back(std::move(record));
    return true;
}

void EditorTextureTable::Clear() {
    // A record holds only a plain handle, so deleting it would not free the texture. This loop has
    // to come before the records are cleared.
    for (const auto& record : records_) FreeEditorTexture(record->texture);
    records_.clear();
}

// ---- sprites ----

EditorSprite::EditorSprite() = default;
// Defined here because deleting the Sprite needs its full type, which the header only declares.
EditorSprite::~EditorSprite() = default;

EditorSpriteTable& EditorSpriteTable::Get() {
    auto& slot = SpriteTableSlot();
    if (!slot) slot = std::make_unique<EditorSpriteTable>();
    return *slot;
}

void EditorSpriteTable::Destroy() { SpriteTableSlot().reset(); }

Sprite* EditorSpriteTable::GetSprite(const std::string& name) {
    EditorSprite* record = Find(name);
    return record ? record->sprite.get() : nullptr;
}

EditorSprite* EditorSpriteTable::Find(const std::string& name) {
    auto found = records_.find(name);
    return found == records_.end() ? nullptr : found->second.get();
}

void EditorSpriteTable::Add(const std::string& name, const std::string& textureName, std::unique_ptr<Sprite> sprite) {
    // A refusal gives neither a message nor a result, so a caller that wants to report a taken
    // name must look it up first.
    if (!sprite || name.empty() || records_.count(name)) return;
    auto record = std::make_unique<EditorSprite>();
    record->name = name;
    record->textureName = textureName;
    record->sprite = std::move(sprite);
    records_[name] = std::move(record);
}

void EditorSpriteTable::Rename(EditorSprite* record, const std::string& newName) {
    if (!record || record->name == newName) return;
    auto entry = records_.find(record->name);
    // The entry must hold this very record; another record under the same name is not moved.
    if (entry == records_.end() || entry->second.get() != record) return;
    // Taking the pointer out before the erase keeps the record alive, so the caller's pointer
    // stays valid after the rename. A record already stored under the new name is deleted by the
    // assignment below.
    std::unique_ptr<EditorSprite> moved = std::move(entry->second);
    records_.erase(entry);
    moved->name = newName;
    records_[newName] = std::move(moved);
}

void EditorSpriteTable::Clear() { records_.clear(); }

// ---- messages ----

std::string& EditorMessageLine() {
    static std::string line;
    return line;
}

void ShowEditorMessage(const std::string& text) {
    // The text is passed as an argument, not as the format, so a percent sign in it is printed as
    // it is.
    LogGame("Scene editor: %s", text.c_str());
    EditorMessageLine() = text;
}

/*
 * Keeps off-screen targets by name, each paired with a sprite over its texture. Load and
 * GetOrCreateTarget fill the map through Make, and Release undoes what Make did. ReleaseAll and
 * RecreateAll work on the entries in place, so entry pointers handed out earlier survive a device
 * loss while the target and sprite inside them change.
 */
#include "engine/resources/RenderTargetManager.h"

#include <pugixml.hpp>

#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "xml/XmlFiles.h"

RenderTargetManager::RenderTargetManager() : engine_(CreateEngine(ENGINE_VERSION)) {}

RenderTargetManager::~RenderTargetManager() {
    // Targets must be freed while the engine reference is still held.
    for (auto& [name, entry] : entries_) Release(*entry);
    entries_.clear();
    if (engine_) engine_->Release();
}

// The sprite needs the target's texture, so the target comes first. On failure target is null;
// callers pass an entry that holds nothing yet or was just released.
bool RenderTargetManager::Make(RenderTargetEntry& e, bool flag) {
    if (!engine_) return false;
    e.target = engine_->Target_Create(e.width, e.height, flag, e.screenFormat);
    if (!e.target) return false;
    e.sprite = std::make_unique<Sprite>(engine_->Target_GetTexture(e.target), 0.0f, 0.0f, float(e.width),
                                        float(e.height));
    return true;
}

void RenderTargetManager::Release(RenderTargetEntry& e) {
    if (e.target && engine_) engine_->Target_Free(e.target);
    // Clearing the handle makes a second Release of the same entry do nothing.
    e.target = nullptr;
    e.sprite.reset();
}

bool RenderTargetManager::Load(const char* path) {
    if (!engine_ || !path) return false;
    uint32_t size = 0;
    void* data = engine_->Resource_Load(path, &size);
    if (!data) return false;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data, size);
    if (!parsed) {
        // Read but not parsed: no target is made, and the author is told where the text breaks.
        const XmlTextPosition at =
            XmlOffsetToPosition(std::string_view(static_cast<const char*>(data), size), parsed.offset);
        engine_->System_Log("Render target list %s is not valid XML: %s at line %d, column %d.", path,
                            parsed.description(), at.line, at.column);
        // The buffer is freed only now because the error position is worked out from its text.
        engine_->Resource_Free(data);
        // True means the file was read, even though it made no targets.
        return true;
    }
    // pugixml parsed its own copy, so the document does not depend on this buffer.
    engine_->Resource_Free(data);
    pugi::xml_node root = doc.child("Targets");
    if (!root) {
        engine_->System_Log("Render target list %s has no 'Targets' element.", path);
        return false;
    }
    for (pugi::xml_node item : root.children("Item")) {
        pugi::xml_attribute name = item.attribute("name");
        auto e = std::make_unique<RenderTargetEntry>();
        e->width = item.attribute("Width").as_int();
        e->height = item.attribute("Height").as_int();
        e->screenFormat = item.attribute("Original").as_int() != 0;
        if (!name || e->width == 0 || e->height == 0) continue;
        // The new target is made before the slot is touched, so a failed item leaves an earlier
        // one of the same name in place.
        if (!Make(*e, true)) continue;
        std::unique_ptr<RenderTargetEntry>& slot = entries_[name.value()];
        // A repeated name replaces the earlier entry, whose pointer is then dead.
        if (slot) Release(*slot);
        slot = std::move(e);
    }
    return true;
}

RenderTargetEntry* RenderTargetManager::GetTarget(const char* name) {
    if (!name) return nullptr;
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

RenderTargetEntry* RenderTargetManager::GetOrCreateTarget(const char* name, int width, int height, bool screenFormat) {
    if (!name) return nullptr;
    if (RenderTargetEntry* found = GetTarget(name)) return found;
    auto e = std::make_unique<RenderTargetEntry>();
    e->width = width, e->height = height, e->screenFormat = screenFormat;
    if (!Make(*e, false)) return nullptr;
    RenderTargetEntry* raw = e.get();
    // Stored only once the target exists, so a failed request leaves no entry and can be tried
    // again.
    entries_[name] = std::move(e);
    return raw;
}

RenderTargetEntry* RenderTargetManager::FindByTarget(HTARGET target) {
    if (!target) return nullptr;
    for (auto& [name, e] : entries_)
        if (e->target == target) return e.get();
    return nullptr;
}

void RenderTargetManager::Remove(RenderTargetEntry* entry) {
    // Matches by address, so null or an unknown pointer changes nothing. The entry is destroyed by
    // the erase, and the return avoids stepping an invalid iterator.
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.get() != entry) continue;
        Release(*entry);
        entries_.erase(it);
        return;
    }
}

void RenderTargetManager::ReleaseAll() {
    for (auto& [name, e] : entries_) Release(*e);
}

void RenderTargetManager::RecreateAll() {
    for (auto& [name, e] : entries_) {
        Release(*e);
        // If this fails the entry stays in the map with a null target, so users have to test it.
        Make(*e, true);
    }
}

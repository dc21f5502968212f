// The system's named off-screen render targets (from "RTList.xml" and asked for later by name),
// each with a sprite over its texture; all are made again after the device comes back.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/system/EngineTypes.h"

class Engine;
class Sprite;

struct RenderTargetEntry {
    int width = 0, height = 0;
    HTARGET target = nullptr;        // owned
    std::unique_ptr<Sprite> sprite;  // over the target's texture, (0, 0, width, height)
    bool screenFormat = false;
};

class RenderTargetManager {
public:
    RenderTargetManager();
    ~RenderTargetManager();
    RenderTargetManager(const RenderTargetManager&) = delete;
    RenderTargetManager& operator=(const RenderTargetManager&) = delete;

    // Reads a list file (root "Targets", "Item" elements); false when it cannot be read.
    bool Load(const char* path = "Data/Scripts/System/RenderTargets/RTList.xml");
    RenderTargetEntry* GetTarget(const char* name);
    // An existing entry of the name unchanged (whatever its size), else a new target; null on failure.
    RenderTargetEntry* GetOrCreateTarget(const char* name, int width, int height, bool screenFormat = false);
    RenderTargetEntry* FindByTarget(HTARGET target);
    void Remove(RenderTargetEntry* entry);
    // Frees every target and sprite; the entries stay (device lost, stop).
    void ReleaseAll();
    // Makes every target and sprite again at its stored size (device restored).
    void RecreateAll();
    size_t Size() const { return entries_.size(); }

private:
    bool Make(RenderTargetEntry& entry, bool flag);
    void Release(RenderTargetEntry& entry);
    std::map<std::string, std::unique_ptr<RenderTargetEntry>> entries_;
    Engine* engine_ = nullptr;
};

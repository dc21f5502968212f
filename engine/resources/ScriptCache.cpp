#include "engine/resources/ScriptCache.h"

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/files/DataPath.h"
#include "engine/platform/PathResolver.h"
#include "engine/system/Engine.h"

namespace {

struct KeptScript {
    platform::FileStamp stamp;
    std::weak_ptr<const ScannedScript> script;
};

// By the file's device and inode: every spelling of one file is one entry. Entries whose script no
// manager holds any more are dropped when the map is next changed.
struct ScriptStore {
    std::mutex mutex;
    std::map<std::pair<uint64_t, uint64_t>, KeptScript> scripts;
};

ScriptStore& Store() {
    static ScriptStore store;
    return store;
}

std::shared_ptr<const ScannedScript> Scan(const char* name, const char* data, uint32_t size) {
    const std::string text(data, size);
    auto script = std::make_shared<ScannedScript>();
    script->tokens = ScanScriptTokens(name, text.c_str());
    script->blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    return script;
}

}  // namespace

std::shared_ptr<const ScannedScript> ReadScannedScript(Engine& engine, const char* name) {
    // Only a file on disk that has settled since its last change is kept: a later change of it shows
    // as another stamp. Files served otherwise (from memory, from a pack) are read every time.
    platform::FileStamp stamp;
    const bool onDisk = IsInsideGameFolder(name) && platform::StampFile(name, &stamp);
    const std::pair<uint64_t, uint64_t> key{stamp.device, stamp.inode};
    ScriptStore& store = Store();
    if (onDisk) {
        std::lock_guard<std::mutex> lock(store.mutex);
        auto it = store.scripts.find(key);
        if (it != store.scripts.end() && it->second.stamp.SameFile(stamp))
            if (std::shared_ptr<const ScannedScript> kept = it->second.script.lock()) return kept;
    }
    uint32_t size = 0;
    void* data = engine.Resource_Load(name, &size);
    if (!data) return nullptr;
    std::shared_ptr<const ScannedScript> script = Scan(name, static_cast<const char*>(data), size);
    engine.Resource_Free(data);
    if (onDisk && stamp.settled) {
        std::lock_guard<std::mutex> lock(store.mutex);
        for (auto it = store.scripts.begin(); it != store.scripts.end();)
            it = it->second.script.expired() ? store.scripts.erase(it) : std::next(it);
        store.scripts[key] = {stamp, script};
    }
    return script;
}

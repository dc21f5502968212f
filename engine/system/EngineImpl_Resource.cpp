// Engine_Impl's file family: loading files through the hooks or from disk, packs, the path helper,
// the file search and ini access. The work is done by the file services in engine/files; this
// family keeps the buffers whose pointers the interface hands out (each call overwrites them).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/files/DataPath.h"
#include "engine/files/FileOps.h"
#include "engine/files/IniFile.h"
#include "engine/platform/PathResolver.h"
#include "engine/system/Engine_Impl.h"

class ResourceSystem {
public:
    std::string path;     // the last Resource_MakePath result
    std::string found;    // the last name found by a file or folder search
    std::string iniText;  // the last Ini_GetString result
    FileSearch search;    // one search, shared by the file and folder walks
    std::vector<std::string> packs;  // upper-case pack paths; nothing attaches any
};

namespace {

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

void Engine_Impl::CreateResources() { resources_ = new ResourceSystem(); }

void Engine_Impl::DestroyResources() {
    delete resources_;
    resources_ = nullptr;
}

void Engine_Impl::CloseFileSearch() { resources_->search.Close(); }

void* Engine_Impl::Resource_Load(const char* filename, uint32_t* size) {
    if (loadFileFunc_) return loadFileFunc_(filename, size);
    if (filename && !AdmitDataPath(filename, "File name")) return nullptr;
    // Without the application's hook nothing is loaded; a file that cannot be read is reported.
    std::FILE* file = platform::OpenFile(Resource_MakePath(filename), "rb");
    if (file) {
        std::fclose(file);
    } else {
        std::string text = std::string("Can't load resource: ") + OrEmpty(filename);
        PostError(text.c_str());
    }
    return nullptr;
}

void Engine_Impl::Resource_Free(void* buffer) {
    if (freeFileFunc_) {
        freeFileFunc_(buffer);
        return;
    }
    delete[] static_cast<char*>(buffer);
}

bool Engine_Impl::Resource_AttachPack(const char* filename, const char* password) { return false; }

void Engine_Impl::Resource_RemovePack(const char* filename) {
    std::string path = UpperAscii(Resource_MakePath(filename));
    std::vector<std::string>& packs = resources_->packs;
    packs.erase(std::remove(packs.begin(), packs.end(), path), packs.end());
}

void Engine_Impl::Resource_RemoveAllPacks() { resources_->packs.clear(); }

char* Engine_Impl::Resource_MakePath(const char* filename) {
    resources_->path = MakeResourcePath(appFolder_, filename);
    return resources_->path.data();
}

// Both walks: a pattern starts a new search; null continues the open one.
static char* NextFound(ResourceSystem& rs, const char* pattern_path, bool folders) {
    if (pattern_path) {
        rs.search.Close();
        if (!rs.search.Start(pattern_path)) return nullptr;
    } else if (!rs.search.IsOpen()) {
        return nullptr;
    }
    const char* name = rs.search.Next(folders);
    if (!name) return nullptr;
    rs.found = name;
    return rs.found.data();
}

char* Engine_Impl::Resource_EnumFiles(const char* wildcard) {
    return NextFound(*resources_, wildcard ? Resource_MakePath(wildcard) : nullptr, false);
}

char* Engine_Impl::Resource_EnumFolders(const char* wildcard) {
    return NextFound(*resources_, wildcard ? Resource_MakePath(wildcard) : nullptr, true);
}

void Engine_Impl::Ini_SetInt(const char* section, const char* name, int value) {
    IniFile(config_.iniFile).SetInt(OrEmpty(section), OrEmpty(name), value);
}

int Engine_Impl::Ini_GetInt(const char* section, const char* name, int def_val) {
    return IniFile(config_.iniFile).GetInt(OrEmpty(section), OrEmpty(name), def_val);
}

void Engine_Impl::Ini_SetFloat(const char* section, const char* name, float value) {
    IniFile(config_.iniFile).SetFloat(OrEmpty(section), OrEmpty(name), value);
}

float Engine_Impl::Ini_GetFloat(const char* section, const char* name, float def_val) {
    return IniFile(config_.iniFile).GetFloat(OrEmpty(section), OrEmpty(name), def_val);
}

void Engine_Impl::Ini_SetString(const char* section, const char* name, const char* value) {
    IniFile(config_.iniFile).SetString(OrEmpty(section), OrEmpty(name), OrEmpty(value));
}

char* Engine_Impl::Ini_GetString(const char* section, const char* name, const char* def_val) {
    resources_->iniText = IniFile(config_.iniFile).GetString(OrEmpty(section), OrEmpty(name), OrEmpty(def_val));
    return resources_->iniText.data();
}

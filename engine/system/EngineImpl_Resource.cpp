// Engine_Impl's file family: loading files through the hooks or from disk, packs, the path helper,
// the file search and ini access.
#include "engine/system/Engine_Impl.h"

class ResourceSystem {};

void Engine_Impl::CreateResources() { resources_ = new ResourceSystem(); }
void Engine_Impl::DestroyResources() {
    delete resources_;
    resources_ = nullptr;
}
void Engine_Impl::CloseFileSearch() {}

void* Engine_Impl::Resource_Load(const char* filename, uint32_t* size) { return nullptr; }
void Engine_Impl::Resource_Free(void* buffer) {}
bool Engine_Impl::Resource_AttachPack(const char* filename, const char* password) { return false; }
void Engine_Impl::Resource_RemovePack(const char* filename) {}
void Engine_Impl::Resource_RemoveAllPacks() {}
char* Engine_Impl::Resource_MakePath(const char* filename) { return nullptr; }
char* Engine_Impl::Resource_EnumFiles(const char* wildcard) { return nullptr; }
char* Engine_Impl::Resource_EnumFolders(const char* wildcard) { return nullptr; }
void Engine_Impl::Ini_SetInt(const char* section, const char* name, int value) {}
int Engine_Impl::Ini_GetInt(const char* section, const char* name, int def_val) { return def_val; }
void Engine_Impl::Ini_SetFloat(const char* section, const char* name, float value) {}
float Engine_Impl::Ini_GetFloat(const char* section, const char* name, float def_val) { return def_val; }
void Engine_Impl::Ini_SetString(const char* section, const char* name, const char* value) {}
char* Engine_Impl::Ini_GetString(const char* section, const char* name, const char* def_val) { return nullptr; }

// The virtual file system: the one road by which the program reads a whole file. A load answers a
// new buffer holding the file and one zero byte after it. With pack use on, the ZIP packs of
// "Packs" are asked first; otherwise, and whenever a pack read fails, the plain file is read
// through the case-folding path resolver. Names that would leave the game folder are refused.
#pragma once
#include <cstdint>

#include "engine/files/PackIndex.h"

class IVfs {
public:
    virtual char* LoadFile(const char* name, int32_t* size) = 0;        // leaves the caller's name alone
    virtual char* LoadFileDirect(char* name, int32_t* size) = 0;        // normalises the name in place when packs are asked
    virtual void FreeFile(char** buffer) = 0;                           // frees and nulls the caller's pointer
    virtual void Mount() = 0;                                           // (re)builds the pack index
    virtual char* LoadFromPack(char* name, int32_t* size, bool skip_read) = 0;
    virtual bool IsEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Reserved7(void*) { return false; }
    virtual bool Reserved8(void*) = 0;
    virtual ~IVfs() = default;
};

class CVfs;

// Loads with the fall-back from pack to plain file.
class VfsLoader {
public:
    explicit VfsLoader(CVfs* owner) : owner_(owner) {}
    // Null for a null or refused name, or when neither a pack nor the plain file serves it.
    char* LoadFile(char* name, int32_t* size);

private:
    CVfs* owner_ = nullptr;  // not owned; null reads plain files only
};

class CVfs : public IVfs {
public:
    CVfs();
    ~CVfs() override;
    CVfs(const CVfs&) = delete;
    CVfs& operator=(const CVfs&) = delete;

    char* LoadFile(const char* name, int32_t* size) override;
    char* LoadFileDirect(char* name, int32_t* size) override;
    void FreeFile(char** buffer) override;
    void Mount() override;
    char* LoadFromPack(char* name, int32_t* size, bool skip_read) override;
    bool IsEnabled() override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Reserved8(void*) override { return false; }

    // Where reports go; by default the game log.
    void SetLog(VfsLogFunc log);
    void Report(const std::string& message) const;
    PackIndex& Index() { return index_; }

private:
    VfsLoader* loader_ = nullptr;
    PackIndex index_;
    bool enabled_ = false;  // pack use; off in a new VFS
    VfsLogFunc log_;
};

// A new VFS with pack use off and an empty index; null when it cannot be made.
CVfs* CreateVfs();

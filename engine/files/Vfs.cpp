/*
 * Loads game files from the packs first and from disk second. CVfs holds the index and owns a
 * VfsLoader that points back at it; the loader checks the name, asks LoadFromPack and falls back
 * to LoadWholeFile. CVfs::LoadFile works on a copy of the name, while LoadFileDirect lets the
 * caller's buffer be rewritten in place.
 */
#include "engine/files/Vfs.h"

#include <new>
#include <string>

#include "engine/files/FileOps.h"
#include "engine/files/GameLog.h"

namespace {

void LogToGameLog(const std::string& message) { LogGame("%s", message.c_str()); }

}  // namespace

char* VfsLoader::LoadFile(char* name, int32_t* size) {
    if (!name) return nullptr;
    if (!*name) return nullptr;
    DataPathReport report;
    if (owner_) report = [this](const std::string& line) { owner_->Report(line); };
    if (!AdmitDataPath(name, "File name", report)) return nullptr;
    if (owner_ && owner_->IsEnabled()) {
        int32_t local = 0;
        char* buffer = owner_->LoadFromPack(name, &local, false);
        if (size) *size = local;
        // Null covers a miss, an empty entry and damaged data alike; the plain file is tried for
        // each of them.
        if (buffer) return buffer;
    }
    return LoadWholeFile(name, size);
}

CVfs::CVfs() : loader_(new VfsLoader(this)) { SetLog(LogToGameLog); }

CVfs::~CVfs() { delete loader_; }

void CVfs::SetLog(VfsLogFunc log) {
    log_ = std::move(log);
    index_.SetLog(log_);
}

void CVfs::Report(const std::string& message) const {
    if (log_) log_(message);
}

char* CVfs::LoadFile(const char* name, int32_t* size) {
    if (!name) return nullptr;
    std::string copy = name;  // the caller's name stays as it was
    return loader_->LoadFile(copy.data(), size);
}

char* CVfs::LoadFileDirect(char* name, int32_t* size) { return loader_->LoadFile(name, size); }

void CVfs::FreeFile(char** buffer) {
    if (!buffer) return;
    // Matches the new[] in PackIndex; clearing the pointer makes a second call do nothing.
    delete[] *buffer;
    *buffer = nullptr;
}

void CVfs::Mount() { index_.Build(); }

char* CVfs::LoadFromPack(char* name, int32_t* size, bool skip_read) {
    return index_.ReadEntry(name, size, skip_read);
}

CVfs* CreateVfs() { return new (std::nothrow) CVfs(); }

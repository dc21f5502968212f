// What the drawing layer needs of the engine around it: error reports, the engine's file loading,
// the game log, the program folder and its file walk. The engine fills it in; tests use DefaultGfxHost.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/FileOps.h"

class GfxHost {
public:
    virtual ~GfxHost() = default;
    // The engine's error text and log (PostError).
    virtual void PostError(const char* text) = 0;
    // The engine's file loading (Resource_Load / Resource_Free); null when the file is missing.
    virtual void* LoadFile(const char* name, uint32_t* size) = 0;
    virtual void FreeFile(void* data) = 0;
    // Whether a name given by the game may be opened at all (the game-folder check); a refusal is
    // reported by the host. Asked before any probe or load of a texture file.
    virtual bool AdmitPath(const char*) { return true; }
    // The path on disk that a name given by the game reaches (probes read headers from it).
    virtual std::string ResolvePath(const char* name) { return name; }
    // One line appended to the game log ("LogGame.txt").
    virtual void LogGame(const char* line) = 0;
    // StateLogTextureSize: oversize images are reported in the game log.
    virtual bool LogTextureSize() { return false; }
    // The program folder joined with a file name (Resource_MakePath).
    virtual std::string MakePath(const char* name) { return name; }
    // The engine's file walk of the program folder (Resource_EnumFiles): a pattern starts a walk
    // and answers its first file, null answers the next one; null when none is left.
    virtual const char* EnumFiles(const char* pattern) = 0;
    // A device error the program cannot go on after: the default shows it and exits non-zero.
    virtual void Fatal(const char* text);
    // Called around a device reset (StateGfxLostFunc, StateGfxRestoreFunc).
    virtual void GraphicsLost() {}
    virtual bool GraphicsRestored() { return true; }
};

// Files straight from disk, messages kept in memory: for tests, tools and benchmarks.
class DefaultGfxHost : public GfxHost {
public:
    void PostError(const char* text) override { errors.emplace_back(text); }
    void* LoadFile(const char* name, uint32_t* size) override;
    void FreeFile(void* data) override;
    void LogGame(const char* line) override { gameLog.emplace_back(line); }
    bool LogTextureSize() override { return logTextureSize; }
    std::string MakePath(const char* name) override { return folder.empty() ? name : folder + "/" + name; }
    const char* EnumFiles(const char* pattern) override;

    std::vector<std::string> errors;
    std::vector<std::string> gameLog;
    bool logTextureSize = true;
    std::string folder;  // where MakePath puts files; empty = the working folder
    int loads = 0;       // LoadFile calls, found or not

private:
    FileSearch search_;
};

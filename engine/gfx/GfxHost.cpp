#include "engine/gfx/GfxHost.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

void GfxHost::Fatal(const char* text) {
    PostError(text);
    std::fprintf(stderr, "fatal drawing error: %s\n", text);
    // A message box needs a display; without one the log line and stderr have to do.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text, nullptr);
    std::exit(EXIT_FAILURE);
}

void* DefaultGfxHost::LoadFile(const char* name, uint32_t* size) {
    ++loads;
    FILE* f = std::fopen(name, "rb");
    if (!f) return nullptr;
    std::fseek(f, 0, SEEK_END);
    long len = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (len < 0) {
        std::fclose(f);
        return nullptr;
    }
    // One spare byte so that an empty file still gives a non-null buffer.
    auto* data = static_cast<uint8_t*>(std::malloc(size_t(len) + 1));
    size_t got = data ? std::fread(data, 1, size_t(len), f) : 0;
    std::fclose(f);
    if (!data || got != size_t(len)) {
        std::free(data);
        return nullptr;
    }
    if (size) *size = uint32_t(len);
    return data;
}

void DefaultGfxHost::FreeFile(void* data) { std::free(data); }

const char* DefaultGfxHost::EnumFiles(const char* pattern) {
    if (pattern) {
        search_.Close();
        if (!search_.Start(MakePath(pattern))) return nullptr;
    } else if (!search_.IsOpen()) {
        return nullptr;
    }
    return search_.Next(false);
}

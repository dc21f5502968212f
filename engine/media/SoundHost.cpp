/*
 * Builds the set of hooks that a SoundManager starts with. The hooks ask for the engine and the
 * game parameters at the time of each call, so the set can be made before an engine exists. With
 * no profile the music fades and reductions in SoundManager stand still, and with no playlist its
 * worker is not started.
 */
#include "engine/media/SoundHost.h"

#include <cstdio>

#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "engine/platform/PathResolver.h"
#include "engine/resources/ResourceReport.h"
#include "engine/system/Engine.h"
#include "engine/util/SmallUtils.h"

namespace {
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    // When the file does not open, bytes keeps its old content; an empty file is a success and
    // leaves it empty.
    std::FILE* f = platform::OpenFile(path, "rb");
    if (!f) return false;
    bytes.clear();
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return true;
}
}  // namespace

SoundHost DefaultSoundHost() {
    SoundHost h;
    h.timerDelta = [](int timer) {
        Engine* e = GetCoreEngine();
        return e ? e->Timer_GetDelta(timer) : 0.0f;
    };
    h.windowFocused = [] { return true; };
    h.profileSettings = []() -> const TDefSettings* { return nullptr; };
    h.defaultSettings = []() -> const TDefSettings* { return &GameParams().default_settings; };
    h.pickNextBackMusic = [](std::string&, float&) { return false; };
    h.pauseBetweenSound = [] { return GameParams().pause_between_sound; };
    h.saveCounters = []() -> SoundSaveCounters* { return nullptr; };
    h.loadFile = ReadWholeFile;
    h.fileExistsOnDisk = [](const std::string& path) { return FileExistsOnDisk(path); };
    // The sound list's and the sound files' problems are the data author's: the game log has them too.
    h.log = ReportResourceProblem;
    return h;
}

// The reader of our emitter files (XML): root "emitters", one "emitter" element per emitter with
// "type" children. Every number is bounded, and counts beyond the caps are cut with a log line.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleDef.h"

struct MP_FileLimits {
    static constexpr int kEmitters = 64;
    static constexpr int kTypes = 16;         // per emitter
    static constexpr int kParticles = 20000;  // per type
    static constexpr int kFrames = 64;
    static constexpr int kCurvePoints = 32;
    static constexpr int kCell = 256;
};

using MP_LogFunc = std::function<void(const std::string&)>;

// Reads a whole file held in memory. An empty result means nothing loads: the text does not parse,
// its root is not "emitters", or it has no emitter. `fileName` only names the file in log lines.
std::vector<std::shared_ptr<const MP_EmitterDef>> ReadEmitterFile(const std::string& fileName, const void* data,
                                                                 size_t size, const MP_LogFunc& log);

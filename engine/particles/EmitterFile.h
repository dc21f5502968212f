// The reader of our emitter files (XML). Every number is bounded, and counts beyond the caps are cut
// with a log line. The format:
//
//   <emitters>                       the last emitter of a file is the one a particle name stands for
//     <emitter name="..." duration="seconds, 0 endless" loop="0|1" position_mode="0|1"
//              direction_mode="0|1" direction="degrees, 0 right, 90 down"
//              shape="point|line|rectangle|circle" width="line length, rectangle width, circle radius"
//              height="rectangle height">
//       <type name="..." image="file in Data/Sprites/fx_textures" frames="frames side by side"
//             cell="atlas square side" intense="0|1" life="seconds [max]" rate="per second"
//             speed="pixels per second [max]" angle="degrees added to the direction"
//             spread="degrees" gravity="pixels per second squared" max="live particles">
//         <size keys="t:pixels ..."/> <alpha keys="t:0..255 ..."/> <colour keys="t:RRGGBB ..."/>
//         <spin keys="t:degrees per second ..."/>      t from 0 (birth) to 1 (death)
//         <diagram number="0..6" keys="t:factor ..."/> t over the emitter's duration; numbers as
//                                                     MP_DIAGRAM_* (1 is the emission rate)
//       </type>
//     </emitter>
//   </emitters>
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

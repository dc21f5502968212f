// Feeds arbitrary bytes to the sound decoding road (FFmpeg for samples and streams, libopenmpt
// for tracker music), as the engine does with any sound file of the game's data.
#include <cstddef>
#include <cstdint>

extern "C" {
#include <libavutil/log.h>
}

#include "engine/sound/AudioDecoder.h"
#include "engine/sound/TrackerModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    PcmData pcm;
    DecodeAudio(data, size, pcm);
    if (auto module = TrackerModule::Load(data, size)) {
        float buffer[512 * 2];
        module->Render(44100, buffer, 512);
        int order = 0, row = 0;
        module->Position(&order, &row);
        module->SetPosition(order + 1, row);
    }
    return 0;
}

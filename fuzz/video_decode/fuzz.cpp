// Feeds arbitrary bytes to the video road as the engine plays a video file of the game's data:
// opened from memory (as main stream and as its alpha companion), played on a loop for a bounded
// number of steps, seeked, rewound and played again; every due picture converted.
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/log.h>
}

#include "engine/video/VideoDecoder.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(video_decode) {
    static bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    VideoDecoder decoder;
    if (!decoder.OpenSources(std::make_unique<VideoMemorySource>(data, size),
                             std::make_unique<VideoMemorySource>(data, size)))
        return 0;
    decoder.opened = true;
    decoder.SetLoop(true);
    for (int i = 0; i < 8; ++i) decoder.Advance(0.04f, 0);
    decoder.GetFrame();
    decoder.SeekTo(0.3f);
    decoder.Advance(0.0f, 0);
    decoder.GetFrame();
    decoder.Rewind();
    decoder.SetLoop(false);
    for (int i = 0; i < 8 && !decoder.ended; ++i) decoder.Advance(0.5f, 0);
    decoder.GetFrame();
    return 0;
}

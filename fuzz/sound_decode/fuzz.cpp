// Feeds arbitrary bytes to the sound decoding roads, as the engine does with any sound file of the
// game's data: a sample decoded whole (cut short here), a stream decoded while the mixer pulls it
// (a loop and a seek, a bounded amount of sound pulled), and tracker music through libopenmpt.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "engine/sound/AudioDecoder.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/StreamSource.h"
#include "engine/sound/TrackerModule.h"
#include "fuzz/FuzzTarget.h"

namespace {

void PullStream(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    auto decoder = std::make_unique<AudioDecoder>();
    if (!decoder->Open(bytes->data(), bytes->size())) return;
    StreamFormat format{decoder->Rate(), decoder->Channels(), decoder->LengthFrames()};
    Mixer mixer(22050);
    mixer.AddStreamVoice(2, VoiceKind::Stream, std::make_shared<StreamSource>(bytes, format, std::move(decoder)));
    mixer.SetLoop(2, true);
    mixer.Play(2, true);
    float out[512 * 2];
    for (int i = 0; i < 4; ++i) mixer.MixFloat(out, 512);
    mixer.SetLoop(2, false);
    mixer.SetPosition(2, mixer.Length(2) * 0.5);
    for (int i = 0; i < 4; ++i) mixer.MixFloat(out, 512);
    mixer.Position(2);
}

}  // namespace

CORVANE_FUZZ_TARGET(sound_decode) {
    static bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    PcmData pcm;
    DecodeAudio(data, size, pcm, nullptr, 2.0);
    PullStream(data, size);
    if (auto module = TrackerModule::Load(data, size)) {
        float buffer[512 * 2];
        module->Render(44100, buffer, 512);
        int order = 0, row = 0;
        module->Position(&order, &row);
        module->SetPosition(order + 1, row);
    }
    return 0;
}

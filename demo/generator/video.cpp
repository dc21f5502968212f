// The demo's video clip: two seconds at 10 frames per second, every frame one solid colour of a
// fixed list, encoded without loss (FFV1 in Matroska, bit-exact, so the bytes repeat), and its
// "_alpha" companion whose blue channel makes the clip's corners transparent.
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "DemoStep.h"

namespace {

// Clip and companion share this size, rate and frame count, so frame i of one lines up with frame
// i of the other. 20 frames at 10 per second give the two seconds.
constexpr int kDemoClipWidth = 64;
constexpr int kDemoClipHeight = 48;
constexpr int kDemoClipRate = 10;
constexpr int kDemoClipFrames = 20;
constexpr int kDemoClipCorner = 12;  // transparent corner squares, in pixels

// Frame i: a walk through bright and dark colours whose channels all differ from frame to frame.
uint32_t DemoClipColour(int i) {
    // Ten entries cover one second, and the modulo below reuses them for the next. The index i
    // must not be negative.
    static const uint32_t colours[10] = {0xFFE04040, 0xFF40E040, 0xFF4040E0, 0xFFE0E040, 0xFF40E0E0,
                                         0xFFE040E0, 0xFF808080, 0xFF203040, 0xFFC0A070, 0xFFF0F0F0};
    uint32_t c = colours[i % 10];
    // Clearing each channel's lowest bit before the shift keeps it from sliding into the channel
    // below. Frame 10 takes colour 0, 0xFFE04040, and becomes 0xFF702020, with the top byte kept.
    return i < 10 ? c : (c & 0xFF000000) | ((c & 0x00FEFEFE) >> 1);  // the second second is darker
}

// Hands one frame to the encoder and writes out every packet it has ready. A null frame starts the
// flush, after which the encoder gives up what it still holds.
bool DemoClipSend(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, const AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = packet != nullptr;
    while (ok) {
        int r = avcodec_receive_packet(codec, packet);
        // Neither code is a failure: the encoder wants another frame, or the flush is complete.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) break;
        ok = r >= 0;
        if (!ok) break;
        // The muxer may have replaced the stream's time base while writing the header. With a base
        // of 1/1000, frame 3 at 1/10 would become 300.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // This call takes over the packet's data and leaves the packet blank, so the loop can
        // reuse it.
        ok = av_interleaved_write_frame(format, packet) >= 0;
    }
    av_packet_free(&packet);
    return ok;
}

// Encodes frames of ARGB pixels (the alpha is not stored) into a Matroska file's bytes.
std::vector<uint8_t> DemoClipEncode(const std::vector<std::vector<uint32_t>>& frames) {
    std::vector<uint8_t> out;
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "matroska", nullptr) < 0) return out;
    format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_FFV1);
    AVCodecContext* codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVFrame* frame = av_frame_alloc();
    bool ok = codec && stream && frame && avio_open_dyn_buf(&format->pb) >= 0;
    if (ok) {
        codec->width = kDemoClipWidth;
        codec->height = kDemoClipHeight;
        codec->pix_fmt = AV_PIX_FMT_0RGB32;
        codec->time_base = AVRational{1, kDemoClipRate};
        codec->framerate = AVRational{kDemoClipRate, 1};
        codec->gop_size = 1;
        codec->thread_count = 1;
        codec->flags |= AV_CODEC_FLAG_BITEXACT;
        // The parameters are copied after opening because the encoder fills in its extra data
        // there, and the header needs it.
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    }
    if (ok) {
        stream->time_base = codec->time_base;
        ok = avformat_write_header(format, nullptr) >= 0;
    }
    for (size_t i = 0; ok && i < frames.size(); ++i) {
        // The unref at the end of each pass resets these fields, so they are set again for every
        // frame.
        frame->format = AV_PIX_FMT_0RGB32;
        frame->width = kDemoClipWidth;
        frame->height = kDemoClipHeight;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        // Rows are copied one at a time because the frame's line size may include padding.
        for (int y = 0; ok && y < kDemoClipHeight; ++y)
            std::memcpy(frame->data[0] + y * frame->linesize[0], frames[i].data() + size_t(y) * kDemoClipWidth,
                        size_t(kDemoClipWidth) * 4);
        frame->pts = static_cast<int64_t>(i);
        ok = ok && DemoClipSend(codec, format, stream, frame);
        av_frame_unref(frame);
    }
    // The encoder must be drained before the trailer closes the file.
    ok = ok && DemoClipSend(codec, format, stream, nullptr) && av_write_trailer(format) >= 0;
    // The memory buffer is closed even after a failure, since its bytes must be freed here.
    if (format->pb) {
        uint8_t* bytes = nullptr;
        int size = avio_close_dyn_buf(format->pb, &bytes);
        format->pb = nullptr;
        if (ok && size > 0) out.assign(bytes, bytes + size);
        av_free(bytes);
    }
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_free_context(format);
    return out;
}

// True where x is 0 to 11 or 52 to 63 and y is 0 to 11 or 36 to 47.
bool DemoClipCorner(int x, int y) {
    bool left = x < kDemoClipCorner, right = x >= kDemoClipWidth - kDemoClipCorner;
    bool top = y < kDemoClipCorner, bottom = y >= kDemoClipHeight - kDemoClipCorner;
    return (left || right) && (top || bottom);
}

}  // namespace

DEMO_STEP(video) {
    const size_t pixels = size_t(kDemoClipWidth) * kDemoClipHeight;
    std::vector<std::vector<uint32_t>> colour, alpha;
    std::vector<uint32_t> mask(pixels);
    for (int y = 0; y < kDemoClipHeight; ++y)
        for (int x = 0; x < kDemoClipWidth; ++x)
            mask[size_t(y) * kDemoClipWidth + x] = DemoClipCorner(x, y) ? 0xFF000000 : 0xFFFFFFFF;
    for (int i = 0; i < kDemoClipFrames; ++i) {
        colour.emplace_back(pixels, DemoClipColour(i));
        alpha.push_back(mask);
    }
    std::vector<uint8_t> clip = DemoClipEncode(colour), companion = DemoClipEncode(alpha);
    // Both encodings are checked before either file is written, so a failed one leaves no new clip
    // without its companion.
    if (clip.empty() || companion.empty()) return false;
    return demo::WriteBytes(root / "Data/Video/demo_clip.mkv", clip.data(), clip.size()) &&
           demo::WriteBytes(root / "Data/Video/demo_clip_alpha.mkv", companion.data(), companion.size());
}

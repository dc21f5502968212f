/*
 * Makes a one-stream Matroska file in memory with libav's FFV1 encoder and can put it on disk.
 * Encode hands each frame to ClipWritePackets, which moves the resulting packets into the muxer,
 * then calls it with a null frame to empty the encoder before the trailer. After a failure one ok
 * flag skips the remaining steps but still lets the clean-up run, and the result is empty.
 */
#include "tests/support/VideoClip.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Sends one frame (or the end, for null) and writes out every packet that comes back.
bool ClipWritePackets(AVCodecContext* codec, AVFormatContext* format, AVStream* stream, const AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = packet != nullptr;
    while (ok) {
        int r = avcodec_receive_packet(codec, packet);
        // EAGAIN asks for the next frame and EOF follows the null one; both end the loop with ok
        // still true.
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) break;
        if (r < 0) ok = false;
        if (!ok) break;
        // Encoder timestamps count frames, while the muxer may set its own unit in
        // avformat_write_header: in milliseconds at 10 fps, frame 3 goes from 3 to 300.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        ok = av_interleaved_write_frame(format, packet) >= 0;
    }
    av_packet_free(&packet);
    return ok;
}

}  // namespace

std::vector<uint8_t> VideoClip::Encode() const {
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
        codec->width = width;
        codec->height = height;
        // Each pixel is a native-endian 32-bit word with an unused top byte, so the ARGB values
        // can be copied unchanged.
        codec->pix_fmt = AV_PIX_FMT_0RGB32;
        codec->time_base = AVRational{rateDen, rateNum};
        codec->framerate = AVRational{rateNum, rateDen};
        codec->gop_size = 1;
        codec->thread_count = 1;
        codec->flags |= AV_CODEC_FLAG_BITEXACT;
        if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(codec, encoder, nullptr) >= 0 && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    }
    if (ok) {
        stream->time_base = codec->time_base;
        stream->avg_frame_rate = codec->framerate;
        ok = avformat_write_header(format, nullptr) >= 0;
    }
    for (size_t i = 0; ok && i < frames.size(); ++i) {
        frame->format = AV_PIX_FMT_0RGB32;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0 && av_frame_make_writable(frame) >= 0;
        // Copied row by row, since padding can make linesize larger than width * 4; frames[i] must
        // hold width * height pixels.
        for (int y = 0; ok && y < height; ++y)
            std::memcpy(frame->data[0] + y * frame->linesize[0], frames[i].data() + static_cast<size_t>(y) * width,
                        static_cast<size_t>(width) * 4);
        frame->pts = static_cast<int64_t>(i);
        ok = ok && ClipWritePackets(codec, format, stream, frame);
        av_frame_unref(frame);
    }
    ok = ok && ClipWritePackets(codec, format, stream, nullptr) && av_write_trailer(format) >= 0;
    if (format && format->pb) {
        uint8_t* bytes = nullptr;
        // Closing hands over the buffer, also after a failure, so it is freed here either way.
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

bool VideoClip::WriteTo(const std::string& path) const {
    std::vector<uint8_t> bytes = Encode();
    if (bytes.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and a failed flush
    // counts too.
    return std::fclose(f) == 0 && ok;
}

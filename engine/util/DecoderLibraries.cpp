/*
 * Finds library functions by name at run time and lets the program call FFmpeg as if it were
 * linked. One macro list is expanded three times, into slot numbers, name strings and forwarding
 * definitions, and the shared order makes a slot number the index of its function. A call such as
 * av_malloc enters its forwarder, which opens the libraries if nobody has yet, fetches the pointer
 * from the set and passes the arguments on. Opening is all or nothing: one missing library or
 * function leaves the whole set unusable.
 */
#include "engine/util/DecoderLibraries.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdint>
#include <type_traits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/files/GameLog.h"
#include "engine/util/FfmpegLog.h"

// ---------------------------------------------------------------- the set of libraries

DecoderLibrarySet::DecoderLibrarySet(std::string what, std::vector<std::string> libraries,
                                     std::vector<const char*> symbols, LogSink log,
                                     std::function<void(DecoderLibrarySet&)> onLoad)
    : what_(std::move(what)),
      libraries_(std::move(libraries)),
      symbols_(std::move(symbols)),
      log_(std::move(log)),
      onLoad_(std::move(onLoad)) {}

// The line is an argument, not the format, so a percent sign in a loader message is printed as it
// stands.
void DecoderLibrarySet::LogToGameLog(const std::string& line) { LogGame("%s", line.c_str()); }

// Simultaneous first callers wait in call_once until Open has returned, so loaded_ can then be
// read without a lock. Open runs onLoad_ while that call is still in progress, so a hook must not
// call Load on its own set: it would wait for itself.
bool DecoderLibrarySet::Load() {
    std::call_once(once_, [this] { Open(); });
    return loaded_;
}

// Opens nothing itself. Going through Load first also orders the calling thread's reads after
// Open's writes to loaded_ and functions_.
void* DecoderLibrarySet::Function(size_t index) const {
    return loaded_ && index < functions_.size() ? functions_[index] : nullptr;
}

// An empty error_ is the signal to go on: a failed dlopen fills it, which skips the whole symbol
// search, and a failed lookup fills it, which ends that search.
void DecoderLibrarySet::Open() {
    std::vector<void*> handles;
    for (const std::string& name : libraries_) {
        // Lazy binding: only the functions the program calls are ever bound. The libraries stay
        // loaded for the program's life.
        void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle) {
            // dlerror describes the latest loader failure and clears it, so it is read once and
            // kept. It may return null, which must not reach the string concatenation.
            const char* why = dlerror();
            error_ = "cannot load " + name + " (" + (why ? why : "unknown reason") + ")";
            break;
        }
        handles.push_back(handle);
    }
    for (size_t i = 0; error_.empty() && i < symbols_.size(); ++i) {
        void* function = nullptr;
        // Handles are tried in library order and the first hit wins: swr_init is not in libavutil,
        // so the search moves on to libswresample and stops there. Searching by handle also keeps
        // dlsym from returning the program's own forwarder of that name, which would then call
        // itself without end.
        for (void* handle : handles)
            if ((function = dlsym(handle, symbols_[i]))) break;
        if (!function) error_ = std::string("no function ") + symbols_[i] + " in its libraries";
        // Pushed in step with symbols_, so functions_[i] belongs to symbols_[i].
        functions_.push_back(function);
    }
    if (!error_.empty()) {
        // Pointers found before the failure go too: if the last of 50 names is missing, the 49
        // good ones are dropped.
        functions_.clear();
        if (log_) log_("The " + what_ + " libraries could not be loaded: " + error_ + "; what needs them is not played");
        return;
    }
    // Set before the hook runs, because Function answers null while loaded_ is false and the hook
    // may need the functions just found.
    loaded_ = true;
    if (onLoad_) onLoad_(*this);
}

namespace {

// What a forwarded function answers when its library could not be loaded: the library's own
// failure answer (null, a negative error code), else 0.
template <typename R>
R UnavailableAnswer(int errorCode) {
    // The branches not taken are discarded at compile time; otherwise the cast from int to a
    // pointer type would not compile. Given a negative errorCode, av_frame_alloc answers null,
    // while av_read_frame returns int and so answers the code.
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (std::is_pointer_v<R>)
        return nullptr;
    else if constexpr (std::is_integral_v<R> && std::is_signed_v<R>)
        return static_cast<R>(errorCode);
    else
        return R{};
}

}  // namespace

// ---------------------------------------------------------------- FFmpeg

// Every FFmpeg function the program calls: return type, name, parameters, arguments.
#define CORVANE_FFMPEG_FUNCTIONS(F)                                                                           \
    F(void*, av_malloc, (size_t size), (size))                                                                \
    F(void*, av_mallocz, (size_t size), (size))                                                               \
    F(void, av_free, (void* ptr), (ptr))                                                                      \
    F(void, av_freep, (void* ptr), (ptr))                                                                     \
    F(int64_t, av_rescale, (int64_t a, int64_t b, int64_t c), (a, b, c))                                      \
    F(int64_t, av_rescale_q, (int64_t a, AVRational bq, AVRational cq), (a, bq, cq))                          \
    F(AVFrame*, av_frame_alloc, (void), ())                                                                   \
    F(void, av_frame_free, (AVFrame * *frame), (frame))                                                       \
    F(void, av_frame_unref, (AVFrame * frame), (frame))                                                       \
    F(void, av_frame_move_ref, (AVFrame * dst, AVFrame * src), (dst, src))                                    \
    F(void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))          \
    F(int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src))           \
    F(void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))                                   \
    F(int, av_image_get_buffer_size, (enum AVPixelFormat format, int width, int height, int align),           \
      (format, width, height, align))                                                                         \
    F(int, av_image_fill_arrays,                                                                              \
      (uint8_t * dst[4], int lines[4], const uint8_t* src, enum AVPixelFormat format, int w, int h, int align), \
      (dst, lines, src, format, w, h, align))                                                                 \
    F(void, av_log_set_callback, (void (*callback)(void*, int, const char*, va_list)), (callback))            \
    F(int, av_log_format_line2,                                                                               \
      (void* ptr, int level, const char* fmt, va_list vl, char* line, int size, int* prefix),                 \
      (ptr, level, fmt, vl, line, size, prefix))                                                              \
    F(AVPacket*, av_packet_alloc, (void), ())                                                                 \
    F(void, av_packet_free, (AVPacket * *packet), (packet))                                                   \
    F(void, av_packet_unref, (AVPacket * packet), (packet))                                                   \
    F(const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id))                                        \
    F(AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))                               \
    F(void, avcodec_free_context, (AVCodecContext * *codec), (codec))                                         \
    F(int, avcodec_parameters_to_context, (AVCodecContext * codec, const AVCodecParameters* par), (codec, par)) \
    F(int, avcodec_open2, (AVCodecContext * ctx, const AVCodec* codec, AVDictionary** options),               \
      (ctx, codec, options))                                                                                  \
    F(int, avcodec_send_packet, (AVCodecContext * ctx, const AVPacket* packet), (ctx, packet))                \
    F(int, avcodec_receive_frame, (AVCodecContext * ctx, AVFrame* frame), (ctx, frame))                       \
    F(void, avcodec_flush_buffers, (AVCodecContext * ctx), (ctx))                                             \
    F(const AVInputFormat*, av_find_input_format, (const char* name), (name))                                 \
    F(AVFormatContext*, avformat_alloc_context, (void), ())                                                   \
    F(int, avformat_open_input, (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt,            \
                                 AVDictionary** options),                                                     \
      (ps, url, fmt, options))                                                                                \
    F(int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options), (ic, options))          \
    F(void, avformat_close_input, (AVFormatContext * *s), (s))                                                \
    F(int, av_find_best_stream, (AVFormatContext * ic, enum AVMediaType type, int wanted, int related,        \
                                 const AVCodec** decoder, int flags),                                         \
      (ic, type, wanted, related, decoder, flags))                                                            \
    F(int, av_read_frame, (AVFormatContext * s, AVPacket* packet), (s, packet))                               \
    F(int, av_seek_frame, (AVFormatContext * s, int stream, int64_t timestamp, int flags),                    \
      (s, stream, timestamp, flags))                                                                          \
    F(AVIOContext*, avio_alloc_context,                                                                       \
      (unsigned char* buffer, int size, int writeFlag, void* opaque, int (*read)(void*, uint8_t*, int),       \
       int (*write)(void*, uint8_t*, int), int64_t (*seek)(void*, int64_t, int)),                             \
      (buffer, size, writeFlag, opaque, read, write, seek))                                                   \
    F(void, avio_context_free, (AVIOContext * *s), (s))                                                       \
    F(int, swr_alloc_set_opts2,                                                                               \
      (struct SwrContext * *ps, AVChannelLayout* outLayout, enum AVSampleFormat outFormat, int outRate,       \
       AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate, int logOffset, void* logContext),   \
      (ps, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext))                 \
    F(int, swr_init, (struct SwrContext * s), (s))                                                            \
    F(int, swr_get_out_samples, (struct SwrContext * s, int samples), (s, samples))                           \
    F(int, swr_convert, (struct SwrContext * s, uint8_t** out, int outCount, const uint8_t** in, int inCount), \
      (s, out, outCount, in, inCount))                                                                        \
    F(void, swr_free, (struct SwrContext * *s), (s))                                                          \
    F(struct SwsContext*, sws_getContext,                                                                     \
      (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat,    \
       int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),                           \
      (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))                     \
    F(struct SwsContext*, sws_getCachedContext,                                                               \
      (struct SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,     \
       enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param), \
      (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))            \
    F(int, sws_scale,                                                                                         \
      (struct SwsContext * c, const uint8_t* const src[], const int srcStride[], int y, int h, uint8_t* const dst[], \
       const int dstStride[]),                                                                                \
      (c, src, srcStride, y, h, dst, dstStride))                                                              \
    F(void, sws_freeContext, (struct SwsContext * c), (c))

namespace {

// Pasting gives av_malloc the enumerator kFfmpeg_av_malloc with value 0, av_mallocz the value 1,
// and so on down the list; kFfmpegSlots, after the last one, is the number of functions.
#define CORVANE_FFMPEG_SLOT(ret, name, params, args) kFfmpeg_##name,
enum FfmpegSlot { CORVANE_FFMPEG_FUNCTIONS(CORVANE_FFMPEG_SLOT) kFfmpegSlots };
#undef CORVANE_FFMPEG_SLOT

// A local static is built by its first caller, so even a forwarder called while another source
// file's globals are initialised finds the set constructed. Building it only stores names; nothing
// is opened until Load.
DecoderLibrarySet& FfmpegLibraries() {
#define CORVANE_FFMPEG_NAME(ret, name, params, args) #name,
    // The version numbers come from the headers compiled in here. FFmpeg may change structures and
    // signatures between major versions, so a library of another major would not match the types
    // these pointers are cast to.
    static DecoderLibrarySet set(
        "video and sound decoder",
        {CORVANE_SONAME("libavutil", LIBAVUTIL_VERSION_MAJOR), CORVANE_SONAME("libswresample", LIBSWRESAMPLE_VERSION_MAJOR),
         CORVANE_SONAME("libswscale", LIBSWSCALE_VERSION_MAJOR), CORVANE_SONAME("libavcodec", LIBAVCODEC_VERSION_MAJOR),
         CORVANE_SONAME("libavformat", LIBAVFORMAT_VERSION_MAJOR)},
        {CORVANE_FFMPEG_FUNCTIONS(CORVANE_FFMPEG_NAME)}, DecoderLibrarySet::LogToGameLog, [](DecoderLibrarySet& loaded) {
            // The library's messages go to the program's log from its first use on.
            auto setCallback = reinterpret_cast<decltype(&::av_log_set_callback)>(
                loaded.Function(kFfmpeg_av_log_set_callback));
            // This goes through the looked-up pointer because plain av_log_set_callback is the
            // forwarder below, which would enter Load again from inside its call_once and never
            // return. No null test is needed, since a missing name fails Open before the hook is
            // reached.
            setCallback(FfmpegLogCallback());
        });
#undef CORVANE_FFMPEG_NAME
    return set;
}

// Load runs on every call and, after the first, only checks the once flag and answers the stored
// result.
void* FfmpegFunction(FfmpegSlot slot) {
    DecoderLibrarySet& set = FfmpegLibraries();
    return set.Load() ? set.Function(slot) : nullptr;
}

}  // namespace

// The first call does the opening, so it can be slow. After true, each forwarder has its function.
bool FfmpegAvailable() { return FfmpegLibraries().Load(); }

// For swr_init this defines a function that casts its slot's pointer to the type the header
// declares and returns function(s). Params and args carry their own parentheses, so their commas
// do not split the macro's arguments. Returning a call is also valid when ret is void. After a
// failed opening the arguments are not touched, so output parameters keep what the caller put
// there.
#define CORVANE_FFMPEG_FORWARD(ret, name, params, args)                                          \
    extern "C" __attribute__((visibility("hidden"))) ret name params {                           \
        auto function = reinterpret_cast<decltype(&::name)>(FfmpegFunction(kFfmpeg_##name));     \
        if (!function) return UnavailableAnswer<ret>(AVERROR(ENOSYS));                            \
        return function args;                                                                    \
    }
// A function added to the list gets its slot, name string and forwarder at once, so the three
// cannot drift apart.
CORVANE_FFMPEG_FUNCTIONS(CORVANE_FFMPEG_FORWARD)
#undef CORVANE_FFMPEG_FORWARD

// The media decoding libraries (FFmpeg's five and libopenmpt), opened when they are first used
// instead of with the program. Together they pull in about a hundred further libraries (every
// codec FFmpeg is built with), whose loading and symbol binding was most of the program's start-up
// CPU, while the first frame decodes no video, no tracker music and, since plain PCM WAV is read
// without them, no sound.
//
// The program links none of them. Every FFmpeg function it calls is defined in
// DecoderLibraries.cpp under the library's own name and signature (hidden inside the program, so
// the libraries' own calls never land there) and forwards to the library's function, found when
// the libraries are first opened; the tracker module calls libopenmpt through a table of its own
// (TrackerModule.cpp). When a family cannot be opened, one log line names the library and the
// reason; its functions then answer as they do on failure (null, a negative error code) and the
// media that need them are not played.
#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Shared libraries opened together at their first use, and the functions found in them.
class DecoderLibrarySet {
public:
    using LogSink = std::function<void(const std::string& line)>;

    // `what` names the family in the log line ("video and sound decoder"); `libraries` are opened
    // in order (file names the dynamic loader finds); `symbols` are looked up in all of them.
    // `onLoad` (when given) runs once the functions are found, before Load answers.
    DecoderLibrarySet(std::string what, std::vector<std::string> libraries, std::vector<const char*> symbols,
                      LogSink log = LogToGameLog, std::function<void(DecoderLibrarySet&)> onLoad = nullptr);
    DecoderLibrarySet(const DecoderLibrarySet&) = delete;
    DecoderLibrarySet& operator=(const DecoderLibrarySet&) = delete;

    // Opens the libraries at the first call, from any thread; every later call answers the first
    // call's result. A failure writes one log line.
    bool Load();
    // The function of `symbols[index]`, after a successful Load; null otherwise.
    void* Function(size_t index) const;
    // Why the libraries could not be opened (empty before Load and after a success).
    const std::string& Error() const { return error_; }

    // The program's game log, where a failure goes unless a set is given another sink.
    static void LogToGameLog(const std::string& line);

private:
    void Open();

    std::string what_;
    std::vector<std::string> libraries_;
    std::vector<const char*> symbols_;
    LogSink log_;
    std::function<void(DecoderLibrarySet&)> onLoad_;
    std::once_flag once_;
    bool loaded_ = false;
    std::vector<void*> functions_;
    std::string error_;
};

// FFmpeg's libraries (avutil, swresample, swscale, avcodec, avformat of the major versions the
// program was built against), opened at the first call; false when they cannot be.
bool FfmpegAvailable();

// The file name of a library's major version, as the dynamic loader finds it ("libavutil.so.57").
#define CORVANE_SONAME_VERSION(major) #major
#define CORVANE_SONAME(base, major) (std::string(base ".so.") + CORVANE_SONAME_VERSION(major))

// One playing stream: a decoder over a sound file held in memory and a small ring of decoded
// frames between it and the mixer, so that a stream of any length costs a few hundred kilobytes.
//
// Three roles share it. The producer (the mixer's background decoder thread, or the mixer itself
// when pulled with no device) calls Fill, which decodes outside every lock the mixer holds. The
// consumer (the mixer, under its own lock) calls Take, which only copies frames and never waits
// on decoding. Control calls (Seek, SetLoop, the queries) come from any thread. The ring's lock is
// held only for copies; Fill's own lock keeps one producer at a time.
//
// Frames are addressed on a timeline: a seek restarts it at the source frame sought, and a loop
// goes on past the end with the source's start again, so the timeline only grows while playing.
// SourceFrame maps a timeline frame back to the file's own position.
//
// Loops: a sound no longer than the ring keeps one decoded copy after its first pass, and at most
// kMaxLoopsAhead loop points are buffered at once, so that even a loop of a few frames costs no
// more than copying. A longer sound loops by opening its data again.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

class AudioDecoder;

struct StreamFormat {
    int rate = 0;               // frames per second
    int channels = 0;           // 1 or 2
    int64_t lengthFrames = -1;  // the container's length; -1 when it does not say
};

class StreamSource {
public:
    static constexpr size_t kRingFrames = 32768;  // about 0.7 s at 44.1 kHz
    static constexpr size_t kFillChunk = 4096;    // frames decoded per step of Fill
    static constexpr int64_t kNoStop = std::numeric_limits<int64_t>::max();
    static constexpr size_t kMaxLoopsAhead = 16;  // loop points buffered at once (short loops)

    // bytes: the whole file, shared by every playback of it. opened: a decoder already opened on
    // bytes (saves opening it again); else the first Fill opens one.
    StreamSource(std::shared_ptr<const std::vector<uint8_t>> bytes, StreamFormat format,
                 std::unique_ptr<AudioDecoder> opened = nullptr);
    ~StreamSource();
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;

    int Rate() const { return format_.rate; }
    int Channels() const { return format_.channels; }
    // Exact once a pass from the start has reached the end, else the container's length; -1 unknown.
    int64_t LengthFrames() const;
    void SetLoop(bool loop);

    // Drops every buffered frame; play goes on from the source frame, which is also the new
    // timeline position.
    void Seek(int64_t frame);
    // The source frame of a timeline frame at or after the oldest one still buffered.
    int64_t SourceFrame(int64_t timelineFrame) const;
    // Whether a loop began again at this timeline frame (there, a stream without loop ends).
    bool IsLoopPoint(int64_t timelineFrame) const;

    // Producer: whether Fill has work (a seek to serve, room in the ring, data left).
    bool Hungry() const;
    // Decodes until the ring is full or the data ends; true when anything changed.
    bool Fill();

    // Consumer: copies the timeline frames [first, first + count) that are buffered into out
    // (Channels() samples per frame) and forgets every frame before first. stopAt is the timeline
    // frame where play must end (the data's end without loop, or the next loop point once the
    // loop was switched off); kNoStop while it goes on.
    struct Window {
        size_t frames = 0;
        int64_t stopAt = kNoStop;
    };
    Window Take(int64_t first, size_t count, int16_t* out);
    size_t Buffered() const;

private:
    struct Segment {
        int64_t timeline = 0;  // first timeline frame of the segment
        int64_t source = 0;    // its source frame
        bool wrapped = false;  // begun by a loop (not by a seek)
    };

    bool OpenDecoder();
    void Push(const int16_t* frames, size_t count);  // caller holds mutex_
    void EndPass(int64_t sourcePosition);            // caller holds mutex_
    void BeginPass(int64_t target, bool wrap);       // a seek or a loop: where reading goes on
    size_t ReadPass(size_t frames);                  // into chunk_, from the decoder or the copy
    int64_t WriteAt() const { return ringStart_ + static_cast<int64_t>(count_); }

    const std::shared_ptr<const std::vector<uint8_t>> bytes_;
    const StreamFormat format_;

    // Producer state, under fillMutex_.
    std::mutex fillMutex_;
    std::unique_ptr<AudioDecoder> decoder_;
    std::vector<int16_t> chunk_;
    bool passFromStart_ = true;  // the decoder's pass began at source frame 0
    bool wrapPass_ = false;      // the decoder's pass began with a loop
    size_t passFrames_ = 0;      // frames pushed in this pass
    // A sound no longer than the ring keeps one decoded copy, so that its loops cost no decoding.
    std::vector<int16_t> cache_;
    size_t cacheFrames_ = 0;
    size_t cachePos_ = 0;
    bool cacheBuilding_ = true;  // the first pass starts at frame 0
    bool cacheComplete_ = false;
    bool fromCache_ = false;

    // Ring and timeline, under mutex_.
    mutable std::mutex mutex_;
    std::vector<int16_t> ring_;
    size_t head_ = 0;   // ring index of the oldest buffered frame
    size_t count_ = 0;  // buffered frames
    int64_t ringStart_ = 0;
    uint64_t generation_ = 0;  // counts seeks, so that frames decoded before one are dropped
    int64_t seekTo_ = 0;       // pending seek (source frame), -1 none; the first Fill starts at 0
    int64_t endAt_ = -1;       // timeline frame where the data ended, -1 while it goes on
    bool final_ = false;       // endAt_ holds even with loop (the data failed)
    int64_t exactLength_ = -1;
    std::vector<Segment> segments_;
    std::atomic<bool> loop_{false};
};

/*
 * Decodes a sound pass by pass and hands the frames over through a ring. Each step of Fill reads
 * the pending state under mutex_, decodes into chunk_ without it, then locks again to publish;
 * generation_ tells it whether a Seek came between. Take consumes at the other end and moves the
 * ring's start forward. segments_ records where each seek or loop landed, which ties the timeline
 * to the source. Fill takes fillMutex_ before mutex_, and that order must stay.
 */
#include "engine/sound/StreamSource.h"

#include <algorithm>
#include <cstring>

#include "engine/sound/AudioDecoder.h"

StreamSource::StreamSource(std::shared_ptr<const std::vector<uint8_t>> bytes, StreamFormat format,
                           std::unique_ptr<AudioDecoder> opened)
    : bytes_(std::move(bytes)), format_(format), decoder_(std::move(opened)) {
    const size_t channels = static_cast<size_t>(std::max(1, format_.channels));
    ring_.resize(kRingFrames * channels);
    chunk_.resize(kFillChunk * channels);
    // The list holds at least one segment from here on: Seek replaces it with one and Take keeps
    // the last, so SourceFrame can use front() unchecked.
    segments_.push_back({0, 0, false});
}

StreamSource::~StreamSource() = default;

int64_t StreamSource::LengthFrames() const {
    std::lock_guard lock(mutex_);
    return exactLength_ >= 0 ? exactLength_ : format_.lengthFrames;
}

void StreamSource::SetLoop(bool loop) { loop_.store(loop); }

// Only notes the request and empties the ring; the decoder itself is moved by the next Fill, so
// the caller does not wait for decoding.
void StreamSource::Seek(int64_t frame) {
    std::lock_guard lock(mutex_);
    frame = std::max<int64_t>(0, frame);
    ++generation_;
    seekTo_ = frame;
    head_ = count_ = 0;
    ringStart_ = frame;
    endAt_ = -1;
    final_ = false;
    segments_.assign(1, Segment{frame, frame, false});
}

int64_t StreamSource::SourceFrame(int64_t timelineFrame) const {
    std::lock_guard lock(mutex_);
    // Segments lie in timeline order and the last one starting at or before the frame wins. With
    // segments at 0 and 1000, both from source 0, frame 1250 gives source frame 250.
    const Segment* at = &segments_.front();
    for (const Segment& s : segments_)
        if (s.timeline <= timelineFrame) at = &s;
    return at->source + std::max<int64_t>(0, timelineFrame - at->timeline);
}

bool StreamSource::IsLoopPoint(int64_t timelineFrame) const {
    std::lock_guard lock(mutex_);
    for (const Segment& s : segments_)
        if (s.wrapped && s.timeline == timelineFrame) return true;
    return false;
}

bool StreamSource::Hungry() const {
    std::lock_guard lock(mutex_);
    if (seekTo_ >= 0) return true;
    if (endAt_ >= 0 && (final_ || !loop_.load())) return false;
    return kRingFrames - count_ >= kFillChunk;
}

size_t StreamSource::Buffered() const {
    std::lock_guard lock(mutex_);
    return count_;
}

bool StreamSource::OpenDecoder() {
    if (decoder_) return true;
    if (!bytes_ || bytes_->empty()) return false;
    auto decoder = std::make_unique<AudioDecoder>();
    if (!decoder->Open(bytes_->data(), bytes_->size())) return false;
    // The ring and chunk_ were sized from format_, so a decoder with another channel count would
    // not fit them.
    if (decoder->Rate() != format_.rate || decoder->Channels() != format_.channels) return false;
    decoder_ = std::move(decoder);
    return true;
}

void StreamSource::Push(const int16_t* frames, size_t count) {
    const size_t channels = static_cast<size_t>(format_.channels);
    // The copy may wrap: with head_ 30000 and count_ 2000 the tail is 32000, so of 4096 frames 768
    // go to the end of the ring and 3328 to its front. The caller must have made sure there is
    // room.
    size_t tail = (head_ + count_) % kRingFrames;
    size_t first = std::min(count, kRingFrames - tail);
    std::memcpy(ring_.data() + tail * channels, frames, first * channels * sizeof(int16_t));
    std::memcpy(ring_.data(), frames + first * channels, (count - first) * channels * sizeof(int16_t));
    count_ += count;
}

void StreamSource::EndPass(int64_t sourcePosition) {
    endAt_ = WriteAt();
    if (passFromStart_ && passFrames_ > 0) exactLength_ = sourcePosition;
    if (wrapPass_ && passFrames_ == 0) final_ = true;  // a loop that gives nothing would spin
}

void StreamSource::BeginPass(int64_t target, bool wrap) {
    passFromStart_ = target == 0;
    wrapPass_ = wrap;
    passFrames_ = 0;
    // A target equal to the copy's length is accepted: ReadPass then gives 0 frames and the pass
    // ends at once.
    if (cacheComplete_ && target <= static_cast<int64_t>(cacheFrames_)) {
        fromCache_ = true;  // a short sound plays on from its decoded copy
        cachePos_ = static_cast<size_t>(target);
        return;
    }
    fromCache_ = false;
    if (decoder_->PositionFrames() != target || wrap) decoder_->Seek(target);
    // Only a pass from frame 0 may build the copy, because an index into it is used as a source
    // frame. Resetting the count makes a half-built copy start over.
    cacheBuilding_ = !cacheComplete_ && passFromStart_;
    if (cacheBuilding_) cacheFrames_ = 0;
}

size_t StreamSource::ReadPass(size_t frames) {
    const size_t channels = static_cast<size_t>(format_.channels);
    if (fromCache_) {
        // At the end of the copy n is 0, which Fill takes as the end of the pass, just like an
        // empty read from the decoder.
        size_t n = std::min(frames, cacheFrames_ - cachePos_);
        std::memcpy(chunk_.data(), cache_.data() + cachePos_ * channels, n * channels * sizeof(int16_t));
        cachePos_ += n;
        return n;
    }
    size_t got = decoder_->Read(chunk_.data(), frames);
    if (!cacheBuilding_) return got;
    // Eight full chunks make exactly 32768 frames and are still kept; one frame more gives the
    // copy up and frees its memory.
    if (cacheFrames_ + got > kRingFrames) {  // too long to keep: it loops by decoding again
        cacheBuilding_ = false;
        std::vector<int16_t>().swap(cache_);
        return got;
    }
    cache_.resize((cacheFrames_ + got) * channels);
    std::memcpy(cache_.data() + cacheFrames_ * channels, chunk_.data(), got * channels * sizeof(int16_t));
    cacheFrames_ += got;
    if (got == 0) {  // a whole pass from the start is kept
        cacheBuilding_ = false;
        cacheComplete_ = cacheFrames_ > 0;
    }
    return got;
}

bool StreamSource::Fill() {
    std::lock_guard fill(fillMutex_);
    bool changed = false;
    for (;;) {
        int64_t seekTo = -1;
        uint64_t generation = 0;
        bool wrap = false;
        {
            std::lock_guard lock(mutex_);
            // A stream that failed stays ended until a Seek, which clears final_.
            if (final_ && seekTo_ < 0) return changed;
            seekTo = seekTo_;
            seekTo_ = -1;
            generation = generation_;
            // Room only grows until the push below (the consumer takes, a seek empties).
            const size_t room = kRingFrames - count_;
            // A pending seek needs no room test, since Seek emptied the ring and nothing is pushed
            // until the request has been taken here.
            if (seekTo < 0) {
                if (endAt_ >= 0) {
                    // The segment limit keeps tiny loops cheap: a loop of 100 frames buffers at
                    // most 16 passes, 1600 frames, instead of filling the ring with hundreds of
                    // segments.
                    if (!loop_.load() || room < kFillChunk || segments_.size() >= kMaxLoopsAhead) return changed;
                    wrap = true;  // the data ended; the loop goes on from the start
                } else if (room < kFillChunk) {
                    return changed;
                }
            }
        }
        changed = true;
        if (!OpenDecoder()) {
            std::lock_guard lock(mutex_);
            // A failure is recorded only if no seek came meanwhile; otherwise the end would be set
            // on the new timeline.
            if (generation == generation_) {
                endAt_ = WriteAt();
                final_ = true;
            }
            return changed;
        }
        if (seekTo >= 0 || wrap) {
            BeginPass(wrap ? 0 : seekTo, wrap);
            if (wrap) {
                std::lock_guard lock(mutex_);
                if (generation != generation_) continue;  // a seek came meanwhile
                // The new segment and the cleared end are published under one lock, so Take sees
                // either ended data or a running loop, not a mix.
                segments_.push_back({WriteAt(), 0, true});
                endAt_ = -1;
            }
        }
        size_t got = ReadPass(kFillChunk);
        std::lock_guard lock(mutex_);
        if (generation != generation_) continue;  // a seek came meanwhile: this is dropped
        if (got == 0) {
            EndPass(fromCache_ ? static_cast<int64_t>(cachePos_) : decoder_->PositionFrames());
            continue;  // a loop goes on at the top
        }
        Push(chunk_.data(), got);
        passFrames_ += got;
    }
}

StreamSource::Window StreamSource::Take(int64_t first, size_t count, int16_t* out) {
    std::lock_guard lock(mutex_);
    Window w;
    if (first > ringStart_) {
        // If first lies beyond the buffered frames, everything is dropped and ringStart_ stops at
        // the write position, so no frames are copied. Later calls drop the rest as it gets
        // decoded.
        size_t drop = static_cast<size_t>(std::min<int64_t>(first - ringStart_, static_cast<int64_t>(count_)));
        head_ = (head_ + drop) % kRingFrames;
        count_ -= drop;
        ringStart_ += static_cast<int64_t>(drop);
        while (segments_.size() > 1 && segments_[1].timeline <= ringStart_) segments_.erase(segments_.begin());
    }
    if (first >= ringStart_ && first - ringStart_ < static_cast<int64_t>(count_)) {
        const size_t channels = static_cast<size_t>(format_.channels);
        size_t offset = static_cast<size_t>(first - ringStart_);
        w.frames = std::min(count, count_ - offset);
        size_t start = (head_ + offset) % kRingFrames;
        size_t part = std::min(w.frames, kRingFrames - start);
        std::memcpy(out, ring_.data() + start * channels, part * channels * sizeof(int16_t));
        std::memcpy(out + part * channels, ring_.data(), (w.frames - part) * channels * sizeof(int16_t));
    }
    const bool loop = loop_.load();
    if (endAt_ >= 0 && (final_ || !loop)) w.stopAt = endAt_;
    if (!loop) {
        // With loop points at 1000 and 2000 and first at 1200, switching the loop off gives stopAt
        // 2000. Frames past that point may already be in out, as w.frames is not shortened, so the
        // caller has to honour stopAt.
        for (const Segment& s : segments_) {
            if (s.wrapped && s.timeline >= first) {
                w.stopAt = std::min(w.stopAt, s.timeline);
                break;
            }
        }
    }
    return w;
}

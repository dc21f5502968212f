// Where a video's bytes come from: an open file of the game folder or a buffer in memory. The
// decoder reads through one of these (wrapped in the decoding library's I/O context), so a data
// name never reaches the library as a path or a protocol string.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class VideoSource {
public:
    virtual ~VideoSource() = default;
    // Up to `size` bytes into `buffer`; the count read, 0 at the end, below 0 on an error.
    virtual int Read(uint8_t* buffer, int size) = 0;
    // Moves to `offset` from SEEK_SET/SEEK_CUR/SEEK_END; the new position or -1.
    virtual int64_t Seek(int64_t offset, int whence) = 0;
    virtual int64_t Size() = 0;
};

// Reads a file opened by the caller; owns and closes it.
class VideoFileSource final : public VideoSource {
public:
    explicit VideoFileSource(std::FILE* file);
    ~VideoFileSource() override;
    VideoFileSource(const VideoFileSource&) = delete;
    VideoFileSource& operator=(const VideoFileSource&) = delete;
    int Read(uint8_t* buffer, int size) override;
    int64_t Seek(int64_t offset, int whence) override;
    int64_t Size() override;

private:
    std::FILE* file_ = nullptr;
};

// Reads a copy of a buffer.
class VideoMemorySource final : public VideoSource {
public:
    VideoMemorySource(const uint8_t* data, size_t size) : bytes_(data, data + size) {}
    int Read(uint8_t* buffer, int size) override;
    int64_t Seek(int64_t offset, int whence) override;
    int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

// Opens a video file named by game data: the name passes the game-folder gate and is found
// through the case-folding resolver. Null when it is refused or cannot be opened.
std::unique_ptr<VideoSource> OpenVideoFile(const std::string& name);
// Whether the companion file of a video exists (same gate and resolver, nothing is logged).
bool VideoFileExists(const std::string& name);

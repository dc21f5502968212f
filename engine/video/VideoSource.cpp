/*
 * Gives the video decoder its bytes, from a stdio file or from a copied buffer, behind one read
 * and seek interface. OpenVideoFile checks the name, resolves it and hands the open file to a
 * source that closes it when destroyed. Each source keeps one read position, which Read advances
 * and Seek moves.
 */
#include "engine/video/VideoSource.h"

#include <algorithm>
#include <cstring>

#include "engine/files/DataPath.h"
#include "engine/platform/PathResolver.h"

VideoFileSource::VideoFileSource(std::FILE* file) : file_(file) {}

VideoFileSource::~VideoFileSource() {
    if (file_) std::fclose(file_);
}

int VideoFileSource::Read(uint8_t* buffer, int size) {
    if (size <= 0) return 0;
    size_t n = std::fread(buffer, 1, static_cast<size_t>(size), file_);
    // fread gives 0 both at the end and on failure, and ferror tells them apart. Bytes read before
    // a failure are still delivered.
    if (n == 0 && std::ferror(file_)) return -1;
    return static_cast<int>(n);
}

int64_t VideoFileSource::Seek(int64_t offset, int whence) {
    if (fseeko(file_, static_cast<off_t>(offset), whence) != 0) return -1;
    return static_cast<int64_t>(ftello(file_));
}

int64_t VideoFileSource::Size() {
    off_t here = ftello(file_);
    if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) return -1;
    off_t end = ftello(file_);
    // Puts the read position back, so asking for the size does not disturb the next Read.
    fseeko(file_, here, SEEK_SET);
    return static_cast<int64_t>(end);
}

int VideoMemorySource::Read(uint8_t* buffer, int size) {
    if (size <= 0 || pos_ >= bytes_.size()) return 0;
    size_t n = std::min(static_cast<size_t>(size), bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return static_cast<int>(n);
}

int64_t VideoMemorySource::Seek(int64_t offset, int whence) {
    const auto size = static_cast<int64_t>(bytes_.size());
    int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<int64_t>(pos_);
    else if (whence == SEEK_END) base = size;
    else if (whence != SEEK_SET) return -1;
    // Bounding the offset first keeps base + offset from overflowing. With 100 bytes and position
    // 40, SEEK_CUR by 70 passes here, but its target 110 is refused below and the position stays
    // 40.
    if (offset > size || offset < -size) return -1;
    int64_t target = base + offset;
    if (target < 0 || target > size) return -1;
    pos_ = static_cast<size_t>(target);
    return target;
}

std::unique_ptr<VideoSource> OpenVideoFile(const std::string& name) {
    if (name.empty() || !AdmitDataPath(name, "Video")) return nullptr;
    std::FILE* file = platform::OpenFile(platform::GetPathResolver().Resolve(name), "rb");
    if (!file) return nullptr;
    return std::make_unique<VideoFileSource>(file);
}

bool VideoFileExists(const std::string& name) {
    if (name.empty() || !IsInsideGameFolder(name)) return false;
    std::FILE* file = platform::OpenFile(platform::GetPathResolver().Resolve(name), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

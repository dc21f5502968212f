#include "player/ActionsFile.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"

namespace {
constexpr size_t kActionsChunkHeader = 8;
// A file read for its torn end is at most this large; a larger one is past the limit and is moved
// aside before the next chunk anyway.
constexpr size_t kActionsReadMax = 2 * kActionsFileLimit;

void AppendActionsU32(std::string& out, uint32_t v) {
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(b, 4);
}

uint32_t ActionsU32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// The size each actions file had after this run's last append to it, with its change time: a file
// still so needs no second look for a torn end.
struct ActionsFileSeen {
    uintmax_t size = 0;
    int64_t changed = 0;
};
std::map<std::string, ActionsFileSeen>& ActionsFilesSeen() {
    static std::map<std::string, ActionsFileSeen> seen;
    return seen;
}

bool ActionsFileLooked(const std::string& path, ActionsFileSeen* now) {
    struct stat info {};
    if (GetFileOperations().lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    now->size = static_cast<uintmax_t>(info.st_size);
    now->changed = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return true;
}

// A torn chunk at the end of the file is cut off, with a line; the whole chunks before it stay.
void CutTornActionsEnd(const std::string& path) {
    ActionsFileSeen now;
    if (!ActionsFileLooked(path, &now) || now.size > kActionsReadMax) return;
    auto seen = ActionsFilesSeen().find(path);
    if (seen != ActionsFilesSeen().end() && seen->second.size == now.size && seen->second.changed == now.changed)
        return;
    std::string bytes;
    if (!ReadFileWhole(path, bytes, kActionsReadMax)) return;
    const size_t whole = WholeActionsChunksLength(bytes);
    if (whole == bytes.size()) return;
    LogGame("File %s: its last %zu bytes are a torn chunk; they are cut off, the %zu bytes of whole chunks before "
            "them stay",
            path.c_str(), bytes.size() - whole, whole);
    WriteFileAtomic(path, std::string_view(bytes).substr(0, whole));
}
}  // namespace

size_t WholeActionsChunksLength(std::string_view bytes) {
    size_t at = 0;
    while (bytes.size() - at >= kActionsChunkHeader) {
        const uint32_t packed = ActionsU32(bytes, at);
        if (packed > bytes.size() - at - kActionsChunkHeader) break;
        at += kActionsChunkHeader + packed;
    }
    return at;
}

std::string MakeActionsChunk(std::string_view trace) {
    uLongf size = compressBound(static_cast<uLong>(trace.size()));
    std::vector<Bytef> packed(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(trace.data()), trace.size(),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    std::string chunk;
    AppendActionsU32(chunk, static_cast<uint32_t>(size));
    AppendActionsU32(chunk, static_cast<uint32_t>(trace.size()));
    chunk.append(reinterpret_cast<const char*>(packed.data()), size);
    return chunk;
}

bool AppendActionsChunk(const std::string& actionsPath, std::string_view trace) {
    std::string chunk = MakeActionsChunk(trace);
    if (chunk.empty()) {
        LogGame("File %s: compressing the trace failed", actionsPath.c_str());
        return false;
    }
    CutTornActionsEnd(actionsPath);
    std::error_code ec;
    auto size = std::filesystem::file_size(actionsPath, ec);
    if (!ec && size > kActionsFileLimit) {
        std::string older = actionsPath + ".1";
        if (GetFileOperations().rename(actionsPath.c_str(), older.c_str()) != 0)
            LogGame("File %s: moving it aside failed: %s", actionsPath.c_str(), std::strerror(errno));
    }
    const bool appended = AppendFileSynced(actionsPath, chunk);
    ActionsFileSeen now;
    if (appended && ActionsFileLooked(actionsPath, &now)) ActionsFilesSeen()[actionsPath] = now;
    return appended;
}

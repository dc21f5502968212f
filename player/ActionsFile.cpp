#include "player/ActionsFile.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"

namespace {
void AppendActionsU32(std::string& out, uint32_t v) {
    char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(b, 4);
}
}  // namespace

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
    std::error_code ec;
    auto size = std::filesystem::file_size(actionsPath, ec);
    if (!ec && size > kActionsFileLimit) {
        std::string older = actionsPath + ".1";
        if (GetFileOperations().rename(actionsPath.c_str(), older.c_str()) != 0)
            LogGame("File %s: moving it aside failed: %s", actionsPath.c_str(), std::strerror(errno));
    }
    return AppendFileSynced(actionsPath, chunk);
}

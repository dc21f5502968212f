// The actions file beside a saved game: every save whose trace text is not empty appends one chunk
// (u32 compressed size, u32 text size, the text as a zlib stream). Nothing reads it back; past a
// size limit the file is moved aside to "{name}.actions.1" before the next chunk. An append cut
// short (the program killed while it wrote) leaves a torn chunk at the end: the first append of a
// run finds it and cuts it off, so the chunks after it stay readable.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kActionsFileLimit = 4u << 20;

// The chunk for a trace text; empty when the text cannot be compressed.
std::string MakeActionsChunk(std::string_view trace);
// Appends the trace's chunk to the actions file; false (with a log line) when it failed.
bool AppendActionsChunk(const std::string& actionsPath, std::string_view trace);
// The length of the longest start of `bytes` made of whole chunks, each of its header and the
// compressed size the header gives.
size_t WholeActionsChunksLength(std::string_view bytes);

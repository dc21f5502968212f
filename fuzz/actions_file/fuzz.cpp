// Arbitrary bytes as an actions file: the whole chunks at its start are found without reading past
// its end, that start is found whole again, and a chunk appended to it is whole too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "player/ActionsFile.h"

CORVANE_FUZZ_TARGET(actions_file) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t whole = WholeActionsChunksLength(bytes);
    if (whole > bytes.size()) __builtin_trap();
    std::string start(bytes.substr(0, whole));
    if (WholeActionsChunksLength(start) != whole) __builtin_trap();
    start += MakeActionsChunk("next#");
    if (WholeActionsChunksLength(start) != start.size()) __builtin_trap();
    return 0;
}

// Arbitrary bytes as a saved game file. The checksum at offset 8 is made right first, so the
// fuzzer reaches the sections. A file that reads is written again, without a refusal, and must
// read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/util/Checksum.h"
#include "fuzz/FuzzTarget.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"

CORVANE_FUZZ_TARGET(saved_game) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() >= 12) {
        uint32_t sum = ChecksumOf(bytes.data() + 12, bytes.size() - 12);
        for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>(sum >> (8 * i));
    }
    TSaveLocation record;
    if (ReadSavedGameBytes(bytes, record) != SaveFileStatus::kDone) return 0;
    std::string refusal;
    std::string again = WriteSavedGameBytes(record, &refusal);
    if (!refusal.empty()) __builtin_trap();
    TSaveLocation back;
    if (ReadSavedGameBytes(again, back) != SaveFileStatus::kDone) __builtin_trap();
    return 0;
}

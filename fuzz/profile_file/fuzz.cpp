// Arbitrary bytes as a profile file and as "options.cfg". The profile file's checksum at offset 8
// is made right first, so the fuzzer reaches the name, rank and options. A file that reads is
// written again and must read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/util/Checksum.h"
#include "fuzz/FuzzTarget.h"
#include "player/ProfileFile.h"

CORVANE_FUZZ_TARGET(profile_file) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring name;
    if (ReadOptionsFileBytes(bytes, name) && !ReadOptionsFileBytes(WriteOptionsFileBytes(name), name))
        __builtin_trap();
    if (bytes.size() >= 12) {
        uint32_t sum = ChecksumOf(bytes.data() + 12, bytes.size() - 12);
        for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>(sum >> (8 * i));
    }
    ProfileFileContent content;
    if (ReadProfileFileBytes(bytes, content) != ProfileFileStatus::kDone) return 0;
    const std::string again = WriteProfileFileBytes(content);
    ProfileFileContent back;
    if (ReadProfileFileBytes(again, back) != ProfileFileStatus::kDone || WriteProfileFileBytes(back) != again)
        __builtin_trap();
    return 0;
}

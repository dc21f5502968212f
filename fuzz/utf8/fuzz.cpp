// Converts arbitrary bytes to wide text and back; valid UTF-8 must survive the round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/text/Utf8.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(utf8)
{
    const std::string narrow(reinterpret_cast<const char*>(data), size);
    const std::wstring wide = ToWide(narrow);
    const std::string back = ToNarrow(wide);
    // What comes back is valid UTF-8 of at most 4095 bytes, so it converts to the same wide text
    // (unless the wide text had to be cut to fit).
    if (back.size() > kMaxConvertedUnits)
        std::abort();
    if (back.size() + 4 <= kMaxConvertedUnits && ToWide(back) != wide)
        std::abort();
    return 0;
}

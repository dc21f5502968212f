// Reads arbitrary text as a credits file (root "Credits"), as the credits dialog reads it. Nothing
// may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/CommonRecords.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

CORVANE_FUZZ_TARGET(credits_file) {
    TCredits credits;
    if (!LoadObjectFromXmlString(credits, std::string_view(reinterpret_cast<const char*>(data), size), "Credits"))
        return 0;
    size_t letters = 0;
    for (const TUniVec& entry : credits.pair_string_array)
        letters += entry.text_title.size() + entry.text_desc.size() + entry.ctrl_title.size() + entry.ctrl_desc.size();
    return letters == 12345 ? 0 : 0;
}

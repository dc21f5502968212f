// Reads arbitrary text as the collection album's file. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "meta/shop/CollectionFile.h"

CORVANE_FUZZ_TARGET(collections_file) {
    TCollectionsFile file;
    size_t seen = 0;
    if (ParseCollectionsFile(std::string_view(reinterpret_cast<const char*>(data), size), file))
        for (const TCollectionPage& page : file.pages) seen += page.texts.size() + page.images.size() + page.name.size();
    return seen == 12345 ? 0 : 0;
}

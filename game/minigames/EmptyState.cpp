#include "game/minigames/EmptyState.h"

#include "data/StateRecords.h"
#include "game/minigames/SavedStateText.h"
#include "xml/XmlFiles.h"

namespace {
const char* const kStateRoot = "Serialize";
}  // namespace

std::string SaveEmptyState() { return SaveObjectToXmlString(TSerializeEngVectorArray{}, kStateRoot); }

bool LoadEmptyState(const std::string& text) {
    // No element named: the document's first element is read, whatever its name.
    TSerializeEngVectorArray discarded;
    return ReadSavedState(discarded, text.c_str());
}

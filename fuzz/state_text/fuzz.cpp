// Restores arbitrary text as each mini-game state record ("Serialize" texts of the saved game),
// saves what was read and restores that again; the second save must equal the first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

namespace {

template <class T>
void RestoreSaveRestore(const std::string& text) {
    T state;
    if (!LoadObjectFromXmlString(state, text.c_str())) return;
    const std::string saved = SaveObjectToXmlString(state, "Serialize");
    T again;
    if (!LoadObjectFromXmlString(again, saved.c_str())) __builtin_trap();
    if (SaveObjectToXmlString(again, "Serialize") != saved) __builtin_trap();
}

}  // namespace

CORVANE_FUZZ_TARGET(state_text) {
    if (size > 1 << 16) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RestoreSaveRestore<TSerializeIntArray>(text);
    RestoreSaveRestore<TSerializeFloatArray>(text);
    RestoreSaveRestore<TSerializeEngVectorArray>(text);
    RestoreSaveRestore<TSVecStringSerialize>(text);
    RestoreSaveRestore<TMatch3Serialize>(text);
    RestoreSaveRestore<TSerializePaletteFlower>(text);
    RestoreSaveRestore<TMiniGameWordsSerialize>(text);
    RestoreSaveRestore<TVectorAndStrings>(text);
    RestoreSaveRestore<std::vector<TIntAndEngVector>>(text);
    RestoreSaveRestore<std::vector<TIntAndVector>>(text);
    return 0;
}

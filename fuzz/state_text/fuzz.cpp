// Restores arbitrary text as each mini-game state record ("Serialize" texts of the saved game),
// saves what was read and restores that again; the second save must equal the first. The template
// games' sprite loaders read it into three sprites the same way, and the loaders that keep nothing
// must refuse it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "data/MiniGameRecords.h"
#include "fuzz/FuzzTarget.h"
#include "minigames/shared/TemplateSavers.h"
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

// The sprites' values after a load, saved, loaded into fresh sprites and saved again, are the same.
void SpritesRestoreSaveRestore(const std::string& text, bool (*load)(const char*, std::vector<TSpriteStates>&),
                               std::string (*save)(const std::vector<TSpriteStates>&)) {
    std::vector<TSpriteStates> sprites(3);
    if (!load(text.c_str(), sprites)) return;
    const std::string saved = save(sprites);
    std::vector<TSpriteStates> again(3);
    if (!load(saved.c_str(), again) || save(again) != saved) __builtin_trap();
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
    SpritesRestoreSaveRestore(text, &LoadSpritePositions, &SaveSpritePositions);
    SpritesRestoreSaveRestore(text, &LoadSpritePositionsAndTargets, &SaveSpritePositions);
    SpritesRestoreSaveRestore(text, &LoadSpriteAngles, &SaveSpriteAngles);
    SpritesRestoreSaveRestore(text, &LoadSpriteGoodFlags, &SaveSpriteGoodFlags);
    if (DiscardIntState(text.c_str()) || LoadVectorStateIgnored(text.c_str())) __builtin_trap();
    return 0;
}

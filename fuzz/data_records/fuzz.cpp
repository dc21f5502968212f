// Reads arbitrary XML into the large game-data records (settings, location with its games,
// world-object description with its states, mini-game description, movie) and into a single
// trigger-action pair, writes each back and reads the written text again. Nothing may crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/CommonRecords.h"
#include "data/GameParams.h"
#include "data/LocationRecords.h"
#include "data/MiniGameRecords.h"
#include "data/MovieRecords.h"
#include "data/WorldObjectRecords.h"
#include "fuzz/FuzzTarget.h"
#include "xml/XmlFiles.h"

namespace {

template <class T>
void ReadWriteRead(pugi::xml_node element) {
    T record;
    pugi::BindingOf<T>().FromXml(element, &record);
    const std::string text = SaveObjectToXmlString(record, "record");
    T again;
    LoadObjectFromXmlString(again, text.c_str());
}

}  // namespace

CORVANE_FUZZ_TARGET(data_records) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    pugi::xml_node root = doc.document_element();
    if (!root) return 0;
    ReadWriteRead<TGameParams>(root);
    ReadWriteRead<TLocation>(root);
    ReadWriteRead<TGame>(root);
    ReadWriteRead<THidingObjectDesc>(root);
    ReadWriteRead<TWordsDesc>(root);
    ReadWriteRead<TTarvexMovie>(root);
    ReadWriteRead<TAction>(root);
    return 0;
}

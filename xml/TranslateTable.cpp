/*
 * Merges the words of an optional XML file into one shared table and widens a value only when it
 * is looked up.
 */
#include "xml/TranslateTable.h"

#include "xml/XmlFiles.h"

bool TranslateTable::Load(const char* path) {
    pugi::xml_document doc;
    // The table is optional: without the file the title comes from the localisation.
    if (!path || !LoadOptionalXmlDocument(doc, path)) return false;
    pugi::xml_node root = doc.child("Translates");
    if (!root) {
        LogGame("XML file %s has no root element Translates", path);
        return false;
    }
    for (pugi::xml_node word : root.children("Word")) {
        const char* title = word.child("title").text().get();
        const char* value = word.child("value").text().get();
        // pugixml gives an empty string, not null, for a missing child, so the first character can
        // be tested directly.
        if (!*title || !*value) continue;
        words_[title] = value;
    }
    // Set even when every word was skipped.
    loaded_ = true;
    return true;
}

std::wstring TranslateTable::Translate(std::string_view title) const {
    // The map's transparent comparator finds a string_view without building a std::string.
    auto it = words_.find(title);
    if (it == words_.end()) return {};
    std::wstring wide;
    pugi::ValueFromText(it->second.c_str(), wide);
    return wide;
}

TranslateTable& GetTranslateTable() {
    static TranslateTable table;
    return table;
}

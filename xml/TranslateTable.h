// The word-translation table: titles mapped to UTF-8 values, read from a "Translates" file of
// "Word" elements, each with a "title" and a "value" child.
#pragma once

#include <map>
#include <string>
#include <string_view>

class TranslateTable {
public:
    static constexpr const char* kDefaultPath = "Data/Scripts/System/Translate.xml";

    // False (and the table unchanged) for a null path, a file that does not load or parse, or a
    // file without the root "Translates". Words lacking a title or value text are skipped; a later
    // word with the same title replaces the earlier value.
    bool Load(const char* path);
    bool LoadDefault() { return Load(kDefaultPath); }
    bool IsLoaded() const { return loaded_; }

    // The value of `title` (exact match) as a wide text; empty when the title is unknown.
    std::wstring Translate(std::string_view title) const;

private:
    std::map<std::string, std::string, std::less<>> words_;
    bool loaded_ = false;
};

// The program's translation table, filled at start-up.
TranslateTable& GetTranslateTable();

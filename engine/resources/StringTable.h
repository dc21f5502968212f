// Names to texts, read from an "[ENGSTRINGTABLE]" file; a name given twice answers its later text.
#pragma once
#include <string>
#include <vector>

class Engine;

class StringTable {
public:
    explicit StringTable(const char* filename);
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

    // Null when the name is not in the table.
    const char* GetString(const char* name) const;
    size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;   // at most 64 bytes
        std::string value;
    };
    void Parse(const char* filename, const char* text);
    std::vector<Entry> entries_;  // file order; lookups go from the newest
    Engine* engine_ = nullptr;
};

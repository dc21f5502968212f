/*
 * Loads a table once, in the constructor, and answers lookups from it afterwards. The file is
 * copied into a zero-terminated string, its buffer is given back to the engine, and Parse turns
 * the copy into entries of the form name = "text". A missing engine, file name or file leaves the
 * table empty. An entry is stored only after it has been read through, so a format error ends the
 * parse but keeps the entries before it.
 */
#include "engine/resources/StringTable.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/system/Engine.h"

namespace {

constexpr char kHeader[] = "[ENGSTRINGTABLE]";
constexpr size_t kHeaderLength = 16;
constexpr size_t kMaxName = 64;
constexpr size_t kMaxValue = 8191;

// The cast keeps bytes above 127 from reaching isspace as negative values, which it does not
// accept.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

StringTable::StringTable(const char* filename) : engine_(CreateEngine(ENGINE_VERSION)) {
    if (!engine_ || !filename) return;
    uint32_t size = 0;
    void* data = engine_->Resource_Load(filename, &size);
    if (!data) return;
    std::string text(static_cast<const char*>(data), size);
    engine_->Resource_Free(data);
    Parse(filename, text.c_str());
}

StringTable::~StringTable() {
    if (engine_) engine_->Release();
}

void StringTable::Parse(const char* filename, const char* text) {
    if (std::strncmp(text, kHeader, kHeaderLength) != 0) {
        engine_->System_Log("String table %s has incorrect format.", filename);
        return;
    }
    // The header and the one character after it (its line end).
    const char* p = text + kHeaderLength;
    if (*p) ++p;
    for (;;) {
        while (IsSpace(*p)) ++p;
        if (!*p) return;
        if (*p == ';') {
            while (*p && *p != '\n') ++p;
            if (*p) ++p;
            continue;
        }
        Entry entry;
        const char* start = p;
        while (*p && *p != '=' && !IsSpace(*p)) ++p;
        entry.name.assign(start, std::min(size_t(p - start), kMaxName));
        while (IsSpace(*p)) ++p;
        bool ok = *p == '=';
        if (ok) {
            ++p;
            while (IsSpace(*p)) ++p;
            ok = *p == '"';
        }
        if (!ok) {
            engine_->System_Log("String table %s has incorrect format.", filename);
            return;
        }
        ++p;
        std::string& value = entry.value;
        while (*p && *p != '"' && value.size() < kMaxValue) {
            char c = *p++;
            // An escaped n becomes a line feed and any other escaped character stands for itself,
            // so an escaped quote does not close the value.
            if (c == '\\' && *p) {
                char e = *p++;
                value.push_back(e == 'n' ? '\n' : e);
            } else if (c == '\n' || c == '\r') {
                // A line break with the indentation around it reads as one space.
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
                while (IsSpace(*p)) ++p;
                value.push_back(' ');
            } else {
                value.push_back(c);
            }
        }
        // A value cut at its limit skips the rest of its text up to the closing quote.
        while (*p && *p != '"') {
            // Escapes are stepped over as pairs here too, so an escaped quote does not end the
            // skip.
            if (*p == '\\' && p[1]) ++p;
            ++p;
        }
        if (*p) ++p;
        entries_.push_back(std::move(entry));
    }
}

// The pointer refers to the stored entry and lasts as long as the table, since entries are added
// only during construction.
const char* StringTable::GetString(const char* name) const {
    if (!name) return nullptr;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->name == name) return it->value.c_str();
    return nullptr;
}

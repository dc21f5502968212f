// The localisation table: token (a short UTF-8 key such as "GameTitle") -> one or more wide texts,
// read once from "Data/Scripts/System/Localization.xml". A lookup picks one of a token's texts at
// random and expands the text macros; an unknown token answers itself, so missing texts show.
// Entries are found by the 32-bit checksum of the token and then confirmed by the token itself,
// so two tokens whose checksums collide keep their own texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class IVfs;
class RandomGenerator;

class Localization {
public:
    static constexpr const char* kFileName = "Data/Scripts/System/Localization.xml";

    using MessageFunc = std::function<void(const std::string& message)>;

    // Empties the table, then reads the file through the virtual file system; nothing more
    // happens for a null path or VFS. A missing or malformed file leaves the table empty and is
    // reported with its name (and the parser's offset).
    void Load(const char* path, IVfs* vfs);
    // The same from a file already in memory; name is used in reports.
    void LoadFromMemory(const char* data, size_t size, const std::string& name);

    // A null token gives an empty text; an unknown token gives itself (not expanded). A plain word
    // or phrase ("Start", "Relax Mode") is shown as it is on purpose; an unknown key written as a
    // token (LooksLikeToken) is a mistake the player sees raw: a table that was read names it once,
    // with the file being read or played that names it (NamingFile).
    std::wstring GetText(const char* token) const;
    // A key written as a token: one word of letters, digits and underscores with an underscore
    // between two of its characters ("garden_coin_name"); not a text macro ("__PROFILE_NAME__").
    static bool LooksLikeToken(const std::string& key);
    // Number of tokens with texts.
    size_t Size() const;

    // Writes exportTable to "Localization.xml" in the folder (the current one when empty); false
    // when the file cannot be opened. Markup characters are escaped so the file reads back.
    bool Save(const std::string& folder) const;

    // What Save writes: token -> text.
    std::map<std::string, std::wstring> exportTable;

    // The debug trace (duplicate tokens); prints nothing by default.
    void SetTrace(MessageFunc trace) { trace_ = std::move(trace); }
    // Where a file that cannot be read, or an unknown token, is reported; the game log by default
    // (an unknown token once a run).
    void SetReport(MessageFunc report) { report_ = std::move(report); }
    // The generator that picks among several texts; the shared one when null.
    void SetRandom(RandomGenerator* random) { random_ = random; }

private:
    struct Entry {
        std::string token;
        std::vector<std::wstring> texts;  // never empty, in file order
    };

    const Entry* Find(const std::string& token, uint32_t key) const;
    void Trace(const std::string& message) const;
    void Report(const std::string& message) const;
    void ReportUnknownToken(const std::string& token) const;

    std::map<uint32_t, std::vector<Entry>> texts_;  // key -> the tokens that share it
    std::string file_;  // the file the table was read from; empty until one was read
    MessageFunc trace_;
    MessageFunc report_;
    RandomGenerator* random_ = nullptr;
};

// The program's table.
Localization& GetLocalization();

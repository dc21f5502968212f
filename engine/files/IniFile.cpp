/*
 * Reads and changes single values in an INI text file. With a path set, the getters load the file
 * anew on each call and pass its text to Find. The setters go through Rewrite, which loads the
 * text, lets Update edit it in memory and stores a changed result with WriteAll. Find and Update
 * share the line helpers, so both recognise sections and keys alike, ignoring case and outer
 * blanks.
 */
#include "engine/files/IniFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "engine/platform/PathResolver.h"

namespace {

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

// The views point into `text`, which must outlive them. A final line break adds no empty last
// line, and a '\r' stays on its line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line[0] != '[') return std::nullopt;
    size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> KeyOf(std::string_view line) {
    std::string_view trimmed = Trim(line);
    // A line whose first non-blank character is ';' gives no key, even with a '=' in it.
    if (trimmed.empty() || trimmed[0] == ';') return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

// Expects a line in which KeyOf found a '='. Blanks around the value go first, then one matching
// pair of quotes, so blanks inside the quotes are kept.
std::string_view ValueOf(std::string_view line) {
    std::string_view value = Trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return value;
}

bool ReadAll(const std::string& path, std::string* out) {
    std::FILE* file = platform::OpenFile(path, "rb");
    if (!file) return false;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) out->append(block, got);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

// Writes beside the file and renames over it, so a crash never leaves half a settings file.
bool WriteAll(const std::string& path, std::string_view text) {
    // Resolved once, so the temporary file and the rename work on the same on-disk name in one
    // folder.
    std::string target = platform::GetPathResolver().Resolve(path);
    std::string temp = target + ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may be written only at fclose, so its result counts too; it stands first so
    // that the file is closed even after a short write.
    ok = (std::fclose(file) == 0) && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

std::optional<std::string> IniFile::Find(std::string_view text, std::string_view section, std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    bool inside = false;
    for (std::string_view line : SplitLines(text)) {
        // Headers are tested before keys, so "[a]=1" opens a section.
        if (auto name = SectionOf(line)) {
            if (inside) return std::nullopt;  // only the first section of that name is read
            inside = platform::PathResolver::EqualsNoCase(*name, section);
            continue;
        }
        if (!inside) continue;
        auto k = KeyOf(line);
        if (k && platform::PathResolver::EqualsNoCase(*k, key)) return std::string(ValueOf(line));
    }
    return std::nullopt;
}

std::string IniFile::Update(std::string_view text, std::string_view section, std::string_view key,
                            std::optional<std::string_view> value) {
    section = Trim(section);
    key = Trim(key);
    // A single "\r\n" in the text makes each line end that way when it is put together again.
    const bool crlf = text.find("\r\n") != std::string_view::npos;
    const char* eol = crlf ? "\r\n" : "\n";
    std::vector<std::string> lines;
    for (std::string_view line : SplitLines(text)) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
    }
    std::string entry = std::string(key) + "=" + std::string(value.value_or(""));

    // Find the section, the key in it, and the last non-blank line of the section.
    int header = -1, found = -1, last = -1;
    // For the lines "[a]", "x=1", "", "[b]" and section "a" the scan stops with header 0 and last
    // 1, so a new key goes in at index 2, before the blank line that parts the sections.
    for (int i = 0; i < int(lines.size()); ++i) {
        if (auto name = SectionOf(lines[i])) {
            if (header >= 0) break;
            if (platform::PathResolver::EqualsNoCase(*name, section)) header = last = i;
            continue;
        }
        if (header < 0) continue;
        if (!Trim(lines[i]).empty()) last = i;
        auto k = KeyOf(lines[i]);
        // The first of duplicate keys is the one changed, as it is the one Find reads.
        if (found < 0 && k && platform::PathResolver::EqualsNoCase(*k, key)) found = i;
    }
    // A value replaces the whole line and no value removes it; removing a key that is not there
    // adds neither key nor section.
    if (found >= 0) {
        if (value) lines[found] = entry;
        else lines.erase(lines.begin() + found);
    } else if (value && header >= 0) {
        lines.insert(lines.begin() + last + 1, entry);
    } else if (value) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    }
    std::string out;
    for (const std::string& line : lines) out += line + eol;
    return out;
}

std::string IniFile::GetString(std::string_view section, std::string_view key, std::string_view def) const {
    std::string text;
    std::optional<std::string> value;
    if (HasPath() && ReadAll(path_, &text)) value = Find(text, section, key);
    std::string out = value ? std::move(*value) : std::string(def);
    // The cap applies to the default as well.
    if (out.size() > kMaxValue) out.resize(kMaxValue);
    return out;
}

int IniFile::GetInt(std::string_view section, std::string_view key, int def) const {
    std::string text = GetString(section, key, "");
    // A missing key and an empty value both give the default, but text that starts with no number
    // gives 0; "12px" gives 12.
    if (text.empty()) return def;
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, "3000000000" ends as INT_MAX instead of wrapping in the cast.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

float IniFile::GetFloat(std::string_view section, std::string_view key, float def) const {
    std::string text = GetString(section, key, "");
    if (text.empty()) return def;
    return std::strtof(text.c_str(), nullptr);
}

bool IniFile::Rewrite(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
    if (!HasPath()) return false;
    std::string text;
    ReadAll(path_, &text);  // a missing file starts empty
    std::string updated = Update(text, section, key, value);
    // An edit that changes nothing succeeds without a write, so removing a key from a missing file
    // creates no file.
    if (updated == text) return true;
    return WriteAll(path_, updated);
}

bool IniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
    return Rewrite(section, key, value);
}

bool IniFile::SetInt(std::string_view section, std::string_view key, int value) {
    return SetString(section, key, std::to_string(value));
}

bool IniFile::SetFloat(std::string_view section, std::string_view key, float value) {
    char text[64];
    // "%f" writes six decimals; the longest finite float takes 47 characters, which fits the
    // buffer.
    std::snprintf(text, sizeof text, "%f", double(value));
    return SetString(section, key, text);
}

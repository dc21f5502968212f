// A settings file of sections in brackets and key=value lines, read and written on every call
// (nothing is cached, so several writers see each other's changes). Section and key names match
// without regard to ASCII case; spaces around names and values are ignored; a value in matching
// quotes loses them. A missing or unreadable file reads as empty.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class IniFile {
public:
    // The longest value GetString answers, in bytes.
    static constexpr size_t kMaxValue = 255;

    explicit IniFile(std::string path = {}) : path_(std::move(path)) {}

    void SetPath(std::string path) { path_ = std::move(path); }
    const std::string& Path() const { return path_; }
    bool HasPath() const { return !path_.empty(); }

    // The key's text (at most kMaxValue bytes), or `def` when the key or the path is missing.
    std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;
    // The key's text as a decimal number ("12abc" gives 12, "abc" 0); `def` when it is empty or
    // missing, or there is no path.
    int GetInt(std::string_view section, std::string_view key, int def) const;
    float GetFloat(std::string_view section, std::string_view key, float def) const;

    // Writes key=value into the section, adding either when missing; nothing without a path.
    // Answers false when the file could not be written.
    bool SetString(std::string_view section, std::string_view key, std::string_view value);
    bool SetInt(std::string_view section, std::string_view key, int value);     // "%d"
    bool SetFloat(std::string_view section, std::string_view key, float value); // "%f"

    // The parsing behind the operations, on the text of a whole file.
    static std::optional<std::string> Find(std::string_view text, std::string_view section, std::string_view key);
    // The text with key=value set (or the key removed when `value` is empty optional).
    static std::string Update(std::string_view text, std::string_view section, std::string_view key,
                              std::optional<std::string_view> value);

private:
    bool Rewrite(std::string_view section, std::string_view key, std::optional<std::string_view> value);

    std::string path_;
};

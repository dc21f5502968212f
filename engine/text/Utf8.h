// The program's own UTF-8 codec between narrow texts (UTF-8 bytes: names, keys, file names, XML
// text) and wide texts (std::wstring, one code point per unit: what the player reads). Invalid
// input never fails: each malformed UTF-8 sequence, lone surrogate or value past U+10FFFF becomes
// U+FFFD. A conversion stops at the first zero unit and yields at most 4095 units.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMaxConvertedUnits = 4095;

// UTF-8 to wide; always true.
bool ToWide(std::string_view text, std::wstring& out);
std::wstring ToWide(std::string_view text);

// Wide to UTF-8; always true. A cut never splits a character's bytes.
bool ToNarrow(std::wstring_view text, std::string& out);
std::string ToNarrow(std::wstring_view text);

// The system code page of this program is UTF-8, so these only repair invalid bytes and apply
// the length limit. Utf8ToAnsi answers false (and leaves out alone) when text or out is null or
// n <= 0; n has no other use.
bool Utf8ToAnsi(const char* text, std::string* out, int n);
bool AnsiToUtf8(std::string_view text, std::string& out);
// An empty text gives an empty result; otherwise Utf8ToAnsi(text, out, 512).
bool Utf8StringToAnsi(const std::string& text, std::string& out);

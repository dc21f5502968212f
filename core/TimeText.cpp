/*
 * Turns integers into grouped or zero-padded text and makes lower-case copies of strings, leaving
 * the arguments unchanged.
 */
#include "core/TimeText.h"

#include <cctype>
#include <cwctype>

std::wstring FormatThousands(int n) {
    std::wstring digits = std::to_wstring(n);
    if (digits.size() <= 3) return digits;
    // A minus sign counts like a digit when grouping (-123456 gives -,123,456).
    std::wstring out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 the commas go before indexes 1 and 4, where 6 and 3 digits remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += L',';  // a group of three to the right
        out += digits[i];
    }
    return out;
}

// Pads single characters only: 7 gives 07, while -5 already has two characters and stays.
std::wstring FormatTwoDigits(int n) {
    std::wstring t = std::to_wstring(n);
    return t.size() == 1 ? L"0" + t : t;
}

// Hours are not wrapped: 360000 gives 100:00:00.
std::wstring FormatTime(int seconds) {
    return FormatTwoDigits(seconds / 3600) + L":" + FormatTwoDigits((seconds % 3600) / 60) + L":" +
           FormatTwoDigits(seconds % 60);
}

std::wstring FormatMinSec(int seconds) {
    // Drops whole hours, so 4000 becomes 400 and reads 06:40.
    seconds %= 3600;
    return FormatTwoDigits(seconds / 60) + L":" + FormatTwoDigits(seconds % 60);
}

std::string ToLower(const std::string& s) {
    std::string out = s;
    // Passing a negative char to tolower is undefined, hence the unsigned cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::wstring ToLowerW(const std::wstring& s) {
    std::wstring out = s;
    for (wchar_t& c : out) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

// The progress line of a repeatable achievement; see AchievementText.h.
#include "meta/achievements/AchievementText.h"

#include <cwchar>

#include "flow/AchievementList.h"

namespace {
// Fills the first integer placeholder of a data-supplied format with an achievement's count.
// AchievementProgressText turns away entries that are not repeatable and passes the rest to
// FormatAchievementCount, which copies plain text through, checks a placeholder's flags, width and
// conversion letter with the helpers here, and hands swprintf just that one checked piece.
bool IsCountFlag(wchar_t c) { return c == L'-' || c == L'+' || c == L' ' || c == L'0' || c == L'#'; }
bool IsCountConversion(wchar_t c) { return c == L'd' || c == L'i' || c == L'u'; }
}  // namespace

std::wstring FormatAchievementCount(const std::wstring& format, int number) {
    std::wstring out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == L'%') {
            out += L'%';
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < format.size() && IsCountFlag(format[end])) ++end;
        // At most two width digits: a width from the data never sizes more than the buffer below.
        for (int digits = 0; end < format.size() && digits < 2 && format[end] >= L'0' && format[end] <= L'9'; ++digits)
            ++end;
        // With the number 3, "%d of %d" gives "3 of %d", and "%100d" stays as written because its
        // third digit is no conversion letter.
        if (used || end >= format.size() || !IsCountConversion(format[end])) {
            out += format[i];
            continue;
        }
        // The letter is rewritten as "d" to match the int argument, so "%05u" with 42 prints
        // 00042.
        std::wstring conversion = format.substr(i, end - i) + L'd';
        wchar_t buffer[128];
        if (std::swprintf(buffer, sizeof buffer / sizeof buffer[0], conversion.c_str(), number) > 0) out += buffer;
        used = true;
        i = end;
    }
    return out;
}

std::wstring AchievementProgressText(const AchievementEntry& entry) {
    if (!entry.IsRepeatable()) return {};
    return FormatAchievementCount(entry.text_parts, entry.count);
}

// The typed-name test; see ProfileNames.h.
#include "player/ProfileNames.h"

#include <cwctype>

#include "player/ProfileManager.h"

namespace {
constexpr const wchar_t* kTwinEnding = L".extra";

bool EndsWithTwinEnding(const std::wstring& name) {
    // "Hero.EXTRA" has 10 characters and the ending 6, so the comparison starts at index 4. Just
    // the name's side is lowered, so kTwinEnding itself must stay in lower case.
    const std::wstring ending = kTwinEnding;
    if (name.size() < ending.size()) return false;
    for (size_t i = 0; i < ending.size(); ++i) {
        const wint_t c = static_cast<wint_t>(name[name.size() - ending.size() + i]);
        if (std::towlower(c) != static_cast<wint_t>(ending[i])) return false;
    }
    return true;
}

// The C0 and C1 control characters and DEL.
bool HoldsControlCharacter(const std::wstring& name) {
    for (wchar_t c : name)
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    return false;
}
}  // namespace

std::wstring TrimTrailingBlanks(const std::wstring& name) {
    size_t end = name.size();
    while (end > 0 && name[end - 1] == L' ') --end;
    return name.substr(0, end);
}

bool IsAcceptableProfileName(const std::wstring& typed) {
    // The leading dot and the twin ending are tested without trailing blanks, so "Hero.extra  " is
    // refused too. The other two tests take the name as typed, so its blanks count toward the
    // length limit.
    const std::wstring trimmed = TrimTrailingBlanks(typed);
    if (trimmed.empty() || trimmed.front() == L'.') return false;
    if (HoldsControlCharacter(typed) || EndsWithTwinEnding(trimmed)) return false;
    return IsValidProfileName(typed);
}

bool ProfileNamesEqualIgnoringCase(const std::wstring& a, const std::wstring& b) {
    // Letters are compared one for one, so names of different length can never match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i]))) return false;
    return true;
}

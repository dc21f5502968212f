// The test a name typed by the player must pass before it becomes a profile: one safe folder name
// under "Profiles", never hidden and never taken for a bonus-chapter twin. Trailing blanks are
// left out for the test alone; the name itself is stored as typed.
#pragma once
#include <string>

// The name without its trailing blanks (U+0020 only).
std::wstring TrimTrailingBlanks(const std::wstring& name);

// False for a name that is empty once its trailing blanks are left out, ".", "..", one starting
// with "." (hidden), one holding "/", "\", NUL or a control character, one longer than a profile
// name may be (IsValidProfileName), and one ending in ".extra" in any letter case.
bool IsAcceptableProfileName(const std::wstring& typed);

// The two names differ at most in letter case (as the profile manager's lookup compares them).
bool ProfileNamesEqualIgnoringCase(const std::wstring& a, const std::wstring& b);

// The test a typed name passes before it becomes a profile: one safe folder name under "Profiles",
// never hidden and never a bonus-chapter twin, at most as long as a profile name may be (241 bytes
// of UTF-8), trailing blanks left out for the test alone.
#include <gtest/gtest.h>

#include <string>

#include "player/ProfileNames.h"

namespace {

TEST(ProfileNames, TheTypedNameTestAcceptsSafeNamesUpToTheLongestAndRefusesTheRest) {
    const std::wstring e = L"\u00E9";  // two bytes in UTF-8
    struct Case {
        std::wstring name;
        bool accepted;
    } const cases[] = {
        {L"Anna", true},
        {L"Anna ", true},
        {L"Anna.extras", true},
        {L"a..b", true},
        {L"extra", true},
        {std::wstring(241, L'n'), true},
        {std::wstring(242, L'n'), false},
        {std::wstring(241, L'n') + L" ", false},  // stored as typed, the blank counts for the length
        {[&] { std::wstring s; for (int i = 0; i < 120; ++i) s += e; return s + L"n"; }(), true},
        {[&] { std::wstring s; for (int i = 0; i < 121; ++i) s += e; return s; }(), false},
        {L"", false},
        {L"   ", false},
        {L".", false},
        {L"..", false},
        {L".hidden", false},
        {L"../x", false},
        {L"a/b", false},
        {L"a\\b", false},
        {std::wstring(L"a\0b", 3), false},
        {L"a\tb", false},
        {L"a\x7F" L"b", false},
        {L"a\x80" L"b", false},  // the C1 controls, both ends, and the first character past them
        {L"a\x85" L"b", false},
        {L"a\x9F" L"b", false},
        {L"a\xA0" L"b", true},
        {L"a~b", true},
        {L"Bob.extra", false},
        {L"BOB.EXTRA", false},
        {L"Bob.eXtra  ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAcceptableProfileName(c.name), c.accepted) << c.name.size() << " characters";
    EXPECT_EQ(TrimTrailingBlanks(L"Bob \t "), L"Bob \t") << "only U+0020 is trimmed";
    EXPECT_TRUE(ProfileNamesEqualIgnoringCase(L"bOB", L"Bob"));
    EXPECT_FALSE(ProfileNamesEqualIgnoringCase(L"Bob", L"Bobby"));
}

}  // namespace

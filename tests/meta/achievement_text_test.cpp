// The progress line's formatter: the first integer placeholder takes the count, everything else
// (a second placeholder, a width of three digits, a foreign conversion) stays as written.
#include <gtest/gtest.h>

#include <string>

#include "flow/AchievementList.h"
#include "meta/achievements/AchievementText.h"

namespace {

TEST(AchievementText, OnlyTheFirstCountPlaceholderIsFilledAndAnythingElseStaysAsWritten) {
    const struct {
        const wchar_t* format;
        const wchar_t* shown;
    } cases[] = {
        {L"%d of 3", L"7 of 3"},
        {L"%i/%u", L"7/%u"},
        {L"%u left", L"7 left"},          // a second placeholder never reads a missing argument
        {L"%d%%", L"7%"},
        {L"%-3d|", L"7  |"},
        {L"%03d", L"007"},
        {L"%99d", nullptr},           // two width digits: filled (checked by length below)
        {L"%100d", L"%100d"},         // a third width digit: left as written
        {L"%s and %d", L"%s and 7"},  // a foreign conversion is text, the next placeholder takes the count
        {L"100%", L"100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::wstring(c.format));
        const std::wstring shown = FormatAchievementCount(c.format, 7);
        if (c.shown)
            EXPECT_EQ(shown, c.shown);
        else
            EXPECT_EQ(shown, std::wstring(98, L' ') + L"7");
    }
}

TEST(AchievementText, AnEntryWithoutAFormatHasNoProgressLine) {
    AchievementEntry entry;
    entry.count = 4;
    EXPECT_EQ(AchievementProgressText(entry), L"");
    entry.text_parts = L"%d found";
    EXPECT_EQ(AchievementProgressText(entry), L"4 found");
}

}  // namespace

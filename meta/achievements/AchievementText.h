// The progress line of a repeatable achievement: its "text_parts" format filled with its count.
#pragma once
#include <string>

struct AchievementEntry;

// The first integer placeholder ("%d", "%i" or "%u", with flags and width) of the format takes the
// number and "%%" gives "%"; any other "%" sequence stays as written, so a text from the data can
// never make the formatting read an argument that is not there.
std::wstring FormatAchievementCount(const std::wstring& format, int number);
// The entry's progress text; empty for an entry without "text_parts".
std::wstring AchievementProgressText(const AchievementEntry& entry);

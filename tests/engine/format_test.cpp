#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/util/Format.h"

TEST(Format, FormatsLikePrintfWithADotForDecimals)
{
    EXPECT_STREQ(Format("shot%03d.jpg", 7), "shot007.jpg");
    EXPECT_STREQ(Format("%s=%1.2f", "scale", 0.5), "scale=0.50");
    EXPECT_STREQ(FormatWide(L"%ls: %d/%1.0f", L"Anna", 70, 55.0), L"Anna: 70/55");
    EXPECT_STREQ(FormatWide(L"voice_sym_%lc_voc", L'b'), L"voice_sym_b_voc");
}

// Sixteen buffers rotate: a result survives fifteen more calls and is overwritten by the sixteenth.
TEST(Format, SixteenResultsStayValidTheSeventeenthReusesTheFirst)
{
    std::vector<const char*> narrow;
    std::vector<const wchar_t*> wide;
    for (int i = 0; i < kFormatBufferCount; ++i) {
        narrow.push_back(Format("n%d", i));
        wide.push_back(FormatWide(L"w%d", i));
    }
    for (int i = 0; i < kFormatBufferCount; ++i) {
        EXPECT_EQ(std::string(narrow[i]), "n" + std::to_string(i));
        EXPECT_EQ(std::wstring(wide[i]), L"w" + std::to_wstring(i));
    }
    const char* seventeenth = Format("again");
    const wchar_t* seventeenthWide = FormatWide(L"again");
    EXPECT_EQ(seventeenth, narrow[0]);
    EXPECT_STREQ(narrow[0], "again");
    EXPECT_EQ(seventeenthWide, wide[0]);
    EXPECT_STREQ(wide[0], L"again");
}

TEST(Format, LongResultsAreCutTo4095Units)
{
    const std::string longText(5000, 'x');
    const char* narrow = Format("%s", longText.c_str());
    EXPECT_EQ(std::strlen(narrow), 4095u);
    EXPECT_EQ(std::string(narrow), longText.substr(0, 4095));

    const std::wstring longWide(5000, L'y');
    const wchar_t* wide = FormatWide(L"%ls", longWide.c_str());
    EXPECT_EQ(std::wcslen(wide), 4095u);
    EXPECT_EQ(std::wstring(wide).find_first_not_of(L'y'), std::wstring::npos);
}

namespace {
const char* FormatThroughList(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* result = FormatV(format, args);
    va_end(args);
    return result;
}
const wchar_t* FormatWideThroughList(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const wchar_t* result = FormatWideV(format, args);
    va_end(args);
    return result;
}
}  // namespace

TEST(Format, NullFormatGivesAnEmptyText)
{
    EXPECT_STREQ(FormatThroughList(nullptr), "");
    EXPECT_STREQ(FormatWideThroughList(nullptr), L"");
}

// Number and clock texts for the interface ("1,234,567", "01:06:40", "06:40") and lower-case copies.
#pragma once
#include <string>

std::wstring FormatThousands(int n);
std::wstring FormatTwoDigits(int n);
std::wstring FormatTime(int seconds);
std::wstring FormatMinSec(int seconds);
std::string ToLower(const std::string& s);
std::wstring ToLowerW(const std::wstring& s);

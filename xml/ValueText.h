// Text forms of the scalar values stored in XML records (numbers, booleans, strings).
// Independent of the C locale: the decimal point is always '.'.
#pragma once

#include <string>

namespace pugi {

// Each reader leaves `out` untouched for a null text. Numbers: leading white space and an
// optional sign, then decimal digits (no octal, no hex); reading stops at the first character
// that cannot continue the number. No digits, or a value out of range, leaves `out` as it was.
void ValueFromText(const char* text, int& out);
void ValueFromText(const char* text, unsigned int& out);  // "-1" gives 4294967295
void ValueFromText(const char* text, float& out);
// Only "1", "true" and "yes" (exact, case-sensitive) are true; everything else, null included, false.
void ValueFromText(const char* text, bool& out);
void ValueFromText(const char* text, std::string& out);
// UTF-8 to wide and back, at most 4095 units; malformed bytes become U+FFFD.
void ValueFromText(const char* text, std::wstring& out);

std::string ValueToText(int value);
std::string ValueToText(unsigned int value);
// Six significant digits like "%g"; nine when six do not read back to the same float, so that
// every value a save writes is the value it reads back.
std::string ValueToText(float value);
std::string ValueToText(bool value);  // "1" or "0"
std::string ValueToText(const std::string& value);
std::string ValueToText(const std::wstring& value);

}  // namespace pugi

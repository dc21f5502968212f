// A position counter ("3 / 7") from a format that comes from game data: only the first two integer
// conversions ("%d" or "%i", with flags, width and precision such as "%02d") take the two numbers
// and "%%" gives "%"; every other conversion, and a third integer one, stays as written. The
// result holds at most kCounterTextLimit bytes, cut at a whole UTF-8 character.
#pragma once
#include <string>
#include <string_view>

constexpr size_t kCounterTextLimit = 1023;

std::string FormatCounter(std::string_view format, int first, int second);

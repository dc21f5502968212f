// Small helpers used all over the program: byte comparison, a file probe on disk, a count-down
// step, string tests and conversions that need no codec, and float wrappers of the maths functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// 0 when the ranges are equal, else -1 or 1 by the first differing byte compared as unsigned.
int32_t CompareMemory(const void* a, const void* b, size_t length);

// Whether the path names a file or folder on disk (packs are not consulted). Letter case and
// backslashes in the path are forgiven, as everywhere the program probes the disk.
bool FileExistsOnDisk(std::string_view path);

// One step of a count-down: a timer above 0 loses dt (seconds) and the answer is true; otherwise
// the timer is set to resetValue and the answer is false.
bool TimerCountDown(float dt, float* timer, float resetValue);

// Equal length and bytes; a null C string equals nothing.
bool StringEqualsCStr(std::string_view text, const char* cstr);

// The low byte of each wide character, with no code-page conversion.
std::string NarrowByLowByte(std::wstring_view text);

// Float wrappers; angles in radians.
float ArcTan2(float y, float x);
float Cos(float angle);
float Sin(float angle);
float Abs(float x);

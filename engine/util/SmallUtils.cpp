/*
 * Small stateless helpers that mostly check for empty or null input and then defer to the standard
 * library or the path resolver.
 */
#include "engine/util/SmallUtils.h"

#include <cmath>
#include <cstring>

#include "engine/platform/PathResolver.h"

int32_t CompareMemory(const void* a, const void* b, size_t length)
{
    // memcmp must not get null pointers even for zero bytes, so an empty range is answered first.
    if (length == 0)
        return 0;
    const int result = std::memcmp(a, b, length);  // compares as unsigned char
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool FileExistsOnDisk(std::string_view path)
{
    if (path.empty())
        return false;
    return platform::GetPathResolver().Exists(path);
}

bool TimerCountDown(float dt, float* timer, float resetValue)
{
    if (!timer)
        return false;
    // The step that crosses zero still answers true: 0.25 with dt 0.5 becomes -0.25, and the next
    // call resets.
    if (*timer > 0.0f) {
        *timer -= dt;
        return true;
    }
    *timer = resetValue;
    return false;
}

bool StringEqualsCStr(std::string_view text, const char* cstr)
{
    // A string_view cannot be built from null.
    if (!cstr)
        return false;
    return text == std::string_view(cstr);
}

std::string NarrowByLowByte(std::wstring_view text)
{
    std::string result(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        result[i] = static_cast<char>(static_cast<uint32_t>(text[i]) & 0xFFu);
    return result;
}

float ArcTan2(float y, float x) { return std::atan2(y, x); }
float Cos(float angle) { return std::cos(angle); }
float Sin(float angle) { return std::sin(angle); }
float Abs(float x) { return std::fabs(x); }

#include "engine/util/SmallUtils.h"

#include <cmath>
#include <cstring>

#include "engine/platform/PathResolver.h"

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
    if (*timer > 0.0f) {
        *timer -= dt;
        return true;
    }
    *timer = resetValue;
    return false;
}

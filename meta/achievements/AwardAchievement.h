// The one way an achievement is granted: the list counts it, the current profile's award table and
// save trace record it, and its popup is posted.
#pragma once
#include <string>

// True when the achievement was granted now: false for a name not in the list, and for a second
// award of one that is not repeatable (no trace line, no popup then). The flag is not used.
bool AwardAchievement(const std::string& name, bool flag = false);

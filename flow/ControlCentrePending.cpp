// The control centre's operations that later work builds: each logs its name the first time it is
// called and gives the neutral answer (nothing, false, 0, null, an empty text).
#include <set>
#include <string>

#include "core/CoreLog.h"
#include "flow/GameControlCenter.h"

namespace {
void PendingControlCentreCall(const char* name) {
    static std::set<std::string> logged;
    if (logged.insert(name).second) CoreLog("CGameControlCenter::%s is not built yet", name);
}
}  // namespace


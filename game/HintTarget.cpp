#include "game/HintTarget.h"

bool HintTarget::IsProxy(const CWorldObject* candidate) const {
    for (const WorldObjectRef& proxy : proxies)
        if (proxy.get() == candidate) return true;
    return false;
}

void HintTarget::Clear() {
    kind = HintTargetKind::None;
    object = nullptr;
    second = nullptr;
    proxies.clear();
}

int& HintGameNumber() {
    static int number = -1;
    return number;
}

bool& HintButtonAnimationPending() {
    static bool pending = false;
    return pending;
}

/*
 * Performs one frame of a drag. The cursor is set even on the release frame, so a caller restores
 * its own afterwards.
 */
#include "minigames/shared/CarriedObject.h"

#include "flow/GameCursor.h"
#include "minigames/shared/SetMiniGame.h"
#include "world/WorldObject.h"

namespace {
constexpr int kCarryingCursor = -1;
}  // namespace

bool CarryWhileHeld(CWorldObject* object, const PointerFrame& pointer, const engVector& offset) {
    SetGameCursor(kCarryingCursor);
    if (!pointer.held) return false;
    if (object) object->SetPositionV(pointer.at + offset);
    return true;
}

// The drag of one world object by a game of the sets: the carrying cursor, and the object kept at
// the pointer plus the offset it was taken at while the left button is held.
#pragma once
#include "engine/util/engVector.h"

class CWorldObject;
struct PointerFrame;

// Sets the carrying cursor; while the button is held places the object and answers true; false on
// the frame the button is released (the object stays where it was last held).
bool CarryWhileHeld(CWorldObject* object, const PointerFrame& pointer, const engVector& offset);

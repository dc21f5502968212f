// The display of a picked-up global object in the dialog "Get_Object": the global object waiting
// in the display and the screen point its picture shows at (where it later flies from). One of
// each for the program; the location offers, fills and finishes the display.
#pragma once
#include "engine/util/engVector.h"

struct THidingObjectDesc;

// The global object waiting in the display; null when none.
const THidingObjectDesc*& PendingGlobalObject();
// The screen position of the displayed picture's centre.
engVector& PickupDisplayPosition();
void CloseGetObjectDialog();

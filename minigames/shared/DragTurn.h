// The angle a dragged pointer turns a dial or ring by, from the pointer's last and current places
// round the turned object's centre, measured in the object's own turned frame.
#pragma once
#include "engine/util/engVector.h"

// Radians (positive clockwise on the screen): each pointer's direction from the centre, turned back
// by the object's rotation, is measured against its vertical part turned the same way; the change
// between the last and the current pointer is taken the short way across the seam at pi.
float DragTurnAngle(const engVector& centre, const engVector& pointer, const engVector& last, float rotation);
